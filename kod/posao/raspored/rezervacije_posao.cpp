/*
 * Validates and stores table reservations, and lists the reservations of a date. snimi checks the
 * typed fields in a fixed order, and each failure names a field for the screen. Only after that
 * does it parse the numbers and, through vreme, the time, and then run the guarded insert in one
 * Baza::akcija. obrisi deletes by rbr. Both return a Rezultat that keeps a field message apart
 * from a failed change.
 */
#include "kod/posao/raspored/rezervacije_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"

#include <QRegularExpression>
#include <QTime>

namespace RezervacijePosao {

QTime vreme(const QString& tekst)
{
    // Hours take one or two digits and minutes exactly two, so "930", "0930" and "9.30" all give
    // 9:30. QTime makes "25:00" invalid.
    static const QRegularExpression oblik(QStringLiteral("^(\\d{1,2})[:.]?(\\d{2})$"));
    const QRegularExpressionMatch m = oblik.match(tekst.trimmed());
    if (!m.hasMatch())
        return {};
    return QTime(m.captured(1).toInt(), m.captured(2).toInt());
}

Skup zaDatum(const QSqlDatabase& db, const QDate& datum)
{
    Upit q = Katalog::upit(QStringLiteral("Qrezervacije_PRIKAZ"));
    q.postavi(QStringLiteral("D"), datum);
    return q.otvori(db);
}

Rezultat snimi(const QSqlDatabase& db, const Unos& u, int konobar)
{
    Rezultat r;
    if (u.ime.isEmpty()) {
        r.poruka = PORUKA_GOST;
        r.polje = Polje::Ime;
        return r;
    }
    if (u.sto.isEmpty()) {
        r.poruka = PORUKA_STO;
        r.polje = Polje::Sto;
        return r;
    }
    if (u.gosti.isEmpty()) {
        r.poruka = PORUKA_GOSTIJU;
        r.polje = Polje::Gostiju;
        return r;
    }
    bool sto = false, gosti = false;
    const int brojStola = u.sto.toInt(&sto);
    const int brojGostiju = u.gosti.toInt(&gosti);
    const QTime vreme = RezervacijePosao::vreme(u.vreme);
    // Digits that do not parse, a bad time or an invalid date point at no field; the change
    // message goes to the message box.
    if (!sto || !gosti || !vreme.isValid() || !u.datum.isValid()) {
        r.greska = Baza::PORUKA_PROMENA;
        return r;
    }
    const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // The table's row orders the tills that book it (no row: a table
        // the map does not have, nothing to lock).
        Baza::izvrsi(db, QStringLiteral("SELECT Sro FROM sto WHERE Sro = :S FOR UPDATE"),
                     {{QStringLiteral("S"), brojStola}});
        // Inserting from DUAL under NOT EXISTS makes the check and the insert one statement. Zero
        // inserted rows means that table already has a reservation on that date.
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO rezervacije (Datum, Vreme, BrojStola, Ime, Broj, Telefon, Konobar) "
            "SELECT :Datum_P, :Vreme_P, :BrojStola_P, :Ime_P, :Broj_P, :Telefon_P, :Konobar_P FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM rezervacije WHERE Datum = :Datum_P AND BrojStola = :BrojStola_P)"),
            {{QStringLiteral("Datum_P"), u.datum},
             {QStringLiteral("Vreme_P"), vreme},
             {QStringLiteral("BrojStola_P"), brojStola},
             {QStringLiteral("Ime_P"), u.ime},
             {QStringLiteral("Broj_P"), brojGostiju},
             {QStringLiteral("Telefon_P"), u.telefon},
             {QStringLiteral("Konobar_P"), konobar > 0 ? QVariant(konobar) : QVariant()}});
        if (Baza::promenjeno(q) == 0)
            throw Baza::Odbijanje{PORUKA_ZAUZET, {}};
    });
    // A refusal carries PORUKA_ZAUZET and points at the table field. Any other failure becomes the
    // message box text.
    if (i.ok) {
        r.ok = true;
    } else if (i.odbijeno) {
        r.poruka = i.poruka;
        r.polje = Polje::Sto;
    } else {
        r.greska = i.poruka;
    }
    return r;
}

Rezultat obrisi(const QSqlDatabase& db, int rbr)
{
    Rezultat r;
    // Zero or a negative rbr means nothing is selected: the call succeeds without a query.
    if (rbr <= 0) {
        r.ok = true;
        return r;
    }
    const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        Baza::izvrsi(db, QStringLiteral("DELETE FROM rezervacije Where rbr = :RB"), {{QStringLiteral("RB"), rbr}});
    });
    // No row count is checked, so an rbr that is already gone still reports success.
    r.ok = i.ok;
    if (!i.ok)
        r.greska = i.poruka;
    return r;
}

} // namespace RezervacijePosao
