/*
 * Builds the sales screen's command bar and later fits its buttons to a width. The constructor
 * makes every button through the shared `dugme` helper in bold 11 pt Verdana and connects each one
 * to the bar's single `pritisnuto` signal. It lays them out in one row, stacks OPCIJA33 and
 * OPCIJA36 in a column before the caption `Label25`, and pushes OPCIJA20 to the right edge with a
 * stretch. `rasporedi` then reworks the font and minimum widths of those same buttons, so it
 * assumes the constructor has already run.
 */
#include "kod/ekrani/sala/paneli/komandna_traka.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace FRacunPomoc;

KomandnaTraka::KomandnaTraka(QWidget* roditelj) : QWidget(roditelj)
{
    oblikujPanel(this, "Panel1", QStringLiteral("#Panel1 { background: #e9edf1; border-top: 1px solid #b8c2cc; }"));
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(10, 8, 10, 8);
    bar->setSpacing(8);
    const QString stil = QStringLiteral("font: bold 11pt 'Verdana';");
    const auto komanda = [&](const char* ime, const QString& tekst) {
        QPushButton* b = dugme(this, ime, tekst, 132, 72, stil);
        // The idle timer is stopped by the work a button opens, never by
        // the press itself: a button without work leaves it running.
        connect(b, &QPushButton::clicked, this, &KomandnaTraka::pritisnuto);
        return b;
    };
    OPCIJA14 = komanda("OPCIJA14", QStringLiteral("Gotovinski\nračun"));
    OPCIJA15 = komanda("OPCIJA15", QStringLiteral("Virman"));
    OPCIJA21 = komanda("OPCIJA21", QStringLiteral("Rezervacije"));
    OPCIJA17 = komanda("OPCIJA17", QStringLiteral("Promeni sto"));
    OPCIJA16 = komanda("OPCIJA16", QStringLiteral("Namesti\nstolove"));
    OPCIJA19 = komanda("OPCIJA19", QStringLiteral("Artikli"));
    OPCIJA29 = komanda("OPCIJA29", QStringLiteral("Podešavanja"));
    OPCIJA32 = komanda("OPCIJA32", QStringLiteral("Lobi"));
    OPCIJA33 = komanda("OPCIJA33", QStringLiteral("Zaduzenje konobara"));
    OPCIJA36 = komanda("OPCIJA36", QStringLiteral("Prijava zaposlenih"));
    // The two stacked buttons share one column, so their height is set to 34: 34 + the column's
    // 4-pixel spacing + 34 adds up to the 72 passed for the other buttons.
    OPCIJA33->setFixedHeight(34);
    OPCIJA36->setFixedHeight(34);
    OPCIJA33->setMinimumWidth(200);
    OPCIJA36->setMinimumWidth(200);
    OPCIJA20 = komanda("OPCIJA20", QStringLiteral("Završi smenu"));
    Label25 = natpis(this, "Label25");
    for (QPushButton* b : {OPCIJA14, OPCIJA15, OPCIJA21, OPCIJA17, OPCIJA16, OPCIJA19, OPCIJA29, OPCIJA32})
        bar->addWidget(b);
    auto* kolona = new QVBoxLayout;
    kolona->setSpacing(4);
    kolona->addWidget(OPCIJA33);
    kolona->addWidget(OPCIJA36);
    bar->addLayout(kolona);
    bar->addWidget(Label25);
    bar->addStretch(1);
    bar->addWidget(OPCIJA20);
}

// All eleven buttons, listed by number rather than in bar order; `Label25` is not among them.
QList<QPushButton*> KomandnaTraka::dugmad() const
{
    return {OPCIJA14, OPCIJA15, OPCIJA16, OPCIJA17, OPCIJA19, OPCIJA20, OPCIJA21, OPCIJA29, OPCIJA32, OPCIJA33, OPCIJA36};
}

void KomandnaTraka::rasporedi(int sirina)
{
    const QList<QPushButton*> red{OPCIJA14, OPCIJA15, OPCIJA21, OPCIJA17, OPCIJA16,
                                  OPCIJA19, OPCIJA29, OPCIJA32, OPCIJA20};
    const QList<QPushButton*> kolona{OPCIJA33, OPCIJA36};
    const auto* bar = static_cast<QBoxLayout*>(layout());
    const QMargins m = bar->contentsMargins();
    // Width left for the buttons after the margins and one layout spacing per row button. For
    // example, `sirina` 1280 gives 1280 − 10 − 10 − 8 × 9 = 1188.
    const int mesto = sirina - m.left() - m.right() - bar->spacing() * int(red.size());
    // A caption's need is its widest line plus 22 px, so "Gotovinski\nračun" is measured by its
    // longer line only.
    const auto sirinaDugmeta = [](const QFontMetrics& fm, const QPushButton* b) {
        int w = 0;
        for (const QString& linija : b->text().split(u'\n'))
            w = std::max(w, fm.horizontalAdvance(linija));
        return w + 22;
    };
    // The search tries 11, 10, 9 and 8 pt, each first with every row button held to at least 132
    // px and then at caption width. The first pair that fits wins. When none fits, 8 pt with no
    // 132 floor is used and the bar can be wider than `sirina`.
    int tacaka = 8, najmanje = 0;   // when nothing fits: the smallest
    bool stalo = false;
    for (const int pt : {11, 10, 9, 8}) {
        QFont f(QStringLiteral("Verdana"));
        f.setPointSize(pt);
        f.setBold(true);
        const QFontMetrics fm(f);
        for (const int n : {132, 0}) {
            int ukupno = 0;
            for (const QPushButton* b : red)
                ukupno += std::max(n, sirinaDugmeta(fm, b));
            int k = 0;
            for (const QPushButton* b : kolona)
                k = std::max(k, sirinaDugmeta(fm, b));
            // The column adds only its wider button, since OPCIJA33 and OPCIJA36 stand one above
            // the other.
            if (ukupno + k <= mesto) {
                tacaka = pt;
                najmanje = n;
                stalo = true;
                break;
            }
        }
        if (stalo)
            break;
    }
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(tacaka);
    f.setBold(true);
    const QFontMetrics fm(f);
    // This per-button style replaces the 11 pt style set at construction, so the chosen size
    // applies to every button.
    const QString stil = QStringLiteral("font: bold %1pt 'Verdana';").arg(tacaka);
    for (QPushButton* b : red) {
        b->setStyleSheet(stil);
        b->setMinimumWidth(std::max(najmanje, sirinaDugmeta(fm, b)));
    }
    for (QPushButton* b : kolona) {
        b->setStyleSheet(stil);
        // The column buttons never get the 132 px floor, only their caption width.
        b->setMinimumWidth(sirinaDugmeta(fm, b));
    }
}
