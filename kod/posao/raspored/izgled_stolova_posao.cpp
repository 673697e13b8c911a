/*
 * Reads and writes the shared table look kept in the demo row, and writes the tile size into the
 * settings file. Every database writer goes through promeni, which runs one statement inside
 * Baza::akcija with the common change message and returns its Ishod. Text values are cut by kolona
 * first. boja and tekstBoje convert between the stored colour text and QColor. IZGLED holds one
 * process-wide copy.
 */
#include "kod/posao/raspored/izgled_stolova_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "platforma/boje.h"
#include "platforma/ini.h"

#include <algorithm>

namespace IzgledStolova {

namespace {

constexpr int BROJ_STOLOVA = 200;

// The text columns hold 30 characters; a longer font name is cut.
QString kolona(const QString& t)
{
    return t.left(30);
}

Baza::Ishod promeni(const QSqlDatabase& db, const QString& sql, const QVariantMap& p)
{
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] { Baza::izvrsi(db, sql, p); });
}

} // namespace

Izgled& IZGLED()
{
    // This is a function-local static: it is made on the first call and shared by every caller
    // afterwards. It starts as a default Izgled, not one loaded from the database.
    static Izgled izgled;
    return izgled;
}

Izgled ucitaj(const QSqlDatabase& db)
{
    Upit demo = Katalog::upit(QStringLiteral("QDemo"));
    const Skup& s = demo.otvori(db);
    Izgled iz;
    // With no row, every field keeps its default: empty texts, and 0 for shape and size. Only row
    // 0 is ever read.
    if (s.prazan())
        return iz;
    iz.slobodna = s.vrednost(0, QStringLiteral("Boja_Stola")).toString();
    iz.oblik = s.vrednost(0, QStringLiteral("Oblik_Stola")).toInt();
    iz.fontBoja = s.vrednost(0, QStringLiteral("Font_Boja_Stola")).toString();
    iz.fontIme = s.vrednost(0, QStringLiteral("Font_Ime_Stola")).toString();
    iz.fontVelicina = s.vrednost(0, QStringLiteral("Font_Size_Stola")).toInt();
    iz.zauzeta = s.vrednost(0, QStringLiteral("Boja_Stola_Zauzet")).toString();
    return iz;
}

std::optional<QColor> boja(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    qint64 v = 0;
    // A leading '$' selects base 16 for the rest, so "$0000FF" gives 255; anything else is read as
    // decimal. Trailing characters make ok false, and "-1" or "$FF000000" fall outside the range
    // check below.
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // Only plain colours: the high byte of a Windows colour names system
    // colours, which have no meaning here.
    if (!ok || v < 0 || v > 0xFFFFFF)
        return std::nullopt;
    return Boje::izBgr(quint32(v));
}

QString tekstBoje(const QColor& c)
{
    // Red goes to the low byte and blue to the third, so pure red gives "255" and pure blue
    // "16711680". Alpha is dropped. boja reads this decimal form back.
    const quint32 bgr = quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    return QString::number(bgr);
}

Baza::Ishod postaviOblik(const QSqlDatabase& db, int oblik)
{
    // There is no WHERE, so this and the other writers set the column in every demo row.
    return promeni(db, QStringLiteral("UPDATE demo SET Oblik_Stola=:Oblik_Stola"),
                   {{QStringLiteral("Oblik_Stola"), oblik}});
}

Baza::Ishod postaviSlobodnu(const QSqlDatabase& db, const QString& boja)
{
    return promeni(db, QStringLiteral("UPDATE demo SET Boja_Stola=:Boja_Stola"),
                   {{QStringLiteral("Boja_Stola"), kolona(boja)}});
}

Baza::Ishod postaviZauzetu(const QSqlDatabase& db, const QString& boja)
{
    return promeni(db, QStringLiteral("UPDATE demo SET Boja_Stola_Zauzet=:Boja_Stola_Zauzet"),
                   {{QStringLiteral("Boja_Stola_Zauzet"), kolona(boja)}});
}

Baza::Ishod postaviFont(const QSqlDatabase& db, const QString& ime, const QString& boja, int velicina)
{
    // The size is clamped to 1..127, so 200 is stored as 127 and 0 as 1. The name and colour are
    // cut to 30 characters.
    return promeni(db,
                   QStringLiteral("UPDATE demo SET Font_Boja_Stola=:Font_Boja_Stola, Font_Ime_Stola=:Font_Ime_Stola, "
                                  "Font_Size_Stola=:Font_Size_Stola"),
                   {{QStringLiteral("Font_Boja_Stola"), kolona(boja)},
                    {QStringLiteral("Font_Ime_Stola"), kolona(ime)},
                    // The column is a TINYINT.
                    {QStringLiteral("Font_Size_Stola"), std::clamp(velicina, 1, 127)}});
}

Baza::Ishod vratiNaDefault(const QSqlDatabase& db)
{
    // Oblik_Stola is left out, so the shape survives a reset. The default constants are bound as
    // they are, without kolona.
    return promeni(db,
                   QStringLiteral("UPDATE demo SET Boja_Stola=:Boja_Stola, Font_Boja_Stola=:Font_Boja_Stola, "
                                  "Font_Ime_Stola=:Font_Ime_Stola, Font_Size_Stola=:Font_Size_Stola, "
                                  "Boja_Stola_Zauzet=:Boja_Stola_Zauzet"),
                   {{QStringLiteral("Boja_Stola"), SLOBODNA},
                    {QStringLiteral("Font_Boja_Stola"), FONT_BOJA},
                    {QStringLiteral("Font_Ime_Stola"), FONT_IME},
                    {QStringLiteral("Font_Size_Stola"), FONT_VELICINA},
                    {QStringLiteral("Boja_Stola_Zauzet"), ZAUZETA}});
}

bool postaviVelicinu(const QString& ini, int sirina, int visina, QString* greska)
{
    IniFajl f(ini);
    // Sections run from S1 to S200. Both keys are set for each section, and everything is written
    // by the single sacuvaj call at the end.
    for (int i = 1; i <= BROJ_STOLOVA; ++i) {
        const QString s = QStringLiteral("S%1").arg(i);
        f.upisi(s, QStringLiteral("Width"), QString::number(sirina));
        f.upisi(s, QStringLiteral("Height"), QString::number(visina));
    }
    return f.sacuvaj(greska);
}

} // namespace IzgledStolova
