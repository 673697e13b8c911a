/*
 * Settles an open bill, or a split part or one round of it, and hands its fiscal receipt to the
 * gateway. The amounts are checked first against the bounds and against each other, then the till
 * type. Then a single database action runs: it locks the table and the bill, reads the items
 * again, and refuses if the total differs from the one the screen showed. Inside that action,
 * booking, the header and item statements, the table release and the log resolution all run before
 * the receipt is issued. Afterwards naplati turns the action's outcome into a state. When the
 * commit's fate is unknown, it re-reads the database and writes to the payment log.
 */
#include "kod/posao/naplata_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/posao/granice.h"
#include "kod/posao/knjizenje.h"
#include "kod/posao/otvoreni_racun.h"
#include "kod/uredjaj/naplata_dnevnik.h"
#include "kod/posao/podesavanja.h"
#include "kod/baza/skup.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <QSqlQuery>
#include <cmath>
#include <optional>

namespace NaplataPosao {

// Optional hook run inside the settlement's action after the receipt, or after the statements when
// no receipt is issued, and before the action ends; when it is empty, nothing is called.
std::function<void()> posleIsporuke;

// Amounts are in para. The checks run in order, so a zero total is Nula whatever the parts are.
// The parts must add up exactly: with a total of 1000, cash 600 plus card 300 is Nedovoljno, and
// cash 1100 is Nedovoljno too.
Provera proveri(const Iznosi& i)
{
    if (i.ukupno == 0)
        return Provera::Nula;
    if (i.ukupno < 0 || i.gotovina < 0 || i.cek < 0 || i.kartica < 0)
        return Provera::Nepravilan;
    if (i.gotovina + i.cek + i.kartica != i.ukupno)
        return Provera::Nedovoljno;
    return Provera::Ispravno;
}

// The total is checked before the parts, so a total over the limit reports PORUKA_RACUN even when
// a part is over as well; no limit gives an empty string.
QString granice(const Iznosi& i)
{
    if (i.ukupno > Granice::NAJVECI_IZNOS)
        return Granice::PORUKA_RACUN;
    for (const qint64 deo : {i.gotovina, i.cek, i.kartica})
        if (deo > Granice::NAJVECI_IZNOS)
            return Granice::PORUKA_IZNOS;
    return {};
}

// A blank mark means no home delivery. Otherwise the bill is a home delivery. A setting starting
// with 0 records the driver only, one starting with 1 records the driver and the change parsed
// from kusur, and any other setting records no driver.
Dostava dostava(const QString& oznaka, const QString& kusur, const QString& vozaciKusur, int vozac)
{
    Dostava d;
    if (oznaka.trimmed().isEmpty())
        return d;
    d.kucna = 1;
    if (vozaciKusur.startsWith(u'0')) {
        d.vozac = vozac;
    } else if (vozaciKusur.startsWith(u'1')) {
        d.vozac = vozac;
        d.vozacKusur = Formati::broj(kusur);
    }
    return d;
}

// Split items (Podeli = 1) are read only for Podela; the whole bill and a round read the rest, and
// a round also filters on Tura. Rows come ordered by round, then RBR.
Stavke stavke(const QSqlDatabase& db, int racun, Opseg opseg, int tura)
{
    QString sql = QStringLiteral(
        "SELECT zaduzenjestavke.RBR, zaduzenjestavke.SifraRobe, zaduzenjestavke.Tarifa, zaduzenjestavke.Cena,"
        " zaduzenjestavke.Kolicina, zaduzenjestavke.PDV, artikli.Naziv"
        " FROM zaduzenjestavke LEFT JOIN artikli ON zaduzenjestavke.SifraRobe = artikli.rbr"
        " WHERE zaduzenjestavke.BrojDokumenta = :B AND zaduzenjestavke.Naplaceno = 0"
        " AND zaduzenjestavke.Podeli = :P");
    QVariantMap p{{QStringLiteral("B"), racun}, {QStringLiteral("P"), opseg == Opseg::Podela ? 1 : 0}};
    if (opseg == Opseg::Tura) {
        sql += QStringLiteral(" AND zaduzenjestavke.Tura = :T");
        p.insert(QStringLiteral("T"), tura);
    }
    sql += QStringLiteral(" ORDER BY zaduzenjestavke.Tura, zaduzenjestavke.RBR");
    QSqlQuery q = Baza::izvrsi(db, sql, p);
    const Skup s = Skup::izUpita(q);

    Stavke r;
    r.redovi = Hcp::izSkupa(s);
    // Only the non-split rows are merged by Hcp::saberi. rbr still lists every row the query
    // returned, and the settlement statements use that list.
    if (opseg != Opseg::Podela)
        r.redovi = Hcp::saberi(r.redovi);
    for (int i = 0; i < s.brojRedova(); ++i)
        r.rbr << s.vrednost(i, QStringLiteral("RBR")).toInt();
    // An item beyond the bounds counts as NAJVISE_PARA (Formati::uPare), so
    // the sum is kept within them too and never wraps round.
    for (const HcpStavka& red : r.redovi)
        r.ukupno = qBound(-Formati::NAJVISE_PARA, r.ukupno + Formati::uPare(red.cena * red.kolicina),
                          Formati::NAJVISE_PARA);
    return r;
}

namespace {

// One reading of the clock for everything the settlement stores, to the second.
QDateTime trenutak()
{
    // Milliseconds are dropped, so the stored date and time match each other and the same second
    // is written everywhere.
    const QDateTime s = Sat::sada();
    const QTime t = s.time();
    return QDateTime(s.date(), QTime(t.hour(), t.minute(), t.second()));
}

// A statement that matches no row, or more than expected, throws instead of passing silently, so a
// bill changed by another till fails the settlement.
void proveriPromenjeno(const QSqlQuery& q, int ocekivano, const QString& sta)
{
    if (Baza::promenjeno(q) != ocekivano)
        throw BazaGreska(QStringLiteral("%1: promenjeno %2 umesto %3 redova.")
                             .arg(sta).arg(Baza::promenjeno(q)).arg(ocekivano));
}

// The settlement statements.  `broj` is the bill that holds the paid items
// afterwards: the open bill itself when the whole bill is paid, otherwise a
// new one.
void zaduzi(const QSqlDatabase& db, const Zahtev& z, const Stavke& s, int broj, const QDateTime& sada)
{
    // A different number means the paid items move to a new header, which is inserted below; the
    // same number updates the open header itself.
    const bool noviRacun = broj != z.racun;
    // The card is recorded only when the whole bill is paid with a card set.
    const bool vip = z.opseg == Opseg::CeoRacun && z.vip.has_value();
    QVariantMap p{
        {QStringLiteral("DatumDokumenta_P"), sada.date()},
        {QStringLiteral("VremeDokumenta_P"), sada.time()},
        {QStringLiteral("Ukupno_P"), Formati::izPara(z.iznosi.ukupno)},
        {QStringLiteral("Kes_P"), Formati::izPara(z.iznosi.gotovina)},
        {QStringLiteral("Kartica_P"), Formati::izPara(z.iznosi.kartica)},
        {QStringLiteral("Cek_P"), Formati::izPara(z.iznosi.cek)},
        {QStringLiteral("Vozac_Kusur"), z.dostava.vozacKusur},
        {QStringLiteral("RacunNaplatio_P"), z.konobar},
        {QStringLiteral("KucnaDostava_P"), z.dostava.kucna},
        {QStringLiteral("Dostava_www"), z.dostavaWww ? 1 : 0},
        {QStringLiteral("Vozac"), z.dostava.vozac},
        {QStringLiteral("VIP_P"), vip ? 1 : 0},
    };
    if (noviRacun) {
        p.insert(QStringLiteral("N"), broj);
        p.insert(QStringLiteral("BRKASE"), z.brojKase);
        p.insert(QStringLiteral("BRSTOLA"), z.sto);
        // The new header is written already settled, with Tura 1, and the settling waiter is
        // stored both as issuer and as collector.
        proveriPromenjeno(Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, Ukupno, Kes, Kartica,"
            " Cek, Vozac_Kusur, RacunIzdao, STO, Tura, RacunNaplatio, Naplaceno, KucnaDostava, Dostava_www, Vozac, VIP)"
            " VALUES (:N, :DatumDokumenta_P, :VremeDokumenta_P, :BRKASE, :Ukupno_P, :Kes_P, :Kartica_P, :Cek_P,"
            " :Vozac_Kusur, :RacunNaplatio_P, :BRSTOLA, 1, :RacunNaplatio_P, 1, :KucnaDostava_P, :Dostava_www,"
            " :Vozac, :VIP_P)"), p),
            1, QStringLiteral("Novi račun %1").arg(broj));
    } else {
        p.insert(QStringLiteral("B"), z.racun);
        // Naplaceno = 0 in the condition, with one row expected, makes a header that was already
        // settled fail the settlement.
        proveriPromenjeno(Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenje SET DatumDokumenta = :DatumDokumenta_P, VremeDokumenta = :VremeDokumenta_P,"
            " Ukupno = :Ukupno_P, Kes = :Kes_P, Kartica = :Kartica_P, Cek = :Cek_P, Vozac_Kusur = :Vozac_Kusur,"
            " Naplaceno = 1, RacunNaplatio = :RacunNaplatio_P, KucnaDostava = :KucnaDostava_P,"
            " Dostava_www = :Dostava_www, Vozac = :Vozac, VIP = :VIP_P"
            " WHERE BrojDokumenta = :B AND Naplaceno = 0"), p),
            1, QStringLiteral("Račun %1").arg(z.racun));
    }
    if (vip) {
        // The card keeps the amount of its last bill.
        Baza::izvrsi(db, QStringLiteral("UPDATE vip SET vrednost = :vrednost WHERE id = :S"),
                     {{QStringLiteral("vrednost"), qint64(std::nearbyint(Formati::izPara(z.iznosi.ukupno)))},
                      {QStringLiteral("S"), *z.vip}});
    }

    QVariantMap ps{{QStringLiteral("B"), z.racun}};
    // Builds the IN list of the settled items; their values are bound into ps next to B.
    const QString rbr = Knjizenje::lista(QStringLiteral("R"), s.rbr, ps);
    QString sql;
    if (!noviRacun) {
        sql = QStringLiteral("UPDATE zaduzenjestavke SET Naplaceno = 1");
    } else {
        ps.insert(QStringLiteral("N"), broj);
        // A split part's items start round 1 on their new bill.
        sql = z.opseg == Opseg::Podela
            ? QStringLiteral("UPDATE zaduzenjestavke SET BrojDokumenta = :N, Naplaceno = 1, Tura = 1")
            : QStringLiteral("UPDATE zaduzenjestavke SET BrojDokumenta = :N, Naplaceno = 1");
    }
    // Every listed item must still be open on the bill: one settled or moved by another till in
    // the meantime makes the count differ, and the settlement fails.
    proveriPromenjeno(Baza::izvrsi(db, sql + QStringLiteral(
        " WHERE BrojDokumenta = :B AND Naplaceno = 0 AND RBR IN (%1)").arg(rbr), ps),
        int(s.rbr.size()), QStringLiteral("Stavke računa %1").arg(z.racun));

    // Only a settlement that keeps the bill's number frees the table, and only while the table
    // still holds this bill.
    if (!noviRacun) {
        proveriPromenjeno(Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 0 WHERE Sro = :S AND Racun = :B"),
                                       {{QStringLiteral("S"), z.sto}, {QStringLiteral("B"), z.racun}}),
                          1, QStringLiteral("Sto %1").arg(z.sto));
    }
}

