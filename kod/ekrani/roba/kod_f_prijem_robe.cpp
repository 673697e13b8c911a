#include "kod/ekrani/roba/kod_f_prijem_robe.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/stil_dodira.h"

#include "kod/baza/kod_dm.h"
#include "kod/baza/kodovi.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/ekrani/ljudi/kod_fpartneri.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/roba/prijem_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace PrijemPosao;

namespace {

QSqlDatabase veza() { return DM->veza(); }

const QString PORUKA_BROJEVI = QStringLiteral("Mozete unositi samo brojeve");

// A cell's editor stays open while the on-screen keyboard types into it
// (the keyboard's window takes the focus from it).  However it opened -- a
// tap, or the screen putting the cursor there -- tapping or entering it
// makes it the keyboard's field: an open editor takes the tap that the
// view's `pressed` would otherwise see.
class DelegatCelije : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* roditelj, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(roditelj, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            Tastatura::registruj(TF_Prijem_Robe::KOD_CELIJA, e, 0, Tastatura::KlikIUlaz);
        return w;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && FTastatura && FTastatura->isVisible())
            return false;
        return QStyledItemDelegate::eventFilter(o, e);
    }
};

// The quantity column's editor takes digits, "-", "." and the editing keys
// only; any other key is dropped with a message.
class DelegatKolicine : public DelegatCelije {
public:
    using DelegatCelije::DelegatCelije;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            if (t.size() == 1 && t.at(0).isPrint() && !t.at(0).isDigit() && t != QLatin1String("-")
                && t != QLatin1String(".")) {
                Poruke::upozori(PORUKA_BROJEVI, qobject_cast<QWidget*>(o));
                return true;
            }
        }
        return DelegatCelije::eventFilter(o, e);
    }
};

QTableWidgetItem* celija(const QString& t)
{
    return new QTableWidgetItem(t);
}

} // namespace

