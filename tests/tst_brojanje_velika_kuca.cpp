// Counting kept sums anew on big houses: one article holding most of the
// ledger (each part's rows read once, the difference added in bounded
// batches, a restore's count holds a till off), and a house of about a year made by the version before the
// count marks, brought up and restored while a till sells on.  Every kept
// sum ends as a plain count gives it.  (A count beside a till's sales and
// a count killed half-way: tst_brojanje; every reader while a kind is
// counted: tst_brojanje_citaoci.)

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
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
// own bound on a lock wait: how many sales went through, how many a restore
// held off (a sale in one action, `kaoAkcija`) and the first one refused
// otherwise.  Told to stop, it sells on until a sale goes through (a
// minute at most: then that is its failure).
class KasaUNiti {
public:
    explicit KasaUNiti(int prviRacun, bool kaoAkcija = false)
        : m_nit([this, prviRacun, kaoAkcija] {
              Kasa kasa(QStringLiteral("kasa_u_niti"), prviRacun,
                        Baza::ogranicenjeZakljucavanja(Baza::CEKANJE_ODGOVORA));
              QDeadlineTimer rok(QDeadlineTimer::Forever);
              for (;;) {
                  const bool stala = m_stani;
                  if (stala && rok.isForever())
                      rok.setRemainingTime(60000);
                  const QString g = kasa.prodaj(kaoAkcija);
                  if (g.isEmpty())
                      ++m_prodato;
                  else if (g == Baza::PORUKA_VRACANJE)
                      ++m_zadrzano;
                  else
                      m_greska = g;
                  if (!m_greska.isEmpty() || (stala && g.isEmpty()))
                      break;
                  if (rok.hasExpired()) {
                      m_greska = QStringLiteral("no sale went through after the work beside it");
                      break;
                  }
              }
          })
    {
    }
    ~KasaUNiti() { stani(); }
    // Waits for the sale after the call.
    void stani()
    {
        m_stani = true;
        if (m_nit.joinable())
            m_nit.join();
    }
    int prodato() const { return m_prodato; }
    int zadrzano() const { return m_zadrzano; }
    const QString& greska() const { return m_greska; }

private:
    std::atomic<bool> m_stani{false};
    std::atomic<int> m_prodato{0};
    std::atomic<int> m_zadrzano{0};
    QString m_greska;
    std::thread m_nit;
};

} // namespace

