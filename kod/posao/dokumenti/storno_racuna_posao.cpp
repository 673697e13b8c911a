/*
 * Reads the lists for the storno pages from catalogue queries, cancels one settled bill and moves
 * the deletion log into its archive. storniraj runs one Baza::akcija whose body locks the bill,
 * flips its Storno flag under a guard, reverses the stock posting through a Knjizenje plan and
 * writes a negative debt row for a cheque. The partnerless-cheque case leaves the body in a local
 * flag and becomes the result's message. resetujBrisanja checks the administrator password before
 * its action, then archives and deletes one rbr range inside it.
 */
#include "kod/posao/dokumenti/storno_racuna_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/roba/knjizenje.h"
#include "kod/posao/ljudi/prijava_posao.h"
#include "kod/posao/zajednicko/izdati_racun.h"
#include "platforma/sat.h"

#include <QSqlQuery>

namespace StornoRacunaPosao {

namespace {

// The columns of the log the archive keeps, in the log's own names.
const QString KOLONE = QStringLiteral(
    "rbr, Artikal, Kolicina, Cena, Konobar_Izneo, Konobar_Obrisao, UNETO, BrDok, STO, SOBA, Sank, AdminBrisao");

} // namespace

QString porukaVecStorniran(int brojDokumenta)
{
    return Baza::porukaPromenjen(QStringLiteral("Račun %1").arg(brojDokumenta), QStringLiteral("storniran ili promenjen"),
                                 QStringLiteral("Storno nije izvršen."));
}

QString porukaCekBezPartnera(int brojDokumenta)
{
    return QStringLiteral("Račun %1 je storniran. Plaćen je čekom bez partnera, "
                          "pa dug po čeku nije vraćen nijednom partneru.").arg(brojDokumenta);
}

Skup racuni(const QSqlDatabase& db, bool stornirani)
{
    Upit u = Katalog::upit(QStringLiteral("QRacunSTORNO"));
    u.postavi(QStringLiteral("S"), stornirani ? 1 : 0);
    return u.otvori(db);
}

Skup stavke(const QSqlDatabase& db, int brojDokumenta)
{
    Upit u = Katalog::upit(QStringLiteral("QRacunStavkeSTORNO"));
    u.postavi(QStringLiteral("BD"), brojDokumenta);
    return u.otvori(db);
}

Baza::Ishod storniraj(const QSqlDatabase& db, int brojDokumenta, const QDate& danas)
{
    bool cekBezPartnera = false;
    // The flag is set inside the body but read after the action, so it is captured by reference.
    // It is cleared again at the top of the body so that a value from an earlier pass of the body
    // cannot outlive that pass.
    Baza::Ishod ishod = Baza::akcija(db, PORUKA_NEUSPEH, [&] {
        cekBezPartnera = false;
        const QVariantMap b{{QStringLiteral("B"), brojDokumenta}};
        // The bill first, then the articles (the order every till keeps).
        const QSqlQuery z = IzdatiRacun::zakljucaj(db, brojDokumenta, QStringLiteral("Cek, SifraKomintenta"),
                                                   porukaVecStorniran(brojDokumenta));
        const double cek = z.value(0).toDouble();
        const int kupac = z.value(1).toInt();
        // The guard makes the update a compare-and-set. A bill already cancelled (Storno = 1) or
        // on hold (NaCekanju not 0) matches nothing, promenjeno is 0, and the storno is refused
        // even though the lock above succeeded.
        const QSqlQuery s = Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenje SET Storno = 1 WHERE BrojDokumenta=:B AND Storno = 0 AND NaCekanju = 0"), b);
        if (Baza::promenjeno(s) != 1)
            throw Baza::Odbijanje{porukaVecStorniran(brojDokumenta), {}};

        // The plan is computed first, its rows are then locked, and only then is the posting
        // reversed; all three calls share the one plan.
        const Knjizenje::Plan plan = Knjizenje::planStorna(db, brojDokumenta);
        Knjizenje::zakljucaj(db, plan);
        Knjizenje::storniraj(db, plan, brojDokumenta);

        // A cheque of a bill without a partner has nobody to owe it: no
        // debt row (it would belong to partner 0), and the user is told.
        if (cek != 0 && kupac <= 0) {
            cekBezPartnera = true;
        } else if (cek != 0) {
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO uplate (Kupac, Dug, Datum, DatumPlacanja, Dokument, BrRac)"
                " VALUES (:Kupac, :Dug, :Datum, :DatumPlacanja, (SELECT Faktura + 1 From broj), :BrRac)"),
                {{QStringLiteral("Kupac"), QString::number(kupac)},
                 {QStringLiteral("Dug"), cek * -1},
                 {QStringLiteral("Datum"), danas},
                 {QStringLiteral("DatumPlacanja"), danas},
                 {QStringLiteral("BrRac"), brojDokumenta}});
        }
    });
    // Only an ok result gets the cheque message; on a refusal or failure the result keeps its own
    // message.
    if (ishod.ok && cekBezPartnera)
        ishod.poruka = porukaCekBezPartnera(brojDokumenta);
    return ishod;
}

