/*
 * Hashes and checks staff passwords. A stored hash has the form pbkdf2$sha256$count$salt$key, with
 * PBKDF2-SHA256 and a base64 salt and key, while a stored value without the prefix is compared as
 * clear text. proveri accepts either form, and after a match against clear text it rewrites the
 * column to a hash, so the next check takes the hashed path.
 */
#include "kod/posao/ljudi/lozinke.h"

#include "kod/baza/baza.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace Lozinke {

QString nova()
{
    // The upper bound of bounded is exclusive, so the result always has six digits, from 100000 to
    // 999999.
    return QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
}


namespace {

const QString PREFIKS = QStringLiteral("pbkdf2$");
constexpr int DUZINA_SOLI = 16;
constexpr int DUZINA_KLJUCA = 32;
// A stored count above this is not ours: refused rather than computed.
constexpr int NAJVISE_ITERACIJA = 10000000;

QByteArray izvedi(const QString& lozinka, const QByteArray& so, int iteracija, int duzina)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, lozinka.toUtf8(), so,
                                              iteracija, quint64(duzina));
}

} // namespace

QString hesiraj(const QString& lozinka, int iteracija)
{
    // Each hash gets a fresh 16-byte salt from the system generator, so equal passwords give
    // different stored strings.
    QByteArray so(DUZINA_SOLI, Qt::Uninitialized);
    QRandomGenerator::system()->generate(so.begin(), so.end());
    const QByteArray kljuc = izvedi(lozinka, so, iteracija, DUZINA_KLJUCA);
    return QStringLiteral("pbkdf2$sha256$%1$%2$%3")
        .arg(iteracija)
        .arg(QString::fromLatin1(so.toBase64()), QString::fromLatin1(kljuc.toBase64()));
}

bool jeHes(const QString& sacuvano)
{
    return sacuvano.startsWith(PREFIKS);
}

bool odgovara(const QString& lozinka, const QString& sacuvano)
{
    if (!jeHes(sacuvano)) {
        // Digests of equal length, so not even the length of the clear value shows.
        const auto sazmi = [](const QString& s) {
            return QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Sha256);
        };
        return jednako(sazmi(lozinka), sazmi(sacuvano));
    }

    const QStringList delovi = sacuvano.split(QLatin1Char('$'));
    // Splitting on '$' gives five parts for a well-formed hash; any other count or algorithm
    // returns false instead of throwing.
    if (delovi.size() != 5 || delovi.at(1) != QLatin1String("sha256"))
        return false;
    bool ok = false;
    const int iteracija = delovi.at(2).toInt(&ok);
    if (!ok || iteracija < 1 || iteracija > NAJVISE_ITERACIJA)
        return false;
    const auto so = QByteArray::fromBase64Encoding(delovi.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto kljuc = QByteArray::fromBase64Encoding(delovi.at(4).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Bad base64 or empty parts fail. The stored key's length, up to 64 bytes, sets the derived
    // length, so keys of other lengths still compare.
    if (!so || !kljuc || so.decoded.isEmpty() || kljuc.decoded.isEmpty() || kljuc.decoded.size() > 64)
        return false;
    return jednako(izvedi(lozinka, so.decoded, iteracija, int(kljuc.decoded.size())), kljuc.decoded);
}

bool jednako(const QByteArray& a, const QByteArray& b)
{
    // The length is no secret; the contents are.
    if (a.size() != b.size())
        return false;
    unsigned char razlika = 0;
    // Every byte is visited and the differences are ORed together, so the time taken does not
    // depend on where the first mismatch lies.
    for (qsizetype i = 0; i < a.size(); ++i)
        razlika |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return razlika == 0;
}

bool proveri(const QSqlDatabase& db, const QString& lozinka, const QString& sacuvano, const Mesto& mesto)
{
    if (!odgovara(lozinka, sacuvano))
        return false;
    if (jeHes(sacuvano))
        return true;

    // Accepted this once in clear; from now on only its hash is kept.
    // Hashing is slow: done before anything is locked.
    const QString hes = hesiraj(lozinka);
    const QString gde = QStringLiteral("%1.%2").arg(mesto.tabela, mesto.kolona);
    QVariantMap p = mesto.parametri;
    p.insert(QStringLiteral("LozinkaHes"), hes);
    p.insert(QStringLiteral("LozinkaStara"), sacuvano);
    // The WHERE on the old value leaves alone a row whose password changed in the meantime.
    // COALESCE lets a NULL column match an empty clear value.
    QString sql = QStringLiteral("UPDATE %1 SET %2=:LozinkaHes WHERE COALESCE(%2, '')=:LozinkaStara")
                      .arg(mesto.tabela, mesto.kolona);
    if (!mesto.uslov.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(mesto.uslov);
    // A failed update only logs a warning; the login still succeeds, and the clear value is
    // upgraded on a later login.
    if (!Baza::akcija(db, QString(), [&] { Baza::izvrsi(db, sql, p); }))
        qWarning("Quelmari: lozinka u %s nije prevedena u hes", qPrintable(gde));
    return true;
}

} // namespace Lozinke
