// The takings export against a loopback HTTP server that checks the request
// the way the service does (form field, checksum), the export screen driven
// offscreen, and the agency upload into a second database on the test
// server standing in for the agency's.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/veze/kod_f_api.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/veze/kod_fkrajdana_api.h"
#include "kod/posao/veze/agencija_posao.h"
#include "kod/posao/veze/api_izvoz_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ekran/poruke.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/raspored.h"
#include "podrska/sala.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace ApiIzvozPosao;

namespace {

// The accounting service on loopback: takes one POST per connection, reads
// the form field `json` as a form decoder does ('+' is a blank), checks the
// checksum with the key it shares with the program and answers.  `odgovor`
// set: that status and body instead of its own verdict.
class Servis : public QObject {
public:
    // With the default port 0 the system picks a free port, which port() then reports. Each
    // accepted socket feeds citaj on every readyRead and deletes itself once it disconnects.
    explicit Servis(quint16 port = 0)
    {
        // Listening only on loopback keeps the test server off the network. The call can fail, for
        // example on a fixed port that is taken, and radi() then returns false.
        m_server.listen(QHostAddress::LocalHost, port);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several queued connections, so the loop
            // drains all of them.
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                // A request can arrive in several pieces. Each readyRead only adds bytes to that
                // socket's buffer, and citaj acts once the request is complete.
                connect(s, &QTcpSocket::readyRead, this, [this, s] { citaj(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    bool radi() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(port())); }

    // Starts with the key a default Postavke carries. Tests overwrite it to make the service's own
    // checksum differ from the program's.
    QString kljuc = Postavke().kljuc;
    // When set, the request is still parsed and checked, so metod, json and ceksumIspravan stay
    // valid. Only the status and body sent back are replaced.
    std::optional<std::pair<int, QByteArray>> odgovor;

    // What the last request brought.
    QByteArray metod, putanja, tipSadrzaja, telo;
    QString json;          // the decoded field
    bool ceksumIspravan = false;
    // Counts only requests whose full body has arrived. The screen test reads it to show that a
    // button sent nothing.
    int zahteva = 0;

private:
    // Works in steps: buffer the bytes, wait for the blank line after the headers, read
    // Content-Length and Content-Type, and wait until the whole body is there. Then it records the
    // request, decodes the `json` field, recomputes the checksum and writes one response before
    // closing.
    void citaj(QTcpSocket* s)
    {
        // The reference creates an empty buffer on a socket's first read, so pieces of one request
        // add up in a single place.
        QByteArray& b = m_bafer[s];
        b += s->readAll();
        // Until the CRLF CRLF after the headers arrives, nothing can be parsed, so the bytes wait
        // for the next readyRead.
        const int kraj = b.indexOf("\r\n\r\n");
        if (kraj < 0)
            return;
        // Splitting on '\n' leaves a '\r' at the end of each line, which trimmed() removes before
        // any match.
        const QList<QByteArray> zaglavlje = b.left(kraj).split('\n');
        qsizetype duzina = 0;
        const QList<QByteArray> prvi = zaglavlje.value(0).trimmed().split(' ');
        tipSadrzaja.clear();
        for (const QByteArray& l : zaglavlje) {
            const QByteArray m = l.trimmed().toLower();
            // Header names are matched on a lowercased copy, so any case the client sends is
            // accepted. 15 is the length of "content-length:".
            if (m.startsWith("content-length:"))
                duzina = m.mid(15).trimmed().toLongLong();
            // The value is cut from the original line, not the lowercased copy, so the media type
            // keeps its case. 13 is the length of "content-type:".
            if (m.startsWith("content-type:"))
                tipSadrzaja = l.trimmed().mid(13).trimmed();
        }
        // If the headers end at offset 100 and Content-Length is 20, the request is complete only
        // at 124 bytes. With no Content-Length the body counts as empty.
        if (b.size() < kraj + 4 + duzina)
            return;
        // A request line such as "POST /api HTTP/1.1" splits on blanks into the method and the
        // path.
        metod = prvi.value(0);
        putanja = prvi.value(1);
        telo = b.mid(kraj + 4, duzina);
        // The request is fully taken, so its buffer is dropped from the hash.
        m_bafer.remove(s);
        ++zahteva;

        // Only a body that begins with `json=` is decoded. Any other body leaves an empty field,
        // which can never pass the check below.
        QByteArray vrednost = telo.startsWith("json=") ? telo.mid(5) : QByteArray();
        // '+' becomes a blank before percent-decoding, as a form decoder does. An encoded %2B
        // still comes out as '+', while a raw '+' in the body would become a blank.
        vrednost.replace('+', ' ');
        json = QString::fromUtf8(QByteArray::fromPercentEncoding(vrednost));
        // Text that is not valid JSON gives an empty object, so `data` is empty and the checksum
        // counts as wrong.
        const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
        const QString podaci = o.value(QStringLiteral("data")).toString();
        const QString reqId = o.value(QStringLiteral("req_id")).toString();
        // The expected checksum is the hex MD5 of `data`, `req_id` and the key, joined in that
        // order and taken as UTF-8.
        const QString racunato = QString::fromLatin1(
            QCryptographicHash::hash((podaci + reqId + kljuc).toUtf8(), QCryptographicHash::Md5).toHex());
        // Empty data is refused even when the strings compare equal, so a body without the field
        // never counts as correct.
        ceksumIspravan = !podaci.isEmpty() && racunato == o.value(QStringLiteral("checksum")).toString();

        int status = 200;
        // The refusal echoes the request's session_id. This is the shape the "checksum refused"
        // row of odgovori_data feeds back on purpose.
        QByteArray sadrzaj = ceksumIspravan
            ? QByteArray(R"({"error_state":"ok"})")
            : QJsonDocument(QJsonObject{{QStringLiteral("error_state"), QStringLiteral("error")},
                                        {QStringLiteral("error_message"), QStringLiteral("Ceksum upita nije ispravan!")},
                                        {QStringLiteral("result_error_message"), QStringLiteral("md5")},
                                        {QStringLiteral("session_id"), o.value(QStringLiteral("session_id"))}})
                  .toJson(QJsonDocument::Compact);
        if (odgovor) {
            status = odgovor->first;
            sadrzaj = odgovor->second;
        }
        // Content-Length is taken from the body actually sent, and "Connection: close" plus the
        // disconnect let the client treat the end of the stream as the end of the answer.
        s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\nContent-Length: "
                 + QByteArray::number(sadrzaj.size()) + "\r\nConnection: close\r\n\r\n" + sadrzaj);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_bafer;
};

// Reads an expected file from the golden/api folder of the test sources. A missing file yields a
// marker that names it, so the comparison fails and shows which file it was.
QByteArray golden(const QString& ime)
{
    QFile f(TestBaza::izvor(QStringLiteral("/golden/api/")) + ime);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + ime.toUtf8() + ">");
}

// DAN is the business day under test. SADA, the next morning at 09:05:07, is the clock init()
// fixes, which the session id "090507" in zahtev is derived from.
const QDate DAN(2026, 3, 14);
const QDateTime SADA(QDate(2026, 3, 15), QTime(9, 5, 7));

// Inserts an article priced 100 with unit 'kom' and returns its new id. Oblak defaults to 0, and
// the upload test shows it set to 1 for each article the upload sends.
int artikal(const QSqlDatabase& db, const QString& naziv, int vrsta, const QVariant& barkod, int oblak = 0)
{
    return Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (Naziv, VrstaArtikli, BarKod, MPCena, Cena, Oblak, "
                                           "UsluznaKolicina, JM) VALUES (:N, :V, :B, 100, 100, :O, 1, 'kom')"),
                        {{QStringLiteral("N"), naziv}, {QStringLiteral("V"), vrsta},
                         {QStringLiteral("B"), barkod}, {QStringLiteral("O"), oblak}})
        .lastInsertId().toInt();
}

// Inserts one turnover row with BrDok 7 and Kasa 1, dated by the date part of `uneto`.
// prodajaDana's comment names the rows with TipDok 100 and with Reprezentacija 1 as ones the
// export leaves out, against the default TipDok 200.
void promet(const QSqlDatabase& db, int sifra, double kolicina, double cena, int tarifa, const QDateTime& uneto,
            int tip = 200, int reprezentacija = 0)
{
    Baza::izvrsi(db, QStringLiteral("INSERT INTO promet (DatumDok, BrDok, TipDok, SifraRobe, IzlazKol, Cena, Tarifa, "
                                    "UsluznaKolicina, Reprezentacija, VremeUneto, Kasa) "
                                    "VALUES (:D, 7, :T, :S, :K, :C, :TA, 1, :R, :U, 1)"),
                 {{QStringLiteral("D"), uneto.date()}, {QStringLiteral("T"), tip}, {QStringLiteral("S"), sifra},
                  {QStringLiteral("K"), kolicina}, {QStringLiteral("C"), cena}, {QStringLiteral("TA"), tarifa},
                  {QStringLiteral("R"), reprezentacija}, {QStringLiteral("U"), uneto}});
}

} // namespace