class TstBrojanjeVelikaKuca : public BrojanjeOkvir::Test {
    Q_OBJECT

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
    // reads each part's rows once in one statement -- never the article's
    // whole history again for each piece of it -- and adds the difference
    // in batches of no more than its bound of rows; every kept sum equals
    // a plain count.  (No statement of the count holds a lock on the
    // ledger: tst_brojanje, tst_brojanje_uz_kase.)
    void jedanArtikalVecinaRedova()
    {
        napuniKucu();
        // Every kind stale: the rows written while the triggers were away.
        bezOkidaca(TestBaza::imeBaze());
        kucaVrucegArtikla();
        constexpr qint64 GRANICA = 100;
        const Kriske male(GRANICA);
        // What the server read for each part's read and the largest batch
        // of its difference (the handler's reads of rows on the counting
        // session, from one slice to the next).
        QHash<QString, qint64> procitano, serija;
        QString citanje;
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
            const qint64 sada = citanjaSesije();
            if (!citanje.isEmpty())
                procitano[citanje] = sada - citanja;
            citanje.clear();
            if (redova == 0)
                citanje = tabela;
            else
                serija[tabela] = std::max(serija.value(tabela), redova);
            citanja = citanjaSesije();
        };
        Shema::obnoviOkidace(m_db);
        Shema::detalj::kriskaBrojanja = {};
        // The rows a part counts: the items with their bills, or the
        // movements.
        const qint64 stavki = Baza::vrednost(m_db, QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM zaduzenjestavke) + (SELECT COUNT(*) FROM zaduzenje)")).toLongLong();
        const qint64 prometa = Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM promet")).toLongLong();
        QVERIFY(stavki > 2700 && prometa > 2700);
        for (const char* t : {"prodaja_minut", "prodaja_dan", "promet_stolova", "promet_stolova_robe",
                              "promet_stola_stavke", "promet_operatera", "kartica_robe", "lager_stanje"}) {
            const QString ime = QString::fromLatin1(t);
            const qint64 redova = ime.startsWith(QLatin1String("kartica")) || ime.startsWith(QLatin1String("lager"))
                                      ? prometa : stavki;
            // A few reads a row and a group (the grouping's own tables):
            // the hot article's 2,700 rows read again for each of its
            // pieces would be tens of times more.
            const qint64 grupa = Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(ime)).toLongLong();
            const qint64 r = procitano.value(ime);
            QVERIFY2(r > 0 && r < 4 * redova + 10 * grupa,
                     qPrintable(QStringLiteral("%1 read %2 of %3 rows, %4 groups").arg(ime).arg(r).arg(redova).arg(grupa)));
            const qint64 n = serija.value(ime);
            QVERIFY2(n > 0 && n <= GRANICA, qPrintable(QStringLiteral("%1: a batch of %2").arg(ime).arg(n)));
        }
        const QString posle = otisakSaberen();
        kaoPrebrojano(posle);
    }

    // The restore of a house whose hot article holds most rows, of a backup
    // taken during a count: the restore counts its sums before the swap,
    // and a till's action meanwhile is held off with the restore's message
    // (nothing of it stays); right after the restore it goes through, no
    // count is left to any till, and every kept sum ends as a plain count
    // gives it.
    void vracanjeVrucegArtikla()
    {
        napuniKucu();
        kucaVrucegArtikla();
        Shema::saberiKarticu(m_db);
        const QString fajl = bekapUzBrojanje(QStringLiteral("vruci.sql"));
        const QString ime = QStringLiteral("kasa_posle_zamene");
        const auto zatvori = qScopeGuard([&] { QSqlDatabase::removeDatabase(ime); });
        const QSqlDatabase kasa = Baza::otvori(ime, TestBaza::veza());
        const auto prodaj = [&] {
            return Baza::akcija(kasa, QStringLiteral("nije upisano"), [&] {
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
        std::optional<Baza::Ishod> tokom;
        QStringList posleZamene;
        const BezPrekida bezPrekida;
        Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
            if (n >= 0 && !posleZamene.contains(v))
                posleZamene << v;
        };
        const BekapPosao::Rezultat r = BekapPosao::vrati(m_db, fajl, [&](const QString& faza, int procenat) {
            if (faza == QLatin1String("brojanje zbirova") && procenat > 50 && !tokom)
                tokom = prodaj();
        });
        Shema::detalj::prekidBrojanja = {};
        QVERIFY2(r.ok, qPrintable(r.greska));
        QVERIFY(tokom);
        QVERIFY2(!tokom->ok && tokom->vracanje && tokom->poruka == Baza::PORUKA_VRACANJE, qPrintable(tokom->poruka));
        QCOMPARE(posleZamene, QStringList());
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE BrojDokumenta = 9001"))
                     .toInt(), 0);
        const Baza::Ishod posle = prodaj();
        QVERIFY2(posle.ok, qPrintable(posle.poruka));
        kaoPrebrojano(otisakSaberen());
    }

    // A house of about a year made by the version before the count marks,
    // brought up at the start beside a till selling with plain statements,
    // then restored from its backup (taken during a count, so the restore
    // counts) while a till sells on as tills do, an action a sale: held off
    // by the restore (waiting for it, or refused with its message) and
    // refused for nothing else, it sells again after it, and the sums are a
    // plain count's.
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
        const QString fajl = bekapUzBrojanje(QStringLiteral("godina.sql"));
        {
            KasaUNiti kasa(2000000, true);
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
