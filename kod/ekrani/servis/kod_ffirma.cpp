/*
 * Runs the company-data dialog as a single instance kept in the global FFirma. otvori creates it
 * if needed, reloads the data through OPCIJA52Click, clears the status labels and shows it
 * modally. The company fields Edit2 to Edit11 follow FirmaPosao::KOLONE order and are addressed by
 * that index for loading, saving and key navigation. The bank accounts live in a separate grid,
 * with m_racuni holding each row's rbr so the selected row can be deleted; every account change
 * rereads the grid. Leaving with X also calls krajPrograma.
 */
#include "kod/ekrani/servis/kod_ffirma.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/servis/kod_fservis.h"
#include "kod/ekrani/servis/kod_fservis_baza.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/kraj_dana/kraj_dana_posao.h"
#include "kod/posao/servis/shema_alati_posao.h"
#include "platforma/ekran/poruke.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFFirma* FFirma = nullptr;

// krajPrograma is an assignable function pointer that quits the application by default.
void (*TFFirma::krajPrograma)() = [] { QCoreApplication::quit(); };

namespace {

QSqlDatabase veza()
{
    return DM->veza();
}

QLineEdit* polje(QWidget* roditelj, const QString& ime, int duzina)
{
    auto* e = new QLineEdit(roditelj);
    e->setObjectName(ime);
    e->setMaxLength(duzina);
    e->setMinimumHeight(40);   // a key high
    return e;
}

} // namespace

namespace PoljaFirme {

QVector<QLineEdit*> napravi(QWidget* roditelj, QGridLayout* g, const QStringList& natpisi, int* red)
{
    QVector<QLineEdit*> p;
    // One field per column, named Edit2 onwards, each limited to its column's length.
    for (int i = 0; i < FirmaPosao::BROJ_POLJA; ++i)
        p << polje(roditelj, QStringLiteral("Edit%1").arg(i + 2), FirmaPosao::KOLONE[size_t(i)].duzina);
    // The postal code (Edit4) shares its row with the town (Edit5).
    int k = 0;
    // k counts labels and i counts fields. At i 2 the body also takes field 3 through ++i, so ten
    // fields need only nine labels and nine grid rows.
    for (int i = 0; i < FirmaPosao::BROJ_POLJA; ++i, ++k) {
        g->addWidget(new QLabel(natpisi.value(k), roditelj), *red, 0);
        if (i == 2) {
            auto* h = new QHBoxLayout;
            // The postal code is capped at 90 px; the town takes the rest of the row.
            p.at(i)->setMaximumWidth(90);
            h->addWidget(p.at(i));
            h->addWidget(p.at(++i), 1);
            // red moves on once for the pair.
            g->addLayout(h, (*red)++, 1);
        } else {
            g->addWidget(p.at(i), (*red)++, 1);
        }
    }
    return p;
}

QTableWidget* napraviRacune(QWidget* roditelj)
{
    auto* t = new QTableWidget(0, 2, roditelj);
    t->setObjectName(QStringLiteral("DBGrid4"));
    t->setHorizontalHeaderLabels({QStringLiteral("Tek. rac."), QStringLiteral("Banka")});
    t->setColumnWidth(0, 200);
    t->setColumnWidth(1, 120);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is read-only; accounts are entered through Edit23 and Edit24.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    return t;
}

QVector<int> prikaziRacune(QTableWidget* grid)
{
    // Rows and rbr values are appended together, so grid row i always has rbr[i]; OPCIJA51Click
    // relies on that pairing.
    grid->setRowCount(0);
    QVector<int> rbr;
    // Logged only: the list stays empty; it is filled beside the company
    // data, whose own read or save says what is wrong.
    Baza::citaj(QString(), [&] {
        const QVector<FirmaPosao::Racun> r = FirmaPosao::racuni(veza());
        for (int i = 0; i < r.size(); ++i) {
            grid->insertRow(i);
            grid->setItem(i, 0, new QTableWidgetItem(r.at(i).racun));
            grid->setItem(i, 1, new QTableWidgetItem(r.at(i).banka));
            rbr.append(r.at(i).rbr);
        }
    });
    return rbr;
}

} // namespace PoljaFirme

