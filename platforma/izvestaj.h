#pragma once
// Reports: a template `<ime>.lrf` from the program's template folder, filled
// with the screen's datasets and variables, then exported or painted on a
// printer or PDF writer.  Choosing a printer, the preview and the template
// editor are the screens' part (platforma/ekran/izvestaj_stampa.h).
//
// A report shows nothing itself: what goes wrong (a template that does not
// load or has an error, a file that cannot be written) goes to the
// javljanje its owner set, and greska() keeps the last such text.
//
// A template is a text file in two parts separated by a line "---":
//
//   # Lines starting with "#" are comments (what the template expects).
//   papir: traka 80          (a roll 80 mm wide; "traka 58"; "A4";
//                             "A4 polozeno" for landscape)
//   margine: 3               (mm on every side)
//   font: DejaVu Sans, 9     (family and size in points)
//   ---
//   <p>Sto: {{QGrid_RACUN.STO}}</p>
//   <table>{{#QGrid_RACUN}}<tr><td>{{Naziv}}</td>
//     <td align="right">{{UKP | #,##0.00}}</td></tr>{{/QGrid_RACUN}}</table>
//   <p>Ukupno: {{ZBIR QGrid_RACUN.UKP | #,##0.00}}</p>
//
// The body is HTML as QTextDocument renders it (tables, paragraphs, <b>,
// <hr>, <style> with simple selectors; sizes in pt) with Mustache tags:
//   {{IME}}                a variable answered by the screen, or a column of
//                          the row being printed; unknown names print nothing
//   {{IME | format}}       with a format: "#,##0.00", "#,##0.###", "0.0",
//                          "dd.MM.yyyy", "HH:mm:ss", ... (never the machine's
//                          locale: "," thousands, "." decimals)
//   {{#Skup}}..{{/Skup}}   one band per row of the dataset `Skup`
//   {{^Skup}}..{{/Skup}}   printed when the dataset has no rows
//   {{#Skup:Kolona}}..{{/Skup:Kolona}}
//                          one group per run of rows with the same `Kolona`;
//                          inside it {{Kolona}} and the other columns show the
//                          group's first row, {{#Skup}} runs over the group's
//                          rows and ZBIR/BROJ count the group only
//   {{Skup.Kolona}}        the column of the dataset's current row (outside
//                          its band: the row its cursor is on)
//   {{ZBIR Skup.Kolona}}   sum of the column; {{BROJ Skup}} number of rows
//   {{DATUM}}, {{VREME}}   today and the time of day (the program's clock)
//   {{#IME}}..{{/IME}}     printed only when the variable is not empty
// Values are HTML-escaped; {{{IME}}} prints a value as it is.

#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

#include "platforma/skup.h"
#include "platforma/javljanje.h"

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

class Izvestaj {
public:
    // The screen's answer to a variable: an invalid QVariant when it does not
    // know the name.
    using Promenljive = std::function<QVariant(const QString& ime)>;

    // How a print or a preview ended.
    enum class Ishod {
        Odstampano,   // sent to the printer (or the preview was shown)
        Urednik,      // design mode: the template editor was opened instead
        Neuspeh       // nothing printed; the report's javljanje was told why
    };

    // Prints a loaded report on the printer chosen by its stored name and
    // position.  The work gets it from its caller: the screens print on this
    // machine's printers (IzvestajStampa::stampanje), tests record.
    using Stampanje = std::function<Ishod(Izvestaj& izvestaj, const QString& imeStampaca,
                                          int indeksStampaca, int kopije)>;

    // Page set-up of a template.
    struct Strana {
        bool traka = false;        // roll paper: one page as long as the report
        double sirinaTrake = 80;   // mm
        bool polozeno = false;     // A4 landscape
        double margine = 10;       // mm
        QString font = QStringLiteral("DejaVu Sans");
        double velicina = 10;      // pt
    };

    Izvestaj();
    ~Izvestaj();
    Izvestaj(const Izvestaj&) = delete;
    Izvestaj& operator=(const Izvestaj&) = delete;

    // The template folder: the program's `izvestaji` folder, or the folder
    // set here (tests and tools; an empty text goes back to the program's).
    static QString folder();
    static void postaviFolder(const QString& folder);

    // Where this report's messages go (all of kind Greska); without one they
    // are only logged.  Set by the report's owner before anything else.
    void postaviJavljanje(Javljanje javljanje) { m_javljanje = std::move(javljanje); }
    const Javljanje& javljanje() const { return m_javljanje; }
    // Reports a failure of this report: kept for greska() and handed to the
    // javljanje (the screens' printing reports a missing printer so).
    void prijavi(const QString& tekst);
    // The text of the last failure reported; empty when none.
    QString greska() const { return m_greska; }