// Message for a receipt that was issued while the settlement was not stored; a failed log write is
// appended to it.
QString nijeEvidentirano(const Zahtev& z, const Ishod& r, const QString& dnevnik)
{
    QString t = QStringLiteral(
        "Fiskalni račun je izdat (%1), ali naplata računa %2 nije evidentirana u bazi.\n"
        "Račun je ostao otvoren. Ne izdajte ga ponovo pre nego što proverite fiskalni uređaj. "
        "Pozovite tehničku podršku.")
        .arg(r.isporuka.racun.ime)
        .arg(z.racun);
    if (!dnevnik.isEmpty())
        t += QStringLiteral("\nZapis u dnevnik naplate nije uspeo: %1").arg(dnevnik);
    return t;
}

// Message for a lost connection during commit; the receipt's name is added only when one was
// issued.
QString neizvesnaNaplata(const Zahtev& z, const Ishod& r)
{
    QString t = QStringLiteral("Veza sa bazom je prekinuta dok se naplata računa %1 upisivala, pa nije poznato "
                               "da li je račun naplaćen. Proverite račun kada veza bude uspostavljena.")
                    .arg(z.racun);
    if (!r.isporuka.racun.ime.isEmpty())
        t += QStringLiteral("\nFiskalni račun je izdat (%1); ne izdajte ga ponovo pre te provere.")
                 .arg(r.isporuka.racun.ime);
    return t;
}

