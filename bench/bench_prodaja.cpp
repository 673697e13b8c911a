// The till's speed on a house of a given age, through the screens' own
// slots, with the server's own count of the round trips each action takes.
//
//   bench_prodaja <folder with Lotvar.ini> <years: 0, 1, 3...> [runs]
//
// The settings file names the server and a database the benchmark may DROP
// and make again (bench/bench.sh writes it).  The house: 200 tables (100
// with an open bill of eight items), 2,000 articles on 1,680 buttons, a
// recipe product, and per year 300,000 paid bills of five items with their
// ledger rows (the first five articles carry a fifth of the history) and a
// reservation on twenty tables for every day.  Measured (median, p95, the
// client thread's CPU time, the ratio of the median to a "SELECT 1" measured
// in the same run, round trips per action from the server's status
// counters; the verdict is on the p95):
//   select1   - "SELECT 1" on the till's connection
//   upit-pre  - a parameterised one-row read as a server-side prepared
//               statement (what QMYSQL does with prepare/bindValue)
//   upit-txt  - the same read as the query layer runs it (one text query)
//   start     - start-up as the program starts: the splash, the data module
//               opened and the login form shown
//   prijava-cifra - a digit typed as soon as the login form shows: the time
//               until the password field shows it
//   prodaja   - the sales screen built (when the login is confirmed)
//   artikal   - article tap (SpeedButton1Click, stock check on) on a hot
//               article, with the bill view read again; another occupied
//               table is opened (untimed) every ten taps
//   artikal2  - the same on an ordinary article
//   prvi tap  - the first article on a free table, the bill made with its
//               document number (the table claimed untimed before)
//   sto       - tap on an occupied table to its bill page (S1Click, the
//               staff code typed in the pop-up): the bill read once
//   racun     - "Račun" for 20 items with HCP files through the payment
//               screen: the tap, the screen painted, "Završi račun" and the
//               map recoloured
//   mapa      - the map recoloured (another till opened or paid a table
//               meanwhile) and repainted
//   kartica   - the stock card of a hot article read and shown in a grid
//   kartica2  - the same of ordinary articles
//   sto s mape - the same tap as the user meets it: the map on screen, the
//               tap on the table's tile, the staff code, the bill page
//               painted
//   naplata-racun - "Naplata" on the bill page of 20 items opened from the
//               map, "Račun" and "Završi račun" on the payment screen, the
//               map recoloured
//   otvaranje 10k - the payment screen opened on a bill of 20 items with
//               10,000 receipts' intents open in the house (of other bills'
//               items): the warning read, the items read, the screen shown
//   racun 10k - "Račun" and "Završi račun" on it, as "racun" (the
//               settlement reads and locks only the intents of its items)
//   start 10k - what a till's start reads of the keys and of those 10,000
//               intents (only the ones of the version before the rows per
//               item, by their key: none)
//   kartica ekran, kartica2 ekran - the stock page of the end-of-day
//               screen: a row of the stock list chosen, its card read and
//               shown in the page's grid (verdict on the CPU time's p95)
//   po stolovima - the turnover page's "Po stolovima" over the last year:
//               the tables' totals, the first table's items and the first
//               article's tables, read and shown
//   izdati racuni - "Izdati računi" opened as the end-of-day screen opens
//               it: its first page of bills read, the newest chosen with its
//               items, the screen painted (verdicts on the p95 of the wall
//               time and of the GUI thread's CPU time)
//   izdati strana - the list scrolled to its end: the next page read and
//               painted
//   izdati cekanje - "Na čekanju" ticked: the bills with an amount on hold
//               read (none among the house's) and painted
//   izdati ponovi - "Ponovi račun" on a bill (Galeb: counted, no file), the
//               list read again with the bill chosen, painted

#include "bench/merenje.h"
#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/dokumenti/kod_fizdatiracun.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_pregledi.h"
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "kod/ekrani/sala/paneli/mapa_stolova.h"
#include "kod/ekrani/sala/racun/panel_racuna.h"
#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/pokretanje_prodaje.h"
#include "kod/ekrani/ljudi/kod_prijava.h"
#include "kod/ekrani/zajednicko/kod_splash.h"
#include "kod/posao/dokumenti/izdati_racuni_posao.h"
#include "kod/posao/kraj_dana/pregledi_posao.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/ini.h"
#include "platforma/lokal.h"
#include "platforma/putanje.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Bench;

