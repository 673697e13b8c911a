/*
 * Checks the Formati helpers for number text, money in para, column cutting, dates and typed input
 * while a German default QLocale is set and, where the machine has one, a German C locale, so any
 * output that picks up the decimal comma or "." grouping fails. initTestCase switches both locales
 * once before any row runs, and cleanupTestCase puts both back to C. Each data slot builds a table
 * whose columns the matching slot fetches by name and compares with Formati's result. The pare
 * slot runs the checked and the clamping conversions on the same row, so both must agree on every
 * value.
 */
#include <QtTest>

#include "platforma/formati.h"

#include <clocale>
#include <cmath>
#include <limits>

// Number, date and time texts; none of them may follow the machine's locale.
class TstFormati : public QObject {
    Q_OBJECT

    bool m_nemackiC = false;   // whether the C library took a German locale

private slots:
    void initTestCase();
    void cleanupTestCase();

    void brojevi_data();
    void brojevi();
    void pare_data();
    void pare();
    void datumi();
    void zaKolonu_data();
    void zaKolonu();
    void unos_data();
    void unos();
};

// Every check runs with a German default QLocale and, where the machine has
// it, a German C locale (decimal comma, "." thousands).
void TstFormati::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Machines spell the German locale differently, so several names are tried and the first one
    // setlocale accepts wins.
    for (const char* ime : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        // setlocale returns null when the name is unknown; LC_ALL also changes how the C library
        // prints and parses numbers.
        if (std::setlocale(LC_ALL, ime)) {
            m_nemackiC = true;
            break;
        }
    }
    // A German C locale that still used "." as the decimal point would make the rows prove
    // nothing, so its decimal point is checked to be a comma.
    if (!m_nemackiC)
        qInfo("No German C locale on this machine; the German QLocale still applies.");
    else
        QCOMPARE(std::localeconv()->decimal_point[0], ',');
}

void TstFormati::cleanupTestCase()
{
    // Both locales are restored so nothing that runs later in the process sees the German
    // settings.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
}

void TstFormati::brojevi_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("opsti");
    QTest::addColumn<QString>("dve");
    QTest::addColumn<QString>("tri");

    // The columns are the general form, two fixed decimals with "," groups, and up to three
    // decimals with trailing zeros dropped (100 gives "100", but "100.00" for two).
    QTest::newRow("1234.5") << 1234.5 << "1234.5" << "1,234.50" << "1,234.5";
    QTest::newRow("100") << 100.0 << "100" << "100.00" << "100";
    QTest::newRow("2") << 2.0 << "2" << "2.00" << "2";
    QTest::newRow("0") << 0.0 << "0" << "0.00" << "0";
    QTest::newRow("-0") << -0.0 << "0" << "0.00" << "0";
    QTest::newRow("-2.5") << -2.5 << "-2.5" << "-2.50" << "-2.5";
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.3" << "0.30" << "0.3";
    // Halves go away from zero on the 15-digit decimal text.
    QTest::newRow("0.125") << 0.125 << "0.125" << "0.13" << "0.125";
    QTest::newRow("0.375") << 0.375 << "0.375" << "0.38" << "0.375";
    QTest::newRow("1.005") << 1.005 << "1.005" << "1.01" << "1.005";
    QTest::newRow("-1.005") << -1.005 << "-1.005" << "-1.01" << "-1.005";
    QTest::newRow("86.625") << 86.625 << "86.625" << "86.63" << "86.625";
    QTest::newRow("2.675") << 2.675 << "2.675" << "2.68" << "2.675";
    // 1.0005 gives 1.00 at two decimals but 1.001 at three, so each form rounds its own digit.
    QTest::newRow("1.0005") << 1.0005 << "1.0005" << "1.00" << "1.001";
    QTest::newRow("0.3333333") << 0.3333333 << "0.3333333" << "0.33" << "0.333";
    // -0.004 at two decimals rounds to zero and loses its minus sign, while three decimals keep
    // -0.004.
    QTest::newRow("-0.004") << -0.004 << "-0.004" << "0.00" << "-0.004";
    QTest::newRow("-0.0004") << -0.0004 << "-0.0004" << "0.00" << "0";
    QTest::newRow("9.995 carries") << 9.995 << "9.995" << "10.00" << "9.995";
    // Rounding 999999.999 to two decimals carries into a seventh digit, which also needs a new
    // group separator.
    QTest::newRow("999999.999 carries into a group") << 999999.999 << "999999.999" << "1,000,000.00" << "999,999.999";
    QTest::newRow("1234567.891") << 1234567.891 << "1234567.891" << "1,234,567.89" << "1,234,567.891";
    QTest::newRow("-1234567.891") << -1234567.891 << "-1234567.891" << "-1,234,567.89" << "-1,234,567.891";
    QTest::newRow("1e-5, no exponent") << 1e-5 << "0.00001" << "0.00" << "0";
    QTest::newRow("1e15, no exponent") << 1e15 << "1000000000000000" << "1,000,000,000,000,000.00"
                                      << "1,000,000,000,000,000";
    // Past 15 digits the value is still written out in full, with no exponent.
    QTest::newRow("1e20 past 15 digits") << 1e20 << "100000000000000000000"
                                        << "100,000,000,000,000,000,000.00"
                                        << "100,000,000,000,000,000,000";
    // The general form keeps 15 significant digits, so 123456789.123456789 becomes
    // 123456789.123457.
    QTest::newRow("15 significant digits") << 123456789.123456789 << "123456789.123457"
                                          << "123,456,789.12" << "123,456,789.123";
    QTest::newRow("1/3") << 1.0 / 3.0 << "0.333333333333333" << "0.33" << "0.333";
    QTest::newRow("2/3") << 2.0 / 3.0 << "0.666666666666667" << "0.67" << "0.667";
    QTest::newRow("tiny negative") << -1.5e-7 << "-0.00000015" << "0.00" << "0";
}

