/*
 * Shows the home delivery attached to a bill as a column of eleven labels inside a frame, and the
 * frame's height is the only thing that opens or collapses it. The constructor builds one of two
 * variants. Beside the map it adds two pictures, a caption and a pop-up menu. On the open-table
 * page it builds the labels alone, from the other name set. `prikazi` is the single entry point
 * for data: it fills the labels from a delivery or empties them, and it resizes the frame to
 * match. `otvoriMeni` and the pop-up's items matter only in the map variant.
 */
#include "kod/ekrani/sala/paneli/panel_dostave.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QVBoxLayout>

using namespace FRacunPomoc;

namespace {

// The two sets of delivery labels, in the order `prikazi` fills them:
// phone, name, address, line, customer note, ready-at time, comment,
// driver, change float, customer code, driver number.
const char* const NATPISI_DOSTAVE[2][11] = {
    {"_TELEFON", "_IME", "_ADRESA", "_LINIJA1", "_KOMENTAR", "_NAPOMENA1", "_NAPOMENA2", "_VOZAC", "_KUSUR",
     "_SIFRA", "_SIFRA1"},
    {"_TELEFON1", "_IME1", "_ADRESA1", "_LINIJA", "_KOMENTAR1", "_NAPOMENA_1", "_NAPOMENA_2", "_VOZAC1",
     "_KUSUR1", "_SIFRA2", "_SIFRA3"},
};
// Labels from index 9 on (customer code and driver number) are created hidden, while the change
// float at index 8 stays visible.
constexpr int SKRIVENI_OD = 9;   // the codes are kept, not shown

} // namespace

PanelDostave::PanelDostave(QWidget* roditelj, Mesto mesto, int razmak) : QWidget(roditelj)
{
    // Image2, Image4, DOSTAVA and PopupMenu3 are created only in this variant, so the other
    // methods test them for null to tell which variant they are in.
    const bool uzMapu = mesto == Mesto::UzMapu;
    setObjectName(uzMapu ? QStringLiteral("DostavaMape") : QStringLiteral("DostavaRacuna"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(razmak);
    Panel60 = panel(this, uzMapu ? "Panel60" : "PanelDostave");
    auto* v = new QVBoxLayout(Panel60);
    v->setContentsMargins(4, 0, 4, 0);
    v->setSpacing(0);
    if (uzMapu) {
        Image2 = natpis(this, "Image2");
        Image4 = natpis(this, "Image4");
        Image4->hide();
        DOSTAVA = natpis(this, "_DOSTAVA", QString(), 12, true);
        // The caption takes no room until `prikazi` gives it 21 px for a delivery.
        DOSTAVA->setFixedHeight(0);
        l->addWidget(Image2);
        l->addWidget(Image4);
        l->addWidget(DOSTAVA);
        PopupMenu3 = new QMenu(this);
        PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
        // Every item does the same thing: it closes the pop-up and emits `izabrano`, so the signal
        // does not say which item was chosen.
        const auto stavka = [this](const char* ime, const QString& tekst) {
            QAction* a = PopupMenu3->addAction(tekst);
            a->setObjectName(QString::fromLatin1(ime));
            connect(a, &QAction::triggered, this, [this] {
                PopupMenu3->close();
                emit izabrano();
            });
            return a;
        };
        DOSTAVA_TEL = stavka("DOSTAVA_TEL", QStringLiteral("Telefon"));
        DOSTAVA_IME = stavka("DOSTAVA_IME", QStringLiteral("Ime"));
        DOSTAVA_ADRESA = stavka("DOSTAVA_ADRESA", QStringLiteral("Adresa"));
        DOSTAVA_NAPOMENA = stavka("DOSTAVA_NAPOMENA", QStringLiteral("Napomena"));
        DOSTAVA_VOZAC = stavka("DOSTAVA_VOZAC", QStringLiteral("Vozač"));
    }
    const int skup = uzMapu ? 0 : 1;
    for (int i = 0; i < 11; ++i) {
        // Only the driver's label (index 7) gets the last argument true.
        QLabel* n = natpis(Panel60, NATPISI_DOSTAVE[skup][i], QString(), 10, i == 7);
        n->setWordWrap(true);
        n->setVisible(i < SKRIVENI_OD);
        v->addWidget(n);
        m_natpisi.append(n);
    }
    // The frame starts collapsed, and `prikazi` gives it height.
    Panel60->setFixedHeight(0);
    Dodir::klik(Panel60, [this] { emit tapnut(); });
    l->addWidget(Panel60);
}

void PanelDostave::otvoriMeni()
{
    // On the open-table page there is no pop-up, so the call does nothing.
    if (PopupMenu3)
        PopupMenu3->popup(QCursor::pos());
}

void PanelDostave::prikazi(const std::optional<DostavaPosao::DostavaNaRacunu>& d)
{
    if (Image2) {
        Image2->setVisible(!d);
        Image4->setVisible(d.has_value());
        DOSTAVA->setText(d ? DostavaPosao::NATPIS_DOSTAVA : QString());
        DOSTAVA->setFixedHeight(d ? 21 : 0);
    }
    QStringList tekstovi;
    if (d) {
        // The order must match NATPISI_DOSTAVE: text i goes to label i. Index 3 is a 24-underscore
        // rule, and 8 to 10 are plain numbers.
        tekstovi = {QStringLiteral("Telefon : ") + d->kupac.telefon,
                    QStringLiteral("Ime : ") + d->kupac.ime,
                    QStringLiteral("Adresa : ") + d->kupac.adresa,
                    QString(24, QLatin1Char('_')),
                    QStringLiteral("Napomena : ") + d->kupac.napomena,
                    QStringLiteral("Spremi za : ") + d->podaci.spremiZa + QStringLiteral(" h"),
                    QStringLiteral("Komentar : ") + d->podaci.komentar,
                    QStringLiteral("Vozac : ") + d->imeVozaca,
                    QString::number(d->podaci.kusur),
                    QString::number(d->podaci.kupac),
                    QString::number(d->podaci.vozac)};
    }
    // Without a delivery every label is emptied, so no text from an earlier bill is left behind in
    // the collapsed frame.
    for (int i = 0; i < m_natpisi.size(); ++i)
        m_natpisi[i]->setText(d ? tekstovi.value(i) : QString());
    Panel60->setFixedHeight(d ? 170 : 0);
}