// Runs against two databases on one server: m_db holds the till's own data, and m_ag is the agency
// database the upload writes to.
class TstApiAgencija : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;
    QTemporaryDir m_dir;
    // Holds the TDM that TestKasa::pripremi sets up for the whole run.
    std::unique_ptr<TDM> m_dm;
    // Connection settings of the test server, renamed to the "_ag" database. Upload tests pass
    // them as the agency's side.
    PostavkeVeze m_agencija;
    QSqlDatabase m_ag;

    // Three articles of kind 1 sold on DAN, one own product, and what the
    // export leaves out: a staff meal, a goods receipt, the next day.
    void prodajaDana()
    {
        // Kafa's rows under working time "1" are 2 at 08:00 and 1 at 23:59:59, giving 3 x 120 =
        // 360. Its rows at 14:00 and on the next day are left out.
        const int kafa = artikal(m_db, QStringLiteral("Kafa"), 1, QStringLiteral("860001"));
        // The barcode carries a quote and a backslash, so the golden request checks how they are
        // escaped inside the JSON.
        const int sok = artikal(m_db, QStringLiteral("Sok"), 1, QStringLiteral("86\"0\\2"));
        // A null barcode comes back as an empty string in the row, as redoviZaSlanje shows.
        const int voda = artikal(m_db, QStringLiteral("Voda"), 1, QVariant());
        // Kind 2 stays out of the restaurant rows. Under Maloprodaja a single row comes back
        // instead.
        const int pita = artikal(m_db, QStringLiteral("Pita"), 2, QStringLiteral("9"));
        promet(m_db, kafa, 2, 120, 3, QDateTime(DAN, QTime(8, 0)));
        promet(m_db, kafa, 1, 120, 3, QDateTime(DAN, QTime(23, 59, 59)));
        promet(m_db, sok, 1.5, 99.9, 4, QDateTime(DAN, QTime(12, 0)));
        promet(m_db, voda, 3, 60, 1, QDateTime(DAN, QTime(13, 0)));
        promet(m_db, pita, 1, 250, 0, QDateTime(DAN, QTime(13, 0)));
        promet(m_db, kafa, 5, 120, 3, QDateTime(DAN, QTime(14, 0)), 200, 1);
        promet(m_db, kafa, 9, 120, 3, QDateTime(DAN, QTime(14, 0)), 100);
        // At midnight on the next day this row falls outside working time "1", but inside "2",
        // which runs to the next day's 06:00. Kafa's total under "2" is 2 + 1 + 4 = 7.
        promet(m_db, kafa, 4, 120, 3, QDateTime(DAN.addDays(1), QTime(0, 0)));
    }

    // Builds export input with fixed site fields. The total is computed from the same rows, so the
    // request stays consistent whichever subset a test passes.
    Ulaz ulaz(const QVector<Red>& redovi) const
    {
        Ulaz u;
        u.dan = DAN;
        u.sediste = QStringLiteral("Beograd");
        u.objekat = QStringLiteral("4");
        u.jedinica = QStringLiteral("Centar");
        u.vrstaProm = vrstaPrometa(Vrsta::Restoran);
        u.redovi = redovi;
        u.ukupno = ApiIzvozPosao::ukupno(redovi);
        u.sada = SADA;
        return u;
    }

    // Writes each section's "txt" key into the program's ini file and saves it. Keys already in
    // the file and not named here stay as they were.
    void upisiIni(const QList<std::pair<QString, QString>>& vrednosti)
    {
        IniFajl ini(Putanje::iniFajl());
        for (const auto& [sekcija, vrednost] : vrednosti)
            ini.upisi(sekcija, QStringLiteral("txt"), vrednost);
        QVERIFY(ini.sacuvaj());
    }

    // Returns the agency turnover as '|'-joined strings in a fixed order. CONCAT_WS skips NULL
    // columns, so a row inserted with only three columns reads as "98|8|...".
    QStringList agencijaPromet()
    {
        QStringList l;
        QSqlQuery q = Baza::izvrsi(m_ag, QStringLiteral(
            "SELECT CONCAT_WS('|', DatumDok, BrDok, TipDok, SifraRobe, IzlazKol, Cena, Tarifa, Kasa, VremeUneto) "
            "FROM qel_promet ORDER BY VremeUneto, SifraRobe, IzlazKol"));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // IFNULL shows a missing barcode as '-'. Otherwise CONCAT_WS would drop it and shift the later
    // fields.
    QStringList agencijaArtikli()
    {
        QStringList l;
        QSqlQuery q = Baza::izvrsi(m_ag, QStringLiteral(
            "SELECT CONCAT_WS('|', AF_ID, Oblak, Naziv, IFNULL(BarKod, '-'), VrstaArtikli, Magacin, MPCena) "
            "FROM qel_artikli ORDER BY Naziv"));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

private slots:
    // Prepares the till and then builds the agency database beside the test database, with its own
    // connection and the two qel_ tables the upload fills.
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, m_dm, {}, &m_db));

        // The agency's database on the same server.
        m_agencija = TestBaza::veza();
        m_agencija.baza = TestBaza::imeBaze() + QStringLiteral("_ag");
        // Drops a database that an aborted earlier run may have left, so the CREATE that follows
        // does not fail.
        TestBaza::ukloniBazu(m_db, m_agencija.baza);
        Baza::izvrsi(m_db, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(m_agencija.baza));
        // A separate connection name keeps the agency connection from replacing the test's main
        // one.
        m_ag = Baza::otvori(QStringLiteral("agencija_test"), m_agencija);
        Baza::izvrsi(m_ag, QStringLiteral(
            "CREATE TABLE qel_artikli (id INT AUTO_INCREMENT PRIMARY KEY, AF_ID INT, Oblak INT, Naziv VARCHAR(40),"
            " BarKod VARCHAR(12), VrstaArtikli INT, GrupaRobe INT, SankKuhinja INT, UsluznaKolicina DOUBLE,"
            " JM VARCHAR(3), Lokal VARCHAR(3), PDV DOUBLE, Tarifa INT, MPCena DOUBLE, Cena DOUBLE, Popust DOUBLE,"
            " ULCena DOUBLE, NabCena DOUBLE, CenaDnevna DOUBLE, CenaVikend DOUBLE, Magacin INT,"
            " Kolicina_Lager DOUBLE, Kolicina_D DOUBLE)"));
        // qel_promet has a Kasa column, and uploadNeuspeh renames it to make the insert on the
        // agency side fail.
        Baza::izvrsi(m_ag, QStringLiteral(
            "CREATE TABLE qel_promet (id INT AUTO_INCREMENT PRIMARY KEY, DatumDok DATE, BrDok INT, TipDok INT,"
            " UsluznaKolicina DOUBLE, UlazKol DOUBLE, IzlazKol DOUBLE, SifraRobe INT, STO INT, SOBA INT,"
            " SifraPartnera INT, NabCena DOUBLE, Cena DOUBLE, KnjigovCena DOUBLE, PDV DOUBLE, Tarifa INT, Kasa INT,"
            " Reprezentacija INT, VremeUneto DATETIME)"));
    }

    // The agency connection is closed before its database is dropped.
    void cleanupTestCase()
    {
        m_ag.close();
        TestBaza::ukloniBazu(m_db, m_agencija.baza);
    }

    // Every test starts with an empty till, empty agency tables and the clock at SADA. Session
    // ids, timestamps and golden files depend on that clock.
    void init()
    {
        TestBaza::isprazni(m_db);
        Baza::izvrsi(m_ag, QStringLiteral("DELETE FROM qel_artikli"));
        Baza::izvrsi(m_ag, QStringLiteral("DELETE FROM qel_promet"));
        Sat::postavi(SADA);
    }
    // Hands Sat::postavi an empty QDateTime after each test, so the SADA fixed in init() stays
    // within that test.
    void cleanup() { Sat::postavi(QDateTime()); }

    // -----------------------------------------------------------------------
    // The request.

    void redoviZaSlanje()
    {
        prodajaDana();
        // Reads the sold rows for DAN under working time "1" and the restaurant kind. The result
        // is an optional, empty when it cannot be computed.
        const auto r = prodato(m_db, DAN, QStringLiteral("1"), Vrsta::Restoran);
        QVERIFY(r);
        QStringList l;
        for (const Red& x : *r)
            l << QStringList{x.barkod, x.naziv, x.prodato, x.cena, x.vrednost, x.grupa}.join(u'|');
        QCOMPARE(l, (QStringList{QStringLiteral("860001|Kafa|3|120|360|0101"),
                                 QStringLiteral("86\"0\\2|Sok|1.5|99.9|149.85|0000"),
                                 QStringLiteral("|Voda|3|60|180|2000")}));
        // 360 + 149.85 + 180 = 689.85, formatted with two decimals here.
        QCOMPARE(ApiIzvozPosao::ukupno(*r), QStringLiteral("689.85"));
        // "2" reaches back to 06:00 and on to the next day's 06:00.
        const auto r2 = prodato(m_db, DAN, QStringLiteral("2"), Vrsta::Restoran);
        // The first row is Kafa: 2 + 1 + 4 = 7, since the next day's midnight row now falls inside
        // the window.
        QCOMPARE(r2->value(0).prodato, QStringLiteral("7"));
        // A working-time code other than the ones tested gives no rows at all, not an empty list.
        QVERIFY(!prodato(m_db, DAN, QStringLiteral("x"), Vrsta::Restoran));
        const auto p = prodato(m_db, DAN, QStringLiteral("1"), Vrsta::Maloprodaja);
        QCOMPARE(p->size(), 1);
        QCOMPARE(p->at(0).grupa, QStringLiteral("2000"));
    }

    // Two request sizes, each matched against its own golden file.
    void zahtev_data()
    {
        QTest::addColumn<int>("redova");
        QTest::addColumn<QString>("fajl");
        QTest::newRow("one row") << 1 << "jedan_red.txt";
        QTest::newRow("three rows") << 3 << "tri_reda.txt";
    }
    // The request byte for byte, its checksum as the service computes it, and
    // the form body that carries it there intact.
    void zahtev()
    {
        QFETCH(int, redova);
        QFETCH(QString, fajl);
        prodajaDana();
        // Takes the first `redova` rows, so one row and three rows are both checked against fixed
        // text.
        const QVector<Red> redovi = prodato(m_db, DAN, QStringLiteral("1"), Vrsta::Restoran)->mid(0, redova);
        const Zahtev z = napravi(ulaz(redovi));
        QCOMPARE(z.dokument.toUtf8(), golden(fajl));
        // The session id is SADA's time written as hhmmss.
        QCOMPARE(z.sessionId, QStringLiteral("090507"));
        // req_id is the first 11 hex characters of the MD5 of the session id.
        QCOMPARE(z.reqId, QString::fromLatin1(QCryptographicHash::hash("090507", QCryptographicHash::Md5).toHex().left(11)));
        // The document's timestamp is SADA with a +01:00 offset.
        QVERIFY(z.dokument.contains(QStringLiteral("2026-03-14T09:05:07+01:00")));
        // br_dok joins DAN's month and day with the seat name.
        QVERIFY(z.podaci.startsWith(QStringLiteral("{\"br_dok\":\"0314Beograd\",")));
        // The screen shows the request without the password.
        QCOMPARE(z.prikaz, QString(z.dokument).replace(QStringLiteral("\"password\": \"qzvk\""),
                                                       QStringLiteral("\"password\": \"********\"")));

        // Runs on a free port. The request is sent to its url().
        Servis s;
        QVERIFY(s.radi());
        Dnevnik d;
        // teloForme turns the document into the form body, and posalji sends it and writes
        // numbered lines into the Dnevnik.
        const Ishod i = posalji(s.url(), teloForme(z.dokument), Vrsta::Restoran, d);
        QCOMPARE(s.metod, QByteArray("POST"));
        QCOMPARE(s.putanja, QByteArray("/api"));
        QCOMPARE(s.tipSadrzaja, QByteArray("application/x-www-form-urlencoded"));
        // The field the service decodes equals the document, so the form encoding survives the
        // server's '+'-then-percent decoding.
        QCOMPARE(s.json, z.dokument);
        QVERIFY(s.ceksumIspravan);
        // Because a raw '+' would be decoded as a blank, the body must carry none. Blanks and plus
        // signs both have to go out percent-encoded.
        QVERIFY(!s.telo.contains('+'));
        QVERIFY(i.poslato);
        // A success gives three numbered steps: the HTTP result, the answer block with its
        // error_state, and the final verdict for the restaurant.
        QCOMPARE(d.linije, (QStringList{QStringLiteral("1. Api - ok"), QString(),
                                        QStringLiteral("2. ____________Odgovor____________"),
                                        QStringLiteral(" -a- error : ok"),
                                        QStringLiteral("______________Odgovor____________"), QString(),
                                        QStringLiteral("3. Podaci iz restorana su poslati")}));

        // One character more in the data and the service refuses the sum.
        Ulaz drugi = ulaz(redovi);
        // Appending one character to the seat changes the data, so the checksum changes too. The
        // server would then refuse it.
        drugi.sediste += QLatin1Char('x');
        QVERIFY(napravi(drugi).checksum != z.checksum);
    }

    // The ini's API_KLJUC and API_KORISNIK override the built-in key and user. The password keeps
    // its built-in value.
    void kljucIzPodesavanja()
    {
        upisiIni({{QStringLiteral("API_KLJUC"), QStringLiteral("drugikljuc")},
                  {QStringLiteral("API_KORISNIK"), QStringLiteral("mika")}});
        const Postavke p = procitajPostavke(Putanje::iniFajl());
        QCOMPARE(p.kljuc, QStringLiteral("drugikljuc"));
        QCOMPARE(p.korisnik, QStringLiteral("mika"));
        QCOMPARE(p.lozinka, QStringLiteral("qzvk"));
        QFile::remove(Putanje::iniFajl());
        // Without an ini file the key falls back to the built-in one, which is 30 characters long.
        QCOMPARE(procitajPostavke(Putanje::iniFajl()).kljuc.size(), 30);
    }

    // Host entries from the settings screen: blanks are trimmed and port 31000 with /api is added.
    // A path, a query, user info or an empty host all give an empty URL.
    void adrese_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("url");
        QTest::newRow("address") << " 192.168.1.20 " << "http://192.168.1.20:31000/api";
        QTest::newRow("name") << "infosys.local" << "http://infosys.local:31000/api";
        QTest::newRow("path") << "host/x?y" << "";
        QTest::newRow("user") << "a@host" << "";
        QTest::newRow("empty") << "" << "";
    }
    void adrese()
    {
        QFETCH(QString, host);
        QFETCH(QString, url);
        // An empty QUrl prints as an empty string, which the rejected rows expect.
        QCOMPARE(adresa(host).toString(), url);
    }

    // -----------------------------------------------------------------------
    // Answers that are not a success are logged and never taken for one.

    void odgovori_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("telo");
        QTest::addColumn<bool>("poslato");
        QTest::addColumn<bool>("odbijeno");
        QTest::addColumn<QStringList>("log");
        const QString nisu = QStringLiteral("3. Podaci iz maloprodaje nisu poslati");
        // A 200 with error_state "error" counts as a refusal, and the service's message goes into
        // the log.
        QTest::newRow("refused")
            << 200 << QByteArray(R"({"error_state":"error","error_message":"Objekat ne postoji"})") << false << true
            << QStringList{QStringLiteral("1. Api - ok"), QString(), QStringLiteral("2. ____________Odgovor____________"),
                           QStringLiteral(" -a- error"), QStringLiteral("Objekat ne postoji"),
                           QStringLiteral("______________Odgovor____________"), QString(), nisu};
        // A refusal that also carries result_error_message and session_id adds the -b- and -c-
        // lines.
        QTest::newRow("checksum refused")
            << 200
            << QByteArray(R"({"error_state":"error","error_message":"Ceksum upita nije ispravan!","result_error_message":"los md5","session_id":"090507"})")
            << false << true
            << QStringList{QStringLiteral("1. Api - ok"), QString(), QStringLiteral("2. ____________Odgovor____________"),
                           QStringLiteral(" -a- error"), QStringLiteral("Ceksum upita nije ispravan!"),
                           QStringLiteral(" -b- error message"), QStringLiteral("los md5"),
                           QStringLiteral(" -c- sesion ID"), QStringLiteral("090507"),
                           QStringLiteral("______________Odgovor____________"), QString(), nisu};
        // The body decides: error_state "ok" counts as sent even with status 404, while the first
        // line still records that the HTTP call failed.
        QTest::newRow("ok with 404") << 404 << QByteArray(R"({"error_state":"ok"})") << true << false
            << QStringList{QStringLiteral("1. Api - nije prosao"), QString(),
                           QStringLiteral("2. ____________Odgovor____________"), QStringLiteral(" -a- error : ok"),
                           QStringLiteral("______________Odgovor____________"), QString(),
                           QStringLiteral("3. Podaci iz maloprodaje su poslati")};
        // A body that is not complete JSON is neither sent nor refused, and the log names the
        // status.
        QTest::newRow("broken JSON") << 200 << QByteArray(R"({"error_state": "ok")") << false << false
            << QStringList{QStringLiteral("1. Api - ok"), QString(),
                           QStringLiteral("2. Odgovor servisa nije ispravan (status 200)."), nisu};
        // A 500 page starts the log with an empty line, and the numbering begins at the invalid
        // answer.
        QTest::newRow("error page") << 500 << QByteArray("<html>Internal error</html>") << false << false
            << QStringList{QString(), QStringLiteral("1. Odgovor servisa nije ispravan (status 500)."),
                           QStringLiteral("2. Podaci iz maloprodaje nisu poslati")};
        // Status 405 has its own first line, and a body without error_state is treated as invalid.
        QTest::newRow("no error_state") << 405 << QByteArray(R"({"state":"ok"})") << false << false
            << QStringList{QStringLiteral("1. ERROR 405 - URL nije ispravan"), QString(),
                           QStringLiteral("2. Odgovor servisa nije ispravan (status 405)."), nisu};
    }
    // The body sent does not matter here, because odgovor fixes what comes back.
    void odgovori()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, telo);
        QFETCH(bool, poslato);
        QFETCH(bool, odbijeno);
        QFETCH(QStringList, log);
        Servis s;
        s.odgovor = std::make_pair(status, telo);
        Dnevnik d;
        const Ishod i = posalji(s.url(), "json=x", Vrsta::Maloprodaja, d);
        QCOMPARE(i.poslato, poslato);
        QCOMPARE(i.odbijeno, odbijeno);
        // An error text is set exactly when the outcome is neither sent nor refused.
        QCOMPARE(i.greska.isEmpty(), poslato || odbijeno);
        QCOMPARE(d.linije, log);
    }

    // Sends to a loopback port with nothing listening: the outcome is neither sent nor refused,
    // and an error line is logged.
    void bezServisa()
    {
        quint16 port = 0;
        {
            // The server is created and destroyed only to get a port that no longer has a
            // listener.
            Servis s;
            port = s.port();
        }
        Dnevnik d;
        d.broj = 4;   // numbering goes on from the earlier sends
        const Ishod i = posalji(QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(port)), "json=x", Vrsta::Restoran, d, 3000);
        QVERIFY(!i.poslato);
        QVERIFY(!i.odbijeno);
        QVERIFY(i.greska.startsWith(QStringLiteral("Servis se ne javlja: ")));
        // With broj starting at 4, the two lines are numbered 5 and 6.
        QCOMPARE(d.linije.size(), 2);
        QVERIFY(d.linije.at(0).startsWith(QStringLiteral("5. Servis se ne javlja: ")));
        QCOMPARE(d.linije.at(1), QStringLiteral("6. Podaci iz restorana nisu poslati"));
    }

    // -----------------------------------------------------------------------
    // The mails.

    void pisma()
    {
        prodajaDana();
        // The partner's id appears in the invoice line of the mail, so the test keeps it.
        const int p = Baza::izvrsi(m_db, QStringLiteral("INSERT INTO partneri (ImeKomintenta, PIB) VALUES ('Firma Đak', '101')"))
                          .lastInsertId().toInt();
        // Only BrVirman and the Cek amount of this record show up in the mail, as invoice number
        // and amount.
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Cek, "
                                          "SifraKomintenta, BrVirman) VALUES (40, '2026-03-14', '10:00:00', 1500.5, :P, 12)"),
                     {{QStringLiteral("P"), p}});
        Presek pr;
        pr.dan = DAN;
        pr.firma = QStringLiteral("Kafana Čuvar");
        pr.jedinica = QStringLiteral("Centar");
        pr.primalac = QStringLiteral("agencija@primer.rs");
        pr.total = QStringLiteral("100.00");
        pr.gotovina = QStringLiteral("60.00");
        pr.kartica = QStringLiteral("40.00");
        pr.cek = QStringLiteral("0.00");
        // pismoPreseka reads the turnover itself from m_db. The Presek only carries the site
        // fields and the cut.
        const Pismo m = pismoPreseka(m_db, pr);
        QCOMPARE(m.primalac, QStringLiteral("agencija@primer.rs"));
        QCOMPARE(m.naslov, QStringLiteral("Pregled prometa artikala na dan : 14.03.2026 - Kafana Čuvar - "));
        // Kinds 1 and 2 from 06:00: 2 x 120 at 08:00 and 23:59:59, the 00:00 row
        // of the next day too, the juice, the water and the pie.
        QCOMPARE(m.telo, QStringLiteral("\nTerovik - Centar\nPromet na dan : 14.03.2026\nKafana Čuvar\n\n\n"
                                        "UKUPNO : 1419.85\n\n%1\n\nPresek stanja : \n\nUkupno : 100.00\n"
                                        "Gotovina : 60.00\nKartica : 40.00\nCek : 0.00\n\n%2\n\n"
                                        "Izdati virmanski racuni na dan : 14.03.2026\n\n"
                                        "    - %3 Firma Đak, Broj racuna:12, Iznos:1500.5")
                             .arg(QString(38, u'_'), QString(36, u'_'))
                             .arg(p));

        Greska g;
        g.dan = DAN;
        g.firma = QStringLiteral("Kafana");
        g.sediste = QStringLiteral("Beograd");
        g.objekat = QStringLiteral("4");
        g.jedinica = QStringLiteral("Centar");
        g.dnevnik = QStringLiteral("1. Api - ok\n -a- error");
        g.podrska = QStringLiteral("podrska@primer.rs");
        // The error mail is built only from the Greska fields, with no database access.
        const Pismo e = pismoGreske(g);
        QCOMPARE(e.primalac, QStringLiteral("podrska@primer.rs"));
        // The subject joins firm, seat, object and unit with dashes and ends with one.
        QCOMPARE(e.naslov, QStringLiteral("Greska pri slanju podataka za : 14.03.2026 - Kafana-Beograd-4-Centar-"));
        QCOMPARE(e.telo, QStringLiteral("\n\n\nKafana-Beograd-4-Centar-\n14.03.2026\n"
                                        "///////////////// opis greska //////////////////////////////\n"
                                        "   -1. Api - ok\n -a- error - \n"
                                        "///////////////// OPIS GRESKE //////////////////////////////"));
    }

    // -----------------------------------------------------------------------
    // The screen.

    void ekran()
    {
        // The screen builds its URL from a host and port 31000, so the server must listen on that
        // fixed port. The test is skipped if it is taken.
        Servis s(PORT);
        if (!s.radi())
            QSKIP("port 31000 is taken on this machine");
        // The recorder captures messages and questions instead of showing dialogs. It also
        // supplies the answers that are queued in it.
        Poruke::Snimac poruke;
        prodajaDana();
        // Exactly one firma row, carrying the agency's mail address that the screen shows.
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM firma"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO firma (firma_naziv, firma_email_agencija) VALUES ('Kafana', 'ag@primer.rs')"));
        // A paid record of 550 (cash 300, card 200, cheque 50) fills the cut fields and gives a
        // cheque count of 1.
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Kes, Kartica, "
                                          "Cek, Ukupno, Naplaceno) VALUES (41, '2026-03-14', '10:00:00', 300, 200, 50, 550, 1)"));
        // The screen reads these shared settings when it is prepared.
        Podesavanja& pod = PODESAVANJA();
        pod.RADNO_VREME = QStringLiteral("1");
        pod.IP_API_POM = QStringLiteral("127.0.0.1");
        pod.FIRMA_NAZIV_POM = QStringLiteral("Kafana");
        pod.FIRMA_PJ_POM = QStringLiteral("Centar");
        pod.FIRMA_SEDISTE_POM = QStringLiteral("Beograd");

        auto* f = new TFKrajDana;
        f->pripremi(Sesija{QStringLiteral("konobar"), 0, true});
        // The maximum date is raised first so that setDate is not clamped to an earlier limit.
        f->DateEdit1->setMaximumDate(DAN.addDays(1));
        f->DateEdit1->setDate(DAN);
        QVERIFY(f->findChild<QAction*>(QStringLiteral("MenuItem18")));
        QCOMPARE(f->findChild<QAction*>(QStringLiteral("MenuItem18"))->text(), QStringLiteral("Pošalji preko api-ja"));

        // With the API switch off, pripremiApi returns no screen and shows a message instead.
        pod.API_I_INFOSYS_POM = QStringLiteral("0");
        QVERIFY(!pripremiApi(f));
        QCOMPARE(poruke.poslednji(), QStringLiteral("Nemate ukljucene Api u programu"));
        pod.API_I_INFOSYS_POM = QStringLiteral("1");
        TF_Api* a = pripremiApi(f);
        QVERIFY(a);
        QList<Pismo> poslata;
        // Mails are collected here instead of being sent.
        a->slanjePisma = [&poslata](const Pismo& p) { poslata << p; };
        a->show();
        // The screen and its minimum size must fit a 1280x1024 display.
        QVERIFY(a->width() <= 1280 && a->height() <= 1024);
        QVERIFY(a->minimumSizeHint().width() <= 1280 && a->minimumSizeHint().height() <= 1024);
        QCOMPARE(a->Label1->text(), QStringLiteral("Beograd"));
        QCOMPARE(a->Label4->text(), QStringLiteral("Centar"));
        QCOMPARE(a->Label20->text(), QStringLiteral("ag@primer.rs"));
        QCOMPARE(a->FloatSpinEdit1->text(), QStringLiteral("550.00"));
        QCOMPARE(a->FloatSpinEdit2->text(), QStringLiteral("300.00"));
        QCOMPARE(a->Label2->text(), QStringLiteral("689.85"));
        // Matches the only kind-2 row of the day, one pie at 250.
        QCOMPARE(a->Label3->text(), QStringLiteral("250"));
        QCOMPARE(a->Label200->text(), QStringLiteral("Cekovi - Ukupan broj : 1"));
        QCOMPARE(a->Edit10->text(), QStringLiteral("127.0.0.1"));

        // Sending before the restaurant or retail choice is made is refused with a message.
        a->SpeedButton2->click();
        QCOMPARE(poruke.poslednji(), QStringLiteral("Odaberite da li saljete artikli ili proizvode za izabrani datum."));
        // Choosing the restaurant loads the three rows and their total of 689.85.
        a->RadioGroup1_Restoran->click();
        QCOMPARE(a->StringGrid2->rowCount(), 3);
        QCOMPARE(a->Label196->text(), QStringLiteral("Artikli - Ukupan broj : 3"));
        QCOMPARE(a->uk_artikli->text(), QStringLiteral("689.85"));
        QCOMPARE(a->Label5->text(), QStringLiteral("4"));

        // A real send to the local server: the checksum must pass, and the request shown on screen
        // must hide the password.
        a->SpeedButton2->click();
        QVERIFY(s.ceksumIspravan);
        QVERIFY(a->Memo2->toPlainText().contains(QStringLiteral("\"password\": \"********\"")));
        QVERIFY(!a->Memo2->toPlainText().contains(QStringLiteral("qzvk")));
        // The object id sits inside the `data` string, so its quotes appear escaped in the decoded
        // field.
        QVERIFY(s.json.contains(QStringLiteral(R"(\"id_obj\":\"4Cen\")")));
        QCOMPARE(a->Memo1->toPlainText().split(u'\n').last(), QStringLiteral("3. Podaci iz restorana su poslati"));
        // A successful send mails the takings overview to the agency address from the firma row.
        QCOMPARE(poslata.size(), 1);
        QCOMPARE(poslata.at(0).primalac, QStringLiteral("ag@primer.rs"));
        QCOMPARE(poslata.at(0).naslov, QStringLiteral("Pregled prometa artikala na dan : 14.03.2026 - Kafana - "));

        // The service refuses: the log goes to support.
        s.kljuc = QStringLiteral("nekidrugi");
        a->SpeedButton2->click();
        QCOMPARE(poslata.size(), 2);
        QCOMPARE(poslata.at(1).primalac, Postavke().podrska);
        QCOMPARE(poslata.at(1).naslov,
                 QStringLiteral("Greska pri slanju podataka za : 14.03.2026 - Kafana-Beograd-4-Centar-"));
        QVERIFY(poslata.at(1).telo.contains(QStringLiteral("6. Podaci iz restorana nisu poslati")));
        QVERIFY(a->Memo1->toPlainText().startsWith(QStringLiteral("1. Api - ok")));

        // "Pošalji presek" mails without a request.
        const int zahteva = s.zahteva;
        a->SpeedButton3->click();
        QCOMPARE(s.zahteva, zahteva);
        QCOMPARE(poslata.size(), 3);

        // A new day clears the choice and the log and goes back to the end-of-day screen.
        a->DateEdit1->setDate(DAN.addDays(-1));
        a->OPCIJA29Click();
        QCOMPARE(f->DateEdit1->date(), DAN.addDays(-1));
        QCOMPARE(f->DateEdit8->date(), DAN.addDays(-1));
        QVERIFY(a->Memo1->toPlainText().isEmpty());
        a->SpeedButton2->click();
        QCOMPARE(poruke.poslednji(), QStringLiteral("Odaberite da li saljete artikli ili proizvode za izabrani datum."));

        // The host: a waiter cannot open it, the administrator can.
        QTest::mouseDClick(a->Edit10, Qt::LeftButton);
        QVERIFY(a->Edit10->isReadOnly());
        a->sesija = Sesija{QStringLiteral("administrator"), 1, true};
        QTest::mouseDClick(a->Edit10, Qt::LeftButton);
        QVERIFY(!a->Edit10->isReadOnly());
        a->Edit10->setText(QStringLiteral("host/x"));
        // A host with a path is rejected, and the field stays open for editing.
        QTest::keyClick(a->Edit10, Qt::Key_Return);
        QCOMPARE(poruke.poslednji(), QStringLiteral("Adresa servisa nije ispravna."));
        a->Edit10->setText(QStringLiteral(" 10.0.0.7 "));
        // A valid host is trimmed, saved to the ini under IP_API and locked again.
        QTest::keyClick(a->Edit10, Qt::Key_Return);
        QVERIFY(a->Edit10->isReadOnly());
        QCOMPARE(IniFajl(Putanje::iniFajl()).procitaj(QStringLiteral("IP_API"), QStringLiteral("txt")),
                 QStringLiteral("10.0.0.7"));

        // The agency's address.
        QTest::mouseClick(a->Label20, Qt::LeftButton);
        QVERIFY(a->Panel42->isVisible());
        QVERIFY2(a->minimumSizeHint().width() <= 1280 && a->minimumSizeHint().height() <= 1024,
                 qPrintable(QStringLiteral("%1x%2").arg(a->minimumSizeHint().width()).arg(a->minimumSizeHint().height())));
        const QString izvan = Raspored::dugmeIzvan(a);
        QVERIFY2(izvan.isEmpty(), qPrintable(izvan));
        a->Edit9->setText(QStringLiteral("nova@primer.rs"));
        // Confirming hides the panel, shows the new address and stores it in the firma table.
        a->OPCIJA79->click();
        QVERIFY(a->Panel42->isHidden());
        QCOMPARE(a->Label20->text(), QStringLiteral("nova@primer.rs"));
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT firma_email_agencija FROM firma")), QStringLiteral("nova@primer.rs"));

        delete f;
        // Once the end-of-day screen is deleted, F_Api must be null as well.
        QVERIFY(!F_Api);
        QFile::remove(Putanje::iniFajl());
    }

    // -----------------------------------------------------------------------
    // The agency upload.

    void upload()
    {
        const int kafa = artikal(m_db, QStringLiteral("Kafa"), 1, QStringLiteral("860001"));
        const int sok = artikal(m_db, QStringLiteral("Sok 'ledeni'"), 1, QVariant());
        // Already marked with Oblak 1, so this article is not sent again.
        artikal(m_db, QStringLiteral("Staro"), 1, QStringLiteral("1"), 1);
        // R_VREME "2": 10 March 06:00 up to (not including) 11 March 06:00.
        const QDate dan(2026, 3, 10);
        // Just before 06:00, so it belongs to the previous business day and is not sent.
        promet(m_db, kafa, 1, 120, 3, QDateTime(dan, QTime(5, 59, 59)));
        promet(m_db, kafa, 2, 120, 3, QDateTime(dan, QTime(6, 0)));
        // 05:59:30 on the next day is still inside the window, while the 06:00 row below is not.
        promet(m_db, sok, 1.5, 99.9, 4, QDateTime(dan.addDays(1), QTime(5, 59, 30)));
        promet(m_db, sok, 1, 99.9, 4, QDateTime(dan.addDays(1), QTime(6, 0)));
        // A row of the day already at the agency goes; one of another day stays.
        Baza::izvrsi(m_ag, QStringLiteral("INSERT INTO qel_promet (SifraRobe, IzlazKol, VremeUneto) VALUES "
                                          "(99, 9, '2026-03-10 12:00:00'), (98, 8, '2026-03-09 12:00:00')"));
        // The window for the day under working time "2". The same window is used for both uploads.
        const auto prozor = PoslovniDan::prozor(dan, QStringLiteral("2"));

        // An article entered while the upload runs is not marked sent.
        bool dodat = false;
        // Adds an article on the first progress call, after the articles to send were already
        // chosen. It must then stay at Oblak 0.
        const auto napredak = [&](int) {
            if (!dodat) {
                dodat = true;
                artikal(m_db, QStringLiteral("Novo"), 1, QVariant());
            }
        };
        const AgencijaPosao::Ishod i = AgencijaPosao::posalji(TestBaza::veza(), m_agencija, *prozor, napredak);
        QVERIFY2(i.ok, qPrintable(i.greska));
        QCOMPARE(i.poruka, QStringLiteral("Izvršili ste prebacivanje podataka na server. Hvala na strpljenju."));
        // Kafa and the quoted name, which is already in the agency table with its quote kept.
        // Staro is not counted.
        QCOMPARE(i.artikala, 2);
        QCOMPARE(i.prometa, 2);
        const QStringList prometPrvi = agencijaPromet();
        // The agency's row inside the window is gone and the one from the day before stays. The
        // two window rows arrive with Kasa 1 and their own times.
        QCOMPARE(prometPrvi, (QStringList{
            QStringLiteral("98|8|2026-03-09 12:00:00"),
            QStringLiteral("2026-03-10|7|200|%1|2|120|3|1|2026-03-10 06:00:00").arg(kafa),
            QStringLiteral("2026-03-11|7|200|%1|1.5|99.9|4|1|2026-03-11 05:59:30").arg(sok)}));
        QCOMPARE(agencijaArtikli(), (QStringList{QStringLiteral("1|1|Kafa|860001|1|1|100"),
                                                 QStringLiteral("1|1|Sok 'ledeni'|-|1|1|100")}));
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT GROUP_CONCAT(Naziv, ':', Oblak ORDER BY rbr) FROM artikli")),
                 QStringLiteral("Kafa:1,Sok 'ledeni':1,Staro:1,Novo:0"));

        // The same day again: the same turnover rows, only the new article.
        const AgencijaPosao::Ishod j = AgencijaPosao::posalji(TestBaza::veza(), m_agencija, *prozor);
        QVERIFY(j.ok);
        QCOMPARE(agencijaPromet(), prometPrvi);
        QCOMPARE(j.artikala, 1);
        QCOMPARE(agencijaArtikli().size(), 3);
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT COUNT(*) FROM artikli WHERE Oblak = 0")), QStringLiteral("0"));
    }

    // More rows than one statement takes: every row arrives once, and the
    // progress runs from 0 to 100 for each table.
    void uploadUPaketima()
    {
        const int kafa = artikal(m_db, QStringLiteral("Kafa"), 1, QVariant());
        // seq_1_to_450 is MariaDB's sequence table, giving one row for each number 1 to 450.
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO promet (DatumDok, BrDok, TipDok, SifraRobe, IzlazKol, Cena, VremeUneto) "
            "SELECT '2026-03-14', seq, 200, :S, 1, seq, TIMESTAMP('2026-03-14 00:00:00') + INTERVAL seq SECOND "
            "FROM seq_1_to_450"), {{QStringLiteral("S"), kafa}});
        QList<int> napredak;
        const auto i = AgencijaPosao::posalji(TestBaza::veza(), m_agencija, *PoslovniDan::prozor(DAN, QStringLiteral("1")),
                                              [&napredak](int p) { napredak << p; });
        QVERIFY(i.ok);
        QCOMPARE(i.prometa, 450);
        QCOMPARE(Sala::tekst(m_ag, QStringLiteral("SELECT CONCAT(COUNT(*), '/', COUNT(DISTINCT BrDok), '/', SUM(Cena)) FROM qel_promet")),
                 QStringLiteral("450/450/101475"));
        // 0 and 100 for the one article, then 0, 44, 88, 100 for turnover. This fits batches of
        // 200 with truncated percents: 200/450 gives 44 and 400/450 gives 88.
        QCOMPARE(napredak, (QList<int>{0, 100, 0, 44, 88, 100, 0}));
    }

    // A failure on the agency's side leaves it as it was and marks nothing;
    // a server that cannot be reached says so.
    void uploadNeuspeh()
    {
        artikal(m_db, QStringLiteral("Kafa"), 1, QVariant());
        promet(m_db, 1, 1, 120, 3, QDateTime(DAN, QTime(12, 0)));
        Baza::izvrsi(m_ag, QStringLiteral("INSERT INTO qel_promet (SifraRobe, IzlazKol, VremeUneto) VALUES (99, 9, '2026-03-14 12:00:00')"));
        Baza::izvrsi(m_ag, QStringLiteral("ALTER TABLE qel_promet CHANGE Kasa Kasa_x INT"));
        const auto prozor = PoslovniDan::prozor(DAN, QStringLiteral("1"));
        const AgencijaPosao::Ishod i = AgencijaPosao::posalji(TestBaza::veza(), m_agencija, *prozor);
        // The name is restored before any check, so later tests see the normal table even when
        // this one fails.
        Baza::izvrsi(m_ag, QStringLiteral("ALTER TABLE qel_promet CHANGE Kasa_x Kasa INT"));
        QVERIFY(!i.ok);
        QCOMPARE(i.poruka, QStringLiteral("Transfer podataka nije uspeo. Pokušjte ponovo ili pozovite sistemsku podršku."));
        // No articles and the old turnover row still there show that the agency side was left as
        // before.
        QCOMPARE(agencijaArtikli(), QStringList());
        QCOMPARE(agencijaPromet().size(), 1);
        // The article stays at Oblak 0, so the next upload sends it again.
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT Oblak FROM artikli")), QStringLiteral("0"));

        PostavkeVeze nema = m_agencija;
        // Nothing listens on port 1, so the connection fails and the outcome reports no
        // connection.
        nema.port = 1;
        const AgencijaPosao::Ishod n = AgencijaPosao::posalji(TestBaza::veza(), nema, *prozor);
        QVERIFY(n.bezVeze);
        QCOMPARE(n.poruka, QStringLiteral("Konekcija sa serverom nije uspela. Pokušjte ponovo ili pozovite sistemsku podršku."));
    }

    // Agency settings come from the ini. There are none without the file, and a port that is not a
    // number gives an error that quotes the bad value.
    void uploadPodesavanja()
    {
        QFile::remove(Putanje::iniFajl());
        QVERIFY(!AgencijaPosao::procitajPostavke(Putanje::iniFajl()));
        upisiIni({{QStringLiteral("AG_hostpc"), QStringLiteral("10.1.1.1")}, {QStringLiteral("AG_portpc"), QStringLiteral("x")}});
        QString greska;
        QVERIFY(!AgencijaPosao::procitajPostavke(Putanje::iniFajl(), &greska));
        QVERIFY(greska.contains(QStringLiteral("\"x\"")));
        // Only the port is rewritten. The host written before stays in the file.
        upisiIni({{QStringLiteral("AG_portpc"), QStringLiteral("3307")}});
        const auto v = AgencijaPosao::procitajPostavke(Putanje::iniFajl());
        QCOMPARE(v->host, QStringLiteral("10.1.1.1"));
        QCOMPARE(v->port, 3307);
        // The password falls back to a built-in value when the ini gives none.
        QCOMPARE(v->lozinka, QStringLiteral("tovu7351"));
        QFile::remove(Putanje::iniFajl());
    }

    // "Upload" on the end-of-day screen: the question, the transfer in its
    // thread behind the progress dialog, the message.
    void uploadEkran()
    {
        Poruke::Snimac poruke;
        artikal(m_db, QStringLiteral("Kafa"), 1, QVariant());
        promet(m_db, 1, 1, 120, 3, QDateTime(DAN, QTime(12, 0)));
        const PostavkeVeze v = m_agencija;
        upisiIni({{QStringLiteral("AG_hostpc"), v.host}, {QStringLiteral("AG_portpc"), QString::number(v.port)},
                  {QStringLiteral("AG_IME_BAZE"), v.baza}, {QStringLiteral("AG_dbuser"), v.korisnik},
                  {QStringLiteral("AG_dbpass"), v.lozinka}});
        PODESAVANJA().RADNO_VREME = QStringLiteral("1");
        auto* f = new TFKrajDana;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->DateEdit1->setMaximumDate(DAN.addDays(1));
        f->DateEdit1->setDate(DAN);
        f->DateEdit8->setDate(DAN);
        // The upload button is visible to a session of level 1.
        QVERIFY(!f->OPCIJA37->isHidden());
        // The queued answer declines the question, so nothing reaches the agency.
        poruke.odgovori << false;
        f->OPCIJA37->click();
        QCOMPARE(poruke.tekstovi, QStringList{QStringLiteral("Da li zelite da posaljete podatke agenciji ?")});
        QCOMPARE(agencijaPromet().size(), 0);
        poruke.obrisi();
        // With no answer queued, the question is taken as accepted here: the transfer runs and its
        // success message is the last one recorded.
        f->OPCIJA37->click();
        QCOMPARE(poruke.poslednji(), QStringLiteral("Izvršili ste prebacivanje podataka na server. Hvala na strpljenju."));
        QCOMPARE(agencijaPromet().size(), 1);
        QCOMPARE(agencijaArtikli().size(), 1);
        delete f;
        QFile::remove(Putanje::iniFajl());
    }
};

QTEST_MAIN(TstApiAgencija)
#include "tst_api_agencija.moc"