// After a commit whose fate is unknown: whether the settlement is in the
// database -- exactly the items it settled, settled under `broj`.  Empty
// when the database cannot be read.
std::optional<bool> naplataUpisana(const QSqlDatabase& db, int broj, const QList<int>& rbr)
{
    // A number of 0 or no items means the body never reached the point where a number was taken,
    // so nothing can have been stored.
    if (broj == 0 || rbr.isEmpty())
        return false;
    try {
        QVariantMap p{{QStringLiteral("N"), broj}};
        const QString lista = Knjizenje::lista(QStringLiteral("R"), rbr, p);
        const int n = Baza::vrednost(db, QStringLiteral(
            "SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = :N AND Naplaceno = 1 AND RBR IN (%1)")
            .arg(lista), p).toInt();
        // Stored only when every settled item is under broj and marked paid: 3 items expected and
        // 2 found gives false.
        return n == rbr.size();
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: naplata posle prekinute veze: %s", qPrintable(e.poruka()));
        return std::nullopt;
    }
}

} // namespace

// Bounds come before the consistency checks, and the till type is checked before anything touches
// the database.
Ishod naplati(const QSqlDatabase& db, const Zahtev& z)
{
    Ishod r;
    r.poruka = granice(z.iznosi);
    if (!r.poruka.isEmpty())
        return r;
    switch (proveri(z.iznosi)) {
    case Provera::Nula:
        // A zero total returns with no message and nothing done.
        return r;
    case Provera::Nepravilan:
        r.poruka = PORUKA_NEPRAVILAN;
        return r;
    case Provera::Nedovoljno:
        r.poruka = PORUKA_NEDOVOLJNO;
        return r;
    case Provera::Ispravno:
        break;
    }

    // Only a till type starting with 2 goes on; 1 and any other value are reported as unsupported,
    // with the device's name when there is one.
    if (z.tipKase.startsWith(u'1')) {
        r.stanje = Ishod::Stanje::NijePodrzano;
        r.poruka = PORUKA_COMTRADE;
        return r;
    }
    if (!z.tipKase.startsWith(u'2')) {
        const QString naziv = nazivUredjaja(z.tipKase, true);
        r.stanje = Ishod::Stanje::NijePodrzano;
        r.poruka = naziv.isEmpty()
            ? QStringLiteral("Tip fiskalnog uređaja nije podešen. Račun nije naplaćen.")
            : QStringLiteral("Naplata preko uređaja %1 još nije podržana. Račun nije naplaćen.").arg(naziv);
        return r;
    }
    // A cashless setting starting with 1 skips the fiscal receipt; a ledger setting starting with
    // 0 turns on article booking.
    const bool fiskalni = !z.bezgotovinski.startsWith(u'1');
    const bool knjizi = z.glavnaKnjiga.startsWith(u'0');
    const QDateTime sada = trenutak();

    bool izdat = false;
    int broj = 0;
    QList<int> placeno;   // the items this run settles
    const Baza::Ishod ishod = Baza::akcija(db, PORUKA_EVIDENCIJA, [&] {
        const QVariantMap b{{QStringLiteral("B"), z.racun}};
        // Reset at the start of the body, so broj and placeno describe only the run that produced
        // the outcome.
        broj = 0;
        placeno.clear();
        // Odbijeno while the checks can refuse; from the point after them, NijeUradjeno.
        r.stanje = Ishod::Stanje::Odbijeno;

        // The table first, then the bill (the order every till keeps).
        const int naStolu = OtvoreniRacun::zakljucajSto(db, z.sto);
        const OtvoreniRacun::Zaglavlje zg = OtvoreniRacun::zakljucajRacun(db, z.racun);
        // Any count other than one header row means the bill is gone or ambiguous.
        if (zg.redova != 1)
            throw Baza::Odbijanje{QStringLiteral("Račun %1 ne postoji.").arg(z.racun), {}};
        if (zg.naplacen)
            throw Baza::Odbijanje{QStringLiteral("Račun %1 je već naplaćen.").arg(z.racun), {}};
        if (naStolu != z.racun)
            throw Baza::Odbijanje{
                QStringLiteral("Račun %1 više nije otvoren na stolu %2.").arg(z.racun).arg(z.sto), {}};

        // The bill's items, and what is paid of them now.
        Baza::izvrsi(db, QStringLiteral("SELECT RBR FROM zaduzenjestavke WHERE BrojDokumenta = :B FOR UPDATE"), b);
        const Stavke s = stavke(db, z.racun, z.opseg, z.tura);
        // The screen's total must still hold: if it showed 1500.00 and an item was added since,
        // the refusal names the new total, 1800.00.
        if (s.rbr.isEmpty() || s.ukupno != z.iznosi.ukupno)
            throw Baza::Odbijanje{
                QStringLiteral("Račun %1 je u međuvremenu promenjen: za naplatu je sada %2. "
                               "Zatvorite naplatu i otvorite je ponovo.")
                    .arg(z.racun)
                    .arg(Formati::dveDecimale(Formati::izPara(s.ukupno))),
                {}};
        // A whole-bill settlement also needs a new number when open items remain: with 5 open and
        // 3 settled, the 3 move to a new bill and the table keeps the other 2.
        bool noviRacun = z.opseg != Opseg::CeoRacun;
        if (!noviRacun) {
            // A split part still on the bill stays open on the table.
            const int otvorenih = Baza::vrednost(db, QStringLiteral(
                "SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = :B AND Naplaceno = 0"), b).toInt();
            noviRacun = otvorenih > s.rbr.size();
        }
        r.stanje = Ishod::Stanje::NijeUradjeno;
        // Articles are locked before the bill number is taken: the same order
        // as order entry (sto, zaduzenje, artikli, broj), so the two never
        // wait on each other.
        Knjizenje::Plan plan;
        if (knjizi) {
            plan = Knjizenje::plan(db, s.redovi);
            Knjizenje::zakljucaj(db, plan);
        }
        // The number is taken only after the articles are locked and only when a new bill is
        // needed.
        broj = noviRacun ? Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje) : z.racun;
        placeno = s.rbr;

        // Every statement runs before the receipt leaves: once the gateway
        // has the file only the commit is left, so no lock wait or failing
        // statement can undo a receipt that was already issued.
        if (knjizi)
            Knjizenje::proknjizi(db, plan, {broj, z.sto, sada});
        zaduzi(db, z, s, broj, sada);
        // Receipts issued earlier for this bill stop warning with this settlement.
        NaplataDnevnik::razresiUBazi(db, z.racun, broj);

        if (fiskalni) {
            HcpPlacanje placanje;
            placanje.gotovina = z.iznosi.gotovina;
            placanje.kartica = z.iznosi.kartica;
            placanje.cek = z.iznosi.cek;
            // A receipt handed to the gateway is never issued twice.
            Baza::nepovratno();
            r.isporuka = Hcp::isporuciRacun(db, z.brojKase, z.putanjaFk, s.redovi, placanje);
            // A failed issue throws a refusal carrying the gateway's error, so izdat stays false.
            if (!r.isporuka.ok())
                throw Baza::Odbijanje{QStringLiteral("Fiskalni račun nije izdat i račun nije naplaćen.\n%1")
                                          .arg(r.isporuka.greska()),
                                      {}};
            izdat = true;
        }

        if (posleIsporuke)
            posleIsporuke();
    });
    // The connection went during the commit: the bill is read again and
    // the till says what is true.
    std::optional<bool> upisano = ishod.ok;
    if (ishod.neizvesno)
        upisano = naplataUpisana(db, broj, placeno);
    // Unknown either way: with an issued receipt the bill is logged as unrecorded, so later
    // payments of it are warned.
    if (!upisano) {
        r.poruka = neizvesnaNaplata(z, r);
        r.stanje = izdat ? Ishod::Stanje::NeEvidentirano : Ishod::Stanje::NijeUradjeno;
        if (izdat) {
            // Until somebody looks, every payment of this bill is warned.
            QString greska;
            NaplataDnevnik::upisiNeevidentiran(z.racun, z.sto, z.brojKase, r.isporuka, ishod.greska, sada, &greska);
        }
        return r;
    }
    if (!*upisano) {
        // A refusal keeps the state the body set (Odbijeno or NijeUradjeno) and its own message.
        r.poruka = ishod.neizvesno ? PORUKA_NIJE_NAPLACEN_VEZA : ishod.poruka;
        if (ishod.odbijeno)
            return r;
        const QString& razlog = ishod.greska;
        // A receipt that left while the settlement failed is logged, and the message tells the
        // user not to issue it again.
        if (izdat) {
            QString greska;
            NaplataDnevnik::upisiNeevidentiran(z.racun, z.sto, z.brojKase, r.isporuka, razlog, sada, &greska);
            r.stanje = Ishod::Stanje::NeEvidentirano;
            r.poruka = nijeEvidentirano(z, r, greska);
        } else {
            r.stanje = Ishod::Stanje::NijeUradjeno;
        }
        return r;
    }

    // Success is returned even when the log write fails; that failure is only warned.
    r.stanje = Ishod::Stanje::Naplaceno;
    r.broj = broj;
    QString greska;
    if (!NaplataDnevnik::upisiNaplacen(z.racun, broj, sada, &greska))
        qWarning("Quelmari: dnevnik naplate: %s", qPrintable(greska));
    return r;
}

} // namespace NaplataPosao
