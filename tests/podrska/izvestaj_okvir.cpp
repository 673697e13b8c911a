/*
 * Supports the report tests. It reads back a PDF written by Qt, turning each page into its size
 * and the text its glyphs spell through each font's ToUnicode map. It supplies fixed data sets and
 * variables under the names the sales-screen templates query, and splits a laid-out document into
 * text by page. It also closes modal windows after a check. pripremi runs once and fixes the
 * locale and clock; pocni points Izvestaj at the templates before each test; zavrsi clears both.
 */
#include "podrska/izvestaj_okvir.h"

#include "platforma/sat.h"
#include "podrska/test_folderi.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QtTest>

namespace {

QByteArray sadrzajToka(const QByteArray& objekat)
{
    // Takes the first "stream" keyword and the last "endstream", so "endstream" itself never ends
    // the search early. Anything missing or out of order gives an empty result.
    const qsizetype pocetak = objekat.indexOf("stream");
    const qsizetype kraj = objekat.lastIndexOf("endstream");
    if (pocetak < 0 || kraj < pocetak)
        return QByteArray();
    // Six is the length of "stream". The end-of-line after it, either CRLF or a lone LF, is not
    // part of the data.
    qsizetype od = pocetak + 6;
    if (objekat.at(od) == '\r')
        ++od;
    if (objekat.at(od) == '\n')
        ++od;
    const QByteArray tok = objekat.mid(od, kraj - od);
    if (!objekat.left(pocetak).contains("/FlateDecode"))
        return tok;
    // Only FlateDecode data is inflated. qUncompress expects a four-byte size header in front of
    // the zlib data, so one is prepended.
    return qUncompress(QByteArray("\0\0\0\1", 4) + tok);
}

QString utf16(const QString& hex, int dodatak = 0)
{
    QString s;
    // Every four hex digits make one UTF-16 unit, and a trailing partial group is ignored. dodatak
    // is added to the last unit only: in a bfrange <0003><0005><0041>, code 5 is built with
    // dodatak 2 and gives "C".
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
    // The backreference to group 2 makes each section end with the same kind it began with, so a
    // bfchar block never runs on into a bfrange one.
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
        // A range target is either a single hex string, whose last unit is stepped for each code,
        // or an array giving one string per code. An array too short for a code maps it to an
        // empty string.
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

} // namespace

IzvestajOkvir::Pdf IzvestajOkvir::procitajPdf(const QString& put)
{
    QFile f(put);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bajtovi = f.readAll();
    QMap<int, QByteArray> objekti;
    QList<int> redStrana;
    static const QRegularExpression objRe(QStringLiteral(R"((\d+) 0 obj\b)"));
    // Latin-1 maps each byte to one character, so match offsets in this string index the same
    // places in the raw bytes.
    const QString latin = QString::fromLatin1(bajtovi);
    for (auto it = objRe.globalMatch(latin); it.hasNext();) {
        const auto m = it.next();
        // Each object body runs to the next "endobj". Only generation-0 objects are found, and a
        // later object with the same number replaces the earlier one.
        const qsizetype kraj = bajtovi.indexOf("endobj", m.capturedEnd());
        const QByteArray telo = bajtovi.mid(m.capturedEnd(), kraj - m.capturedEnd());
        const int broj = m.captured(1).toInt();
        objekti.insert(broj, telo);
        // The \b keeps "/Pages" tree nodes out. Pages are kept in the order they appear in the
        // file.
        if (QRegularExpression(QStringLiteral(R"(/Type\s*/Page\b)")).match(QString::fromLatin1(telo)).hasMatch())
            redStrana.append(broj);
    }
    // Finds "<key> N 0 R" in a body and returns N, or -1 when there is no such reference. Looking
    // up -1 then yields an empty body, so a missing object reads as empty text.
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
    // Every "/Fn m 0 R" in the whole file is taken as a font resource. A font without a ToUnicode
    // stream gets no map, and its glyphs decode to nothing.
    for (auto it = fontRe.globalMatch(latin); it.hasNext();) {
        const auto m = it.next();
        const int cmap = referenca(objekti.value(m.captured(2).toInt()), "/ToUnicode");
        if (cmap >= 0)
            fontovi.insert(m.captured(1), procitajCMap(QString::fromLatin1(sadrzajToka(objekti.value(cmap)))));
    }
    for (int broj : redStrana) {
        const QByteArray strana = objekti.value(broj);
        const QStringList box = boxRe.match(QString::fromLatin1(strana)).captured(1).split(u' ', Qt::SkipEmptyParts);
        // The MediaBox's four numbers become the rectangle's two corners; a missing box gives a
        // zero rectangle.
        pdf.strane.append(QRectF(QPointF(box.value(0).toDouble(), box.value(1).toDouble()),
                                 QPointF(box.value(2).toDouble(), box.value(3).toDouble())));
        const QString sadrzaj = QString::fromLatin1(sadrzajToka(objekti.value(referenca(strana, "/Contents"))));
        QString font;
        // Tokens are handled in content order. Tf switches the current font, BT adds one blank,
        // and each Tj hex string is read four digits per glyph through that font's map.
        for (auto it = sadrzajRe.globalMatch(sadrzaj); it.hasNext();) {
            const auto m = it.next();
            if (!m.captured(1).isEmpty()) {
                font = m.captured(1);
            } else if (m.captured(0) == QLatin1String("BT")) {
                pdf.tekst.append(u' ');
            } else {
                const QString kodovi = m.captured(2);
                // For example "<00030004> Tj" under a font mapping 3 to "A" and 4 to "B" appends
                // "AB". Unknown codes append nothing.
                for (qsizetype i = 0; i + 4 <= kodovi.size(); i += 4)
                    pdf.tekst.append(fontovi.value(font).value(kodovi.mid(i, 4).toUInt(nullptr, 16)));
            }
        }
    }
    return pdf;
}

QString IzvestajOkvir::bezRazmaka(QString s)
{
    // Removes every whitespace character, so text can be compared regardless of how lines and
    // blanks were laid out.
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

void IzvestajOkvir::kadSeOtvori(std::function<void(QWidget*)> provera)
{
    // The timer has no context object and fires in whatever event loop runs next, usually the
    // modal window's. provera is called even when no modal is open, with a null pointer.
    QTimer::singleShot(0, [provera] {
        QWidget* prozor = QApplication::activeModalWidget();
        provera(prozor);
        if (prozor)
            prozor->close();
    });
}

bool IzvestajOkvir::Brojac::eventFilter(QObject*, QEvent* e)
{
    // Returning false lets every event go on to its target; the filter only counts. m_broj refers
    // to the caller's int, which must outlive the filter.
    if (e->type() == m_vrsta)
        ++m_broj;
    return false;
}

Skup IzvestajOkvir::skup(const QStringList& kolone, const QVector<QVector<QVariant>>& redovi)
{
    return Skup(kolone, redovi);
}

Skup IzvestajOkvir::kuhinja()
{
    // UKP is quantity times price in each row, and the second row's OpisPriloga is NULL so
    // templates meet both a filled and an empty side dish.
    return skup({"Naziv", "Kolicina", "Cena", "STO", "Opis", "UKP", "konobar", "OpisPriloga"},
                {{"Pljeskavica", 2.0, 650.0, 7, "bez luka", 1300.0, "Marko", "Pomfrit"},
                 {"Čorba", 1.0, 300.0, 7, "", 300.0, "Marko", QVariant()}});
}

Skup IzvestajOkvir::sank()
{
    // The last row has a fractional quantity and price, 1.5 × 1250.5 = 1875.75, to exercise
    // decimal formatting.
    return skup({"Naziv", "Kolicina", "Cena", "STO", "Opis", "UKP", "konobar", "OpisPriloga"},
                {{"Kafa espreso", 3.0, 180.0, 7, "", 540.0, "Marko", QVariant()},
                 {"Pivo 0,5", 2.0, 320.0, 7, "hladno", 640.0, "Marko", QVariant()},
                 {"Viski", 1.5, 1250.5, 7, "", 1875.75, "Marko", QVariant()}});
}

Skup IzvestajOkvir::racun()
{
    // Two rounds (Tura 1 and 2) on table 7, with Kafa in both, so grouping by round can be
    // checked.
    return skup({"Naziv", "Kolicina", "Cena", "STO", "Tura", "UKP", "konobar"},
                {{"Kafa", 2.0, 180.0, 7, 1, 360.0, "Ana"},
                 {"Voda", 1.0, 150.0, 7, 1, 150.0, "Ana"},
                 {"Pivo", 3.0, 320.0, 7, 2, 960.0, "Ana"},
                 {"Kafa", 1.0, 180.0, 7, 2, 180.0, "Ana"}});
}

Skup IzvestajOkvir::podeli()
{
    // Carries RBR instead of Opis, the column set this data set is given.
    return skup({"RBR", "Kolicina", "Cena", "STO", "Tura", "Naziv", "UKP", "konobar", "OpisPriloga"},
                {{41, 2.0, 220.0, 12, 1, "Sok", 440.0, "Ana", QVariant()},
                 {43, 1.0, 180.0, 12, 2, "Kafa", 180.0, "Ana", QVariant()}});
}

Skup IzvestajOkvir::artikli(int koliko)
{
    QVector<QVector<QVariant>> redovi = {
        {12, "8600001", "KAFA", "Kom", "Artikal", 150.0},
        {13, "", "Pivo", "L", "Artikal", 1234.5},
        {101, "", "Pljeskavica", "Kom", "Sopstveni proizvod", 650.0}};
    // Three fixed rows always come first, and generated rows pad up to koliko, so a koliko under 3
    // still yields three. For koliko 5 it adds rbr 203 and 204, "Artikal 3" and "Artikal 4",
    // priced 30 and 40.
    for (int i = int(redovi.size()); i < koliko; ++i)
        redovi.append({200 + i, "", QStringLiteral("Artikal %1").arg(i), "Kom", "Usluga", 10.0 * i});
    return skup({"rbr", "BarKod", "Naziv", "JM", "VART", "MPCena"}, redovi);
}

Skup IzvestajOkvir::dpu(int koliko)
{
    QVector<QVector<QVariant>> redovi;
    for (int i = 0; i < koliko; ++i)
        redovi.append({i + 1, QStringLiteral("Artikal %1").arg(QString(i / 100, u'x')), "Kom", 20.0, 150.0 + i,
                       10.0, 2.0, 12.0, 3.0, 450.0 + i, 0.0, 9.0});
    return skup({"rbr", "Naziv", "JM", "PROCENAT", "MPCena", "PRENETO", "ULAZ", "UKUPNO", "IZLAZ", "PICE", "JELO",
                 "KRAJ_DANA"},
                redovi);
}

QStringList IzvestajOkvir::tekstStrana(const QTextDocument* dok)
{
    QStringList strane(dok->pageCount());
    const double visina = dok->pageSize().height();
    for (QTextBlock b = dok->begin(); b.isValid(); b = b.next()) {
        const QRectF mesto = dok->documentLayout()->blockBoundingRect(b);
        // A block belongs to the page its top falls on, clamped to the real page range. With pages
        // 1000 high, a block at top 2350 goes to page 2.
        strane[qBound(0, int(mesto.top() / visina), int(strane.size()) - 1)] += b.text() + u'\n';
    }
    return strane;
}

int IzvestajOkvir::redoviTabela(const QTextDocument* dok)
{
    int redova = 0;
    // Only tables that are direct children of the root frame are counted; tables nested inside
    // other frames are not.
    for (QTextFrame* okvir : dok->rootFrame()->childFrames())
        if (auto* tabela = qobject_cast<QTextTable*>(okvir))
            redova += tabela->rows();
    return redova;
}

QVariant IzvestajOkvir::promenljiva(const QString& ime)
{
    static const QHash<QString, QVariant> vrednosti = {
        {"V_ARTIKAL_STORNO", "Kafa espreso"}, {"V_KOLICINA_STORNO", 2.0},
        {"V_CENA_STORNO", 180.0}, {"V_UKUPNO_STORNO", 360.0},
        {"V_STO_STORNO", "7"}, {"V_KONOBAR_STORNO", "Ana"},
        {"DOSTAVA_ADR", "Njegoševa 12"}, {"DOSTAVA_TEL", "064 123 456"},
        {"DOSTAVA_IME", "Petar"}, {"DOSTAVA_STO", "25"},
        {"DOSTAVA_NAPOMENA", "Interfon 3"}, {"DOSTAVA_NAPOMENA1", "Spremi za 18:30h"},
        {"DOSTAVA_NAPOMENA2", "bez ljutog"}, {"DOSTAVA_VOZAC", "Jovan"}};
    // Unknown names give an invalid QVariant, as they would for any unset variable.
    return vrednosti.value(ime);
}

void IzvestajOkvir::napuni(Izvestaj& izv, int artikala)
{
    // Each data set is registered under the name the templates look it up by; artikala only sets
    // how many article rows Qartikli_email gets.
    izv.postaviSkup("QGrid_KUHINJA", kuhinja());
    izv.postaviSkup("QGrid_SANK", sank());
    izv.postaviSkup("QGrid_RACUN", racun());
    izv.postaviSkup("QGrid_Podeli", podeli());
    izv.postaviSkup("Qartikli_email", artikli(artikala));
    izv.postaviPromenljive(&promenljiva);
}

QString IzvestajOkvir::pripremiTekst(const QString& telo, const QVariant& x)
{
    Izvestaj izv;
    // The text is put after a fixed "papir: A4" header and a "---" separator, so tests write only
    // the template's body.
    izv.postaviIzvor("proba.lrf", "papir: A4\n---\n" + telo);
    izv.postaviPromenljive([x](const QString& ime) { return ime == "x" ? x : QVariant(); });
    if (!izv.pripremi())
        return QStringLiteral("<nije pripremljen>");
    return izv.tekst();
}

void IzvestajOkvir::pripremi()
{
    QVERIFY(m_dir.isValid());
    m_sabloni = QDir(TestBaza::izvor(QStringLiteral("/../izvestaji"))).absolutePath();
    // The reports never take the machine's number and date forms.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Sat::postavi(QDateTime(QDate(2024, 3, 12), QTime(14, 5, 9)));
}

void IzvestajOkvir::pocni()
{
    Izvestaj::postaviFolder(m_sabloni);
    // Reset before each test, so a design setting made by one test cannot reach the next.
    Izvestaj::postaviDizajn(false, false);
}

void IzvestajOkvir::zavrsi()
{
    Izvestaj::postaviFolder(QString());
    // An empty QDateTime is passed in place of the fixed time set in pripremi.
    Sat::postavi(QDateTime());
}
