/*
 * Fills a report template with named datasets and screen variables, then turns the result into
 * text, HTML, PDF or printed pages. A template is a page-settings header, a "---" line, then a
 * Mustache body that yields HTML. ucitaj or postaviIzvor supplies the source, and pripremi renders
 * it once through Kontekst into m_html and keeps the page settings; spremno calls pripremi when
 * nothing is prepared. Changing the source, a dataset or the variables drops that result, so the
 * next output renders again. dokument builds a QTextDocument lazily for tekst, while rasporedi and
 * stampaj build their own, laid out for the target device.
 */
#include "platforma/izvestaj.h"

#include "platforma/ceo_fajl.h"
#include "platforma/formati.h"
#include "platforma/preuzeti_izvestaji.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>

#include <kainjow/mustache.hpp>

#include <deque>
#include <unordered_map>

namespace {

namespace mu = kainjow::mustache;

// File-scope, so every Izvestaj shares it; only postaviFolder sets it, and folder() falls back to
// Putanje::izvestaji() while it is empty.
QString g_folder;      // empty: the program's template folder
// Design mode for the whole process; only postaviDizajn changes it.
bool g_dizajn = false;

// The line, alone apart from blanks, that ends the page-settings header; popuni fails when the
// source has none.
const QString KRAJ_ZAGLAVLJA = QStringLiteral("---");

// "#,##0.00"-like pattern: thousands when it has a ",", at least as many
// decimals as "0"s after the point, at most as many as "0"s and "#"s.
QString brojPoObrascu(double v, const QString& obrazac)
{
    // The two common patterns go to Formati's helpers; every other pattern takes the generic
    // QLocale::C path below.
    if (obrazac == QLatin1String("#,##0.00"))
        return Formati::dveDecimale(v);
    if (obrazac == QLatin1String("#,##0.###"))
        return Formati::doTriDecimale(v);
    // Only the part after the first '.' counts for decimals: "#,##0.0#" gives najmanje 1 and
    // najvise 2. With no point both are 0, so the value is rounded to a whole number.
    const qsizetype tacka = obrazac.indexOf(u'.');
    const QString decimale = tacka < 0 ? QString() : obrazac.mid(tacka + 1);
    const int najmanje = int(decimale.count(u'0'));
    const int najvise = najmanje + int(decimale.count(u'#'));
    QLocale c(QLocale::C);
    // Grouping depends only on a ',' before the point. QLocale::C writes '.' as the decimal point,
    // which the trimming below looks for.
    c.setNumberOptions(obrazac.left(tacka < 0 ? obrazac.size() : tacka).contains(u',')
                           ? QLocale::DefaultNumberOptions
                           : QLocale::OmitGroupSeparator);
    // Formats with the most decimals, then trims trailing zeros, but never past najmanje decimals:
    // 3.5 with "0.0##" gives "3.500", then "3.5"; 2 gives "2.000", then "2.0".
    QString s = c.toString(v, 'f', najvise);
    if (najvise > najmanje) {
        qsizetype kraj = s.size();
        const qsizetype granica = s.indexOf(u'.') + 1 + najmanje;
        while (kraj > granica && s.at(kraj - 1) == u'0')
            --kraj;
        // When najmanje is 0 and every decimal was a zero, the point goes too: 2 with "0.##" gives
        // "2.00", then "2". najvise > najmanje guarantees s has a point here.
        if (kraj > 0 && s.at(kraj - 1) == u'.')
            --kraj;
        s.truncate(kraj);
    }
    return s;
}

// Date and time values are formatted directly. A QDate becomes midnight of that day, so a pattern
// with time parts still applies.
QString datumPoObrascu(const QVariant& v, const QString& obrazac)
{
    switch (v.typeId()) {
    case QMetaType::QTime:
        return v.toTime().toString(obrazac);
    case QMetaType::QDate:
        return v.toDate().startOfDay().toString(obrazac);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(obrazac);
    default:
        break;
    }
    // Any other value is parsed as text: first an ISO date-time, then "yyyy-MM-dd HH:mm:ss" with a
    // blank, then an ISO date alone. Text that matches none comes back trimmed and unformatted.
    const QString tekst = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(tekst, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime::fromString(tekst, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid() && QDate::fromString(tekst, Qt::ISODate).isValid())
        dt = QDate::fromString(tekst, Qt::ISODate).startOfDay();
    return dt.isValid() ? dt.toString(obrazac) : tekst;
}

// The text of a field: the value in its format, or as the grids show it when
// the template gives none.
QString oblikuj(const QVariant& v, const QString& obrazac)
{
    // Invalid and null values print nothing, which vrednost turns into a false Mustache value.
    if (!v.isValid() || v.isNull())
        return QString();
    if (!obrazac.isEmpty()) {
        // A pattern containing '0' or '#' is numeric; any other pattern is a date or time pattern.
        // A value that does not convert to a number keeps its plain text.
        if (obrazac.contains(u'0') || obrazac.contains(u'#')) {
            bool ok = false;
            const double x = v.toDouble(&ok);
            return ok ? brojPoObrascu(x, obrazac) : v.toString();
        }
        return datumPoObrascu(v, obrazac);
    }
    return Formati::vrednost(v);
}

// Millimetres to device pixels and back at the device's dots per inch. 25.4 mm is one inch, so 80
// mm at 300 dpi is about 945 px.
double mmUPx(double mm, double dpi) { return mm / 25.4 * dpi; }
double pxUMm(double px, double dpi) { return px * 25.4 / dpi; }

// Selects from the cell's first to its last cursor position. simplified() collapses every run of
// whitespace, paragraph breaks included, to one blank.
QString tekstCelije(const QTextTableCell& celija)
{
    QTextCursor k = celija.firstCursorPosition();
    k.setPosition(celija.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return k.selectedText().simplified();
}

// Walks a frame depth-first in document order. Each block adds one line and each table row adds
// one tab-separated line; nested frames that are not tables are walked the same way.
void tekstOkvira(QTextFrame* okvir, QStringList& linije)
{
    for (auto it = okvir->begin(); !it.atEnd(); ++it) {
        QTextFrame* pod = it.currentFrame();
        if (!pod) {
            const QTextBlock blok = it.currentBlock();
            // A block carrying a horizontal rule becomes 32 dashes. Other blocks turn line
            // separators into '\n' and hard blanks into plain blanks.
            if (blok.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
                linije.append(QString(32, u'-'));
            else
                linije.append(blok.text().replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' '));
            continue;
        }
        auto* tabela = qobject_cast<QTextTable*>(pod);
        if (!tabela) {
            tekstOkvira(pod, linije);
            continue;
        }
        for (int r = 0; r < tabela->rows(); ++r) {
            QStringList celije;
            for (int c = 0; c < tabela->columns(); ++c) {
                const QTextTableCell celija = tabela->cellAt(r, c);
                // cellAt returns a spanned cell for every grid position it covers. Only its
                // top-left position adds it, so a merged cell appears once in its row.
                if (celija.row() == r && celija.column() == c)
                    celije.append(tekstCelije(celija));
            }
            linije.append(celije.join(u'\t'));
        }
    }
}

} // namespace

// Answers the Mustache engine's questions by name: columns of the rows being
// printed, whole datasets and their groups, sums, the screen's variables.
// Rows and groups are list items whose addresses the context knows.
struct Izvestaj::Kontekst final : mu::basic_context<std::string> {
    // One band handed to the engine as a list item. lista stores it under that item's address, and
    // when the engine pushes the item, okvir() finds the band's rows from the address.
    struct Okvir {
        const Skup* skup = nullptr;
        QString ime;         // the dataset's name as the template writes it
        int od = 0;          // first row
        int doReda = 0;      // one past the last row
        bool grupa = false;  // a group of rows, not one row
    };

    // `najviseRedova` >= 0: the bands together print at most that many rows
    // and groups (each band at least one, so a band that has rows never
    // reads as empty); skraceno() tells whether anything was left out.
    explicit Kontekst(const Izvestaj& izvestaj, int najviseRedova = -1)
        : m_izvestaj(izvestaj), m_ostatak(najviseRedova)
    {
    }

    bool skraceno() const { return m_skraceno; }

    // The engine pushes each section value or list item it renders inside. get searches this stack
    // from the innermost end.
    void push(const mu::data* d) override { m_stek.push_back(d); }
    void pop() override { m_stek.pop_back(); }
    // No partial name resolves to anything.
    const mu::data* get_partial(const std::string&) const override { return nullptr; }

    const mu::data* get(const std::string& ime) const override
    {
        // Tag names are trimmed, and "." is the value on top of the stack.
        QString naziv = QString::fromStdString(ime).trimmed();
        if (naziv == QLatin1String("."))
            return m_stek.empty() ? nullptr : m_stek.back();
        // Text after the first '|' is the format pattern: "{{Stavke.Iznos | #,##0.00}}" reads
        // column Iznos of Stavke with two decimals.
        QString obrazac;
        if (const qsizetype crta = naziv.indexOf(u'|'); crta >= 0) {
            obrazac = naziv.mid(crta + 1).trimmed();
            naziv = naziv.left(crta).trimmed();
        }

        // ZBIR and BROJ are checked first, without regard to case. Both cover the group being
        // printed when a group band of that dataset is on the stack, otherwise all of its rows.
        if (naziv.startsWith(QLatin1String("ZBIR "), Qt::CaseInsensitive))
            return zbir(naziv.mid(5).trimmed(), obrazac);
        // BROJ of an unknown dataset resolves to nothing rather than to 0.
        if (naziv.startsWith(QLatin1String("BROJ "), Qt::CaseInsensitive)) {
            const QString imeSkupa = naziv.mid(5).trimmed();
            if (!skup(imeSkupa))
                return nullptr;
            const auto [od, doReda] = opseg(imeSkupa);
            return vrednost(doReda - od, obrazac);
        }
        // A ':' after at least one character asks for groups: "Stavke:Kupac" lists runs of
        // Stavke's rows with equal Kupac. It is checked before '.', so the dataset part may not
        // itself be qualified.
        if (const qsizetype dv = naziv.indexOf(u':'); dv > 0)
            return grupe(naziv.left(dv).trimmed(), naziv.mid(dv + 1).trimmed());
        // A qualified "S.Kolona" reads S's innermost band on the stack, else S's current row. An
        // unknown S or column falls through to the lookups below.
        if (const qsizetype tacka = naziv.indexOf(u'.'); tacka > 0) {
            const QString imeSkupa = naziv.left(tacka);
            const QString kolona = naziv.mid(tacka + 1);
            if (const Skup* s = skup(imeSkupa); s && s->imaKolonu(kolona))
                return vrednost(s->vrednost(tekuciRed(imeSkupa, *s), kolona), obrazac);
        }

        // An unqualified name is looked up from the innermost band outward. A group band of that
        // dataset yields its rows, so {{#S}} inside {{#S:Kupac}} walks only that group. Otherwise
        // the first band whose dataset has the column gives the band's first row.
        for (auto it = m_stek.rbegin(); it != m_stek.rend(); ++it) {
            const Okvir* o = okvir(*it);
            if (!o)
                continue;
            if (o->grupa && o->ime.compare(naziv, Qt::CaseInsensitive) == 0)
                return redovi(*o->skup, o->ime, o->od, o->doReda);
            if (const int k = o->skup->kolona(naziv); k >= 0)
                return vrednost(o->skup->vrednost(o->od, k), obrazac);
        }
        // A bare dataset name with no matching group on the stack lists every row.
        if (const Skup* s = skup(naziv))
            return redovi(*s, naziv, 0, s->brojRedova());

        // Screen variables come next when a callback is set. An invalid QVariant means the name is
        // not a variable.
        if (m_izvestaj.m_promenljive) {
            const QVariant v = m_izvestaj.m_promenljive(naziv);
            if (v.isValid())
                return vrednost(v, obrazac);
        }
        // DATUM and VREME are checked last, so a dataset column or a variable of that name takes
        // precedence.
        if (naziv.compare(QLatin1String("DATUM"), Qt::CaseInsensitive) == 0)
            return vrednost(Sat::danas(), obrazac);
        if (naziv.compare(QLatin1String("VREME"), Qt::CaseInsensitive) == 0)
            return vrednost(Sat::vreme(), obrazac);
        return nullptr;
    }

private:
    // postaviSkup keys datasets in lower case, so lookups ignore case.
    const Skup* skup(const QString& ime) const
    {
        const auto it = m_izvestaj.m_skupovi.find(ime.toLower());
        return it == m_izvestaj.m_skupovi.end() ? nullptr : &it->second;
    }

    // Null for any value that lista did not record as a band.
    const Okvir* okvir(const mu::data* d) const
    {
        const auto it = m_okviri.find(d);
        return it == m_okviri.end() ? nullptr : &it->second;
    }

    // The innermost band (row or group) of the dataset on the stack.
    const Okvir* unutrasnji(const QString& imeSkupa, bool samoGrupa) const
    {
        // With samoGrupa, single-row bands are skipped, so a sum written inside a row of a group
        // still covers the whole group.
        for (auto it = m_stek.rbegin(); it != m_stek.rend(); ++it) {
            const Okvir* o = okvir(*it);
            if (o && (o->grupa || !samoGrupa) && o->ime.compare(imeSkupa, Qt::CaseInsensitive) == 0)
                return o;
        }
        return nullptr;
    }

    // The rows a sum, a count or a grouping covers: the group being printed,
    // or the whole dataset.
    std::pair<int, int> opseg(const QString& imeSkupa) const
    {
        if (const Okvir* o = unutrasnji(imeSkupa, true))
            return {o->od, o->doReda};
        const Skup* s = skup(imeSkupa);
        return {0, s ? s->brojRedova() : 0};
    }

    int tekuciRed(const QString& imeSkupa, const Skup& s) const
    {
        if (const Okvir* o = unutrasnji(imeSkupa, false))
            return o->od;
        // Outside every band of the dataset, the dataset's own current row is used. It falls back
        // to row 0 when kraj() is true or tekuci() is negative.
        return s.kraj() || s.tekuci() < 0 ? 0 : s.tekuci();
    }

    const mu::data* zbir(const QString& izraz, const QString& obrazac) const
    {
        const qsizetype tacka = izraz.indexOf(u'.');
        const QString imeSkupa = izraz.left(tacka).trimmed();
        const QString kolona = izraz.mid(tacka + 1).trimmed();
        const Skup* s = skup(imeSkupa);
        if (tacka <= 0 || !s || !s->imaKolonu(kolona))
            return nullptr;
        const auto [od, doReda] = opseg(imeSkupa);
        double ukupno = 0;
        for (int r = od; r < doReda; ++r)
            ukupno += s->vrednost(r, kolona).toDouble();
        return vrednost(ukupno, obrazac);
    }

    // Runs of rows with equal values in `kolona`.
    const mu::data* grupe(const QString& imeSkupa, const QString& kolona) const
    {
        const Skup* s = skup(imeSkupa);
        if (!s || !s->imaKolonu(kolona))
            return nullptr;
        const auto [od, doReda] = opseg(imeSkupa);
        // Each group closes where the column's value differs from the group's first row. Values
        // a,a,b,a give [0,2), [2,3) and [3,4); an empty range gives an empty list.
        std::vector<Okvir> okviri;
        int pocetak = od;
        const int najvise = dozvoljeno(doReda - od);
        // Stops once najvise groups are made. With a budget of 2, the example above lists [0,2)
        // and [2,3); pocetak is then 3, below doReda, so the output counts as shortened.
        for (int r = od + 1; r <= doReda && int(okviri.size()) < najvise; ++r) {
            if (r == doReda || s->vrednost(r, kolona) != s->vrednost(pocetak, kolona)) {
                okviri.push_back(Okvir{s, imeSkupa, pocetak, r, true});
                pocetak = r;
            }
        }
        if (pocetak < doReda)
            m_skraceno = true;
        potroseno(int(okviri.size()));
        return lista(okviri);
    }

    const mu::data* redovi(const Skup& s, const QString& imeSkupa, int od, int doReda) const
    {
        std::vector<Okvir> okviri;
        // One single-row band per row in [od, doReda), cut to what the row budget allows.
        const int kraj = od + dozvoljeno(doReda - od);
        for (int r = od; r < kraj; ++r)
            okviri.push_back(Okvir{&s, imeSkupa, r, r + 1, false});
        if (kraj < doReda)
            m_skraceno = true;
        potroseno(kraj - od);
        return lista(okviri);
    }

    // How many of `koliko` rows or groups a band may print.
    int dozvoljeno(int koliko) const
    {
        // With a budget, each list gets at least one item even when the budget is spent. With 3
        // left, a list of 10 rows gets 3, and every later list gets 1. A list with no rows stays
        // empty.
        return m_ostatak < 0 ? koliko : std::min(koliko, std::max(1, m_ostatak));
    }
    void potroseno(int koliko) const
    {
        // The budget never goes below 0, so once spent it stays at the one-item minimum.
        if (m_ostatak >= 0)
            m_ostatak = std::max(0, m_ostatak - koliko);
    }

    const mu::data* lista(const std::vector<Okvir>& okviri) const
    {
        // Builds a list of empty items and records each item's address with its band. The deque's
        // emplace_back keeps earlier elements in place, so recorded addresses and pointers already
        // returned stay valid for the whole render.
        m_vrednosti.emplace_back(mu::list(okviri.size(), mu::data()));
        const mu::list& stavke = m_vrednosti.back().list_value();
        for (size_t i = 0; i < okviri.size(); ++i)
            m_okviri[&stavke[i]] = okviri[i];
        return &m_vrednosti.back();
    }

    // An empty value is "false", so {{#IME}}..{{/IME}} leaves it out.
    const mu::data* vrednost(const QVariant& v, const QString& obrazac) const
    {
        // Formatted text is kept in the same deque, so the returned pointer outlives this call;
        // every empty text shares the one false value.
        const QString tekst = oblikuj(v, obrazac);
        if (tekst.isEmpty())
            return &m_prazno;
        m_vrednosti.emplace_back(tekst.toStdString());
        return &m_vrednosti.back();
    }

    const Izvestaj& m_izvestaj;
    std::vector<const mu::data*> m_stek;
    const mu::data m_prazno{false};
    // mutable because the engine's interface makes get const, yet it must keep every value it
    // hands out.
    mutable std::deque<mu::data> m_vrednosti;
    mutable std::unordered_map<const mu::data*, Okvir> m_okviri;
    mutable int m_ostatak;              // rows the bands may still print; -1: all
    mutable bool m_skraceno = false;
};

Izvestaj::Izvestaj() = default;
Izvestaj::~Izvestaj() = default;

QString Izvestaj::folder() { return g_folder.isEmpty() ? Putanje::izvestaji() : g_folder; }

void Izvestaj::postaviFolder(const QString& folder) { g_folder = folder; }

QString Izvestaj::putanja() const
{
    // Without a name there is no path.
    if (m_ime.isEmpty())
        return QString();
    // A template downloaded from the maker's file server comes first.
    const QString preuzet = Putanje::preuzetiIzvestaji();
    // Otherwise the template folder's path is returned even when no file is there; ucitaj checks
    // for the file itself.
    if (!preuzet.isEmpty() && QFileInfo::exists(preuzet + u'/' + m_ime))
        return preuzet + u'/' + m_ime;
    return folder() + u'/' + m_ime;
}

void Izvestaj::prijavi(const QString& tekst)
{
    // Keeps the last error text and passes it on through javi as an error.
    m_greska = tekst;
    javi(m_javljanje, Poruka::Vrsta::Greska, tekst);
}

// A template downloaded from the maker's file server is loaded before the
// template folder's own (putanja()); nothing else is ever read.
bool Izvestaj::ucitaj(const QString& ime)
{
    // Everything from the previous template is cleared first. m_neucitan stays true until the read
    // succeeds, so after a failed load pripremi refuses instead of printing an old template.
    odbaciPripremu();
    m_html.clear();
    m_izvor.clear();
    m_ime.clear();
    m_neucitan = true;
    QString naziv = ime.trimmed();
    // The name must be a plain file name: no folder separator, no drive colon and no leading dot,
    // so the path stays inside the template folders.
    if (naziv.isEmpty() || naziv.contains(u'/') || naziv.contains(u'\\') || naziv.contains(u':')
        || naziv.startsWith(u'.')) {
        prijavi(QStringLiteral("Neispravno ime izveštaja: \"%1\".").arg(ime));
        return false;
    }
    // ".lrf" is added when missing, compared without regard to case: "Racun" becomes "Racun.lrf",
    // while "Racun.LRF" is kept as written.
    if (!naziv.endsWith(QLatin1String(".lrf"), Qt::CaseInsensitive))
        naziv += QLatin1String(".lrf");
    m_ime = naziv;
    QFile f(putanja());
    if (!f.exists()) {
        prijavi(QStringLiteral("Nije pronađen izveštaj %1").arg(QDir::toNativeSeparators(putanja())));
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        prijavi(QStringLiteral("Izveštaj %1 nije moguće pročitati: %2")
                           .arg(QDir::toNativeSeparators(putanja()), f.errorString()));
        return false;
    }
    // Read as UTF-8, and CR LF becomes LF, because popuni splits the source on '\n'.
    m_izvor = QString::fromUtf8(f.readAll()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_neucitan = false;
    return true;
}

void Izvestaj::postaviIzvor(const QString& ime, const QString& izvor)
{
    m_ime = ime;
    postaviIzvor(izvor);
}

void Izvestaj::postaviIzvor(const QString& izvor)
{
    // Source text set here counts as loaded, even when empty, and the previous rendering is
    // dropped.
    m_izvor = izvor;
    m_neucitan = false;
    odbaciPripremu();
    m_html.clear();
}

bool Izvestaj::upisiFajl(const QString& put, const QByteArray& sadrzaj)
{
    // A template the next print loads, an export handed on: whole on the
    // disk or not saved (the old file stays).
    QString greska;
    if (CeoFajl::upisi(put, sadrzaj, &greska))
        return true;
    prijavi(QStringLiteral("Fajl %1 nije sačuvan: %2").arg(QDir::toNativeSeparators(put), greska));
    return false;
}

bool Izvestaj::snimi()
{
    if (m_ime.isEmpty())
        return false;
    // Writes to putanja(), which is the downloaded copy whenever one exists.
    return upisiFajl(putanja(), m_izvor.toUtf8());
}

void Izvestaj::postaviSkup(const QString& ime, const Skup& skup)
{
    // A dataset set under an existing name, in any case, replaces the old one.
    m_skupovi[ime.toLower()] = skup;
    odbaciPripremu();
}

void Izvestaj::postaviPromenljive(Promenljive promenljive)
{
    m_promenljive = std::move(promenljive);
    odbaciPripremu();
}

bool Izvestaj::procitajZaglavlje(const QString& zaglavlje, Strana& strana, QString& greska) const
{
    bool imaMargine = false;
    // Reads "key: value" lines; blank lines and lines starting with '#' are skipped. The first
    // malformed line, unknown key or out-of-range value stops with a message in greska. Settings
    // that are not named keep what strana already held.
    for (const QString& linija : zaglavlje.split(u'\n')) {
        const QString red = linija.trimmed();
        if (red.isEmpty() || red.startsWith(u'#'))
            continue;
        const qsizetype dv = red.indexOf(u':');
        if (dv <= 0) {
            greska = QStringLiteral("red \"%1\" nije oblika \"ključ: vrednost\"").arg(red);
            return false;
        }
        const QString kljuc = red.left(dv).trimmed().toLower();
        const QString vrednost = red.mid(dv + 1).trimmed();
        bool ok = true;
        // papir takes "a4" with an optional "uspravno" or "polozeno"/"položeno", or "traka" with
        // an optional width in millimetres. "traka" alone keeps the width strana holds, which must
        // still be within 20 to 300.
        if (kljuc == QLatin1String("papir")) {
            const QStringList reci = vrednost.toLower().split(u' ', Qt::SkipEmptyParts);
            const QString vrsta = reci.value(0);
            if (vrsta == QLatin1String("a4") && reci.size() <= 2) {
                strana.traka = false;
                const QString polozaj = reci.value(1, QStringLiteral("uspravno"));
                strana.polozeno = polozaj == QLatin1String("polozeno") || polozaj == QStringLiteral("položeno");
                ok = strana.polozeno || polozaj == QLatin1String("uspravno");
            } else if (vrsta == QLatin1String("traka") && reci.size() <= 2) {
                strana.traka = true;
                if (reci.size() == 2)
                    strana.sirinaTrake = reci.at(1).toDouble(&ok);
                ok = ok && strana.sirinaTrake >= 20 && strana.sirinaTrake <= 300;
            } else {
                ok = false;
            }
        } else if (kljuc == QLatin1String("margine")) {
            // One number of millimetres for all four sides, from 0 up to but not including 50.
            strana.margine = vrednost.toDouble(&ok);
            ok = ok && strana.margine >= 0 && strana.margine < 50;
            imaMargine = true;
        } else if (kljuc == QLatin1String("font")) {
            // "name" or "name, size". The size, whether given or kept from strana, must be 4 to 72
            // points, and a third comma-separated part is refused.
            const QStringList delovi = vrednost.split(u',');
            strana.font = delovi.value(0).trimmed();
            if (delovi.size() > 1)
                strana.velicina = delovi.at(1).trimmed().toDouble(&ok);
            ok = ok && !strana.font.isEmpty() && delovi.size() <= 2 && strana.velicina >= 4
                 && strana.velicina <= 72;
        } else {
            greska = QStringLiteral("nepoznato podešavanje \"%1\"").arg(red.left(dv).trimmed());
            return false;
        }
        if (!ok) {
            greska = QStringLiteral("neispravna vrednost u redu \"%1\"").arg(red);
            return false;
        }
    }
    // Without a margine line, roll paper gets 3 mm and A4 gets 10 mm. This is decided after every
    // line, so the order of papir and margine does not matter.
    if (!imaMargine)
        strana.margine = strana.traka ? 3 : 10;
    return true;
}

void Izvestaj::odbaciPripremu()
{
    // Only marks the rendering stale and frees the built document. m_html is kept, so pocetak can
    // still show the last full text.
    m_pripremljen = false;
    m_dokument.reset();
}

bool Izvestaj::pripremi(QString* greska)
{
    odbaciPripremu();
    m_html.clear();
    if (m_neucitan) {
        // The user was told when the template could not be loaded.
        if (greska)
            *greska = QStringLiteral("Izveštaj %1 nije učitan.").arg(m_ime);
        return false;
    }
    Strana strana;
    QString poruka;
    // -1 renders every row with no budget. The page settings are stored only when rendering
    // succeeds.
    if (!popuni(-1, m_html, strana, nullptr, poruka)) {
        m_html.clear();
        poruka = QStringLiteral("Izveštaj %1: %2").arg(m_ime, poruka);
        // With a greska pointer the caller reports the failure; without one it goes to the user
        // through prijavi.
        if (greska)
            *greska = poruka;
        else
            prijavi(poruka);
        return false;
    }
    m_strana = strana;
    m_pripremljen = true;
    return true;
}

QString Izvestaj::pocetak(int redova, bool* skraceno) const
{
    QString html;
    Strana strana;
    QString greska;
    bool manje = false;
    // Renders at most redova rows and groups, a negative count counting as 0 (each band still gets
    // one item). When nothing is prepared or this render fails, the prepared full HTML is returned
    // and reported as not shortened.
    if (!m_pripremljen || !popuni(std::max(0, redova), html, strana, &manje, greska)) {
        html = m_html;
        manje = false;
    }
    if (skraceno)
        *skraceno = manje;
    return html;
}

bool Izvestaj::popuni(int najviseRedova, QString& html, Strana& strana, bool* skraceno, QString& greska) const
{
    // The header is every line before the first "---" line; the body is everything after it.
    const QStringList linije = m_izvor.split(u'\n');
    qsizetype granica = 0;
    while (granica < linije.size() && linije.at(granica).trimmed() != KRAJ_ZAGLAVLJA)
        ++granica;
    if (granica == linije.size()) {
        greska = QStringLiteral("nedostaje red \"%1\" između podešavanja strane i sadržaja.").arg(KRAJ_ZAGLAVLJA);
        return false;
    }
    if (!procitajZaglavlje(linije.mid(0, granica).join(u'\n'), strana, greska)) {
        greska += u'.';
        return false;
    }

    // A syntax error in the body is reported with the engine's own message.
    mu::mustache sablon(linije.mid(granica + 1).join(u'\n').toStdString());
    if (!sablon.is_valid()) {
        greska = QString::fromStdString(sablon.error_message());
        return false;
    }
    // QString::toHtmlEscaped on the UTF-8 bytes (no byte of a multi-byte
    // character is one of the four).
    sablon.set_custom_escape([](const std::string& s) {
        // Text with none of the four characters comes back as it is.
        if (s.find_first_of("<>&\"") == std::string::npos)
            return s;
        std::string r;
        r.reserve(s.size() + 16);
        for (const char c : s) {
            switch (c) {
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '&': r += "&amp;"; break;
            case '"': r += "&quot;"; break;
            default: r += c;
            }
        }
        return r;
    });
    // A fresh context per render, so the row budget, the shortened flag and every stored value
    // start anew.
    Kontekst kontekst(*this, najviseRedova);
    const std::string telo = sablon.render(kontekst);
    // The engine can also flag an error during rendering, so validity is checked again.
    if (!sablon.is_valid()) {
        greska = QString::fromStdString(sablon.error_message());
        return false;
    }
    // Blank space around the whole body is trimmed.
    html = QString::fromStdString(telo).trimmed();
    if (skraceno)
        *skraceno = kontekst.skraceno();
    return true;
}

std::unique_ptr<QTextDocument> Izvestaj::napraviDokument(const QString& html, const Strana& strana)
{
    // No margin of its own, since margins come from the page layout. The header's font and size
    // are the default; undo is off because the document is never edited.
    auto dok = std::make_unique<QTextDocument>();
    dok->setUndoRedoEnabled(false);
    dok->setDocumentMargin(0);
    QFont font(strana.font);
    font.setPointSizeF(strana.velicina);
    dok->setDefaultFont(font);
    dok->setHtml(html);
    return dok;
}

// Uses the prepared result, or prepares now and reports a failure to the user.
bool Izvestaj::spremno() { return m_pripremljen || pripremi(); }

// The document of the filled body is made from its HTML the first time it
// is asked for: for a long list that is most of the work (some 80 us a
// table row), and a print or a PDF makes its own for the device, so only
// the text needs this one.
const QTextDocument* Izvestaj::dokument() const
{
    if (!m_pripremljen)
        return nullptr;
    if (!m_dokument)
        m_dokument = napraviDokument(m_html, m_strana);
    return m_dokument.get();
}

QString Izvestaj::tekst() const
{
    const QTextDocument* dok = dokument();
    if (!dok)
        return QString();
    QStringList linije;
    tekstOkvira(dok->rootFrame(), linije);
    // Trailing blank lines are dropped; blank lines inside the text stay.
    while (!linije.isEmpty() && linije.last().trimmed().isEmpty())
        linije.removeLast();
    return linije.join(u'\n');
}

QString Izvestaj::html() const
{
    if (!m_pripremljen)
        return QString();
    // A standalone page: the escaped template name as title, the header's font and size on the
    // body, and the filled body inserted unchanged.
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>%1</title>\n</head>\n"
                          "<body style=\"font-family: '%2'; font-size: %3pt\">\n%4\n</body>\n</html>\n")
        .arg(m_ime.toHtmlEscaped(), m_strana.font, QString::number(m_strana.velicina), m_html);
}

bool Izvestaj::izveziPdf(const QString& put)
{
    if (!spremno())
        return false;
    QPdfWriter pisac(put);
    pisac.setCreator(QStringLiteral("Quelmari"));
    pisac.setTitle(m_ime);
    // One copy, painted with the same page layout as printing.
    if (stampaj(pisac, 1))
        return true;
    // Only a failed start, page or end of painting is reported here; a failed preparation was
    // already reported through spremno.
    prijavi(QStringLiteral("Fajl %1 nije sačuvan.").arg(QDir::toNativeSeparators(put)));
    return false;
}

bool Izvestaj::izveziTekst(const QString& put)
{
    if (!spremno())
        return false;
    // Every line, the last included, ends with CR LF.
    return upisiFajl(put, (tekst().replace(u'\n', QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
}

bool Izvestaj::izveziHtml(const QString& put)
{
    // Writes html() as UTF-8.
    return spremno() && upisiFajl(put, html().toUtf8());
}

Izvestaj::Raspored Izvestaj::rasporedi(QPagedPaintDevice& uredjaj)
{
    if (!spremno())
        return Raspored();
    return rasporedi(m_html, m_strana, uredjaj);
}

Izvestaj::Raspored Izvestaj::rasporedi(const QString& html, const Strana& strana, QPagedPaintDevice& uredjaj)
{
    Raspored r;
    r.dokument = napraviDokument(html, strana);
    QTextDocument* dok = r.dokument.get();
    const double dpi = uredjaj.logicalDpiX();
    const double m = strana.margine;
    const QMarginsF margine(m, m, m, m);
    // Fonts are measured on the target device, so the layout and page count match what is painted.
    dok->documentLayout()->setPaintDevice(&uredjaj);
    // The text width is the roll width minus both margins: an 80 mm roll with 3 mm margins lays
    // text 74 mm wide. The page is the laid-out height plus both margins plus 1 mm, so the whole
    // report fits one page.
    if (strana.traka) {
        // Roll paper: one page exactly as long as the report.
        dok->setTextWidth(mmUPx(strana.sirinaTrake - 2 * m, dpi));
        const double visina = pxUMm(dok->documentLayout()->documentSize().height(), dpi) + 2 * m + 1;
        uredjaj.setPageLayout(QPageLayout(
            QPageSize(QSizeF(strana.sirinaTrake, visina), QPageSize::Millimeter,
                      QStringLiteral("Traka %1 mm").arg(strana.sirinaTrake), QPageSize::ExactMatch),
            QPageLayout::Portrait, margine, QPageLayout::Millimeter));
    } else {
        uredjaj.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                          strana.polozeno ? QPageLayout::Landscape : QPageLayout::Portrait,
                                          margine, QPageLayout::Millimeter));
    }
    // The full sheet and the area inside the margins, both in device pixels at the device's
    // resolution; the inner area is the size of each document page.
    r.papir = uredjaj.pageLayout().fullRectPixels(int(dpi));
    r.telo = uredjaj.pageLayout().paintRectPixels(int(dpi));
    if (strana.traka)   // a driver that refused the roll's size still gets the roll's width
        r.telo.setWidth(dok->textWidth());
    // The document now paginates into pages the size of the printable area.
    dok->setPageSize(r.telo.size());
    return r;
}

int Izvestaj::Raspored::brojStrana() const
{
    // 0 when no document was made.
    return dokument ? dokument->pageCount() : 0;
}

void Izvestaj::naslikajStranu(QPainter& slikar, const Raspored& r, int strana)
{
    const QSizeF telo = r.telo.size();
    slikar.save();
    // Shifts the painter up by whole pages and clips drawing to one page, so page `strana` of the
    // continuous document lands at the painter's origin.
    slikar.translate(0, -strana * telo.height());
    r.dokument->drawContents(&slikar, QRectF(QPointF(0, strana * telo.height()), telo));
    slikar.restore();
}

bool Izvestaj::stampaj(QPagedPaintDevice& uredjaj, int kopije)
{
    return spremno() && stampaj(m_html, m_strana, uredjaj, kopije);
}

bool Izvestaj::stampaj(const QString& html, const Strana& strana, QPagedPaintDevice& uredjaj, int kopije)
{
    const Raspored r = rasporedi(html, strana, uredjaj);
    QPainter slikar;
    // A device that cannot start painting gives false before any page.
    if (!slikar.begin(&uredjaj))
        return false;
    const int brojStrana = r.brojStrana();
    // Each copy repeats the whole page sequence, and a kopije below 1 still prints one copy. A new
    // page is started before every page except the very first, and a refused page stops with
    // false.
    for (int k = 0; k < std::max(1, kopije); ++k) {
        for (int s = 0; s < brojStrana; ++s) {
            if ((k > 0 || s > 0) && !uredjaj.newPage())
                return false;
            naslikajStranu(slikar, r, s);
        }
    }
    return slikar.end();
}

bool Izvestaj::dizajn() { return g_dizajn; }

bool Izvestaj::postaviDizajn(bool ukljuci, bool administrator, QString* odbijanje)
{
    // Turning design mode off is always allowed. Turning it on needs an administrator, and a
    // refusal explains itself in odbijanje.
    if (ukljuci && !administrator) {
        if (odbijanje)
            *odbijanje = QStringLiteral("Dizajn izveštaja može da uključi samo administrator.");
        return false;
    }
    g_dizajn = ukljuci;
    return true;
}
