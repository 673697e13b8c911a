#pragma once
// The print preview of a prepared report: its pages laid out once for the
// printer, each page painted only while it is on the screen, so the first
// page shows as soon as the layout is done, however many pages follow.
//
// Touch keys on its toolbar: "Zatvori" (a till without a window manager
// draws no title bar), "Štampaj" (the print dialog, then the print on the
// printer chosen there), zoom in and out.

#include "platforma/izvestaj.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPrinter;
class QToolBar;
class StraneIzvestaja;

class IzvestajPregled final : public QDialog {
    Q_OBJECT
public:
    // The report must be prepared (Izvestaj::spremno()).
    explicit IzvestajPregled(Izvestaj& izvestaj, QWidget* roditelj = nullptr);
    ~IzvestajPregled() override;

    int brojStrana() const;
    // How many times a page was painted so far (tests: pages off the screen
    // are not painted).
    int naslikanoStrana() const;
    QToolBar* alati() const { return m_alati; }

private:
    void stampaj();
    void osveziNatpis();

    Izvestaj& m_izvestaj;
    std::unique_ptr<QPrinter> m_stampac;
    QToolBar* m_alati = nullptr;
    QLabel* m_natpis = nullptr;
    StraneIzvestaja* m_strane = nullptr;
};
