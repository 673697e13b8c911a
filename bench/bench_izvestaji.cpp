// The back office's turnover views, stock page and day reports on a
// generated house: a year is 300,000 bills (three items each), 1,000,000
// stock movements; 2,000 articles, 200 tables.
//
//   bench_izvestaji <folder with Lotvar.ini> [runs] [years] [--explain]
//
// The settings file names the server and a scratch database, made when
// missing: the benchmark fills it when empty (and leaves the data there)
// and measures.  Every view is read (target: p95 under 300 ms); every
// report is read, prepared from its template and shown in the print
// preview to its first page painted, as a click on the screen's preview
// key does (target: 500 ms); the stock card following the cursor: 30 ms.
// Each line gives the wall time, the client thread's CPU time, the median
// as a multiple of a "SELECT 1" and the round trips.  With --explain the
// plans of the main queries are printed.  QM_BENCH_RACUNA sets the bills
// of a year (a smaller house).  QM_BENCH_SAMO=vracanje measures
// the restore of the house's backup, QM_BENCH_SAMO=brojanje the upgrade of
// the house as the version before the count marks left it and the counts
// of its kept sums anew, with their longest slice, and a start that finds
// them all left to count (its answer, and the count beside the selling;
// QM_BENCH_SAMO=brojanje-start measures that alone).  QM_BENCH_SAMO=citaoci
// reads every view, report and stock check of kept sums while each kind of
// them is counted anew.

#include "bench/merenje.h"
#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/posao/kraj_dana/izvestaji_posao.h"
#include "kod/posao/kraj_dana/pregledi_posao.h"
#include "kod/posao/servis/bekap_posao.h"
#include "platforma/ini.h"
#include "platforma/ekran/izvestaj_pregled.h"
#include "platforma/izvestaj.h"
#include "platforma/lokal.h"
#include "platforma/putanje.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QApplication>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <thread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int STAVKI = 3, ARTIKALA = 2000, STOLOVA = 200;
// Per year; the house holds `GODINA` of them (the command line's years).
// QM_BENCH_RACUNA gives another number of bills a year (a tiny house for a
// run that only shows the benchmark still runs); the receipts follow it.
int RACUNA_GODISNJE = 300000;
constexpr int DANA_GODISNJE = 365;
int GODINA = 1;
int RACUNA = RACUNA_GODISNJE, DANA = DANA_GODISNJE;
// Receipts fill the movements up to a million a year (a third of the bills).
int PRIJEMA = RACUNA_GODISNJE / 3;

int greska(const QString& tekst)
{
    std::fprintf(stderr, "bench_izvestaji: %s\n", qPrintable(tekst));
    return 1;
}

