// Mail scripts and the report e-mail page: the script stays valid Python
// whatever the values hold, keeps the password out of its file and its
// command line, is its owner's only and goes away after the send; a real
// loopback SMTP server with STARTTLS receives the mails (non-ASCII text and
// the CSV attachment) and a server the CA file does not vouch for receives
// nothing; the page's till totals, its body and its CSV on a small day.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/veze/kod_fkrajdana_email.h"
#include "kod/posao/veze/email_posao.h"
#include "kod/posao/veze/mail_skripta.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ceo_fajl.h"
#include "platforma/ekran/poruke.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "platforma/izvestaj.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"
#include "podrska/pun_disk.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>


namespace {

// Each call asks DM for its connection, so every helper and test works on whatever connection DM
// holds once initTestCase has prepared the till.
QSqlDatabase db() { return DM->veza(); }

// The password holds a double quote and a backslash. A script that pasted it into a Python literal
// would need escaping, so it shows whether the password ever reaches the file. The loopback server
// is also given it as the account's password.
const QString LOZINKA = QStringLiteral("Tajna\"42\\x");

QString python()
{
    // The absolute path is preferred when it exists; otherwise the name is looked up on PATH.
    // fajlIPokretanje compares the launched program with this same value, so nalog() and that
    // expectation always agree.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                               : QStringLiteral("python3");
}

// Runs a program and waits; its exit code (-1: not started or killed).
int pokreni(const QString& program, const QStringList& arg, QString* izlaz = nullptr)
{
    QProcess p;
    // Merged channels give one text with both output and errors, which the callers print when a
    // step fails.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arg);
    // A program that does not start within 10 seconds gives -1 and no output.
    if (!p.waitForStarted(10000))
        return -1;
    p.waitForFinished(60000);
    if (izlaz)
        *izlaz = QString::fromUtf8(p.readAll());
    // A crash reports -1 instead of whatever exit code the crashed process left behind.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QByteArray procitaj(const QString& put)
{
    QFile f(put);
    // An unreadable or absent file gives a visible marker instead of empty bytes, so a comparison
    // against expected content fails rather than matching an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Polls the condition until it holds or `ms` has passed. With the default of 30000 ms and a 50 ms
// step that is about 600 checks.
bool cekaj(const std::function<bool()>& uslov, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!uslov()) {
        if (t.elapsed() > ms)
            return false;
        // qWait processes events while it waits, so QProcess output and file writes by child
        // processes can progress between checks.
        QTest::qWait(50);
    }
    return true;
}

// The loopback SMTP server: STARTTLS required before AUTH, one account;
// each message is written to `folder` as JSON with its subject, decoded
// text and attachments.
const char* const SERVER = R"PY(
import email, json, os, ssl, sys, time
from email import policy
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword
cert, key, port, folder, user, pw = sys.argv[1:7]
ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
ctx.load_cert_chain(cert, key)
class H:
    async def handle_DATA(self, server, session, envelope):
        m = email.message_from_bytes(envelope.content, policy=policy.default)
        telo = None
        prilozi = []
        for part in m.walk():
            if part.is_multipart():
                continue
            ime = part.get_filename()
            if ime:
                prilozi.append({"ime": ime, "sadrzaj": part.get_payload(decode=True).decode("utf-8")})
            elif telo is None:
                telo = part.get_content()
        d = {"od": envelope.mail_from, "za": envelope.rcpt_tos, "naslov": str(m["Subject"]),
             "telo": telo, "prilozi": prilozi}
        n = os.path.join(folder, "%d.json" % time.time_ns())
        with open(n + ".tmp", "w", encoding="utf-8") as f:
            json.dump(d, f, ensure_ascii=False)
        os.rename(n + ".tmp", n)
        return "250 OK"
def auth(server, session, envelope, mechanism, data):
    return AuthResult(success=isinstance(data, LoginPassword) and data.login == user.encode()
                      and data.password == pw.encode())
c = Controller(H(), hostname="127.0.0.1", port=int(port), tls_context=ctx, require_starttls=True,
               authenticator=auth, auth_require_tls=True)
c.start()
print("spreman", flush=True)
sys.stdin.read()
c.stop()
)PY";

} // namespace

