#pragma once
// The home delivery of the bill a table holds, in labels: beside the map
// (`DostavaMape`: the picture `Image2` without a delivery, `Image4` with one,
// the caption `_DOSTAVA`, the labels' frame `Panel60` and the labels' pop-up
// `PopupMenu3`) and on the open-table page (`DostavaRacuna`: the frame
// `PanelDostave`).  The frame is 170 px high with a delivery, 0 without.

#include "kod/posao/naplata/dostava_posao.h"

#include <QList>
#include <QWidget>

#include <optional>

class QAction;
class QLabel;
class QMenu;

class PanelDostave : public QWidget {
    Q_OBJECT
public:
    enum class Mesto { UzMapu, NaRacunu };
    // `razmak`: the space between the pictures, the caption and the frame
    // beside the map (as in the layout the panel stands in).
    PanelDostave(QWidget* roditelj, Mesto mesto, int razmak = 0);

    // Beside the map only (null on the open-table page).
    QLabel* Image2 = nullptr;          // shown without a delivery
    QLabel* Image4 = nullptr;          // shown with one
    QLabel* DOSTAVA = nullptr;         // `_DOSTAVA`: "Dostava"
    QMenu* PopupMenu3 = nullptr;       // the labels' pop-up
    QAction* DOSTAVA_ADRESA = nullptr;
    QAction* DOSTAVA_IME = nullptr;
    QAction* DOSTAVA_NAPOMENA = nullptr;
    QAction* DOSTAVA_TEL = nullptr;
    QAction* DOSTAVA_VOZAC = nullptr;
    // The labels' frame: `Panel60` beside the map, `PanelDostave` on the page.
    QWidget* Panel60 = nullptr;

    // The labels filled from the delivery, or emptied and collapsed without one.
    void prikazi(const std::optional<DostavaPosao::DostavaNaRacunu>& d);
    // The pop-up at the finger (beside the map only).
    void otvoriMeni();

signals:
    // A tap (or a long press) on the labels.
    void tapnut();
    // An item of the pop-up chosen: the pop-up is closed.
    void izabrano();

private:
    QList<QLabel*> m_natpisi;
};
