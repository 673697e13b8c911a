// Counting kept sums anew on big houses: one article holding most of the
// ledger (no slice takes or reads much more than its bound of rows, every
// view reads the same while a kind is counted, a restore's count lets a
// till sell), and a house of about a year made by the version before the
// count marks, brought up and restored while a till sells on.  Every kept
// sum ends as a plain count gives it.  (A count beside a till's sales and
// a count killed half-way: tst_brojanje.)

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/posao/kraj_dana/pregledi_posao.h"
#include "kod/posao/servis/bekap_posao.h"
#include "podrska/brojanje_okvir.h"
#include "podrska/testbaza.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

using BrojanjeOkvir::BezPrekida;
using BrojanjeOkvir::Kasa;
using BrojanjeOkvir::Kriske;


// A till in a thread of its own selling until told to stop, with a till's
// own bound on a lock wait: how many sales went through and the first one
// refused.
class KasaUNiti {
public:
    explicit KasaUNiti(int prviRacun)
        : m_nit([this, prviRacun] {
              Kasa kasa(QStringLiteral("kasa_u_niti"), prviRacun,
                        Baza::ogranicenjeZakljucavanja(Baza::CEKANJE_ODGOVORA));
              // At least one sale whatever the work beside it takes.
              do {
                  const QString g = kasa.prodaj();
                  if (g.isEmpty())
                      ++m_prodato;
                  else if (m_greska.isEmpty())
                      m_greska = g;
              } while (!m_stani);
          })
    {
    }
    ~KasaUNiti() { stani(); }
    void stani()
    {
        m_stani = true;
        if (m_nit.joinable())
            m_nit.join();
    }
    int prodato() const { return m_prodato; }
    const QString& greska() const { return m_greska; }

private:
    std::atomic<bool> m_stani{false};
    std::atomic<int> m_prodato{0};
    QString m_greska;
    std::thread m_nit;
};

} // namespace

class TstBrojanjeVelikaKuca : public BrojanjeOkvir::Test {
    Q_OBJECT

    // Bills, items and movements of ten months where one article (7, the
    // house's beer) holds nine rows in ten.
    void kucaVrucegArtikla()
    {
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, UNETO, Ukupno, Kes, RacunNaplatio,"
            " STO, Naplaceno) SELECT seq, '2025-12-01' + INTERVAL seq % 300 DAY, SEC_TO_TIME(seq * 37 % 86400),"
            " TIMESTAMP('2025-12-01' + INTERVAL seq % 300 DAY, SEC_TO_TIME(seq * 37 % 86400)), 300, 300, 1 + seq % 3,"
            " 1 + seq % 20, 1 FROM seq_1_to_1200"));
        // Nine items in ten are article 7.
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO, Naplaceno)"
            " SELECT 1 + seq % 1200, IF(seq % 10 = 0, 1 + seq % 30, 7), 1 + seq % 3, 100 + seq % 7, 1 + seq % 20, 1"
            " FROM seq_1_to_3000"));
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO promet (SifraRobe, DatumDok, Cena, UlazKol, IzlazKol, TipDok)"
            " SELECT IF(seq % 10 = 0, 1 + seq % 30, 7), '2025-12-01' + INTERVAL seq % 300 DAY, 100 + seq % 7,"
            " IF(seq % 10 = 1, 40, 0), IF(seq % 10 = 1, 0, 1), 1 FROM seq_1_to_3000"));
    }

    // A house of about a year as the version before the count marks left
    // it: 3000 bills of 9000 items over a year, 9000 stock movements, the
    // sums kept by the triggers, no table of marks.
    void kucaGodinu()
    {
        napuniKucu();
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, UNETO, Ukupno, Kes, RacunNaplatio,"
            " STO, Naplaceno, Storno)"
            " SELECT seq, '2025-12-01' + INTERVAL seq % 365 DAY, SEC_TO_TIME(seq * 37 % 86400),"
            " TIMESTAMP('2025-12-01' + INTERVAL seq % 365 DAY, SEC_TO_TIME(seq * 37 % 86400)), 300, 300, 1 + seq % 3,"
            " 1 + seq % 20, 1, seq % 97 = 0 FROM seq_1_to_3000"));
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO, Naplaceno)"
            " SELECT 1 + seq % 3000, 1 + seq % 32, 1 + seq % 3, 100 + seq % 7, 1 + seq % 20, 1 FROM seq_1_to_9000"));
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO promet (SifraRobe, DatumDok, Cena, UlazKol, IzlazKol, TipDok)"
            " SELECT 1 + seq % 32, '2025-12-01' + INTERVAL seq % 365 DAY, 100 + seq % 7, IF(seq % 10 = 0, 40, 0),"
            " IF(seq % 10 = 0, 0, 1), IF(seq % 10 = 0, 2, 1) FROM seq_1_to_9000"));
        Baza::izvrsi(m_db, QStringLiteral("DROP TABLE zbirovi_brojanje"));
    }

