#pragma once
// The report tests' floor: the program's templates folder, a fixed clock
// and a German locale (the reports never take the machine's forms), the
// data sets and variables the sales screen's templates read, and what the
// tests read back of a report: its text by page, its tables' rows, and a
// PDF's pages and glyphs.  A test program is a QObject that also derives
// from IzvestajOkvir and calls pripremi() from its initTestCase, pocni()
// from its init and zavrsi() from its cleanupTestCase.

#include "platforma/izvestaj.h"
#include "platforma/skup.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>

#include <functional>

class QTextDocument;
class QWidget;

class IzvestajOkvir {
protected:
    // What a PDF written by Qt shows: its pages' sizes and the text of its
    // glyphs in drawing order (each text object followed by a blank).  Qt writes
    // every glyph as "<code> Tj" in a font whose ToUnicode map names the letter.
    struct Pdf {
        QList<QRectF> strane;
        QString tekst;
    };
    static Pdf procitajPdf(const QString& put);
    static QString bezRazmaka(QString s);

    // Closes the next modal window once it is open, after `provera` has looked at it.
    static void kadSeOtvori(std::function<void(QWidget*)> provera);

    // Counts the events of one type that reach the objects it watches.
    class Brojac final : public QObject {
    public:
        Brojac(QEvent::Type vrsta, int& broj) : m_vrsta(vrsta), m_broj(broj) {}
        bool eventFilter(QObject*, QEvent* e) override;

    private:
        QEvent::Type m_vrsta;
        int& m_broj;
    };

    void pripremi();
    void pocni();
    void zavrsi();

    QTemporaryDir m_dir;
    QString m_sabloni;

    static Skup skup(const QStringList& kolone, const QVector<QVector<QVariant>>& redovi);

    static Skup kuhinja();

    static Skup sank();

    static Skup racun();

    static Skup podeli();

    static Skup artikli(int koliko = 3);

    // The day report's rows: names growing longer down the list, so a
    // column sized by its content is wider in the whole report than in its
    // first rows.
    static Skup dpu(int koliko);

    // The text of each page of a laid-out report, from where its blocks lie.
    static QStringList tekstStrana(const QTextDocument* dok);

    static int redoviTabela(const QTextDocument* dok);

    static QVariant promenljiva(const QString& ime);

    // Every template of the sales screen gets what any of them reads.
    static void napuni(Izvestaj& izv, int artikala = 3);

    // A template given as text, with one variable `x`.
    static QString pripremiTekst(const QString& telo, const QVariant& x = QVariant());

    QString pdfPutanja(const QString& ime) const { return m_dir.filePath(ime + ".pdf"); }
};
