/*
 * Builds the dark 30-pixel status bar as one row: the home sign, captions with their values for
 * user, till, the fixed "HCP", IP and PC name, then a stretching message label, the version and
 * the web link. The labels the screen fills start empty here. A tap on either sign label emits
 * naPocetnu or naSajt.
 */
#include "kod/ekrani/sala/paneli/statusna_traka.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"
#include "kod/posao/veze/verzija.h"

#include <QHBoxLayout>

using namespace FRacunPomoc;

StatusnaTraka::StatusnaTraka(QWidget* roditelj) : QWidget(roditelj)
{
    // The style sheet colours every child QLabel white, the captions made below included.
    oblikujPanel(this, "Panel17", QStringLiteral("#Panel17 { background: #3c3c3c; } QLabel { color: white; font: 10pt 'Verdana'; }"));
    setFixedHeight(30);
    auto* st = new QHBoxLayout(this);
    st->setContentsMargins(12, 0, 12, 0);
    st->setSpacing(6);
    Image9 = natpis(this, "Image9", QStringLiteral("⌂"), 14);
    Image8 = natpis(this, "Image8", QStringLiteral("www"), 10);
    for (QLabel* l : {Image9, Image8})
        l->setCursor(Qt::PointingHandCursor);
    Dodir::klik(Image9, [this] { emit naPocetnu(); });
    Dodir::klik(Image8, [this] { emit naSajt(); });
    Label24 = natpis(this, "Label24");
    BROJKASA = natpis(this, "BROJKASA");
    Label28 = natpis(this, "Label28", QStringLiteral("HCP"));
    L_IP = natpis(this, "L_IP");
    L_IME = natpis(this, "L_IME");
    Label112 = natpis(this, "Label112");
    Label102 = natpis(this, "Label102", Verzija::NATPIS);
    st->addWidget(Image9);
    st->addSpacing(10);
    st->addWidget(natpis(this, "Label23", QStringLiteral("User : ")));
    st->addWidget(Label24);
    st->addSpacing(16);
    st->addWidget(natpis(this, "Label26", QStringLiteral("Register : ")));
    st->addWidget(BROJKASA);
    st->addSpacing(16);
    st->addWidget(Label28);
    st->addSpacing(16);
    st->addWidget(natpis(this, "Label30", QStringLiteral("IP : ")));
    st->addWidget(L_IP);
    st->addSpacing(16);
    st->addWidget(natpis(this, "Label31", QStringLiteral("PC name : ")));
    st->addWidget(L_IME);
    // A long message is cut at the window's edge.
    Label112->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label112->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    st->addSpacing(16);
    // Stretch 1 gives the message label all the spare width, which pushes the version and the link
    // to the right edge.
    st->addWidget(Label112, 1);
    st->addSpacing(16);
    st->addWidget(Label102);
    st->addSpacing(10);
    st->addWidget(Image8);
}
