/*
 * Tests the Putanje path helpers: setting the data folder and the root, turning Windows-style
 * paths into files and folders under them, deciding whether a folder may be emptied, and emptying
 * it. initTestCase makes a temporary "dom" data folder and a "koren" root with a "c" drive folder,
 * then installs both. Every later case relies on those two settings, and podrazumevano puts them
 * back before it ends. Expected values in the data tables use K and P prefixes that razresi turns
 * into the real root and data paths, so the rows do not depend on where the temporary folder
 * lands.
 */
#include <QtTest>

#include "platforma/putanje.h"

// The path map from Windows paths to folders of this machine, and the
// guarded clean-up of a folder.
class TstPutanje : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_podaci;
    QString m_koren;

    // Creates an empty file at put, making its parent folders first. qFatal stops the whole run if
    // the file cannot be opened, so no later check runs against a file that was never made.
    static void napravi(const QString& put)
    {
        QDir().mkpath(QFileInfo(put).path());
        QFile f(put);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(put));
    }

private slots:
    void initTestCase();
    void podrazumevano();
    void mapiraj_data();
    void mapiraj();
    void smeDaSeIsprazni_data();
    void smeDaSeIsprazni();
    void isprazniFolder();
};

void TstPutanje::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The paths are cleaned so QCOMPARE against the strings Putanje returns matches character for
    // character, with no doubled or trailing separators.
    m_podaci = QDir::cleanPath(m_dir.filePath(QStringLiteral("dom")));
    m_koren = QDir::cleanPath(m_dir.filePath(QStringLiteral("koren")));
    QDir().mkpath(m_podaci);
    QDir().mkpath(m_koren + QStringLiteral("/c"));
    Putanje::postaviPodatke(m_podaci);
    Putanje::postaviKoren(m_koren);
}

void TstPutanje::podrazumevano()
{
    // An empty root falls back to podaci plus "/windows", and empty data falls back to the cleaned
    // current folder. The root is checked first, while m_podaci is still the data folder.
    Putanje::postaviKoren(QString());
    QCOMPARE(Putanje::koren(), m_podaci + QStringLiteral("/windows"));
    Putanje::postaviPodatke(QString());
    QCOMPARE(Putanje::podaci(), QDir::cleanPath(QDir::currentPath()));
    // The "/sub/.." suffix shows that the setter cleans its input. It also restores m_podaci for
    // the rest of the run.
    Putanje::postaviPodatke(m_podaci + QStringLiteral("/sub/.."));
    QCOMPARE(Putanje::podaci(), m_podaci);
    QCOMPARE(Putanje::iniFajl(), m_podaci + QStringLiteral("/Lotvar.ini"));
    Putanje::postaviKoren(m_koren);
    QCOMPARE(Putanje::koren(), m_koren);
    // izvestaji lies under the application's own folder, not under podaci.
    QCOMPARE(Putanje::izvestaji(), QCoreApplication::applicationDirPath() + QStringLiteral("/izvestaji"));
}

// Expected texts: "K" stands for koren(), "P" for podaci(), "" for refused.
static QString razresi(const QString& ocekivano, const QString& koren, const QString& podaci)
{
    // Example: "K/c/a.txt" with koren "/t/koren" gives "/t/koren/c/a.txt". An empty text stays
    // empty, which stands for a refused path, and Unix rows starting with "/" pass through
    // unchanged.
    if (ocekivano.startsWith(u'K'))
        return koren + ocekivano.mid(1);
    if (ocekivano.startsWith(u'P'))
        return podaci + ocekivano.mid(1);
    return ocekivano;
}

void TstPutanje::mapiraj_data()
{
    QTest::addColumn<QString>("put");
    QTest::addColumn<QString>("fajl");     // mapiraj
    QTest::addColumn<QString>("folder");   // mapirajFolder

    // mapiraj lower-cases the folder parts but keeps the file name's case. mapirajFolder
    // lower-cases the whole result and drops any trailing slash, so "Logo.PNG" becomes "logo.png"
    // only in the folder column.
    QTest::newRow("folders folded, file kept") << "C:\\Quelmari\\IMAGES\\Logo.PNG"
        << "K/c/quelmari/images/Logo.PNG" << "K/c/quelmari/images/logo.png";
    QTest::newRow("lower-case drive") << "c:\\Quelmari\\From_FP\\a.txt"
        << "K/c/quelmari/from_fp/a.txt" << "K/c/quelmari/from_fp/a.txt";
    QTest::newRow("other drive") << "D:\\Backup\\Baza.SQL" << "K/d/backup/Baza.SQL" << "K/d/backup/baza.sql";
    QTest::newRow("forward slashes") << "C:/Quelmari/Python/Py_Lager.py"
        << "K/c/quelmari/python/Py_Lager.py" << "K/c/quelmari/python/py_lager.py";
    QTest::newRow("mixed slashes, doubled") << "C:\\Quelmari//TO_FP\\\\x.inp"
        << "K/c/quelmari/to_fp/x.inp" << "K/c/quelmari/to_fp/x.inp";
    QTest::newRow("trailing backslash is a folder") << "C:\\Quelmari\\From_FP\\"
        << "K/c/quelmari/from_fp/" << "K/c/quelmari/from_fp";
    QTest::newRow("drive root") << "C:\\" << "K/c/" << "K/c";
    QTest::newRow("drive only") << "C:" << "K/c/" << "K/c";
    QTest::newRow("root of current drive") << "\\Quelmari\\A.txt" << "K/c/quelmari/A.txt" << "K/c/quelmari/a.txt";
    QTest::newRow("relative under data") << "IMAGES\\x.png" << "P/images/x.png" << "P/images/x.png";
    QTest::newRow("relative folder") << "IMAGES\\" << "P/images/" << "P/images";
    QTest::newRow("relative file") << "Lotvar.ini" << "P/Lotvar.ini" << "P/lotvar.ini";
    QTest::newRow("Serbian letters folded") << "C:\\ČAŠE\\Đak.txt" << "K/c/čaše/Đak.txt" << "K/c/čaše/đak.txt";
    QTest::newRow("dot dropped") << "C:\\A\\.\\B\\f.txt" << "K/c/a/b/f.txt" << "K/c/a/b/f.txt";
    QTest::newRow("dot-dot inside the drive") << "C:\\A\\..\\B\\f.txt" << "K/c/b/f.txt" << "K/c/b/f.txt";
    QTest::newRow("ends in dot-dot: folder") << "C:\\A\\B\\.." << "K/c/a/" << "K/c/a";
    // Both functions must return empty when ".." climbs above the drive folder or the data folder,
    // and for a network path.
    QTest::newRow("dot-dot above drive refused") << "C:\\..\\etc\\passwd" << "" << "";
    QTest::newRow("dot-dot deep above drive refused") << "C:\\A\\..\\..\\..\\x" << "" << "";
    QTest::newRow("dot-dot above data refused") << "..\\x.txt" << "" << "";
    QTest::newRow("network path refused") << "\\\\server\\share\\x" << "" << "";
    // A path that already starts with "/" is returned as it is, without resolving "..".
    QTest::newRow("Unix path unchanged") << "/var/Lib/X.txt" << "/var/Lib/X.txt" << "/var/Lib/X.txt";
    QTest::newRow("Unix folder") << "/srv/Kasa/" << "/srv/Kasa/" << "/srv/Kasa";
    QTest::newRow("Unix path with dot-dot unchanged") << "/a/../B/" << "/a/../B/" << "/a/../B";
    QTest::newRow("Unix root") << "/" << "/" << "/";
    QTest::newRow("empty") << "" << "" << "";
}

