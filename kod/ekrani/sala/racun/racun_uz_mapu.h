#pragma once
// The tapped table's bill beside the map (`Panel7`): the table's caption
// (`Label123`), its items (`DBGrid3`) and its home delivery in labels
// (`DostavaMape`).  The items come from the screen's bill model, the one the
// open-table page's grid shows too, so a tap reads the bill once; the screen
// fills the model and the delivery, shows and hides the panel.

#include <QWidget>

class PanelDostave;
class QLabel;
class QTableView;
class SkupFilter;
class SkupModel;

class RacunUzMapu : public QWidget {
    Q_OBJECT
public:
    // `model` is the bill's rows, `filter` the view over them both grids share.
    RacunUzMapu(QWidget* roditelj, SkupModel* model, SkupFilter* filter);

    QLabel* Label123 = nullptr;        // "Sto N": the tapped table
    QTableView* DBGrid3 = nullptr;     // the bill's items
    PanelDostave* DostavaMape = nullptr;

    // The caption of table `sro`.
    void prikaziSto(int sro);
    // The grid's columns after the model was filled.
    void prikaziKolone();

private:
    SkupModel* m_model = nullptr;
};
