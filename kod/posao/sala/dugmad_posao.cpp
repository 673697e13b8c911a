/*
 * Maps the 1,680 sale-screen buttons to places on two cards and back, and reads and writes the
 * button table and the two group caption tables. Button n stands at index n-1. The first 840
 * indices are the drinks card and the rest are the food menu, each cut into 24 groups of 35. Each
 * write is one Baza::akcija. It inserts the row when its update reports none, so a table that is
 * short of rows fills up as buttons are defined.
 */
#include "kod/posao/sala/dugmad_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "platforma/formati.h"

#include <QSqlQuery>

namespace DugmadMapa {

std::optional<Mesto> mesto(int dugme)
{
    if (dugme < 1 || dugme > BROJ_DUGMADI)
        return std::nullopt;
    // Example: button 876 gives i = 875, which is past the 840 of the drinks card, so it is food;
    // 875 % 840 = 35 gives group 35 / 35 + 1 = 2 and slot 35 % 35 + 1 = 1.
    const int i = dugme - 1;
    const int naKarti = GRUPA * PO_GRUPI;
    return Mesto{i < naKarti ? Karta::Pice : Karta::Hrana, (i % naKarti) / PO_GRUPI + 1, i % PO_GRUPI + 1};
}

int dugme(Karta karta, int grupa, int slot)
{
    if (grupa < 1 || grupa > GRUPA || slot < 1 || slot > PO_GRUPI)
        return 0;
    // The inverse of mesto(): food adds the 840 drinks buttons, so (Hrana, 2, 1) gives 840 + 35 +
    // 1 = 876.
    return (karta == Karta::Hrana ? GRUPA * PO_GRUPI : 0) + (grupa - 1) * PO_GRUPI + slot;
}

int dugme(const Mesto& m)
{
    return dugme(m.karta, m.grupa, m.slot);
}

QString natpis(const QString& tekst)
{
    return Formati::zaKolonu(tekst, NATPIS);
}

} // namespace DugmadMapa

namespace DugmadPosao {

using DugmadMapa::Karta;

namespace {

QString tabelaGrupa(Karta karta)
{
    // The table and its caption column share one name, so this string serves as both in the
    // statements below.
    return karta == Karta::Pice ? QStringLiteral("pice") : QStringLiteral("hrana");
}

// The button's row, inserted when the table lacks it (a table with fewer
// than 1680 rows would otherwise lose the assignment on the next start).
void upisiDugme(const QSqlDatabase& db, int dugme, const QString& natpis, int artikal)
{
    const QVariantMap p{{QStringLiteral("DUGME_NAZIV"), natpis}, {QStringLiteral("SIFART"), artikal},
                        {QStringLiteral("RB"), dugme}};
    const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "UPDATE dugme SET Dugme = :DUGME_NAZIV, SifraArtikla = :SIFART WHERE rbr = :RB"), p);
    if (Baza::promenjeno(q) == 0)
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (:RB, :DUGME_NAZIV, :SIFART)"), p);
}

} // namespace

QVector<Dugme> ucitaj(const QSqlDatabase& db)
{
    QVector<Dugme> d;
    d.reserve(DugmadMapa::BROJ_DUGMADI);
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT rbr, Dugme, SifraArtikla FROM dugme WHERE rbr BETWEEN 1 AND :N ORDER BY rbr"),
        {{QStringLiteral("N"), DugmadMapa::BROJ_DUGMADI}});
    // Rows are appended as stored, so a missing number leaves no gap and the vector's index is not
    // the button number.
    while (q.next())
        d.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    return d;
}

QStringList grupe(const QSqlDatabase& db, Karta karta)
{
    QStringList g;
    // Twenty-four empty captions come first, so a group without a row keeps an empty caption.
    for (int i = 0; i < DugmadMapa::GRUPA; ++i)
        g << QString();
    const QString t = tabelaGrupa(karta);
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT Broj, %1 FROM %1 WHERE Broj BETWEEN 1 AND :N ORDER BY Broj")
                                       .arg(t), {{QStringLiteral("N"), DugmadMapa::GRUPA}});
    while (q.next())
        g[q.value(0).toInt() - 1] = q.value(1).toString();
    return g;
}

Upis dodeli(const QSqlDatabase& db, int dugme, int sifraArtikla)
{
    Upis u;
    u.ishod = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // The article's row stays locked until the action ends, so it cannot be deleted between
        // this check and the button's write.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT Naziv, Aktivan FROM artikli WHERE rbr = :A FOR UPDATE"),
                                   {{QStringLiteral("A"), sifraArtikla}});
        if (!q.next() || q.value(1).toInt() == Kod::Aktivan::Obrisan)
            throw Baza::Odbijanje{PORUKA_OBRISAN, {}};
        const QString natpis = DugmadMapa::natpis(q.value(0).toString());
        q.finish();
        upisiDugme(db, dugme, natpis, sifraArtikla);
        u.natpis = natpis;
    });
    // A failed action stores nothing, so no caption is handed back.
    if (!u.ishod)
        u.natpis = QString();
    return u;
}

Baza::Ishod ocisti(const QSqlDatabase& db, int dugme)
{
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] { upisiDugme(db, dugme, QString(""), 0); });
}

Upis preimenujGrupu(const QSqlDatabase& db, Karta karta, int grupa, const QString& naziv)
{
    const QString t = tabelaGrupa(karta);
    Upis u;
    // The name is cut before the action, so the caption returned is the one stored.
    u.natpis = DugmadMapa::natpis(naziv);
    const QVariantMap p{{QStringLiteral("N"), u.natpis}, {QStringLiteral("RB"), grupa}};
    u.ishod = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral("UPDATE %1 SET %1 = :N WHERE Broj = :RB").arg(t), p);
        if (Baza::promenjeno(q) == 0)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO %1 (Broj, %1) VALUES (:RB, :N)").arg(t), p);
    });
    if (!u.ishod)
        u.natpis = QString();
    return u;
}

} // namespace DugmadPosao
