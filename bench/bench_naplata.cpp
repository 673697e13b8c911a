// Settling a bill of 20 items with HCP receipt files: the time from "Račun"
// to the commit (NaplataPosao::naplati), over a number of runs.
//
//   bench_naplata <Lotvar.ini> [runs]
//
// The settings file names the server and the database.  The database must
// hold no bills, items, turnover, articles, recipes, tables, staff or till
// rows: the benchmark fills them, settles, reports, and empties them again.
// Files go to a temporary folder.

#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/baza/shema.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QStringList TABELE{QStringLiteral("zaduzenje"), QStringLiteral("zaduzenjestavke"), QStringLiteral("promet"), QStringLiteral("lager_stanje"),
                         QStringLiteral("artikli"), QStringLiteral("normativ"), QStringLiteral("sto"),
                         QStringLiteral("konobar"), QStringLiteral("cmd"), QStringLiteral("naplata_dnevnik"), QStringLiteral("naplata_dnevnik_stavke"),
                         QStringLiteral("isporuceni_racun")};
constexpr int STAVKI = 20;
constexpr int STO = 1;

int greska(const QString& tekst)
{
    std::fprintf(stderr, "bench_naplata: %s\n", qPrintable(tekst));
    return 1;
}

// 20 articles: goods (some by the measure), own products with a recipe of
// two raw materials, services and "Ostalo"; the raw materials after them.
void artikli(const QSqlDatabase& db)
{
    for (int i = 1; i <= STAVKI; ++i) {
        const int vrsta = i <= 12 ? Kod::Vrsta::Artikal
                        : i <= 16 ? Kod::Vrsta::SopstveniProizvod
                        : i <= 18 ? Kod::Vrsta::Usluga
                                  : Kod::Vrsta::Ostalo;
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, NabCena, MPCena, PDV, Tarifa,"
            " Kolicina_Lager) VALUES (:R, :N, :V, :U, :NC, :C, 20, 3, 1000)"),
            {{QStringLiteral("R"), i}, {QStringLiteral("N"), QStringLiteral("Artikal %1").arg(i)},
             {QStringLiteral("V"), vrsta}, {QStringLiteral("U"), i % 3 == 0 ? 0.03 : 1.0},
             {QStringLiteral("NC"), 40 + i}, {QStringLiteral("C"), 100 + 10 * i}});
    }
    for (int s = 1; s <= 2; ++s) {
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, NabCena, MPCena, PDV, Tarifa,"
            " Kolicina_Lager) VALUES (:R, :N, 3, 1, 50, 60, 10, 4, 1000)"),
            {{QStringLiteral("R"), 100 + s}, {QStringLiteral("N"), QStringLiteral("Sirovina %1").arg(s)}});
    }
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO normativ (SifraRobe, SifraRobeSirovina, Kolicina)"
        " SELECT rbr, 101, 0.2 FROM artikli WHERE VrstaArtikli = 2"
        " UNION ALL SELECT rbr, 102, 0.1 FROM artikli WHERE VrstaArtikli = 2"));
}

