#pragma once
// The template editor of the design mode: the template's text on the left,
// the report as it prints (with the screen's data) on the right, refreshed a
// moment after each change; "Snimi" writes the template to its file.

#include <QDialog>

class Izvestaj;
class QLabel;
class QPlainTextEdit;
class QPrintPreviewWidget;
class QPrinter;
class QTimer;

class IzvestajUrednik : public QDialog {
    Q_OBJECT
public:
    explicit IzvestajUrednik(Izvestaj& izvestaj, QWidget* roditelj = nullptr);
    ~IzvestajUrednik() override;

    // Prepares the edited text now and shows it (otherwise done shortly after
    // the last keystroke).  false when the template has an error, which the
    // editor then shows under the preview.
    bool osvezi();
    // Writes the edited text to the template's file.
    bool snimi();

private:
    Izvestaj& m_izvestaj;
    QPlainTextEdit* m_izvor = nullptr;
    QPrintPreviewWidget* m_pregled = nullptr;
    QLabel* m_greska = nullptr;
    QTimer* m_tajmer = nullptr;
    QPrinter* m_stampac = nullptr;
};
