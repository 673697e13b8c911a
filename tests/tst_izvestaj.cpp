#include <QtTest>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QThreadPool>
#include <QPrinter>
#include <QProgressBar>

#include <optional>

#include "kod/posao/ljudi/sesija.h"
#include "platforma/skup.h"
#include "platforma/izvestaj.h"
#include "platforma/ekran/izvestaj_pregled.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/izvestaj_urednik.h"
#include "platforma/ekran/poruke.h"
#include "platforma/sat.h"
#include "platforma/ekran/stampaci.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <functional>

namespace {

// What a PDF written by Qt shows: its pages' sizes and the text of its
// glyphs in drawing order (each text object followed by a blank).  Qt writes
// every glyph as "<code> Tj" in a font whose ToUnicode map names the letter.
struct Pdf {
    QList<QRectF> strane;
    QString tekst;
};

QByteArray sadrzajToka(const QByteArray& objekat)
{
    const qsizetype pocetak = objekat.indexOf("stream");
    const qsizetype kraj = objekat.lastIndexOf("endstream");
    if (pocetak < 0 || kraj < pocetak)
        return QByteArray();
    qsizetype od = pocetak + 6;
    if (objekat.at(od) == '\r')
        ++od;
    if (objekat.at(od) == '\n')
        ++od;
    const QByteArray tok = objekat.mid(od, kraj - od);
    if (!objekat.left(pocetak).contains("/FlateDecode"))
        return tok;
    return qUncompress(QByteArray("\0\0\0\1", 4) + tok);
}

QString utf16(const QString& hex, int dodatak = 0)
{
    QString s;
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
        s.append(QChar(char16_t(hex.mid(i, 4).toUShort(nullptr, 16))));
    if (!s.isEmpty())
        s.back() = QChar(char16_t(s.back().unicode() + dodatak));
    return s;
}

QHash<uint, QString> procitajCMap(const QString& cmap)
{
    QHash<uint, QString> mapa;
    static const QRegularExpression opsegRe(
        QStringLiteral(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(<[0-9A-Fa-f]+>|\[[^\]]*\]))"));
    static const QRegularExpression znakRe(QStringLiteral(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>)"));
    static const QRegularExpression hexRe(QStringLiteral("<([0-9A-Fa-f]+)>"));
    static const QRegularExpression deoRe(
        QStringLiteral(R"((\d+\s+begin(bfrange|bfchar))(.*?)end\2)"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto deo = deoRe.globalMatch(cmap); deo.hasNext();) {
        const auto d = deo.next();
        if (d.captured(2) == QLatin1String("bfchar")) {
            for (auto it = znakRe.globalMatch(d.captured(3)); it.hasNext();) {
                const auto m = it.next();
                mapa.insert(m.captured(1).toUInt(nullptr, 16), utf16(m.captured(2)));
            }
            continue;
        }
        for (auto it = opsegRe.globalMatch(d.captured(3)); it.hasNext();) {
            const auto m = it.next();
            const uint od = m.captured(1).toUInt(nullptr, 16);
            const uint doKoda = m.captured(2).toUInt(nullptr, 16);
            const QString cilj = m.captured(3);
            QStringList niz;
            for (auto h = hexRe.globalMatch(cilj); h.hasNext();)
                niz.append(h.next().captured(1));
            for (uint k = od; k <= doKoda; ++k) {
                mapa.insert(k, cilj.startsWith(u'[') ? utf16(niz.value(int(k - od)))
                                                     : utf16(niz.value(0), int(k - od)));
            }
        }
    }
    return mapa;
}

Pdf procitajPdf(const QString& put)
{
    QFile f(put);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bajtovi = f.readAll();
    QMap<int, QByteArray> objekti;
    QList<int> redStrana;
    static const QRegularExpression objRe(QStringLiteral(R"((\d+) 0 obj\b)"));
    const QString latin = QString::fromLatin1(bajtovi);
    for (auto it = objRe.globalMatch(latin); it.hasNext();) {
        const auto m = it.next();
        const qsizetype kraj = bajtovi.indexOf("endobj", m.capturedEnd());
        const QByteArray telo = bajtovi.mid(m.capturedEnd(), kraj - m.capturedEnd());
        const int broj = m.captured(1).toInt();
        objekti.insert(broj, telo);
        if (QRegularExpression(QStringLiteral(R"(/Type\s*/Page\b)")).match(QString::fromLatin1(telo)).hasMatch())
            redStrana.append(broj);
    }
    const auto referenca = [&](const QByteArray& telo, const char* kljuc) {
        const auto m = QRegularExpression(QStringLiteral("%1 (\\d+) 0 R").arg(QLatin1String(kljuc)))
                           .match(QString::fromLatin1(telo));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };

    Pdf pdf;
    static const QRegularExpression boxRe(QStringLiteral(R"(/MediaBox \[([\d.\s-]+)\])"));
    static const QRegularExpression fontRe(QStringLiteral(R"(/(F\d+) (\d+) 0 R)"));
    static const QRegularExpression sadrzajRe(
        QStringLiteral(R"(/(F\d+) [\d.]+ Tf|<([0-9A-Fa-f]*)> Tj|\bBT\b)"));
    QHash<QString, QHash<uint, QString>> fontovi;
    for (auto it = fontRe.globalMatch(latin); it.hasNext();) {
        const auto m = it.next();
        const int cmap = referenca(objekti.value(m.captured(2).toInt()), "/ToUnicode");
        if (cmap >= 0)
            fontovi.insert(m.captured(1), procitajCMap(QString::fromLatin1(sadrzajToka(objekti.value(cmap)))));
    }
    for (int broj : redStrana) {
        const QByteArray strana = objekti.value(broj);
        const QStringList box = boxRe.match(QString::fromLatin1(strana)).captured(1).split(u' ', Qt::SkipEmptyParts);
        pdf.strane.append(QRectF(QPointF(box.value(0).toDouble(), box.value(1).toDouble()),
                                 QPointF(box.value(2).toDouble(), box.value(3).toDouble())));
        const QString sadrzaj = QString::fromLatin1(sadrzajToka(objekti.value(referenca(strana, "/Contents"))));
        QString font;
        for (auto it = sadrzajRe.globalMatch(sadrzaj); it.hasNext();) {
            const auto m = it.next();
            if (!m.captured(1).isEmpty()) {
                font = m.captured(1);
            } else if (m.captured(0) == QLatin1String("BT")) {
                pdf.tekst.append(u' ');
            } else {
                const QString kodovi = m.captured(2);
                for (qsizetype i = 0; i + 4 <= kodovi.size(); i += 4)
                    pdf.tekst.append(fontovi.value(font).value(kodovi.mid(i, 4).toUInt(nullptr, 16)));
            }
        }
    }
    return pdf;
}

QString bezRazmaka(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// Closes the next modal window once it is open, after `provera` has looked at it.
void kadSeOtvori(std::function<void(QWidget*)> provera)
{
    QTimer::singleShot(0, [provera] {
        QWidget* prozor = QApplication::activeModalWidget();
        provera(prozor);
        if (prozor)
            prozor->close();
    });
}

// Counts the events of one type that reach the objects it watches.
class Brojac final : public QObject {
public:
    Brojac(QEvent::Type vrsta, int& broj) : m_vrsta(vrsta), m_broj(broj) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == m_vrsta)
            ++m_broj;
        return false;
    }

private:
    QEvent::Type m_vrsta;
    int& m_broj;
};

} // namespace

// Report templates, their preparation and their ways out: printer, preview,
// PDF, text, HTML, and the template editor of the design mode.
class TstIzvestaj : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_sabloni;

