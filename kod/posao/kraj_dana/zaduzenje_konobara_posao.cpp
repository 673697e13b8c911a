/*
 * Looks up a waiter or driver by the typed code, then reads that person's takings for one business
 * day running from 06:00 to 06:00 from the catalogue's takings query. It returns nothing for a
 * blank code, an invalid date or an unknown person.
 */
#include "kod/posao/kraj_dana/zaduzenje_konobara_posao.h"

#include "kod/baza/katalog.h"
#include "kod/posao/kraj_dana/poslovni_dan.h"

namespace ZaduzenjeKonobaraPosao {

std::optional<Zaduzenje> ucitaj(const QSqlDatabase& db, Ko ko, const QString& kod, const QDate& dan)
{
    // A code of only spaces counts as empty, so no lookup is made.
    if (kod.trimmed().isEmpty() || !dan.isValid())
        return std::nullopt;
    const bool vozac = ko == Ko::Vozac;
    Upit osoba = Katalog::upit(vozac ? QStringLiteral("QVozaci") : QStringLiteral("QKonobar"));
    osoba.postavi(QStringLiteral("L"), kod);
    const Skup& o = osoba.otvori(db);
    if (o.prazan())
        return std::nullopt;
    Zaduzenje z;
    z.rbr = o.vrednost(0, QStringLiteral("rbr")).toInt();
    z.ime = o.vrednost(0, QStringLiteral("konobar")).toString();

    Upit q = Katalog::upit(vozac ? QStringLiteral("QVozaci_ZADUZENJE") : QStringLiteral("QKonobari_ZADUZENJE"));
    // The window always starts at 06:00 of `dan`, whatever the business-day setting says.
    PoslovniDan::postaviRacune(q, 4, PoslovniDan::odSest(dan));
    q.postavi(vozac ? QStringLiteral("VOZ") : QStringLiteral("KL"), z.rbr);
    const Skup& s = q.otvori(db);
    // No row means the person is returned with zero totals rather than none.
    if (s.prazan())
        return z;
    z.ukupno = s.vrednost(0, QStringLiteral("UK")).toDouble();
    z.gotovina = s.vrednost(0, QStringLiteral("BELO")).toDouble();
    z.kartica = s.vrednost(0, QStringLiteral("KART")).toDouble();
    z.cek = s.vrednost(0, QStringLiteral("CEKK")).toDouble();
    if (vozac)
        z.kusur = s.vrednost(0, QStringLiteral("KUSUR")).toDouble();
    return z;
}

} // namespace ZaduzenjeKonobaraPosao
