// Login: stored passwords, the two identities, the sales screen made behind
// the form only when the login is confirmed, the password change, and the
// maker's file server (version line, news, logos) answered by a server on
// this machine's loopback address.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/ekrani/ljudi/kod_fpromena.h"
#include "kod/ekrani/ljudi/kod_prijava.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/pokretanje_prodaje.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/ljudi/prijava_posao.h"
#include "kod/posao/sala/storno_posao.h"
#include "kod/posao/veze/verzija.h"
#include "platforma/pokretac.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "podrska/kasa_za_test.h"
#include "podrska/testbaza.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

// A plain HTTP server on 127.0.0.1 answering each path from a table; a
// path marked silent gets no answer at all.
class ProbniServer : public QTcpServer {
public:
    // One canned reply. Status and body go into the status line and Content-Length. With cuti set,
    // the request is read but nothing is ever written, so the client sees an open connection with
    // no answer and must give up on its own timer.
    struct Odgovor {
        int status = 200;
        QByteArray telo;
        bool cuti = false;
    };
    // Keyed by the request path exactly as the client sent it in the request line. init clears it,
    // so each test starts with every path answering 404.
    QHash<QString, Odgovor> odgovori;

    // Port 0 lets the system pick a free port. adresa reads that port back through serverPort, so
    // it only means something once listen succeeded, which initTestCase checks with isListening.
    ProbniServer() { listen(QHostAddress::LocalHost, 0); }
    QString adresa() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

protected:
    // Each connection gets its own socket parented to the server, and sockets are released with
    // it. A request may arrive over several readyRead calls, so the bytes are collected in a
    // property on the socket. The code waits for the blank line that ends the headers, and any
    // request body is ignored.
    void incomingConnection(qintptr opis) override
    {
        auto* s = new QTcpSocket(this);
        s->setSocketDescriptor(opis);
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            QByteArray bafer = s->property("bafer").toByteArray() + s->readAll();
            s->setProperty("bafer", bafer);
            if (!bafer.contains("\r\n\r\n"))
                return;
            // For a request line such as "GET /a HTTP/1.1", splitting on spaces and taking
            // value(1) gives "/a". A line without spaces yields an empty path, which finds no
            // entry and so gets the 404 fallback.
            const QString put = QString::fromLatin1(bafer.left(bafer.indexOf("\r\n")).split(' ').value(1));
            // Paths nobody registered get status 404 with a short body, so a test that registers
            // nothing still receives a complete answer rather than silence.
            const Odgovor o = odgovori.value(put, Odgovor{404, "nema", false});
            if (o.cuti)
                return;
            // The reason phrase is a fixed placeholder. Content-Length together with Connection:
            // close lets the client know where the body ends, and disconnectFromHost sends pending
            // bytes before closing.
            s->write("HTTP/1.1 " + QByteArray::number(o.status) + " X\r\nContent-Length: "
                     + QByteArray::number(o.telo.size()) + "\r\nConnection: close\r\n\r\n" + o.telo);
            s->disconnectFromHost();
        });
    }
};

// These names are the row keys in the pristup table. The helpers also map them to pad buttons:
// GradBtn15 selects KONOBAR and GradBtn18 selects ADMINISTRATOR.
const QString KONOBAR = QStringLiteral("konobar");
const QString ADMINISTRATOR = QStringLiteral("administrator");

} // namespace