    static Skup skup(const QStringList& kolone, const QVector<QVector<QVariant>>& redovi)
    {
        return Skup(kolone, redovi);
    }

    static Skup kuhinja()
    {
        return skup({"Naziv", "Kolicina", "Cena", "STO", "Opis", "UKP", "konobar", "OpisPriloga"},
                    {{"Pljeskavica", 2.0, 650.0, 7, "bez luka", 1300.0, "Marko", "Pomfrit"},
                     {"Čorba", 1.0, 300.0, 7, "", 300.0, "Marko", QVariant()}});
    }

    static Skup sank()
    {
        return skup({"Naziv", "Kolicina", "Cena", "STO", "Opis", "UKP", "konobar", "OpisPriloga"},
                    {{"Kafa espreso", 3.0, 180.0, 7, "", 540.0, "Marko", QVariant()},
                     {"Pivo 0,5", 2.0, 320.0, 7, "hladno", 640.0, "Marko", QVariant()},
                     {"Viski", 1.5, 1250.5, 7, "", 1875.75, "Marko", QVariant()}});
    }

    static Skup racun()
    {
        return skup({"Naziv", "Kolicina", "Cena", "STO", "Tura", "UKP", "konobar"},
                    {{"Kafa", 2.0, 180.0, 7, 1, 360.0, "Ana"},
                     {"Voda", 1.0, 150.0, 7, 1, 150.0, "Ana"},
                     {"Pivo", 3.0, 320.0, 7, 2, 960.0, "Ana"},
                     {"Kafa", 1.0, 180.0, 7, 2, 180.0, "Ana"}});
    }

    static Skup podeli()
    {
        return skup({"RBR", "Kolicina", "Cena", "STO", "Tura", "Naziv", "UKP", "konobar", "OpisPriloga"},
                    {{41, 2.0, 220.0, 12, 1, "Sok", 440.0, "Ana", QVariant()},
                     {43, 1.0, 180.0, 12, 2, "Kafa", 180.0, "Ana", QVariant()}});
    }

    static Skup artikli(int koliko = 3)
    {
        QVector<QVector<QVariant>> redovi = {
            {12, "8600001", "KAFA", "Kom", "Artikal", 150.0},
            {13, "", "Pivo", "L", "Artikal", 1234.5},
            {101, "", "Pljeskavica", "Kom", "Sopstveni proizvod", 650.0}};
        for (int i = int(redovi.size()); i < koliko; ++i)
            redovi.append({200 + i, "", QStringLiteral("Artikal %1").arg(i), "Kom", "Usluga", 10.0 * i});
        return skup({"rbr", "BarKod", "Naziv", "JM", "VART", "MPCena"}, redovi);
    }

    // The day report's rows: names growing longer down the list, so a
    // column sized by its content is wider in the whole report than in its
    // first rows.
    static Skup dpu(int koliko)
    {
        QVector<QVector<QVariant>> redovi;
        for (int i = 0; i < koliko; ++i)
            redovi.append({i + 1, QStringLiteral("Artikal %1").arg(QString(i / 100, u'x')), "Kom", 20.0, 150.0 + i,
                           10.0, 2.0, 12.0, 3.0, 450.0 + i, 0.0, 9.0});
        return skup({"rbr", "Naziv", "JM", "PROCENAT", "MPCena", "PRENETO", "ULAZ", "UKUPNO", "IZLAZ", "PICE", "JELO",
                     "KRAJ_DANA"},
                    redovi);
    }

    // The text of each page of a laid-out report, from where its blocks lie.
    static QStringList tekstStrana(const QTextDocument* dok)
    {
        QStringList strane(dok->pageCount());
        const double visina = dok->pageSize().height();
        for (QTextBlock b = dok->begin(); b.isValid(); b = b.next()) {
            const QRectF mesto = dok->documentLayout()->blockBoundingRect(b);
            strane[qBound(0, int(mesto.top() / visina), int(strane.size()) - 1)] += b.text() + u'\n';
        }
        return strane;
    }

    static int redoviTabela(const QTextDocument* dok)
    {
        int redova = 0;
        for (QTextFrame* okvir : dok->rootFrame()->childFrames())
            if (auto* tabela = qobject_cast<QTextTable*>(okvir))
                redova += tabela->rows();
        return redova;
    }

    static QVariant promenljiva(const QString& ime)
    {
        static const QHash<QString, QVariant> vrednosti = {
            {"V_ARTIKAL_STORNO", "Kafa espreso"}, {"V_KOLICINA_STORNO", 2.0},
            {"V_CENA_STORNO", 180.0}, {"V_UKUPNO_STORNO", 360.0},
            {"V_STO_STORNO", "7"}, {"V_KONOBAR_STORNO", "Ana"},
            {"DOSTAVA_ADR", "Njegoševa 12"}, {"DOSTAVA_TEL", "064 123 456"},
            {"DOSTAVA_IME", "Petar"}, {"DOSTAVA_STO", "25"},
            {"DOSTAVA_NAPOMENA", "Interfon 3"}, {"DOSTAVA_NAPOMENA1", "Spremi za 18:30h"},
            {"DOSTAVA_NAPOMENA2", "bez ljutog"}, {"DOSTAVA_VOZAC", "Jovan"}};
        return vrednosti.value(ime);
    }

    // Every template of the sales screen gets what any of them reads.
    static void napuni(Izvestaj& izv, int artikala = 3)
    {
        izv.postaviSkup("QGrid_KUHINJA", kuhinja());
        izv.postaviSkup("QGrid_SANK", sank());
        izv.postaviSkup("QGrid_RACUN", racun());
        izv.postaviSkup("QGrid_Podeli", podeli());
        izv.postaviSkup("Qartikli_email", artikli(artikala));
        izv.postaviPromenljive(&promenljiva);
    }

