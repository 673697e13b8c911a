#include "kod/posao/naplata/cekanje_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/posao/roba/knjizenje.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <QMap>
#include <QSqlQuery>

namespace CekanjePosao {

namespace {

QString porukaGeneracija(int racun)
{
    return NaplataPosao::porukaGeneracija(racun, QStringLiteral("Račun nije stavljen na čekanje."));
}

// A guarded statement must touch exactly the rows it was meant for.
void ocekuj(const QSqlQuery& q, int redova)
{
    if (Baza::promenjeno(q) != redova)
        throw Baza::Odbijanje{};
}

// The new bill of a round, of the split part, or of a whole bill whose
// split part stays open: on hold, round 1.
void noviRacun(const QSqlDatabase& db, const Zahtev& z, int broj, int naplatio, double iznos, double kusur,
               const QDateTime& sada)
{
    Baza::izvrsi(db, QStringLiteral(
        "insert into zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, Ukupno, NaCekanju,"
        " Vozac_Kusur, RacunIzdao, STO, Tura, RacunNaplatio, Naplaceno, KucnaDostava, Dostava_www, Vozac)"
        " values (:BROJ, :DATD, :VRD, :BRKASE, :Ukupno_P, :NaCekanju, :Vozac_Kusur, :RACIZDAO, :BRSTOLA, 1,"
        " :RacunNaplatio_P, 1, :KucnaDostava_P, :Dostava_www, :Vozac)"),
        {{QStringLiteral("BROJ"), broj},
         {QStringLiteral("DATD"), sada.date()},
         {QStringLiteral("VRD"), sada.time()},
         {QStringLiteral("BRKASE"), z.kasa},
         {QStringLiteral("Ukupno_P"), iznos},
         {QStringLiteral("NaCekanju"), iznos},
         {QStringLiteral("Vozac_Kusur"), kusur},
         {QStringLiteral("RACIZDAO"), z.izdao},
         {QStringLiteral("BRSTOLA"), z.sto},
         {QStringLiteral("RacunNaplatio_P"), naplatio},
         {QStringLiteral("KucnaDostava_P"), z.dostava.kucna},
         {QStringLiteral("Dostava_www"), z.dostavaWww ? 1 : 0},
         {QStringLiteral("Vozac"), z.dostava.vozac}});
}

Rezultat knjiziUTransakciji(const QSqlDatabase& db, const Zahtev& z, int naplatio)
{
    const QVariantMap b{{QStringLiteral("B"), z.racun}};
    // The table, then the bill, then its items: what is booked is what the
    // database holds now.
    OtvoreniRacun::proveriOtvoren(db, z.sto, z.racun);
    // A screen opened before the turnover was reset shows a bill that is gone.
    if (z.generacija && *z.generacija != NaplataDnevnik::generacija(db))
        throw Baza::Odbijanje{porukaGeneracija(z.racun), {}};
    OtvoreniRacun::zakljucajStavke(db, z.racun);
    const NaplataPosao::Stavke s = NaplataPosao::stavke(db, z.racun, z.opseg, z.tura);
    if (s.rbr.isEmpty() || s.ukupno != Formati::uPare(z.iznos))
        throw Baza::Odbijanje{};
    if (s.ukupno == 0)
        throw Baza::Odbijanje{PORUKA_NULA, {}};
    bool novi = z.opseg != Opseg::CeoRacun;
    if (!novi) {
        // A split part still on the bill stays open on the table.
        novi = Baza::vrednost(db, QStringLiteral(
            "SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = :B AND Naplaceno = 0"), b).toInt()
            > s.rbr.size();
    }
    const double iznos = Formati::izPara(s.ukupno);
    const QDateTime t = Sat::sada();
    const QDateTime sada(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));