void TstFormati::brojevi()
{
    QFETCH(double, v);
    QFETCH(QString, opsti);
    QFETCH(QString, dve);
    QFETCH(QString, tri);
    QCOMPARE(Formati::opsti(v), opsti);
    QCOMPARE(Formati::dveDecimale(v), dve);
    QCOMPARE(Formati::doTriDecimale(v), tri);
}

void TstFormati::pare_data()
{
    QTest::addColumn<double>("dinari");
    QTest::addColumn<bool>("uGranicama");
    QTest::addColumn<qint64>("pare");   // outside the bounds: what uPare clamps to

    // Halves to even on the binary value.
    QTest::newRow("0.125") << 0.125 << true << qint64(12);
    QTest::newRow("0.375") << 0.375 << true << qint64(38);
    QTest::newRow("-0.125") << -0.125 << true << qint64(-12);
    QTest::newRow("1.005 lies below the half") << 1.005 << true << qint64(100);
    QTest::newRow("86.625") << 86.625 << true << qint64(8662);
    // 2.675 is stored a hair below, but × 100 lands exactly on 267.5.
    QTest::newRow("2.675 product is a half") << 2.675 << true << qint64(268);
    QTest::newRow("0.285 lies below the half") << 0.285 << true << qint64(28);
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << true << qint64(30);
    QTest::newRow("-0") << -0.0 << true << qint64(0);
    QTest::newRow("large") << 12345678901.23 << true << qint64(1234567890123);
    QTest::newRow("just inside 2^53 para") << 90071992547409.0 << true << qint64(9007199254740900);
    // 90071992547410 dinars is 9007199254741000 para, above 2^53 = 9007199254740992, so it is
    // refused, while the row before stays 92 below the limit.
    QTest::newRow("just outside 2^53 para") << 90071992547410.0 << false << Formati::NAJVISE_PARA;
    // 999999999999999 × 150: once settled as a free item.
    QTest::newRow("quantity 999999999999999 × 150") << 999999999999999.0 * 150 << false << Formati::NAJVISE_PARA;
    QTest::newRow("too large") << 1e300 << false << Formati::NAJVISE_PARA;
    // Large negative values clamp to the negative limit; NaN below clamps to the positive one.
    QTest::newRow("too small") << -1e300 << false << -Formati::NAJVISE_PARA;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << Formati::NAJVISE_PARA;
    QTest::newRow("NaN") << std::nan("") << false << Formati::NAJVISE_PARA;
}

// Never a silent 0: the checked conversion refuses, the other clamps.
void TstFormati::pare()
{
    QFETCH(double, dinari);
    QFETCH(bool, uGranicama);
    QFETCH(qint64, pare);
    const std::optional<qint64> provereno = Formati::uParePoGranici(dinari);
    QCOMPARE(provereno.has_value(), uGranicama);
    if (uGranicama) {
        QCOMPARE(*provereno, pare);
        // In-bounds values must survive a round trip through izPara and back through uPare
        // unchanged.
        QCOMPARE(Formati::uPare(Formati::izPara(pare)), pare);
    } else {
        // The warning must be registered before uPare runs below; QtTest then fails the row if
        // uPare never logs it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("izvan granica")));
    }
    QCOMPARE(Formati::uPare(dinari), pare);
}