Skup brisanja(const QSqlDatabase& db)
{
    return Katalog::upit(QStringLiteral("Qzaduzenjestavkedelete")).otvori(db);
}

Skup ukupnoKonobara(const QSqlDatabase& db, const QString& konobar)
{
    Upit u = Katalog::upit(QStringLiteral("Qzaduzenjestavkedelete_K"));
    u.postavi(QStringLiteral("KON_P"), konobar);
    return u.otvori(db);
}

bool lozinkaAdministratora(const QSqlDatabase& db, const QString& lozinka)
{
    // An empty password is refused before any query. Otherwise the login runs under the
    // administrator's access code and must also yield an administrator session.
    if (lozinka.isEmpty())
        return false;
    const PrijavaPosao::Rezultat r =
        PrijavaPosao::proveri(db, QString::fromLatin1(Kod::Pristup::Administrator), lozinka);
    return r.ishod == PrijavaPosao::Ishod::Prijavljen && r.sesija.administrator();
}

Baza::Ishod resetujBrisanja(const QSqlDatabase& db, const QString& lozinka)
{
    Baza::Ishod odbijeno;
    odbijeno.odbijeno = true;
    odbijeno.poruka = PORUKA_LOZINKA;
    // The check sits outside the action. A database error here gives a plain failure
    // (PORUKA_PROMENA with the error text, not odbijeno), while a wrong password gives the refusal
    // built above.
    try {
        if (!lozinkaAdministratora(db, lozinka))
            return odbijeno;
    } catch (const BazaGreska& e) {
        Baza::Ishod i;
        i.poruka = Baza::PORUKA_PROMENA;
        i.greska = e.poruka();
        return i;
    }
    // The moment is taken once and cut to whole seconds below, so every row of one reset gets the
    // same Arhivirano. For example, 14:05:33.870 becomes 14:05:33.
    const QDateTime sada = Sat::sada();
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // Exactly the rows this reset saw go to the archive; an item deleted
        // at a till meanwhile stays in the log.
        const QVariant doRbr = Baza::vrednost(db, QStringLiteral(
            "SELECT MAX(rbr) FROM zaduzenjestavkedelete FOR UPDATE"));
        // An empty log has no MAX, so the body returns without writing anything.
        if (doRbr.isNull())
            return;
        const QVariantMap p{{QStringLiteral("D"), doRbr.toInt()},
                            {QStringLiteral("V"), QDateTime(sada.date(), QTime(sada.time().hour(),
                                                  sada.time().minute(), sada.time().second()))}};
        const QSqlQuery a = Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavkedelete_arhiva (%1, Arhivirano) SELECT %1, :V"
            " FROM zaduzenjestavkedelete WHERE rbr <= :D").arg(KOLONE), p);
        const QSqlQuery d = Baza::izvrsi(db, QStringLiteral(
            "DELETE FROM zaduzenjestavkedelete WHERE rbr <= :D"), p);
        // Equal counts show that every archived row left the log and no other row did; otherwise
        // the throw fails the whole action.
        if (Baza::promenjeno(a) != Baza::promenjeno(d))
            throw BazaGreska(QStringLiteral("Arhiva brisanja nije potpuna."));
    });
}

} // namespace StornoRacunaPosao
