/*
 * Sets up the map-side bill panel: a caption, a grid over the filter it shares with the open-table
 * page, and a delivery panel that opens its own menu when tapped. The caption and the columns
 * change only when the screen calls prikaziSto and prikaziKolone.
 */
#include "kod/ekrani/sala/racun/racun_uz_mapu.h"
#include "kod/ekrani/sala/paneli/panel_dostave.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"

#include <QVBoxLayout>

using namespace FRacunPomoc;

RacunUzMapu::RacunUzMapu(QWidget* roditelj, SkupModel* model, SkupFilter* filter)
    : QWidget(roditelj), m_model(model)
{
    oblikujPanel(this, "Panel7", QStringLiteral("#Panel7 { background: #f2f2f2; }"));
    setFixedWidth(278);
    auto* l = new QVBoxLayout(this);
    Label123 = natpis(this, "Label123", QString(), 16, true);
    l->addWidget(Label123);
    DBGrid3 = mrezaRacuna(this, "DBGrid3", 26, 10);
    DBGrid3->setModel(filter);
    DBGrid3->setItemDelegate(new BojeReda(filter, model, false, DBGrid3));
    l->addWidget(DBGrid3);
    DostavaMape = new PanelDostave(this, PanelDostave::Mesto::UzMapu, l->spacing());
    // The tap is wired to the delivery panel's own otvoriMeni, so the screen does not have to
    // route it.
    connect(DostavaMape, &PanelDostave::tapnut, DostavaMape, &PanelDostave::otvoriMeni);
    l->addWidget(DostavaMape);
}

void RacunUzMapu::prikaziSto(int sro)
{
    Label123->setText(QStringLiteral("Sto ") + QString::number(sro));
}

void RacunUzMapu::prikaziKolone()
{
    FRacunPomoc::prikaziKolone(DBGrid3, m_model, KOLONE_UZ_MAPU);
}
