// A new article takes its VAT rate and tariff from the regime the site
// stored, on every screen that makes one, and waits for a regime switch
// under way at another till.

#include "kod/baza/baza.h"
#include "kod/posao/servis/shema_alati_posao.h"
#include "podrska/novi_artikal.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>

class TstStrukturaPdv : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;

    // A new article through each screen that makes one, and its rate and
    // tariff as "PDV/Tarifa".
    static QString noviArtikal(const QSqlDatabase& db, const QString& ekran, const QString& naziv)
    {
        return TestArtikal::novi(db, ekran, naziv);
    }

private slots:
    // Every screen that makes an article gives it the rate and tariff of
    // the regime the company row holds (as a restore leaves it: the row,
    // and the schema's defaults).
    void noviArtikal_data()
    {
        QTest::addColumn<QString>("ekran");
        QTest::addColumn<int>("rezim");
        QTest::addColumn<QString>("porez");
        for (const char* ekran : {"editor", "picker", "raw material"}) {
            QTest::addRow("%s, in the VAT system", ekran) << ekran << ShemaAlati::PDV_DA << "20/3";
            QTest::addRow("%s, out of it", ekran) << ekran << ShemaAlati::PDV_NE << "0/0";
            QTest::addRow("%s, no regime stored", ekran) << ekran << 0 << "20/3";
        }
    }
    void noviArtikal()
    {
        QFETCH(QString, ekran);
        QFETCH(int, rezim);
        QFETCH(QString, porez);
        m_db = TestBaza::otvori();
        if (rezim == 0)
            Baza::izvrsi(m_db, QStringLiteral("DELETE FROM firma"));
        else
            Baza::izvrsi(m_db, QStringLiteral("UPDATE firma SET firma_sisPDV = :S"), {{QStringLiteral("S"), rezim}});
        QCOMPARE(noviArtikal(m_db, ekran, QStringLiteral("NOVI")), porez);
    }

    // A regime switch under way at another till (the company row and every
    // article's rate changed, not yet committed): a new article made at that
    // moment waits for it and takes the new regime's rate, on every screen
    // that makes one.
    void noviArtikalZaPromene_data()
    {
        QTest::addColumn<QString>("ekran");
        for (const char* ekran : {"editor", "picker", "raw material"})
            QTest::newRow(ekran) << ekran;
    }
    void noviArtikalZaPromene()
    {
        QFETCH(QString, ekran);
        m_db = TestBaza::otvori();
        Baza::izvrsi(m_db, QStringLiteral("UPDATE firma SET firma_sisPDV = :S"), {{QStringLiteral("S"), ShemaAlati::PDV_DA}});
        const QString ime = QStringLiteral("menja_pdv");
        QString porez;
        QString kvar;
        bool cekao = false;
        {
            QSqlDatabase druga = TestBaza::jos(ime);
            Transakcija t(druga);
            Baza::izvrsi(druga, QStringLiteral("SELECT firma_sisPDV FROM firma LIMIT 1 FOR UPDATE"));
            Baza::izvrsi(druga, QStringLiteral("UPDATE firma SET firma_sisPDV = :S"), {{QStringLiteral("S"), ShemaAlati::PDV_NE}});
            Baza::izvrsi(druga, QStringLiteral("UPDATE artikli SET PDV = 0, Tarifa = 0"));
            const auto kasa = Sala::uNiti(QStringLiteral("novi_artikal"), [&](const QSqlDatabase& db) {
                porez = noviArtikal(db, ekran, QStringLiteral("NOVI"));
            });
            cekao = Sala::cekajBravu(m_db);
            t.commit();
            kvar = kasa->zavrsi();
            druga.close();
        }
        QSqlDatabase::removeDatabase(ime);
        QCOMPARE(kvar, QString());
        QVERIFY2(cekao, "the new article did not wait for the switch");
        QCOMPARE(porez, QStringLiteral("0/0"));
    }
};

QTEST_MAIN(TstStrukturaPdv)
#include "tst_struktura_pdv.moc"