// A new open bill on the table with one item of each of the 20 articles.
int racun(const QSqlDatabase& db)
{
    Transakcija t(db);
    const int broj = Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje);
    const QVariantMap b{{QStringLiteral("B"), broj}};
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura)"
        " VALUES (:B, CURDATE(), CURTIME(), 1, 1, 1, 1)"), b);
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, StaraCena, Tarifa, PDV,"
        " KONOBAR, STO, Sank)"
        " SELECT :B, 1 + rbr % 3, rbr, 1 + rbr % 4, MPCena, MPCena, Tarifa, PDV, 1, 1, 1"
        " FROM artikli WHERE rbr <= 20 ORDER BY rbr"), b);
    Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = :B WHERE Sro = 1"), b);
    t.commit();
    return broj;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumenti = app.arguments();
    if (argumenti.size() < 2)
        return greska(QStringLiteral("upotreba: bench_naplata <Lotvar.ini> [broj ponavljanja]"));
    const int ponavljanja = argumenti.size() > 2 ? argumenti.at(2).toInt() : 50;
    if (ponavljanja < 1)
        return greska(QStringLiteral("broj ponavljanja mora biti pozitivan"));

    const IniFajl ini(argumenti.at(1));
    if (!ini.postoji())
        return greska(QStringLiteral("nema datoteke %1").arg(argumenti.at(1)));
    PostavkeVeze p;
    QString razlog;
    if (!TDM::procitajPostavke(ini, &p, &razlog))
        return greska(razlog);

    QTemporaryDir dir;
    if (!dir.isValid())
        return greska(QStringLiteral("privremeni folder nije napravljen"));
    Putanje::postaviPodatke(dir.filePath(QStringLiteral("dom")));
    Putanje::postaviKoren(dir.filePath(QStringLiteral("koren")));
    const QString fk = dir.filePath(QStringLiteral("fk"));
    QDir().mkpath(fk);

    try {
        QSqlDatabase db = Baza::otvori(QStringLiteral("bench"), p);
        Shema::napravi(db);
        for (const QString& t : TABELE) {
            if (Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt() != 0)
                return greska(QStringLiteral("baza %1 nije prazna (tabela %2); pokrenite na praznoj bazi").arg(p.baza, t));
        }
        const int zadyzenje = Baza::vrednost(db, QStringLiteral("SELECT Zadyzenje FROM broj")).toInt();
        // Whatever happens from here on, the database is left as it was found.
        const auto ocisti = qScopeGuard([&db, zadyzenje] {
            try {
                for (const QString& t : TABELE)
                    Baza::izvrsi(db, QStringLiteral("TRUNCATE TABLE %1").arg(t));
                Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = :Z"), {{QStringLiteral("Z"), zadyzenje}});
            } catch (const BazaGreska& e) {
                greska(e.poruka());
            }
        });

        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (1, 0)"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Bench', '1')"));
        artikli(db);

        QList<double> ms;
        for (int i = 0; i < ponavljanja; ++i) {
            NaplataPosao::Zahtev z;
            z.racun = racun(db);
            z.opseg = Opseg::CeoRacun;
            z.sto = STO;
            z.brojKase = 1;
            z.konobar = 1;
            // What the payment screen shows when it opens, before "Račun".
            z.iznosi.ukupno = NaplataPosao::stavke(db, z.racun, z.opseg, 0).ukupno;
            z.iznosi.kartica = 10000;
            z.iznosi.gotovina = z.iznosi.ukupno - z.iznosi.kartica;
            z.tipKase = QStringLiteral("2");
            z.bezgotovinski = QStringLiteral("0");
            z.glavnaKnjiga = QStringLiteral("0");
            z.putanjaFk = fk;

            QElapsedTimer t;
            t.start();
            const NaplataPosao::Ishod r = NaplataPosao::naplati(db, z);
            ms << t.nsecsElapsed() / 1e6;
            if (!r.naplaceno())
                return greska(QStringLiteral("račun %1 nije naplaćen: %2").arg(z.racun).arg(r.poruka));
        }

        std::sort(ms.begin(), ms.end());
        const auto kvantil = [&ms](double q) { return ms.at(qMin(ms.size() - 1, qsizetype(q * ms.size()))); };
        const double medijana = ms.size() % 2 ? ms.at(ms.size() / 2)
                                              : (ms.at(ms.size() / 2 - 1) + ms.at(ms.size() / 2)) / 2;
        std::printf("bench_naplata: %d računa po %d stavki (HCP), od \"Račun\" do potvrde\n", ponavljanja, STAVKI);
        std::printf("medijana %.2f ms  min %.2f ms  p90 %.2f ms  max %.2f ms\n", medijana, ms.first(),
                    kvantil(0.9), ms.last());
    } catch (const BazaGreska& e) {
        return greska(e.poruka());
    }
    return 0;
}
