/*
 * Sets up the test programs' MariaDB: connection settings come from the "port" and "konto" files
 * in the current server folder, and g_serverFolder is the state they share. PrivatniServer
 * switches that folder to its own server while it runs and back when it ends. otvori recreates
 * this program's database through a connection with no database selected and then builds the
 * schema; isprazni empties only the tables that need it. The ini writers give a started program
 * the same settings, and razgovora counts the statements a piece of work sends.
 */
#include "podrska/testbaza.h"
#include "podrska/test_folderi.h"

#include "test_putanje.h"
#include "kod/baza/shema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QTextStream>
#include <stdexcept>

namespace TestBaza {

namespace {
// The folder of the server the tests use: the fixture's, or a program's own.
QString g_serverFolder = QStringLiteral(QM_TESTDB_DIR);

QString procitaj(const QString& ime)
{
    QFile f(g_serverFolder + QLatin1Char('/') + ime);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("test server not started (missing " + f.fileName() + ")").toStdString());
    return QString::fromUtf8(f.readAll());
}

} // namespace

// Drops a test database.  The server refuses when its folder still holds a
// file it does not know (a file written there by INTO OUTFILE, a temporary
// table's file left by a killed program): those files are removed, named in
// the log, and the drop is tried again, so a leftover never aborts a program.
void ukloniBazu(const QSqlDatabase& admin, const QString& baza)
{
    for (int pokusaj = 1;; ++pokusaj) {
        try {
            Baza::izvrsi(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(baza));
            return;
        } catch (const BazaGreska& e) {
            // The fifth failure is passed on to the caller; earlier ones clean up the folder and
            // try again.
            if (pokusaj >= 5)
                throw;
            // The server's folder name: a character other than a letter,
            // a digit or "_" written as "@" and its four hex digits.
            QString ime;
            for (const QChar c : baza.toLower())
                ime += c.isLetterOrNumber() || c == QLatin1Char('_')
                    ? QString(c) : QStringLiteral("@%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            QDir folder(g_serverFolder + QStringLiteral("/data/") + ime);
            const QStringList ostaci = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
            qWarning("dropping %s failed (%s); removing what is left in its folder: %s", qPrintable(baza),
                     e.what(), qPrintable(ostaci.join(QStringLiteral(", "))));
            // Only plain, hidden and system files are removed; subfolders stay.
            for (const QString& f : ostaci)
                folder.remove(f);
        }
    }
}

QString izvor(const QString& put)
{
    return QStringLiteral(QM_TEST_IZVOR) + put;
}

QString lotvar()
{
    return QStringLiteral(QM_LOTVAR_EXE);
}

QString folderServera()
{
    // Always the fixture's folder, even while a PrivatniServer is running, because g_serverFolder
    // is not consulted.
    return QStringLiteral(QM_TESTDB_DIR);
}

PostavkeVeze veza()
{
    PostavkeVeze p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = procitaj(QStringLiteral("port")).trimmed().toInt();
    // First line is the user and second the password; a missing line gives an empty string through
    // value().
    const QStringList konto = procitaj(QStringLiteral("konto")).split(QLatin1Char('\n'));
    p.korisnik = konto.value(0).trimmed();
    p.lozinka = konto.value(1).trimmed();
    p.baza = imeBaze();
    return p;
}

QString imeBaze()
{
    QString ime = qEnvironmentVariable("QM_TEST_IME");
    if (ime.isEmpty())
        ime = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    return QStringLiteral("qmt_") + ime;
}

QSqlDatabase otvori(const QString& konekcija)
{
    PostavkeVeze p = veza();
    const QString baza = p.baza;
    // The database may not exist yet, so the admin connection opens with none selected.
    p.baza = QString();
    {
        QSqlDatabase admin = Baza::otvori(konekcija + QStringLiteral("_priprema"), p);
        ukloniBazu(admin, baza);
        Baza::izvrsi(admin, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(baza));
        // The inner scope destroys the admin handle before removeDatabase, which Qt expects of a
        // connection name it removes.
        admin.close();
    }
    QSqlDatabase::removeDatabase(konekcija + QStringLiteral("_priprema"));
    p.baza = baza;
    QSqlDatabase db = Baza::otvori(konekcija, p);
    Shema::napravi(db);
    return db;
}

QSqlDatabase jos(const QString& konekcija)
{
    return Baza::otvori(konekcija, veza());
}

void isprazni(const QSqlDatabase& db)
{
    // TRUNCATE is slow (it rebuilds the table), so only the tables that hold
    // rows or whose counter moved are emptied.
    const QStringList& tabele = Shema::imenaTabela();
    QStringList upiti;
    for (const QString& t : tabele)
        upiti << QStringLiteral("SELECT '%1' FROM DUAL WHERE EXISTS (SELECT 1 FROM %1)").arg(t);
    upiti << QStringLiteral("SELECT LOWER(TABLE_NAME) FROM information_schema.TABLES "
                            "WHERE TABLE_SCHEMA = DATABASE() AND AUTO_INCREMENT > 1");
    // One round trip finds every table that holds rows or whose AUTO_INCREMENT has moved; the
    // names are compared without case below because information_schema's are lowercased.
    QSqlQuery q = Baza::izvrsi(db, upiti.join(QStringLiteral(" UNION ")));
    QStringList puni;
    while (q.next())
        puni << q.value(0).toString();
    for (const QString& t : tabele)
        if (puni.contains(t, Qt::CaseInsensitive))
            Baza::izvrsi(db, QStringLiteral("TRUNCATE TABLE %1").arg(t));
    // Recreates the seed rows of the single-row tables that the truncation removed.
    Shema::napravi(db);
}

void upisiIni(const QString& folder)
{
    const PostavkeVeze p = veza();
    QFile f(folder + QStringLiteral("/Lotvar.ini"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write Lotvar.ini");
    QTextStream s(&f);
    // CRLF line endings throughout; the file is truncated, so any earlier contents are lost.
    s << "[hostpc]\r\ntxt=" << p.host << "\r\n"
      << "[portpc]\r\ntxt=" << p.port << "\r\n"
      << "[IME_BAZE]\r\ntxt=" << p.baza << "\r\n"
      << "[dbuser]\r\ntxt=" << p.korisnik << "\r\n"
      << "[dbpass]\r\ntxt=" << p.lozinka << "\r\n"
      // tests never reach out: the maker's file server is a closed local port
      << "[FAJL_SERVER]\r\ntxt=http://127.0.0.1:9\r\n";
}

void upisiIniProdaje(const QString& folder, const QList<std::pair<QString, QString>>& dodatno)
{
    QList<std::pair<QString, QString>> sekcije{
        {QStringLiteral("BrojKase"), QStringLiteral("1")},     {QStringLiteral("NaplataLounge"), QStringLiteral("1")},
        {QStringLiteral("COMMAND_BAR"), QStringLiteral("0")},  {QStringLiteral("IDEMINUS"), QStringLiteral("0")},
        {QStringLiteral("ISTI_KONOBAR"), QStringLiteral("1")}, {QStringLiteral("PROVERA_PRISUTNOSTI"), QStringLiteral("0")},
        {QStringLiteral("OGRANICI_POPUST"), QStringLiteral("0")}, {QStringLiteral("NE_FIS_ISEC"), QStringLiteral("0")},
    };
    for (const auto& [sekcija, vrednost] : dodatno) {
        // A section that is overridden is removed and appended again, so it moves to the end;
        // within dodatno the later entry wins.
        sekcije.removeIf([&](const auto& x) { return x.first == sekcija; });
        sekcije.append({sekcija, vrednost});
    }
    // Writes the connection sections first, which truncates the file, then appends the sales
    // sections after them.
    upisiIni(folder);
    QFile f(QDir(folder).filePath(QStringLiteral("Lotvar.ini")));
    if (!f.open(QIODevice::Append))
        throw std::runtime_error("Lotvar.ini se ne može dopuniti");
    for (const auto& [sekcija, vrednost] : sekcije) {
        const bool rbr = sekcija.startsWith(QLatin1String("DG_")) || sekcija == QLatin1String("NE_FIS_ISEC");
        // E.g. {"DG_X", "1"} is written as "[DG_X]\r\nrbr=1\r\n".
        f.write(QStringLiteral("[%1]\r\n%2=%3\r\n")
                    .arg(sekcija, rbr ? QStringLiteral("rbr") : QStringLiteral("txt"), vrednost)
                    .toUtf8());
    }
}

PrivatniServer::PrivatniServer()
    : m_folder(QStringLiteral(QM_TESTDB_DIR) + QLatin1Char('_') + imeBaze().mid(4))
{
    m_radi = skripta(QStringLiteral("fresh"));
    if (m_radi)
        g_serverFolder = m_folder;
}

PrivatniServer::~PrivatniServer()
{
    if (g_serverFolder == m_folder)
        g_serverFolder = QStringLiteral(QM_TESTDB_DIR);
    skripta(QStringLiteral("stop"));
}

bool PrivatniServer::zaustavi()
{
    return skripta(QStringLiteral("stop"));
}

bool PrivatniServer::pokreni()
{
    return skripta(QStringLiteral("start"));
}

bool PrivatniServer::skripta(const QString& komanda)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList argumenti{komanda, m_folder};
    if (komanda != QLatin1String("stop"))
        argumenti << QStringLiteral("qmt");
    p.start(QStringLiteral(QM_TEST_IZVOR "/../skripte/mariadb.sh"), argumenti);
    // Waits up to 180 seconds; on a timeout the script is killed and reaped before the error is
    // recorded.
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        m_greska = QStringLiteral("mariadb.sh %1 did not end").arg(komanda);
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // Channels are merged, so the error text holds both the script's standard output and its
        // error output.
        m_greska = QStringLiteral("mariadb.sh %1: %2").arg(komanda, QString::fromUtf8(p.readAll()).trimmed());
        return false;
    }
    return true;
}

int razgovora(const QSqlDatabase& db, const std::function<void()>& posao)
{
    const auto pitanja = [&db] {
        return Baza::vrednost(db, QStringLiteral(
            "SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'QUESTIONS'")).toInt();
    };
    const int pre = pitanja();
    posao();
    // E.g. with 10 before and 14 after, a posao of three statements gives 3: the one taken off is
    // a reading statement the counter includes between the two values.
    return pitanja() - pre - 1;
}

} // namespace TestBaza