QString niz(int n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

// The house, written with the triggers of the kept sums off; the sums are
// counted once after.
void napuni(const QSqlDatabase& db)
{
    Bench::bezOkidacaZbira(db);
    // The items' and movements' secondary keys off while filling and made
    // once after (the bills keep theirs: items and movements are joined to
    // them by number).
    Bench::BezKljuceva kljucevi(db, {QStringLiteral("zaduzenjestavke"), QStringLiteral("promet")});
    Baza::izvrsi(db, QStringLiteral("SET SESSION max_recursive_iterations = 10000000"));
    // The data module registered the till of its settings file already.
    Baza::izvrsi(db, QStringLiteral("INSERT IGNORE INTO cmd (Broj_Kase) VALUES (1)"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka, Opis_mesta) ") + niz(12)
                         + QStringLiteral("SELECT i, CONCAT('Konobar ', i), i, IF(i > 10, 'Vozac', 'Konobar') FROM n"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, JM, PDV, MPCena, NabCena, Aktivan) ")
                         + niz(ARTIKALA)
                         + QStringLiteral("SELECT i, CONCAT('Artikal ', i), ELT(1 + i % 10, 1,1,1,1,1,2,2,3,4,5), 1, 'kom', 20, 100 + i % 400, 50, 1 FROM n"));
    // Bills spread evenly over the year, from 06:00 on, 822 a day; every 20th
    // by a driver, every 50th storno, every 100th representation.
    const int naDan = RACUNA / DANA + 1;
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, Ukupno, Kes, Kartica, Naplaceno,"
        " RacunIzdao, RacunNaplatio, STO, Storno, Reprezentacija, Vozac, Vozac_Kusur, UNETO) ") + niz(RACUNA)
        + QStringLiteral("SELECT i, CURDATE() - INTERVAL (1 + i DIV %1) DAY, SEC_TO_TIME((21600 + (i % %1) * 100) % 86400), 1,"
                         " 600, IF(i % 3 = 0, 0, 600), IF(i % 3 = 0, 600, 0), 1, 1 + i % 10, 1 + i % 10, 1 + i % %2,"
                         " IF(i % 50 = 0, 1, 0), IF(i % 100 = 1, 1, 0), IF(i % 20 = 0, 11 + i % 2, 0), IF(i % 20 = 0, 50, 0),"
                         " NOW() FROM n").arg(naDan).arg(STOLOVA));
    Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET UNETO = TIMESTAMP(DatumDokumenta, VremeDokumenta)"));
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, ImeRobe, Tarifa, PDV, Popust,"
        " Naplaceno, KONOBAR, STO, Cekanje, UNETO) ") + niz(RACUNA * STAVKI)
        + QStringLiteral("SELECT 1 + (i - 1) DIV %1, 1 + i % %2, 1 + i % 3, 100 + 100 * (i % 3), 100 + 100 * (i % 3),"
                         " CONCAT('Artikal ', 1 + i % %2), '3', 20, IF(i % 40 = 0, 10, 0), 1, 1, 0, IF(i % 90 = 0, 1, 0), NOW() FROM n")
              .arg(STAVKI).arg(ARTIKALA));
    Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke s JOIN zaduzenje z ON z.BrojDokumenta = s.BrojDokumenta"
                                    " SET s.STO = z.STO, s.UNETO = z.UNETO"));
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO promet (DatumDok, BrDok, TipDok, UsluznaKolicina, IzlazKol, SifraRobe, Cena, Kasa, VremeUneto) "
        "SELECT z.DatumDokumenta, s.BrojDokumenta, 200, 1, s.Kolicina, s.SifraRobe, s.Cena, 1, z.UNETO"
        " FROM zaduzenjestavke s JOIN zaduzenje z ON z.BrojDokumenta = s.BrojDokumenta"));
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO promet (DatumDok, BrDok, TipDok, UsluznaKolicina, UlazKol, SifraRobe, Cena, KnjigovCena, VremeUneto) ") + niz(PRIJEMA)
        + QStringLiteral("SELECT CURDATE() - INTERVAL (1 + i % %1) DAY, i, 100, 1, 20, 1 + i % %2, 100, 50,"
                         " TIMESTAMP(CURDATE() - INTERVAL (1 + i % %1) DAY, '08:00:00') FROM n").arg(DANA).arg(ARTIKALA));
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenjestavkedelete (Artikal, Kolicina, Cena, Konobar_Izneo, Konobar_Obrisao, UNETO, Sank) ") + niz(20000)
        + QStringLiteral("SELECT 'Artikal', 1, 200, 'Konobar 1', 'Konobar 2', NOW() - INTERVAL i * 1500 SECOND, 1 + i % 2 FROM n"));
    kljucevi.vrati();
    // The sums' counts group millions of items: in memory, not on disk.
    Baza::izvrsi(db, QStringLiteral("SET SESSION tmp_table_size = 1073741824, max_heap_table_size = 1073741824"));
    Shema::napravi(db);
    Baza::izvrsi(db, QStringLiteral("ANALYZE TABLE zaduzenje, zaduzenjestavke, promet, artikli, zaduzenjestavkedelete,"
                                    " lager_stanje, prodaja_dan, promet_stolova, promet_stolova_robe, promet_stolova_robe_mesec, promet_stola_stavke,"
                                    " promet_stola_stavke_mesec, promet_operatera, kartica_robe, kartica_mesec, kartica_godina"));
}

