#pragma once
// Stored passwords: salted PBKDF2 (SHA-256) in the form
//   pbkdf2$sha256$<iterations>$<salt, base64>$<key, base64>
// and the check of a typed password against what is stored.  An older
// database may still hold a password in clear: proveri() accepts it once
// and puts its hash in its place.

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace Lozinke {

inline constexpr int ITERACIJE = 100000;

// A new hash of `lozinka` with a fresh random salt.
QString hesiraj(const QString& lozinka, int iteracija = ITERACIJE);

// A new password of six random digits, as the first start hands out.
QString nova();

// Whether a stored value is in the hash form (well formed or not); anything
// else is a password kept in clear.
bool jeHes(const QString& sacuvano);

// Whether `lozinka` is the password `sacuvano` stands for.  A hash that is
// not well formed matches nothing.  Comparison takes the same time wherever
// the texts differ.
bool odgovara(const QString& lozinka, const QString& sacuvano);

// Equal bytes, compared in a time that does not depend on where they differ.
bool jednako(const QByteArray& a, const QByteArray& b);

// Where a password is stored: a column of a table, in the rows `uslov`
// picks (empty: every row).
struct Mesto {
    QString tabela;
    QString kolona;
    QString uslov;            // e.g. "Ime=:I"
    QVariantMap parametri;    // the values `uslov` names
};

// The check of every stored password: whether `lozinka` is the password
// `sacuvano` stands for (`sacuvano` as just read from `mesto`, NULL read as
// empty, so an empty value matches an empty entry).  A value still in
// clear that matches is replaced by its hash before this returns, only
// where the column still holds `sacuvano` (a change made meanwhile at
// another till stays).  When that write fails the password still counts
// and the next use tries again.  Call it outside any transaction.
bool proveri(const QSqlDatabase& db, const QString& lozinka, const QString& sacuvano, const Mesto& mesto);

} // namespace Lozinke
