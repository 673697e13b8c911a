// Columns an older version changed at run time, brought back to the
// schema's definition: a password column was widened for its hash only
// when a hash was first stored there, and the switch of the VAT regime gave
// the articles' rate and tariff defaults of its own.  A database whose
// structure is the schema's restores from its backup whole.

#include "kod/baza/shema.h"

#include "kod/baza/baza.h"
#include "kod/baza/shema_delovi.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace Shema {

namespace {

const char* const KOLONE[][2] = {
    {"password", "Servis"}, {"password", "Storno"}, {"password", "BrisanjeStavke"},
    {"pristup", "Lozinka"},  {"artikli", "PDV"},     {"artikli", "Tarifa"},
};

// A column as information_schema tells it, in the words of the schema's
// definition: "varchar(255)" or "double", and its default ("NULL" when it
// has none).
struct Oblik {
    QString tip;
    QString podrazumevano;
    bool operator==(const Oblik&) const = default;
};

// The same from the schema's definition ("PDV DOUBLE DEFAULT 20").
Oblik izSheme(const QString& definicija)
{
    static const QRegularExpression DEFAULT(QStringLiteral("\\bDEFAULT\\s+'?([^\\s']+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = DEFAULT.match(definicija);
    return {definicija.section(QLatin1Char(' '), 1, 1).toLower(),
            m.hasMatch() ? m.captured(1) : QStringLiteral("NULL")};
}

} // namespace

void uskladiKolone(const QSqlDatabase& db)
{
    QStringList uslovi;
    for (const auto& k : KOLONE)
        uslovi << QStringLiteral("(TABLE_NAME = '%1' AND COLUMN_NAME = '%2')")
                      .arg(QLatin1String(k[0]), QLatin1String(k[1]));
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT LOWER(TABLE_NAME), LOWER(COLUMN_NAME), CONCAT(DATA_TYPE, IFNULL(CONCAT('(', CHARACTER_MAXIMUM_LENGTH, ')'), '')),"
        " IFNULL(COLUMN_DEFAULT, 'NULL') FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND (%1)")
        .arg(uslovi.join(QStringLiteral(" OR "))));
    QHash<QString, Oblik> zive;
    while (q.next())
        zive.insert(q.value(0).toString() + u'.' + q.value(1).toString(),
                    {q.value(2).toString().toLower(), q.value(3).toString()});
    q.finish();
    for (const auto& k : KOLONE) {
        const QString tabela = QString::fromLatin1(k[0]);
        const QString definicija = kolona(tabela, QString::fromLatin1(k[1]));
        const auto ziva = zive.constFind(tabela + u'.' + QString::fromLatin1(k[1]).toLower());
        if (ziva != zive.cend() && *ziva != izSheme(definicija))
            Baza::izvrsi(db, QStringLiteral("ALTER TABLE %1 MODIFY %2").arg(tabela, definicija));
    }
}

void dopuni(const QSqlDatabase& db, const QString& tabela, const QString& kolona)
{
    if (kolona.isEmpty())
        Baza::izvrsi(db, Shema::tabela(tabela));
    else
        Baza::izvrsi(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2")
                             .arg(tabela, Shema::kolona(tabela, kolona)));
}

void brojanjeIspocetka(const QSqlDatabase& db, const QString& tabela)
{
    // The name is the schema's (it refuses any other).
    Shema::tabela(tabela);
    Baza::izvrsi(db, QStringLiteral("ALTER TABLE %1 AUTO_INCREMENT = 1").arg(tabela));
}

} // namespace Shema