TF_Prijem_Robe::TF_Prijem_Robe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Prijem_Robe"));
    setWindowTitle(QStringLiteral("Prijem robe"));
    resize(1000, 700);
    auto* glavni = new QVBoxLayout(this);

    auto* g = new QGridLayout;
    DateEdit1 = new QDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    Dodir::kalendar(DateEdit1);
    PARTSIFRA_N = new QLabel(this);
    PARTSIFRA_N->setObjectName(QStringLiteral("PARTSIFRA_N"));
    PARTNAZIV_N = new QLabel(this);
    PARTNAZIV_N->setObjectName(QStringLiteral("PARTNAZIV_N"));
    PART_PDV = new QLabel(this);
    PART_PDV->setObjectName(QStringLiteral("PART_PDV"));
    GradBtn28 = Dodir::dugme(this, QStringLiteral("GradBtn28"), QStringLiteral("Izaberi"), 110, 40);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(NAJVISE_ZNAKOVA_FAKTURE);
    CalcEdit3 = new QLineEdit(this);
    CalcEdit3->setObjectName(QStringLiteral("CalcEdit3"));
    Tastatura::registruj(KOD_FAKTURA, Edit1, KOD_VREDNOST, Tastatura::KlikIUlaz);
    Tastatura::registruj(KOD_VREDNOST, CalcEdit3, 0, Tastatura::KlikIUlaz);
    Tastatura::ceoTekst(CalcEdit3);
    g->addWidget(new QLabel(QStringLiteral("Datum prijema :"), this), 0, 0);
    g->addWidget(DateEdit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Dobavljač"), this), 1, 0);
    auto* dobavljac = new QHBoxLayout;
    dobavljac->addWidget(GradBtn28);
    dobavljac->addWidget(PARTNAZIV_N, 1);
    g->addLayout(dobavljac, 1, 1);
    g->addWidget(PARTSIFRA_N, 1, 2);
    g->addWidget(PART_PDV, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Br. dokumenta :"), this), 2, 0);
    g->addWidget(Edit1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Vrednost fakture"), this), 3, 0);
    g->addWidget(CalcEdit3, 3, 1);
    glavni->addLayout(g);

    auto* traka = new QHBoxLayout;
    const auto dugme = [this, traka](const char* ime, const QString& natpis) {
        QPushButton* b = Dodir::dugme(this, QString::fromLatin1(ime), natpis, 120, 44);
        traka->addWidget(b);
        return b;
    };
    SpeedButton5 = dugme("SpeedButton5", QStringLiteral("Nov prijem"));
    SpeedButton4 = dugme("SpeedButton4", QStringLiteral("Artikli"));
    SpeedButton6 = dugme("SpeedButton6", QStringLiteral("Sirovine"));
    GradBtnKol = dugme("GradBtnKol", QStringLiteral("Količina"));
    GradBtnT = dugme("GradBtnT", QStringLiteral("T"));
    OPCIJA24 = dugme("OPCIJA24", QStringLiteral("Snimi"));
    OPCIJA25 = dugme("OPCIJA25", QStringLiteral("Otkaži"));
    OPCIJA44 = dugme("OPCIJA44", QStringLiteral("Prikaži poslednju prijemnicu"));
    OPCIJA44->hide();
    GradBtn14 = dugme("GradBtn14", QStringLiteral("Zatvori"));
    traka->addStretch();
    glavni->addLayout(traka);
    SpeedButton4->setEnabled(false);
    SpeedButton6->setEnabled(false);

    StringGrid1 = new QTableWidget(0, 9, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("R.br."), QStringLiteral("Sifra"), QStringLiteral("Naziv"),
                                            QStringLiteral("Cena MP"), QStringLiteral("Usl.Kol."), QStringLiteral("JM"),
                                            QStringLiteral("PDV"), QStringLiteral("Na lageru"), QStringLiteral("Prijem")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(StilDodira::NAJMANJE);
    StringGrid1->setItemDelegate(new DelegatCelije(StringGrid1));
    StringGrid1->setItemDelegateForColumn(KOLONA_PRIJEM, new DelegatKolicine(StringGrid1));
    // A tapped cell is what "T" types into, until another field is tapped.
    connect(StringGrid1, &QAbstractItemView::pressed, this, [] { TASTATURA = KOD_CELIJA; });
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    glavni->addWidget(StringGrid1, 1);
    Label40 = new QLabel(this);
    Label40->setObjectName(QStringLiteral("Label40"));
    glavni->addWidget(Label40);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, Label40, &QLabel::clear);
    connect(SpeedButton5, &QPushButton::clicked, this, &TF_Prijem_Robe::SpeedButton5Click);
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { ucitajArtikle(Kod::Vrsta::Artikal); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { ucitajArtikle(Kod::Vrsta::Sirovina); });
    connect(OPCIJA24, &QPushButton::clicked, this, &TF_Prijem_Robe::OPCIJA24Click);
    connect(OPCIJA25, &QPushButton::clicked, this, &TF_Prijem_Robe::OPCIJA25Click);
    connect(GradBtnKol, &QPushButton::clicked, this, &TF_Prijem_Robe::GradBtnKolClick);
    connect(GradBtnT, &QPushButton::clicked, this, &TF_Prijem_Robe::GradBtnTClick);
    connect(GradBtn14, &QPushButton::clicked, this, &QDialog::accept);
    connect(GradBtn28, &QPushButton::clicked, this, &TF_Prijem_Robe::GradBtn28Click);
    FormShow();
}

void TF_Prijem_Robe::otvori(QWidget* roditelj)
{
    TF_Prijem_Robe f(roditelj);
    f.exec();
}

void TF_Prijem_Robe::FormShow()
{
    postaviDobavljaca(std::nullopt);
    StringGrid1->setRowCount(0);
    m_liste.clear();
    m_vrsta = 0;
    Edit1->clear();
    DateEdit1->setDate(Sat::danas());
    CalcEdit3->setText(QStringLiteral("0"));
    Label40->clear();
}

void TF_Prijem_Robe::postaviDobavljaca(const std::optional<PartneriPosao::Izbor>& p)
{
    const bool ima = p && p->sifra > 0;
    PARTSIFRA_N->setText(ima ? QString::number(p->sifra) : QString());
    PARTNAZIV_N->setText(ima ? p->ime : QString());
    PART_PDV->setText(ima ? QString::number(p->sisPdv) : QString());
}

void TF_Prijem_Robe::GradBtn28Click()
{
    if (const auto p = TFPartneri::izaberi(this))
        postaviDobavljaca(p);
}

void TF_Prijem_Robe::SpeedButton5Click()
{
    // No supplier is taken by default: the user chooses one, before or
    // after "Nov prijem", which keeps a choice already made.
    StringGrid1->setRowCount(0);
    m_liste.clear();
    m_vrsta = 0;
    CalcEdit3->setText(QStringLiteral("0"));
    Edit1->setText(podrazumevaniBrojFakture(Sat::sada()));
    SpeedButton4->setEnabled(true);
    SpeedButton6->setEnabled(true);
}

QList<QStringList> TF_Prijem_Robe::celijeMreze() const
{
    QList<QStringList> redovi;
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        QStringList red;
        for (int k = 0; k < StringGrid1->columnCount(); ++k)
            red << (StringGrid1->item(r, k) ? StringGrid1->item(r, k)->text() : QString());
        redovi << red;
    }
    return redovi;
}

void TF_Prijem_Robe::postaviMrezu(const QList<QStringList>& redovi)
{
    StringGrid1->setRowCount(int(redovi.size()));
    for (int r = 0; r < redovi.size(); ++r)
        for (int k = 0; k < redovi.at(r).size() && k < StringGrid1->columnCount(); ++k)
            StringGrid1->setItem(r, k, celija(redovi.at(r).at(k)));
    // An article's whole name is read before its quantity is typed.
    StringGrid1->resizeColumnToContents(2);
    if (!redovi.isEmpty()) {
        // The first row's quantity is open for typing: "T" types there.
        StringGrid1->setCurrentCell(0, KOLONA_PRIJEM);
        TASTATURA = KOD_CELIJA;
    }
}

void TF_Prijem_Robe::ucitajArtikle(int vrsta)
{
    // One delivery note brings drinks and raw materials: the list left
    // keeps what was typed in it (a cell still being edited too), and a
    // list chosen again comes back as it was left.
    upisiCeliju();
    if (vrsta == m_vrsta)
        return;
    const auto ostavi = [this] {
        if (m_vrsta != 0)
            m_liste.insert(m_vrsta, celijeMreze());
        m_vrsta = 0;
    };
    if (m_liste.contains(vrsta)) {
        ostavi();
        m_vrsta = vrsta;
        postaviMrezu(m_liste.take(vrsta));
        return;
    }
    Skup s;
    if (!Ekran::citaj(this, [&] { s = artikliZaPrijem(veza(), vrsta); }))
        return;
    ostavi();
    // Every cell is text the user may change; the code, "Cena MP", "PDV"
    // and "Prijem" cells are what a stored receipt reads (checked there).
    m_vrsta = vrsta;
    QList<QStringList> redovi;
    for (int i = 0; i < s.brojRedova(); ++i) {
        const auto t = [&s, i](const char* k) { return SkupModel::tekst(s.vrednost(i, QString::fromLatin1(k))); };
        redovi << QStringList{QStringLiteral("%1").arg(i + 1, 2), t("rbr"), t("Naziv"), t("MPCena"),
                              t("UsluznaKolicina"), t("JM"), t("PDV"), t("kolicina_lager"), QString()};
    }
    postaviMrezu(redovi);
}

void TF_Prijem_Robe::OPCIJA25Click()
{
    // The receipt's quantities, in both lists.
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        if (QTableWidgetItem* i = StringGrid1->item(r, KOLONA_PRIJEM))
            i->setText(QString());
    for (QList<QStringList>& redovi : m_liste)
        for (QStringList& red : redovi)
            if (KOLONA_PRIJEM < red.size())
                red[KOLONA_PRIJEM].clear();
}

void TF_Prijem_Robe::GradBtnKolClick()
{
    const int r = StringGrid1->currentRow();
    if (r < 0)
        return;
    // The number pad types into the chosen price or VAT cell, otherwise
    // into the received quantity.
    const int k = StringGrid1->currentColumn() == KOLONA_CENA || StringGrid1->currentColumn() == KOLONA_PDV
                      ? StringGrid1->currentColumn()
                      : KOLONA_PRIJEM;
    DijalogBroja d(QStringLiteral("FPrijemKolicina"), QSize(435, 540), StringGrid1->item(r, k)->text(), true, 80,
                   this);
    // This pad also has "-", left of 0.
    if (auto* pad = d.findChild<QGridLayout*>())
        pad->addWidget(Dodir::tasteri(&d, {QStringLiteral("-")}, {QStringLiteral("Button12")},
                                      [&d](const QString& z) { d.Button1Click(z); }, 80, 80).first(),
                       3, 0);
    connect(d.GradBtn9, &QPushButton::clicked, &d, &QDialog::accept);
    if (d.exec() != QDialog::Accepted)
        return;
    StringGrid1->item(r, k)->setText(d.Edit1->text().trimmed());
    if (r + 1 < StringGrid1->rowCount())
        StringGrid1->setCurrentCell(r + 1, k);
}

void TF_Prijem_Robe::upisiCeliju()
{
    const QModelIndex i = StringGrid1->currentIndex();
    QWidget* e = i.isValid() ? StringGrid1->indexWidget(i) : nullptr;
    if (!e)
        return;
    QAbstractItemDelegate* d = StringGrid1->itemDelegateForIndex(i);
    emit d->commitData(e);
    emit d->closeEditor(e, QAbstractItemDelegate::NoHint);
}

QLineEdit* TF_Prijem_Robe::celijaZaTastaturu(const QModelIndex& i)
{
    if (!StringGrid1->indexWidget(i))
        StringGrid1->edit(i);
    auto* e = qobject_cast<QLineEdit*>(StringGrid1->indexWidget(i));
    if (!e)
        return nullptr;
    Tastatura::registrujDalje(KOD_CELIJA, e, [this] { return sledecaCelija(); });
    e->setFocus();
    e->selectAll();
    return e;
}

QLineEdit* TF_Prijem_Robe::sledecaCelija()
{
    const QModelIndex i = StringGrid1->currentIndex();
    upisiCeliju();
    if (!i.isValid() || i.row() + 1 >= StringGrid1->rowCount())
        return nullptr;
    StringGrid1->setCurrentCell(i.row() + 1, i.column());
    return celijaZaTastaturu(StringGrid1->currentIndex());
}

void TF_Prijem_Robe::GradBtnTClick()
{
    const QModelIndex i = StringGrid1->currentIndex();
    if (TASTATURA != KOD_CELIJA || !i.isValid()) {
        TFTastatura::otvori();
        return;
    }
    // The cell's editor is the keyboard's field, its text selected so that
    // the keys type over it; "Enter" goes on down the column.
    if (!celijaZaTastaturu(i))
        return;
    TFTastatura::otvori();
    // "Enter" on the last row keeps the code: the text goes into the cell
    // and the next row's cell (none there) is the one "T" types into next,
    // as after the number pad.  "Zavrsi" keeps the text in the cell.
    const bool enter = TASTATURA == KOD_CELIJA;
    const QModelIndex j = StringGrid1->currentIndex();
    upisiCeliju();
    if (enter && j.row() + 1 < StringGrid1->rowCount())
        StringGrid1->setCurrentCell(j.row() + 1, j.column());
}

void TF_Prijem_Robe::OPCIJA24Click()
{
    // A cell still being edited counts as typed.
    upisiCeliju();
    BrziPrijem p;
    p.datum = DateEdit1->date();
    p.dobavljac = PARTSIFRA_N->text().toInt();
    p.brojFakture = Edit1->text();
    p.vrednost = CalcEdit3->text();
    // The rows of the list shown and of the list left, each with its kind.
    QHash<int, QList<QStringList>> liste = m_liste;
    if (m_vrsta != 0)
        liste.insert(m_vrsta, celijeMreze());
    for (const int vrsta : {int(Kod::Vrsta::Artikal), int(Kod::Vrsta::Sirovina)}) {
        for (const QStringList& red : liste.value(vrsta)) {
            BrziRed b{red.value(KOLONA_SIFRA).trimmed().toInt(), red.value(KOLONA_PRIJEM), red.value(KOLONA_CENA),
                      red.value(KOLONA_PDV)};
            b.vrsta = vrsta;
            p.redovi.append(b);
        }
    }
    const Rezultat r = brziPrijem(veza(), p, Sat::sada());
    if (!r.ok) {
        if (r.odbijeno) {
            Poruke::upozori(r.poruka, this);
            if (r.polje == Polje::BrojFakture)
                Edit1->setFocus();
            else if (r.polje == Polje::Datum)
                DateEdit1->setFocus();
        } else if (!r.poruka.isEmpty()) {
            Poruke::greska(r.poruka, this);
        }
        return;
    }
    StringGrid1->setRowCount(0);
    Label40->setText(PORUKA_PRIJEM);
    Timer1->start();
    // The next receipt's supplier is chosen anew.
    postaviDobavljaca(std::nullopt);
    SpeedButton5Click();
}
