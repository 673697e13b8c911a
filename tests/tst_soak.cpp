// Many tills on one database through a busy evening.  Each till is a thread
// of its own with its own connection, till number, `cmd` row and gateway
// folder; it drives the floor's work functions (the same ones the screens
// call) in a seeded random mix on a few shared tables, so that tills collide
// on purpose: claim and add rounds, repeat an item, change a price, "Šank",
// pre-bills, split marks, moves and merges (to tables and hotel rooms),
// storno, bills on hold and payments of the whole bill, a round or the split
// part; discounts on the whole bill, delivery data, a VIP card's discount
// (paid with the card or taken back), side dishes on items, guest names of
// rounds, and the same-waiter rule on some taps.  Afterwards the books are
// checked, each rule on its own: bills and tables, items, totals, receipt
// files and their names, turnover and stock, delivery and card data as
// paid, side-dish counts, notes and guest names, that nothing was left half
// done -- and that the evening was a working one: enough of the actions
// committed, and no database error but a lock conflict.
//
// The tills and the floor they work on are in podrska/soak_kasa, the
// reading of the books in podrska/soak_knjige; the rules are here.
//
// Short form by default: 4 tills for 10 seconds.  Longer runs are set from
// the environment (bench/soak.sh):
//   QM_SOAK_KASE       tills (threads)                     4
//   QM_SOAK_SEKUNDI    how long the tills work             10
//   QM_SOAK_OPERACIJA  most operations per till            20000
//   QM_SOAK_STOLOVA    shared tables                       tills × 3 / 2, at least 6
//   QM_SOAK_SEME       seed of the mix                     20260509

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/prilog_posao.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/formati.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "podrska/sala.h"
#include "podrska/soak_kasa.h"
#include "podrska/soak_knjige.h"
#include "podrska/testbaza.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <memory>
#include <set>

using namespace Soak;