TFFirma::TFFirma(QWidget* parent)
    : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FFirma"));
    setWindowTitle(QStringLiteral("Podaci o korisniku"));
    setFixedSize(782, 700);

    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(14, 10, 14, 10);
    auto* vrh = new QHBoxLayout;
    auto* naslov = new QLabel(QStringLiteral("Podaci o korisniku"), this);
    QFont f = naslov->font();
    f.setPointSize(14);
    f.setBold(true);
    naslov->setFont(f);
    vrh->addWidget(naslov, 1);
    // The company screen is modal: its own key opens the on-screen keyboard
    // for the field last tapped.
    auto* tastatura = Dodir::dugme(this, QStringLiteral("tastatura"), QStringLiteral("T"), 60, 44);
    vrh->addWidget(tastatura);
    connect(tastatura, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    OPCIJA21 = Dodir::dugme(this, QStringLiteral("OPCIJA21"), QStringLiteral("X"), 50, 40);
    OPCIJA21->setToolTip(QStringLiteral("Izadji"));
    vrh->addWidget(OPCIJA21);
    glavni->addLayout(vrh);

    auto* telo = new QHBoxLayout;
    auto* levo = new QGridLayout;
    int red = 0;
    const QVector<QLineEdit*> p = PoljaFirme::napravi(
        this, levo,
        {QStringLiteral("Naziv"), QStringLiteral("Ulica i broj"), QStringLiteral("Poštanski broj i grad"),
         QStringLiteral("Telefon"), QStringLiteral("e-mail"), QStringLiteral("PIB"), QStringLiteral("Matični broj"),
         QStringLiteral("Šifra delatnosti"), QStringLiteral("Vlasnik")},
        &red);
    // Stores each built field in its member, in order, and sends its keys through eventFilter.
    QLineEdit** mesta[] = {&Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9, &Edit10, &Edit11};
    for (int i = 0; i < p.size(); ++i) {
        *mesta[i] = p.at(i);
        p.at(i)->installEventFilter(this);
    }
    levo->addWidget(new QLabel(QStringLiteral("Broj stanice"), this), red, 0);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Station numbers 1 to 10; the chosen text goes to FirmaPosao::sacuvaj.
    for (int i = 1; i <= 10; ++i)
        ComboBox1->addItem(QString::number(i));
    ComboBox1->setMinimumHeight(40);
    levo->addWidget(ComboBox1, red++, 1);

    RadioGroup2 = new GrupaOpcija(QStringLiteral("RadioGroup2"), QStringLiteral("U sistemu PDV-a"),
                                  {QStringLiteral("Da"), QStringLiteral("Ne")}, this);
    auto* pdv = new QHBoxLayout;
    pdv->addWidget(RadioGroup2, 1);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    pdv->addWidget(Label3);
    SpeedButton1 = Dodir::dugme(this, QStringLiteral("SpeedButton1"), QStringLiteral("Promeni"), 110, 44);
    pdv->addWidget(SpeedButton1);
    levo->addLayout(pdv, red++, 0, 1, 2);

    auto* dugmad = new QHBoxLayout;
    OPCIJA54 = Dodir::dugme(this, QStringLiteral("OPCIJA54"), QStringLiteral("Snimi"), 120, 44);
    OPCIJA52 = Dodir::dugme(this, QStringLiteral("OPCIJA52"), QStringLiteral("Otkaži"), 120, 44);
    dugmad->addStretch(1);
    dugmad->addWidget(OPCIJA54);
    dugmad->addWidget(OPCIJA52);
    levo->addLayout(dugmad, red++, 0, 1, 2);
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label8 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    levo->addWidget(Label7, red, 0);
    levo->addWidget(Label8, red++, 1);
    // The stretch on the empty last row keeps the form at the top.
    levo->setRowStretch(red, 1);
    telo->addLayout(levo, 3);

    auto* desno = new QVBoxLayout;
    DBGrid4 = PoljaFirme::napraviRacune(this);
    desno->addWidget(DBGrid4, 1);
    desno->addWidget(new QLabel(QStringLiteral("Tekući račun"), this));
    Edit23 = polje(this, QStringLiteral("Edit23"), 30);
    desno->addWidget(Edit23);
    desno->addWidget(new QLabel(QStringLiteral("Banka"), this));
    Edit24 = polje(this, QStringLiteral("Edit24"), 30);
    desno->addWidget(Edit24);
    auto* rd = new QHBoxLayout;
    OPCIJA55 = Dodir::dugme(this, QStringLiteral("OPCIJA55"), QStringLiteral("Snimi"), 100, 44);
    OPCIJA53 = Dodir::dugme(this, QStringLiteral("OPCIJA53"), QStringLiteral("Otkaži"), 100, 44);
    OPCIJA51 = Dodir::dugme(this, QStringLiteral("OPCIJA51"), QStringLiteral("Obriši"), 100, 44);
    for (QPushButton* b : {OPCIJA55, OPCIJA53, OPCIJA51})
        rd->addWidget(b);
    desno->addLayout(rd);
    telo->addLayout(desno, 2);
    glavni->addLayout(telo, 1);

    connect(OPCIJA54, &QPushButton::clicked, this, &TFFirma::OPCIJA54Click);
    connect(OPCIJA52, &QPushButton::clicked, this, &TFFirma::OPCIJA52Click);
    connect(OPCIJA55, &QPushButton::clicked, this, &TFFirma::OPCIJA55Click);
    // Enter in the bank field saves the account, as OPCIJA55 does.
    connect(Edit24, &QLineEdit::returnPressed, this, &TFFirma::OPCIJA55Click);
    connect(OPCIJA53, &QPushButton::clicked, this, &TFFirma::OPCIJA53Click);
    connect(OPCIJA51, &QPushButton::clicked, this, &TFFirma::OPCIJA51Click);
    connect(OPCIJA21, &QPushButton::clicked, this, &TFFirma::OPCIJA21Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFFirma::SpeedButton1Click);

    // The on-screen keyboard: "Enter" walks the company fields in their
    // order; the account fields are on their own.
    for (int i = 0; i < p.size(); ++i)
        Tastatura::registruj(KOD_PRVI + i, p.at(i), i + 1 < p.size() ? KOD_PRVI + i + 1 : 0, Tastatura::KlikIUlaz);
    // The account field leads to the bank field, which ends the chain.
    Tastatura::registruj(KOD_RACUN, Edit23, KOD_BANKA, Tastatura::KlikIUlaz);
    Tastatura::registruj(KOD_BANKA, Edit24, 0, Tastatura::KlikIUlaz);
}