namespace {

constexpr int STOLOVA = 200, ARTIKALA = 2000, DUGMADI = 1680, RACUNA_GODISNJE = 300000;
constexpr int STAVKI = 5, VRUCIH = 5, STO_NAPLATE = 250;
const QString SIFRA = QStringLiteral("1111");

int greska(const QString& tekst)
{
    std::fprintf(stderr, "bench_prodaja: %s\n", qPrintable(tekst));
    return 1;
}

// The numbers od + 1 .. od + n as the rows of `n` (column i), from the
// server's sequence engine: no recursion, no temporary table.
QString niz(qint64 n, qint64 od = 0)
{
    return QStringLiteral("WITH n AS (SELECT seq AS i FROM seq_%1_to_%2) ").arg(od + 1).arg(od + n);
}

// The big tables in slices: each slice's sequence stays a small in-memory
// table of the server.
constexpr qint64 KRISKA = 100000;

// The house.  Ledger rows, bills and items are written with the triggers
// of the kept sums and the tables' secondary keys off; the keys are made
// once after, and the sums counted once (Shema::napravi).
void napuni(const QSqlDatabase& db, int godina)
{
    const auto x = [&db](const QString& sql) { Baza::izvrsi(db, sql); };
    x(QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
    x(QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka, Opis_mesta, Indikator) VALUES "
                     "(1, 'Ana', '1111', 'Konobar', 0), (2, 'Marko', '2222', 'Konobar', 0)"));
    // Goods; 1999 is a recipe product of 3 and 4, 2000 a raw material.
    x(QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, SankKuhinja, UsluznaKolicina, JM, PDV, Tarifa,"
                     " MPCena, NabCena, Kolicina_Lager, Aktivan) ") + niz(ARTIKALA)
      + QStringLiteral("SELECT i, CONCAT('Artikal ', i), IF(i = 1999, 2, IF(i = 2000, 3, 1)), 1 + i % 3,"
                       " IF(i % 7 = 0, 0.03, 1), 'Kom', 20, 3, 100 + i % 400, 50, 100000, 1 FROM n"));
    x(QStringLiteral("INSERT INTO normativ (SifraRobe, SifraRobeSirovina, Kolicina) VALUES (1999, 3, 0.2), (1999, 4, 0.1)"));
    x(QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) ") + niz(DUGMADI)
      + QStringLiteral("SELECT i, CONCAT('Art ', i), 1 + (i - 1) % %1 FROM n").arg(ARTIKALA));
    x(QStringLiteral("INSERT INTO pice (Broj, Pice) ") + niz(24) + QStringLiteral("SELECT i, CONCAT('Pice ', i) FROM n"));
    x(QStringLiteral("INSERT INTO hrana (Broj, Hrana) ") + niz(24) + QStringLiteral("SELECT i, CONCAT('Hrana ', i) FROM n"));
    // Opening stock of every article.
    x(QStringLiteral("INSERT INTO promet (DatumDok, BrDok, TipDok, UlazKol, SifraRobe, Kasa) "
                     "SELECT CURDATE() - INTERVAL %1 DAY, 1, 100, 10000000, rbr, 1 FROM artikli").arg(365 * godina + 1));
    const qint64 racuna = qint64(RACUNA_GODISNJE) * godina;
    if (racuna > 0) {
        const int dnevno = RACUNA_GODISNJE / 365;
        Bench::bezOkidacaZbira(db);
        Bench::BezKljuceva kljucevi(db, {QStringLiteral("zaduzenje"), QStringLiteral("zaduzenjestavke"),
                                         QStringLiteral("promet")});
        for (qint64 od = 0; od < racuna; od += KRISKA) {
            const qint64 n = std::min(KRISKA, racuna - od);
            x(QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, Ukupno, Kes,"
                             " Naplaceno, RacunIzdao, RacunNaplatio, STO, Tura) ") + niz(n, od)
              + QStringLiteral("SELECT i, CURDATE() - INTERVAL (1 + i DIV %1) DAY, SEC_TO_TIME(36000 + (i % %1) * 60),"
                               " 1, 1000, 1000, 1, 1 + i % 2, 1 + i % 2, 1 + i % %2, 1 FROM n").arg(dnevno).arg(STOLOVA));
            // A fifth of the items are the five hot articles; each item's
            // ledger row (its bill's date and time) from the same numbers.
            const QString artikal = QStringLiteral("IF(i % 5 = 0, 1 + (i DIV 5) % %1, %1 + 1 + i % (%2 - %1 - 2))")
                                        .arg(VRUCIH).arg(ARTIKALA);
            x(QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, ImeRobe,"
                             " Tarifa, PDV, Sank, Naplaceno, KONOBAR, STO, Tura) ") + niz(n * STAVKI, od * STAVKI)
              + QStringLiteral("SELECT 1 + (i - 1) DIV %1, %2, 1, 200, 200, CONCAT('Artikal ', %2), '3', 20, 1, 1, 1, 1, 1 FROM n")
                  .arg(STAVKI).arg(artikal));
            x(QStringLiteral("INSERT INTO promet (DatumDok, BrDok, TipDok, UsluznaKolicina, IzlazKol, SifraRobe, Cena, Kasa,"
                             " VremeUneto) ") + niz(n * STAVKI, od * STAVKI)
              + QStringLiteral("SELECT CURDATE() - INTERVAL (1 + b DIV %1) DAY, b, 200, 1, 1, %2, 200, 1,"
                               " TIMESTAMP(CURDATE() - INTERVAL (1 + b DIV %1) DAY, SEC_TO_TIME(36000 + (b % %1) * 60))"
                               " FROM (SELECT i, 1 + (i - 1) DIV %3 AS b FROM n) AS r")
                  .arg(dnevno).arg(artikal).arg(STAVKI));
        }
        kljucevi.vrati();
        // The sums' counts group millions of items: in memory, not on disk.
        x(QStringLiteral("SET SESSION tmp_table_size = 1073741824, max_heap_table_size = 1073741824"));
        Shema::napravi(db);   // the triggers again, the sums counted
    }
    // Reservations: twenty tables every day, from the first day to a month ahead.
    const qint64 rezervacija = (365 * godina + 31) * 20;
    for (qint64 od = 0; od < rezervacija; od += KRISKA)
        x(QStringLiteral("INSERT INTO rezervacije (Datum, Vreme, BrojStola, Ime, Broj, Konobar) ")
          + niz(std::min(KRISKA, rezervacija - od), od)
          + QStringLiteral("SELECT CURDATE() - INTERVAL %1 DAY + INTERVAL (i DIV 20) DAY, '20:00', 2 + (i % 20) * 10,"
                           " CONCAT('Gost ', i), 4, 1 FROM n").arg(365 * godina));
    // Tables: every odd one has an open bill of eight items in two rounds.
    const qint64 prvi = racuna + 1;
    x(QStringLiteral("INSERT INTO sto (Sro, Racun, Prikazi) ") + niz(STOLOVA)
      + QStringLiteral("SELECT i, IF(i % 2 = 1, %1 + i, 0), 1 FROM n").arg(prvi));
    x(QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura) ")
      + niz(STOLOVA) + QStringLiteral("SELECT %1 + i, CURDATE(), CURTIME(), 1, 1, i, 2 FROM n WHERE i % 2 = 1").arg(prvi));
    x(QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, ImeRobe, Tarifa,"
                     " PDV, KONOBAR, STO, Tura) ") + niz(STOLOVA * 8)
      + QStringLiteral("SELECT %1 + 1 + (i - 1) DIV 8, 10 + i % 1900, 1, 150, 150, CONCAT('Artikal ', 10 + i % 1900), '3', 20,"
                       " 1, 1 + (i - 1) DIV 8, 1 + (i % 2) FROM n WHERE ((i - 1) DIV 8) % 2 = 0").arg(prvi));
    x(QStringLiteral("UPDATE broj SET Zadyzenje = %1").arg(prvi + STOLOVA + 1));
    x(QStringLiteral("ANALYZE TABLE promet, zaduzenje, zaduzenjestavke, rezervacije, lager_stanje"));

    QDir().mkpath(Putanje::mapirajFolder(QStringLiteral("C:\\Quelmari\\IMAGES\\")));
    QImage slika(96, 64, QImage::Format_RGB32);
    slika.fill(QColor(200, 120, 40));
    const QString prva = DugmadMapa::slikaDugmeta(1);
    slika.save(prva);
    for (int d = 2; d <= DUGMADI; ++d)
        QFile::copy(prva, DugmadMapa::slikaDugmeta(d));
}