    // A template given as text, with one variable `x`.
    static QString pripremiTekst(const QString& telo, const QVariant& x = QVariant())
    {
        Izvestaj izv;
        izv.postaviIzvor("proba.lrf", "papir: A4\n---\n" + telo);
        izv.postaviPromenljive([x](const QString& ime) { return ime == "x" ? x : QVariant(); });
        if (!izv.pripremi())
            return QStringLiteral("<nije pripremljen>");
        return izv.tekst();
    }

    QString pdfPutanja(const QString& ime) const { return m_dir.filePath(ime + ".pdf"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_sabloni = QDir(TestBaza::izvor(QStringLiteral("/../izvestaji"))).absolutePath();
        // The reports never take the machine's number and date forms.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Sat::postavi(QDateTime(QDate(2024, 3, 12), QTime(14, 5, 9)));
    }

    void init()
    {
        Izvestaj::postaviFolder(m_sabloni);
        Izvestaj::postaviDizajn(false, false);
    }

    void sabloni_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QStringList>("linije");
        const QString kada = QStringLiteral("Datum: 12.03.2024   Vreme: 14:05:09");
        QTest::newRow("kuhinja") << "LRRacun_KUHINJA" << QStringList{
            "KUHINJA", "Sto: 7", kada, "Konobar: Marko", "Artikal\tKol.",
            "Pljeskavica + Pomfrit bez luka\t2", "Čorba\t1"};
        QTest::newRow("sank") << "LRRacun_SANK_IZBACI" << QStringList{
            "ŠANK", "Sto: 7", kada, "Konobar: Marko", "Kafa espreso\t3\t540.00",
            "Pivo 0,5 hladno\t2\t640.00", "Viski\t1.5\t1,875.75", "Ukupno\t3,055.75"};
        QTest::newRow("predracun po turama") << "LRRacun_RACUN.lrf" << QStringList{
            "PREDRAČUN", "Sto: 7", kada, "Konobar: Ana", "Tura 1", "Kafa\t2\t180.00\t360.00",
            "Voda\t1\t150.00\t150.00", "Tura 1:\t510.00", "Tura 2", "Pivo\t3\t320.00\t960.00",
            "Kafa\t1\t180.00\t180.00", "Tura 2:\t1,140.00", "UKUPNO\t1,650.00"};
        QTest::newRow("predracun dela racuna") << "LRRacun_RACUN_P" << QStringList{
            "PREDRAČUN", "deo računa", "Sto: 12", "Konobar: Ana", "Sok\t2\t220.00\t440.00",
            "Kafa\t1\t180.00\t180.00", "UKUPNO\t620.00"};
        QTest::newRow("storno") << "LR_STORNO_STAMPAJ" << QStringList{
            "STORNO", "Sto: 7", kada, "Artikal\tKafa espreso", "Količina\t2", "Cena\t180.00",
            "Ukupno\t360.00", "Stornirao: Ana"};
        QTest::newRow("dostava") << "LR_ULICA_DOSTAVA" << QStringList{
            "DOSTAVA", "Sto: 25", kada, "Adresa: Njegoševa 12", "Telefon: 064 123 456",
            "Ime: Petar", "Interfon 3", "Jovan", "Spremi za 18:30h", "- bez ljutog"};
        QTest::newRow("sifarnik A4") << "LRSifArt" << QStringList{
            "Šifarnik artikala", "Datum: 12.03.2024", "Šifra\tNaziv\tJM\tVrsta\tBar kod\tCena",
            "12\tKAFA\tKom\tArtikal\t8600001\t150.00", "13\tPivo\tL\tArtikal\t\t1,234.50",
            "101\tPljeskavica\tKom\tSopstveni proizvod\t\t650.00", "Ukupno artikala: 3"};
        QTest::newRow("sifarnik isecak") << "LRSifArt_SLIP" << QStringList{
            "ŠIFARNIK", "Datum: 12.03.2024", "12\tKAFA\t150.00", "13\tPivo\t1,234.50",
            "Ukupno artikala: 3"};
    }