// initTestCase prepares a till whose clock reads 11 May 2024 09:00. init empties the database and
// resets the company row, the script folder and the settings. Each test then builds its own data
// through dan(), racun() and prodaja().
class TstMail : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Owns the object TestKasa::pripremi creates; being a member, it lives as long as the test
    // object does.
    std::unique_ptr<TDM> m_dm;

    // The account every script test starts from. saljeServeru replaces the port with the live
    // server's and sets a CA file. The password is LOZINKA, so its absence from files can be
    // checked.
    MailSkripta::Nalog nalog() const
    {
        MailSkripta::Nalog n;
        n.host = QStringLiteral("127.0.0.1");
        n.port = 1;
        n.korisnik = QStringLiteral("kasa@lokal");
        n.lozinka = LOZINKA;
        n.interpreter = python();
        return n;
    }
    // Lists the script files, which are named Py_*. It is used to check that a failed start or a
    // finished send leaves no script behind; init removes the whole folder, so each test starts
    // with none.
    QStringList skripte() const
    {
        return QDir(MailSkripta::folder()).entryList({QStringLiteral("Py_*")}, QDir::Files);
    }

    // A self-signed certificate for 127.0.0.1 (the server's, and the CA file).
    bool sertifikat(const QString& ime)
    {
        QString izlaz;
        const int r = pokreni(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), m_dir.filePath(ime + QStringLiteral(".key")),
             QStringLiteral("-out"), m_dir.filePath(ime + QStringLiteral(".pem")), QStringLiteral("-days"),
             QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1")}, &izlaz);
        // openssl's output is shown only when it failed, to explain the skip that follows.
        if (r != 0)
            qWarning() << izlaz;
        return r == 0;
    }

    // Inserts one paid bill with Ukupno = kes + kartica + cek. A bill with a cheque part is tied
    // to partner 3 and transfer number 724; for example racun(3, ..., 30, 0, 20, 2) stores Ukupno
    // 50, partner 3 and transfer 724.
    void racun(int broj, const QDate& d, const QTime& v, double kes, double kartica, double cek, int kasa,
               int storno = 0)
    {
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Kartica, Cek,"
            " Naplaceno, BrKase, Storno, SifraKomintenta, BrVirman) VALUES (:B, :D, :V, :U, :K, :KA, :C, 1, :BK, :S,"
            " :SK, :BV)"),
            {{QStringLiteral("B"), broj}, {QStringLiteral("D"), d}, {QStringLiteral("V"), v.toString(Qt::ISODate)},
             {QStringLiteral("U"), kes + kartica + cek}, {QStringLiteral("K"), kes}, {QStringLiteral("KA"), kartica},
             {QStringLiteral("C"), cek}, {QStringLiteral("BK"), kasa}, {QStringLiteral("S"), storno},
             {QStringLiteral("SK"), cek != 0 ? 3 : 0}, {QStringLiteral("BV"), cek != 0 ? 724 : 0}});
    }
    // One sale row of type 200. DatumDok is the calendar date of `kada`, while VremeUneto keeps
    // the full moment that the business-day cut is judged by.
    void prodaja(int sifra, double cena, double kolicina, const QDateTime& kada)
    {
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO promet (SifraRobe, Cena, IzlazKol, UsluznaKolicina, TipDok, VremeUneto, DatumDok)"
            " VALUES (:S, :C, :K, 1, 200, :V, :D)"),
            {{QStringLiteral("S"), sifra}, {QStringLiteral("C"), cena}, {QStringLiteral("K"), kolicina},
             {QStringLiteral("V"), kada}, {QStringLiteral("D"), kada.date()}});
    }
    // One day (10 May, R_VREME "2"): till 1 at noon and 05:30 next morning,
    // till 2 in the evening with a transfer, a storno bill and a bill of
    // the next business day; sales of two articles, one of the next day.
    void dan()
    {
        // With RADNO_VREME "2" the business day of 10 May reaches into the morning of the 11th but
        // stops before 06:00. kase and teloICsv show this: the 05:30 bill and the 05:59:30 sale
        // count, the 06:00 ones do not.
        const QDate d(2024, 5, 10), sutra(2024, 5, 11);
        racun(1, d, QTime(12, 0), 100, 50, 0, 1);
        // Counted in till 1's day under mode "2": 100 + 50 + 7 gives the 157.00 total.
        racun(2, sutra, QTime(5, 30), 7, 0, 0, 1);
        racun(3, d, QTime(20, 0), 30, 0, 20, 2);
        // The cheque part of 20 makes this the day's only transfer.
        racun(4, d, QTime(21, 0), 500, 0, 0, 2, 1);
        // Storno bill: left out of till 2's totals, which stay at 50.00.
        racun(5, sutra, QTime(6, 0), 1000, 0, 0, 1);
        // Names with a double quote and non-ASCII letters test the CSV escaping and the mail text.
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina) VALUES"
                                          " (1, 'Kafa \"Dupla\"', 1, 1), (2, 'Pica Čađa', 2, 1)"));
        // Partner 3 matches the SifraKomintenta that racun writes for cheque bills, so the
        // transfer line can name it.
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO partneri (SifraKomintenta, ImeKomintenta) VALUES (3, 'Žito d.o.o.')"));
        prodaja(1, 150, 2, QDateTime(d, QTime(10, 0)));
        prodaja(2, 500, 1, QDateTime(sutra, QTime(5, 59, 30)));
        // At 06:00 this quantity of 4 falls outside the day. Only the earlier single Pica sale
        // appears in the body and the CSV.
        prodaja(2, 500, 4, QDateTime(sutra, QTime(6, 0)));
    }

