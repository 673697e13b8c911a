// The service screen's "Dugmici" page: one toggle and one label per
// permission flag.  The label shows while the function is allowed; a press
// writes the flag's new value into the settings file at once.  The flags
// take effect on the sales and end-of-day screens at the next start.

#include "kod/ekrani/servis/kod_fservis.h"

#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// Built once on first call and shared by every later call. Each row ties a settings-file section
// to its toggle's and label's object names, the button caption and the label text. The row order
// fixes where napraviDugmice places each toggle and label pair in the grid.
const QVector<TFServis::Dozvola>& TFServis::dozvole()
{
    static const QVector<Dozvola> d{
        {"DG_GOT_RAC", "OPCIJA14", "Label8", "Gotovinski račun", "Gotovinski račn"},
        {"DG_FAKT", "OPCIJA15", "Label9", "Faktura", "Faktura"},
        {"DG_REZERV", "OPCIJA39", "Label10", "Rezervacije", "Rezervacije"},
        {"DG_PROM_STO", "OPCIJA17", "Label11", "Promeni sto", "Promeni sto"},
        {"DG_NAMES_STO", "OPCIJA16", "Label12", "Namesti stolove", "Namesti stolove"},
        {"DG_ARTIKLI", "OPCIJA41", "Label13", "Artikli", "Artikli"},
        {"DG_SERVIS", "OPCIJA42", "Label14", "Servis", "Servis"},
        {"DG_LOUNGE", "OPCIJA44", "Label15", "Lobi 2", "Lobi 2"},
        {"DG_ZADUZENJE_KONOBARA", "OPCIJA62", "Label83", "Zaduzenje konobara", "Zaduženje\nkonobara"},
        {"DG_PROMET", "OPCIJA35", "Label16", "Dnevni promet", "Dnevni promet"},
        {"DG_PROM_ART", "OPCIJA36", "Label17", "Pregledi prometa", "Pregledi prometa"},
        {"DG_STOR_RAC", "OPCIJA18", "Label18", "Storno računa", "Storno računa"},
        {"DG_PREGL_STOR", "OPCIJA37", "Label19", "Pregled storno korisn.", "Pregled storno\nkorisnika"},
        {"DG_BACKUP", "OPCIJA19", "Label20", "Backup", "Backup"},
        {"DG_IZDAT_RAC", "OPCIJA53", "Label21", "Izdati računi", "Izdati računi"},
        {"DG_UPLOAD", "OPCIJA38", "Label22", "Upload", "Upload"},
        {"DG_PRIJ_ROB", "OPCIJA40", "Label23", "Prijem robe", "Prijem robe"},
        {"DG_KART_ROBE", "OPCIJA43", "Label24", "Lager", "Lager"},
    };
    return d;
}

QWidget* TFServis::napraviDugmice()
{
    // Toggles and labels are found later by section through toggles and labeleDozvola, not through
    // this panel, so the panel only holds them and lays them out.
    Panel33 = new QWidget(this);
    Panel33->setObjectName(QStringLiteral("Panel33"));
    Panel33->installEventFilter(this);
    auto* g = new QGridLayout(Panel33);
    g->setHorizontalSpacing(16);
    g->setVerticalSpacing(10);
    const auto& d = dozvole();
    for (int i = 0; i < d.size(); ++i) {
        const Dozvola& x = d.at(i);
        const QString sek = QString::fromLatin1(x.sekcija);
        QPushButton* b = Dodir::dugme(Panel33, QString::fromLatin1(x.dugme), QString::fromUtf8(x.natpis), 230, 56);
        auto* l = new QLabel(QString::fromUtf8(x.tekstLabele), Panel33);
        l->setObjectName(QString::fromLatin1(x.labela));
        l->setMinimumWidth(160);
        l->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
        // A hidden label keeps its place, so the page does not jump.
        QSizePolicy sp = l->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        l->setSizePolicy(sp);
        // There are nine rows per column pair. Entry 10 lands on row 1 (10 % 9) in columns 2 and 3
        // ((10 / 9) * 2 = 2 and its neighbour), so the 18 entries fill columns 0 to 3.
        const int red = i % 9, kolona = (i / 9) * 2;
        g->addWidget(b, red, kolona);
        g->addWidget(l, red, kolona + 1);
        toggles.insert(sek, b);
        labeleDozvola.insert(sek, l);
        // The section is captured by value, so each button reports its own flag after the loop's
        // locals are gone.
        connect(b, &QPushButton::clicked, this, [this, sek] { dozvolaClick(sek); });
    }
    // Stretch on the empty row 9 and column 4 takes the spare space, which keeps the grid packed
    // at the top left.
    g->setRowStretch(9, 1);
    g->setColumnStretch(4, 1);
    return Panel33;
}

