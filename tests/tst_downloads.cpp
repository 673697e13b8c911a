// Downloads from the maker's file server, answered by a server on this
// machine's loopback address: the file is replaced only by a whole 200
// answer, program libraries are refused, and the downloads screen.

#include "kod/ekrani/veze/kod_fdownloads.h"
#include "kod/posao/veze/preuzimanje_posao.h"
#include "kod/posao/veze/verzija.h"
#include "platforma/ceo_fajl.h"
#include "platforma/ekran/poruke.h"
#include "platforma/izvestaj.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QLabel>
#include <QNetworkProxy>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// A plain HTTP server on 127.0.0.1 answering each path from a table.  A
// cut answer promises more bytes than it sends and closes; a held answer
// waits until pusti() is called.
class ProbniServer : public QTcpServer {
public:
    struct Odgovor {
        int status = 200;
        QByteArray telo;
        bool prekinuto = false;
        bool zadrzi = false;
    };
    QHash<QString, Odgovor> odgovori;
    QStringList zahtevi;

    ProbniServer() { listen(QHostAddress::LocalHost, 0); }
    QString adresa() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    void pusti()
    {
        for (QTcpSocket* s : std::exchange(m_zadrzani, {}))
            posalji(s, m_zadrzanOdgovor);
    }

protected:
    void incomingConnection(qintptr opis) override
    {
        auto* s = new QTcpSocket(this);
        s->setSocketDescriptor(opis);
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            QByteArray bafer = s->property("bafer").toByteArray() + s->readAll();
            s->setProperty("bafer", bafer);
            if (!bafer.contains("\r\n\r\n"))
                return;
            const QString put = QString::fromLatin1(bafer.left(bafer.indexOf("\r\n")).split(' ').value(1));
            zahtevi << put;
            Odgovor o = odgovori.value(put, Odgovor{404, "nema", false, false});
            if (o.zadrzi) {
                o.zadrzi = false;
                m_zadrzanOdgovor = o;
                m_zadrzani << s;
                return;
            }
            posalji(s, o);
        });
    }

private:
    static void posalji(QTcpSocket* s, const Odgovor& o)
    {
        const qsizetype duzina = o.telo.size() + (o.prekinuto ? 1000 : 0);
        s->write("HTTP/1.1 " + QByteArray::number(o.status) + " X\r\nContent-Length: "
                 + QByteArray::number(duzina) + "\r\nConnection: close\r\n\r\n" + o.telo);
        s->disconnectFromHost();
    }

    QList<QTcpSocket*> m_zadrzani;
    Odgovor m_zadrzanOdgovor;
};

QByteArray procitaj(const QString& put)
{
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nema>");
}

void upisi(const QString& put, const QByteArray& sadrzaj)
{
    QDir().mkpath(QFileInfo(put).absolutePath());
    QFile f(put);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sadrzaj);
}

// A loopback port nobody listens on.
QString zatvorenaAdresa()
{
    ProbniServer s;
    const QString adresa = s.adresa();
    s.close();
    return adresa;
}

const QByteArray STARO("stari izvestaj");
const QByteArray NOVO("<lrf>novi izvestaj</lrf>");

} // namespace

