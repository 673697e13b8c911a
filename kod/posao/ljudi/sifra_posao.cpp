/*
 * Looks up staff by code through the catalog queries QKonobar and Q_Prijava_Provera, reads which
 * waiter holds the bill a table has open, and decides the same-waiter rule from that holder. Blank
 * codes return before any query runs. The holder query only joins an unpaid bill, so a free table
 * or a paid one yields no holder, and istiKonobar treats no holder as allowed under setting "1".
 */
#include "kod/posao/ljudi/sifra_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"

#include <QSqlQuery>

namespace SifraPosao {

std::optional<Osoba> nadji(const QSqlDatabase& db, const QString& kod)
{
    if (kod.trimmed().isEmpty())
        return std::nullopt;
    Upit q = Katalog::upit(QStringLiteral("QKonobar"));
    q.postavi(QStringLiteral("L"), kod);
    const Skup& s = q.otvori(db);
    if (s.prazan())
        return std::nullopt;
    // Only the first row of the result is used when several match the code.
    return Osoba{s.vrednost(0, QStringLiteral("rbr")).toInt(), s.vrednost(0, QStringLiteral("konobar")).toString(),
                 s.vrednost(0, QStringLiteral("Indikator")).toInt()};
}

bool prisutan(const QSqlDatabase& db, const QString& kod)
{
    if (kod.trimmed().isEmpty())
        return false;
    Upit q = Katalog::upit(QStringLiteral("Q_Prijava_Provera"));
    q.postavi(QStringLiteral("KARD"), kod);
    return !q.otvori(db).prazan();
}

std::optional<Drzalac> drzalac(const QSqlDatabase& db, int sro)
{
    // LEFT JOIN keeps the bill when RacunIzdao has no konobar row, leaving the name empty;
    // sto.Racun <> 0 together with Naplaceno = 0 means a free table or an already paid bill gives
    // no row.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT zaduzenje.BrojDokumenta, zaduzenje.RacunIzdao, konobar.konobar, ")
        + OtvoreniRacun::izrazStanja(QStringLiteral("zaduzenje.BrojDokumenta")) + QStringLiteral(
        " FROM sto JOIN zaduzenje ON zaduzenje.BrojDokumenta = sto.Racun AND zaduzenje.Naplaceno = 0"
        " LEFT JOIN konobar ON konobar.rbr = zaduzenje.RacunIzdao"
        " WHERE sto.Sro = :S AND sto.Racun <> 0"),
        {{QStringLiteral("S"), sro}});
    if (!q.next())
        return std::nullopt;
    // Indexes follow the SELECT order: 0 bill number, 1 issuer, 2 name, 3 the state expression.
    return Drzalac{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()};
}

Pravilo istiKonobar(const QString& podesavanje, const Osoba& osoba, const std::optional<Drzalac>& d)
{
    // Only the first character counts, so "01" acts like "0"; an empty setting or any other first
    // character falls through to Nista.
    if (podesavanje.startsWith(u'0'))
        return Pravilo::Dozvoljeno;
    // Example: setting "1", waiter rbr 5, table held by rbr 7 gives Odbijeno; the same waiter on a
    // table with no holder gives Dozvoljeno.
    if (podesavanje.startsWith(u'1'))
        return !d || d->rbr == osoba.rbr ? Pravilo::Dozvoljeno : Pravilo::Odbijeno;
    return Pravilo::Nista;
}

QString porukaZauzet(const QString& ime, Radnja radnja)
{
    QString kraj;
    switch (radnja) {
    case Radnja::Dodaje: kraj = QStringLiteral(" Nije moguce da drugi konobar dodaje pice na sto."); break;
    case Radnja::Naplata: kraj = QStringLiteral(" Nije moguce da drugi konobar izvrsi naplatu za sto."); break;
    case Radnja::Pomera: kraj = QStringLiteral(" Nije moguce da drugi konobar pomera zasuzenje na drugi sto."); break;
    }
    // Each ending already starts with a space, so the second line begins with one after the CRLF.
    return QStringLiteral("Sto je zaduzio ") + ime + QStringLiteral("\r\n") + kraj;
}

} // namespace SifraPosao
