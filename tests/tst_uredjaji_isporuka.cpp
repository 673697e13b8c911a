// The delivery of INT Raster, Geneko and EI Partner receipt files into a
// gateway folder: the work file beside it, a gateway folder that still
// holds a file, the EI bon numbers of one till and of two, a folder that
// cannot take the file.

#include "kod/baza/baza.h"
#include "kod/uredjaj/ei_partner/ei_partner.h"
#include "kod/uredjaj/geneko/geneko.h"
#include "kod/uredjaj/int_raster/int_raster.h"
#include "platforma/sat.h"
#include "podrska/uredjaji_okvir.h"

#include <QMutex>
#include <QtTest>
#include <atomic>
#include <thread>

class TstUredjajiIsporuka : public QObject, public UredjajiOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanup() { zavrsi(); }

    // INT Raster: the work file "racun.txt", the gateway's "komanda.txt".
    // A second file waits for the gateway to take the first and is refused
    // when it does not, leaving the first as it was.
    void intIsporuka()
    {
        const HcpPlacanje p = pl(50000, 0, 19045);
        const Isporuka r = IntRaster::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), intRacun(), p, INT);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(r.ime, QStringLiteral("komanda.txt"));
        QCOMPARE(r.radni, m_koren + QStringLiteral("/c/kasa/racun.txt"));
        QCOMPARE(r.putanja, m_fk + QStringLiteral("/komanda.txt"));
        QCOMPARE(procitaj(r.radni), ocekivano(QStringLiteral("int_raster/racun.txt")));
        QCOMPARE(procitaj(r.putanja), ocekivano(QStringLiteral("int_raster/racun.txt")));

        const Isporuka z = IntRaster::isporuciKomandu(QStringLiteral("C:\\FK"), IntRaster::zavrsetak());
        QVERIFY(!z.ok);
        QCOMPARE(z.greska, QStringLiteral("Fajl komanda.txt nije isporučen u folder %1: tamo je još fajl istog imena "
                                          "koji program fiskalnog uređaja nije preuzeo. Proverite da li program "
                                          "uređaja radi i da li još neka kasa ima isti folder za isporuku (PutanjaFK).")
                               .arg(m_fk));
        QCOMPARE(z.radni, m_koren + QStringLiteral("/c/kasa/komanda.txt"));
        QCOMPARE(procitaj(z.radni), IntRaster::zavrsetak());
        QCOMPARE(sadrzajFoldera(m_fk), QStringList{"komanda.txt"});
        QCOMPARE(procitaj(r.putanja), ocekivano(QStringLiteral("int_raster/racun.txt")));

        // The gateway took it: the next file goes in.
        QVERIFY(QFile::remove(r.putanja));
        const Isporuka x = IntRaster::isporuciKomandu(QStringLiteral("C:\\FK\\"), IntRaster::xIzvestaj());
        QVERIFY2(x.ok, qPrintable(x.greska));
        QCOMPARE(procitaj(x.putanja), ocekivano(QStringLiteral("int_raster/x.txt")));
    }

    // The repeat: the finish command and then the receipt, each taken by the
    // gateway before the next is written over the same name.
    void intPonovljeni()
    {
        Sat::preskociPauze(false);
        std::atomic<bool> radi{true};
        QMutex zakljucano;
        QList<QByteArray> preuzeto;
        const auto uzeto = [&] {
            QMutexLocker l(&zakljucano);
            return preuzeto;
        };
        const QString komanda = m_fk + QStringLiteral("/komanda.txt");
        std::thread gateway([&] {
            while (radi) {
                if (QFileInfo::exists(komanda)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    const QByteArray b = procitaj(komanda);
                    QFile::remove(komanda);
                    QMutexLocker l(&zakljucano);
                    preuzeto << b;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        const Isporuka z = IntRaster::isporuciKomandu(QStringLiteral("C:\\FK\\"), IntRaster::zavrsetak());
        const Isporuka r = IntRaster::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), intRacun(),
                                                    pl(50000, 0, 19045), INT);
        QTRY_VERIFY_WITH_TIMEOUT(uzeto().size() == 2, 3000);
        radi = false;
        gateway.join();
        QVERIFY2(z.ok, qPrintable(z.greska));
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(uzeto(), (QList<QByteArray>{ocekivano(QStringLiteral("int_raster/zavrsetak.txt")),
                                              ocekivano(QStringLiteral("int_raster/racun.txt"))}));
    }

    // Geneko: "racun.inp" through the work file of the same name, with its
    // time; never over a file the gateway still has.
    void genekoIsporuka()
    {
        const QList<HcpStavka> st{s(8, "Kafa", "1", 120, 1), s(14, "Espresso sa mlekom", "0", 130, 2)};
        const Isporuka r = Geneko::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), st, pl(0, 0, 38000));
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(r.radni, m_koren + QStringLiteral("/c/kasa/racun.inp"));
        QCOMPARE(r.putanja, m_fk + QStringLiteral("/racun.inp"));
        QCOMPARE(procitaj(r.putanja), ocekivano(QStringLiteral("geneko/racun_reizdavanje.inp")));
        QCOMPARE(QFileInfo(r.putanja).fileTime(QFileDevice::FileModificationTime),
                 QFileInfo(r.radni).fileTime(QFileDevice::FileModificationTime));

        const Isporuka z = Geneko::isporuciKomandu(QStringLiteral("C:\\FK\\"), Geneko::zIzvestaj());
        QVERIFY(!z.ok);
        QVERIFY2(z.greska.startsWith(QStringLiteral("Fajl racun.inp nije isporučen u folder %1: tamo je još fajl").arg(m_fk)),
                 qPrintable(z.greska));
        QCOMPARE(sadrzajFoldera(m_fk), QStringList{"racun.inp"});
        QCOMPARE(procitaj(r.putanja), ocekivano(QStringLiteral("geneko/racun_reizdavanje.inp")));
    }

    // EI Partner: the next bon number, committed on its own; the bon in
    // "C:\bon\" and under the same name in the gateway folder.  Every bon, a
    // repeat and a re-issue too, takes a new number.
    void eiIsporuka()
    {
        Baza::izvrsi(db, QStringLiteral("UPDATE cmd SET EIBon = 41 WHERE Broj_Kase = 1"));
        const QList<HcpStavka> ei{s(15, "Kafa", "3", 120.5, 2), s(7, "Pivo Jelen 0,5l\tflaša", "4", 0.125, 0.25),
                                  s(32001, "Čaj od nane", "0", 0.375, 0.0625), s(9, "Sok", "1", 0.29, 0.1875)};
        const HcpPlacanje p = pl(50000, 29, 25000);
        Isporuka r;
        {
            Transakcija t(db);   // a settlement that fails after its bon was delivered
            r = EiPartner::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), ei, p);
            t.rollback();
        }
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(r.broj, 42);
        QCOMPARE(r.ime, QStringLiteral("00042.bon"));
        QCOMPARE(r.radni, m_koren + QStringLiteral("/c/bon/00042.bon"));
        QCOMPARE(r.putanja, m_fk + QStringLiteral("/00042.bon"));
        QCOMPARE(procitaj(r.radni), ocekivano(QStringLiteral("ei/00042.bon")));
        QCOMPARE(procitaj(r.putanja), ocekivano(QStringLiteral("ei/00042.bon")));
        QCOMPARE(QFileInfo(r.putanja).fileTime(QFileDevice::FileModificationTime),
                 QFileInfo(r.radni).fileTime(QFileDevice::FileModificationTime));
        QCOMPARE(eiBon(), 42);

        // The repeat of the same bill: a bon of its own.
        const Isporuka ponovo = EiPartner::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), ei, p);
        QVERIFY(ponovo.ok);
        QCOMPARE(ponovo.ime, QStringLiteral("00043.bon"));
        QCOMPARE(sadrzajFoldera(m_fk), (QStringList{"00042.bon", "00043.bon"}));
        QCOMPARE(eiBon(2), 0);
    }

    // Rows that cannot make a bon take no number; a missing "C:\bon" is not
    // created and stops the bon after its number was taken.
    void eiOdbijen()
    {
        const Isporuka r =
            EiPartner::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), {s(15, "Kafa", "3", 1e7, 1)}, {});
        QVERIFY(!r.ok);
        QCOMPARE(r.greska,
                 QStringLiteral("Fiskalni račun nije izdat: cena 10000000 artikla 15 Kafa nije od 0 do 9,999,999.99."));
        QCOMPARE(eiBon(), 0);

        QVERIFY(QDir(m_koren + QStringLiteral("/c/bon")).removeRecursively());
        const Isporuka b = EiPartner::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), {s(15, "Kafa", "3", 1, 1)}, {});
        QVERIFY(!b.ok);
        QCOMPARE(b.greska,
                 QStringLiteral("Radni fajl 00001.bon nije sačuvan: folder %1/c/bon ne postoji.").arg(m_koren));
        QCOMPARE(eiBon(), 1);
        QVERIFY(!QFileInfo::exists(m_koren + QStringLiteral("/c/bon")));
        QCOMPARE(sadrzajFoldera(m_fk), QStringList());

        Baza::izvrsi(db, QStringLiteral("UPDATE cmd SET EIBon = 99999 WHERE Broj_Kase = 1"));
        QVERIFY(QDir().mkpath(m_koren + QStringLiteral("/c/bon")));
        const Isporuka v = EiPartner::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), {s(15, "Kafa", "3", 1, 1)}, {});
        QVERIFY(!v.ok);
        QCOMPARE(v.greska, QStringLiteral("Fiskalni račun nije izdat: broj bona 100000 nije od 1 do 99999."));
    }

    // Two tills on one gateway folder count their bons each on its own: the
    // second till's 00001.bon never replaces the first's while it is there.
    void eiDveKase()
    {
        const QList<HcpStavka> kafa{s(15, "Kafa", "3", 100, 1)};
        const Isporuka prva = EiPartner::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), kafa, pl(10000, 0, 0));
        QVERIFY(prva.ok);
        const Isporuka druga =
            EiPartner::isporuciRacun(db, 2, QStringLiteral("C:\\FK\\"), {s(16, "Čaj", "3", 80, 1)}, pl(8000, 0, 0));
        QVERIFY(!druga.ok);
        QCOMPARE(druga.ime, QStringLiteral("00001.bon"));
        QVERIFY2(druga.greska.startsWith(QStringLiteral("Fajl 00001.bon nije isporučen u folder %1: tamo je još fajl "
                                                        "istog imena").arg(m_fk)),
                 qPrintable(druga.greska));
        QCOMPARE(sadrzajFoldera(m_fk), QStringList{"00001.bon"});
        QCOMPARE(procitaj(prva.putanja), EiPartner::bon(1, Sat::sada(), kafa, pl(10000, 0, 0)).bajtovi);
        QCOMPARE(eiBon(2), 1);
    }

    // A gateway folder that cannot take the file: the reason, nothing left.
    void isporukaNeuspela_data()
    {
        QTest::addColumn<QString>("podesavanje");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("missing folder") << "C:\\Nema\\" << "Fajl racun.inp nije isporučen: folder %1/c/nema ne postoji.";
        QTest::newRow("setting empty") << " " << "Fajl racun.inp nije isporučen: folder za isporuku nije podešen.";
        QTest::newRow("network path") << "\\\\server\\fk\\"
                                      << "Fajl racun.inp nije isporučen: folder \"\\\\server\\fk\\\" nije upotrebljiv.";
    }

    void isporukaNeuspela()
    {
        QFETCH(QString, podesavanje);
        QFETCH(QString, poruka);
        const Isporuka r = Geneko::isporuciRacun(db, 1, podesavanje, {s(8, "Kafa", "3", 120, 1)}, {});
        QVERIFY(!r.ok);
        QCOMPARE(r.greska, poruka.contains(u'%') ? poruka.arg(m_koren) : poruka);
        QCOMPARE(r.putanja, QString());
        QCOMPARE(sadrzajFoldera(m_fk), QStringList());
    }
};

QTEST_MAIN(TstUredjajiIsporuka)
#include "tst_uredjaji_isporuka.moc"
