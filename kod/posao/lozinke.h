#pragma once
// Stored passwords: salted PBKDF2 (SHA-256) in the form
//   pbkdf2$sha256$<iterations>$<salt, base64>$<key, base64>
// and the check of a typed password against what is stored.  An older
// database may still hold a password in clear; the check accepts it so the
// caller can replace it by its hash at once.

#include <QByteArray>
#include <QString>

namespace Lozinke {

inline constexpr int ITERACIJE = 100000;

// A new hash of `lozinka` with a fresh random salt.
QString hesiraj(const QString& lozinka, int iteracija = ITERACIJE);

// Whether a stored value is in the hash form (well formed or not); anything
// else is a password kept in clear.
bool jeHes(const QString& sacuvano);

// Whether `lozinka` is the password `sacuvano` stands for.  A hash that is
// not well formed matches nothing.  Comparison takes the same time wherever
// the texts differ.
bool odgovara(const QString& lozinka, const QString& sacuvano);

// Equal bytes, compared in a time that does not depend on where they differ.
bool jednako(const QByteArray& a, const QByteArray& b);

} // namespace Lozinke