class TstDownloads : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<ProbniServer> m_server;
    std::unique_ptr<Poruke::Snimac> m_poruke;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        Putanje::postaviPodatke(m_dir.path());
        Putanje::postaviKoren(m_dir.path() + QStringLiteral("/win"));
        m_server.reset(new ProbniServer);
        QVERIFY(m_server->isListening());
        QFile ini(Putanje::iniFajl());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[FAJL_SERVER]\r\ntxt=" + m_server->adresa().toLatin1() + "\r\n");
    }

    void init()
    {
        m_poruke.reset(new Poruke::Snimac);
        m_server->odgovori.clear();
        m_server->zahtevi.clear();
    }

    void cleanup() { m_poruke.reset(); }

    // The file server's address is a setting.
    void adresa_iz_podesavanja()
    {
        FajlServer s;
        QCOMPARE(s.url(QStringLiteral("/ESIR/a.lrf")).toString(), m_server->adresa() + QStringLiteral("/ESIR/a.lrf"));
    }

    void preuzimanje_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("prekinuto");
        QTest::addColumn<bool>("bezServera");
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<QByteArray>("fajl");
        QTest::addColumn<int>("punDisk");   // the write step a full disk fails (-1: none)
        const int G = int(Preuzimanje::Ishod::Greska);
        QTest::newRow("200") << 200 << false << false << int(Preuzimanje::Ishod::Gotovo) << NOVO << -1;
        QTest::newRow("404") << 404 << false << false << G << STARO << -1;
        QTest::newRow("prekinuto telo") << 200 << true << false << G << STARO << -1;
        QTest::newRow("nema servera") << 200 << false << true << int(Preuzimanje::Ishod::BezVeze) << STARO << -1;
        QTest::newRow("pun disk: upis") << 200 << false << false << G << STARO << int(CeoFajl::Korak::Upis);
        QTest::newRow("pun disk: pražnjenje") << 200 << false << false << G << STARO
                                               << int(CeoFajl::Korak::Praznjenje);
        QTest::newRow("pun disk: sinhronizacija") << 200 << false << false << G << STARO
                                                   << int(CeoFajl::Korak::Sinhronizacija);
    }

    // Only a whole 200 answer whole on the disk replaces the file; nothing
    // else is left in its folder either way.
    void preuzimanje()
    {
        QFETCH(int, status);
        QFETCH(bool, prekinuto);
        QFETCH(bool, bezServera);
        QFETCH(int, vrsta);
        QFETCH(QByteArray, fajl);
        QFETCH(int, punDisk);
        QTemporaryDir folder;
        const QString cilj = folder.path() + QStringLiteral("/izvestaji/R.lrf");
        if (punDisk >= 0)
            CeoFajl::kvar = [punDisk, cilj](CeoFajl::Korak k, const QString& putanja) {
                return int(k) == punDisk && putanja.startsWith(cilj) ? ENOSPC : 0;
            };
        const auto bezKvara = qScopeGuard([] { CeoFajl::kvar = nullptr; });
        upisi(cilj, STARO);
        m_server->odgovori.insert(QStringLiteral("/ESIR/R.lrf"), {status, NOVO, prekinuto, false});

        FajlServer server;
        server.postaviCekanje(3000);
        if (bezServera)
            server.postaviAdresu(zatvorenaAdresa());
        Preuzimanje p(&server);
        std::optional<Preuzimanje::Ishod> ishod;
        QList<qint64> napredak;
        QCOMPARE(p.preuzmi(QStringLiteral("/ESIR/R.lrf"), cilj, [&](const Preuzimanje::Ishod& o) { ishod = o; },
                           [&](qint64 n) { napredak << n; }),
                 QString());
        // It returns before the answer: the transfer runs on the event loop.
        QVERIFY(!ishod);
        QVERIFY(p.radi());
        QTRY_VERIFY_WITH_TIMEOUT(ishod.has_value(), 5000);
        QVERIFY(!p.radi());
        QCOMPARE(int(ishod->vrsta), vrsta);
        QCOMPARE(ishod->uRedu(), vrsta == int(Preuzimanje::Ishod::Gotovo));
        if (!ishod->uRedu())
            QVERIFY(!ishod->poruka.isEmpty());
        if (punDisk >= 0)
            QCOMPARE(ishod->poruka, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QCOMPARE(procitaj(cilj), fajl);
        QCOMPARE(QDir(folder.path() + QStringLiteral("/izvestaji")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("R.lrf")});
        if (vrsta == int(Preuzimanje::Ishod::Gotovo)) {
            QVERIFY(!napredak.isEmpty());
            QCOMPARE(napredak.last(), qint64(NOVO.size()));
            QCOMPARE(ishod->bajtova, qint64(NOVO.size()));
        }
        // A 404 page is never written, not even into the temporary file.
        if (status == 404)
            QVERIFY(napredak.isEmpty());
    }

    void biblioteke_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<bool>("biblioteka");
        QTest::newRow("dll") << "libeay32.dll" << true;
        QTest::newRow("DLL velikim") << "SSLEAY32.DLL" << true;
        QTest::newRow("so") << "libssl.so" << true;
        QTest::newRow("so sa verzijom") << "libssl.so.3" << true;
        QTest::newRow("dylib") << "libx.dylib" << true;
        QTest::newRow("windows putanja") << "c:\\Quelmari\\Quelmari\\libeay32.dll" << true;
        QTest::newRow("izvestaj") << "LR_SpecifikacijaRacuna.lrf" << false;
        QTest::newRow("slika") << "logo.png" << false;
    }

    void biblioteke()
    {
        QFETCH(QString, ime);
        QFETCH(bool, biblioteka);
        QCOMPARE(Preuzimanje::jeBiblioteka(ime), biblioteka);
    }

    // A library is refused before any request; nothing is written.
    void biblioteka_se_ne_preuzima()
    {
        QTemporaryDir folder;
        FajlServer server;
        Preuzimanje p(&server);
        bool pozvan = false;
        QCOMPARE(p.preuzmi(QStringLiteral("/ESIR/libeay32.dll"), folder.path() + QStringLiteral("/libeay32.dll"),
                           [&](const Preuzimanje::Ishod&) { pozvan = true; }),
                 Preuzimanje::PORUKA_BIBLIOTEKA);
        QTest::qWait(50);
        QVERIFY(!pozvan);
        QVERIFY(!p.radi());
        QVERIFY(m_server->zahtevi.isEmpty());
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // ------------------------------------------------------------ the screen

    void ekran_preuzima()
    {
        TFDownloads* f = TFDownloads::instanca();
        QCOMPARE(f->windowTitle(), QStringLiteral("Downloads"));
        f->show();
        QCOMPARE(f->StringGrid3->rowCount(), 6);
        QCOMPARE(f->StringGrid3->item(5, 1)->text(), QStringLiteral("Specifikacija racuna"));

        // Nothing chosen.
        f->SpeedButton1->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Izaberite koji izvestaj zelite da preuzmete")});
        QVERIFY(m_server->zahtevi.isEmpty());

        const QString cilj = TFDownloads::folder() + QStringLiteral("/LR_SpecifikacijaRacuna.lrf");
        QCOMPARE(cilj, Putanje::mapiraj(QStringLiteral("c:\\Quelmari\\Quelmari\\LR_SpecifikacijaRacuna.lrf")));
        upisi(cilj, STARO);
        m_server->odgovori.insert(QStringLiteral("/ESIR/LR_SpecifikacijaRacuna.lrf"), {200, NOVO, false, true});
        f->StringGrid3Click(5);
        QCOMPARE(f->Label97->text(), QStringLiteral("LR_SpecifikacijaRacuna.lrf"));
        const int upisa = f->ProgressBar1->value();
        m_poruke->obrisi();
        f->SpeedButton1->click();
        // While the answer is awaited nothing else can be started or closed.
        QTRY_COMPARE(m_server->zahtevi, QStringList{QStringLiteral("/ESIR/LR_SpecifikacijaRacuna.lrf")});
        QVERIFY(f->preuzimaSe());
        for (QWidget* w : std::initializer_list<QWidget*>{f->SpeedButton1, f->SpeedButton3, f->OPCIJA26, f->StringGrid3})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        f->close();
        QVERIFY(f->isVisible());
        m_server->pusti();
        QTRY_VERIFY(!f->preuzimaSe());
        for (QWidget* w : std::initializer_list<QWidget*>{f->SpeedButton1, f->SpeedButton3, f->OPCIJA26, f->StringGrid3})
            QVERIFY(w->isEnabled());
        QCOMPARE(procitaj(cilj), NOVO);
        QCOMPARE(f->Label96->text(),
                 QStringLiteral("Downloaded so far: 24 Bytes\n\nPreuzeli ste : LR_SpecifikacijaRacuna.lrf"));
        QCOMPARE(f->Label147->text(), QStringLiteral("is connected"));
        QVERIFY(f->ProgressBar1->value() > upisa);
        QVERIFY(m_poruke->tekstovi.isEmpty());
        f->OPCIJA26->click();
        QVERIFY(!f->isVisible());

        // The reports use the downloaded template before their own.
        Izvestaj r;
        QVERIFY(r.ucitaj(QStringLiteral("LR_SpecifikacijaRacuna")));
        QCOMPARE(r.putanja(), cilj);
        QCOMPARE(r.izvor().toUtf8(), NOVO);
        // A template nobody downloaded comes from the template folder.
        QDir().mkpath(m_dir.filePath(QStringLiteral("sabloni")));
        Izvestaj::postaviFolder(m_dir.filePath(QStringLiteral("sabloni")));
        upisi(m_dir.filePath(QStringLiteral("sabloni/Sopstveni.lrf")), "svoj");
        QVERIFY(r.ucitaj(QStringLiteral("Sopstveni")));
        QCOMPARE(r.putanja(), m_dir.filePath(QStringLiteral("sabloni/Sopstveni.lrf")));
        Izvestaj::postaviFolder(QString());
    }

    // A failed download is never reported as done, and the old file stays.
    void ekran_neuspeh_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("prekinuto");
        QTest::newRow("404") << 404 << false;
        QTest::newRow("prekinuto telo") << 200 << true;
    }

    void ekran_neuspeh()
    {
        QFETCH(int, status);
        QFETCH(bool, prekinuto);
        TFDownloads* f = TFDownloads::instanca();
        f->show();
        const QString cilj = TFDownloads::folder() + QStringLiteral("/LRZaduzi_SOBU.lrf");
        upisi(cilj, STARO);
        m_server->odgovori.insert(QStringLiteral("/ESIR/LRZaduzi_SOBU.lrf"), {status, NOVO, prekinuto, false});
        f->StringGrid3Click(2);
        f->SpeedButton1->click();
        QTRY_COMPARE(m_poruke->tekstovi.size(), 1);
        QTRY_VERIFY(!f->preuzimaSe());
        QCOMPARE(m_poruke->vrste.first(), Poruke::Vrsta::Greska);
        QVERIFY(!f->Label96->text().contains(QStringLiteral("Preuzeli ste")));
        QVERIFY(f->Label96->text().endsWith(QStringLiteral("Nije preuzet : LRZaduzi_SOBU.lrf")));
        QCOMPARE(procitaj(cilj), STARO);
        QVERIFY(f->SpeedButton1->isEnabled());
        f->OPCIJA26->click();
    }

    // The client libraries of the list are refused with a message.
    void ekran_biblioteka()
    {
        TFDownloads* f = TFDownloads::instanca();
        f->show();
        f->StringGrid3Click(3);
        QCOMPARE(f->Label97->text(), QStringLiteral("libeay32.dll"));
        f->SpeedButton1->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{Preuzimanje::PORUKA_BIBLIOTEKA});
        QTest::qWait(50);
        QVERIFY(m_server->zahtevi.isEmpty());
        QVERIFY(!QFileInfo::exists(TFDownloads::folder() + QStringLiteral("/libeay32.dll")));
        QVERIFY(f->SpeedButton1->isEnabled());
        f->OPCIJA26->click();
    }

    void ekran_bez_veze()
    {
        TFDownloads* f = TFDownloads::instanca();
        f->server()->postaviAdresu(zatvorenaAdresa());
        const auto vrati = qScopeGuard([&] { f->server()->postaviAdresu(m_server->adresa()); });
        f->show();
        f->StringGrid3Click(0);
        f->SpeedButton1->click();
        QTRY_VERIFY(!f->preuzimaSe());
        QCOMPARE(f->Label147->text(), QStringLiteral("no connection"));
        QVERIFY(f->Label147->isVisible());
        QVERIFY(!f->Label96->text().contains(QStringLiteral("Preuzeli ste")));
        QVERIFY(m_poruke->tekstovi.isEmpty());
        QVERIFY(!QFileInfo::exists(TFDownloads::folder() + QStringLiteral("/LRProdato_Stanica_SLIP.lrf")));
        f->OPCIJA26->click();
    }
};

QTEST_MAIN(TstDownloads)
#include "tst_downloads.moc"