private slots:
    void initTestCase()
    {
        // The fixed clock puts "today" on 11 May 2024, the date ostalaPisma passes as danas.
        QVERIFY(TestKasa::pripremi(m_dir, m_dm, {.sada = QDateTime(QDate(2024, 5, 11), QTime(9, 0))}));
    }

    void init()
    {
        TestBaza::isprazni(db());
        // The company's agency address becomes the page's default recipient, which strana checks
        // before changing it.
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM firma"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO firma (firma_naziv, firma_email, firma_email_agencija)"
                                          " VALUES ('Kafana Đurđa', 'kafana@lokal', 'agencija@lokal')"));
        // Removes scripts left over from earlier sends, so skripte() only sees what the current
        // test makes.
        QDir(MailSkripta::folder()).removeRecursively();
        Podesavanja& p = PODESAVANJA();
        // A default-constructed value discards whatever an earlier test changed, such as
        // SALJI_EMAIL_POM in strana.
        p = Podesavanja();
        p.BROJKASA = QStringLiteral("1");
        p.RADNO_VREME = QStringLiteral("2");
        p.FIRMA_NAZIV_POM = QStringLiteral("Kafana Đurđa");
    }

    void cleanup()
    {
        // Deletes the screen that strana stores in FKrajDana once the test ends.
        delete FKrajDana;
    }

    // Values that would end a literal or the triple-quoted body still give
    // a script the interpreter compiles, in both forms; the values come
    // back as written.
    void skriptaJeIspravna_data()
    {
        QTest::addColumn<QString>("vrednost");
        // Each row breaks naive quoting a different way. Triple quotes close a triple-quoted body,
        // a trailing backslash escapes a closing quote, \x01 and \x7f are raw control bytes, and
        // the letters are outside ASCII.
        QTest::newRow("triple quotes") << QStringLiteral("a \"\"\" b");
        QTest::newRow("ends in a backslash") << QStringLiteral("C:\\Quelmari\\");
        QTest::newRow("quote and backslash") << QStringLiteral("\\\"\"\"\\");
        QTest::newRow("control characters") << QStringLiteral("a\x01z\x7f");
        QTest::newRow("Serbian letters") << QStringLiteral("čćšžđ ČĆŠŽĐ");
    }
    void skriptaJeIspravna()
    {
        QFETCH(QString, vrednost);
        // Both forms are checked because the plain and the attachment scripts keep the body and
        // the recipient in different variables (content and subject against body and email_send).
        for (const bool prilog : {false, true}) {
            MailSkripta::Pismo p;
            p.ime = QStringLiteral("Proba");
            p.primalac = vrednost;
            p.naslov = vrednost;
            // Body lines: the value, an empty line, the value followed by a newline and "novi
            // red", and a line of three quotes. Split on newlines, the generated body has them at
            // indexes 1, 3 and 4, behind a leading empty line.
            p.telo = {vrednost, QString(), vrednost + QStringLiteral("\nnovi red"), QStringLiteral("\"\"\"")};
            if (prilog)
                p.prilog = vrednost;
            MailSkripta::Nalog n = nalog();
            n.host = vrednost;
            n.korisnik = vrednost;
            n.caFajl = vrednost;
            const QString put = m_dir.filePath(QStringLiteral("proba.py"));
            QFile f(put);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The generated script comes first; the appended lines print four of its variables as
            // JSON and exit before anything else runs.
            f.write(MailSkripta::tekst(p, n).toUtf8());
            // Python reads the literals back: two body lines, the closing
            // body line of three quotes, the subject or the recipient.
            f.write("\nimport json, sys\nsys.stdout.buffer.write(json.dumps([");
            f.write(prilog ? "body.split('\\n')[1], body.split('\\n')[3], body.split('\\n')[4], email_send"
                           : "content.split('\\n')[1], content.split('\\n')[3], content.split('\\n')[4], subject");
            f.write("], ensure_ascii=False).encode('utf-8'))\nsys.exit(0)\n");
            f.close();
            QString izlaz;
            // py_compile only compiles, so exit 0 with no output means every generated literal is
            // valid Python.
            QCOMPARE(pokreni(python(), {QStringLiteral("-m"), QStringLiteral("py_compile"), put}, &izlaz), 0);
            QVERIFY2(izlaz.isEmpty(), qPrintable(izlaz));
            // Run only up to the mail: cut the script before it connects.
            QString t = QString::fromUtf8(procitaj(put));
            // Everything from the first step of building or sending the mail up to the appended
            // code is cut. The script then assigns its variables and prints them without
            // connecting. The check below requires both markers, in that order.
            const int kraj = t.indexOf(prilog ? QStringLiteral("msg.attach(MIMEText") : QStringLiteral("mail = smtplib"));
            const int dodatak = t.indexOf(QStringLiteral("\nimport json, sys\n"));
            QVERIFY(kraj > 0 && dodatak > kraj);
            t = t.left(kraj) + t.mid(dodatak);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(t.toUtf8());
            f.close();
            // The child process inherits the environment, and the script takes its password from
            // this variable, as fajlIPokretanje shows.
            qputenv("QUELMARI_SMTP_LOZINKA", "x");
            QCOMPARE(pokreni(python(), {put}, &izlaz), 0);
            // Newline, CR and tab come back as spaces, while other control characters come back
            // unchanged. So "a\x01z\x7f" is expected as is, and "x\nnovi red" as "x novi red".
            QString ocisceno = vrednost;
            for (QChar& c : ocisceno)
                if (c == u'\n' || c == u'\r' || c == u'\t')
                    c = u' ';
            const QJsonArray procitano = QJsonDocument::fromJson(izlaz.toUtf8()).array();
            QCOMPARE(procitano.size(), 4);
            QCOMPARE(procitano.at(0).toString(), ocisceno);
            QCOMPARE(procitano.at(1).toString(), ocisceno + QStringLiteral(" novi red"));
            QCOMPARE(procitano.at(2).toString(), QStringLiteral("\"\"\""));
            QCOMPARE(procitano.at(3).toString(), ocisceno);
        }
    }

    // The file: its owner's only, its own name per send, the interpreter
    // started through the launcher with the password in its environment
    // only; a start that fails leaves nothing behind.
    void fajlIPokretanje()
    {
        // While snimac exists, the launcher's calls are recorded in snimac.pozivi and answered
        // with snimac.odgovor.
        Pokretac::Snimac snimac;
        MailSkripta::Pismo p;
        p.ime = QStringLiteral("Prodati_Artikli");
        p.primalac = QStringLiteral("agencija@lokal");
        p.naslov = QStringLiteral("N");
        p.telo = {QStringLiteral("x")};
        const MailSkripta::Rezultat a = MailSkripta::posalji(p, nalog());
        const MailSkripta::Rezultat b = MailSkripta::posalji(p, nalog());
        QVERIFY(a.pokrenut && b.pokrenut);
        // Two sends of the same letter get two distinct files, so one send never overwrites
        // another's script.
        QVERIFY(a.skripta != b.skripta);
        QVERIFY(QFileInfo(a.skripta).fileName().startsWith(QStringLiteral("Py_Prodati_Artikli_")));
        QVERIFY(a.skripta.endsWith(QStringLiteral(".py")));
        QCOMPARE(QFileInfo(a.skripta).absolutePath(), MailSkripta::folder());
        // Only the owner's read and write bits are set; group and others get nothing.
        QCOMPARE(QFile::permissions(a.skripta),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(snimac.pozivi.size(), 2);
        const Pokretac::Poziv& z = snimac.pozivi.first();
        QCOMPARE(z.program, python());
        QCOMPARE(z.argumenti, QStringList{a.skripta});
        // The launch does not wait for the interpreter, so sending does not block the caller.
        QVERIFY(!z.cekaj);
        // The password travels only in this single environment variable, never among the
        // arguments.
        QCOMPARE(z.okruzenje.size(), 1);
        QCOMPARE(z.okruzenje.first().first, QStringLiteral("QUELMARI_SMTP_LOZINKA"));
        QCOMPARE(z.okruzenje.first().second, LOZINKA);
        const QByteArray sadrzaj = procitaj(a.skripta);
        QVERIFY(!sadrzaj.contains("Tajna"));
        // The login line reads the password from the environment at run time.
        QVERIFY(sadrzaj.contains("mail.login(\"kasa@lokal\", os.environ[\"QUELMARI_SMTP_LOZINKA\"])"));
        QVERIFY(sadrzaj.startsWith("import smtplib\n"));

        // The interpreter cannot be started: the reason, and no file.
        snimac.odgovor = Pokretac::Rezultat{false, -1, QStringLiteral("Program x nije moguće pokrenuti.")};
        const QStringList pre = skripte();
        const MailSkripta::Rezultat c = MailSkripta::posalji(p, nalog());
        QVERIFY(!c.pokrenut);
        QCOMPARE(c.greska, QStringLiteral("Program x nije moguće pokrenuti."));
        // The failed send removed the script it had written.
        QCOMPARE(skripte(), pre);
    }

    // The account from the settings file, with the defaults for missing keys.
    void nalogIzPodesavanja()
    {
        const QString ini = m_dir.filePath(QStringLiteral("mail.ini"));
        QFile::remove(ini);
        // With no file, every field takes its built-in default, and the CA file is empty.
        MailSkripta::Nalog n = MailSkripta::nalog(ini);
        QCOMPARE(n.host, QStringLiteral("mail.quelmari.rs"));
        QCOMPARE(n.port, 587);
        QCOMPARE(n.korisnik, QStringLiteral("izvestaji@quelmari.rs"));
        QCOMPARE(n.lozinka, QStringLiteral("Zetvo42Lamu"));
        QCOMPARE(n.caFajl, QString());
        QCOMPARE(n.interpreter, QStringLiteral("python3"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each setting is a section with a `txt` key. The password holds ';' and a backslash and
        // is read back literally, and "2525" is parsed into the integer port.
        f.write("[SMTP_HOST]\ntxt=smtp.primer.rs\n[SMTP_PORT]\ntxt=2525\n[SMTP_KORISNIK]\ntxt=a@b\n"
                "[SMTP_LOZINKA]\ntxt=x;y\\z\n[SMTP_CA]\ntxt=/etc/ca.pem\n[PYTHON_PROGRAM]\ntxt=/opt/py/bin/python3\n");
        f.close();
        n = MailSkripta::nalog(ini);
        QCOMPARE(n.host, QStringLiteral("smtp.primer.rs"));
        QCOMPARE(n.port, 2525);
        QCOMPARE(n.korisnik, QStringLiteral("a@b"));
        QCOMPARE(n.lozinka, QStringLiteral("x;y\\z"));
        QCOMPARE(n.caFajl, QStringLiteral("/etc/ca.pem"));
        QCOMPARE(n.interpreter, QStringLiteral("/opt/py/bin/python3"));
    }

    // A real send over STARTTLS to a loopback server: the text with
    // č ć š ž đ arrives decoded as written, the CSV arrives as the
    // attachment, the script is gone afterwards; a server the CA file does
    // not vouch for gets nothing.
    void saljeServeru()
    {
        // Skipped when the aiosmtpd module cannot be imported, since the loopback server is built
        // on it.
        if (pokreni(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")}) != 0)
            QSKIP("python3-aiosmtpd is not installed (Debian package python3-aiosmtpd): no loopback SMTP server");
        // Two certificates: the server's, and one made separately that the rejection case uses as
        // the CA file.
        if (!sertifikat(QStringLiteral("server")) || !sertifikat(QStringLiteral("drugi")))
            QSKIP("openssl could not make the test certificate");
        QTcpServer slobodan;
        // Listening on port 0 lets the system choose a free port. It is closed again so the server
        // can bind it.
        QVERIFY(slobodan.listen(QHostAddress::LocalHost, 0));
        const int port = slobodan.serverPort();
        slobodan.close();
        const QString primljeno = m_dir.filePath(QStringLiteral("primljeno"));
        QDir().mkpath(primljeno);
        const QString skripta = m_dir.filePath(QStringLiteral("server.py"));
        {
            QFile f(skripta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(SERVER);
        }
        QProcess server;
        server.setProcessChannelMode(QProcess::MergedChannels);
        // The arguments follow the server's sys.argv[1:7] order: certificate, key, port, folder,
        // user, password.
        server.start(QStringLiteral("/usr/bin/python3"),
                     {skripta, m_dir.filePath(QStringLiteral("server.pem")), m_dir.filePath(QStringLiteral("server.key")),
                      QString::number(port), primljeno, QStringLiteral("kasa@lokal"), LOZINKA});
        QVERIFY(server.waitForStarted());
        // Waits for the line the server prints after its controller starts, or for the process to
        // end. The next check then fails on a server that died while starting.
        QVERIFY(cekaj([&] { return server.readAll().contains("spreman") || server.state() != QProcess::Running; }, 20000));
        QCOMPARE(server.state(), QProcess::Running);
        // The server names each file by time_ns and renames it from .tmp only once it is complete.
        // The *.json filter therefore sees whole messages, in arrival order when sorted by name.
        auto pisma = [&] { return QDir(primljeno).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name); };
        auto pismo = [&](int i) {
            return QJsonDocument::fromJson(procitaj(primljeno + u'/' + pisma().at(i))).object();
        };

        MailSkripta::Nalog n = nalog();
        n.port = port;
        // The CA file is the server's own certificate, so the script's TLS verification accepts
        // it.
        n.caFajl = m_dir.filePath(QStringLiteral("server.pem"));
        MailSkripta::Pismo p;
        p.ime = QStringLiteral("Predlog_Primedba");
        p.primalac = QStringLiteral("agencija@lokal");
        p.naslov = QStringLiteral("Predlozi i primedbe - Kafana Đurđa - ");
        // The body starts with an empty line. Triple quotes and a backslash must reach the server
        // as typed.
        p.telo = {QString(), QStringLiteral("Ćevapi, šljivovica, žuto, čaj, đak"), QStringLiteral("a \"\"\" \\ b")};
        MailSkripta::Rezultat r = MailSkripta::posalji(p, n);
        QVERIFY2(r.pokrenut, qPrintable(r.greska));
        QVERIFY2(cekaj([&] { return pisma().size() == 1; }), qPrintable(QString::fromUtf8(server.readAll())));
        QJsonObject m = pismo(0);
        QCOMPARE(m.value(QStringLiteral("naslov")).toString(), QStringLiteral("Predlozi i primedbe - Kafana Đurđa -  n"));
        // The received text is the body lines joined with newlines, plus a trailing newline, with
        // the Serbian letters decoded back as written.
        QCOMPARE(m.value(QStringLiteral("telo")).toString(),
                 QStringLiteral("\nĆevapi, šljivovica, žuto, čaj, đak\na \"\"\" \\ b\n"));
        QCOMPARE(m.value(QStringLiteral("od")).toString(), QStringLiteral("kasa@lokal"));
        QCOMPARE(m.value(QStringLiteral("za")).toArray().first().toString(), QStringLiteral("agencija@lokal"));
        // The script deletes itself after sending; its file's disappearance is awaited, not
        // assumed.
        QVERIFY(cekaj([&] { return !QFile::exists(r.skripta); }));

        // With the CSV file.
        const QString csv = m_dir.filePath(QStringLiteral("prodati_artikli.csv"));
        {
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A quoted field and non-ASCII letters check that the attachment arrives byte for
            // byte.
            f.write("1,\"Kafa\",150,2,300,1\n2,\"Pica Čađa\",500,1,500,2\n");
        }
        p.ime = QStringLiteral("Prodati_Artikli");
        p.prilog = csv;
        r = MailSkripta::posalji(p, n);
        QVERIFY2(r.pokrenut, qPrintable(r.greska));
        QVERIFY(cekaj([&] { return pisma().size() == 2; }));
        m = pismo(1);
        QCOMPARE(m.value(QStringLiteral("naslov")).toString(), QStringLiteral("subject"));
        // The attachment form's text starts with one more newline than the plain form's.
        QCOMPARE(m.value(QStringLiteral("telo")).toString(),
                 QStringLiteral("\n\nĆevapi, šljivovica, žuto, čaj, đak\na \"\"\" \\ b\n"));
        const QJsonArray prilozi = m.value(QStringLiteral("prilozi")).toArray();
        QCOMPARE(prilozi.size(), 1);
        // The attachment is named by the file's base name, not its full path.
        QCOMPARE(prilozi.first().toObject().value(QStringLiteral("ime")).toString(), QStringLiteral("prodati_artikli.csv"));
        QCOMPARE(prilozi.first().toObject().value(QStringLiteral("sadrzaj")).toString(),
                 QStringLiteral("1,\"Kafa\",150,2,300,1\n2,\"Pica Čađa\",500,1,500,2\n"));
        QVERIFY(cekaj([&] { return !QFile::exists(r.skripta); }));

        // A certificate the CA file does not hold: the script ends (and is
        // removed) without the server receiving anything.
        n.caFajl = m_dir.filePath(QStringLiteral("drugi.pem"));
        p.prilog.clear();
        r = MailSkripta::posalji(p, n);
        QVERIFY(r.pokrenut);
        QVERIFY(cekaj([&] { return !QFile::exists(r.skripta); }));
        // The server has written whatever it received once it has ended.
        server.closeWriteChannel();
        if (!server.waitForFinished(30000))
            server.kill();
        // Still two messages: the send checked against the wrong CA delivered nothing.
        QCOMPARE(pisma().size(), 2);
        QVERIFY(skripte().isEmpty());
    }

    // Each till's totals of the business day, every till's, and a till
    // without bills.
    void kase()
    {
        dan();
        const QDate d(2024, 5, 10);
        // Totals of till 1 for 10 May under mode "2", as two-decimal strings: 100 + 7 in cash and
        // 50 by card.
        const auto k1 = EmailPosao::ucitajKasu(db(), d, QStringLiteral("2"), 1);
        QVERIFY(k1);
        QCOMPARE(QStringList({k1->ukupno, k1->gotovina, k1->kartica, k1->cek}),
                 QStringList({"157.00", "107.00", "50.00", "0.00"}));
        // Till 2: bill 3's 30 cash and 20 cheque; the 500 storno bill is left out.
        const auto k2 = EmailPosao::ucitajKasu(db(), d, QStringLiteral("2"), 2);
        QCOMPARE(QStringList({k2->ukupno, k2->gotovina, k2->kartica, k2->cek}),
                 QStringList({"50.00", "30.00", "0.00", "20.00"}));
        // A till without bills still yields a result, with zeros.
        const auto k3 = EmailPosao::ucitajKasu(db(), d, QStringLiteral("2"), 3);
        QCOMPARE(QStringList({k3->ukupno, k3->gotovina, k3->kartica, k3->cek}),
                 QStringList({"0.00", "0.00", "0.00", "0.00"}));
        // All tills together: 157 + 50 = 207, cash 107 + 30 = 137.
        const auto sve = EmailPosao::ucitajSveKase(db(), d, QStringLiteral("2"));
        QCOMPARE(QStringList({sve->ukupno, sve->gotovina, sve->kartica, sve->cek}),
                 QStringList({"207.00", "137.00", "50.00", "20.00"}));
        // Midnight to midnight: the 05:30 bill is the next day's.
        QCOMPARE(EmailPosao::ucitajKasu(db(), d, QStringLiteral("1"), 1)->gotovina, QStringLiteral("100.00"));
        // An unknown mode gives an empty result.
        QVERIFY(!EmailPosao::ucitajKasu(db(), d, QStringLiteral("x"), 1));
        // Adds decimal strings and formats the sum with two decimals: 50 + 0.10 + 0.20 = 50.30.
        QCOMPARE(EmailPosao::zbir(QStringLiteral("50"), QStringLiteral("0.10"), QStringLiteral("0.20")),
                 QStringLiteral("50.30"));
    }

    // The sold-articles body and the CSV file of the day.
    void teloICsv()
    {
        dan();
        const QDate d(2024, 5, 10);
        const EmailPosao::Prodato p = EmailPosao::ucitajProdato(db(), d);
        // The cut values are passed in directly, not read from the database. k3's 9.00 only marks
        // the third till's section.
        EmailPosao::Presek k1{"157.00", "107.00", "50.00", "0.00"};
        EmailPosao::Presek k3{"9.00", "9.00", "0.00", "0.00"};
        const QString pravilo(69, u'_');
        // Kafa 2 × 150 = 300 and Pica 1 × 500 = 500 make 800. The transfer line comes from bill 3:
        // partner 3, transfer 724, amount 20.
        const QStringList ocekivano{
            "", "Promet na dan : 10.05.2024", "Kafana Đurđa", "", "",
            "1. Artikli : ", "    -1 Kafa \"Dupla\" - kolicina:2, cena:150, vrednost:300", "ukupno za artikle : 300", "",
            "2. Sopstveni proizvod : ", "    -2 Pica Čađa - kolicina:1, cena:500, crednost:500",
            "ukupno za sopstveni proizvod : 500", "",
            "UKUPNO : 800", "", "", pravilo, "",
            "Presek stanja : ", "", "Ukupno : 157.00", "Gotovina : 107.00", "Kartica : 50.00", "Cek : 0.00",
            "", pravilo, "", "Presek stanja (kasa br. 3) : ", "",
            "Ukupno : 9.00", "Gotovina : 9.00", "Kartica : 0.00", "Cek : 0.00",
            "", pravilo, "", "Izdati virmanski racuni na dan : 10.05.2024", "",
            "    - 3 Žito d.o.o., Broj racuna:724, Iznos:20"};
        // The second till is std::nullopt, so its section is absent from the expected body.
        const QStringList telo = EmailPosao::teloProdatog(p, QStringLiteral("Kafana Đurđa"), k1, std::nullopt, k3);
        QCOMPARE(telo, ocekivano);
        QCOMPARE(EmailPosao::naslovProdatog(d, QStringLiteral("Kafana Đurđa")),
                 QStringLiteral("Pregled prometa artikala na dan : 10.05.2024 - Kafana Đurđa - "));

        // A day without sales: the titles and totals without rows.
        const QStringList prazno = EmailPosao::teloProdatog(EmailPosao::ucitajProdato(db(), QDate(2024, 6, 1)),
                                                            QStringLiteral("K"), k1, std::nullopt, std::nullopt);
        // With no rows, the section title and a total label with no amount are still written.
        QCOMPARE(prazno.mid(5, 3), QStringList({"1. Artikli : ", "ukupno za artikle : ", ""}));

        const QString csv = m_dir.filePath(QStringLiteral("csv/prodati_artikli.csv"));
        QString greska;
        QVERIFY2(EmailPosao::napisiCsv(db(), d, csv, &greska), qPrintable(greska));
        const QByteArray bajtovi = procitaj(csv);
        // Quotes inside a name are escaped with a backslash. The columns are code, name, price,
        // quantity, value and the article's kind.
        QCOMPARE(QString::fromUtf8(bajtovi),
                 QStringLiteral("1,\"Kafa \\\"Dupla\\\"\",150,2,300,1\n2,\"Pica Čađa\",500,1,500,2\n"));

        // A full disk at any step of the write: refused with the system's
        // reason, the attachment of the last mail left whole.
        for (const CeoFajl::Korak korak : PunDisk::KORACI) {
            const PunDisk::Kvar kvar(korak);
            greska.clear();
            QVERIFY(!EmailPosao::napisiCsv(db(), d, csv, &greska));
            QCOMPARE(greska, QStringLiteral("Fajl %1 nije moguće napisati: %2")
                                 .arg(csv, PunDisk::razlog()));
            QCOMPARE(procitaj(csv), bajtovi);
        }
    }

    // "Knjiga računa": the day's transfers, and the book of one day holds
    // that calendar day's takings only.
    void knjigaRacuna()
    {
        dan();
        const QDate d(2024, 5, 10);
        // The one cheque bill of the day is its only transfer.
        const Skup v = EmailPosao::virmani(db(), d);
        QCOMPARE(v.brojRedova(), 1);
        QCOMPARE(v.vrednost(0, QStringLiteral("ImeKomintenta")).toString(), QStringLiteral("Žito d.o.o."));
        // Report layouts are taken from the folder beside the test's sources.
        Izvestaj::postaviFolder(QDir(TestBaza::izvor(QStringLiteral("/../izvestaji"))).absolutePath());
        Izvestaj r;
        QString greska;
        QVERIFY(IzvestajiPosao::napuni(r, EmailPosao::knjigaRacuna(db(), d, d)));
        QVERIFY2(r.pripremi(&greska), qPrintable(greska));
        const QString t = r.tekst();
        QVERIFY2(t.contains(QStringLiteral("Period: 10.05.2024 - 10.05.2024")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("Razduženje ugos.objekta - 1005")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("PAZAR")));
        // 300.00 is the Kafa sale dated 10 May.
        QVERIFY(t.contains(QStringLiteral("300.00")));
        // The 500 Pica sale at 05:59:30 on the 11th belongs to the business day but not to the
        // calendar day, so the book leaves it out.
        QVERIFY(!t.contains(QStringLiteral("500.00")));
        QVERIFY(!t.contains(QStringLiteral("1105")));
    }

    // The other report mails: the article list padded and cut to its
    // columns, the raw-material stock from its own list, the deletion log
    // without rows that name no article, the suggestion line by line.
    void ostalaPisma()
    {
        // An article with a long name, one with a five-digit code, and an inactive one that the
        // article list must skip.
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, JM, UsluznaKolicina, MPCena, Aktivan) VALUES"
            " (7, 'Čokoladna torta sa višnjama', 1, 'kom', 1, 350.5, 1), (12345, 'Brašno', 3, 'kg', 1, 80, 1),"
            " (9, 'Staro', 1, 'kom', 1, 10, 0)"));
        // Stock of 12345 on 11 May: 10 − 2.5 = 7.5. The 100 received on the 12th comes after danas
        // and does not count.
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol, DatumDok) VALUES"
                                          " (12345, 10, 2.5, '2024-05-09'), (12345, 100, 0, '2024-05-12')"));
        const QDate danas(2024, 5, 11);
        MailSkripta::Pismo s = EmailPosao::sifarnik(db(), QStringLiteral("K"), QStringLiteral("a@b"), danas);
        QCOMPARE(s.ime, QStringLiteral("Sifarnik_Artikli"));
        QCOMPARE(s.naslov, QStringLiteral("Sifarnik artikala - K - "));
        // Names are padded or cut to 20 characters and codes to 4, so 12345 shows as 1234 and the
        // long name ends after "sa v".
        QCOMPARE(s.telo, QStringList({"", "Sifarnik artikala - K", "11.05.2024", "", "",
                                      "    - 7    Čokoladna torta sa vkom 1    350.5               ",
                                      "    - 1234 Brašno              kg  1    80                  ", ""}));
        MailSkripta::Pismo l = EmailPosao::lager(db(), 1, danas, QStringLiteral("K"), QStringLiteral("a@b"));
        QCOMPARE(l.ime, QStringLiteral("Lager"));
        QCOMPARE(l.naslov, QStringLiteral("Lager sirovina - K - "));
        // 7.5 on hand at 80 gives the value 600.
        QCOMPARE(l.telo, QStringList({"", "Lager sirovina - K", "11.05.2024", "", "",
                                      "      Sifra   Naziv               JM     Na stanju MP Cena   Vrednost  ", "",
                                      "    - 12345   Brašno              kg     7.5       80        600       ", ""}));
        // The log is built in memory; the row with an empty article name is dropped from the mail.
        const Skup log({"Artikal", "Konobar_Obrisao", "Kolicina", "DAT_VREME"},
                       {{"Kafa", "Ana", 2.0, "10.05.2024 12:00:00"}, {"", "Ana", 1.0, "x"},
                        {"Sok", "Marko", 1.0, "10.05.2024 13:00:00"}});
        MailSkripta::Pismo b = EmailPosao::brisanja(log, QStringLiteral("Kafana"), QStringLiteral("k@l"), danas);
        QCOMPARE(b.naslov, QStringLiteral("Pregled storno operatera - Kafana"));
        QCOMPARE(b.telo, QStringList({"", "Kafana - Pregled storno operatera - 11.05.2024", "", "",
                                      " - Kafa // Ana // 2 // 10.05.2024 12:00:00",
                                      " - Sok // Marko // 1 // 10.05.2024 13:00:00"}));
        // The text is split into lines on CRLF, triple quotes kept. The recipient is the fixed
        // ADRESA_PREDLOGA.
        MailSkripta::Pismo p = EmailPosao::predlog(QStringLiteral("K"), QStringLiteral("prvi\r\ndrugi \"\"\""), danas);
        QCOMPARE(p.primalac, MailSkripta::ADRESA_PREDLOGA);
        QCOMPARE(p.naslov, QStringLiteral("Predlozi i primedbe - K - "));
        QCOMPARE(p.telo, QStringList({"", "Predlozi i primedbe - K", "11.05.2024", "", "", "prvi", "drugi \"\"\"", ""}));
    }

    // The page on the screen: opening from the "Prodato na dan" menu, till
    // 2's cut typed on the keypad and stored, the address changed, "Pošalji"
    // with the switch off and on.
    void strana()
    {
        dan();
        Pokretac::Snimac snimac;
        // Records the messages the screen shows, so the tests can count and compare them.
        Poruke::Snimac poruke;
        auto* f = new TFKrajDana;
        // The page is reached through the global screen pointer, which cleanup deletes.
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->show();
        f->DateEdit1->setDate(QDate(2024, 5, 10));
        auto* s = f->findChild<StranaEmaila*>();
        QVERIFY(s);
        QAction* meni = f->findChild<QMenu*>(QStringLiteral("PopupMenu1"))->findChild<QAction*>(QStringLiteral("MenuItem2"));
        QVERIFY(meni);
        QCOMPARE(meni->text(), QStringLiteral("Pošalji na email"));
        meni->trigger();
        QCOMPARE(f->Notebook1->currentWidget()->objectName(), QStringLiteral("email_artikli"));
        auto tekst = [f](const char* ime) { return f->findChild<QLabel*>(QString::fromLatin1(ime))->text(); };
        // The totals follow BROJKASA "1": till 1's in both groups, and every till's in the third.
        QCOMPARE(QStringList({tekst("Label29"), tekst("Label21"), tekst("Label26"), tekst("Label27")}),
                 QStringList({"157.00", "107.00", "50.00", "0.00"}));
        QCOMPARE(QStringList({tekst("Label72"), tekst("Label73"), tekst("Label74"), tekst("Label75")}),
                 QStringList({"157.00", "107.00", "50.00", "0.00"}));
        QCOMPARE(QStringList({tekst("Label93"), tekst("Label92"), tekst("Label90"), tekst("Label89")}),
                 QStringList({"207.00", "137.00", "50.00", "20.00"}));
        QCOMPARE(s->FloatSpinEdit3->text(), QStringLiteral("0.00"));
        QCOMPARE(tekst("Label28"), QStringLiteral("0.00"));
        QCOMPARE(s->Label20->text(), QStringLiteral("agencija@lokal"));
        // The panel for another till's cut stays hidden until a till is chosen.
        QVERIFY(s->Panel44->isHidden());

        // Till 2: its panel at once with its full totals; then 50 cash typed.
        s->GradBtn57->click();
        QVERIFY(!s->Panel44->isHidden());
        QVERIFY(s->Panel45->isHidden());
        QCOMPARE(s->OPCIJA78->text(), QStringLiteral("Vrednosti za presek kase br 2"));
        QCOMPARE(QStringList({tekst("Label76"), tekst("Label77"), tekst("Label78"), tekst("Label79")}),
                 QStringList({"50.00", "30.00", "0.00", "20.00"}));
        QTest::mouseClick(s->FloatSpinEdit3, Qt::LeftButton);
        QCOMPARE(s->FloatSpinEdit3->text(), QStringLiteral("0.00"));
        f->findChild<QPushButton*>(QStringLiteral("GradBtn53"))->click();   // "5"
        f->findChild<QPushButton*>(QStringLiteral("GradBtn48"))->click();   // "0"
        // The entry shows the digits as typed, without decimals.
        QCOMPARE(s->FloatSpinEdit3->text(), QStringLiteral("50"));
        // The derived total is the typed cash plus till 2's card and cheque: 50 + 0 + 20 = 70.00.
        QCOMPARE(tekst("Label28"), QStringLiteral("70.00"));
        // Stores the typed cut. The cash keeps the typed text "50", while the total is formatted.
        s->OPCIJA78->click();
        QCOMPARE(QStringList({tekst("Label76"), tekst("Label77"), tekst("Label78"), tekst("Label79")}),
                 QStringList({"70.00", "50", "0.00", "20.00"}));
        s->OPCIJA75->click();
        // Resets only the entry to till 2's cash from its bills; the stored cut of 50 is what the
        // script carries later.
        QCOMPARE(s->FloatSpinEdit3->text(), QStringLiteral("30.00"));

        // The recipient changed through its panel.
        s->Label20->click();
        QVERIFY(!s->Panel42->isHidden());
        QCOMPARE(s->Edit9->text(), QStringLiteral("agencija@lokal"));
        s->Edit9->setText(QStringLiteral("knjige@lokal"));
        s->OPCIJA79->click();
        QVERIFY(s->Panel42->isHidden());
        QCOMPARE(s->Label20->text(), QStringLiteral("knjige@lokal"));
        // Saving the panel writes the new address to the database, not only to the label.
        QCOMPARE(EmailPosao::adresaAgencije(db()), QStringLiteral("knjige@lokal"));

        // The switch off: its message, nothing written.
        PODESAVANJA().SALJI_EMAIL_POM = QStringLiteral("0");
        // With the switch off, sending shows its message and launches nothing.
        s->OPCIJA56->click();
        QCOMPARE(poruke.tekstovi, QStringList{"Servis za slanje email-a nije ukljucen."});
        QVERIFY(snimac.pozivi.isEmpty());
        // On, with the CSV: the script with till 1 and till 2 and the file.
        PODESAVANJA().SALJI_EMAIL_POM = QStringLiteral("1");
        // With the box checked, the CSV file is written and attached.
        s->CheckBox1->setChecked(true);
        s->OPCIJA56->click();
        QCOMPARE(snimac.pozivi.size(), 1);
        const QString skripta = snimac.pozivi.first().argumenti.first();
        const QString t = QString::fromUtf8(procitaj(skripta));
        QVERIFY(t.contains(QStringLiteral("email_send = \"knjige@lokal\"\n")));
        QVERIFY(t.contains(QStringLiteral("Presek stanja : \n\nUkupno : 157.00\nGotovina : 107.00\n")));
        // Till 2's section carries the stored cut: total 70.00 and cash 50.
        QVERIFY(t.contains(QStringLiteral("Presek stanja (kasa br. 2) : \n\nUkupno : 70.00\n\nGotovina : 50\n")));
        QVERIFY(!t.contains(QStringLiteral("kasa br. 3")));
        QVERIFY(t.contains(QStringLiteral("filename=\"") + EmailPosao::putanjaCsv() + u'"'));
        QVERIFY(QFile::exists(EmailPosao::putanjaCsv()));
        // Still one message: a send that launches shows none.
        QCOMPARE(poruke.tekstovi.size(), 1);

        // The stock page's article list goes to the agency's address.
        QAction* sifarnik = f->findChild<QMenu*>(QStringLiteral("PopupMenu2"))->findChild<QAction*>(QStringLiteral("MenuItem4"));
        QVERIFY(sifarnik);
        sifarnik->trigger();
        QCOMPARE(snimac.pozivi.size(), 2);
        const QString t2 = QString::fromUtf8(procitaj(snimac.pozivi.at(1).argumenti.first()));
        // The sender is the default account's user and the recipient is the address changed above.
        QVERIFY(t2.contains(QStringLiteral("mail.sendmail(\"izvestaji@quelmari.rs\",\"knjige@lokal\",msg.as_string())")));
        QVERIFY(t2.contains(QStringLiteral("subject = \"Sifarnik artikala - Kafana Đurđa - \"")));
        QVERIFY(f->findChild<QMenu*>(QStringLiteral("PopupMenu3"))->findChild<QAction*>(QStringLiteral("MenuItem17")));

        // "Knjiga računa" opens the panel with the day's transfers, and closes it.
        s->OPCIJA94->click();
        // The panel opens by raising its maximum width from 0 to 419.
        QCOMPARE(s->Panel75->maximumWidth(), 419);
        QCOMPARE(s->DBGrid16->model()->rowCount(), 1);
        QCOMPARE(s->DateEdit42->date(), QDate(2024, 5, 10));
        // With the panel open the screen still fits a 1280-wide till, and
        // every caption of the page is whole on its button.
        QVERIFY2(f->minimumSizeHint().width() <= 1280, qPrintable(QString::number(f->minimumSizeHint().width())));
        for (QPushButton* b : s->findChildren<QPushButton*>())
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(), qPrintable(b->text()));
        s->OPCIJA94->click();
        QCOMPARE(s->Panel75->maximumWidth(), 0);
    }
};

// A full application object, since strana shows widgets.
QTEST_MAIN(TstMail)
#include "tst_mail.moc"
