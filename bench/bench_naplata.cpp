// Settling a bill of 20 items with HCP receipt files: the time from "Račun"
// to the commit (NaplataPosao::naplati), over a number of runs -- alone,
// and then beside till 2 paying bills of the same articles through a
// gateway that takes each of its receipts 2 s late (its delivery held while
// till 1 pays).  Each line: median and p95, the thread's CPU, the median in
// "SELECT 1"s, round trips (counted alone only: the server's count is every
// connection's) and the verdict on the p95.  Last, a few payments whose
// network falls silent right after the receipt left (no reset, the till on
// the program's own bound on an answer): how long the payment holds the
// thread that called it -- on the payment screen, the GUI thread's longest
// stall -- against a few seconds.
//
//   bench_naplata <Lotvar.ini> [runs]
//
// The settings file names the server and the database.  The database must
// hold no bills, items, turnover, articles, recipes, tables, staff or till
// rows: the benchmark fills them, settles, reports, and empties them again.
// Files go to a temporary folder.

#include "bench/merenje.h"
#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/baza/shema.h"
#include "kod/posao/naplata/slanje_racuna.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"
#include "podrska/tihi_proksi.h"

#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QCoreApplication>
#include <QThread>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

namespace {

const QStringList TABELE{QStringLiteral("zaduzenje"), QStringLiteral("zaduzenjestavke"), QStringLiteral("promet"), QStringLiteral("lager_stanje"),
                         QStringLiteral("artikli"), QStringLiteral("normativ"), QStringLiteral("sto"),
                         QStringLiteral("konobar"), QStringLiteral("cmd"), QStringLiteral("naplata_dnevnik"), QStringLiteral("naplata_dnevnik_stavke"),
                         QStringLiteral("isporuceni_racun")};
constexpr int STAVKI = 20;
constexpr int STO = 1;
// A payment a waiter does not wait for, alone or beside another till's
// slow gateway.
constexpr double CILJ_MS = 100;
// A payment whose network fell silent after its receipt left holds the
// till a few seconds at most.
constexpr double CILJ_TISINA_MS = 5000;
constexpr int TIHIH = 3;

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

// A new open bill on table `sto` with one item of each of the 20 articles.
int racun(const QSqlDatabase& db, int sto = STO)
{
    Transakcija t(db);
    const int broj = Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje);
    const QVariantMap b{{QStringLiteral("B"), broj}};
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura)"
        " VALUES (:B, CURDATE(), CURTIME(), 1, 1, :S, 1)"), QVariantMap{{QStringLiteral("B"), broj}, {QStringLiteral("S"), sto}});
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, StaraCena, Tarifa, PDV,"
        " KONOBAR, STO, Sank)"
        " SELECT :B, 1 + rbr % 3, rbr, 1 + rbr % 4, MPCena, MPCena, Tarifa, PDV, 1, :S, 1"
        " FROM artikli WHERE rbr <= 20 ORDER BY rbr"), QVariantMap{{QStringLiteral("B"), broj}, {QStringLiteral("S"), sto}});
    Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = :B WHERE Sro = :S"),
                 QVariantMap{{QStringLiteral("B"), broj}, {QStringLiteral("S"), sto}});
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

        const auto zahtev = [](const QSqlDatabase& veza, int kasa, int sto, const QString& folder) {
            NaplataPosao::Zahtev z;
            z.racun = racun(veza, sto);
            z.opseg = Opseg::CeoRacun;
            z.sto = sto;
            z.brojKase = kasa;
            z.konobar = 1;
            // What the payment screen shows when it opens, before "Račun".
            z.iznosi.ukupno = NaplataPosao::stavke(veza, z.racun, z.opseg, 0).ukupno;
            z.iznosi.kartica = 10000;
            z.iznosi.gotovina = z.iznosi.ukupno - z.iznosi.kartica;
            z.tipKase = QStringLiteral("2");
            z.bezgotovinski = QStringLiteral("0");
            z.glavnaKnjiga = QStringLiteral("0");
            z.putanjaFk = folder;
            return z;
        };
        // Till 1's payments, each begun once `pre` returns; with `brojac`
        // their round trips counted (alone only: the server's count is
        // every connection's).  The verdict: the p95 under CILJ_MS.
        const auto meri = [&](Bench::Merenje& m, Bench::Brojac* brojac, const std::function<void()>& pre) {
            for (int i = 0; i < ponavljanja; ++i) {
                const NaplataPosao::Zahtev z = zahtev(db, 1, STO, fk);
                pre();
                NaplataPosao::Ishod r;
                m.jednom(brojac, [&] { r = NaplataPosao::naplati(db, z); });
                if (!r.naplaceno()) {
                    greska(QStringLiteral("račun %1 nije naplaćen: %2").arg(z.racun).arg(r.poruka));
                    return false;
                }
            }
            return true;
        };
        // "SELECT 1" of this server, the unit the lines are read in.
        Bench::Merenje jedan(QStringLiteral("SELECT 1"));
        Bench::meri(jedan, nullptr, 50, [&](int) { Baza::vrednost(db, QStringLiteral("SELECT 1")); });
        const double select1 = jedan.kvantil(0.5);

        Bench::Brojac brojac(db);
        Bench::Merenje sama(QStringLiteral("alone"), CILJ_MS);
        if (!meri(sama, &brojac, [] {}))
            return 1;
        std::printf("bench_naplata: %d računa po %d stavki (HCP), od \"Račun\" do potvrde\n", ponavljanja, STAVKI);
        sama.ispisi(select1, 16);

        // Till 2 on a table and a gateway folder of its own pays bills of the
        // same articles; its gateway takes each receipt 2 s late (the delivery
        // held right before the file's rename).  Till 1 pays while till 2 is
        // held there.
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (2)"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (2, 0)"));
        const QString fk2 = dir.filePath(QStringLiteral("fk2"));
        QDir().mkpath(fk2);
        std::atomic<bool> kraj{false};
        std::atomic<int> zadrzana{0};   // till 2's deliveries held so far
        std::atomic<bool> uIsporuci{false};
        std::atomic<bool> kvar{false};
        QThread* const glavna = QThread::currentThread();
        UredjajFajl::preImenovanja = [&](const QString& ime) {
            if (QThread::currentThread() == glavna || !ime.startsWith(UredjajFajl::HcpRac.prefiks))
                return;
            uIsporuci = true;
            QThread::msleep(2000);
            uIsporuci = false;
            ++zadrzana;
        };
        std::thread kasa2([&] {
            {
                const QSqlDatabase veza = Baza::otvori(QStringLiteral("bench_kasa2"), p);
                try {
                    while (!kraj) {
                        const NaplataPosao::Ishod r = NaplataPosao::naplati(veza, zahtev(veza, 2, 2, fk2));
                        if (!r.naplaceno()) {
                            greska(QStringLiteral("kasa 2: %1").arg(r.poruka));
                            kvar = true;
                            uIsporuci = true;   // till 1 waits for nothing more
                            return;
                        }
                    }
                } catch (const BazaGreska& e) {
                    greska(QStringLiteral("kasa 2: %1").arg(e.poruka()));
                    kvar = true;
                    uIsporuci = true;
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("bench_kasa2"));
        });
        Bench::Merenje uzSporu(QStringLiteral("beside till 2"), CILJ_MS);
        const bool izmereno = meri(uzSporu, nullptr, [&] {
            while (!uIsporuci)
                QThread::msleep(1);
        });
        kraj = true;
        kasa2.join();
        UredjajFajl::preImenovanja = nullptr;
        if (!izmereno || kvar)
            return 1;
        std::printf("bench_naplata: isto, dok kasa 2 plaća iste artikle a njen gateway kasni 2 s (%d zadržanih)\n",
                    int(zadrzana));
        uzSporu.ispisi(select1, 16);

        // The network between till 1 and a server of this machine falls
        // silent right after each receipt leaves (a relay that stops
        // passing anything, nothing closed), and speaks again after the
        // payment has come back.  Till 1 on a table of its own.
        if (p.host != QLatin1String("127.0.0.1") && p.host != QLatin1String("localhost")) {
            std::printf("bench_naplata: tiha mreža se meri samo sa serverom na ovom računaru\n");
            return 0;
        }
        TihiProksi proksi(quint16(p.port));
        if (proksi.port() == 0)
            return greska(QStringLiteral("relej nije pokrenut"));
        PostavkeVeze kroz = p;
        kroz.host = QStringLiteral("127.0.0.1");
        kroz.port = proksi.port();
        kroz.cekanje = Baza::CEKANJE_ODGOVORA;
        Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (3, 0)"));
        Bench::Merenje tiha(QStringLiteral("silent after delivery"), CILJ_TISINA_MS);
        for (int i = 0; i < std::min(ponavljanja, TIHIH); ++i) {
            const QSqlDatabase veza = Baza::otvori(QStringLiteral("bench_tiha"), kroz);
            const NaplataPosao::Zahtev z = zahtev(veza, 1, 3, fk);
            SlanjeRacuna::posleIsporuke = [&proksi] { proksi.utisaj(true); };
            NaplataPosao::Ishod r;
            tiha.jednom(nullptr, [&] { r = NaplataPosao::naplati(veza, z); });
            SlanjeRacuna::posleIsporuke = nullptr;
            proksi.utisaj(false);
            if (r.stanje != NaplataPosao::Ishod::Stanje::NeEvidentirano)
                return greska(QStringLiteral("račun %1 na tihoj mreži: %2").arg(z.racun).arg(r.poruka));
            // The table freed for the next one (the silent session's
            // transaction is gone with its connection).
            Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 0 WHERE Sro = 3"));
        }
        std::printf("bench_naplata: mreža utihne odmah posle isporuke; koliko naplata drži nit koja ju je pozvala\n");
        tiha.ispisi(select1, 22);
    } catch (const BazaGreska& e) {
        return greska(e.poruka());
    }
    return 0;
}
