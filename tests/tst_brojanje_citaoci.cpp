// Every reader of kept sums while a kind of them is counted anew: the
// turnover views, the stock list and card, the stock list at a date (its
// print and its mail), the daily book DPU and the stock check, each read
// while the count of each kind is held half-way (its sums still short),
// and set against what it reads once the sums are a plain count's.  The
// catalogue's queries that name a table of kept sums are run here too, so
// a query added there that reads them is not left out.

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/shema.h"
#include "kod/posao/kraj_dana/izvestaji_posao.h"
#include "kod/posao/kraj_dana/pregledi_posao.h"
#include "kod/posao/veze/email_posao.h"
#include "podrska/brojanje_okvir.h"
#include "podrska/testbaza.h"

#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using BrojanjeOkvir::BezPrekida;
using BrojanjeOkvir::Kriske;

// A dataset as rows of text, sorted, numbers to the para.
QString tekst(const Skup& s)
{
    QStringList redovi;
    for (int i = 0; i < s.brojRedova(); ++i) {
        QStringList r;
        for (int k = 0; k < s.kolone().size(); ++k) {
            if (s.kolone().at(k).compare(QLatin1String("NaCekanju"), Qt::CaseInsensitive) == 0)
                continue;
            const QVariant v = s.vrednost(i, k);
            bool broj = false;
            const double d = v.toDouble(&broj);
            r << s.kolone().at(k).toUpper() + QLatin1Char('=')
                     + (v.isNull() ? QStringLiteral("NULL")
                        : broj && v.typeId() != QMetaType::QString ? QString::number(d, 'f', 2)
                                                                  : v.toString().toLower());
        }
        redovi << r.join(QLatin1Char(' '));
    }
    redovi.sort();
    return redovi.join(QLatin1Char('\n'));
}

QString tekst(const IzvestajiPosao::Izlaz& i)
{
    QStringList r;
    for (const auto& [ime, s] : i.skupovi)
        r << ime + QStringLiteral(":\n") + tekst(s);
    return r.join(QLatin1Char('\n'));
}

// The catalogue's queries that name a table of kept sums, each read below
// (none today: the back office's statements that read them are built by
// its work).
const QStringList UPITI_KATALOGA = {};

// The day of the book and of the lists: the house's history runs from
// December 2025 into September 2026, so at this date the list reads the
// balances less the later year (the way nearer the end of the history).
const QDate DAN(2026, 9, 1);
// And one in the first month, which reads the card's sums up to it.
const QDate RANIJE(2025, 12, 20);

} // namespace

class TstBrojanjeCitaoci : public BrojanjeOkvir::Test {
    Q_OBJECT

    // Every reader of kept sums, by name: what it shows as text.
    std::vector<std::pair<QString, std::function<QString()>>> citaoci()
    {
        const QSqlDatabase& db = m_db;
        const auto prozor = *PreglediPosao::period(QDate(2025, 12, 1), QDate(2026, 9, 30), QStringLiteral("1"));
        const auto dan = *PoslovniDan::prozor(DAN, QStringLiteral("2"));
        std::vector<std::pair<QString, std::function<QString()>>> c = {
            {"po datumu", [=] { return tekst(PreglediPosao::poDatumu(db, prozor)); }},
            {"po vremenu", [=] { return tekst(PreglediPosao::poVremenu(db, "00:00", "23:59")); }},
            {"po vremenu 10:31-21:29", [=] { return tekst(PreglediPosao::poVremenu(db, "10:31", "21:29")); }},
            {"svi stolovi", [=] { return tekst(PreglediPosao::sviStolovi(db, prozor)); }},
            {"sto", [=] { return tekst(PreglediPosao::stavkeStola(db, prozor, 2)); }},
            {"stolovi artikla", [=] { return tekst(PreglediPosao::stoloviArtikla(db, prozor, 7)); }},
            {"operateri", [=] { return tekst(PreglediPosao::operateri(db, prozor)); }},
            {"operater po danima", [=] { return tekst(PreglediPosao::operaterPoDanima(db, prozor, 2)); }},
            {"lager", [=] { return tekst(PreglediPosao::lager(db, false)); }},
            {"lager pozitivno", [=] { return tekst(PreglediPosao::lager(db, true)); }},
            {"kartica robe 7", [=] { return tekst(PreglediPosao::karticaRobe(db, 7)); }},
            {"kartica robe 3", [=] { return tekst(PreglediPosao::karticaRobe(db, 3)); }},
            // As the stock check reads it, the article a column of its row.
            {"stanje robe", [=] {
                 QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                     "SELECT m.rbr, CAST(%1 AS DOUBLE) FROM artikli m WHERE m.rbr IN (3, 7) ORDER BY m.rbr")
                                                    .arg(Shema::izrazStanjaRobe(QStringLiteral("m.rbr"))));
                 QStringList r;
                 while (q.next())
                     r << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
                 return r.join(QLatin1Char(' '));
             }},
            {"LRDPU", [=] { return tekst(IzvestajiPosao::dpu(db, dan)); }},
            {"lager e-mail", [=] {
                 return EmailPosao::lager(db, 0, DAN, QStringLiteral("Firma"), QStringLiteral("a@b.c")).telo.join('\n');
             }},
        };
        for (int vrsta = 0; vrsta < 3; ++vrsta)
            for (const QDate& d : {DAN, RANIJE})
                c.push_back({QStringLiteral("lager na dan %1 %2").arg(vrsta).arg(d.toString(Qt::ISODate)),
                             [=] { return tekst(IzvestajiPosao::lagerNaDan(db, vrsta, d, false)); }});
        for (const QString& ime : UPITI_KATALOGA)
            c.push_back({ime, [=] {
                             Upit u = Katalog::upit(ime);
                             return tekst(u.otvori(db));
                         }});
        return c;
    }

    QHash<QString, QString> procitaj()
    {
        QHash<QString, QString> r;
        for (const auto& [ime, citalac] : citaoci())
            r.insert(ime, citalac());
        return r;
    }