TFFirma::~TFFirma()
{
    // Clears the global only if it still points at this dialog.
    if (FFirma == this)
        FFirma = nullptr;
}

TFFirma* TFFirma::instanca(QWidget* roditelj)
{
    // Made once, with the first roditelj; later calls return it whatever roditelj they pass.
    if (!FFirma)
        FFirma = new TFFirma(roditelj);
    return FFirma;
}

void TFFirma::otvori(QWidget* roditelj)
{
    TFFirma* f = instanca(roditelj);
    // OPCIJA52Click ("Otkaži") doubles as the load, so edits left unsaved last time are discarded
    // before showing.
    f->OPCIJA52Click();
    f->FormShow();
    f->exec();
}

QVector<QLineEdit*> TFFirma::polja() const
{
    return {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11};
}

void TFFirma::FormShow()
{
    Label7->clear();
    Label8->clear();
}

void TFFirma::OPCIJA52Click()
{
    // If the read fails, the fields keep what they showed and the accounts are not reread.
    if (!Ekran::citaj(this, [&] { m_firma = FirmaPosao::ucitaj(veza()); }))
        return;
    const QVector<QLineEdit*> p = polja();
    for (int i = 0; i < p.size(); ++i)
        p.at(i)->setText(m_firma.polja[size_t(i)]);
    // sisPDV 1 selects option 1 ("Ne") and 2 selects option 0 ("Da"); any other value leaves the
    // radio group and Label3 as they were.
    if (m_firma.sisPDV == 1 || m_firma.sisPDV == 2) {
        RadioGroup2->izaberi(m_firma.sisPDV == 1 ? 1 : 0);
        Label3->setText(ShemaAlati::pdvNatpis(m_firma.sisPDV));
    }
    m_racuni = PoljaFirme::prikaziRacune(DBGrid4);
    Edit23->clear();
    Edit24->clear();
}