// The labels from the record: "1" shows, "0" hides, anything else (a flag
// without a key) leaves the label as designed, visible.
void TFServis::labeleIzZapisa()
{
    const Podesavanja& p = PODESAVANJA();
    // The keys must match the sections of dozvole(), because they pick the label from
    // labeleDozvola. The values point into the current settings object rather than holding copies
    // of its strings.
    const QHash<QString, const QString*> flagovi{
        {QStringLiteral("DG_GOT_RAC"), &p.P_DG_GOT_RAC}, {QStringLiteral("DG_KART_ROBE"), &p.P_DG_KART_ROBE},
        {QStringLiteral("DG_PRIJ_ROB"), &p.P_DG_PRIJ_ROB}, {QStringLiteral("DG_UPLOAD"), &p.P_DG_UPLOAD},
        {QStringLiteral("DG_IZDAT_RAC"), &p.P_DG_IZDAT_RAC}, {QStringLiteral("DG_BACKUP"), &p.P_DG_BACKUP},
        {QStringLiteral("DG_PREGL_STOR"), &p.P_DG_PREGL_STOR}, {QStringLiteral("DG_STOR_RAC"), &p.P_DG_STOR_RAC},
        {QStringLiteral("DG_PROM_ART"), &p.P_DG_PROM_ART}, {QStringLiteral("DG_PROMET"), &p.P_DG_PROMET},
        {QStringLiteral("DG_LOUNGE"), &p.P_DG_LOUNGE},
        {QStringLiteral("DG_ZADUZENJE_KONOBARA"), &p.P_DG_ZADUZENJE_KONOBARA},
        {QStringLiteral("DG_SERVIS"), &p.P_DG_SERVIS}, {QStringLiteral("DG_ARTIKLI"), &p.P_DG_ARTIKLI},
        {QStringLiteral("DG_NAMES_STO"), &p.P_DG_NAMES_STO}, {QStringLiteral("DG_PROM_STO"), &p.P_DG_PROM_STO},
        {QStringLiteral("DG_REZERV"), &p.P_DG_REZERV}, {QStringLiteral("DG_FAKT"), &p.P_DG_FAKT},
    };
    // Each flag is handled on its own, so the hash's unordered walk does not matter.
    for (auto it = flagovi.cbegin(); it != flagovi.cend(); ++it) {
        if (const auto da = daNe(*it.value()))
            labeleDozvola.value(it.key())->setVisible(*da);
    }
}

void TFServis::dozvolaClick(const QString& sekcija)
{
    QLabel* l = labeleDozvola.value(sekcija);
    if (!l)
        return;
    // The new value is the opposite of what the label shows now: a hidden label means the function
    // was off, so the press allows it.
    const bool dozvoljeno = l->isHidden();
    QString greska;
    if (!upisiDozvolu(Putanje::iniFajl(), sekcija, dozvoljeno, &greska)) {
        Poruke::greska(QStringLiteral("Podešavanje nije sačuvano: %1").arg(greska), this);
        return;
    }
    // The label changes only after the write succeeded, so the screen never shows a state the file
    // does not hold. On failure the user sees the error and the old state stays.
    l->setVisible(dozvoljeno);
}