    Rezultat r;
    r.ok = true;
    r.opseg = z.opseg;
    // No turnover: the goods move the second stock counter, by what a sale
    // would take from the running stock.  Articles are locked before the bill
    // number is taken, in the order order entry uses.
    const Knjizenje::Plan plan = Knjizenje::plan(db, s.redovi);
    Knjizenje::zakljucaj(db, plan);
    r.racun = novi ? Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje) : z.racun;
    for (auto it = plan.lager.cbegin(); it != plan.lager.cend(); ++it)
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET Kolicina_D=Kolicina_D - :Kolicina_D_P WHERE rbr=:R"),
                     {{QStringLiteral("Kolicina_D_P"), it.value()}, {QStringLiteral("R"), it.key()}});

    QVariantMap p = b;
    const QString stavke = Knjizenje::lista(QStringLiteral("R"), s.rbr, p);
    if (novi) {
        noviRacun(db, z, r.racun, naplatio, iznos,
                  NaplataPosao::kusurDela(db, z.racun, int(s.rbr.size()), z.dostava.vozacKusur), sada);
        p.insert(QStringLiteral("N"), r.racun);
        // A split part's items start round 1 of their new bill.
        const QString tura = z.opseg == Opseg::Podela ? QStringLiteral(", Tura = 1") : QString();
        ocekuj(Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET BrojDokumenta = :N, Naplaceno = 1, Cekanje = 1%1"
            " WHERE BrojDokumenta = :B AND Naplaceno = 0 AND RBR IN (%2)").arg(tura, stavke), p), s.rbr.size());
        // A round or split part that was all the bill still held: the bill
        // it leaves behind is gone and the table free.
        r.stoSlobodan = OtvoreniRacun::zatvoriPrazan(db, z.sto, z.racun);
        return r;
    }
    ocekuj(Baza::izvrsi(db, QStringLiteral(
        "UPDATE zaduzenje SET DatumDokumenta = :DatumDokumenta_P, VremeDokumenta = :VremeDokumenta_P,"
        " Ukupno = :Ukupno_P, NaCekanju = :NaCekanju, Vozac_Kusur = :Vozac_Kusur, Naplaceno = 1,"
        " RacunNaplatio = :RacunNaplatio_P, KucnaDostava = :KucnaDostava_P, Dostava_www = :Dostava_www,"
        " Vozac = :Vozac WHERE BrojDokumenta=:B AND Naplaceno = 0"),
        {{QStringLiteral("DatumDokumenta_P"), sada.date()},
         {QStringLiteral("VremeDokumenta_P"), sada.time()},
         {QStringLiteral("Ukupno_P"), iznos},
         {QStringLiteral("NaCekanju"), iznos},
         {QStringLiteral("Vozac_Kusur"), z.dostava.vozacKusur},
         {QStringLiteral("RacunNaplatio_P"), naplatio},
         {QStringLiteral("KucnaDostava_P"), z.dostava.kucna},
         {QStringLiteral("Dostava_www"), z.dostavaWww ? 1 : 0},
         {QStringLiteral("Vozac"), z.dostava.vozac},
         {QStringLiteral("B"), z.racun}}), 1);
    ocekuj(Baza::izvrsi(db, QStringLiteral(
        "UPDATE zaduzenjestavke SET Naplaceno=1, Cekanje = 1 WHERE BrojDokumenta=:B AND Naplaceno = 0"
        " AND RBR IN (%1)").arg(stavke), p), s.rbr.size());
    ocekuj(Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun=0 WHERE Sro=:S AND Racun=:B"),
                        {{QStringLiteral("S"), z.sto}, {QStringLiteral("B"), z.racun}}), 1);
    r.stoSlobodan = true;
    return r;
}

} // namespace

int racunNaplatio(int kod, int konobar)
{
    return kod == Kod::Konto::Konobar ? konobar : Kod::Konto::redKonobara(kod);
}

QString poruka(int kod)
{
    return kod == Kod::Konto::Konobar ? PORUKA_KONOBAR : PORUKA_KUCA;
}

QStringList naziviRacuna(const QSqlDatabase& db, const QString& konobar)
{
    QMap<int, QString> kuca;
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT rbr, konobar FROM konobar WHERE rbr BETWEEN 6 AND 9"));
    while (q.next())
        kuca.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
    QStringList r;
    for (const int kod : KODOVI) {
        const QString ime = kod == Kod::Konto::Konobar ? konobar.trimmed() : kuca.value(Kod::Konto::redKonobara(kod));
        r << (ime.isEmpty() ? QString::number(kod) : ime);
    }
    return r;
}

Rezultat stavi(const QSqlDatabase& db, const Zahtev& z)
{
    const int naplatio = racunNaplatio(z.kod, z.konobar);
    if (naplatio <= 0)
        return {false, poruka(z.kod), 0, z.opseg, false};
    Rezultat r;
    const Baza::Ishod i = Baza::akcija(db, poruka(z.kod), [&] { r = knjiziUTransakciji(db, z, naplatio); });
    if (i.ok)
        return r;
    // Whatever else was refused, the bill is no longer as the screen showed it.
    const bool svojaPoruka = i.poruka == PORUKA_NULA || i.poruka == porukaGeneracija(z.racun);
    return {false, i.odbijeno && !svojaPoruka ? PORUKA_RACUN_PROMENJEN : i.poruka, 0, z.opseg, false};
}

bool stampajPredracun(const Rezultat& r, const Predracun& predracun, const Javljanje& javljanje)
{
    if (!r.ok || !predracun)
        return false;
    const Opseg opseg = r.opseg == Opseg::Podela ? Opseg::Podela : Opseg::CeoRacun;
    const bool ok = predracun(r.racun, opseg);
    if (!ok)
        javi(javljanje, Poruka::Vrsta::Upozorenje, PORUKA_PREDRACUN);
    return ok;
}

Rezultat knjizi(const QSqlDatabase& db, const Zahtev& z, const Predracun& predracun, const Javljanje& javljanje)
{
    const Rezultat r = stavi(db, z);
    if (!r.ok) {
        javi(javljanje, Poruka::Vrsta::Greska, r.poruka);
        return r;
    }
    if (predracun)
        stampajPredracun(r, predracun, javljanje);
    return r;
}

DvoklikPozadine dvoklik(const QString& naCekanju)
{
    if (naCekanju.startsWith(QLatin1Char('0')))
        return {true, false};
    if (naCekanju.startsWith(QLatin1Char('1')))
        return {true, true};
    return {};
}

} // namespace CekanjePosao
