// A restore and the other tills at each of its stages: from the user's
// confirmation on -- the file's check included -- another till's order and
// payment are refused with the restore's message, and nothing a till was
// told was saved is gone afterwards.  (The tills around a restore
// otherwise: tst_vracanje_kase.)

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "kod/posao/servis/bekap_posao.h"
#include "podrska/naplata_okvir.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>

class TstVracanjeFaze : public QObject, protected NaplataOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }

    // At the first report of each stage the restore waits while till 2
    // enters two beers on table 4 and this till pays bill 15 (its receipt
    // delivered into the gateway folder).  The waiting for the actions under
    // way is the one stage before the tills are held off: what a till began
    // before the confirmation is waited for and belongs to the database the
    // restore replaces.  Up to the swap every order and payment is refused
    // with the restore's message; whatever a till was told was saved, at
    // any stage, is there afterwards (an item, a paid bill and its receipt).
    void kaseUSvakojFazi()
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (1, 'Pivo', :A)"),
                     {{QStringLiteral("A"), PIVO}});
        const BekapPosao::Rezultat b = BekapPosao::napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(),
                                                           m_dir.path() + QLatin1Char('/'), QStringLiteral("faze.sql"));
        QVERIFY2(b.ok, qPrintable(b.greska));

        struct Pokusaj {
            QString faza;
            int kolicina;
            UnosPosao::Rezultat unos;
            NaplataPosao::Ishod naplata;
        };
        QList<Pokusaj> pokusaji;
        QStringList faze;
        bool zamenjeno = false;
        const BekapPosao::Rezultat r = BekapPosao::vrati(db, b.fajl, [&](const QString& faza, int) {
            if (faze.contains(faza))
                return;
            faze << faza;
            if (faza == QStringLiteral("čekanje da kase završe upis"))
                return;
            Pokusaj p{faza, int(pokusaji.size()) + 2, {}, {}};
            // Till 2's order beside this till's payment: both wait on the
            // restore at once.
            auto kasa = Sala::uNiti(QStringLiteral("kasa2"), [&p](const QSqlDatabase& veza) {
                UnosPosao::Zahtev z;
                z.sto = 4;
                z.kasa = 2;
                z.konobar = KONOBAR;
                z.dugme = 1;
                z.kolicina = QString::number(p.kolicina);
                p.unos = UnosPosao::unesi(veza, z);
            });
            p.naplata = NaplataPosao::naplati(db, zahtev(Opseg::CeoRacun, 0, 3577.5));
            QCOMPARE(kasa->zavrsi(), QString());
            if (faza == QLatin1String("zamena tabela"))
                zamenjeno = true;
            if (!zamenjeno) {
                QVERIFY2(!p.unos.ok && p.unos.poruka == Baza::PORUKA_VRACANJE,
                         qPrintable(faza + QStringLiteral(": ") + p.unos.poruka));
                QVERIFY2(p.naplata.stanje == Ishod::Stanje::NijeUradjeno && p.naplata.poruka == Baza::PORUKA_VRACANJE,
                         qPrintable(faza + QStringLiteral(": ") + p.naplata.poruka));
            }
            pokusaji << p;
        });
        QVERIFY2(r.ok, qPrintable(r.greska));
        QVERIFY2(faze.contains(QStringLiteral("provera fajla")) && faze.contains(QStringLiteral("zamena tabela")),
                 qPrintable(faze.join(QLatin1Char('|'))));
        QVERIFY(!QTest::currentTestFailed());

        bool placeno = false;
        for (const Pokusaj& p : std::as_const(pokusaji)) {
            if (p.unos.ok)
                QVERIFY2(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE SifraRobe = :A AND Kolicina = :K"),
                              {{QStringLiteral("A"), PIVO}, {QStringLiteral("K"), p.kolicina}}) == 1,
                         qPrintable(p.faza + QStringLiteral(": porudžbina nije u bazi")));
            placeno = placeno || p.naplata.stanje == Ishod::Stanje::Naplaceno;
        }
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), placeno ? 1 : 0);
        QCOMPARE(fajlovi(m_fk).isEmpty(), !placeno);
    }
};

QTEST_MAIN(TstVracanjeFaze)
#include "tst_vracanje_faze.moc"