// Every slot shares one database, one local HTTP server and the ini written in initTestCase. init
// resets both login rows, and init/cleanup give each test fresh recorders for message boxes and
// program launches.
class TstPrijava : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled by TestKasa::pripremi together with m_dir in initTestCase and kept for the whole run;
    // the helpers reach the connection through DM.
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<ProbniServer> m_server;
    // Recreated in init and dropped in cleanup, so tekstovi and pozivi only hold what the current
    // test produced.
    std::unique_ptr<Poruke::Snimac> m_poruke;
    std::unique_ptr<Pokretac::Snimac> m_pokretac;

    static QSqlDatabase db() { return DM->veza(); }

    // Returns the raw stored value, clear text or hash, so a test can tell whether a check or a
    // change rewrote the row.
    static QString sacuvano(const QString& ime)
    {
        return Baza::vrednost(db(), QStringLiteral("SELECT Lozinka FROM pristup WHERE Ime=:I"),
                              {{QStringLiteral("I"), ime}}).toString();
    }

    // Delete followed by insert leaves exactly one row for the name, whatever an earlier test
    // left. The password is stored exactly as given, so the rows init writes hold clear text.
    static void postavi(const QString& ime, int indikator, const QString& lozinka)
    {
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM pristup WHERE Ime=:I"), {{QStringLiteral("I"), ime}});
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO pristup (Ime, Lozinka, Indikator) VALUES (:I, :L, :N)"),
                     {{QStringLiteral("I"), ime}, {QStringLiteral("L"), lozinka}, {QStringLiteral("N"), indikator}});
    }

    // Types digits on the form's pad.
    static void kucaj(QWidget* forma, const QString& cifre)
    {
        // The list index is the digit. '0' presses GradBtn13, '1' to '8' press GradBtn2 to
        // GradBtn9, and '9' presses GradBtn12. For example, "1234" clicks GradBtn2, GradBtn3,
        // GradBtn4 and GradBtn5.
        static const QStringList imena{QStringLiteral("GradBtn13"), QStringLiteral("GradBtn2"), QStringLiteral("GradBtn3"),
                                       QStringLiteral("GradBtn4"), QStringLiteral("GradBtn5"), QStringLiteral("GradBtn6"),
                                       QStringLiteral("GradBtn7"), QStringLiteral("GradBtn8"), QStringLiteral("GradBtn9"),
                                       QStringLiteral("GradBtn12")};
        for (const QChar c : cifre) {
            // digitValue is the index into imena, so cifre may hold only the digits 0 to 9.
            auto* b = forma->findChild<QPushButton*>(imena.at(c.digitValue()));
            QVERIFY(b);
            // Comparing the caption with the digit makes a rearranged pad fail here instead of
            // quietly typing other digits.
            QCOMPARE(b->text(), QString(c));
            b->click();
        }
    }

    // Owns one login form and records what it emits. sesija keeps the session from prijavljen, and
    // potvrda counts confirmations. The lambdas capture this and use the form as context, so the
    // connections end when f is destroyed.
    struct Forma {
        std::unique_ptr<TFPrijava> f{new TFPrijava};
        std::optional<Sesija> sesija;
        int potvrda = 0;
        // cekanje is handed to the form's server through postaviCekanje. A non-empty adresa
        // replaces the server address; an empty one leaves the address the form already has.
        explicit Forma(int cekanje = 3000, const QString& adresa = QString())
        {
            f->server()->postaviCekanje(cekanje);
            if (!adresa.isEmpty())
                f->server()->postaviAdresu(adresa);
            connect(f.get(), &TFPrijava::prijavljen, f.get(), [this](const Sesija& s) { sesija = s; });
            connect(f.get(), &TFPrijava::potvrda, f.get(), [this] { ++potvrda; });
            // Shown because tests judge the outcome by visibility; a successful login hides the
            // form.
            f->show();
        }
    };

    // Whether the identity logs in with the password.
    static bool prijavljuje(const QString& ime, const QString& lozinka)
    {
        Forma f;
        f.f->findChild<QPushButton*>(ime == KONOBAR ? QStringLiteral("GradBtn15") : QStringLiteral("GradBtn18"))->click();
        f.f->Edit1->setText(lozinka);
        f.f->GradBtn10Click();
        return f.sesija.has_value();
    }

    // A loopback port nobody listens on.
    static QString zatvorenaAdresa()
    {
        // Listens just long enough to obtain a free port, then closes it, so connections to the
        // returned address are refused. This gives the "no server" rows.
        ProbniServer s;
        const QString adresa = s.adresa();
        s.close();
        return adresa;
    }

    // Runs `korak` on the modal dialog as soon as it is shown.
    template <typename F>
    static void uDijalogu(F korak, bool* bio = nullptr)
    {
        // A zero-delay timer fires from the next event loop pass, which includes the loop of a
        // modal dialog opened by the caller's next action, so uDijalogu must be called before that
        // action. If nothing modal is showing when it fires, bio becomes false and korak is
        // skipped; tests use that to prove no dialog opened.
        QTimer::singleShot(0, [korak, bio] {
            QWidget* d = QApplication::activeModalWidget();
            if (bio)
                *bio = d != nullptr;
            if (d)
                korak(d);
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, m_dm));
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        m_server.reset(new ProbniServer);
        QVERIFY(m_server->isListening());
        // The FAJL_SERVER entry points the form at m_server. The UPDATER line holds a quoted path
        // followed by arguments; verzija expects it launched as that program with "--posle" and
        // the next word as arguments.
        QFile ini(Putanje::iniFajl());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[FAJL_SERVER]\r\ntxt=" + m_server->adresa().toLatin1() + "\r\n"
                  "[UPDATER]\r\ntxt=\"C:\\Program Files\\Quelmari\\Updater.exe\" --posle Lotvar\r\n");
        ini.close();
    }

    // Both identities go back to known clear-text passwords before each test, because earlier
    // tests hash, change or delete them.
    void init()
    {
        m_poruke.reset(new Poruke::Snimac);
        m_pokretac.reset(new Pokretac::Snimac);
        m_server->odgovori.clear();
        postavi(KONOBAR, 0, QStringLiteral("1234"));
        postavi(ADMINISTRATOR, 1, QStringLiteral("9876"));
    }

    void cleanup()
    {
        m_pokretac.reset();
        m_poruke.reset();
    }

    // Clear text must match exactly, including letter case, and an empty stored value matches only
    // an empty entry. Stored values in the pbkdf2$sha256$iterations form are checked as hashes
    // only. Damaged ones, another algorithm name or zero iterations are rejected even when the
    // entry repeats the stored text.
    void lozinka_data()
    {
        QTest::addColumn<QString>("sacuvano");
        QTest::addColumn<QString>("uneto");
        QTest::addColumn<bool>("odgovara");
        const QString hes = Lozinke::hesiraj(QStringLiteral("1234"));
        QTest::newRow("hes, tačna") << hes << "1234" << true;
        QTest::newRow("hes, pogrešna") << hes << "1235" << false;
        QTest::newRow("hes, prazna") << hes << "" << false;
        QTest::newRow("hes, duža") << hes << "12345" << false;
        QTest::newRow("čista, tačna") << "Ab12" << "Ab12" << true;
        QTest::newRow("čista, druga slova") << "Ab12" << "ab12" << false;
        QTest::newRow("čista prazna, prazno") << "" << "" << true;
        QTest::newRow("čista prazna, nešto") << "" << "1" << false;
        // A damaged hash is never compared as clear text.
        const QString los = QStringLiteral("pbkdf2$sha256$x$y$z");
        QTest::newRow("oštećen hes, prepisan") << los << los << false;
        // Derived from a valid hash by text replacement. The zero-iteration row only changes
        // anything while hesiraj writes 100000 iterations between dollar signs.
        QTest::newRow("drugi algoritam") << QString(hes).replace(QStringLiteral("sha256"), QStringLiteral("md5")) << "1234" << false;
        QTest::newRow("nula iteracija") << QString(hes).replace(QStringLiteral("$100000$"), QStringLiteral("$0$")) << "1234" << false;
    }

    void lozinka()
    {
        QFETCH(QString, sacuvano);
        QFETCH(QString, uneto);
        QFETCH(bool, odgovara);
        QCOMPARE(Lozinke::odgovara(uneto, sacuvano), odgovara);
    }

    // Two hashes of the same password differ, so each carries its own salt, yet both verify.
    // Splitting on '$' gives five fields: the scheme, the algorithm, the iteration count from
    // ITERACIJE, and two more.
    void hesJeSoljen()
    {
        const QString a = Lozinke::hesiraj(QStringLiteral("1234"));
        const QString b = Lozinke::hesiraj(QStringLiteral("1234"));
        QVERIFY(a != b);
        QVERIFY(a.startsWith(QStringLiteral("pbkdf2$sha256$%1$").arg(Lozinke::ITERACIJE)));
        QCOMPARE(a.split(QLatin1Char('$')).size(), 5);
        QVERIFY(Lozinke::odgovara(QStringLiteral("1234"), a));
        QVERIFY(Lozinke::odgovara(QStringLiteral("1234"), b));
    }

    // dugme picks the identity and enter chooses the Return key instead of the confirm button.
    // indikator is the expected session value: 0 for the waiter identity, 1 for the administrator.
    void prijava_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("lozinka");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<bool>("uspeh");
        QTest::addColumn<int>("indikator");
        QTest::newRow("konobar, tačna") << "GradBtn15" << "1234" << false << true << 0;
        QTest::newRow("konobar, tačna, Enter") << "GradBtn15" << "1234" << true << true << 0;
        QTest::newRow("konobar, administratorova") << "GradBtn15" << "9876" << false << false << 0;
        QTest::newRow("administrator, tačna") << "GradBtn18" << "9876" << false << true << 1;
        QTest::newRow("administrator, konobarova") << "GradBtn18" << "1234" << false << false << 1;
        QTest::newRow("administrator, prazna") << "GradBtn18" << "" << false << false << 1;
    }

    void prijava()
    {
        QFETCH(QString, dugme);
        QFETCH(QString, lozinka);
        QFETCH(bool, enter);
        QFETCH(bool, uspeh);
        QFETCH(int, indikator);
        // The working folder is removed first, so the test can show that only a successful login
        // creates it.
        const QString kasa = Putanje::mapirajFolder(PrijavaPosao::RADNI_FOLDER);
        QDir(kasa).removeRecursively();

        Forma f;
        f.f->findChild<QPushButton*>(dugme)->click();
        // KORISNIK shows the name chosen by the identity button; a failed try must leave it
        // unchanged.
        const QString ime = f.f->KORISNIK->text();
        QCOMPARE(ime, dugme == QLatin1String("GradBtn15") ? KONOBAR : ADMINISTRATOR);
        kucaj(f.f.get(), lozinka);
        QCOMPARE(f.f->Edit1->text(), lozinka);
        if (enter)
            QTest::keyClick(f.f->Edit1, Qt::Key_Return);
        else
            f.f->GradBtn10->click();

        // Each confirmation emits potvrda exactly once and clears Edit1, whether or not the
        // password matched.
        QCOMPARE(f.potvrda, 1);
        QVERIFY(f.f->Edit1->text().isEmpty());
        if (uspeh) {
            QVERIFY(f.sesija.has_value());
            QCOMPARE(f.sesija->ime, ime);
            QCOMPARE(f.sesija->indikator, indikator);
            QVERIFY(f.sesija->prijavljen);
            QCOMPARE(f.sesija->administrator(), indikator == 1);
            QVERIFY(QFileInfo(kasa).isDir());
            QVERIFY(!f.f->isVisible());
            QVERIFY(m_poruke->tekstovi.isEmpty());
        } else {
            QVERIFY(!f.sesija.has_value());
            QVERIFY(f.f->isVisible());
            QCOMPARE(f.f->KORISNIK->text(), ime);
            QCOMPARE(f.f->KOMENTAR->text(), QStringLiteral("Pogresna lozinka,pokusajte ponovo"));
            // A failed try starts Timer1 at 7000 ms. Calling Timer1Timer directly stands for its
            // expiry and must clear KOMENTAR without waiting seven seconds.
            QVERIFY(f.f->Timer1->isActive());
            QCOMPARE(f.f->Timer1->interval(), 7000);
            f.f->Timer1Timer();
            QVERIFY(f.f->KOMENTAR->text().isEmpty());
            QVERIFY(!QFileInfo::exists(kasa));
        }
    }

    // The login form in front of the sales screen as the program starts:
    // keys typed while the form shows go into the password at once (no
    // sales screen is built behind it meanwhile); the confirm makes the
    // sales screen, and a login that goes through shows it in the form's
    // place, a wrong password leaves the form answering.
    void prodajaPosleProvere_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("lozinka");
        QTest::addColumn<bool>("uspeh");
        QTest::newRow("konobar, tačna") << "GradBtn15" << "1234" << true;
        QTest::newRow("administrator, tačna") << "GradBtn18" << "9876" << true;
        QTest::newRow("konobar, pogrešna") << "GradBtn15" << "9876" << false;
    }
    // PokretanjeProdaje is attached to the form, and its callback counts each TFRacun it builds.
    // prodaja() stays null until the confirm button is pressed.
    void prodajaPosleProvere()
    {
        QFETCH(QString, dugme);
        QFETCH(QString, lozinka);
        QFETCH(bool, uspeh);
        Forma f;
        int napravljena = 0;
        PokretanjeProdaje pokretanje(f.f.get(), [&](TFRacun&) { ++napravljena; });
        // Waiting for exposure and draining events gives any deferred start-up work its chance to
        // run before typing begins, so the checks below are meaningful.
        QVERIFY(QTest::qWaitForWindowExposed(f.f.get()));
        QCoreApplication::processEvents();
        f.f->findChild<QPushButton*>(dugme)->click();
        for (const QChar c : lozinka) {
            // Keys go straight into Edit1. After each one, prodaja() must still be null, so typing
            // never waits on building the sales screen.
            QTest::keyClick(f.f->Edit1, c.toLatin1());
            QCoreApplication::processEvents();
            QVERIFY(!pokretanje.prodaja());
        }
        QCOMPARE(f.f->Edit1->text(), lozinka);
        // FRacun is global; it must also stay null until the confirm.
        QVERIFY(!FRacun);
        f.f->GradBtn10->click();
        QVERIFY(pokretanje.prodaja());
        QCOMPARE(FRacun, pokretanje.prodaja());
        // The sales screen is built exactly once, even when the password is wrong. It is shown
        // only when a session came out, and the form stays visible in its place otherwise.
        QCOMPARE(napravljena, 1);
        QCOMPARE(f.sesija.has_value(), uspeh);
        QCOMPARE(pokretanje.prodaja()->isVisible(), uspeh);
        QCOMPARE(f.f->isVisible(), !uspeh);
        if (!uspeh) {
            // Still answering, and a second try uses the same sales screen.
            kucaj(f.f.get(), QStringLiteral("1234"));
            QCOMPARE(f.f->Edit1->text(), QStringLiteral("1234"));
            f.f->GradBtn10->click();
            QVERIFY(f.sesija.has_value());
            QVERIFY(pokretanje.prodaja()->isVisible());
            QCOMPARE(napravljena, 1);
        }
        // Hidden so the sales screen does not stay on screen after the test.
        pokretanje.prodaja()->hide();
    }

    // No identity button is pressed. The confirm still counts once, but it yields no session, no
    // comment text and no message box.
    void potvrdaBezIdentiteta()
    {
        Forma f;
        kucaj(f.f.get(), QStringLiteral("1234"));
        f.f->GradBtn10->click();
        QCOMPARE(f.potvrda, 1);
        QVERIFY(!f.sesija.has_value());
        QVERIFY(f.f->KOMENTAR->text().isEmpty());
        QVERIFY(m_poruke->tekstovi.isEmpty());
    }

    // One check for every stored password, here for both places that keep
    // one: the login identity's row and the deletion password.  A value
    // still in clear that matches is replaced by its hash (its column made
    // wide enough first) and the hash works from then on; a wrong entry
    // leaves the clear value as it was; a hash stays the same hash; nothing
    // stored matches an empty entry, as it always did.
    void prevodjenjeLozinke_data()
    {
        QTest::addColumn<bool>("brisanje");       // the deletion password, not a login
        QTest::addColumn<QVariant>("pre");        // stored before
        QTest::addColumn<QString>("uneto");
        QTest::addColumn<bool>("prihvacena");
        QTest::addColumn<bool>("postajeHes");
        const QString hes = Lozinke::hesiraj(QStringLiteral("1234"));
        for (const bool brisanje : {false, true}) {
            const auto red = [brisanje](const char* ime) -> QTestData& {
                const QString mesto = brisanje ? QStringLiteral("brisanje") : QStringLiteral("prijava");
                return QTest::newRow(qPrintable(mesto + QStringLiteral(", ") + QString::fromUtf8(ime))) << brisanje;
            };
            red("čista, tačna") << QVariant(QStringLiteral("1234")) << "1234" << true << true;
            red("čista, kraća") << QVariant(QStringLiteral("1234")) << "123" << false << false;
            red("čista, duža") << QVariant(QStringLiteral("1234")) << "12345" << false << false;
            red("čista, malo slovo") << QVariant(QStringLiteral("Ab")) << "ab" << false << false;
            red("heš, tačna") << QVariant(hes) << "1234" << true << false;
            red("heš, pogrešna") << QVariant(hes) << "4321" << false << false;
            red("prazna, prazno") << QVariant(QString("")) << "" << true << true;
            red("NULL, prazno") << QVariant() << "" << true << true;
            red("prazna, nešto") << QVariant(QString("")) << "1" << false << false;
        }
    }

    void prevodjenjeLozinke()
    {
        QFETCH(bool, brisanje);
        QFETCH(QVariant, pre);
        QFETCH(QString, uneto);
        QFETCH(bool, prihvacena);
        QFETCH(bool, postajeHes);
        // Selects one of the two places a password is kept. The deletion password has no WHERE, so
        // the UPDATE writes every row of its table; the login case only touches the waiter's row.
        const QString tabela = brisanje ? QStringLiteral("password") : QStringLiteral("pristup");
        const QString kolona = brisanje ? QStringLiteral("BrisanjeStavke") : QStringLiteral("Lozinka");
        const QString gde = brisanje ? QString() : QStringLiteral(" WHERE Ime='konobar'");
        const auto procitaj = [&] {
            return Baza::vrednost(db(), QStringLiteral("SELECT %1 FROM %2%3").arg(kolona, tabela, gde));
        };
        // Reads the declared column length for the current database from information_schema. The
        // widening check relies on this query.
        const auto sirina = [&] {
            return Baza::vrednost(db(), QStringLiteral(
                "SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                " AND TABLE_NAME = :T AND COLUMN_NAME = :K"), {{"T", tabela}, {"K", kolona}}).toInt();
        };
        // The deletion place is checked through StornoPosao::proveriLozinku, and the login place
        // through PrijavaPosao::proveri, counting only the Prijavljen outcome as acceptance.
        const auto proveri = [&](const QString& lozinka) {
            return brisanje ? StornoPosao::proveriLozinku(db(), lozinka)
                            : PrijavaPosao::proveri(db(), KONOBAR, lozinka).ishod == PrijavaPosao::Ishod::Prijavljen;
        };
        // A database from before the hashes, its columns too narrow for
        // one: the start's schema step widens them, keeping the values.
        Baza::izvrsi(db(), QStringLiteral("UPDATE %1 SET %2=:L%3").arg(tabela, kolona, gde), {{"L", pre}});
        // Only clear values are squeezed into VARCHAR(20); a hash would not fit. Shema::napravi
        // must then widen the column to 255 and keep the stored value.
        if (!Lozinke::jeHes(pre.toString())) {
            Baza::izvrsi(db(), QStringLiteral("ALTER TABLE %1 MODIFY %2 VARCHAR(20) NULL").arg(tabela, kolona));
            Shema::napravi(db());
            QCOMPARE(sirina(), 255);
        }

        // An accepted clear value is now a hash of the entry. A second check still passes, the
        // entry with a "0" appended fails, and repeated checks leave the hash text unchanged.
        QCOMPARE(proveri(uneto), prihvacena);
        const QVariant posle = procitaj();
        if (postajeHes) {
            QVERIFY2(Lozinke::jeHes(posle.toString()), qPrintable(posle.toString()));
            QVERIFY(Lozinke::odgovara(uneto, posle.toString()));
            QCOMPARE(sirina(), 255);
            QVERIFY(proveri(uneto));
            QVERIFY(!proveri(uneto + QStringLiteral("0")));
            QCOMPARE(procitaj(), posle);
        } else {
            // A rejected entry or an existing hash leaves the stored value as it was. NULL stays
            // NULL, which is why isNull is compared as well as the text.
            QCOMPARE(posle.isNull(), pre.isNull());
            QCOMPARE(posle.toString(), pre.toString());
            QCOMPARE(sirina(), 255);
        }
        // The login UPDATE was limited to the waiter's row, so the administrator's clear "9876"
        // must be untouched.
        if (!brisanje)
            QCOMPARE(sacuvano(ADMINISTRATOR), QStringLiteral("9876"));
    }

    // The hash goes only where the clear value that was checked still is: a
    // password another till changed meanwhile stays.
    void prevodjenjeCuvaNovuLozinku()
    {
        // The stored value is now 5555, while the check is given 1234 both as the entry and as the
        // value it is compared against. Mesto names the table, column, row condition and its bound
        // value.
        postavi(KONOBAR, 0, QStringLiteral("5555"));
        const Lozinke::Mesto mesto{QStringLiteral("pristup"), QStringLiteral("Lozinka"), QStringLiteral("Ime=:I"),
                                   {{QStringLiteral("I"), KONOBAR}}};
        // The entry matches the value it was compared with, so the check succeeds. The rewrite
        // finds no row still holding 1234, so 5555 remains.
        QVERIFY(Lozinke::proveri(db(), QStringLiteral("1234"), QStringLiteral("1234"), mesto));
        QCOMPARE(sacuvano(KONOBAR), QStringLiteral("5555"));
    }

    // A new database gets both identities once, with passwords that work and
    // are stored only as hashes; a second run changes nothing.
    void noveIdentiteteJednom()
    {
        // Only the waiter row is missing, so napraviIdentitete returns one pair: the name and a
        // generated 6-character password. The stored copy is a hash, and the existing
        // administrator row keeps working.
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM pristup WHERE Ime=:I"), {{QStringLiteral("I"), KONOBAR}});
        const auto nove = PrijavaPosao::napraviIdentitete(db());
        QCOMPARE(nove.size(), 1);
        QCOMPARE(nove.first().first, KONOBAR);
        QCOMPARE(nove.first().second.size(), 6);
        QVERIFY(Lozinke::jeHes(sacuvano(KONOBAR)));
        QVERIFY(prijavljuje(KONOBAR, nove.first().second));
        QVERIFY(prijavljuje(ADMINISTRATOR, QStringLiteral("9876")));
        QVERIFY(PrijavaPosao::napraviIdentitete(db()).isEmpty());
    }

    // Without its row an identity logs nobody in, not even with the
    // password of the row that happens to come first.
    void bezRedaNemaPrijave_data()
    {
        QTest::addColumn<QString>("lozinka");
        QTest::newRow("lozinka prvog reda") << "9876";
        QTest::newRow("prazna") << "";
    }

    void bezRedaNemaPrijave()
    {
        QFETCH(QString, lozinka);
        // The administrator row gets the tried password, so a lookup that fell back to another row
        // would succeed. Instead the missing identity reports KOMENTAR's message.
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM pristup WHERE Ime='konobar'"));
        postavi(ADMINISTRATOR, 1, lozinka);
        Forma f;
        f.f->GradBtn15Click();
        f.f->Edit1->setText(lozinka);
        f.f->GradBtn10Click();
        QVERIFY(!f.sesija.has_value());
        QCOMPARE(f.f->KOMENTAR->text(), QStringLiteral("Ne postoji registrovani korisnik"));

        f.f->Edit1->setText(lozinka);
        bool dijalog = false;
        uDijalogu([](QWidget* d) { d->close(); }, &dijalog);
        f.f->GradBtn17Click();
        // The pause lets the zero-delay timer fire. dijalog staying false shows that the
        // password-change button opened no dialog for a missing identity either.
        QTest::qWait(20);
        QVERIFY(!dijalog);
        QCOMPARE(f.f->KOMENTAR->text(), QStringLiteral("Ne postoji registrovani korisnik"));
    }

    void promenaLozinke_data()
    {
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("ponovljena");
        QTest::addColumn<bool>("upisana");
        QTest::newRow("iste") << "5555" << "5555" << true;
        QTest::newRow("različite") << "5555" << "5556" << false;
        QTest::newRow("prazne") << "" << "" << false;
        QTest::newRow("samo ponovljena") << "" << "5555" << false;
    }

    void promenaLozinke()
    {
        QFETCH(QString, nova);
        QFETCH(QString, ponovljena);
        QFETCH(bool, upisana);

        // The administrator's current password is typed first. GradBtn17 then opens TFPromena
        // modally, and its click returns only once the dialog closes, so the checks run after
        // uDijalogu finishes.
        Forma f;
        f.f->GradBtn18Click();
        kucaj(f.f.get(), QStringLiteral("9876"));
        bool zatvoren = false;
        bool dijalog = false;
        // Fills both fields and confirms with GradBtn10. If the dialog is still visible, the entry
        // was rejected, and GradBtn14 closes it so the modal loop ends.
        uDijalogu([&](QWidget* w) {
            auto* d = qobject_cast<TFPromena*>(w);
            QVERIFY(d);
            d->Edit1->setText(nova);
            d->Edit2->setText(ponovljena);
            d->GradBtn10->click();
            zatvoren = !d->isVisible();
            if (!zatvoren)
                d->GradBtn14->click();
        }, &dijalog);
        f.f->GradBtn17->click();
        QVERIFY(dijalog);
        QCOMPARE(zatvoren, upisana);
        // A rejected change shows exactly one message box text; an accepted one shows none.
        QCOMPARE(m_poruke->tekstovi, upisana ? QStringList() : QStringList{QStringLiteral("Password nije pravilno unešes.")});
        QCOMPARE(sacuvano(KONOBAR), QStringLiteral("1234"));
        if (!upisana) {
            // odgovara accepts the old password in either stored form, so this holds whether or
            // not opening the dialog rewrote it as a hash.
            QVERIFY(Lozinke::odgovara(QStringLiteral("9876"), sacuvano(ADMINISTRATOR)));
            return;
        }
        // The new password is stored only as a hash, the old one stops working, and the new one
        // logs in.
        QVERIFY(Lozinke::jeHes(sacuvano(ADMINISTRATOR)));
        QVERIFY(!prijavljuje(ADMINISTRATOR, QStringLiteral("9876")));
        QVERIFY(prijavljuje(ADMINISTRATOR, nova));
    }

    void promenaTraziTrenutnuLozinku()
    {
        // Opening the change dialog requires the identity's current password. A wrong one shows
        // KOMENTAR's message and leaves the stored row alone.
        Forma f;
        f.f->GradBtn15Click();
        f.f->Edit1->setText(QStringLiteral("9999"));
        bool dijalog = false;
        uDijalogu([](QWidget* d) { d->close(); }, &dijalog);
        f.f->GradBtn17Click();
        QTest::qWait(20);
        QVERIFY(!dijalog);
        QCOMPARE(f.f->KOMENTAR->text(), QStringLiteral("Pogresna lozinka,pokusajte ponovo"));
        QCOMPARE(sacuvano(KONOBAR), QStringLiteral("1234"));
    }

    void dijalogPromeneKuca()
    {
        // GradBtn2Click receives the digit text to append. Edit1 holds at most 14 characters,
        // Edit2 is masked, and GradBtn11Click clears Edit1.
        TFPromena d(KONOBAR);
        d.show();
        d.GradBtn2Click(QStringLiteral("1"));
        d.GradBtn2Click(QStringLiteral("2"));
        QCOMPARE(d.Edit1->text(), QStringLiteral("12"));
        QCOMPARE(d.Edit1->maxLength(), 14);
        QCOMPARE(d.Edit2->echoMode(), QLineEdit::Password);
        d.GradBtn11Click();
        QVERIFY(d.Edit1->text().isEmpty());
    }

    // The version line: the form never waits for the server; whatever does
    // not name a version counts as no connection.
    void verzija_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("telo");
        QTest::addColumn<bool>("cuti");
        QTest::addColumn<bool>("bezServera");
        QTest::addColumn<QString>("linija");
        QTest::addColumn<QString>("novosti");   // empty: Label12 hidden
        QTest::addColumn<bool>("updater");
        const QString bez = QStringLiteral("no connection");
        // The tests treat 06.86 as the running program's version. Trailing spaces around the
        // version number are ignored in Label15, but they are kept in Label12's text.
        QTest::newRow("ista") << 200 << QByteArray("Poslednja verzija 06.86\r\n") << false << false
                              << "Imate poslednju verziju programa - 06.86" << "" << false;
        QTest::newRow("novija") << 200 << QByteArray("Poslednja verzija 06.87   \r\nnesto dalje") << false << false
                                << "Verzija programa : 06.86  -  Poslednja verzija : 06.87"
                                << "Šta je novo u 06.87 verziji     " << true;
        QTest::newRow("besmislica") << 200 << QByteArray("<html><body>Not here</body></html>") << false << false
                                    << bez << "Šta je novo u poslednjoj verziji" << false;
        QTest::newRow("prazan odgovor") << 200 << QByteArray() << false << false
                                        << bez << "Šta je novo u poslednjoj verziji" << false;
        QTest::newRow("404") << 404 << QByteArray("Poslednja verzija 06.87") << false << false
                             << bez << "Šta je novo u poslednjoj verziji" << false;
        QTest::newRow("server ćuti") << 200 << QByteArray() << true << false
                                     << bez << "Šta je novo u poslednjoj verziji" << false;
        QTest::newRow("nema servera") << 200 << QByteArray() << false << true
                                      << bez << "Šta je novo u poslednjoj verziji" << false;
    }

    // Each row registers its answer under PUT_VERZIJA. The form gets a 400 ms wait, and the "no
    // server" row uses a closed port.
    void verzija()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, telo);
        QFETCH(bool, cuti);
        QFETCH(bool, bezServera);
        QFETCH(QString, linija);
        QFETCH(QString, novosti);
        QFETCH(bool, updater);
        m_server->odgovori.insert(FajlServer::PUT_VERZIJA, {status, telo, cuti});

        // Right after construction, Label15 is empty and the state is Ceka. The expected line must
        // then appear within 5 s, including after a timeout.
        Forma f(400, bezServera ? zatvorenaAdresa() : QString());
        // Shown at once, before any answer; the login works meanwhile.
        QVERIFY(f.f->Label15->text().isEmpty());
        QCOMPARE(f.f->verzija().stanje, Verzija::Stanje::Ceka);
        QTRY_COMPARE_WITH_TIMEOUT(f.f->Label15->text(), linija, 5000);
        if (!novosti.isEmpty())
            QCOMPARE(f.f->Label12->text(), novosti);
        // Label12 is visible only when the row expects news text.
        QCOMPARE(f.f->Label12->isVisible(), !novosti.isEmpty());

        // Clicking Label15 launches the updater only when a newer version was reported. The
        // program path goes through Putanje::mapiraj, the launch does not wait, and the form
        // hides. In every other case nothing is launched and the form stays shown.
        f.f->Label15Click();
        if (updater) {
            QCOMPARE(m_pokretac->pozivi.size(), 1);
            const Pokretac::Poziv p = m_pokretac->pozivi.first();
            QCOMPARE(p.program, Putanje::mapiraj(QStringLiteral("C:\\Program Files\\Quelmari\\Updater.exe")));
            QCOMPARE(p.argumenti, (QStringList{QStringLiteral("--posle"), QStringLiteral("Lotvar")}));
            QVERIFY(!p.cekaj);
            QVERIFY(!f.f->isVisible());
        } else {
            QVERIFY(m_pokretac->pozivi.isEmpty());
            QVERIFY(f.f->isVisible());
        }
    }

    // With a silent server and a 1500 ms wait, login succeeds at once while the request is
    // pending. Label15 turns to "no connection" only after the wait runs out.
    void prijavaDokServerCuti()
    {
        m_server->odgovori.insert(FajlServer::PUT_VERZIJA, {200, QByteArray(), true});
        Forma f(1500);
        f.f->GradBtn18Click();
        f.f->Edit1->setText(QStringLiteral("9876"));
        f.f->GradBtn10Click();
        QVERIFY(f.sesija.has_value());
        QVERIFY(f.f->Label15->text().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(f.f->Label15->text(), QStringLiteral("no connection"), 5000);
    }

    void novosti_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("ima") << 200 << "Nova verzija 06.87:\nbrži rad stolova";
        QTest::newRow("nema") << 404 << "no connection";
    }

    // Label12Click opens Panel15 and loads PUT_NOVOSTI into Memo1. The body is UTF-8, so accented
    // letters must survive decoding. A 404 shows "no connection", and GradBtn27Click closes the
    // panel.
    void novosti()
    {
        QFETCH(int, status);
        QFETCH(QString, tekst);
        m_server->odgovori.insert(FajlServer::PUT_NOVOSTI, {status, tekst.toUtf8(), false});
        Forma f;
        f.f->Label12Click();
        QVERIFY(f.f->Panel15->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(f.f->Memo1->toPlainText(), tekst, 5000);
        f.f->GradBtn27Click();
        QVERIFY(!f.f->Panel15->isVisible());
    }

    void logoi_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("bezServera");
        QTest::addColumn<bool>("upisani");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("preuzeti") << 200 << false << true << "";
        QTest::newRow("404") << 404 << false << false << "*";
        QTest::newRow("nema servera") << 200 << true << false << "Ne postoji konekcija na internet";
    }

    void logoi()
    {
        QFETCH(int, status);
        QFETCH(bool, bezServera);
        QFETCH(bool, upisani);
        QFETCH(QString, poruka);
        // Both target files are removed first, so their presence afterwards can only come from
        // this download.
        const QString malo = Putanje::mapiraj(QStringLiteral("c:\\Quelmari\\IMAGES\\logoS.png"));
        const QString veliko = Putanje::mapiraj(QStringLiteral("c:\\Quelmari\\IMAGES\\logo.png"));
        QFile::remove(malo);
        QFile::remove(veliko);
        m_server->odgovori.insert(FajlServer::PUT_LOGO_S, {status, QByteArray("malo"), false});
        m_server->odgovori.insert(FajlServer::PUT_LOGO, {status, QByteArray("veliko"), false});

        Forma f(3000, bezServera ? zatvorenaAdresa() : QString());
        // Image6Click starts fetching both logos and shows ProgressBar1 at once.
        f.f->Image6Click();
        QVERIFY(f.f->ProgressBar1->isVisible());
        if (upisani) {
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(veliko), 5000);
            QFile a(malo), b(veliko);
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            QCOMPARE(a.readAll(), QByteArray("malo"));
            QCOMPARE(b.readAll(), QByteArray("veliko"));
            // "veliko" is 6 bytes long, so Label18 shows the size of the large logo's body.
            QCOMPARE(f.f->Label18->text(), QStringLiteral("6 Bytes"));
            QVERIFY(m_poruke->tekstovi.isEmpty());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_poruke->tekstovi.isEmpty(), 5000);
        // Both pictures are done (or given up) when the picture takes clicks again.
        QTRY_VERIFY_WITH_TIMEOUT(f.f->Image6->isEnabled(), 5000);
        // With a 404 each picture reports its own failure, giving two texts. An unreachable server
        // gives exactly one message. Neither failure case leaves a file behind.
        if (poruka == QLatin1String("*"))
            QCOMPARE(m_poruke->tekstovi.size(), 2);   // one per picture
        else
            QCOMPARE(m_poruke->tekstovi, QStringList{poruka});
        QVERIFY(!QFileInfo::exists(malo));
        QVERIFY(!QFileInfo::exists(veliko));
    }

    void velicina_data()
    {
        QTest::addColumn<qint64>("bajtova");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("0") << qint64(0) << "0 Bytes";
        QTest::newRow("1023") << qint64(1023) << "1,023 Bytes";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1.5 MB") << qint64(1572864) << "1.5 MB";
        QTest::newRow("1 GB") << qint64(1073741824) << "1.0 GB";
        QTest::newRow("negativno") << qint64(-5) << "-5 Bytes";
    }

    // Below 1024 the value stays in bytes, with thousands separators (1023 gives "1,023 Bytes"),
    // and negative values also stay in bytes. Larger values use binary units with one decimal:
    // 1572864 / 1048576 = 1.5, giving "1.5 MB".
    void velicina()
    {
        QFETCH(qint64, bajtova);
        QFETCH(QString, tekst);
        QCOMPARE(Verzija::velicina(bajtova), tekst);
    }

    // GradBtn14 hides the form without emitting a session.
    void odustani()
    {
        Forma f;
        f.f->GradBtn14->click();
        QVERIFY(!f.f->isVisible());
        QVERIFY(!f.sesija.has_value());
    }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot, with init
// and cleanup around every test.
QTEST_MAIN(TstPrijava)
#include "tst_prijava.moc"
