#include "kod/ekrani/sala/kod_fracun_pomoc.h"

#include <QCloseEvent>

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The display mode the till runs in, and the window on its screen

namespace {

QSize velicinaEkrana(const QWidget* w)
{
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->size() : w->size();
}

} // namespace

void TFRacun::prikaziNaEkranu()
{
    const Podesavanja& p = PODESAVANJA();
    m_rezolucija = Rezolucija::odluci(Rezolucija::Trenutak::Start, p.RX, p.RY, velicinaEkrana(this),
                                      Rezolucija::menjacDostupan());
    // A mode the display refuses leaves the screen as it was.
    if (m_rezolucija.nacin == Rezolucija::Nacin::Ekran && !Rezolucija::promeni(m_rezolucija.velicina))
        m_rezolucija = {};

    if (!m_pratiEkran) {
        m_pratiEkran = true;
        // A switched display reports its new size later: the window and the
        // command bar follow it.
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            connect(s, &QScreen::availableGeometryChanged, this, [this](const QRect& r) {
                if (m_mesto)
                    return;
                rasporediKomande();
                if (isMaximized())
                    setGeometry(r);
            });
        }
    }

    if (m_rezolucija.nacin == Rezolucija::Nacin::Prozor) {
        const QRect d = dostupno();
        m_mesto = QRect(d.topLeft(), m_rezolucija.velicina.boundedTo(d.size()));
        rasporediKomande();
        setGeometry(*m_mesto);
        showNormal();
        return;
    }
    // Where no window manager maximises it, the window takes the whole
    // available area by itself from the first show on.
    setGeometry(dostupno());
    showMaximized();
}

void TFRacun::closeEvent(QCloseEvent* e)
{
    const Podesavanja& p = PODESAVANJA();
    const Rezolucija::Odluka o = Rezolucija::odluci(Rezolucija::Trenutak::Zatvaranje, p.REZX, p.REZY,
                                                    velicinaEkrana(this), Rezolucija::menjacDostupan());
    if (o.nacin == Rezolucija::Nacin::Ekran)
        Rezolucija::promeni(o.velicina);
    QWidget::closeEvent(e);
}