private slots:
    void initTestCase()
    {
        pripremi();
    }

    // The catalogue's queries that name a table of kept sums are those the
    // test below reads.
    void upitiKataloga()
    {
        QStringList citaju;
        for (const QString& ime : Katalog::imena())
            if (Shema::citaZbirove(Katalog::upit(ime).sql()))
                citaju << ime;
        QCOMPARE(citaju, UPITI_KATALOGA);
    }

    // A table of a kind being counted is read as kept only while the
    // session that holds the kind's count lock holds the table's lock too:
    // the lock at another session, or left after the count's lock went (a
    // count killed, or given way to a restore), vouches for nothing.
    void izbrojanoSamoUzBravuVrste()
    {
        napuniKucu();
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('prodaja')"));
        const QString vrsta = QStringLiteral("LEFT(CONCAT('quelmari-zbirovi:', 'prodaja', ':', DATABASE()), 64)");
        const QString dan = QStringLiteral("LEFT(CONCAT('quelmari-izbrojano:', 'prodaja_dan', ':', DATABASE()), 64)");
        const QString upit = QStringLiteral("SELECT SUM(Kolicina) FROM prodaja_dan");
        const auto kraj = qScopeGuard([] {
            for (const char* ime : {"brojac", "drugi"})
                QSqlDatabase::removeDatabase(QLatin1String(ime));
        });
        {
            QSqlDatabase brojac = TestBaza::jos(QStringLiteral("brojac"));
            QSqlDatabase drugi = TestBaza::jos(QStringLiteral("drugi"));
            const auto uzmi = [](const QSqlDatabase& db, const QString& brava) {
                QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(brava)).toInt(), 1);
            };
            const auto pusti = [](const QSqlDatabase& db, const QString& brava) {
                Baza::izvrsi(db, QStringLiteral("DO RELEASE_LOCK(%1)").arg(brava));
            };
            QVERIFY(Shema::CitanjeZbirova(m_db).upit(upit) != upit);
            uzmi(brojac, vrsta);
            uzmi(brojac, dan);
            QCOMPARE(Shema::CitanjeZbirova(m_db).upit(upit), upit);
            pusti(brojac, dan);
            uzmi(drugi, dan);
            QVERIFY(Shema::CitanjeZbirova(m_db).upit(upit) != upit);
            pusti(drugi, dan);
            uzmi(brojac, dan);
            pusti(brojac, vrsta);
            QVERIFY(Shema::CitanjeZbirova(m_db).upit(upit) != upit);
            // And a statement that reads the changes not folded in yet
            // reads every table of the kind from the rows.
            uzmi(brojac, vrsta);
            QVERIFY(Shema::CitanjeZbirova(m_db).upit(upit + QStringLiteral(" UNION ALL SELECT COUNT(*) FROM prodaja_promene"))
                        .contains(QStringLiteral("prodaja_dan (")));
            brojac.close();
            drugi.close();
        }
    }

    // Each kind's count held before its first read, its kept sums still
    // short (a restore's file brought none of them), and half-way, its
    // first parts whole and the rest not yet counted: every reader shows
    // what it shows once the sums are a plain count's; half-way, a table
    // made whole is read as kept, one not counted yet from the rows.
    void citaociTokomBrojanja_data()
    {
        QTest::addColumn<QString>("vrsta");
        // The part whose read the count is held at ("" before the first),
        // a table whole then and one not counted yet.
        QTest::addColumn<QString>("deo");
        QTest::addColumn<QString>("ceo");
        QTest::addColumn<QString>("neceo");
        for (const QString& v : Shema::vrsteZbirova())
            QTest::newRow(qPrintable(v + QStringLiteral(", before its first read"))) << v << QString() << QString()
                                                                                       << QString();
        QTest::newRow("prodaja, half-way") << "prodaja" << "promet_stola_stavke" << "prodaja_dan" << "promet_stolova_robe";
        QTest::newRow("kartica, half-way") << "kartica" << "kartica_mesec" << "kartica_robe" << "kartica_godina";
    }
    void citaociTokomBrojanja()
    {
        QFETCH(QString, vrsta);
        QFETCH(QString, deo);
        QFETCH(QString, ceo);
        QFETCH(QString, neceo);
        napuniKucu();
        kucaVrucegArtikla();
        prebrojano();
        const QHash<QString, QString> celi = procitaj();
        for (const QString& ime : {QStringLiteral("po datumu"), QStringLiteral("lager"), QStringLiteral("LRDPU"),
                                   QStringLiteral("kartica robe 7"), QStringLiteral("lager na dan 0 2026-09-01"),
                                   QStringLiteral("lager na dan 0 2025-12-20")})
            QVERIFY2(celi.value(ime).contains(QLatin1Char('=')), qPrintable(ime));

        // The kind's sums and changes none, its mark there.
        QStringList tabele;
        for (const char* t : {"lager_stanje", "kartica_robe", "kartica_mesec", "kartica_godina", "kartica_promene",
                              "prodaja_minut", "prodaja_sat", "prodaja_dan", "prodaja_mesec", "promet_stolova",
                              "promet_stolova_robe", "promet_stolova_robe_mesec", "promet_stola_stavke",
                              "promet_stola_stavke_mesec", "promet_operatera", "prodaja_promene",
                              "prodaja_racuni_promene"}) {
            const QString ime = QString::fromLatin1(t);
            const bool lager = ime == QLatin1String("lager_stanje");
            const bool kartica = ime.startsWith(QLatin1String("kartica"));
            if ((vrsta == QLatin1String("lager") && lager) || (vrsta == QLatin1String("kartica") && kartica)
                || (vrsta == QLatin1String("prodaja") && !lager && !kartica))
                Baza::izvrsi(m_db, QStringLiteral("DELETE FROM %1").arg(ime));
        }
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES (:V)"),
                     {{QStringLiteral("V"), vrsta}});

        // The count on a thread of its own, held before the read of `deo`
        // (without one, of its first part) until the readers have read.
        const Kriske male(100);
        std::atomic<bool> stoji{false}, dalje{false}, gotovo{false};
        const BezPrekida bezPrekida;
        Shema::detalj::kriskaBrojanja = [&](const QString& tabela, qint64 redova) {
            if (stoji || dalje || redova != 0 || (!deo.isEmpty() && tabela != deo))
                return;
            stoji = true;
            QDeadlineTimer rok(120000);
            while (!dalje && !rok.hasExpired())
                QThread::msleep(1);
            stoji = false;
        };
        std::thread brojanje([&] {
            const QString ime = QStringLiteral("brojanje_citalaca");
            {
                const QSqlDatabase db = Baza::otvori(ime, TestBaza::veza());
                try {
                    // Held inside its snapshot while the readers read, on
                    // a busy machine maybe past the idle limit of a
                    // transaction, which would end its session.
                    Baza::izvrsi(db, QStringLiteral("SET SESSION idle_transaction_timeout = 0"));
                    Shema::dovrsiBrojanja(db);
                } catch (const BazaGreska& e) {
                    qWarning("count: %s", qPrintable(e.poruka()));
                }
            }
            QSqlDatabase::removeDatabase(ime);
            gotovo = true;
        });
        const auto pusti = qScopeGuard([&] {
            dalje = true;
            brojanje.join();
        });
        QTRY_VERIFY_WITH_TIMEOUT(stoji || gotovo, 60000);
        QVERIFY(stoji);
        if (!ceo.isEmpty()) {
            const Shema::CitanjeZbirova citanje(m_db);
            const auto upit = [](const QString& t) { return QStringLiteral("SELECT COUNT(*) FROM %1").arg(t); };
            QCOMPARE(citanje.upit(upit(ceo)), upit(ceo));
            QVERIFY(citanje.upit(upit(neceo)) != upit(neceo));
        }
        QStringList razlike;
        for (const auto& [ime, citalac] : citaoci())
            if (citalac() != celi.value(ime))
                razlike << ime;
        dalje = true;
        QTRY_VERIFY_WITH_TIMEOUT(gotovo, 120000);
        Shema::detalj::kriskaBrojanja = {};
        QVERIFY2(razlike.isEmpty(), qPrintable(razlike.join(QStringLiteral(", "))));
        // And with the sums whole again, the readers read them as before.
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        QCOMPARE(procitaj(), celi);
    }
};

QTEST_MAIN(TstBrojanjeCitaoci)
#include "tst_brojanje_citaoci.moc"