// The staff-code pop-up answered as a waiter would: the code on its pad,
// then "Zaduzi sto".
void odgovoriIskakanju()
{
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFKONOBARIznesi*>(QApplication::activeModalWidget());
        if (!d)
            return;
        d->Edit1->setText(SIFRA);
        d->findChild<QPushButton*>(QStringLiteral("GradBtn9"))->click();
        if (d->isVisible())
            d->reject();
    });
}

// A finger's tap on a widget, near its bottom edge (clear of a table
// tile's reservation strip).
void tapni(QWidget* w)
{
    const QPointF p(w->width() / 2.0, w->height() - 4.0);
    QMouseEvent pritisak(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent pusti(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &pritisak);
    QApplication::sendEvent(w, &pusti);
}

// The payment screen answered as a waiter would: "Račun", then "Završi
// račun" once the screen showed the receipt's outcome.
void odgovoriNaplati()
{
    QTimer::singleShot(0, [] {
        TFNaplata* f = TFNaplata::instanca();
        if (!f->isVisible())
            return;
        f->GradBtn9->click();
        f->repaint();
        f->GradBtn13->click();
        if (f->isVisible())
            f->reject();
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType t, const QMessageLogContext&, const QString& m) {
        if (t != QtDebugMsg && t != QtInfoMsg && !m.contains(QLatin1String("window masks")))
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    if (argc < 3)
        return greska(QStringLiteral("usage: bench_prodaja <folder with Lotvar.ini> <years> [runs]"));
    const int godina = std::max(0, atoi(argv[2]));
    const int puta = argc > 3 ? std::max(5, atoi(argv[3])) : 200;
    Putanje::postaviPodatke(QString::fromLocal8Bit(argv[1]));
    Putanje::postaviKoren(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/windows"));
    Lokal::nametni();

    PostavkeVeze pv;
    QString poruka;
    if (!TDM::procitajPostavke(IniFajl(Putanje::iniFajl()), &pv, &poruka))
        return greska(poruka);
    try {
        PostavkeVeze bez = pv;
        bez.baza.clear();
        QSqlDatabase admin = Baza::otvori(QStringLiteral("priprema"), bez);
        Baza::izvrsi(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(pv.baza));
        Baza::izvrsi(admin, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(pv.baza));
        QSqlDatabase db = Baza::otvori(QStringLiteral("punjenje"), pv);
        Shema::napravi(db);
        QElapsedTimer t;
        t.start();
        napuni(db, godina);
        std::printf("house: %d year(s), %lld paid bills, %lld ledger rows, %d tables, %d buttons (filled in %lld s)\n",
                    godina, static_cast<long long>(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno = 1")).toLongLong()),
                    static_cast<long long>(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM promet")).toLongLong()),
                    STOLOVA, DUGMADI, static_cast<long long>(t.elapsed() / 1000));
    } catch (const BazaGreska& e) {
        return greska(e.poruka());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("priprema"));
    QSqlDatabase::removeDatabase(QStringLiteral("punjenje"));

    // "racun" and "naplata-racun" count every connection: the settlement's
    // statements (its items settled in the receipts' intents that carried
    // them: found, locked, settled, ended), the device counters and the
    // receipt's intent with its rows per item, committed together on the
    // second connection before its file leaves (one row per delivery, which
    // no statement of the settlement can carry: a transaction of two
    // inserts), and the map.
    Merenje select1{"select1"}, pre{"upit-pre"}, txt{"upit-txt"}, start{"start", 300}, cifra{"prijava-cifra", 20},
        ekran{"prodaja"}, artikal{"artikal", 10, 6},
        artikal2{"artikal2", 10, 6}, prvi{"prvi tap", 10, 6}, sto{"sto", 20, 5}, racun{"racun", 30, 25}, mapa{"mapa", 8, 1},
        karticaVruca{"kartica", 300, 2}, karticaObicna{"kartica2", 300, 2}, stoMapa{"sto s mape", 20, 5},
        naplataRacun{"naplata-racun", 30, 30}, otvaranje10k{"otvaranje 10k", 30, 4},
        racun10k{"racun 10k", 30, 25}, start10k{"start 10k", 20, 2},
        karticaEkran{"kartica ekran", 0, 0, 30},
        karticaEkran2{"kartica2 ekran", 0, 0, 30}, poStolovima{"po stolovima", 300},
        izdati{"izdati racuni", 300, 2, 150}, izdatiStrana{"izdati strana", 300, 1, 100},
        izdatiCekanje{"izdati cekanje", 300, 2, 100},
        izdatiPonovi{"izdati ponovi", 300, 9, 100};
    try {
        // Start-up as the program starts: the splash, the data module and
        // the login form shown; then the sales screen built behind it.
        std::unique_ptr<TDM> dm;
        std::unique_ptr<TFPrijava> prijava;
        Brojac bs(Baza::otvori(QStringLiteral("brojac"), pv));
        for (int i = 0; i < 10; ++i) {
            prijava.reset();
            dm.reset();
            bool dobro = true;
            start.jednom(&bs, [&] {
                TFSplash splash;
                FSplash = &splash;
                splash.show();
                splash.repaint();
                QApplication::processEvents();
                Lokal::nametni();
                prijava.reset(new TFPrijava);
                FPrijava = prijava.get();
                dm.reset(new TDM);
                dobro = dm->DataModuleCreate(Putanje::iniFajl(), &poruka);
                if (dobro) {
                    prijava->show();
                    prijava->repaint();
                    QApplication::processEvents();
                }
                FSplash = nullptr;
            });
            if (!dobro)
                return greska(poruka);
            // A digit typed as soon as the login form shows: the time until
            // the password field shows it (the program's start-up behind the
            // form included).
            {
                PokretanjeProdaje pokretanje(prijava.get());
                cifra.jednom(&bs, [&] {
                    QApplication::postEvent(prijava->Edit1, new QKeyEvent(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier,
                                                                          QStringLiteral("5")));
                    while (prijava->Edit1->text().isEmpty())
                        QApplication::processEvents();
                });
                prijava->Edit1->clear();
            }
            ekran.jednom(&bs, [&] {
                TFRacun racun;
                FRacun = &racun;
                QApplication::processEvents();
                FRacun = nullptr;
            });
            prijava->close();
        }
        QSqlDatabase db = dm->veza();
        Brojac b(db);
        meri(select1, &b, puta, [&](int) { Baza::vrednost(db, QStringLiteral("SELECT 1")); });
        meri(pre, &b, puta, [&](int i) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT Naziv, MPCena FROM artikli WHERE rbr = ?"));
            q.addBindValue(1 + i % ARTIKALA);
            q.exec();
            q.next();
        });
        meri(txt, &b, puta, [&](int i) {
            Baza::vrednost(db, QStringLiteral("SELECT Naziv, MPCena FROM artikli WHERE rbr = :R"),
                           {{QStringLiteral("R"), 1 + i % ARTIKALA}});
        });

        PODESAVANJA().IDEMINUS_POM = QStringLiteral("1");
        Sesija sesija{QStringLiteral("konobar"), 0, true};
        auto* forma = new TFRacun;
        FRacun = forma;
        forma->pokreni(sesija);
        forma->show();
        QApplication::processEvents();

        // Open a table, then article taps on its bill: hot and ordinary.
        meri(sto, &b, puta, [&](int i) {
            odgovoriIskakanju();
            forma->S1Click(1 + 2 * (i % (STOLOVA / 2)));
            QApplication::processEvents();
        });
        // The same as the user meets it: the map on screen ("Vrati na
        // stolove", untimed), then the tap on the table's tile, the staff
        // code typed in the pop-up and the bill page painted.
        meri(stoMapa, &b, puta, [&](int i) {
            odgovoriIskakanju();
            tapni(forma->Lounge1->ploca(1 + 2 * (i % (STOLOVA / 2))));
            QApplication::processEvents();
        }, [&](int) {
            forma->Panel9->OPCIJA5->click();
            QApplication::processEvents();
        });
        // Every ten taps another occupied table, so the bills stay the size
        // of a table's (8 to 28 items), not one bill of hundreds: the odd
        // tables from 139 on, whose items are none of the articles tapped
        // (a second price would stop the run with its message).
        const auto drugiSto = [&](int i) {
            if (i % 10 != 0)
                return;
            odgovoriIskakanju();
            forma->S1Click(139 + 2 * ((i / 10) % 31));
            QApplication::processEvents();
        };
        meri(artikal, &b, puta, [&](int i) {
            forma->SpeedButton1Click(1 + i % VRUCIH);
            QApplication::processEvents();
        }, drugiSto);
        meri(artikal2, &b, puta, [&](int i) {
            forma->SpeedButton1Click(100 + i % 1000);
            QApplication::processEvents();
        }, drugiSto);
        // The first article on a free table: the bill made with its number.
        // The even tables are free; each run claims the next one (untimed).
        meri(prvi, &b, std::min(puta, STOLOVA / 2), [&](int i) {
            forma->SpeedButton1Click(100 + i % 1000);
            QApplication::processEvents();
        }, [&](int i) {
            odgovoriIskakanju();
            forma->S1Click(2 + 2 * i);
            QApplication::processEvents();
        });
        // The map: between recolourings another till changes one table.
        forma->Notebook1->setCurrentIndex(0);
        QApplication::processEvents();
        meri(mapa, &b, puta, [&](int i) {
            if (i % 2 == 0) {
                b.procitaj();
                Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = IF(Racun = 0, 999999, 0) WHERE Sro = :S"),
                             {{QStringLiteral("S"), 2 + 2 * (i % 50)}});
                b.procitaj();
            }
            forma->OBOJISTOLOVE();
            QApplication::processEvents();
        });
        // "Račun" through the payment screen: a bill of 20 articles on a
        // table of its own and the screen opened on it (untimed); timed: the
        // tap on "Račun" (settled with HCP files into a scratch gateway
        // folder) and the screen painted, "Završi račun" and the map
        // recoloured and painted.
        const QString fk = Putanje::podaci() + QStringLiteral("/fk");
        QDir(fk).removeRecursively();
        QDir().mkpath(fk);
        Podesavanja& pod = PODESAVANJA();
        pod.PUTANJA_FK = fk;
        pod.TIPKASA = QStringLiteral("2");
        pod.BEZGOTOVIN_RAC_POM = QStringLiteral("0");
        pod.GLAVNA_KNJIGA_POM = QStringLiteral("0");
        pod.KALKULATOR_NAPLATA_POM = QStringLiteral("0");
        StanjeProdaje& st = STANJE();
        st.BROJSTOLA = STO_NAPLATE;
        st.BROJKASA = QStringLiteral("1");
        st.KONOBAR_POM = 1;
        st.KONOBAR = QStringLiteral("Ana");
        st.SSEL = Opseg::CeoRacun;
        st.TURADODAJ = 0;
        Poruke::Snimac poruke;
        Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (%1, 0)").arg(STO_NAPLATE));
        // A bill of 20 articles standing open on the payment's own table.
        const auto racunOd20 = [&db] {
            const int broj = Baza::vrednost(db, QStringLiteral("SELECT Zadyzenje + 1 FROM broj")).toInt();
            Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = %1").arg(broj));
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura)"
                " VALUES (%1, CURDATE(), CURTIME(), 1, 1, %2, 1)").arg(broj).arg(STO_NAPLATE));
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, StaraCena, ImeRobe, Tarifa,"
                " PDV, KONOBAR, STO, Sank) SELECT %1, 1 + rbr % 3, rbr, 1 + rbr % 4, MPCena, MPCena, Naziv, Tarifa, PDV, 1,"
                " %2, 1 FROM artikli WHERE rbr IN (1, 2, 3, 7, 14, 21, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150,"
                " 160, 1999, 170) ORDER BY rbr").arg(broj).arg(STO_NAPLATE));
            Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = %1 WHERE Sro = %2").arg(broj).arg(STO_NAPLATE));
            return broj;
        };
        for (int i = 0; i < std::min(puta, 100); ++i) {
            const int broj = racunOd20();
            st.RACUN = broj;
            TFNaplata* f = TFNaplata::instanca();
            f->pripremi(db, broj, Opseg::CeoRacun, 0, NaplataPosao::zaEkran(db, broj, Opseg::CeoRacun, 0));
            f->show();
            QApplication::processEvents();
            racun.jednom(&b, [&] {
                f->GradBtn9->click();
                f->repaint();
                f->GradBtn13->click();
                forma->OBOJISTOLOVE();
                QApplication::processEvents();
            });
            if (!f->naplaceno() || !poruke.tekstovi.isEmpty())
                return greska(QStringLiteral("bill %1 not settled: %2").arg(broj).arg(poruke.tekstovi.join(u'|')));
            f->hide();
        }
        // "Naplata" -> "Račun" -> "Završi račun" as the user meets it: a
        // bill of 20 articles on a table of its own opened from the map
        // (untimed); timed: the tap on "Naplata", the payment screen shown,
        // the receipt (HCP files) and the screen closed, the map recoloured
        // and painted.
        for (int i = 0; i < std::min(puta, 100); ++i) {
            const int broj = racunOd20();
            forma->Panel9->OPCIJA5->click();
            odgovoriIskakanju();
            forma->S1Click(STO_NAPLATE);
            QApplication::processEvents();
            naplataRacun.jednom(&b, [&] {
                odgovoriNaplati();
                forma->Panel9->OPCIJA13->click();
                QApplication::processEvents();
            });
            if (!TFNaplata::instanca()->naplaceno() || !poruke.tekstovi.isEmpty())
                return greska(QStringLiteral("bill %1 not settled from the bill page: %2").arg(broj)
                                  .arg(poruke.tekstovi.join(u'|')));
        }
        // The same payment with 10,000 receipts' intents open in the house
        // (tills that died after a delivery, each intent of three items of
        // bills elsewhere): the payment screen opened as the sales screen
        // opens it (the warning read, the items read, the screen shown),
        // then "Račun" and "Završi račun" as in "racun".
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO naplata_dnevnik (Kada, Racun, STO, BrojKase, FajlRacuna, Razlog, Oznaka, Stavke, Opis)"
            " SELECT NOW(), 1000000 + seq, 0, 2, CONCAT('RAC_', 100000 + seq, '.xml'), 'bench', CONCAT('bench-', seq),"
            " JSON_ARRAY(100000000 + 3 * seq, 100000001 + 3 * seq, 100000002 + 3 * seq), 'ceo račun'"
            " FROM seq_1_to_10000"));
        Shema::stavkeDnevnika(db);
        for (int i = 0; i < std::min(puta, 100); ++i)
            start10k.jednom(&b, [&] { Shema::kljuceviStarta(db); });
        for (int i = 0; i < std::min(puta, 100); ++i) {
            const int broj = racunOd20();
            st.RACUN = broj;
            TFNaplata* f = TFNaplata::instanca();
            QString upozorenje;
            otvaranje10k.jednom(&b, [&] {
                upozorenje = NaplataDnevnik::upozorenje(db, broj);
                f->pripremi(db, broj, Opseg::CeoRacun, 0, NaplataPosao::zaEkran(db, broj, Opseg::CeoRacun, 0));
                f->show();
                QApplication::processEvents();
            });
            if (!upozorenje.isEmpty())
                return greska(QStringLiteral("bill %1 warned: %2").arg(broj).arg(upozorenje));
            racun10k.jednom(&b, [&] {
                f->GradBtn9->click();
                f->repaint();
                f->GradBtn13->click();
                forma->OBOJISTOLOVE();
                QApplication::processEvents();
            });
            if (!f->naplaceno() || !poruke.tekstovi.isEmpty())
                return greska(QStringLiteral("bill %1 not settled among 10,000 open intents: %2").arg(broj)
                                  .arg(poruke.tekstovi.join(u'|')));
            f->hide();
        }
        Baza::izvrsi(db, QStringLiteral(
            "DELETE d, s FROM naplata_dnevnik d LEFT JOIN naplata_dnevnik_stavke s ON s.Dnevnik = d.rbr"
            " WHERE d.Razlog = 'bench'"));
        // The stock card of the hot article and of ordinary ones, read and
        // shown in a grid (the first run also folds in what the
        // settlements above booked).
        {
            SkupModel model;
            QTableView grid;
            grid.setModel(&model);
            grid.resize(800, 600);
            grid.show();
            const auto kartica = [&](int sifra) {
                model.postavi(PreglediPosao::karticaRobe(db, sifra));
                grid.repaint();
                QApplication::processEvents();
            };
            meri(karticaVruca, &b, puta, [&](int) { kartica(1); });
            meri(karticaObicna, &b, puta, [&](int i) { kartica(100 + (i * 37) % 1800); });
        }
        // The end-of-day screen as the user meets it.  The stock page: a
        // row of the stock list chosen, the article's card read and shown
        // in its grid (the two hot articles by turns, then ordinary ones).
        // The turnover page: "Po stolovima" over the last year, the tables'
        // totals, the first table's items and the first article's tables.
        {
            PODESAVANJA().RADNO_VREME = QStringLiteral("2");   // business days from 06:00
            auto* kraj = new TFKrajDana;
            FKrajDana = kraj;
            kraj->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
            kraj->show();
            kraj->Notebook1->setCurrentIndex(2);
            QApplication::processEvents();
            auto* lager = kraj->findChild<StranaLagera*>();
            const int rbr = lager->lager->kolona(QStringLiteral("rbr"));
            const auto red = [&](int sifra) {
                for (int r = 0; r < lager->lagerF->rowCount(); ++r)
                    if (lager->lagerF->index(r, rbr).data(SkupModel::VrednostRole).toInt() == sifra)
                        return lager->lagerF->index(r, 0);
                return QModelIndex();
            };
            const QModelIndex vruci[2] = {red(1), red(2)};
            meri(karticaEkran, &b, puta, [&](int i) {
                lager->DBGrid8->setCurrentIndex(vruci[i % 2]);
                QApplication::processEvents();
            });
            meri(karticaEkran2, &b, puta, [&](int i) {
                lager->DBGrid8->setCurrentIndex(lager->lagerF->index(100 + (i * 37) % 1800, 0));
                QApplication::processEvents();
            });
            kraj->Notebook1->setCurrentIndex(0);
            QApplication::processEvents();
            auto* promet = kraj->findChild<StranaPrometa*>();
            promet->DateEdit17->setDate(QDate::currentDate().addDays(-365));
            promet->DateEdit18->setDate(QDate::currentDate().addDays(-1));
            meri(poStolovima, &b, std::min(puta, 20), [&](int) {
                promet->OPCIJA61->click();
                QApplication::processEvents();
            });
            if (!poruke.tekstovi.isEmpty())
                return greska(QStringLiteral("end of day: %1").arg(poruke.tekstovi.join(u'|')));
            delete kraj;
            FKrajDana = nullptr;
        }
        // "Izdati računi" as the end-of-day screen opens it (the bills of
        // total 0 left out): the screen shown on the newest bill, painted.
        // Then the list scrolled to its end (the next page read and
        // painted), and "Ponovi račun" on a bill, each run another, the
        // list read again after it (Galeb: the re-issue counted, no file,
        // so the run measures the screen and not a device's writer).
        {
            TFIzdatiRacun* f = TFIzdatiRacun::instanca(forma);
            meri(izdati, &b, puta, [&](int) {
                TFIzdatiRacun::otvori(forma, db, true);
                f->repaint();
                QApplication::processEvents();
            }, [&](int) {
                f->hide();
                QApplication::processEvents();
            });
            meri(izdatiStrana, &b, puta, [&](int) {
                f->DBGrid4->scrollToBottom();
                f->repaint();
                QApplication::processEvents();
            }, [&](int) {
                f->pripremi(db, true);
                f->show();
                QApplication::processEvents();
            });
            meri(izdatiCekanje, &b, puta, [&](int) {
                f->CheckBox1->click();
                f->repaint();
                QApplication::processEvents();
            }, [&](int) {
                if (f->CheckBox1->isChecked())
                    f->CheckBox1->click();
                QApplication::processEvents();
            });
            if (f->CheckBox1->isChecked())
                f->CheckBox1->click();
            pod.TIPKASA = QStringLiteral("5");
            f->pripremi(db, true);
            const int redova = f->DBGrid4->model()->rowCount();
            meri(izdatiPonovi, &b, std::min(puta, redova), [&](int) {
                f->OPCIJA13->click();
                f->repaint();
                QApplication::processEvents();
            }, [&](int i) {
                f->DBGrid4->setCurrentIndex(f->DBGrid4->model()->index(i, 0));
                QApplication::processEvents();
            });
            pod.TIPKASA = QStringLiteral("2");
            f->hide();
            poruke.tekstovi.removeAll(IzdatiRacuniPosao::PITANJE);
            if (!poruke.tekstovi.isEmpty())
                return greska(QStringLiteral("issued bills: %1").arg(poruke.tekstovi.join(u'|')));
        }
        forma->close();
        delete forma;
        FRacun = nullptr;
    } catch (const BazaGreska& e) {
        return greska(e.poruka());
    }

    const double s1 = select1.kvantil(0.5);
    for (const Merenje* m : {&select1, &pre, &txt, &start, &cifra, &ekran, &sto, &stoMapa, &artikal, &artikal2, &prvi, &racun,
                             &naplataRacun, &otvaranje10k, &racun10k, &start10k, &mapa, &karticaVruca, &karticaObicna, &karticaEkran, &karticaEkran2,
                             &poStolovima, &izdati, &izdatiStrana, &izdatiCekanje, &izdatiPonovi})
        m->ispisi(s1, 14);

    // The balance the stock check reads against the sums of every article's
    // movements, after the taps and settlements above.
    try {
        QSqlDatabase db = Baza::otvori(QStringLiteral("provera"), pv);
        const QString sql = QStringLiteral(
            "SELECT COUNT(*), COALESCE(SUM(l.SifraRobe IS NULL OR p.SifraRobe IS NULL OR l.Stanje <> p.S OR l.Redova <> p.N), 0)"
            " FROM (SELECT SifraRobe, SUM(CAST(COALESCE(UlazKol, 0) AS DECIMAL(38,12)))"
            " - SUM(CAST(COALESCE(IzlazKol, 0) AS DECIMAL(38,12))) AS S, COUNT(*) AS N FROM promet GROUP BY SifraRobe) p"
            " LEFT JOIN lager_stanje l ON l.SifraRobe = p.SifraRobe");
        QSqlQuery q = Baza::izvrsi(db, sql);
        q.next();
        const long long svi = q.value(0).toLongLong(), razlicito = q.value(1).toLongLong();
        std::printf("stock     kept balance = sum of movements for %lld of %lld articles  %s\n", svi - razlicito, svi,
                    razlicito == 0 ? "ok" : "MISSED");
        if (razlicito != 0)
            return 1;
        // The stock card's kept rows against the groups of the movements.
        Shema::saberiKarticu(db);
        QSqlQuery k = Baza::izvrsi(db, QStringLiteral(
            "SELECT COUNT(*), COALESCE(SUM(k.SifraRobe IS NULL OR k.Ulaz <> p.U OR k.Izlaz <> p.I OR k.Redova <> p.N), 0)"
            " FROM (SELECT SifraRobe, DatumDok, Cena, KnjigovCena, PDV, SUM(CAST(COALESCE(UlazKol, 0) AS DECIMAL(38,12))) AS U,"
            " SUM(CAST(COALESCE(IzlazKol, 0) AS DECIMAL(38,12))) AS I, COUNT(*) AS N FROM promet"
            " WHERE SifraRobe IS NOT NULL GROUP BY 1, 2, 3, 4, 5) p LEFT JOIN kartica_robe k ON k.SifraRobe = p.SifraRobe"
            " AND k.Datum = COALESCE(p.DatumDok, '1000-01-01') AND k.Cena <=> COALESCE(p.Cena, 0)"
            " AND k.KnjigovCena <=> COALESCE(p.KnjigovCena, 0) AND k.PDV <=> COALESCE(p.PDV, 0)"
            " AND k.Nule = (p.DatumDok IS NULL) | (p.Cena IS NULL) << 1 | (p.KnjigovCena IS NULL) << 2 | (p.PDV IS NULL) << 3"));
        k.next();
        const long long grupa = k.value(0).toLongLong(), drugacije = k.value(1).toLongLong();
        const long long visak = Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM kartica_robe WHERE Redova > 0"))
                                    .toLongLong() - grupa;
        std::printf("card      kept rows = groups of movements for %lld of %lld groups, %lld more  %s\n",
                    grupa - drugacije, grupa, visak, drugacije == 0 && visak == 0 ? "ok" : "MISSED");
        if (drugacije != 0 || visak != 0)
            return 1;
    } catch (const BazaGreska& e) {
        return greska(e.poruka());
    }
    return 0;
}