void TFFirma::OPCIJA54Click()
{
    // Starting from m_firma carries over whatever the fields do not cover; only the ten texts are
    // replaced.
    FirmaPosao::Podaci uneto = m_firma;
    const QVector<QLineEdit*> p = polja();
    for (int i = 0; i < p.size(); ++i)
        uneto.polja[size_t(i)] = p.at(i)->text();
    // A negative result means no empty field. Otherwise the index picks the same field in p, since
    // both follow KOLONE order.
    const int prazan = FirmaPosao::prviPrazan(uneto);
    if (prazan >= 0) {
        QLineEdit* e = p.at(prazan);
        e->setFocus();
        e->selectAll();
        Poruke::obavesti(FirmaPosao::porukaPraznog(prazan), this);
        return;
    }
    // sacuvaj gets both the last loaded data and the entered data.
    const Baza::Ishod ishod = FirmaPosao::sacuvaj(veza(), m_firma, uneto, ComboBox1->currentText());
    Ekran::prikazi(ishod, this);
    // m_firma changes only on success, so after a failed save the last stored data stays the base
    // for the next attempt.
    if (ishod.ok)
        m_firma = FirmaPosao::zaUpis(uneto);
    m_racuni = PoljaFirme::prikaziRacune(DBGrid4);
}

void TFFirma::OPCIJA55Click()
{
    // The bank text (Edit24) is passed before the account text (Edit23).
    Ekran::prikazi(FirmaPosao::dodajRacun(veza(), Edit24->text(), Edit23->text()), this);
    m_racuni = PoljaFirme::prikaziRacune(DBGrid4);
    Edit23->clear();
    Edit24->clear();
    Edit23->setFocus();
}

void TFFirma::OPCIJA53Click()
{
    Edit23->clear();
    Edit24->clear();
}

void TFFirma::OPCIJA51Click()
{
    // currentRow is -1 with nothing selected; checking it against m_racuni also covers a grid and
    // list out of step.
    const int red = DBGrid4->currentRow();
    if (red < 0 || red >= m_racuni.size())
        return;
    if (!Poruke::pitaj(FirmaPosao::PITANJE_BRISANJE, this))
        return;
    Ekran::prikazi(FirmaPosao::obrisiRacun(veza(), m_racuni.at(red)), this);
    m_racuni = PoljaFirme::prikaziRacune(DBGrid4);
    Edit23->clear();
    Edit24->clear();
    Edit23->setFocus();
}

void TFFirma::OPCIJA21Click()
{
    // Exit runs obrisiGenerisane(true), closes the dialog with accept, then calls krajPrograma,
    // which by default quits the application.
    KrajDanaPosao::obrisiGenerisane(true);
    accept();
    krajPrograma();
}

void TFFirma::SpeedButton1Click()
{
    // Passes true when option 0 ("Da") is chosen, and Label3 to hold the result.
    ServisBaza::promeniPdv(this, veza(), RadioGroup2->izabrana() == 0, Label3);
}

bool TFFirma::eventFilter(QObject* o, QEvent* e)
{
    // Only key presses in the company fields are handled. Down, Return and Enter move forward and
    // Up moves back; a handled key focuses and selects the target field and is consumed. For
    // example, Return in field 3 goes to field 4, while Down in the last field or Up in the first
    // falls through to the base filter.
    if (e->type() == QEvent::KeyPress) {
        const QVector<QLineEdit*> p = polja();
        const int i = p.indexOf(qobject_cast<QLineEdit*>(o));
        if (i >= 0) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            const bool napred = k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter;
            int cilj = -1;
            if (i == p.size() - 1 && (napred && k != Qt::Key_Down))
                cilj = i - 1;      // Enter in the owner's field goes back one
            else if (napred && i + 1 < p.size())
                cilj = i + 1;
            else if (k == Qt::Key_Up && i > 0)
                cilj = i - 1;
            if (cilj >= 0) {
                p.at(cilj)->setFocus();
                p.at(cilj)->selectAll();
                return true;
            }
        }
    }
    return ZaobljeniDijalog::eventFilter(o, e);
}
