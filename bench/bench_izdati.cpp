// "Izdati računi" on a house of a given age: every order a title tap
// offers and the searches of its three fields, through the screen, with the
// server's count of round trips.
//
//   bench_izdati <folder with Lotvar.ini> <years> [runs]
//
// The settings file names the server and a database the benchmark may DROP
// and make again (bench/bench.sh writes it).  The house: per year 300,000
// bills (no items: the list reads the bills), 22 waiters (two of one name),
// 2,000 partners on every tenth bill, a few bills on hold, re-issued or
// cancelled.  Measured (median, p95, verdict on the p95 of 300 ms):
//   naslov <column> - a tap on the column's title, each run the other
//               direction: the list read in that order and painted
//   sledeca    - the list of each order scrolled to its end: the next page
//               read after the last row shown, painted
//   trazi <field> "<text>" - the text typed into the search field (the
//               pause before the search not counted): the list read and
//               painted; some match many bills, some few, some none
//   trazi ... po <column> - the same with the list sorted by a column

#include "bench/merenje.h"
#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/dokumenti/kod_fizdatiracun.h"
#include "kod/posao/dokumenti/izdati_racuni_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/ini.h"
#include "platforma/lokal.h"
#include "platforma/putanje.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <cstdio>

using namespace Bench;

namespace {

constexpr qint64 RACUNA_GODISNJE = 300000, KRISKA = 100000;
constexpr double CILJ = 300;

int greska(const QString& tekst)
{
    std::fprintf(stderr, "bench_izdati: %s\n", qPrintable(tekst));
    return 1;
}

void napuni(const QSqlDatabase& db, int godina)
{
    const auto x = [&db](const QString& sql) { Baza::izvrsi(db, sql); };
    x(QStringLiteral("INSERT INTO konobar (rbr, konobar) SELECT seq, CONCAT('Konobar ', LPAD(seq, 2, '0')) FROM seq_1_to_20"));
    x(QStringLiteral("INSERT INTO konobar (rbr, konobar) VALUES (21, 'Ana'), (22, 'ana')"));
    x(QStringLiteral("INSERT INTO partneri (SifraKomintenta, ImeKomintenta, Grad, PBroj)"
                     " SELECT seq, CONCAT('Partner ', (seq * 7919) % 2000), 'Beograd', '11000' FROM seq_1_to_2000"));
    const qint64 racuna = std::max<qint64>(RACUNA_GODISNJE * godina, qEnvironmentVariableIntValue("QM_BENCH_RACUNA"));
    const qint64 dnevno = std::max<qint64>(1, RACUNA_GODISNJE / 365);
    Bench::bezOkidacaZbira(db);
    Bench::BezKljuceva kljucevi(db, {QStringLiteral("zaduzenje")});
    for (qint64 od = 0; od < racuna; od += KRISKA) {
        const qint64 n = std::min(KRISKA, racuna - od);
        x(QStringLiteral(
              "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, Ukupno, Kes, Kartica,"
              " NaCekanju, IZDATO_KOL, Naplaceno, RacunIzdao, RacunNaplatio, STO, Tura, SifraKomintenta, Storno)"
              " SELECT i, CURDATE() - INTERVAL (1 + (%2 - i) DIV %1) DAY, SEC_TO_TIME(36000 + (i % %1) * 60), 1,"
              " u, IF(i % 3 = 0, 0, u), IF(i % 3 = 0, u, 0), IF(i % 50000 = 0, u, 0), IF(i % 97 = 0, 1, 0), 1,"
              " 1 + i % 22, 1 + i % 22, 1 + i % 200, 1, IF(i % 10 = 0, 1 + i % 2000, NULL), IF(i % 500 = 0, 1, 0)"
              " FROM (SELECT seq AS i, ROUND(50 + ((seq * 7919) % 500000) / 100, 2) AS u FROM seq_%3_to_%4) AS n")
              .arg(dnevno).arg(racuna).arg(od + 1).arg(od + n));
    }
    kljucevi.vrati();
    Shema::napravi(db);
    x(QStringLiteral("UPDATE broj SET Zadyzenje = %1").arg(racuna + 1));
    x(QStringLiteral("ANALYZE TABLE zaduzenje, konobar, partneri"));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType t, const QMessageLogContext&, const QString& m) {
        if (t != QtDebugMsg && t != QtInfoMsg && !m.contains(QLatin1String("window masks"))
            && !m.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    if (argc < 3)
        return greska(QStringLiteral("usage: bench_izdati <folder with Lotvar.ini> <years> [runs]"));
    const int godina = std::max(0, atoi(argv[2]));
    const int puta = argc > 3 ? std::max(2, atoi(argv[3])) : 20;
    Putanje::postaviPodatke(QString::fromLocal8Bit(argv[1]));
    Putanje::postaviKoren(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/windows"));
    Lokal::nametni();

    PostavkeVeze pv;
    QString poruka;
    if (!TDM::procitajPostavke(IniFajl(Putanje::iniFajl()), &pv, &poruka))
        return greska(poruka);
    QSqlDatabase db;
    try {
        PostavkeVeze bez = pv;
        bez.baza.clear();
        QSqlDatabase admin = Baza::otvori(QStringLiteral("priprema"), bez);
        Baza::izvrsi(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(pv.baza));
        Baza::izvrsi(admin, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(pv.baza));
        db = Baza::otvori(QStringLiteral("kasa"), pv);
        Shema::napravi(db);
        QElapsedTimer t;
        t.start();
        napuni(db, godina);
        std::printf("house: %d year(s), %lld bills (filled in %lld s)\n", godina,
                    static_cast<long long>(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenje")).toLongLong()),
                    static_cast<long long>(t.elapsed() / 1000));
    } catch (const BazaGreska& e) {
        return greska(e.poruka());
    }

    Poruke::Snimac poruke;
    QList<Merenje*> merenja;
    const auto novo = [&merenja](const QString& ime) {
        merenja << new Merenje(ime, CILJ, 0, 0);
        return merenja.last();
    };
    Merenje select1{"select1"};
    Merenje sviNaslovi{"naslov (all)", CILJ}, sledeca{"sledeca", CILJ}, sveTrazi{"trazi (all)", CILJ};
    try {
        Brojac b(Baza::otvori(QStringLiteral("brojac"), pv));
        meri(select1, &b, puta, [&](int) { Baza::vrednost(db, QStringLiteral("SELECT 1")); });

        TFIzdatiRacun* f = TFIzdatiRacun::instanca();
        f->resize(1000, 700);
        TFIzdatiRacun::otvori(nullptr, db, true);
        QApplication::processEvents();
        auto* pretraga = f->findChild<QTimer*>(QStringLiteral("TimerPretrage"));
        if (!pretraga)
            return greska(QStringLiteral("the search timer is missing"));
        pretraga->setInterval(0);
        const auto* racuni = qobject_cast<SkupModel*>(
            qobject_cast<QSortFilterProxyModel*>(f->DBGrid4->model())->sourceModel());
        const QStringList kolone = racuni->skup().kolone();
        QStringList ponudjeni;
        for (const QString& k : kolone)
            if (IzdatiRacuniPosao::redosled(k))
                ponudjeni << k;
        const auto tapni = [&](const QString& k) {
            emit f->DBGrid4->horizontalHeader()->sectionClicked(racuni->kolona(k));
            f->repaint();
            QApplication::processEvents();
        };
        // Every order: taps (each the other direction), then its next page.
        for (const QString& k : std::as_const(ponudjeni)) {
            Merenje* m = novo(QStringLiteral("naslov ") + k);
            meri(*m, &b, puta, [&](int) { tapni(k); });
            sviNaslovi.ms += m->ms;
            sviNaslovi.cpu += m->cpu;
            sviNaslovi.puta += m->puta;
            meri(sledeca, &b, std::max(2, puta / 4), [&](int) {
                f->DBGrid4->scrollToBottom();
                f->repaint();
                QApplication::processEvents();
            }, [&](int i) { if (i > 0) tapni(k); });
        }

        struct Trazi {
            QLineEdit* polje;
            QString ime, tekst, po;
        };
        const QDate dan = QDate::currentDate().addDays(-40);
        const QList<Trazi> trazenja{
            {f->Edit22, QStringLiteral("datum"), dan.toString(QStringLiteral("dd.MM.yyyy")), {}},
            {f->Edit22, QStringLiteral("datum"), dan.toString(QStringLiteral(".MM.yyyy")), {}},
            {f->Edit22, QStringLiteral("datum"), QStringLiteral("2"), {}},
            {f->Edit22, QStringLiteral("datum"), QStringLiteral("31.02"), {}},
            {f->Edit22, QStringLiteral("datum"), QStringLiteral("x"), {}},
            {f->Edit23, QStringLiteral("ukupno"), QStringLiteral("1234"), {}},
            {f->Edit23, QStringLiteral("ukupno"), QStringLiteral("1"), {}},
            {f->Edit23, QStringLiteral("ukupno"), QStringLiteral("4321.9"), {}},
            {f->Edit23, QStringLiteral("ukupno"), QStringLiteral("99999"), {}},
            {f->Edit23, QStringLiteral("ukupno"), QStringLiteral("-5"), {}},
            {f->Edit24, QStringLiteral("konobar"), QStringLiteral("Konobar 07"), {}},
            {f->Edit24, QStringLiteral("konobar"), QStringLiteral("o"), {}},
            {f->Edit24, QStringLiteral("konobar"), QStringLiteral("an"), {}},
            {f->Edit24, QStringLiteral("konobar"), QStringLiteral("Nepoznat"), {}},
            {f->Edit24, QStringLiteral("konobar"), QStringLiteral("Konobar 07"), QStringLiteral("Kes")},
            {f->Edit24, QStringLiteral("konobar"), QStringLiteral("o"), QStringLiteral("IME_P")},
            {f->Edit23, QStringLiteral("ukupno"), QStringLiteral("1234"), QStringLiteral("konobar")},
            {f->Edit23, QStringLiteral("ukupno"), QStringLiteral("1"), QStringLiteral("DATUM_P")},
            {f->Edit22, QStringLiteral("datum"), dan.toString(QStringLiteral(".MM.yyyy")), QStringLiteral("Ukupno")},
        };
        for (const Trazi& t : trazenja) {
            // The order first (untimed), the fields emptied as a tap does.
            f->pripremi(db, true);
            if (!t.po.isEmpty())
                tapni(t.po);
            Merenje* m = novo(QStringLiteral("trazi %1 \"%2\"%3").arg(t.ime, t.tekst,
                                                                  t.po.isEmpty() ? QString() : QStringLiteral(" po ") + t.po));
            meri(*m, &b, puta, [&](int) {
                t.polje->setText(t.tekst);
                while (pretraga->isActive())
                    QApplication::processEvents();
                f->repaint();
                QApplication::processEvents();
            }, [&](int) {
                // Emptied untimed: the next run types the text anew.
                for (QLineEdit* e : {f->Edit22, f->Edit23, f->Edit24})
                    e->clear();
                while (pretraga->isActive())
                    QApplication::processEvents();
            });
            sveTrazi.ms += m->ms;
            sveTrazi.cpu += m->cpu;
            sveTrazi.puta += m->puta;
        }
        f->hide();
        if (!poruke.tekstovi.isEmpty())
            return greska(QStringLiteral("messages: %1").arg(poruke.tekstovi.join(u'|')));
    } catch (const BazaGreska& e) {
        return greska(e.poruka());
    }

    const double s1 = select1.kvantil(0.5);
    select1.ispisi(s1, 40);
    for (const Merenje* m : std::as_const(merenja))
        m->ispisi(s1, 40);
    for (const Merenje* m : {&sviNaslovi, &sledeca, &sveTrazi})
        m->ispisi(s1, 40);
    bool dobro = true;
    for (const Merenje* m : std::as_const(merenja))
        dobro = dobro && m->uspelo();
    dobro = dobro && sledeca.uspelo();
    std::printf("verdict: %s\n", dobro ? "every order and search within its p95" : "MISSED");
    qDeleteAll(merenja);
    return 0;
}