void TstFormati::zaKolonu_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("znakova");
    QTest::addColumn<QString>("odseceno");
    // Nineteen letters put the character under test at position 20, the limit used by most rows.
    const QString a19(19, u'a');
    QTest::newRow("short") << QStringLiteral("Ana") << 20 << QStringLiteral("Ana");
    QTest::newRow("empty") << QString() << 20 << QString();
    QTest::newRow("plain cut") << QStringLiteral("Đorđe Čavić") << 5 << QStringLiteral("Đorđe");
    // One code point in two UTF-16 units: it counts once and stays whole.
    QTest::newRow("emoji as the 20th") << a19 + QStringLiteral("😀b") << 20 << a19 + QStringLiteral("😀");
    // "x" is the 20th code point, so the emoji would be the 21st and is dropped whole.
    QTest::newRow("emoji at the cut") << a19 + QStringLiteral("x😀") << 20 << a19 + QStringLiteral("x");
    // Clusters of two code points that do not fit go out whole.
    QTest::newRow("skin tone") << a19 + QStringLiteral("👍🏽") << 20 << a19;
    QTest::newRow("flag") << a19 + QStringLiteral("🇷🇸") << 20 << a19;
    QTest::newRow("c with a combining caron") << a19 + QStringLiteral("c\u030C") << 20 << a19;
    // With a limit of 4, "a", "b" and the flag's two code points fill the column exactly, so the
    // flag stays.
    QTest::newRow("cluster that fits") << QStringLiteral("ab🇷🇸c") << 4 << QStringLiteral("ab🇷🇸");
}

// A column counts code points; the cut never leaves half a character.
void TstFormati::zaKolonu()
{
    QFETCH(QString, tekst);
    QFETCH(int, znakova);
    QFETCH(QString, odseceno);
    const QString r = Formati::zaKolonu(tekst, znakova);
    QCOMPARE(r, odseceno);
    // toUcs4 counts code points, so this holds every row to the limit whatever the expected text
    // says.
    QVERIFY(r.toUcs4().size() <= znakova);
}

void TstFormati::datumi()
{
    // Single-digit day, month, hour, minute and second show whether each field is padded with a
    // zero.
    const QDateTime dt(QDate(2024, 3, 7), QTime(9, 5, 3));
    QCOMPARE(Formati::datum(dt.date()), QStringLiteral("07.03.2024"));
    QCOMPARE(Formati::vreme(dt.time()), QStringLiteral("09:05:03"));
    QCOMPARE(Formati::datumVreme(dt), QStringLiteral("07.03.2024 09:05:03"));
    QCOMPARE(Formati::sqlDatum(dt.date()), QStringLiteral("2024-03-07"));
    QCOMPARE(Formati::vreme(QTime(23, 59, 59)), QStringLiteral("23:59:59"));
    // An invalid date gives an empty string.
    QCOMPARE(Formati::datum(QDate()), QString());
}

void TstFormati::unos_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("ispravno");
    QTest::addColumn<double>("vrednost");

    QTest::newRow("integer") << "250" << true << 250.0;
    QTest::newRow("decimal point") << "1.5" << true << 1.5;
    QTest::newRow("blanks trimmed") << "  12.25 " << true << 12.25;
    QTest::newRow("negative") << "-3.75" << true << -3.75;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    // A comma is accepted only as a thousands separator between groups of three digits.
    QTest::newRow("grouping") << "1,500" << true << 1500.0;
    QTest::newRow("grouping and decimals") << "1,234,567.89" << true << 1234567.89;
    QTest::newRow("comma decimal refused") << "1,5" << false << 0.0;
    QTest::newRow("two-digit group refused") << "1,50" << false << 0.0;
    QTest::newRow("four-digit lead group refused") << "1234,567" << false << 0.0;
    QTest::newRow("leading comma refused") << ",500" << false << 0.0;
    QTest::newRow("comma in decimals refused") << "1.500,5" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("inner blank") << "1 500" << false << 0.0;
    QTest::newRow("exponent") << "1e5" << false << 0.0;
}

void TstFormati::unos()
{
    QFETCH(QString, tekst);
    QFETCH(bool, ispravno);
    QFETCH(double, vrednost);
    // ok starts at the opposite of the expected outcome, so a broj that never sets ok fails the
    // next check.
    bool ok = !ispravno;
    // Refused input must also return 0.0.
    QCOMPARE(Formati::broj(tekst, &ok), vrednost);
    QCOMPARE(ok, ispravno);
}

QTEST_MAIN(TstFormati)
#include "tst_formati.moc"