    void sabloni()
    {
        QFETCH(QString, ime);
        QFETCH(QStringList, linije);
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj(ime));
        napuni(izv);
        QVERIFY(izv.pripremi());
        const QStringList tekst = izv.tekst().split(u'\n');
        for (const QString& linija : linije)
            QVERIFY2(tekst.contains(linija), qPrintable(linija + "\n--- u tekstu:\n" + tekst.join(u'\n')));
        QVERIFY(snimac.tekstovi.isEmpty());
    }

    // A delivery without a customer note or comment leaves those lines out.
    void praznaPromenljivaIzostavljaRed()
    {
        Izvestaj izv;
        QVERIFY(izv.ucitaj("LR_ULICA_DOSTAVA"));
        izv.postaviPromenljive([](const QString& ime) {
            return ime.startsWith("DOSTAVA_NAPOMENA") && ime != "DOSTAVA_NAPOMENA1" ? QVariant("")
                                                                                     : promenljiva(ime);
        });
        QVERIFY(izv.pripremi());
        QVERIFY(!izv.tekst().contains("Interfon"));
        QVERIFY(!izv.tekst().contains("- "));
        QVERIFY(izv.tekst().contains("Spremi za 18:30h"));
    }

    void formati_data()
    {
        QTest::addColumn<QVariant>("vrednost");
        QTest::addColumn<QString>("polje");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("iznos") << QVariant(1234.5) << "{{x | #,##0.00}}" << "1,234.50";
        QTest::newRow("negativan iznos") << QVariant(-1234567.891) << "{{x|#,##0.00}}" << "-1,234,567.89";
        QTest::newRow("iznos iz teksta") << QVariant("1500") << "{{x | #,##0.00}}" << "1,500.00";
        QTest::newRow("kolicina cela") << QVariant(2.0) << "{{x | #,##0.###}}" << "2";
        QTest::newRow("kolicina tri decimale") << QVariant(1234.5678) << "{{x | #,##0.###}}" << "1,234.568";
        QTest::newRow("bez grupa") << QVariant(1234.5) << "{{x | 0.0}}" << "1234.5";
        QTest::newRow("celi sa grupama") << QVariant(1234567.0) << "{{x | #,##0}}" << "1,234,567";
        QTest::newRow("opsti oblik") << QVariant(0.1 + 0.2) << "{{x}}" << "0.3";
        QTest::newRow("ceo broj") << QVariant(42) << "{{x}}" << "42";
        QTest::newRow("datum") << QVariant(QDate(2024, 3, 5)) << "{{x}}" << "05.03.2024";
        QTest::newRow("datum i vreme")
            << QVariant(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))) << "{{x | dd.MM.yyyy HH:mm}}"
            << "05.03.2024 07:08";
        QTest::newRow("datum iz teksta") << QVariant("2024-03-05") << "{{x | dd.MM.yyyy}}" << "05.03.2024";
        QTest::newRow("vreme") << QVariant(QTime(7, 8, 9)) << "{{x | HH:mm}}" << "07:08";
        QTest::newRow("html znaci") << QVariant("A & B <c>") << "{{x}}" << "A & B <c>";
        QTest::newRow("html znaci i slova") << QVariant("Čaj \"Đurđa\" <b>&amp;</b> ćž") << "{{x}}"
                                              << "Čaj \"Đurđa\" <b>&amp;</b> ćž";
        QTest::newRow("nepoznata promenljiva") << QVariant() << "[{{y}}]" << "[]";
        QTest::newRow("danas sa sata") << QVariant() << "{{DATUM}} {{VREME | HH:mm}}" << "12.03.2024 14:05";
    }

    void formati()
    {
        QFETCH(QVariant, vrednost);
        QFETCH(QString, polje);
        QFETCH(QString, tekst);
        QCOMPARE(pripremiTekst("<p>" + polje + "</p>", vrednost), tekst);
    }

    // Bands of rows, runs of equal values as groups with their own sums and
    // counts, the current row outside a band, a dataset without rows.
    void trakeIGrupe()
    {
        Skup s({"G", "N", "V"}, {{1, "a", 1.0}, {1, "b", 2.0}, {2, "c", 3.0}, {1, "d", 4.5}});
        s.idiNa(2);
        Izvestaj izv;
        izv.postaviIzvor("grupe.lrf",
                         "papir: A4\n---\n<p>{{#S:G}}[{{G}}:{{#S}}{{N}},{{/S}}={{ZBIR S.V}}/{{BROJ S}}]{{/S:G}}"
                         "|{{ZBIR S.V | 0.00}}|{{BROJ S}}|{{S.N}}|{{^P}}prazno{{/P}}{{#P}}ima{{/P}}"
                         "|{{#P:X}}grupa{{/P:X}}|{{ZBIR P.X}}</p>");
        izv.postaviSkup("S", s);
        izv.postaviSkup("p", Skup({"X"}, {}));
        QVERIFY(izv.pripremi());
        QCOMPARE(izv.tekst(), "[1:a,b,=3/2][2:c,=3/1][1:d,=4.5/1]|10.50|4|c|prazno||0");
    }

    // The first rows of a report: the bands together print at most the
    // budget's rows and groups (each band one at least, so it never reads
    // as empty), while sums and counts still cover every row.
    void pocetak_data()
    {
        QTest::addColumn<int>("redova");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("skraceno");
        const QString kraj = QStringLiteral("|10.50|4|prazno|");
        QTest::newRow("sve") << 100 << "[1:a,b,=3/2][2:c,=3/1][1:d,=4.5/1]" + kraj + "abcd" << false;
        QTest::newRow("tacno koliko treba") << 11 << "[1:a,b,=3/2][2:c,=3/1][1:d,=4.5/1]" + kraj + "abcd" << false;
        QTest::newRow("jedan manje") << 10 << "[1:a,b,=3/2][2:c,=3/1][1:d,=4.5/1]" + kraj + "abc" << true;
        QTest::newRow("dve grupe") << 2 << "[1:a,=3/2][2:c,=3/1]" + kraj + "a" << true;
        QTest::newRow("nula") << 0 << "[1:a,=3/2]" + kraj + "a" << true;
    }

    void pocetak()
    {
        QFETCH(int, redova);
        QFETCH(QString, tekst);
        QFETCH(bool, skraceno);
        Izvestaj izv;
        izv.postaviIzvor("pocetak.lrf",
                         "papir: A4\n---\n<p>{{#S:G}}[{{G}}:{{#S}}{{N}},{{/S}}={{ZBIR S.V}}/{{BROJ S}}]{{/S:G}}"
                         "|{{ZBIR S.V | 0.00}}|{{BROJ S}}|{{^P}}prazno{{/P}}|{{#S}}{{N}}{{/S}}</p>");
        izv.postaviSkup("S", Skup({"G", "N", "V"}, {{1, "a", 1.0}, {1, "b", 2.0}, {2, "c", 3.0}, {1, "d", 4.5}}));
        izv.postaviSkup("P", Skup({"X"}, {}));
        QCOMPARE(izv.pocetak(redova), QString());   // not prepared yet
        QVERIFY(izv.pripremi());
        bool manje = !skraceno;
        const QString html = izv.pocetak(redova, &manje);
        QCOMPARE(manje, skraceno);
        QTextDocument dok;
        dok.setHtml(html);
        QCOMPARE(dok.toPlainText(), tekst);
        if (!skraceno)
            QCOMPARE(html, izv.telo());
    }

    void greskeUSablonu_data()
    {
        QTest::addColumn<QString>("izvor");
        QTest::newRow("bez granice") << "papir: A4\n<p>x</p>";
        QTest::newRow("nepoznat papir") << "papir: A5\n---\nx";
        QTest::newRow("nepoznat kljuc") << "boja: crvena\n---\nx";
        QTest::newRow("red bez dvotacke") << "papir A4\n---\nx";
        QTest::newRow("uska traka") << "papir: traka 5\n---\nx";
        QTest::newRow("ogroman font") << "font: DejaVu Sans, 200\n---\nx";
        QTest::newRow("nezatvorena traka") << "papir: A4\n---\n{{#S}}x";
        QTest::newRow("pogresno zatvorena") << "papir: A4\n---\n{{#S}}x{{/T}}";
    }

    void greskeUSablonu()
    {
        QFETCH(QString, izvor);
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        izv.postaviIzvor("los.lrf", izvor);
        QVERIFY(!izv.pripremi());
        QCOMPARE(snimac.tekstovi.size(), 1);
        QVERIFY2(snimac.poslednji().contains("los.lrf"), qPrintable(snimac.poslednji()));
        QVERIFY(!izv.pripremljen());
        QCOMPARE(IzvestajStampa::stampaj(izv, "bilo koji", 0), Izvestaj::Ishod::Neuspeh);
        QVERIFY(!izv.izveziPdf(pdfPutanja("los")));
        QVERIFY(!QFile::exists(pdfPutanja("los")));
    }

    void nedostajeSablon()
    {
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(!izv.ucitaj("LR_NEPOSTOJECI"));
        QVERIFY2(snimac.poslednji().contains(m_sabloni + "/LR_NEPOSTOJECI.lrf"), qPrintable(snimac.poslednji()));
        // Printing it anyway fails without telling the same thing twice.
        QCOMPARE(IzvestajStampa::stampaj(izv, "", -1), Izvestaj::Ishod::Neuspeh);
        QCOMPARE(IzvestajStampa::pregled(izv), Izvestaj::Ishod::Neuspeh);
        QVERIFY(!izv.izveziPdf(pdfPutanja("nepostojeci")));
        QCOMPARE(snimac.tekstovi.size(), 1);
    }

    void imeSaFolderomSeOdbija_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::newRow("gore") << "../izvestaji/LRSifArt";
        QTest::newRow("podfolder") << "izvestaji/LRSifArt";
        QTest::newRow("windows") << "..\\LRSifArt";
        QTest::newRow("disk") << "C:LRSifArt";
        QTest::newRow("apsolutna") << (m_sabloni + "/LRSifArt.lrf");
        QTest::newRow("prazno") << "";
    }

    void imeSaFolderomSeOdbija()
    {
        QFETCH(QString, ime);
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(!izv.ucitaj(ime));
        QCOMPARE(snimac.tekstovi.size(), 1);
        QVERIFY(snimac.poslednji().startsWith("Neispravno ime izveštaja"));
    }

    // A template lying in the current directory is not the program's.
    void tekuciFolderSeNeCita()
    {
        QTemporaryDir tekuci;
        QFile f(tekuci.filePath("LR_SAMO_OVDE.lrf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("papir: A4\n---\n<p>x</p>\n");
        f.close();
        const QString bio = QDir::currentPath();
        QDir::setCurrent(tekuci.path());
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        const bool ucitan = izv.ucitaj("LR_SAMO_OVDE");
        QDir::setCurrent(bio);
        QVERIFY(!ucitan);
        QVERIFY(snimac.poslednji().contains(m_sabloni));
    }

    void pdf_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<int>("artikala");
        QTest::addColumn<double>("sirina");   // pt
        QTest::addColumn<bool>("viseStrana");
        QTest::addColumn<QStringList>("redovi");
        QTest::newRow("isecak 80 mm") << "LRRacun_SANK_IZBACI" << 3 << 80 / 25.4 * 72 << false
                                      << QStringList{"Sto: 7", "Kafa espreso 3 540.00", "Viski 1.5 1,875.75",
                                                     "Ukupno 3,055.75"};
        QTest::newRow("A4 na vise strana") << "LRSifArt" << 120 << 595.0 << true
                                           << QStringList{"Šifarnik artikala", "12 KAFA Kom Artikal 8600001 150.00",
                                                          "Pljeskavica", "Artikal 119"};
    }

    void pdf()
    {
        QFETCH(QString, ime);
        QFETCH(int, artikala);
        QFETCH(double, sirina);
        QFETCH(bool, viseStrana);
        QFETCH(QStringList, redovi);
        Izvestaj izv;
        QVERIFY(izv.ucitaj(ime));
        napuni(izv, artikala);
        QVERIFY(izv.izveziPdf(pdfPutanja(ime)));
        const Pdf pdf = procitajPdf(pdfPutanja(ime));
        QVERIFY(!pdf.strane.isEmpty());
        QCOMPARE(pdf.strane.size() > 1, viseStrana);
        for (const QRectF& strana : pdf.strane)
            QVERIFY2(qAbs(strana.width() - sirina) < 1, qPrintable(QString::number(strana.width())));
        for (const QString& red : redovi)
            QVERIFY2(bezRazmaka(pdf.tekst).contains(bezRazmaka(red)), qPrintable(red + " | " + pdf.tekst));
    }

    // A slip is one page exactly as long as its content: more rows, longer page.
    void isecakRasteSaRedovima()
    {
        double visine[2] = {};
        for (int i = 0; i < 2; ++i) {
            Izvestaj izv;
            QVERIFY(izv.ucitaj("LRSifArt_SLIP"));
            napuni(izv, i == 0 ? 3 : 60);
            QVERIFY(izv.izveziPdf(pdfPutanja("slip")));
            const Pdf pdf = procitajPdf(pdfPutanja("slip"));
            QCOMPARE(pdf.strane.size(), 1);
            visine[i] = pdf.strane.first().height();
            QVERIFY(bezRazmaka(pdf.tekst).contains(bezRazmaka("Ukupno artikala: " + QString::number(i == 0 ? 3 : 60))));
        }
        QVERIFY(visine[0] > 50 && visine[0] < visine[1]);
    }

    void kopije_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<int>("artikala");
        QTest::addColumn<int>("kopija");
        QTest::addColumn<QString>("naslov");
        QTest::newRow("jedan isecak") << "LRRacun_KUHINJA" << 3 << 1 << "KUHINJA";
        QTest::newRow("tri isecka") << "LRRacun_KUHINJA" << 3 << 3 << "KUHINJA";
        QTest::newRow("nula znaci jedan") << "LRRacun_KUHINJA" << 3 << 0 << "KUHINJA";
        QTest::newRow("dve kopije vise strana") << "LRSifArt" << 120 << 2 << "Šifarnik artikala";
    }

    // Copies come out whole, one after the other.
    void kopije()
    {
        QFETCH(QString, ime);
        QFETCH(int, artikala);
        QFETCH(int, kopija);
        QFETCH(QString, naslov);
        Izvestaj izv;
        QVERIFY(izv.ucitaj(ime));
        napuni(izv, artikala);
        QVERIFY(izv.izveziPdf(pdfPutanja("jedna")));
        const int straneJedne = int(procitajPdf(pdfPutanja("jedna")).strane.size());
        {
            QPdfWriter pisac(pdfPutanja("kopije"));
            QVERIFY(izv.stampaj(pisac, kopija));
        }
        const Pdf pdf = procitajPdf(pdfPutanja("kopije"));
        const int ocekivano = std::max(1, kopija);
        QCOMPARE(pdf.strane.size(), straneJedne * ocekivano);
        QCOMPARE(int(bezRazmaka(pdf.tekst).count(bezRazmaka(naslov))), ocekivano);
    }

    void izvoz()
    {
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj("LRRacun_RACUN"));
        napuni(izv);
        const QString txt = m_dir.filePath("predracun.txt");
        const QString html = m_dir.filePath("predracun.html");
        QVERIFY(izv.izveziTekst(txt));
        QVERIFY(izv.izveziHtml(html));
        QFile t(txt);
        QVERIFY(t.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromUtf8(t.readAll());
        QVERIFY(tekst.contains("Pivo\t3\t320.00\t960.00\r\n"));
        QCOMPARE(tekst, izv.tekst().replace("\n", "\r\n") + "\r\n");
        QFile h(html);
        QVERIFY(h.open(QIODevice::ReadOnly));
        const QString strana = QString::fromUtf8(h.readAll());
        QVERIFY(strana.contains("<meta charset=\"utf-8\">"));
        QTextDocument ponovo;
        ponovo.setHtml(strana);
        QVERIFY(ponovo.toPlainText().contains("PREDRAČUN"));
        QVERIFY(ponovo.toPlainText().contains("1,650.00"));
        QVERIFY(snimac.tekstovi.isEmpty());

        const QString nemoguce = m_dir.filePath("nema/folder/izvestaj.txt");
        QVERIFY(!izv.izveziTekst(nemoguce));
        QVERIFY(snimac.poslednji().contains(nemoguce));
    }

    void izborStampaca_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<int>("indeks");
        QTest::addColumn<QStringList>("dostupni");
        QTest::addColumn<QString>("podrazumevani");
        QTest::addColumn<QString>("izabran");
        const QStringList tri{"Sank", "Kuhinja", "Kancelarija"};
        QTest::newRow("ime pre indeksa") << "Kuhinja" << 0 << tri << "Sank" << "Kuhinja";
        QTest::newRow("ime bez obzira na velika slova") << " kuhinja " << 2 << tri << "" << "Kuhinja";
        QTest::newRow("bez imena po indeksu") << "" << 2 << tri << "" << "Kancelarija";
        QTest::newRow("nestalo ime nije zamenjeno") << "Stari" << 1 << tri << "" << "";
        QTest::newRow("indeks van liste") << "Stari" << 3 << tri << "Sank" << "";
        QTest::newRow("negativan indeks podrazumevani") << "" << -1 << tri << "Kancelarija" << "Kancelarija";
        QTest::newRow("nema podrazumevanog") << "Stari" << -1 << tri << "" << "";
        QTest::newRow("nema stampaca") << "Kuhinja" << 0 << QStringList{} << "" << "";
    }

    void izborStampaca()
    {
        QFETCH(QString, ime);
        QFETCH(int, indeks);
        QFETCH(QStringList, dostupni);
        QFETCH(QString, podrazumevani);
        QFETCH(QString, izabran);
        QCOMPARE(Stampaci::izaberi(ime, indeks, dostupni, podrazumevani), izabran);
    }

    void nepostojeciStampac()
    {
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj("LR_STORNO_STAMPAJ"));
        napuni(izv);
        QCOMPARE(IzvestajStampa::stampaj(izv, "Nepostojeći štampač", 9999, 1), Izvestaj::Ishod::Neuspeh);
        QCOMPARE(snimac.tekstovi.size(), 1);
        const bool nemaNijednog = Stampaci::dostupni().isEmpty();
        QVERIFY2(snimac.poslednji().contains(nemaNijednog ? "nema nijednog" : "Nepostojeći štampač"),
                 qPrintable(snimac.poslednji()));
        QVERIFY(snimac.poslednji().contains("LR_STORNO_STAMPAJ.lrf"));
    }

    // The preview lays the report out in pages and paints only the pages
    // on the screen: a long list shows its first page without painting the
    // rest, and scrolling to the end paints the last one.
    void pregledPrikazujeStrane()
    {
        Izvestaj izv;
        QVERIFY(izv.ucitaj("LRSifArt"));
        napuni(izv, 1500);
        QVERIFY(izv.spremno());
        IzvestajPregled pregled(izv);
        QTRY_VERIFY_WITH_TIMEOUT(!pregled.pripremaTraje(), 120000);
        pregled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pregled));
        QTRY_VERIFY(pregled.naslikanoStrana() > 0);
        const int strana = pregled.brojStrana();
        QVERIFY2(strana > 10, qPrintable(QString::number(strana)));
        QVERIFY2(pregled.naslikanoStrana() <= 3, qPrintable(QString::number(pregled.naslikanoStrana())));
        auto* natpis = pregled.findChild<QLabel*>("strana");
        QCOMPARE(natpis->text(), QStringLiteral("1 / %1").arg(strana));

        auto* strane = pregled.findChild<QAbstractScrollArea*>("strane");
        const int pre = pregled.naslikanoStrana();
        strane->verticalScrollBar()->setValue(strane->verticalScrollBar()->maximum());
        QTRY_VERIFY(pregled.naslikanoStrana() > pre);
        QCOMPARE(natpis->text(), QStringLiteral("%1 / %1").arg(strana));
        QVERIFY2(pregled.naslikanoStrana() <= pre + 3, qPrintable(QString::number(pregled.naslikanoStrana())));

        // The print paints the same layout: as many pages in the PDF.
        QVERIFY(izv.izveziPdf(pdfPutanja("strane")));
        QCOMPARE(procitajPdf(pdfPutanja("strane")).strane.size(), strana);
    }

    // A long report's preview shows the pages of its first rows at once
    // (laid out before the event loop turns again, from a number of rows
    // that does not grow with the report), and then the whole report's
    // pages: page for page the print's, with the table's head on every page
    // and the totals at the end.
    void pregledDugogIzvestaja_data()
    {
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<int>("redova");
        QTest::newRow("sirine kolona zadate") << "LRSifArt" << 1500;
        QTest::newRow("sirine po sadrzaju, polozeno") << "LRDPU" << 1500;
    }

    void pregledDugogIzvestaja()
    {
        QFETCH(QString, sablon);
        QFETCH(int, redova);
        Izvestaj izv;
        QVERIFY(izv.ucitaj(sablon));
        napuni(izv, redova);
        izv.postaviSkup("Q_LR_DPU", dpu(redova));
        QVERIFY(izv.spremno());
        QPrinter stampac(QPrinter::HighResolution);
        const Izvestaj::Raspored stampa = izv.rasporedi(stampac);
        const QStringList ocekivano = tekstStrana(stampa.dokument.get());
        QVERIFY2(ocekivano.size() > 20, qPrintable(QString::number(ocekivano.size())));
        QVERIFY(ocekivano.last().contains("Ukupno"));

        IzvestajPregled pregled(izv);
        QSignalSpy sve(&pregled, &IzvestajPregled::sveStrane);
        QVERIFY(pregled.pripremaTraje());
        const int redovaOdmah = redoviTabela(pregled.dokument());
        QVERIFY2(redovaOdmah <= 70, qPrintable(QString::number(redovaOdmah)));
        const QStringList prve = tekstStrana(pregled.dokument());
        QVERIFY2(pregled.brojStrana() >= 1 && pregled.brojStrana() < prve.size(),
                 qPrintable(QStringLiteral("%1 of %2").arg(pregled.brojStrana()).arg(prve.size())));
        for (int i = 0; i < pregled.brojStrana(); ++i)
            QCOMPARE(prve.at(i), ocekivano.at(i));
        auto* natpis = pregled.findChild<QLabel*>("strana");
        QCOMPARE(natpis->text(), QStringLiteral("1 / …"));
        pregled.show();
        QTRY_VERIFY(pregled.naslikanoStrana() > 0);

        QVERIFY(sve.count() == 1 || sve.wait(120000));
        QVERIFY(!pregled.pripremaTraje());
        QCOMPARE(tekstStrana(pregled.dokument()), ocekivano);
        QCOMPARE(pregled.brojStrana(), ocekivano.size());
        QCOMPARE(natpis->text(), QStringLiteral("1 / %1").arg(ocekivano.size()));
    }

    // The screen stays responsive while a long report is laid out: the
    // preview is up and closes by its key before the layout is done, and
    // the layout finishing after it is gone changes nothing.
    void pregledSeZatvaraDokSePriprema()
    {
        Izvestaj izv;
        QVERIFY(izv.ucitaj("LRSifArt"));
        napuni(izv, 3000);
        bool tokomPripreme = false;
        QTimer::singleShot(0, [&tokomPripreme] {
            auto* dijalog = qobject_cast<IzvestajPregled*>(QApplication::activeModalWidget());
            QAction* a = dijalog ? dijalog->findChild<QAction*>(QStringLiteral("Zatvori")) : nullptr;
            if (!a)
                return;
            tokomPripreme = dijalog->pripremaTraje() && dijalog->brojStrana() > 0;
            a->trigger();
        });
        QCOMPARE(IzvestajStampa::pregled(izv), Izvestaj::Ishod::Odstampano);
        QVERIFY(tokomPripreme);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        const QWidgetList prozori = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(prozori.begin(), prozori.end(),
                             [](QWidget* w) { return qobject_cast<IzvestajPregled*>(w) != nullptr; }));
    }

    // A long report is printed by a worker, from the preview's "Štampaj" and
    // by a direct print alike: the PDF has the pages and the text of the
    // print made on the screen's thread; meanwhile the busy sign is up and
    // the screen's thread turns (the preview's timers run; a direct print's
    // caller waits with its busy window repainted, the timers after it); the
    // owner closed during the print neither stops it nor gets its outcome,
    // and a file that cannot be written is reported, never taken for a
    // print.  A short report prints at once.
    void stampaUPozadini_data()
    {
        QTest::addColumn<bool>("izPregleda");
        QTest::addColumn<int>("redova");
        QTest::addColumn<bool>("zatvori");
        QTest::addColumn<bool>("upisiv");
        for (const bool izPregleda : {true, false}) {
            const char* put = izPregleda ? "pregled" : "neposredno";
            QTest::addRow("%s", put) << izPregleda << 1500 << false << true;
            QTest::addRow("%s, zatvoren tokom stampe", put) << izPregleda << 1500 << true << true;
            QTest::addRow("%s, fajl se ne upisuje", put) << izPregleda << 1500 << false << false;
            QTest::addRow("%s, zatvoren, fajl se ne upisuje", put) << izPregleda << 1500 << true << false;
            QTest::addRow("%s, kratak", put) << izPregleda << 10 << false << true;
            QTest::addRow("%s, kratak, fajl se ne upisuje", put) << izPregleda << 10 << false << false;
        }
    }

    void stampaUPozadini()
    {
        QFETCH(bool, izPregleda);
        QFETCH(int, redova);
        QFETCH(bool, zatvori);
        QFETCH(bool, upisiv);
        const bool dug = redova > 1000;
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj("LRSifArt"));
        napuni(izv, redova);
        QVERIFY(izv.spremno());
        static int broj = 0;
        const QString ime = QStringLiteral("pozadina%1").arg(++broj);
        const QString put = upisiv ? pdfPutanja(ime) : m_dir.filePath("nema/" + ime + ".pdf");
        const auto pdfStampac = [](const QString& fajl) {
            auto p = std::make_shared<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(fajl);
            return p;
        };
        Pdf ocekivano;
        if (upisiv) {
            QVERIFY(izv.stampaj(*pdfStampac(pdfPutanja(ime + "_odmah")), 1));
            ocekivano = procitajPdf(pdfPutanja(ime + "_odmah"));
            QVERIFY2(ocekivano.strane.size() > (dug ? 20 : 0), qPrintable(QString::number(ocekivano.strane.size())));
        }

        std::optional<bool> ishod;    // unknown when the preview was closed before the end
        bool tokomStampe = false;     // the event loop turned during the print, its busy sign up
        if (izPregleda) {
            auto* pregled = new IzvestajPregled(izv);
            // Whatever ends the test, the print ends inside it.
            const auto pospremi = qScopeGuard([&pregled] {
                delete pregled;
                QThreadPool::globalInstance()->waitForDone();
                QCoreApplication::processEvents();
            });
            pregled->show();
            QSignalSpy kraj(pregled, &IzvestajPregled::odstampano);
            pregled->odstampaj(pdfStampac(put));
            QCOMPARE(pregled->stampaTraje(), dug);
            if (dug) {
                QTimer::singleShot(0, pregled, [&] {
                    tokomStampe = pregled->stampaTraje() && pregled->findChild<QLabel*>("stampa")->isVisible()
                                  && pregled->findChild<QProgressBar*>("priprema")->isVisible();
                });
            }
            if (zatvori) {
                QTRY_VERIFY(tokomStampe);
                QVERIFY(pregled->stampaTraje());
                delete pregled;
                pregled = nullptr;
                QThreadPool::globalInstance()->waitForDone();
                QCoreApplication::processEvents();
            } else {
                QVERIFY(kraj.count() == 1 || kraj.wait(120000));
                ishod = kraj.first().first().toBool();
                QVERIFY(!pregled->stampaTraje());
                QTRY_VERIFY(!pregled->findChild<QLabel*>("stampa")->isVisible());
            }
        } else {
            // The caller waits for a long print: the busy window is painted
            // as its bar moves, while the screen's timers wait for the end.
            auto* vlasnik = new QWidget;
            vlasnik->show();
            QPointer<QWidget> ziv(vlasnik);
            QObject straza;   // the checks run only while this test looks
            int slika = 0;
            Brojac crtanje(QEvent::Paint, slika);
            int otkucaja = 0;
            QTimer tajmer;
            tajmer.setInterval(0);
            connect(&tajmer, &QTimer::timeout, &straza, [&otkucaja] { ++otkucaja; });
            tajmer.start();
            if (dug) {
                QMetaObject::invokeMethod(&straza, [&] {
                    QWidget* znak = QApplication::activeModalWidget();
                    tokomStampe = znak && znak->objectName() == "stampa" && znak->isVisible();
                    if (auto* traka = znak ? znak->findChild<QProgressBar*>() : nullptr)
                        traka->installEventFilter(&crtanje);
                    if (zatvori)
                        delete ziv.data();
                }, Qt::QueuedConnection);
            }
            ishod = IzvestajStampa::odstampaj(izv, pdfStampac(put), 1, vlasnik);
            QCOMPARE(otkucaja, 0);
            QCOMPARE(ziv.isNull(), zatvori);
            delete ziv.data();
            QVERIFY(!QApplication::activeModalWidget());
            if (dug && !zatvori)
                QVERIFY2(slika >= 2, qPrintable(QString::number(slika)));
            QTRY_VERIFY(otkucaja > 0);
        }
        QCOMPARE(tokomStampe, dug);

        if (upisiv) {
            QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(" | ")));
            QVERIFY(ishod.value_or(true));
            const Pdf pdf = procitajPdf(put);
            QCOMPARE(pdf.strane, ocekivano.strane);
            QCOMPARE(pdf.tekst, ocekivano.tekst);
        } else {
            QVERIFY(!ishod.value_or(false));
            QCOMPARE(snimac.tekstovi.size(), 1);
            QCOMPARE(snimac.poslednji(), QStringLiteral("Izveštaj LRSifArt.lrf nije odštampan na štampaču \"%1\".").arg(put));
            QVERIFY(!QFile::exists(put));
        }
    }

    // The preview closes by its own "Zatvori" key (no title bar needed).
    void pregledSeZatvaraDodirom()
    {
        Izvestaj izv;
        QVERIFY(izv.ucitaj("LRSifArt"));
        napuni(izv);
        bool zatvoren = false;
        QTimer::singleShot(0, [&zatvoren] {
            auto* dijalog = qobject_cast<IzvestajPregled*>(QApplication::activeModalWidget());
            QAction* a = dijalog ? dijalog->findChild<QAction*>(QStringLiteral("Zatvori")) : nullptr;
            if (a) {
                a->trigger();
                zatvoren = !dijalog->isVisible();
            } else if (dijalog) {
                dijalog->close();
            }
        });
        QCOMPARE(IzvestajStampa::pregled(izv), Izvestaj::Ishod::Odstampano);
        QVERIFY(zatvoren);
    }

    void dizajnSamoAdministrator()
    {
        const Sesija konobar{"konobar", 0, true};
        const Sesija administrator{"administrator", 1, true};
        QString odbijanje;
        QVERIFY(!Izvestaj::postaviDizajn(true, konobar.administrator(), &odbijanje));
        QVERIFY(!Izvestaj::dizajn());
        QCOMPARE(odbijanje, QStringLiteral("Dizajn izveštaja može da uključi samo administrator."));
        odbijanje.clear();
        QVERIFY(Izvestaj::postaviDizajn(true, administrator.administrator(), &odbijanje));
        QVERIFY(Izvestaj::dizajn());
        QVERIFY(Izvestaj::postaviDizajn(false, konobar.administrator(), &odbijanje));
        QVERIFY(!Izvestaj::dizajn());
        QVERIFY(odbijanje.isEmpty());
    }

    // In design mode a print and a preview open the editor and print nothing.
    void dizajnOtvaraUrednik()
    {
        QVERIFY(Izvestaj::postaviDizajn(true, true));
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj("LRRacun_KUHINJA"));
        napuni(izv);
        for (int put = 0; put < 2; ++put) {
            QString uUredniku;
            kadSeOtvori([&](QWidget* prozor) {
                if (auto* urednik = qobject_cast<IzvestajUrednik*>(prozor))
                    uUredniku = urednik->findChild<QPlainTextEdit*>("izvor")->toPlainText();
            });
            const auto ishod =
                put == 0 ? IzvestajStampa::stampaj(izv, "Nepostojeći", 9999, 2) : IzvestajStampa::pregled(izv);
            QCOMPARE(ishod, Izvestaj::Ishod::Urednik);
            QVERIFY(uUredniku.contains("{{#QGrid_KUHINJA}}"));
        }
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(" | ")));
    }

    // The editor shows each change with the screen's data, reports template
    // errors beside the preview, and saves into the template's file.
    void urednik()
    {
        QTemporaryDir folder;
        QVERIFY(QFile::copy(m_sabloni + "/LR_STORNO_STAMPAJ.lrf", folder.filePath("LR_STORNO_STAMPAJ.lrf")));
        Izvestaj::postaviFolder(folder.path());
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj("LR_STORNO_STAMPAJ"));
        napuni(izv);
        IzvestajUrednik urednik(izv);
        auto* izvor = urednik.findChild<QPlainTextEdit*>("izvor");
        auto* pregled = urednik.findChild<QPrintPreviewWidget*>("pregled");
        auto* greska = urednik.findChild<QLabel*>("greska");
        QCOMPARE(pregled->pageCount(), 1);

        const QString izmenjen = izvor->toPlainText().replace("<b>STORNO</b>", "<b>STORNO!</b>");
        izvor->setPlainText(izmenjen);
        QTRY_VERIFY(izv.tekst().split(u'\n').contains("STORNO!"));
        QVERIFY(greska->isHidden());
        QVERIFY(izv.tekst().contains("Artikal\tKafa espreso"));

        urednik.findChild<QPushButton*>("snimi")->click();
        QFile f(folder.filePath("LR_STORNO_STAMPAJ.lrf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), izmenjen);

        izvor->setPlainText(izmenjen + "{{#V_STO_STORNO}}");
        QVERIFY(!urednik.osvezi());
        QVERIFY(!greska->isHidden());
        QVERIFY(greska->text().contains("LR_STORNO_STAMPAJ.lrf"));
        QVERIFY(snimac.tekstovi.isEmpty());
    }

    void cleanupTestCase()
    {
        Izvestaj::postaviFolder(QString());
        Sat::postavi(QDateTime());
    }
};

QTEST_MAIN(TstIzvestaj)
#include "tst_izvestaj.moc"