// The report as the screen's preview key shows it: read, prepared from its
// template, and the preview's first page painted (a long report's whole
// layout goes on beside, after the run).
void pregled(const IzvestajiPosao::Izlaz& i)
{
    Izvestaj r;
    if (!IzvestajiPosao::napuni(r, i) || !r.pripremi())
        throw BazaGreska(QStringLiteral("template %1: %2").arg(i.sablon, r.greska()));
    IzvestajPregled p(r);
    p.show();
    while (p.naslikanoStrana() == 0 && p.brojStrana() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void plan(const QSqlDatabase& db, const QString& naslov, const Upit& u)
{
    Upit e(QStringLiteral("EXPLAIN ") + u.sql());
    for (const ParametarUpita& p : u.parametri())
        if (u.imenaUTekstu().contains(p.ime, Qt::CaseInsensitive))
            e.postavi(p.ime, p.vrednost, p.tip);
    const Skup& s = e.otvori(db);
    std::printf("\n-- %s\n", qPrintable(naslov));
    for (int r = 0; r < s.brojRedova(); ++r) {
        QStringList red;
        for (const char* k : {"table", "type", "key", "rows", "Extra"})
            red << QStringLiteral("%1=%2").arg(QString::fromLatin1(k), s.vrednost(r, QString::fromLatin1(k)).toString());
        std::printf("   %s\n", qPrintable(red.join(QStringLiteral("  "))));
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return greska(QStringLiteral("usage: bench_izvestaji <folder with Lotvar.ini> [runs] [years] [--explain]"));
    const int puta = argc > 2 && argv[2][0] != '-' ? std::max(1, atoi(argv[2])) : 10;
    GODINA = argc > 3 && argv[3][0] != '-' ? std::clamp(atoi(argv[3]), 1, 10) : 1;
    if (const int racuna = qEnvironmentVariableIntValue("QM_BENCH_RACUNA"); racuna > 0)
        RACUNA_GODISNJE = std::max(racuna, DANA_GODISNJE);
    RACUNA = RACUNA_GODISNJE * GODINA;
    DANA = DANA_GODISNJE * GODINA;
    PRIJEMA = RACUNA_GODISNJE / 3 * GODINA;
    const bool objasni = QCoreApplication::arguments().contains(QStringLiteral("--explain"));
    Putanje::postaviPodatke(QString::fromLocal8Bit(argv[1]));
    Lokal::nametni();
    Izvestaj::postaviFolder(QStringLiteral(QM_IZVESTAJI));
    QString poruka;
    {
        PostavkeVeze pv;
        if (!TDM::procitajPostavke(IniFajl(Putanje::iniFajl()), &pv, &poruka))
            return greska(poruka);
        try {
            PostavkeVeze bez = pv;
            bez.baza.clear();
            Baza::izvrsi(Baza::otvori(QStringLiteral("priprema"), bez),
                         QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci")
                             .arg(pv.baza));
            Shema::napravi(Baza::otvori(QStringLiteral("shema"), pv));
        } catch (const BazaGreska& e) {
            return greska(e.poruka());
        }
    }
    TDM dm;
    if (!dm.DataModuleCreate(Putanje::iniFajl(), &poruka))
        return greska(poruka);
    QSqlDatabase db = dm.veza();
    try {
        Shema::napravi(db);
        if (Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenje")).toInt() == 0) {
            QElapsedTimer t;
            t.start();
            napuni(Baza::bezGranice(db));  // minutes on a big house: no bound
            // The till's own connection sat idle through the fill (no event
            // loop keeps it alive here): the server may have ended it.
            Baza::zatvoriBezGranice(db);
            Baza::obnovi(db);
            std::printf("data: %d year(s), %d bills, %d items, %d movements (%lld ms)\n", GODINA, RACUNA, RACUNA * STAVKI,
                        Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM promet")).toInt(),
                        static_cast<long long>(t.elapsed()));
        }
        const QDate dan = QDate::currentDate().addDays(-10);
        const QDate sredina = [&] {
            const QDate d = QDate::currentDate().addDays(-DANA / 2);
            return QDate(d.year(), 6, 15);
        }();
        const auto p = *PoslovniDan::prozor(dan, QStringLiteral("2"));
        const auto mesec = *PreglediPosao::period(dan.addDays(-30), dan, QStringLiteral("2"));
        const auto godina = *PreglediPosao::period(dan.addDays(-364), dan, QStringLiteral("2"));

        const std::vector<std::pair<const char*, std::function<void()>>> merenja = {
            {"po datumu (dan)", [&] { PreglediPosao::poDatumu(db, p); }},
            {"po datumu (mesec)", [&] { PreglediPosao::poDatumu(db, mesec); }},
            {"po datumu (godina)", [&] { PreglediPosao::poDatumu(db, godina); }},
            {"po vremenu (sve)", [&] { PreglediPosao::poVremenu(db, QStringLiteral("10:00"), QStringLiteral("22:00")); }},
            {"po vremenu (10:31-21:29)", [&] { PreglediPosao::poVremenu(db, QStringLiteral("10:31"), QStringLiteral("21:29")); }},
            {"svi stolovi", [&] { PreglediPosao::sviStolovi(db, p); }},
            {"svi stolovi (mesec)", [&] { PreglediPosao::sviStolovi(db, mesec); }},
            {"svi stolovi (godina)", [&] { PreglediPosao::sviStolovi(db, godina); }},
            {"sto", [&] { PreglediPosao::stavkeStola(db, p, 5); }},
            {"sto (godina)", [&] { PreglediPosao::stavkeStola(db, godina, 5); }},
            {"stolovi artikla", [&] { PreglediPosao::stoloviArtikla(db, p, 7); }},
            {"stolovi artikla (godina)", [&] { PreglediPosao::stoloviArtikla(db, godina, 7); }},
            {"artikli", [&] { PreglediPosao::artikliZaStolove(db); }},
            {"operateri (mesec)", [&] { PreglediPosao::operateri(db, mesec); }},
            {"operateri (godina)", [&] { PreglediPosao::operateri(db, godina); }},
            {"operater po danima", [&] { PreglediPosao::operaterPoDanima(db, mesec, 3); }},
            {"operater po danima (godina)", [&] { PreglediPosao::operaterPoDanima(db, godina, 3); }},
            {"lager", [&] { PreglediPosao::lager(db, false); }},
            {"LRPromOper", [&] { pregled(IzvestajiPosao::prometOperatera(db, p)); }},
            {"LRPromOper_C", [&] { pregled(IzvestajiPosao::prometOperateraCekanje(db, dan)); }},
            {"F_LR_Prodata_Roba", [&] { pregled(IzvestajiPosao::naCekanju(db, dan)); }},
            {"LR_Vozaci", [&] { pregled(IzvestajiPosao::vozaci(db, p)); }},
            {"LRDPU", [&] { pregled(IzvestajiPosao::dpu(db, p)); }},
            {"LRProdato", [&] { pregled(IzvestajiPosao::prodato(db, p, QStringLiteral("LRProdato"))); }},
            {"LR_Prodato_Z (3)", [&] { for (const auto& i : IzvestajiPosao::prodatoPopustiStorno(db, p)) pregled(i); }},
            {"LR_PRODATO_PERIOD", [&] { pregled(IzvestajiPosao::prodatoPeriod(PreglediPosao::poDatumu(db, mesec), mesec.dan, dan)); }},
            {"LRLager", [&] { pregled(IzvestajiPosao::lagerNaDan(db, 0, dan, false)); }},
            {"LRLager (godinu ranije)", [&] { pregled(IzvestajiPosao::lagerNaDan(db, 0, dan.addDays(-340), false)); }},
            // The middle of the history, of its year and of its month: the
            // most kept sums the list at a date adds up.
            {"LRLager (sredina)", [&] { pregled(IzvestajiPosao::lagerNaDan(db, 0, sredina, false)); }},
            {"LRLager1", [&] { pregled(IzvestajiPosao::lagerNaDan(db, 1, dan, false)); }},
            {"LRLagerPOS2", [&] { pregled(IzvestajiPosao::lagerNaDan(db, 2, dan, true)); }},
            {"LRSifArt", [&] { pregled(IzvestajiPosao::sifarnik(db, false)); }},
        };
        // QM_BENCH_SAMO: only the measurements whose name contains it.
        const QString samo = qEnvironmentVariable("QM_BENCH_SAMO");
        Bench::Brojac b(db);
        Bench::Merenje select1{QStringLiteral("select1")};
        Bench::meri(select1, &b, 50, [&](int) { Baza::vrednost(db, QStringLiteral("SELECT 1")); });
        const double s1 = select1.kvantil(0.5);
        select1.ispisi(s1, 24);
        bool sve = true;
        for (const auto& [ime, posao] : merenja) {
            if (!samo.isEmpty() && !QString::fromLatin1(ime).contains(samo, Qt::CaseInsensitive))
                continue;
            // Views are read into a grid; reports (upper-case names) go to the preview.
            const bool izvestaj = QString::fromLatin1(ime).startsWith(QLatin1String("LR"))
                                  || QString::fromLatin1(ime).startsWith(QLatin1String("F_LR"));
            Bench::Merenje m{QString::fromLatin1(ime), izvestaj ? 500.0 : 300.0};
            // A report's preview lays out the whole report beside the screen's
            // thread after its first page is shown: that layout ends before
            // the next run, untimed.
            Bench::meri(m, &b, puta, [&](int) { posao(); }, [](int) {
                QThreadPool::globalInstance()->waitForDone();
                QCoreApplication::processEvents();
            });
            m.ispisi(s1, 24);
            sve = sve && m.uspelo();
        }
        QThreadPool::globalInstance()->waitForDone();
        Bench::Merenje kartica{QStringLiteral("kartica robe"), 30};
        if (samo.isEmpty()) {
            Bench::meri(kartica, &b, puta * 5, [&](int i) { PreglediPosao::karticaRobe(db, 1 + (i * 37) % ARTIKALA); });
            kartica.ispisi(s1, 24);
            sve = sve && kartica.uspelo();
        }
        // The restore of this house's backup over itself, asked for by
        // QM_BENCH_SAMO=vracanje only (a year's house takes minutes): the
        // file's check, the schema step, the rows, the kept sums' check, the
        // sums counted anew where the file did not bring them whole (the
        // program's own backup: none; one taken while every kind was being
        // counted: all, in the scratch database before the swap), the swap.
        // Target: within 3 times the server's own client reading the file.
        if (samo.contains(QLatin1String("vracanje"), Qt::CaseInsensitive)) {
            PostavkeVeze pv;
            TDM::procitajPostavke(IniFajl(Putanje::iniFajl()), &pv, &poruka);
            QTemporaryDir folder;
            const BekapPosao::Rezultat bekap = BekapPosao::napravi(pv, pv.baza, QString(), folder.path() + QLatin1Char('/'),
                                                                   QStringLiteral("bench.sql"));
            if (!bekap.ok)
                return greska(bekap.greska);
            // The same house backed up while every kind is marked (the marks
            // held under the kinds' locks, so no till takes them up).
            const QSqlDatabase dugo = Baza::bezGranice(db);
            if (!Shema::zauzmiBrojanja(dugo, 60))
                return greska(QStringLiteral("zbirovi se broje"));
            Shema::oznaciSvaBrojanja(dugo, pv.baza);
            const BekapPosao::Rezultat oznacen = BekapPosao::napravi(pv, pv.baza, QString(),
                                                                     folder.path() + QLatin1Char('/'),
                                                                     QStringLiteral("bench_oznacen.sql"));
            Baza::izvrsi(dugo, QStringLiteral("DELETE FROM zbirovi_brojanje"));
            Shema::pustiBrojanja(dugo);
            if (!oznacen.ok)
                return greska(oznacen.greska);
            // The same file read by the server's own client into a database
            // of its own, for comparison (its account in a file of the
            // owner's, never on the command line).
            const QString plain = pv.baza + QStringLiteral("_bench_plain");
            Baza::izvrsi(db, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(plain));
            Baza::izvrsi(db, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(plain));
            QFile konto(folder.filePath(QStringLiteral("konto.cnf")));
            if (!konto.open(QIODevice::WriteOnly) || !konto.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
                return greska(QStringLiteral("konto.cnf"));
            konto.write(QStringLiteral("[client]\nhost=%1\nport=%2\nuser=%3\npassword=\"%4\"\n")
                            .arg(pv.host).arg(pv.port).arg(pv.korisnik, pv.lozinka).toUtf8());
            konto.close();
            QProcess mariadb;
            mariadb.setStandardInputFile(bekap.fajl);
            QElapsedTimer t;
            t.start();
            mariadb.start(QStringLiteral("mariadb"), {QStringLiteral("--defaults-extra-file=") + konto.fileName(),
                                                      QStringLiteral("--protocol=tcp"), plain});
            const bool procitao = mariadb.waitForFinished(-1) && mariadb.exitCode() == 0;
            const qint64 obican = t.elapsed();
            Baza::izvrsi(db, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(plain));
            if (!procitao)
                return greska(QStringLiteral("mariadb < fajl: ") + QString::fromLocal8Bit(mariadb.readAllStandardError()));
            std::printf("   %-24s %9lld ms\n", "mariadb < fajl", static_cast<long long>(obican));
            for (const auto& [ime, fajl] : {std::pair{"vracanje backup-a", bekap.fajl},
                                            {"vracanje, brojanje", oznacen.fajl}}) {
                Bench::Merenje vracanje{QString::fromLatin1(ime)};
                QString neuspelo;
                // How long the other tills were held off: from the
                // restore's lock to the first count after the swap (the
                // tills sell again from there), or to its end when nothing
                // was counted after it; the kept sums' check and count
                // (before the swap); the longest of the runs.
                qint64 drzala = 0;
                qint64 brojala = 0;
                qint64 proveravala = 0;
                Bench::meri(vracanje, nullptr, std::min(puta, 3), [&](int) {
                    QElapsedTimer t;
                    t.start();
                    qint64 od = -1, doKraja = -1, provera = -1, zamena = -1;
                    const BekapPosao::Rezultat r = BekapPosao::vrati(pv, fajl, [&](const QString& faza, int) {
                        if (od < 0 && faza.startsWith(QStringLiteral("čekanje")))
                            od = t.elapsed();
                        if (provera < 0 && faza == QLatin1String("provera zbirova"))
                            provera = t.elapsed();
                        if (zamena < 0 && faza == QLatin1String("zamena tabela"))
                            zamena = t.elapsed();
                        if (doKraja < 0 && zamena >= 0 && faza.startsWith(QLatin1String("zbirovi")))
                            doKraja = t.elapsed();
                    });
                    if (od >= 0)
                        drzala = std::max(drzala, (doKraja < 0 ? t.elapsed() : doKraja) - od);
                    if (doKraja >= 0)
                        brojala = std::max(brojala, t.elapsed() - doKraja);
                    if (provera >= 0 && zamena >= 0)
                        proveravala = std::max(proveravala, zamena - provera);
                    if (!r.ok && neuspelo.isEmpty())
                        neuspelo = r.greska;
                });
                vracanje.ispisi(s1, 24);
                if (!neuspelo.isEmpty())
                    return greska(QStringLiteral("vracanje: ") + neuspelo);
                std::printf("   %-24s %9.2f x (median)\n", "vracanje / mariadb",
                            vracanje.kvantil(0.5) / std::max<double>(1, obican));
                std::printf("   %-24s %9lld ms (longest)\n", "kase cekale", static_cast<long long>(drzala));
                std::printf("   %-24s %9lld ms (longest)\n", "provera i brojanje zbirova",
                            static_cast<long long>(proveravala));
                if (brojala > 0)
                    std::printf("   %-24s %9lld ms (longest)\n", "brojanje, kase rade", static_cast<long long>(brojala));
                else
                    std::printf("   %-24s %9s\n", "brojanje, kase rade", "none");
            }
        }
        // The kept sums on this house, asked for by QM_BENCH_SAMO=brojanje:
        // the upgrade of the database as the version before the count marks
        // left it (nothing to count), then each kind's count left marked
        // finished as the start does it, a slice at a time: the whole count
        // and its longest slice (about the longest a till's write waits
        // meanwhile).  No target.
        if (samo.contains(QLatin1String("brojanje"), Qt::CaseInsensitive)) {
            const QSqlDatabase dugo = Baza::bezGranice(db);
            // QM_BENCH_SAMO=brojanje-start: the start alone.
            const bool samoStart = samo.contains(QLatin1String("start"), Qt::CaseInsensitive);
            Bench::Merenje nadogradnja{QStringLiteral("nadogradnja")};
            Bench::meri(nadogradnja, nullptr, samoStart ? 0 : std::min(puta, 3), [&](int) {
                Baza::izvrsi(dugo, QStringLiteral("DROP TABLE IF EXISTS zbirovi_brojanje"));
                Shema::proveriOkidace(dugo);
            });
            if (!samoStart)
                nadogradnja.ispisi(s1, 24);
            // A till selling on beside each count, as a till writes a sale
            // (a bill, its item, its stock movement: one action with the
            // till's bound): the longest it waited for one, and how many
            // were refused.
            PostavkeVeze pk;
            TDM::procitajPostavke(IniFajl(Putanje::iniFajl()), &pk, &poruka);
            pk.cekanje = Baza::CEKANJE_ODGOVORA;
            constexpr int PRVI = 900000000;
            std::atomic<bool> stani{true};
            std::atomic<qint64> najduzaProdaja{0};
            std::atomic<int> prodaja{0}, odbijeno{0};
            std::thread kasa;
            const auto pokreniKasu = [&] {
                stani = false;
                najduzaProdaja = 0;
                prodaja = odbijeno = 0;
                kasa = std::thread([&] {
                    const QString ime = QStringLiteral("bench_kasa");
                    {
                        const QSqlDatabase k = Baza::otvori(ime, pk);
                        while (!stani) {
                            const int broj = PRVI + prodaja;
                            QElapsedTimer t;
                            t.start();
                            const Baza::Ishod i = Baza::akcija(k, QString(), [&] {
                                Baza::izvrsi(k, QStringLiteral(
                                    "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, UNETO, Ukupno,"
                                    " Kes, RacunNaplatio, STO, Naplaceno) VALUES (%1, CURDATE(), CURTIME(), NOW(), 120,"
                                    " 120, 1, 1, 1)").arg(broj));
                                Baza::izvrsi(k, QStringLiteral(
                                    "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO, Naplaceno)"
                                    " VALUES (%1, 7, 1, 120, 1, 1)").arg(broj));
                                Baza::izvrsi(k, QStringLiteral(
                                    "INSERT INTO promet (SifraRobe, DatumDok, Cena, IzlazKol, TipDok, BrDok)"
                                    " VALUES (7, CURDATE(), 120, 1, 1, %1)").arg(broj));
                            });
                            najduzaProdaja = std::max<qint64>(najduzaProdaja, t.elapsed());
                            ++prodaja;
                            if (!i)
                                ++odbijeno;
                        }
                    }
                    QSqlDatabase::removeDatabase(ime);
                });
            };
            const auto zaustaviKasu = [&] {
                stani = true;
                if (kasa.joinable())
                    kasa.join();
            };
            for (const char* vrsta : {"lager", "prodaja", "kartica"}) {
                if (samoStart)
                    break;
                QElapsedTimer kriska;
                double najduza = 0;
                int kriski = 0;
                Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
                    if (v != QLatin1String(vrsta) || n < 0)
                        return;
                    if (n > 0)
                        najduza = std::max(najduza, kriska.nsecsElapsed() / 1e6);
                    kriski = std::max(kriski, n);
                    kriska.start();
                };
                // When each table of the kind was made whole (read as kept
                // from then on), from the count's start: its next part's
                // read begins, or the count ends.
                QElapsedTimer odPocetka;
                QStringList celi;
                QString deo;
                Shema::detalj::kriskaBrojanja = [&](const QString& tabela, qint64 redova) {
                    if (redova != 0)
                        return;
                    if (deo.isEmpty())
                        odPocetka.start();
                    else
                        celi << QStringLiteral("%1 %2 s").arg(deo).arg(odPocetka.nsecsElapsed() / 1e9, 0, 'f', 1);
                    deo = tabela;
                };
                Bench::Merenje m{QStringLiteral("brojanje %1").arg(QLatin1String(vrsta))};
                qint64 cekala = 0;
                int prodato = 0, odbijenih = 0;
                Bench::meri(m, nullptr, std::min(puta, 3), [&](int) {
                    celi.clear();
                    deo.clear();
                    Baza::izvrsi(dugo, QStringLiteral("INSERT IGNORE INTO zbirovi_brojanje (Vrsta) VALUES (:V)"),
                                 {{QStringLiteral("V"), QString::fromLatin1(vrsta)}});
                    pokreniKasu();
                    Shema::proveriOkidace(dugo);
                    if (!deo.isEmpty())
                        celi << QStringLiteral("%1 %2 s").arg(deo).arg(odPocetka.nsecsElapsed() / 1e9, 0, 'f', 1);
                    deo.clear();
                    zaustaviKasu();
                    cekala = std::max<qint64>(cekala, najduzaProdaja);
                    prodato += prodaja;
                    odbijenih += odbijeno;
                    Baza::izvrsi(dugo, QStringLiteral("DELETE FROM zaduzenjestavke WHERE BrojDokumenta >= %1").arg(PRVI));
                    Baza::izvrsi(dugo, QStringLiteral("DELETE FROM zaduzenje WHERE BrojDokumenta >= %1").arg(PRVI));
                    Baza::izvrsi(dugo, QStringLiteral("DELETE FROM promet WHERE BrDok >= %1 AND TipDok = 1").arg(PRVI));
                });
                Shema::detalj::prekidBrojanja = {};
                Shema::detalj::kriskaBrojanja = {};
                m.ispisi(s1, 24);
                std::printf("  %s whole (the last run): %s\n", vrsta, qPrintable(celi.join(QStringLiteral(", "))));
                std::printf("  %s: %d slices, the longest %.1f ms; a till beside it: %d sales, the longest waited"
                            " %lld ms, %d refused\n",
                            vrsta, kriski, najduza, prodato, static_cast<long long>(cekala), odbijenih);
            }
            // A till's start that finds every kind left marked (a till
            // killed while it counted): the start answers once the triggers
            // are there, and the count goes on beside the selling.  The
            // time to the start's answer; the count's own time after it,
            // with a till selling beside it.  (The data module of the start
            // takes the till's connection name: the bench's own is opened
            // again by its next statement.)
            {
                Bench::Merenje start{QStringLiteral("start uz brojanje")};
                std::unique_ptr<TDM> kasaStart;
                QList<double> posle;
                qint64 cekala = 0;
                int prodato = 0, odbijenih = 0;
                QElapsedTimer odStarta;
                const auto dovrsi = [&] {
                    if (kasaStart) {
                        kasaStart->cekajBrojanje();
                        posle << odStarta.nsecsElapsed() / 1e6;
                    }
                    zaustaviKasu();
                    cekala = std::max<qint64>(cekala, najduzaProdaja);
                    prodato += prodaja;
                    odbijenih += odbijeno;
                    kasaStart.reset();
                    Baza::izvrsi(dugo, QStringLiteral("DELETE FROM zaduzenjestavke WHERE BrojDokumenta >= %1").arg(PRVI));
                    Baza::izvrsi(dugo, QStringLiteral("DELETE FROM zaduzenje WHERE BrojDokumenta >= %1").arg(PRVI));
                    Baza::izvrsi(dugo, QStringLiteral("DELETE FROM promet WHERE BrDok >= %1 AND TipDok = 1").arg(PRVI));
                };
                QString neuspelo;
                Bench::meri(start, nullptr, std::min(puta, 3), [&](int) {
                    kasaStart = std::make_unique<TDM>();
                    if (!kasaStart->DataModuleCreate(Putanje::iniFajl(), &neuspelo))
                        kasaStart.reset();
                    odStarta.start();
                }, [&](int) {
                    dovrsi();
                    for (const char* vrsta : {"lager", "prodaja", "kartica"})
                        Baza::izvrsi(dugo, QStringLiteral("INSERT IGNORE INTO zbirovi_brojanje (Vrsta) VALUES (:V)"),
                                     {{QStringLiteral("V"), QString::fromLatin1(vrsta)}});
                    pokreniKasu();
                });
                dovrsi();
                zaustaviKasu();
                start.ispisi(s1, 24);
                if (!neuspelo.isEmpty())
                    return greska(QStringLiteral("start: ") + neuspelo);
                std::printf("  the count beside the selling after the start answered: median %.0f ms; a till beside"
                            " it: %d sales, the longest waited %lld ms, %d refused\n",
                            Bench::Merenje::kvantil(posle, 0.5), prodato, static_cast<long long>(cekala), odbijenih);
            }
        }
        // Every reader of kept sums while each kind is counted anew, asked
        // for by QM_BENCH_SAMO=citaoci: the kind marked (as a restore or a
        // killed count leaves it), its count on a thread of its own held
        // (below where) while the views, reports, the stock card and the
        // hot article's stock check are read (targets as above; the check a
        // tap makes: 10 ms), then let go to its end.
        if (samo.contains(QLatin1String("citaoci"), Qt::CaseInsensitive)) {
            std::vector<std::pair<QString, std::function<void()>>> citaoci;
            for (const auto& [ime, posao] : merenja)
                citaoci.push_back({QString::fromLatin1(ime), posao});
            citaoci.push_back({QStringLiteral("kartica robe"), [&] { PreglediPosao::karticaRobe(db, 7); }});
            citaoci.push_back({QStringLiteral("stanje robe (dodir)"), [&] {
                Baza::vrednost(db, QStringLiteral("SELECT ") + Shema::izrazStanjaRobe(QStringLiteral("7")));
            }});
            // What the counts' selling till appended (a thousand sales a
            // second, far beyond a bar's) folded in first, not by the first
            // reader measured.
            Shema::saberiProdaju(db);
            Shema::saberiKarticu(db);
            PostavkeVeze pb;
            TDM::procitajPostavke(IniFajl(Putanje::iniFajl()), &pb, &poruka);
            pb.cekanje = 0;  // a count's connection waits as long as its slices take
            // Each kind's count held before its first read (nothing of it
            // counted), and the sales' and the card's half-way, held before
            // the read of a middle part (the parts before it whole, read as
            // kept).
            const std::pair<QString, QString> trenuci[] = {
                {QStringLiteral("lager"), QString()},
                {QStringLiteral("prodaja"), QString()},
                {QStringLiteral("prodaja"), QStringLiteral("promet_stola_stavke")},
                {QStringLiteral("kartica"), QString()},
                {QStringLiteral("kartica"), QStringLiteral("kartica_mesec")}};
            for (const auto& [vrsta, deo] : trenuci) {
                std::atomic<bool> stoji{false}, dalje{false}, gotovo{false};
                Shema::detalj::kriskaBrojanja = [&](const QString& tabela, qint64 redova) {
                    if (stoji || dalje || redova != 0 || (!deo.isEmpty() && tabela != deo))
                        return;
                    stoji = true;
                    while (!dalje)
                        QThread::msleep(1);
                };
                Baza::izvrsi(db, QStringLiteral("INSERT IGNORE INTO zbirovi_brojanje (Vrsta) VALUES (:V)"),
                             {{QStringLiteral("V"), vrsta}});
                std::thread brojanje([&] {
                    const QString ime = QStringLiteral("bench_brojanje_citalaca");
                    {
                        const QSqlDatabase b = Baza::otvori(ime, pb);
                        try {
                            // Held inside its snapshot while the readers
                            // are measured: past the idle limit of a
                            // transaction, which would end its session.
                            Baza::izvrsi(b, QStringLiteral("SET SESSION idle_transaction_timeout = 0"));
                            Shema::dovrsiBrojanja(b);
                        } catch (const BazaGreska& e) {
                            std::fprintf(stderr, "count: %s\n", qPrintable(e.poruka()));
                        }
                    }
                    QSqlDatabase::removeDatabase(ime);
                    gotovo = true;
                });
                while (!stoji && !gotovo)
                    QThread::msleep(10);
                std::printf("while the sums of %s are counted%s:\n", qPrintable(vrsta),
                            deo.isEmpty() ? "" : qPrintable(QStringLiteral(", held before %1 (the parts before it whole)").arg(deo)));
                for (const auto& [ime, posao] : citaoci) {
                    const bool izvestaj = ime.startsWith(QLatin1String("LR")) || ime.startsWith(QLatin1String("F_LR"));
                    const bool dodir = ime.startsWith(QLatin1String("stanje"));
                    Bench::Merenje m{ime, dodir ? 10.0 : izvestaj ? 500.0 : 300.0};
                    Bench::meri(m, &b, std::min(puta, 3), [&](int) { posao(); }, [](int) {
                        QThreadPool::globalInstance()->waitForDone();
                        QCoreApplication::processEvents();
                    });
                    m.ispisi(s1, 24);
                    sve = sve && m.uspelo();
                }
                dalje = true;
                brojanje.join();
                Shema::detalj::kriskaBrojanja = {};
            }
        }
        std::printf("izvestaji %s\n", sve ? "all targets met" : "targets MISSED");

        if (objasni) {
            Upit u = Katalog::upit(QStringLiteral("QPromet_Robe"));
            PoslovniDan::postaviRacune(u, 6, p);
            plan(db, QStringLiteral("QPromet_Robe (day)"), u);
            Upit k = Katalog::upit(QStringLiteral("QKonobarPromet"));
            PoslovniDan::postaviRacune(k, 4, p);
            plan(db, QStringLiteral("QKonobarPromet"), k);
            Upit s = Katalog::upit(QStringLiteral("Q_SVI_STOLOVI"));
            PoslovniDan::postaviRacune(s, 4, p);
            plan(db, QStringLiteral("Q_SVI_STOLOVI"), s);
            Upit l = Katalog::upit(QStringLiteral("Q_LR_Prodato"));
            l.setLine(11, QStringLiteral("WHere (") + PoslovniDan::uslovPrometa() + QStringLiteral(")"));
            PoslovniDan::postaviPromet(l, p);
            l.postavi(QStringLiteral("T"), 200);
            l.postavi(QStringLiteral("R"), 0);
            plan(db, QStringLiteral("Q_LR_Prodato"), l);
            plan(db, QStringLiteral("Q_LR_DPU (carry-over from lager_stanje less later entries)"), IzvestajiPosao::upitDpu(p));
            Upit c = Katalog::upit(QStringLiteral("QLagerPromet1"));
            c.postavi(QStringLiteral("SR"), 7);
            plan(db, QStringLiteral("QLagerPromet1"), c);
            plan(db, QStringLiteral("stock list (lager_stanje)"), PreglediPosao::upitSpiskaLagera(false));
            plan(db, QStringLiteral("stock list at a date (lager_stanje less later years, months, days)"),
                 PreglediPosao::upitLageraNaDan(0, dan));
            plan(db, QStringLiteral("stock list at a date far back (years, months, days up to it)"),
                 PreglediPosao::upitLageraNaDan(0, dan.addDays(-340), true));
            Upit o = Katalog::upit(QStringLiteral("QOperateri"));
            PoslovniDan::postaviRacune(o, 7, mesec);
            o.setLine(8, QString());
            const QString indeks = QStringLiteral("zaduzenje FORCE INDEX (ix_zaduzenje_datum) ");
            o.setLine(6, o.linija(6).replace(QStringLiteral("zaduzenje "), indeks));
            plan(db, QStringLiteral("QOperateri (month, as operateri() sends it)"), o);
            plan(db, QStringLiteral("QPromet_Robe (month, as poDatumu() sends it)"), PreglediPosao::upitPoDatumu(mesec));
            plan(db, QStringLiteral("time view 10:31-21:29 (prodaja_sat, edge minutes from prodaja_minut)"),
                 PreglediPosao::upitPoVremenu(QStringLiteral("10:31"), QStringLiteral("21:29")));
        }
    } catch (const BazaGreska& e) {
        return greska(e.poruka());
    }
    return 0;
}
