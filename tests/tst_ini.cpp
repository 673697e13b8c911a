/*
 * Tests IniFajl, which reads and writes settings files, against exact bytes written into one
 * temporary folder. The tests cover lookup, in-place saving, new files and their rights, the
 * section list, and the refusal to save over a file that exists but cannot be read. Each test
 * builds its input with fajl(), then reads back with sadrzaj() the bytes a save left and with
 * mod() its permission bits. The _data slots supply rows that the slot of the same name runs one
 * by one.
 */
#include <QtTest>

#include "platforma/ini.h"
#include "podrska/prava_korisnika.h"

#include <sys/stat.h>
#include <unistd.h>

// The settings file as the Windows program read and wrote it.
class TstIni : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Incremented before use, so the first name is t1.ini; it is never reset, so every call in
    // every test gets a new name in the shared folder.
    int m_broj = 0;

    // A fresh file with the given bytes (an empty QByteArray: no file at all).
    QString fajl(const QByteArray& bajtovi)
    {
        const QString put = m_dir.filePath(QStringLiteral("t%1.ini").arg(++m_broj));
        // Only a null array skips the write, so the path stays free, as the folder case below
        // needs for mkdir.
        if (!bajtovi.isNull()) {
            QFile f(put);
            // A failed open or short write aborts the whole run, since any check after it would
            // read the wrong bytes.
            if (!f.open(QIODevice::WriteOnly) || f.write(bajtovi) != bajtovi.size())
                qFatal("cannot write %s", qPrintable(put));
        }
        return put;
    }

    static unsigned mod(const QString& put)
    {
        struct stat st {};
        // Masking with 07777 drops the file-type bits, so a regular file with owner read and write
        // compares equal to 0600; a failed stat gives 0, which matches no expected mode.
        return ::stat(QFile::encodeName(put).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }

    static QByteArray sadrzaj(const QString& put)
    {
        QFile f(put);
        // A missing or unreadable file gives an empty array, which differs from every non-empty
        // expected content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void citanje_data();
    void citanje();
    void upisPoredak_data();
    void upisPoredak();
    void noviFajl();
    void sekcije();
    void necitljivFajlSeNePrepisuje_data();
    void necitljivFajlSeNePrepisuje();
};

void TstIni::citanje_data()
{
    QTest::addColumn<QByteArray>("bajtovi");
    QTest::addColumn<QString>("sekcija");
    QTest::addColumn<QString>("kljuc");
    // Because the default is "<nema>", "<nema>" means absent and "" means the key exists with an
    // empty value.
    QTest::addColumn<QString>("ocekivano");   // read with default "<nema>"

    const QByteArray osnova =
        "[PutanjaFK]\r\ntxt=C:\\kasa\\\r\n"
        "[TipKase]\r\nrbr = 2 \r\n"
        "[Tekst]\r\ntxt=a,b;c\"d\"\r\n"
        "[Prazno]\r\ntxt=\r\n";
    QTest::newRow("backslash kept") << osnova << "PutanjaFK" << "txt" << "C:\\kasa\\";
    QTest::newRow("blanks trimmed") << osnova << "TipKase" << "rbr" << "2";
    QTest::newRow("section case") << osnova << "tipkase" << "rbr" << "2";
    QTest::newRow("key case") << osnova << "TIPKASE" << "RBR" << "2";
    QTest::newRow("comma semicolon quote literal") << osnova << "Tekst" << "txt" << "a,b;c\"d\"";
    QTest::newRow("empty value is not missing") << osnova << "Prazno" << "txt" << "";
    QTest::newRow("missing key") << osnova << "Prazno" << "rbr" << "<nema>";
    QTest::newRow("missing section") << osnova << "Nema" << "txt" << "<nema>";
    // Blanks inside the brackets are trimmed before the case-insensitive match, so "[ A ]" is
    // found as "a".
    QTest::newRow("blanks in section name") << QByteArray("[ A ]\ntxt=1\n") << "a" << "txt" << "1";

    // [a] repeats [A] once case is ignored; the rows show that only the first section and the
    // first key of a name are read, so n, present only in the second [a], counts as absent.
    const QByteArray duplikati =
        "[A]\nk=prvi\nk=drugi\n[B]\nx=1\n[a]\nk=treci\nn=samo u drugoj\n";
    QTest::newRow("first duplicate key wins") << duplikati << "A" << "k" << "prvi";
    QTest::newRow("repeated section is not read") << duplikati << "A" << "n" << "<nema>";

    QTest::newRow("comment is no key") << QByteArray("[A]\n;k=1\n#k=2\nk=3\n") << "A" << "k" << "3";
    QTest::newRow("key before any section ignored") << QByteArray("k=1\n[A]\n") << "A" << "k" << "<nema>";
    QTest::newRow("LF") << QByteArray("[A]\nk=1\n[B]\nk=2") << "B" << "k" << "2";
    QTest::newRow("CRLF no CR in value") << QByteArray("[A]\r\nk=1\r\n") << "A" << "k" << "1";
    QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A" << "k" << "1";
    QTest::newRow("UTF-8 letters")
        << QByteArray("[A]\nk=\xC4\x8D\xC4\x87\xC4\x91\xC5\xA1\xC5\xBE\n") << "A" << "k"
        << QString::fromUtf8("čćđšž");
    // These bytes are not valid UTF-8, so the file is decoded as Windows-1250 instead.
    QTest::newRow("Windows-1250 fallback")
        << QByteArray("[Firma]\r\ntxt=\xE8\xE6\xF0\x9A\x9E \xC8\xC6\xD0\x8A\x8E\r\n")
        << "Firma" << "txt" << QString::fromUtf8("čćđšž ČĆĐŠŽ");
}

void TstIni::citanje()
{
    QFETCH(QByteArray, bajtovi);
    QFETCH(QString, sekcija);
    QFETCH(QString, kljuc);
    QFETCH(QString, ocekivano);
    // The file is read when IniFajl is constructed; postoji() holds for every row because fajl()
    // got non-null bytes.
    const IniFajl ini(fajl(bajtovi));
    QVERIFY(ini.postoji());
    QCOMPARE(ini.procitaj(sekcija, kljuc, QStringLiteral("<nema>")), ocekivano);
}

void TstIni::upisPoredak_data()
{
    QTest::addColumn<QByteArray>("pre");
    QTest::addColumn<QString>("sekcija");
    QTest::addColumn<QString>("kljuc");
    QTest::addColumn<QString>("vrednost");
    QTest::addColumn<QByteArray>("posle");

    // The comment line, blank lines and the line without '=' must survive a save byte for byte;
    // only the changed or inserted line differs.
    const QByteArray crlf =
        "; podesavanja\r\n[TipKase]\r\nrbr = 2\r\n\r\n[PutanjaFK]\r\ntxt=C:\\FK\\\r\nnepoznato\r\n\r\n[S1]\r\nTop=10\r\n";
    QTest::newRow("replace in place, spacing kept") << crlf << "tipkase" << "RBR" << "3"
        << QByteArray("; podesavanja\r\n[TipKase]\r\nrbr = 3\r\n\r\n[PutanjaFK]\r\ntxt=C:\\FK\\\r\nnepoznato\r\n\r\n[S1]\r\nTop=10\r\n");
    QTest::newRow("backslash value written literally") << crlf << "PutanjaFK" << "txt" << "D:\\novi\\"
        << QByteArray("; podesavanja\r\n[TipKase]\r\nrbr = 2\r\n\r\n[PutanjaFK]\r\ntxt=D:\\novi\\\r\nnepoznato\r\n\r\n[S1]\r\nTop=10\r\n");
    // The new key goes right after the section's last key, before the blank line that separates
    // sections.
    QTest::newRow("new key after last key of section") << crlf << "TipKase" << "txt" << "x;y"
        << QByteArray("; podesavanja\r\n[TipKase]\r\nrbr = 2\r\ntxt=x;y\r\n\r\n[PutanjaFK]\r\ntxt=C:\\FK\\\r\nnepoznato\r\n\r\n[S1]\r\nTop=10\r\n");
    // A missing section is appended at the end of the file, using the file's own line ending.
    QTest::newRow("new section at end") << crlf << "IP_API" << "txt" << "10.0.0.1"
        << QByteArray("; podesavanja\r\n[TipKase]\r\nrbr = 2\r\n\r\n[PutanjaFK]\r\ntxt=C:\\FK\\\r\nnepoznato\r\n\r\n[S1]\r\nTop=10\r\n[IP_API]\r\ntxt=10.0.0.1\r\n");

    QTest::newRow("LF file stays LF") << QByteArray("[A]\nk=1\n[B]\nk=2\n") << "A" << "k" << "9"
        << QByteArray("[A]\nk=9\n[B]\nk=2\n");
    QTest::newRow("only first duplicate changes") << QByteArray("[A]\nk=1\nk=2\n[a]\nk=3\n") << "A" << "k" << "9"
        << QByteArray("[A]\nk=9\nk=2\n[a]\nk=3\n");
    // Lookup by "a" finds the first [A], so the new key is added there and not to the repeated
    // [a].
    QTest::newRow("missing key goes to first of repeated sections")
        << QByteArray("[A]\nk=1\n[a]\nk=3\n") << "a" << "n" << "5"
        << QByteArray("[A]\nk=1\nn=5\n[a]\nk=3\n");
    QTest::newRow("key into section with no keys")
        << QByteArray("[A]\n[B]\nk=1\n") << "A" << "n" << "5"
        << QByteArray("[A]\nn=5\n[B]\nk=1\n");
    QTest::newRow("empty value") << QByteArray("[A]\nk=1\n") << "A" << "k" << ""
        << QByteArray("[A]\nk=\n");
    // CR and LF are each replaced by a blank, so "a\r\nb" becomes "a  b" with two blanks and the
    // key stays on one line.
    QTest::newRow("line break in value becomes blank") << QByteArray("[A]\nk=1\n") << "A" << "k" << "a\r\nb"
        << QByteArray("[A]\nk=a  b\n");
    QTest::newRow("BOM dropped, UTF-8 written")
        << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A" << "k" << QString::fromUtf8("č")
        << QByteArray("[A]\r\nk=\xC4\x8D\r\n");
    // Saving re-encodes the whole file, so the untouched value is written back in UTF-8 as well.
    QTest::newRow("Windows-1250 file saved as UTF-8")
        << QByteArray("[A]\r\nk=\x9A\r\n") << "A" << "n" << "1"
        << QByteArray("[A]\r\nk=\xC5\xA1\r\nn=1\r\n");
}

void TstIni::upisPoredak()
{
    QFETCH(QByteArray, pre);
    QFETCH(QString, sekcija);
    QFETCH(QString, kljuc);
    QFETCH(QString, vrednost);
    QFETCH(QByteArray, posle);

    const QString put = fajl(pre);
    IniFajl ini(put);
    ini.upisi(sekcija, kljuc, vrednost);
    QString greska;
    // On failure sacuvaj returns false and fills greska, which is then printed with the failed
    // check.
    QVERIFY2(ini.sacuvaj(&greska), qPrintable(greska));
    QCOMPARE(sadrzaj(put), posle);

    // The saved file reads back what the copy in memory reads.
    QCOMPARE(IniFajl(put).procitaj(sekcija, kljuc, QStringLiteral("<nema>")),
             ini.procitaj(sekcija, kljuc, QStringLiteral("<nema>")));
}

void TstIni::noviFajl()
{
    // The folder "novi" does not exist; the save below has to create it.
    const QString put = m_dir.filePath(QStringLiteral("novi/Lotvar.ini"));
    IniFajl ini(put);
    QVERIFY(!ini.postoji());
    QCOMPARE(ini.putanja(), put);
    // A file that does not exist reads as empty, so every key yields the default.
    QCOMPARE(ini.procitaj(QStringLiteral("A"), QStringLiteral("txt"), QStringLiteral("Quelmari")),
             QStringLiteral("Quelmari"));

    ini.upisi(QStringLiteral("dbuser"), QStringLiteral("txt"), QStringLiteral("root"));
    ini.upisi(QStringLiteral("dbpass"), QStringLiteral("txt"), QStringLiteral("tajna"));
    // DBUSER/TXT matches dbuser/txt, so the value is replaced in place: the file keeps two
    // sections in first-written spelling and order, with CRLF endings.
    ini.upisi(QStringLiteral("DBUSER"), QStringLiteral("TXT"), QStringLiteral("kasa"));
    QString greska;
    QVERIFY2(ini.sacuvaj(&greska), qPrintable(greska));
    QVERIFY(ini.postoji());

    QCOMPARE(sadrzaj(put), QByteArray("[dbuser]\r\ntxt=kasa\r\n[dbpass]\r\ntxt=tajna\r\n"));
    // A newly created file gets owner read and write only.
    QCOMPARE(mod(put), 0600u);

    // An existing file with wider rights is narrowed at the next save.
    QVERIFY(QFile::setPermissions(put, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ReadOther));
    IniFajl opet(put);
    // A save with no changes still rewrites the file and narrows its mode from 0604 (owner rw,
    // others r) to 0600.
    QVERIFY(opet.sacuvaj());
    QCOMPARE(mod(put), 0600u);
}

void TstIni::sekcije()
{
    // The key before any section, ";[Komentar]" and the repeated [tipkase] add nothing, and "[ H1
    // ]" is trimmed; names keep their first spelling and order.
    const IniFajl ini(fajl("x=1\n[TipKase]\nrbr=1\n;[Komentar]\n[S1]\n[tipkase]\n[ H1 ]\n"));
    QCOMPARE(ini.sekcije(), (QStringList{"TipKase", "S1", "H1"}));
    QVERIFY(ini.imaSekciju(QStringLiteral("TIPKASE")));
    QVERIFY(ini.imaSekciju(QStringLiteral("h1")));
    QVERIFY(!ini.imaSekciju(QStringLiteral("Komentar")));
}

// A settings file that exists but cannot be read is never saved over: it
// reads as absent, and the save refuses with a message that names the file
// and says it could not be read.  A folder in the file's place fails the
// read for every user; missing read rights are tried with the thread's
// rights those of an ordinary user, root included.
void TstIni::necitljivFajlSeNePrepisuje_data()
{
    // true puts a folder at the path; false writes a file and leaves it with write rights only.
    QTest::addColumn<bool>("folder");
    QTest::newRow("folder na mestu fajla") << true;
    QTest::newRow("bez prava citanja") << false;
}

void TstIni::necitljivFajlSeNePrepisuje()
{
    QFETCH(bool, folder);
    const QString put = fajl(folder ? QByteArray() : QByteArray("[A]\nk=1\n"));
    if (folder) {
        QVERIFY(QDir().mkdir(put));
        // The file inside lets the checks at the end confirm that the folder's contents survived.
        QFile unutra(put + QStringLiteral("/k.txt"));
        QVERIFY(unutra.open(QIODevice::WriteOnly) && unutra.write("1") == 1);
    } else {
        // Mode 0200: owner may write but not read.
        QVERIFY(QFile::setPermissions(put, QFileDevice::WriteOwner));
    }
    QString greska;
    {
        // The block bounds korisnik's lifetime: the load and save run while it exists, and the
        // checks below run after it is destroyed.
        const PravaKorisnika korisnik;
        QVERIFY2(korisnik.ok(), qPrintable(korisnik.greska()));
        IniFajl ini(put);
        QVERIFY(!ini.postoji());
        ini.upisi(QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("2"));
        QVERIFY(!ini.sacuvaj(&greska));
    }
    // Only the prefix is compared: the path, then the reason, up to the opening parenthesis.
    QVERIFY2(greska.startsWith(QStringLiteral("Ne mogu da sačuvam %1: fajl nije mogao da se pročita (").arg(put)),
             qPrintable(greska));
    // Nothing written: the path holds what it held and no temporary file stays beside it.
    const QString ime = QFileInfo(put).fileName();
    // Hidden entries matching ime + '*' would catch a leftover such as t7.ini.tmp beside t7.ini;
    // the list must hold the path alone.
    QCOMPARE(QDir(m_dir.path()).entryList({ime + u'*'}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{ime});
    if (folder) {
        QVERIFY(QFileInfo(put).isDir());
        QCOMPARE(sadrzaj(put + QStringLiteral("/k.txt")), QByteArray("1"));
    } else {
        // Read rights are given back so the content can be compared with what was written.
        QVERIFY(QFile::setPermissions(put, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(sadrzaj(put), QByteArray("[A]\nk=1\n"));
    }
}

// QTEST_MAIN provides main(), which runs each private slot and feeds every row from its _data
// slot.
QTEST_MAIN(TstIni)
#include "tst_ini.moc"