class TstSoak : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    QTemporaryDir m_dir;
    Okvir m_okvir;
    Poruke::Snimac m_poruke;                 // no message box ever opens
    std::vector<std::unique_ptr<Kasa>> m_kase;
    QStringList m_kvarovi;                   // what stopped a till before its time
    QMap<int, RacunKnjige> m_racuni;         // every bill after the run
    QMap<int, double> m_pocetniLager;        // article -> opening stock
    double m_trajanje = 0;
    QMap<QString, qint64> m_zakljucavanja;   // server lock counters during the run


    // ---- the evening

    // The server's lock counters (for the whole server: other test programs
    // may share it).
    QMap<QString, qint64> brojaciZakljucavanja()
    {
        QMap<QString, qint64> m;
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SHOW GLOBAL STATUS WHERE Variable_name IN ('Innodb_deadlocks', 'Innodb_row_lock_waits',"
            " 'Innodb_row_lock_time_max')"));
        while (q.next())
            m.insert(q.value(0).toString(), q.value(1).toLongLong());
        return m;
    }

    void radi()
    {
        for (int k = 1; k <= m_okvir.kase; ++k) {
            const QString folder = m_dir.filePath(QStringLiteral("fk%1").arg(k));
            QVERIFY(QDir().mkpath(folder));
            m_kase.push_back(std::make_unique<Kasa>(k, m_okvir, folder));
        }
        m_zakljucavanja = brojaciZakljucavanja();
        g_prethodni = qInstallMessageHandler(brojiUpozorenja);
        const QDeadlineTimer rok(qint64(m_okvir.sekundi) * 1000);
        QElapsedTimer sat;
        sat.start();
        std::vector<std::unique_ptr<Sala::KasaUNiti>> niti;
        for (auto& k : m_kase) {
            Kasa* kasa = k.get();
            niti.push_back(Sala::uNiti(QStringLiteral("soak_kasa%1").arg(kasa->broj()),
                                       [kasa, rok](const QSqlDatabase& veza) { radiKrozRestart(*kasa, veza, rok); }));
        }
        restartUToku(rok);
        // A till's last step ends within its lock wait; far past that it is stuck.
        const QDeadlineTimer kraj = rok + 120000;
        for (auto& n : niti)
            if (const QString kvar = n->zavrsi(kraj); !kvar.isEmpty())
                m_kvarovi << kvar;
        m_trajanje = sat.elapsed() / 1000.0;
        qInstallMessageHandler(g_prethodni);
        const QMap<QString, qint64> posle = brojaciZakljucavanja();
        for (auto it = posle.cbegin(); it != posle.cend(); ++it)
            if (!it.key().endsWith(QLatin1String("_max")))
                m_zakljucavanja[it.key()] = it.value() - m_zakljucavanja.value(it.key());
            else
                m_zakljucavanja[it.key()] = it.value();
    }

    void izvestaj()
    {
        QMap<QString, Brojilo> ukupno;
        for (const auto& k : m_kase)
            for (auto it = k->akcije().cbegin(); it != k->akcije().cend(); ++it) {
                Brojilo& b = ukupno[it.key()];
                b.pokusaja += it->pokusaja;
                b.uspelo += it->uspelo;
                b.ms += it->ms;
                for (auto o = it->odbijeno.cbegin(); o != it->odbijeno.cend(); ++o)
                    b.odbijeno[o.key()] += o.value();
            }
        int pokusaja = 0, uspelo = 0;
        for (const Brojilo& b : std::as_const(ukupno)) {
            pokusaja += b.pokusaja;
            uspelo += b.uspelo;
        }
        qInfo("soak: seme %u, %d kasa, %d stolova, %.1f s", m_okvir.seme, m_okvir.kase, m_okvir.stolova, m_trajanje);
        qInfo("soak: %d operacija (%.0f op/s), %d izvršeno (%.0f op/s)", pokusaja, pokusaja / m_trajanje, uspelo,
              uspelo / m_trajanje);
        for (auto it = ukupno.cbegin(); it != ukupno.cend(); ++it) {
            qInfo("soak: %-22s %6d pokušaja %6d izvršeno %7.1f ms", qPrintable(it.key()), it->pokusaja, it->uspelo,
                  double(it->ms) / std::max(1, it->pokusaja));
            for (auto o = it->odbijeno.cbegin(); o != it->odbijeno.cend(); ++o)
                qInfo("soak:     odbijeno %5d × %s", o.value(), qPrintable(o.key()));
        }
        for (auto it = g_upozorenja.cbegin(); it != g_upozorenja.cend(); ++it)
            qInfo("soak: upozorenje radnog koda %5d × %s", it.value(), qPrintable(it.key()));
        qInfo("soak: server: zastoja %lld (i ponovljeni), čekanja na bravu %lld, najduže čekanje od pokretanja servera %lld ms",
              m_zakljucavanja.value(QStringLiteral("Innodb_deadlocks")),
              m_zakljucavanja.value(QStringLiteral("Innodb_row_lock_waits")),
              m_zakljucavanja.value(QStringLiteral("Innodb_row_lock_time_max")));
    }


    // Settled through the payment (not on hold).
    QList<RacunKnjige> naplaceni() const
    {
        QList<RacunKnjige> l;
        for (const RacunKnjige& r : m_racuni)
            if (r.naplacen && !r.cekanje())
                l << r;
        return l;
    }

    QMap<int, const Naplata*> naplatePoBroju(QStringList* dvaput = nullptr) const
    {
        QMap<int, const Naplata*> m;
        for (const auto& k : m_kase)
            for (const Naplata& n : k->naplate()) {
                if (m.contains(n.broj) && dvaput)
                    *dvaput << QStringLiteral("račun %1 naplaćen dvaput: kasa %2 (%3) i kasa %4 (%5)")
                                   .arg(n.broj).arg(m[n.broj]->kasa).arg(m[n.broj]->racunFajl).arg(n.kasa).arg(n.racunFajl);
                m.insert(n.broj, &n);
            }
        return m;
    }

    QString folder(int kasa) const { return m_kase.at(kasa - 1)->folder(); }

    // Receipt files the journal lists as issued for a bill that was not
    // recorded: "<till>/<file>" -> the bill and the reason.
    QMap<QString, QString> uDnevniku() const
    {
        QMap<QString, QString> m;
        QFile f(NaplataDnevnik::putanja());
        if (!f.open(QIODevice::ReadOnly))
            return m;
        while (!f.atEnd()) {
            const QStringList p = QString::fromUtf8(f.readLine()).trimmed().split(u'\t');
            if (p.value(1) != u"NEEVIDENTIRAN")
                continue;
            const QString opis = QStringLiteral("račun %1 sto %2: %3").arg(p.value(2), p.value(3), p.value(7));
            m.insert(p.value(4) + u'/' + p.value(5), opis);
            m.insert(p.value(4) + u'/' + p.value(6), opis);
        }
        return m;
    }

    static void prijavi(const QString& pravilo, const QStringList& prekrsaji)
    {
        if (prekrsaji.isEmpty())
            return;
        constexpr int NAJVISE = 40;
        QString t = QStringLiteral("%1: %2 prekršaja\n  ").arg(pravilo).arg(prekrsaji.size());
        t += prekrsaji.mid(0, NAJVISE).join(QStringLiteral("\n  "));
        if (prekrsaji.size() > NAJVISE)
            t += QStringLiteral("\n  ... i još %1").arg(prekrsaji.size() - NAJVISE);
        QFAIL(qPrintable(t));
    }

    // ---- the server restarted mid-run
    //
    // The evening runs on a server of the soak's own, so that it can be
    // stopped and started under the tills without touching the shared test
    // server; the tills meet it gone, say so, reconnect and go on.  Without
    // a server of its own the soak runs on the shared one and skips the
    // restart.

    std::unique_ptr<TestBaza::PrivatniServer> m_server;
    bool m_restartovan = false;

    void vlastitiServer()
    {
        m_server = std::make_unique<TestBaza::PrivatniServer>();
        if (!m_server->radi()) {
            qInfo("soak: bez sopstvenog servera (%s), bez restarta", qPrintable(m_server->greska()));
            m_server.reset();
        }
    }

    // Halfway through the evening: stop the server, leave it down a moment,
    // start it again.
    void restartUToku(const QDeadlineTimer& rok)
    {
        if (!m_server)
            return;
        QThread::msleep(quint64(std::max<qint64>(0, rok.remainingTime() / 2)));
        QElapsedTimer sat;
        sat.start();
        s_restart.storeRelease(RestartUToku);
        const bool zaustavljen = m_server->zaustavi();
        QThread::msleep(300);
        const bool pokrenut = m_server->pokreni();
        m_restartovan = zaustavljen && pokrenut;
        s_nazad = QDeadlineTimer(ZaOporavak);
        s_restart.storeRelease(RestartGotov);
        qInfo("soak: server restartovan za %lld ms%s", qint64(sat.elapsed()),
              m_restartovan ? "" : qPrintable(QStringLiteral(" -- neuspešno: ") + m_server->greska()));
    }

    // A till goes on after the server came back: what stopped it mid-step
    // was the server being away, nothing of its own.
    // On a loaded machine the restart can outlast the evening: a till whose
    // time ran out while the server was away, or before its connection came
    // back, simply ends.  A connection still lost well after the server is
    // back is a fault.
    static void radiKrozRestart(Kasa& kasa, const QSqlDatabase& veza, const QDeadlineTimer& rok)
    {
        for (;;) {
            try {
                kasa.radi(veza, rok);
                return;
            } catch (const BazaGreska& e) {
                if (!e.prekinutaVeza())
                    throw;
                if (rok.hasExpired()) {
                    const int restart = s_restart.loadAcquire();
                    if (restart == RestartUToku || (restart == RestartGotov && !s_nazad.hasExpired()))
                        return;
                    throw;
                }
                QThread::msleep(50);
            }
        }
    }

    enum { BezRestarta, RestartUToku, RestartGotov };
    static constexpr qint64 ZaOporavak = 30000; // ms after the restart for connections to come back
    static inline QAtomicInt s_restart = BezRestarta;
    static inline QDeadlineTimer s_nazad; // written before s_restart becomes RestartGotov

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_okvir = Okvir::izOkruzenja();
        Putanje::postaviPodatke(m_dir.filePath(QStringLiteral("dom")));
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("koren")));
        QVERIFY(QDir().mkpath(Putanje::podaci()));
        vlastitiServer();
        db = TestBaza::otvori();
        m_pocetniLager = napuni(db, m_okvir);
        radi();
        izvestaj();
        m_racuni = procitajKnjige(db);
    }

    void kaseZavrsileRad()
    {
        prijavi(QStringLiteral("kase završile rad"), m_kvarovi);
    }

    // ---- a working evening

    // Refusals are part of the floor's work (sold out, changed at another
    // till); an evening where most actions fail is a broken one, whatever
    // its books say.
    void dovoljnoIzvrseno()
    {
        int pokusaja = 0, uspelo = 0;
        for (const auto& k : m_kase)
            for (const Brojilo& b : k->akcije()) {
                pokusaja += b.pokusaja;
                uspelo += b.uspelo;
            }
        QVERIFY2(pokusaja > 0, "kase nisu ništa pokušale");
        const double udeo = double(uspelo) / pokusaja;
        QVERIFY2(udeo >= NAJMANJE_IZVRSENO,
                 qPrintable(QStringLiteral("izvršeno %1 od %2 akcija (%3 %), najmanje %4 %")
                                .arg(uspelo).arg(pokusaja).arg(udeo * 100, 0, 'f', 1).arg(NAJMANJE_IZVRSENO * 100)));
    }

    void nemaGresakaBazeOsimZakljucavanja()
    {
        QStringList l;
        // While the server restarts, connections drop and are opened again
        // and the tills are told there is no connection: those are the
        // errors allowed then.
        const auto bezVeze = [this](const QString& tekst) {
            return m_restartovan
                && (tekst.contains(Baza::PORUKA_NEMA_VEZE) || tekst.contains(QLatin1String("sa bazom je prekinuta"))
                    || tekst.contains(QLatin1String("sa bazom nije obnovljena")));
        };
        for (auto it = g_upozorenja.cbegin(); it != g_upozorenja.cend(); ++it)
            if (!DOZVOLJENE_GRESKE.contains(it.key()) && !bezVeze(it.key()))
                l << QStringLiteral("%1 × %2").arg(it.value()).arg(it.key());
        for (const auto& k : m_kase)
            for (const QString& g : k->greskeBaze())
                if (!bezVeze(g))
                    l << g;
        prijavi(QStringLiteral("nema greške baze osim zaključavanja"), l);
    }

    void pravilaKasa()
    {
        QStringList l;
        for (const auto& k : m_kase)
            l += k->prekrsaji();
        prijavi(QStringLiteral("pravila kasa poštovana dok su radile"), l);
    }

    // A paid bill carries the delivery and the card the till paid it with;
    // the card keeps the amount of one of the bills paid with it.
    void dostavaIKarticaKaoNaplaceno()
    {
        QStringList l;
        QSet<qint64> kartica;
        // The driver's float is counted once per delivery: a part paid while
        // other items stay open carries none, so the bills paid from one open
        // bill carry at most its float together.
        QHash<int, std::pair<qint64, qint64>> kusurDostave;   // open bill: float, sum carried
        for (const auto& k : m_kase)
            for (const Naplata& n : k->naplate()) {
                const RacunKnjige r = m_racuni.value(n.broj);
                const int vip = n.vip ? 1 : 0;
                const qint64 kusur = Formati::uPare(n.dostava.vozacKusur);
                if (kusur != 0) {
                    auto& [najvise, nosi] = kusurDostave[n.racun];
                    najvise = std::max(najvise, kusur);
                    nosi += r.vozacKusur;
                }
                if (r.kucna != n.dostava.kucna || r.vozac != n.dostava.vozac
                    || (r.vozacKusur != kusur && r.vozacKusur != 0) || r.vip != vip)
                    l << QStringLiteral("račun %1: kasa %2 naplatila dostavu %3/vozač %4/kusur %5/VIP %6, u bazi %7/%8/%9/%10")
                             .arg(n.broj).arg(n.kasa).arg(n.dostava.kucna).arg(n.dostava.vozac)
                             .arg(Formati::uPare(n.dostava.vozacKusur)).arg(vip).arg(r.kucna).arg(r.vozac)
                             .arg(r.vozacKusur).arg(r.vip);
                if (n.vip)
                    kartica << qint64(std::nearbyint(Formati::izPara(n.iznosi.ukupno)));
            }
        for (auto it = kusurDostave.cbegin(); it != kusurDostave.cend(); ++it)
            if (it.value().second > it.value().first)
                l << QStringLiteral("dostava računa %1: kusur %2 nose računi ukupno %3 puta")
                         .arg(it.key()).arg(it.value().first).arg(double(it.value().second) / it.value().first);
        const qint64 vrednost = Baza::vrednost(db, QStringLiteral("SELECT vrednost FROM vip WHERE id = :I"),
                                               {{QStringLiteral("I"), VIP_KARTICA}}).toLongLong();
        if (kartica.isEmpty() ? vrednost != 0 : !kartica.contains(vrednost)) {
            QStringList iznosi;
            for (qint64 v : std::as_const(kartica))
                iznosi << QString::number(v);
            l << QStringLiteral("kartica pamti %1, a njome su naplaćeni iznosi %2").arg(vrednost).arg(iznosi.join(u' '));
        }
        // An open bill's delivery is all there or not at all.
        l += redovi(db, QStringLiteral(
            "SELECT CONCAT('otvoren račun ', BrojDokumenta, ': dostava ', KucnaDostava, ', kupac ',"
            " COALESCE(SifraKomintenta, 'nema'), ', vozač ', Vozac) FROM zaduzenje WHERE Naplaceno = 0"
            " AND SOBA_OPIS = 0 AND ((KucnaDostava <> 0) <> (SifraKomintenta IS NOT NULL)"
            " OR (KucnaDostava <> 0 AND Vozac NOT IN (0, %1)))").arg(VOZAC));
        prijavi(QStringLiteral("dostava i kartica kakve su naplaćene"), l);
    }

    // Every side dish counted as often as the tills added it; every note is
    // made of side dishes; every guest name is one a till gave.
    void priloziNapomeneIGosti()
    {
        QStringList l;
        QMap<int, int> dodato;
        for (const auto& k : m_kase)
            for (auto it = k->prilozi().cbegin(); it != k->prilozi().cend(); ++it)
                dodato[it.key()] += it.value();
        QSet<QString> opisi;
        for (const PrilogSale& pr : PRILOZI) {
            opisi << QString::fromUtf8(pr.opis);
            const int f = Baza::vrednost(db, QStringLiteral("SELECT Frekvencija FROM prilog WHERE rbr = :R"),
                                         {{QStringLiteral("R"), pr.rbr}}).toInt();
            if (f != dodato.value(pr.rbr))
                l << QStringLiteral("prilog %1 (%2): dodat %3 puta, Frekvencija %4").arg(pr.rbr)
                         .arg(QString::fromUtf8(pr.opis)).arg(dodato.value(pr.rbr)).arg(f);
        }
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT RBR, Opis, Gost FROM zaduzenjestavke WHERE COALESCE(Opis, '') <> '' OR COALESCE(Gost, '') <> ''"));
        while (q.next()) {
            const QString opis = q.value(1).toString();
            if (!opis.isEmpty()) {
                if (!opis.endsWith(PrilogPosao::ODVAJAC))
                    l << QStringLiteral("stavka %1: napomena \"%2\"").arg(q.value(0).toInt()).arg(opis);
                for (const QString& deo : opis.split(PrilogPosao::ODVAJAC, Qt::SkipEmptyParts))
                    if (!opisi.contains(deo))
                        l << QStringLiteral("stavka %1: napomena \"%2\" ima \"%3\"").arg(q.value(0).toInt()).arg(opis, deo);
            }
            const QString gost = q.value(2).toString();
            if (!gost.isEmpty() && !GOSTI.contains(gost))
                l << QStringLiteral("stavka %1: gost \"%2\"").arg(q.value(0).toInt()).arg(gost);
        }
        prijavi(QStringLiteral("prilozi, napomene i gosti"), l);
    }

    // Discounts, card discounts and typed prices leave every price positive
    // and in whole para, every discount between 0 and 100 %.
    void ceneStavki()
    {
        prijavi(QStringLiteral("cene stavki"), redovi(db, QStringLiteral(
            "SELECT CONCAT('stavka ', RBR, ' računa ', BrojDokumenta, ': cena ', Cena, ', popust ', Popust)"
            " FROM zaduzenjestavke WHERE Cena <= 0 OR ABS(Cena * 100 - ROUND(Cena * 100)) > 1e-6"
            " OR Popust < 0 OR Popust > 100")));
    }

    void serverRestartovanUToku()
    {
        if (!m_server)
            QSKIP("no server of the soak's own");
        QVERIFY2(m_restartovan, qPrintable(m_server->greska()));
    }

    void brojeviRacunaJedinstveni()
    {
        prijavi(QStringLiteral("brojevi računa jedinstveni"), redovi(db, {
            QStringLiteral(
                "SELECT BrojDokumenta, COUNT(*), GROUP_CONCAT(CONCAT('RBR ', RBR, ' sto ', STO, ' naplaćeno ', Naplaceno))"
                " FROM zaduzenje GROUP BY BrojDokumenta HAVING COUNT(*) > 1"),
            QStringLiteral(
                "SELECT CONCAT('broj ', BrojDokumenta, ' van brojača ', (SELECT Zadyzenje FROM broj)) FROM zaduzenje"
                " WHERE BrojDokumenta <= 0 OR BrojDokumenta > (SELECT Zadyzenje FROM broj)")}));
    }

    void stoImenujeOtvorenRacunSvogStola()
    {
        prijavi(QStringLiteral("sto imenuje otvoren račun svog stola"), redovi(db, {
            QStringLiteral(
                "SELECT CONCAT('sto ', s.Sro, ' -> račun ', s.Racun), COALESCE(GROUP_CONCAT(CONCAT('sto ', z.STO,"
                " ' naplaćeno ', z.Naplaceno, ' soba ', z.SOBA_OPIS)), 'nema računa')"
                " FROM sto s LEFT JOIN zaduzenje z ON z.BrojDokumenta = s.Racun WHERE s.Racun <> 0"
                " GROUP BY s.Sro, s.Racun"
                " HAVING COUNT(z.RBR) <> 1 OR SUM(z.Naplaceno = 0 AND z.STO = s.Sro AND z.SOBA_OPIS = 0) <> 1"),
            QStringLiteral(
                "SELECT CONCAT('račun ', Racun, ' na stolovima ', GROUP_CONCAT(Sro)) FROM sto WHERE Racun <> 0"
                " GROUP BY Racun HAVING COUNT(*) > 1")}));
    }

    void otvorenRacunImaStoIliSobu()
    {
        prijavi(QStringLiteral("otvoren račun ima sto ili sobu"), redovi(db, QStringLiteral(
            "SELECT CONCAT('račun ', z.BrojDokumenta, ' sto ', z.STO, ' soba ', z.SOBA_OPIS, ' stavki ',"
            " (SELECT COUNT(*) FROM zaduzenjestavke s WHERE s.BrojDokumenta = z.BrojDokumenta))"
            " FROM zaduzenje z WHERE z.Naplaceno = 0 AND z.SOBA_OPIS = 0"
            " AND NOT EXISTS (SELECT 1 FROM sto s WHERE s.Racun = z.BrojDokumenta AND s.Sro = z.STO)")));
    }

    void stavkaPripadaRacunu()
    {
        prijavi(QStringLiteral("stavka pripada postojećem računu"), redovi(db, QStringLiteral(
            "SELECT CONCAT('stavka ', s.RBR, ' račun ', s.BrojDokumenta, ' artikal ', s.SifraRobe, ' sto ', s.STO)"
            " FROM zaduzenjestavke s WHERE NOT EXISTS"
            " (SELECT 1 FROM zaduzenje z WHERE z.BrojDokumenta = s.BrojDokumenta)")));
    }

    void nistaDodatoPosleNaplate()
    {
        QStringList l = redovi(db, QStringLiteral(
            "SELECT CONCAT('stavka ', s.RBR, ' otvorena na naplaćenom računu ', s.BrojDokumenta)"
            " FROM zaduzenjestavke s JOIN zaduzenje z ON z.BrojDokumenta = s.BrojDokumenta"
            " WHERE z.Naplaceno <> 0 AND s.Naplaceno = 0"));
        // The payment reads the clock when it starts and may then wait for
        // the bill's locks: an item is late only beyond that wait.
        QMap<int, qint64> trajanje;
        for (const auto& k : m_kase) {
            for (const Naplata& n : k->naplate())
                trajanje.insert(n.broj, n.ms);
            for (const Cekanje& c : k->cekanja())
                trajanje.insert(c.racun, c.ms);
        }
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT s.RBR, s.UNETO, z.BrojDokumenta, TIMESTAMP(z.DatumDokumenta, z.VremeDokumenta),"
            " TIMESTAMPDIFF(SECOND, TIMESTAMP(z.DatumDokumenta, z.VremeDokumenta), s.UNETO)"
            " FROM zaduzenjestavke s JOIN zaduzenje z ON z.BrojDokumenta = s.BrojDokumenta"
            " WHERE z.Naplaceno <> 0 AND s.UNETO > TIMESTAMP(z.DatumDokumenta, z.VremeDokumenta)"));
        while (q.next()) {
            const int racun = q.value(2).toInt();
            if (q.value(4).toLongLong() > trajanje.value(racun) / 1000 + 1)
                l << QStringLiteral("stavka %1 uneta %2, posle naplate računa %3 u %4 (naplata trajala %5 ms)")
                         .arg(q.value(0).toInt()).arg(q.value(1).toString()).arg(racun).arg(q.value(3).toString())
                         .arg(trajanje.value(racun));
        }
        prijavi(QStringLiteral("ništa dodato posle naplate"), l);
    }

    void naplacenRacunSeSlaze()
    {
        QStringList l;
        for (const RacunKnjige& r : std::as_const(m_racuni)) {
            if (!r.naplacen)
                continue;
            const qint64 placeno = r.kes + r.kartica + r.cek + r.naCekanju;
            if (r.ukupno != r.zbirStavki || r.ukupno != placeno || r.brojStavki == 0)
                l << QStringLiteral("račun %1: ukupno %2, stavke %3 (%4), plaćanja %5 (gotovina %6, kartica %7, ček %8,"
                                    " na čekanju %9)")
                         .arg(r.broj).arg(r.ukupno).arg(r.zbirStavki).arg(r.brojStavki).arg(placeno).arg(r.kes)
                         .arg(r.kartica).arg(r.cek).arg(r.naCekanju);
        }
        l += redovi(db, QStringLiteral(
            "SELECT CONCAT('stavka ', s.RBR, ' računa ', z.BrojDokumenta, ': Cekanje ', s.Cekanje, ', račun na čekanju ',"
            " z.NaCekanju) FROM zaduzenjestavke s JOIN zaduzenje z ON z.BrojDokumenta = s.BrojDokumenta"
            " WHERE z.Naplaceno <> 0 AND (s.Cekanje <> 0) <> (z.NaCekanju <> 0)"));
        prijavi(QStringLiteral("naplaćen račun: ukupno = stavke = plaćanja (u parama)"), l);
    }

    void naplacenRacunImaJedanIsecak()
    {
        QStringList l;
        const QMap<int, const Naplata*> poBroju = naplatePoBroju(&l);
        for (const RacunKnjige& r : naplaceni()) {
            const Naplata* n = poBroju.value(r.broj);
            if (!n) {
                l << QStringLiteral("račun %1 (sto %2, ukupno %3) naplaćen bez isečka").arg(r.broj).arg(r.sto).arg(r.ukupno);
                continue;
            }
            const QString put = folder(n->kasa) + u'/' + n->racunFajl;
            const Isecak i = procitajIsecak(put);
            if (!i.procitan) {
                l << QStringLiteral("račun %1: isečak %2 ne postoji").arg(r.broj).arg(put);
                continue;
            }
            QStringList razlike;
            if (i.stavke.keys() != r.stavke.keys())
                razlike << QStringLiteral("artikli");
            for (auto it = r.stavke.cbegin(); it != r.stavke.cend(); ++it)
                if (!isto(it.value(), i.stavke.value(it.key())))
                    razlike << QStringLiteral("artikal %1 po %2: račun %3, isečak %4")
                                   .arg(it.key().first).arg(it.key().second).arg(broj(it.value()))
                                   .arg(broj(i.stavke.value(it.key())));
            if (i.zbir != r.ukupno)
                razlike << QStringLiteral("zbir isečka %1, račun %2").arg(i.zbir).arg(r.ukupno);
            if (i.gotovina != r.kes || i.kartica != r.kartica || i.cek != r.cek)
                razlike << QStringLiteral("plaćanja isečka %1/%2/%3, račun %4/%5/%6")
                               .arg(i.gotovina).arg(i.kartica).arg(i.cek).arg(r.kes).arg(r.kartica).arg(r.cek);
            QMap<int, qint64> ocekivaniArtikli;
            for (auto it = r.stavke.cbegin(); it != r.stavke.cend(); ++it)
                ocekivaniArtikli.insert(it.key().first, it.key().second);
            const QMap<int, qint64> artikli = procitajArtikle(folder(n->kasa) + u'/' + n->artikli);
            if (artikli.keys() != ocekivaniArtikli.keys())
                razlike << QStringLiteral("fajl artikala %1 ne odgovara").arg(n->artikli);
            if (!razlike.isEmpty())
                l << QStringLiteral("račun %1, kasa %2, %3: %4").arg(r.broj).arg(n->kasa).arg(n->racunFajl)
                         .arg(razlike.join(QStringLiteral("; ")));
        }
        for (auto it = poBroju.cbegin(); it != poBroju.cend(); ++it) {
            const RacunKnjige r = m_racuni.value(it.key());
            if (!r.naplacen || r.cekanje())
                l << QStringLiteral("kasa %1 javila naplatu računa %2 (iz %3, %4), a u bazi nije naplaćen")
                         .arg(it.value()->kasa).arg(it.key()).arg(it.value()->racun).arg(it.value()->racunFajl);
        }
        prijavi(QStringLiteral("svaki naplaćen račun ima tačno jedan isečak"), l);
    }

    void svakiIsecakImaRacunIliZapis()
    {
        QSet<QString> poznati;     // "<till>/<file>"
        for (const auto& k : m_kase) {
            for (const Naplata& n : k->naplate())
                poznati << QStringLiteral("%1/%2").arg(n.kasa).arg(n.racunFajl)
                        << QStringLiteral("%1/%2").arg(n.kasa).arg(n.artikli);
        }
        const QMap<QString, QString> dnevnik = uDnevniku();
        // The article list of a settlement that stopped before its receipt
        // file could be numbered (the database went away between the two):
        // no receipt was issued.
        QSet<QString> bezRacuna;
        for (const auto& k : m_kase)
            for (const Isporuceno& i : k->isporuceno())
                if (i.stanje == NaplataPosao::Ishod::Stanje::NijeUradjeno && i.ime.startsWith(QLatin1String("ART_")))
                    bezRacuna << QStringLiteral("%1/%2").arg(i.kasa).arg(i.ime);
        QStringList l;
        for (const auto& k : m_kase) {
            for (const Isporuceno& i : k->isporuceno())
                if (!dnevnik.contains(QStringLiteral("%1/%2").arg(i.kasa).arg(i.ime))
                    && !bezRacuna.contains(QStringLiteral("%1/%2").arg(i.kasa).arg(i.ime)))
                    l << QStringLiteral("kasa %1: %2 za račun %3 isporučen (stanje %4), a nije u dnevniku")
                             .arg(i.kasa).arg(i.ime).arg(i.racun).arg(int(i.stanje));
            const QStringList fajlovi =
                QDir(k->folder()).entryList({QStringLiteral("RAC_*"), QStringLiteral("ART_*")}, QDir::Files);
            for (const QString& f : fajlovi) {
                const QString kljuc = QStringLiteral("%1/%2").arg(k->broj()).arg(f);
                if (!poznati.contains(kljuc) && !dnevnik.contains(kljuc) && !bezRacuna.contains(kljuc))
                    l << QStringLiteral("kasa %1: %2 nije ni isečak naplaćenog računa ni u dnevniku").arg(k->broj()).arg(f);
            }
        }
        prijavi(QStringLiteral("svaki isečak pripada naplaćenom računu ili zapisu u dnevniku"), l);
    }

    void imenaFajlovaSeNePonavljaju()
    {
        static const QRegularExpression IME(QStringLiteral("^(ART|RAC|KOM|TXT)_(\\d+)\\.xml$"));
        static const QStringList KOLONE{QStringLiteral("HCPArt"), QStringLiteral("HCPRac"), QStringLiteral("HCPKom"),
                                        QStringLiteral("HCPTxt")};
        static const QStringList PREFIKSI{QStringLiteral("ART"), QStringLiteral("RAC"), QStringLiteral("KOM"),
                                          QStringLiteral("TXT")};
        QStringList l;
        for (const auto& k : m_kase) {
            const QStringList brojaci = redovi(db, QStringLiteral(
                "SELECT CONCAT_WS(',', HCPArt, HCPRac, HCPKom, HCPTxt) FROM cmd WHERE Broj_Kase = :K"),
                {{QStringLiteral("K"), k->broj()}}).value(0).split(u',');
            QMap<QString, QSet<int>> brojevi;
            for (const QString& f : QDir(k->folder()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
                const auto m = IME.match(f);
                if (!m.hasMatch()) {
                    l << QStringLiteral("kasa %1: nepoznat fajl %2 (nedovršena isporuka?)").arg(k->broj()).arg(f);
                    continue;
                }
                brojevi[m.captured(1)] << m.captured(2).toInt();
            }
            int isporucenoArt = int(k->naplate().size()), isporucenoRac = isporucenoArt;
            for (const Isporuceno& i : k->isporuceno())
                ++(i.ime.startsWith(u"ART") ? isporucenoArt : isporucenoRac);
            for (int v = 0; v < PREFIKSI.size(); ++v) {
                const QString& prefiks = PREFIKSI.at(v);
                const int brojac = brojaci.value(v).toInt();
                const QSet<int>& s = brojevi.value(prefiks);
                for (int n : s)
                    if (n <= POCETAK_BROJACA || n > brojac)
                        l << QStringLiteral("kasa %1: %2_%3 van brojača %4 = %5").arg(k->broj()).arg(prefiks).arg(n)
                                 .arg(KOLONE.at(v)).arg(brojac);
                // A receipt delivered twice under one name leaves fewer files than deliveries.
                const int isporuceno = prefiks == u"ART" ? isporucenoArt : prefiks == u"RAC" ? isporucenoRac : -1;
                if (isporuceno >= 0 && isporuceno != s.size())
                    l << QStringLiteral("kasa %1: %2 isporuka %3, fajlova %4").arg(k->broj()).arg(prefiks)
                             .arg(isporuceno).arg(s.size());
                // Tickets and display files: a number taken and no file is a failed
                // delivery, or a name written twice.
                if (isporuceno < 0 && k->neisporucenih() == 0) {
                    QStringList rupe;
                    for (int n = POCETAK_BROJACA + 1; n <= brojac; ++n)
                        if (!s.contains(n))
                            rupe << QString::number(n);
                    if (!rupe.isEmpty())
                        l << QStringLiteral("kasa %1: %2 brojevi bez fajla (a nijedna isporuka nije pala): %3")
                                 .arg(k->broj()).arg(prefiks).arg(rupe.mid(0, 20).join(u' '));
                }
            }
        }
        prijavi(QStringLiteral("ime fajla se ne ponavlja po kasi i brojaču"), l);
    }

    void prometOdgovaraNaplacenom()
    {
        // (bill, kind, article, price in para or -1) -> (in, out)
        using Kljuc = std::tuple<int, int, int, qint64>;
        QMap<Kljuc, QPair<double, double>> ocekivano, knjizeno;
        for (const RacunKnjige& r : naplaceni()) {
            for (auto it = r.stavke.cbegin(); it != r.stavke.cend(); ++it) {
                const ArtikalSale* a = artikal(it.key().first);
                if (!a)
                    continue;
                const double kol = it.value();
                const qint64 cena = it.key().second;
                switch (a->vrsta) {
                case Kod::Vrsta::Artikal:
                case Kod::Vrsta::Ostalo:
                    ocekivano[{r.broj, Kod::TipDok::Prodaja, a->rbr, cena}].second += kol * a->usluzna;
                    break;
                case Kod::Vrsta::SopstveniProizvod:
                    ocekivano[{r.broj, Kod::TipDok::UlazProizvoda, a->rbr, cena}].first += kol * a->usluzna;
                    ocekivano[{r.broj, Kod::TipDok::Prodaja, a->rbr, cena}].second += kol * a->usluzna;
                    for (const auto& [sirovina, k] : NORMATIV_PICE)
                        ocekivano[{r.broj, Kod::TipDok::Sirovina, sirovina, -1}].second += kol * k;
                    break;
                case Kod::Vrsta::Usluga:
                    ocekivano[{r.broj, Kod::TipDok::Prodaja, a->rbr, cena}].second += kol;
                    break;
                default:
                    break;
                }
            }
        }
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT BrDok, TipDok, SifraRobe, Cena, UlazKol, IzlazKol FROM promet WHERE TipDok IN (:A, :B, :C)"),
            {{QStringLiteral("A"), Kod::TipDok::Prodaja}, {QStringLiteral("B"), Kod::TipDok::UlazProizvoda},
             {QStringLiteral("C"), Kod::TipDok::Sirovina}});
        while (q.next()) {
            const int tip = q.value(1).toInt();
            const qint64 cena = tip == Kod::TipDok::Sirovina ? -1 : Formati::uPare(q.value(3).toDouble());
            QPair<double, double>& k = knjizeno[{q.value(0).toInt(), tip, q.value(2).toInt(), cena}];
            k.first += q.value(4).toDouble();
            k.second += q.value(5).toDouble();
        }
        QStringList l;
        std::set<Kljuc> kljucevi;
        for (auto it = ocekivano.cbegin(); it != ocekivano.cend(); ++it)
            kljucevi.insert(it.key());
        for (auto it = knjizeno.cbegin(); it != knjizeno.cend(); ++it)
            kljucevi.insert(it.key());
        for (const Kljuc& k : kljucevi) {
            const QPair<double, double> o = ocekivano.value(k), s = knjizeno.value(k);
            if (!isto(o.first, s.first) || !isto(o.second, s.second))
                l << QStringLiteral("račun %1 vrsta %2 artikal %3 cena %4: očekivano ulaz %5 izlaz %6, knjiženo ulaz %7"
                                    " izlaz %8%9")
                         .arg(std::get<0>(k)).arg(std::get<1>(k)).arg(std::get<2>(k)).arg(std::get<3>(k))
                         .arg(broj(o.first), broj(o.second), broj(s.first), broj(s.second))
                         .arg(m_racuni.contains(std::get<0>(k)) ? QString() : QStringLiteral(" (nema tog računa)"));
        }
        prijavi(QStringLiteral("promet (200) odgovara naplaćenim stavkama"), l);
    }

    void lagerOdgovaraKretanju()
    {
        QStringList l;
        // The stock against its movements.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT a.rbr, a.Naziv, a.VrstaArtikli, a.Kolicina_Lager,"
            " (SELECT COALESCE(SUM(p.UlazKol), 0) - COALESCE(SUM(p.IzlazKol), 0) FROM promet p WHERE p.SifraRobe = a.rbr)"
            " FROM artikli a ORDER BY a.rbr"));
        while (q.next()) {
            if (!imaLager(q.value(2).toInt()))
                continue;
            const double lager = q.value(3).toDouble(), kretanje = q.value(4).toDouble();
            if (!isto(lager, kretanje))
                l << QStringLiteral("%1 %2: Kolicina_Lager %3, promet %4").arg(q.value(0).toInt())
                         .arg(q.value(1).toString(), broj(lager), broj(kretanje));
            if (kretanje < -1e-9)
                l << QStringLiteral("%1 %2: prodato više nego što je bilo (%3)").arg(q.value(0).toInt())
                         .arg(q.value(1).toString(), broj(kretanje));
        }
        // The second counter against the items put on hold.
        QMap<int, double> drugi = m_pocetniLager;
        q = Baza::izvrsi(db, QStringLiteral("SELECT SifraRobe, Kolicina FROM zaduzenjestavke WHERE Cekanje <> 0"));
        while (q.next()) {
            const ArtikalSale* a = artikal(q.value(0).toInt());
            const double kol = q.value(1).toDouble();
            if (!a)
                continue;
            if (a->vrsta == Kod::Vrsta::Artikal || a->vrsta == Kod::Vrsta::Ostalo)
                drugi[a->rbr] -= kol * a->usluzna;
            else if (a->vrsta == Kod::Vrsta::SopstveniProizvod)
                for (const auto& [sirovina, k] : NORMATIV_PICE)
                    drugi[sirovina] -= kol * k;
        }
        q = Baza::izvrsi(db, QStringLiteral("SELECT rbr, Naziv, Kolicina_D FROM artikli ORDER BY rbr"));
        while (q.next())
            if (!isto(q.value(2).toDouble(), drugi.value(q.value(0).toInt())))
                l << QStringLiteral("%1 %2: Kolicina_D %3, očekivano %4").arg(q.value(0).toInt())
                         .arg(q.value(1).toString(), broj(q.value(2).toDouble()), broj(drugi.value(q.value(0).toInt())));
        prijavi(QStringLiteral("lager odgovara kretanju robe"), l);
    }

    void nistaNijeOstaloNedovrseno()
    {
        QStringList l = redovi(db, {
            QStringLiteral(
                "SELECT CONCAT('otvoren račun ', z.BrojDokumenta, ' ima naplaćenu stavku ', s.RBR, ' (čekanje ',"
                " s.Cekanje, ')') FROM zaduzenje z JOIN zaduzenjestavke s ON s.BrojDokumenta = z.BrojDokumenta"
                " WHERE z.Naplaceno = 0 AND (s.Naplaceno <> 0 OR s.Cekanje <> 0)"),
            QStringLiteral(
                "SELECT CONCAT('otvoren račun ', z.BrojDokumenta, ' stola ', z.STO, ' nema stavki')"
                " FROM zaduzenje z WHERE z.Naplaceno = 0 AND z.SOBA_OPIS = 0"
                " AND NOT EXISTS (SELECT 1 FROM zaduzenjestavke s WHERE s.BrojDokumenta = z.BrojDokumenta)"),
            QStringLiteral(
                "SELECT CONCAT('stavka ', s.RBR, ' računa ', z.BrojDokumenta, ' stola ', z.STO, ' kaže sto ', s.STO)"
                " FROM zaduzenje z JOIN zaduzenjestavke s ON s.BrojDokumenta = z.BrojDokumenta"
                " WHERE z.Naplaceno = 0 AND z.SOBA_OPIS = 0 AND s.STO <> z.STO"),
            QStringLiteral(
                "SELECT CONCAT('promet ', p.TipDok, ' za račun ', p.BrDok, ' koji nije naplaćen')"
                " FROM promet p WHERE p.TipDok <> %1 AND NOT EXISTS (SELECT 1 FROM zaduzenje z"
                " WHERE z.BrojDokumenta = p.BrDok AND z.Naplaceno <> 0 AND z.NaCekanju = 0)")
                .arg(Kod::TipDok::Prijemnica)});
        l += m_poruke.tekstovi;   // a message shown outside the ticket runs
        // A receipt that left the till for a bill the database then rolled back.
        // The server restart may take a commit's answer with it after the
        // receipt left: that receipt is in the journal by design, and only
        // then; any other journal entry is a receipt for a failed settlement.
        const auto prekinuto = [this](const QString& razlog) {
            return m_restartovan
                && (razlog.contains(Baza::PORUKA_NEMA_VEZE) || razlog.contains(QLatin1String("Lost connection"))
                    || razlog.contains(QLatin1String("gone away")) || razlog.contains(QLatin1String("prekinut")));
        };
        const QMap<QString, QString> dnevnik = uDnevniku();
        for (auto it = dnevnik.cbegin(); it != dnevnik.cend(); ++it)
            if (it.key().contains(QLatin1String("/RAC_")) && !prekinuto(it.value()))
                l << QStringLiteral("isečak %1 izdat, a naplata nije evidentirana (%2)").arg(it.key(), it.value());
        prijavi(QStringLiteral("ništa nije ostalo nedovršeno"), l);
    }

    void stavkeNisuIzgubljeneNiUdvostrucene()
    {
        QMap<QString, double> uneto, neizvesno, ima, obrisano;
        int unetih = 0, neizvesnih = 0, obrisanih = 0;
        for (const auto& k : m_kase) {
            for (auto it = k->uneto().cbegin(); it != k->uneto().cend(); ++it)
                uneto[QString::fromUtf8(artikal(it.key())->naziv)] += it.value();
            for (auto it = k->neizvesno().cbegin(); it != k->neizvesno().cend(); ++it)
                neizvesno[QString::fromUtf8(artikal(it.key())->naziv)] += it.value();
            neizvesnih += k->neizvesnihStavki();
            for (auto it = k->stornirano().cbegin(); it != k->stornirano().cend(); ++it)
                obrisano[it.key()] += it.value();
            unetih += k->unetihStavki();
            obrisanih += k->storniranihStavki();
        }
        int ostalo = 0;
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT a.Naziv, SUM(s.Kolicina), COUNT(*) FROM zaduzenjestavke s JOIN artikli a ON a.rbr = s.SifraRobe"
            " GROUP BY a.Naziv"));
        while (q.next()) {
            ima[q.value(0).toString()] += q.value(1).toDouble();
            ostalo += q.value(2).toInt();
        }
        // Whole bills cancelled: every item is in the deletion log.
        q = Baza::izvrsi(db, QStringLiteral(
            "SELECT Artikal, SUM(Kolicina), COUNT(*) FROM zaduzenjestavkedelete WHERE AdminBrisao = 1 GROUP BY Artikal"));
        while (q.next()) {
            obrisano[q.value(0).toString()] += q.value(1).toDouble();
            obrisanih += q.value(2).toInt();
        }
        QStringList l;
        // An insert whose outcome the till could not learn may be in or not.
        if (ostalo + obrisanih < unetih || ostalo + obrisanih > unetih + neizvesnih)
            l << QStringLiteral("stavki uneto %1 (neizvesno još %2), u bazi %3, obrisano %4")
                     .arg(unetih).arg(neizvesnih).arg(ostalo).arg(obrisanih);
        QSet<QString> imena;
        for (const QString& n : uneto.keys() + ima.keys() + obrisano.keys())
            imena << n;
        for (const QString& n : imena)
            if (!isto(uneto.value(n), ima.value(n) + obrisano.value(n))
                && !(neizvesno.value(n) > 0 && ima.value(n) + obrisano.value(n) > uneto.value(n) - 1e-6
                     && ima.value(n) + obrisano.value(n) < uneto.value(n) + neizvesno.value(n) + 1e-6))
                l << QStringLiteral("%1: uneto %2 (neizvesno još %3), u bazi %4, obrisano %5")
                         .arg(n, broj(uneto.value(n)), broj(neizvesno.value(n)), broj(ima.value(n)),
                              broj(obrisano.value(n)));
        prijavi(QStringLiteral("stavke nisu izgubljene ni udvostručene"), l);
    }

    void novacOdgovaraKasama()
    {
        QStringList l;
        qint64 kase = 0, baza = 0;
        for (const auto& k : m_kase)
            for (const Naplata& n : k->naplate()) {
                kase += n.iznosi.ukupno;
                const RacunKnjige r = m_racuni.value(n.broj);
                if (r.kes != n.iznosi.gotovina || r.kartica != n.iznosi.kartica || r.cek != n.iznosi.cek)
                    l << QStringLiteral("račun %1: kasa %2 naplatila %3/%4/%5, u bazi %6/%7/%8").arg(n.broj).arg(n.kasa)
                             .arg(n.iznosi.gotovina).arg(n.iznosi.kartica).arg(n.iznosi.cek)
                             .arg(r.kes).arg(r.kartica).arg(r.cek);
            }
        for (const RacunKnjige& r : naplaceni())
            baza += r.ukupno;
        if (kase != baza)
            l << QStringLiteral("kase naplatile %1 para, u bazi %2").arg(kase).arg(baza);
        qint64 cekanjeKase = 0, cekanjeBaza = 0;
        for (const auto& k : m_kase)
            for (const Cekanje& c : k->cekanja()) {
                cekanjeKase += c.pare;
                if (m_racuni.value(c.racun).naCekanju != c.pare)
                    l << QStringLiteral("račun %1 stavljen na čekanje za %2, u bazi %3").arg(c.racun).arg(c.pare)
                             .arg(m_racuni.value(c.racun).naCekanju);
            }
        for (const RacunKnjige& r : std::as_const(m_racuni))
            if (r.naplacen)
                cekanjeBaza += r.naCekanju;
        if (cekanjeKase != cekanjeBaza)
            l << QStringLiteral("na čekanje stavljeno %1 para, u bazi %2").arg(cekanjeKase).arg(cekanjeBaza);
        prijavi(QStringLiteral("novac odgovara kasama"), l);
    }
};

QTEST_MAIN(TstSoak)
#include "tst_soak.moc"