    // Loads `<ime>.lrf` (".lrf" may be given) from the template folder, never
    // from anywhere else: a name with a folder in it is refused.  A missing or
    // unreadable template: false and a message naming the file.
    bool ucitaj(const QString& ime);
    // A template given as text (the editor; tests).  `ime` names it in
    // messages and for snimi().
    void postaviIzvor(const QString& ime, const QString& izvor);
    void postaviIzvor(const QString& izvor);
    QString ime() const { return m_ime; }
    QString izvor() const { return m_izvor; }
    QString putanja() const;

    // Writes the template text back to its file in the template folder.
    bool snimi();

    // Datasets by name (a copy of the rows is kept) and the variable answer.
    void postaviSkup(const QString& ime, const Skup& skup);
    void postaviPromenljive(Promenljive promenljive);

    // Fills the template.  On an error in the template: false, and the text
    // goes to `greska` when it is given, is reported (prijavi) when it is not.
    bool pripremi(QString* greska = nullptr);
    bool pripremljen() const { return m_pripremljen; }
    // The filled body of a prepared report as pripremi() makes it, but with
    // its bands printing at most `redova` rows and groups together (each
    // band at least one): the first pages of a long report, made in a time
    // that does not grow with it.  `skraceno` tells whether rows were left
    // out (when not, it is the whole body).  Not prepared: an empty text.
    QString pocetak(int redova, bool* skraceno = nullptr) const;
    // The filled body (pripremi() first).
    const QString& telo() const { return m_html; }
    // Prepared already, or prepared now; false (reported) when it cannot be.
    // A template that did not load is not reported a second time.
    bool spremno();
    const Strana& strana() const { return m_strana; }

    // The prepared report (pripremi() first; null before), laid out when
    // first asked for.
    const QTextDocument* dokument() const;
    // Plain text: one line per paragraph, a table row's cells separated by tabs.
    QString tekst() const;
    // A complete HTML page (UTF-8).
    QString html() const;

    // Exports of the prepared report (prepared first when it is not yet).
    // false, with a message, when the file cannot be written.
    bool izveziPdf(const QString& putanja);
    bool izveziTekst(const QString& putanja);
    bool izveziHtml(const QString& putanja);

    // Paints `kopije` copies, one after the other, on a device that is open
    // for pages (a printer, a PDF writer); sets its page layout first.
    bool stampaj(QPagedPaintDevice& uredjaj, int kopije = 1);
    // The same for a filled body and its page set-up: touches no report, so
    // a worker thread may print a long report (layout and painting).
    static bool stampaj(const QString& html, const Strana& strana, QPagedPaintDevice& uredjaj, int kopije = 1);

    // The prepared report laid out in the pages of a device (prepared first
    // when it is not yet; no document when it cannot be): the device's page
    // layout set, the paper and the printed area of a page in its pixels.
    // The print and the preview paint the pages of one such layout.
    struct Raspored {
        std::unique_ptr<QTextDocument> dokument;
        QRectF papir;   // the whole sheet
        QRectF telo;    // the printed area within it
        int brojStrana() const;
    };
    Raspored rasporedi(QPagedPaintDevice& uredjaj);
    // The same for a filled body and its page set-up: touches no report, so
    // a worker thread may lay out a long report while the screen shows its
    // first pages (the document is then the thread's until it is moved).
    static Raspored rasporedi(const QString& html, const Strana& strana, QPagedPaintDevice& uredjaj);
    // Paints page `strana` (from 0) of a layout with the printed area's
    // top left corner at the painter's origin, in the device's pixels.
    static void naslikajStranu(QPainter& slikar, const Raspored& raspored, int strana);

    // The design switch: while it is on, every print and preview opens the
    // template editor.  Only the administrator may switch it on (a waiter
    // could otherwise change templates every till shares); anyone may switch
    // it off.  `administrator` is what the caller's login session says.  Refused: false, and the text to show goes to `odbijanje`.  It
    // starts off and is not stored.
    static bool dizajn();
    static bool postaviDizajn(bool ukljuci, bool administrator, QString* odbijanje = nullptr);

private:
    struct Kontekst;
    friend struct Kontekst;

    bool procitajZaglavlje(const QString& zaglavlje, Strana& strana, QString& greska) const;
    bool popuni(int najviseRedova, QString& html, Strana& strana, bool* skraceno, QString& greska) const;
    static std::unique_ptr<QTextDocument> napraviDokument(const QString& html, const Strana& strana);
    void odbaciPripremu();
    bool upisiFajl(const QString& putanja, const QByteArray& sadrzaj);

    Javljanje m_javljanje;
    QString m_greska;
    QString m_ime;
    QString m_izvor;
    bool m_neucitan = false;             // the last ucitaj() failed
    std::map<QString, Skup> m_skupovi;   // key: name in lower case
    Promenljive m_promenljive;
    Strana m_strana;
    QString m_html;                      // the filled body
    bool m_pripremljen = false;          // m_html and m_strana are filled
    mutable std::unique_ptr<QTextDocument> m_dokument;   // of m_html, once asked for
};
