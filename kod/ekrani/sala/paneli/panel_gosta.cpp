/*
 * Provides two panels that start hidden. PanelGosta loads the known guests from the `QGost` query
 * into a SkupModel. It shows them through a SkupFilter that narrows on the "Gost" column as the
 * name is typed, and it emits `potvrdi` for "Gost". PanelCene edits a price as text: `otvori`
 * fills it, `cena` parses it and `zatvori` resets it to "0".
 */
#include "kod/ekrani/sala/paneli/panel_gosta.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>

using namespace FRacunPomoc;

PanelGosta::PanelGosta(QWidget* roditelj) : QWidget(roditelj)
{
    oblikujPanel(this, "Panel48", QStringLiteral("#Panel48 { background: #e8f0fb; border-radius: 6px; }"));
    auto* gost = new QGridLayout(this);
    Edit13 = new QLineEdit(this);
    Edit13->setObjectName(QStringLiteral("Edit13"));
    Edit13->setMinimumHeight(44);
    Edit13->setStyleSheet(QStringLiteral("font: 14pt 'Verdana';"));
    // Every edit of the name narrows the list by the "Gost" column, and this includes edits made
    // by `clear()`.
    connect(Edit13, &QLineEdit::textChanged, this,
            [this](const QString& tekst) { filtriraj(m_filter, QStringLiteral("Gost"), tekst); });
    OPCIJA22 = dugme(this, "OPCIJA22", QStringLiteral("Gost"), 130, 48);
    connect(OPCIJA22, &QPushButton::clicked, this, &PanelGosta::potvrdi);
    m_gosti = new SkupModel(this);
    m_filter = new SkupFilter(this);
    m_filter->setSourceModel(m_gosti);
    DBGrid6 = new QListView(this);
    DBGrid6->setObjectName(QStringLiteral("DBGrid6"));
    DBGrid6->setModel(m_filter);
    DBGrid6->setFixedHeight(150);
    DBGrid6->setStyleSheet(QStringLiteral("font: 13pt 'Verdana';"));
    connect(DBGrid6, &QListView::clicked, this, [this](const QModelIndex& i) {
        // With Edit13's signals blocked, taking a name from the list does not re-filter the list
        // down to that one name.
        const QSignalBlocker b(Edit13);
        Edit13->setText(i.data().toString());
    });
    gost->addWidget(Edit13, 0, 0);
    gost->addWidget(OPCIJA22, 0, 1);
    gost->addWidget(DBGrid6, 1, 0, 1, 2);
    hide();
}

bool PanelGosta::otvori()
{
    // When the read reports failure the panel is not shown and the field keeps its text.
    if (!Ekran::citaj(this, [&] {
            Upit q = Katalog::upit(QStringLiteral("QGost"));
            m_gosti->postavi(q.otvori(DM->veza()));
        }))
        return false;
    // The filter is dropped before the clear, so the whole fresh list is shown even when the field
    // was already empty and `clear()` emits nothing.
    m_filter->ukloniFilter();
    show();
    Edit13->clear();
    Edit13->setFocus(Qt::OtherFocusReason);
    return true;
}

QString PanelGosta::ime() const
{
    return Edit13->text();
}

void PanelGosta::isprazni()
{
    // Clearing a non-empty field filters with empty text first, and `ukloniFilter` then drops the
    // filter whatever it was.
    Edit13->clear();
    m_filter->ukloniFilter();
}

PanelCene::PanelCene(QWidget* roditelj) : QWidget(roditelj)
{
    oblikujPanel(this, "Panel66", QStringLiteral("#Panel66 { background: #fff3d6; border-radius: 6px; }"));
    auto* cena = new QHBoxLayout(this);
    cena->addWidget(natpis(this, "Label121", QStringLiteral("Nova cena :"), 13, true));
    Edit16 = new QLineEdit(QStringLiteral("0"), this);
    Edit16->setObjectName(QStringLiteral("Edit16"));
    Edit16->setMinimumHeight(44);
    Edit16->setStyleSheet(QStringLiteral("font: 16pt 'Verdana';"));
    cena->addWidget(Edit16, 1);
    OPCIJA44 = dugme(this, "OPCIJA44", QStringLiteral("Promeni"), 130, 48);
    connect(OPCIJA44, &QPushButton::clicked, this, &PanelCene::promeni);
    cena->addWidget(OPCIJA44);
    hide();
}

void PanelCene::otvori(double cena)
{
    show();
    Edit16->setText(Formati::opsti(cena));
    Edit16->setFocus();
    // With the text selected, the first key typed replaces the old price instead of appending to
    // it.
    Edit16->selectAll();
}

void PanelCene::zatvori()
{
    hide();
    // This is the same "0" the constructor starts with, so a reopened panel does not show a stale
    // value before `otvori` sets one.
    Edit16->setText(QStringLiteral("0"));
}

double PanelCene::cena(bool* ok) const
{
    // The text is parsed on each call; `ok` reports whether it was a number.
    return Formati::broj(Edit16->text(), ok);
}