private slots:
    void initTestCase()
    {
        pripremi();
    }


    // One article holding most of the ledger (the house's beer): a count
    // cuts its rows by date (or by the minute of the day, as the time view
    // keeps them), so no slice of a part counted from the ledger takes much
    // more than the bound of rows, however the rows spread over the
    // articles; and every kept sum equals a plain count.  (The stock
    // balance, one row an article, is counted an article at a time; no
    // slice holds a lock on the ledger.)
    void jedanArtikalVecinaRedova()
    {
        napuniKucu();
        // Every kind stale: the rows written while the triggers were away.
        bezOkidaca(TestBaza::imeBaze());
        kucaVrucegArtikla();
        constexpr qint64 GRANICA = 100;
        const Kriske male(GRANICA);
        QHash<QString, qint64> najvise;
        // What the server read for each slice (its handler's reads of rows
        // on the counting session, from one slice to the next of a part).
        QHash<QString, qint64> procitano;
        QString prethodna;
        qint64 citanja = 0;
        const auto citanjaSesije = [this] {
            QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral(
                "SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS"
                " WHERE VARIABLE_NAME IN ('HANDLER_READ_KEY', 'HANDLER_READ_NEXT', 'HANDLER_READ_PREV',"
                " 'HANDLER_READ_RND', 'HANDLER_READ_RND_NEXT', 'HANDLER_READ_FIRST', 'HANDLER_READ_LAST')"));
            return q.next() ? q.value(0).toLongLong() : 0;
        };
        const BezPrekida bezPrekida;
        Shema::detalj::kriskaBrojanja = [&](const QString& tabela, qint64 redova) {
            najvise[tabela] = std::max(najvise.value(tabela), redova);
            const qint64 sada = citanjaSesije();
            if (tabela == prethodna)
                procitano[tabela] = std::max(procitano.value(tabela), sada - citanja);
            prethodna = tabela;
            citanja = citanjaSesije();
        };
        Shema::obnoviOkidace(m_db);
        Shema::detalj::kriskaBrojanja = {};
        for (const char* t : {"prodaja_minut", "prodaja_dan", "promet_stolova", "promet_stolova_robe",
                              "promet_stola_stavke", "promet_operatera", "kartica_robe", "lager_stanje"}) {
            const qint64 n = najvise.value(QString::fromLatin1(t));
            QVERIFY2(n > 0 && n < 2 * GRANICA, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(t)).arg(n)));
            // A slice reads about the rows it counts, never the article's
            // whole history (2700 items and movements).
            const qint64 r = procitano.value(QString::fromLatin1(t));
            QVERIFY2(r > 0 && r < 10 * GRANICA, qPrintable(QStringLiteral("%1 read %2").arg(QLatin1String(t)).arg(r)));
        }
        const QString posle = otisakSaberen();
        kaoPrebrojano(posle);
    }

    // While a kind of kept sums is counted anew (held between two slices,
    // its sums the part counted so far) every view that reads them shows
    // what it shows with the sums whole: the date and time views, the
    // tables' turnover, a table's items, an article's tables, the
    // operators, an operator by days, the stock list, the stock card, and
    // the stock the order entry checks.
    void pregledTokomBrojanja()
    {
        napuniKucu();
        kucaVrucegArtikla();
        const auto prozor = PreglediPosao::period(QDate(2025, 12, 1), QDate(2026, 9, 30), QStringLiteral("1"));
        QVERIFY(prozor.has_value());
        // Each view as rows of text, sorted, numbers to the para.
        const auto tekst = [](const Skup& s) {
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
        };
        const auto pregledi = [&](const QString& vrsta) {
            const QSqlDatabase& db = m_db;
            QStringList r;
            if (vrsta == QLatin1String("prodaja"))
                r << tekst(PreglediPosao::poDatumu(db, *prozor)) << tekst(PreglediPosao::poVremenu(db, "00:00", "23:59"))
                  << tekst(PreglediPosao::sviStolovi(db, *prozor)) << tekst(PreglediPosao::stavkeStola(db, *prozor, 2))
                  << tekst(PreglediPosao::stoloviArtikla(db, *prozor, 7)) << tekst(PreglediPosao::operateri(db, *prozor))
                  << tekst(PreglediPosao::operaterPoDanima(db, *prozor, 2));
            else if (vrsta == QLatin1String("lager"))
                r << tekst(PreglediPosao::lager(db, false))
                  << Baza::vrednost(db, QStringLiteral("SELECT CAST(%1 AS DOUBLE)").arg(Shema::izrazStanjaRobe("7")))
                         .toString();
            else
                r << tekst(PreglediPosao::karticaRobe(db, 7)) << tekst(PreglediPosao::karticaRobe(db, 3));
            return r;
        };
        QHash<QString, QStringList> celi;
        for (const QString& v : Shema::vrsteZbirova()) {
            celi.insert(v, pregledi(v));
            QVERIFY2(!celi.value(v).join(QString()).isEmpty(), qPrintable(v));
        }
        // The sums a restore's file brought: none, every kind marked.
        for (const char* t : {"lager_stanje", "kartica_robe", "kartica_mesec", "kartica_godina", "kartica_promene",
                              "prodaja_minut", "prodaja_sat", "prodaja_dan", "prodaja_mesec", "promet_stolova",
                              "promet_stolova_robe", "promet_stolova_robe_mesec", "promet_stola_stavke",
                              "promet_stola_stavke_mesec", "promet_operatera", "prodaja_promene",
                              "prodaja_racuni_promene"})
            Baza::izvrsi(m_db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        for (const QString& v : Shema::vrsteZbirova())
            Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('%1')").arg(v));

        // The count on a thread of its own, held at its third slice of
        // each kind until the views were read.
        const Kriske male(100);
        std::atomic<int> stoji{0};   // 1 + the kind's index while held
        std::atomic<bool> dalje{false};
        Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
            if (n != 2)
                return;
            dalje = false;
            stoji = int(Shema::vrsteZbirova().indexOf(v)) + 1;
            QDeadlineTimer rok(60000);
            while (!dalje && !rok.hasExpired())
                QThread::msleep(1);
            stoji = 0;
        };
        const auto bezKuke = qScopeGuard([] { Shema::detalj::prekidBrojanja = {}; });
        std::atomic<bool> gotovo{false};
        std::thread brojanje([&] {
            const QString ime = QStringLiteral("brojanje_pregleda");
            {
                const QSqlDatabase db = Baza::otvori(ime, TestBaza::veza());
                try {
                    Shema::dovrsiBrojanja(db);
                } catch (const BazaGreska& e) {
                    qWarning("count: %s", qPrintable(e.poruka()));
                }
            }
            QSqlDatabase::removeDatabase(ime);
            gotovo = true;
        });
        QStringList razlike;
        for (const QString& v : Shema::vrsteZbirova()) {
            QTRY_VERIFY_WITH_TIMEOUT(stoji == Shema::vrsteZbirova().indexOf(v) + 1 || gotovo, 60000);
            if (pregledi(v) != celi.value(v))
                razlike << v;
            dalje = true;
            QTRY_VERIFY(stoji != Shema::vrsteZbirova().indexOf(v) + 1);
        }
        brojanje.join();
        QVERIFY2(razlike.isEmpty(), qPrintable(razlike.join(QLatin1Char(' '))));
        // And with the sums whole again, the views read them as before.
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        for (const QString& v : Shema::vrsteZbirova())
            QCOMPARE(pregledi(v), celi.value(v));
    }

    // The restore of a house whose hot article holds most rows: once the
    // tables are swapped and the triggers made, a till's action goes
    // through while the restore's count runs (it no longer holds the tills
    // off), and every kept sum ends as a plain count gives it.
    void vracanjeVrucegArtikla()
    {
        napuniKucu();
        kucaVrucegArtikla();
        Shema::saberiKarticu(m_db);
        const QString fajl = bekap(QStringLiteral("vruci.sql"));
        const Kriske male(100);
        const QString ime = QStringLiteral("kasa_posle_zamene");
        const auto zatvori = qScopeGuard([&] { QSqlDatabase::removeDatabase(ime); });
        const QSqlDatabase kasa = Baza::otvori(ime, TestBaza::veza());
        Baza::Ishod prodaja;
        bool prodavala = false;
        const BezPrekida bezPrekida;
        Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
            if (v != QLatin1String("prodaja") || n != 3 || prodavala)
                return;
            prodavala = true;
            prodaja = Baza::akcija(kasa, QStringLiteral("nije upisano"), [&] {
                Baza::izvrsi(kasa, QStringLiteral(
                    "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, UNETO, Ukupno, Kes,"
                    " RacunNaplatio, STO, Naplaceno) VALUES (9001, '2026-12-10', '21:30:00', '2026-12-10 21:30:00',"
                    " 120, 120, 1, 2, 1)"));
                Baza::izvrsi(kasa, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina,"
                                                  " Cena, STO, Naplaceno) VALUES (9001, 7, 1, 120, 2, 1)"));
                Baza::izvrsi(kasa, QStringLiteral("INSERT INTO promet (SifraRobe, DatumDok, Cena, IzlazKol, TipDok)"
                                                  " VALUES (7, '2026-12-10', 120, 1, 1)"));
            });
        };
        const BekapPosao::Rezultat r = BekapPosao::vrati(m_db, fajl);
        Shema::detalj::prekidBrojanja = {};
        QVERIFY2(r.ok, qPrintable(r.greska));
        QVERIFY(prodavala);
        QVERIFY2(prodaja.ok, qPrintable(prodaja.poruka));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 9001"))
                     .toInt(), 1);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        kaoPrebrojano(otisakSaberen());
    }

    // A house of about a year made by the version before the count marks,
    // brought up at the start and then restored from its backup while a
    // till sells on: no sale is refused, and the sums are a plain count's.
    void kucaGodinuDana()
    {
        kucaGodinu();
        {
            KasaUNiti kasa(1000000);
            startKase();
            kasa.stani();
            QCOMPARE(kasa.greska(), QString());
            QVERIFY(kasa.prodato() > 0);
        }
        const QString fajl = bekap(QStringLiteral("godina.sql"));
        {
            KasaUNiti kasa(2000000);
            const BekapPosao::Rezultat r = BekapPosao::vrati(m_db, fajl);
            kasa.stani();
            QVERIFY2(r.ok, qPrintable(r.greska));
            QCOMPARE(kasa.greska(), QString());
            QVERIFY(kasa.prodato() > 0);
        }
        QVERIFY(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke")).toInt() >= 9000);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        const QString posle = otisakSaberen();
        kaoPrebrojano(posle);
    }
};

QTEST_MAIN(TstBrojanjeVelikaKuca)
#include "tst_brojanje_velika_kuca.moc"
