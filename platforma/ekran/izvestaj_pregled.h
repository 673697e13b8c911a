#pragma once
// The print preview of a prepared report: its pages laid out for the
// printer, each page painted only while it is on the screen.
//
// A long report shows its first pages at once: they are laid out from the
// report's first rows (Izvestaj::pocetak) while a worker thread lays out the
// whole report; a moving bar says so meanwhile, and the whole layout takes
// their place when it is done, so the pages are the print's.  The screen
// stays responsive the whole time.
//
// Touch keys on its toolbar: "Zatvori" (a till without a window manager
// draws no title bar), "Štampaj" (the print dialog, then the print on the
// printer chosen there), zoom in and out.
//
// A long report is printed by a worker too, while the preview stays up with
// the moving bar and "Štampa u toku"; closing the preview meanwhile does
// not stop the print, and a print that fails is reported then over no
// window.

#include "platforma/izvestaj.h"

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QProgressBar;
class QTextDocument;
class QPrinter;
class QToolBar;
class StraneIzvestaja;

class IzvestajPregled final : public QDialog {
    Q_OBJECT
public:
    // The report must be prepared (Izvestaj::spremno()).
    explicit IzvestajPregled(Izvestaj& izvestaj, QWidget* roditelj = nullptr);
    ~IzvestajPregled() override;

    // The pages shown: while the whole report is laid out, those of its
    // first rows.
    int brojStrana() const;
    // The whole report is being laid out beside the screen's thread.
    bool pripremaTraje() const;
    // How many times a page was painted so far (tests: pages off the screen
    // are not painted).
    int naslikanoStrana() const;
    QToolBar* alati() const { return m_alati; }
    // The laid-out document of the pages shown (tests compare its pages
    // with the print's).
    const QTextDocument* dokument() const;

    // Prints the report on a printer set up already (the print dialog's);
    // a long report by a worker, the dialog staying responsive.
    void odstampaj(std::shared_ptr<QPrinter> stampac);
    // A print of the report is running.
    bool stampaTraje() const { return m_stampa > 0; }

signals:
    // The whole report's layout took the place of its first pages (a short
    // report is whole from the start and never sends it).
    void sveStrane();
    // A print ended (a short report's within odstampaj()); `uspeh` false:
    // nothing printed, the report's javljanje was told.
    void odstampano(bool uspeh);

private:
    void stampaj();
    void rasporediCeo();
    void osveziNatpis();
    void osveziZauzetost();
    void zavrsiStampu(bool uspeh, const QString& poruka);

    Izvestaj& m_izvestaj;
    std::unique_ptr<QPrinter> m_stampac;
    QToolBar* m_alati = nullptr;
    QLabel* m_natpis = nullptr;
    QProgressBar* m_priprema = nullptr;
    QAction* m_prikazPripreme = nullptr;   // the bar's place on the toolbar
    QAction* m_prikazStampe = nullptr;     // the place of "Štampa u toku"
    bool m_pripremaTraje = false;
    int m_stampa = 0;                      // prints running
    QString m_imeStampaca;                 // chosen in the last print dialog
    StraneIzvestaja* m_strane = nullptr;
};
