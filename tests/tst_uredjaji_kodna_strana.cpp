// The device code page of article names on every receipt-file family (HCP,
// Galeb, GP 350, EI Partner, Geneko, INT Raster, FP 600).

#include "kod/uredjaj/ei_partner/ei_partner.h"
#include "kod/uredjaj/galeb/galeb.h"
#include "kod/uredjaj/geneko/geneko.h"
#include "kod/uredjaj/gp350/gp350.h"
#include "kod/uredjaj/hcp/hcp.h"
#include "kod/uredjaj/int_raster/int_raster.h"
#include "platforma/sat.h"
#include "podrska/uredjaji_okvir.h"

#include <QtTest>

class TstUredjajiKodnaStrana : public QObject, public UredjajiOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanup() { zavrsi(); }

    // The device code page on every family: the whole Serbian Cyrillic
    // alphabet in both cases becomes its Latin letters (Љ Њ Џ two of them),
    // the Windows-1250 letters stay, "½" (not in the code page) is dropped.
    // The receipt's bytes are exactly those of the same receipt written
    // with the expected name, and hold that name's bytes.
    void kodnaStrana_data()
    {
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<QString>("naUredjaju");
        const QList<std::pair<QString, QString>> nazivi{
            {"АБВГДЂЕЖ", "ABVGDĐEŽ"}, {"ЗИЈКЛЉМН", "ZIJKLLjMN"}, {"ЊОПРСТЋУ", "NjOPRSTĆU"},
            {"ФХЦЧЏШ", "FHCČDžŠ"},    {"абвгдђеж", "abvgdđež"}, {"зијклљмн", "zijklljmn"},
            {"њопрстћу", "njoprstću"}, {"фхцчџш", "fhcčdžš"},    {"čćđšž ČĆĐŠŽ", "čćđšž ČĆĐŠŽ"},
            {"Vino ½ l", "Vino  l"}};
        // The row's first word names the family.
        for (const char* porodica : {"HCP", "Galeb", "GP 350", "EI Partner", "Geneko", "INT Raster", "FP 600"})
            for (const auto& [naziv, naUredjaju] : nazivi)
                QTest::addRow("%s: %s", porodica, qPrintable(naUredjaju)) << naziv << naUredjaju;
    }

    void kodnaStrana()
    {
        QFETCH(QString, naziv);
        QFETCH(QString, naUredjaju);
        const QString tip = QString::fromUtf8(QTest::currentDataTag()).section(u' ', 0, 0).remove(u':');
        const auto fajl = [](const QString& porodica, const QString& ime) {
            const QList<HcpStavka> st{s(7, ime, "3", 10, 1)};
            const HcpPlacanje p = pl(1000, 0, 0);
            if (porodica == u"HCP")
                return Hcp::artikli(st) + Hcp::racun(st, p);
            if (porodica == u"Galeb")
                return Galeb::paket(st, p, Galeb::Redosled::Naplata);
            if (porodica == u"GP")
                return bajtovi(Gp350::racun(st, p));
            if (porodica == u"EI")
                return bajtovi(EiPartner::bon(1, Sat::sada(), st, p));
            if (porodica == u"Geneko")
                return bajtovi(Geneko::racun(st, p));
            return bajtovi(IntRaster::racun(st, p, porodica == u"FP" ? FP600 : INT));
        };
        const QByteArray b = fajl(tip, naziv);
        QVERIFY(!b.isEmpty());
        QCOMPARE(b, fajl(tip, naUredjaju));
        QVERIFY2(b.contains(naUredjaju.toUtf8()), b.constData());
    }
};

QTEST_MAIN(TstUredjajiKodnaStrana)
#include "tst_uredjaji_kodna_strana.moc"