void TstPutanje::mapiraj()
{
    QFETCH(QString, put);
    QFETCH(QString, fajl);
    QFETCH(QString, folder);
    QCOMPARE(Putanje::mapiraj(put), razresi(fajl, m_koren, m_podaci));
    QCOMPARE(Putanje::mapirajFolder(put), razresi(folder, m_koren, m_podaci));
}

void TstPutanje::smeDaSeIsprazni_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("sme");

    // Allowed folders lie strictly below a drive folder or the data folder. After "." and ".." are
    // resolved, the root, a drive folder, the data folder and any folder holding it are refused,
    // as are blank texts.
    QTest::newRow("Windows folder") << "C:\\Quelmari\\From_FP\\" << true;
    QTest::newRow("mapped folder") << "K/c/quelmari/to_fp" << true;
    QTest::newRow("folder under data") << "P/izlaz" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "  " << false;
    QTest::newRow("root") << "/" << false;
    QTest::newRow("koren") << "K" << false;
    QTest::newRow("koren with slash") << "K/" << false;
    QTest::newRow("drive root, Windows form") << "C:\\" << false;
    QTest::newRow("drive root, mapped") << "K/c" << false;
    QTest::newRow("drive root, other letter") << "K/e/" << false;
    QTest::newRow("data folder") << "P" << false;
    QTest::newRow("data folder via dot-dot") << "P/izlaz/.." << false;
    QTest::newRow("relative dot is data folder") << "." << false;
    QTest::newRow("holds the data folder") << "P/.." << false;
    QTest::newRow("dot-dot above drive") << "C:\\..\\" << false;
}

void TstPutanje::smeDaSeIsprazni()
{
    QFETCH(QString, folder);
    QFETCH(bool, sme);
    // Only K and P texts are expanded, so Windows forms reach smeDaSeIsprazni as written and get
    // mapped by it.
    QCOMPARE(Putanje::smeDaSeIsprazni(razresi(folder, m_koren, m_podaci)), sme);
}

void TstPutanje::isprazniFolder()
{
    // This is where "C:\Quelmari\From_FP\" maps, per the mapiraj rows.
    const QString folder = m_koren + QStringLiteral("/c/quelmari/from_fp");
    napravi(folder + QStringLiteral("/a.txt"));
    napravi(folder + QStringLiteral("/.skriven"));
    napravi(folder + QStringLiteral("/pod/ostaje.txt"));

    QString greska;
    // Emptying removes plain and hidden files but keeps subfolders with their contents. The
    // listing includes Hidden so a leftover ".skriven" would show up.
    QVERIFY2(Putanje::isprazniFolder(QStringLiteral("C:\\Quelmari\\From_FP\\"), &greska), qPrintable(greska));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("pod")});
    QVERIFY(QFile::exists(folder + QStringLiteral("/pod/ostaje.txt")));

    // Nothing to do for a folder that is not there.
    QVERIFY(Putanje::isprazniFolder(QStringLiteral("C:\\Nema\\"), &greska));

    // A refused folder keeps its files and says why.
    napravi(m_podaci + QStringLiteral("/Lotvar.ini"));
    // greska is cleared so the later non-empty check proves that this call wrote the reason.
    greska.clear();
    // The data folder is refused by smeDaSeIsprazni, so nothing is deleted and Lotvar.ini stays.
    QVERIFY(!Putanje::isprazniFolder(m_podaci, &greska));
    QVERIFY(!greska.isEmpty());
    QVERIFY(QFile::exists(m_podaci + QStringLiteral("/Lotvar.ini")));
}

// QTEST_MAIN creates the application object that applicationDirPath in podrazumevano needs.
QTEST_MAIN(TstPutanje)
#include "tst_putanje.moc"
