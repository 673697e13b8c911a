// The partners screen and partner picker.

#include "kod/ekrani/ljudi/kod_fpartneri.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/ekrani/zajednicko/mreza_kolone.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/boje.h"
#include "platforma/ekran/poruke.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using StranaUnosa::Mod;

namespace {

const QColor CRVENA = Boje::izBgr(0x0000FF);
const QColor ZELENA = Boje::izBgr(0x008000);

QLineEdit* polje(QWidget* r, const char* ime, int duzina)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMaxLength(duzina);
    e->setMinimumHeight(32);
    return e;
}

// Changes one palette role on a copy of the widget's palette. WindowText colours the text. Window
// colours the background only on widgets that fill their background, as Label34 does.
void oboji(QWidget* w, const QColor& boja, QPalette::ColorRole uloga = QPalette::WindowText)
{
    QPalette p = w->palette();
    p.setColor(uloga, boja);
    w->setPalette(p);
}

} // namespace

// Builds the partner screen: the mode buttons and search fields, the entry grid, the list grid and
// the bottom bar. It also wires the search filters and the keyboard handling in eventFilter.
TFPartneri::TFPartneri(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FPartneri"));
    setWindowTitle(PartneriPosao::NASLOV);
    resize(1000, 700);
    auto* v = new QVBoxLayout(this);

    auto* vrh = new QHBoxLayout;
    SpeedButton6 = Dodir::dugme(this, QStringLiteral("SpeedButton6"), QStringLiteral("Unos"), 90, 44);
    SpeedButton8 = Dodir::dugme(this, QStringLiteral("SpeedButton8"), QStringLiteral("Izmena"), 90, 44);
    Edit5 = polje(this, "Edit5", 50);
    Edit5->setPlaceholderText(QStringLiteral("Naziv"));
    Edit15 = polje(this, "Edit15", 15);
    Edit15->setPlaceholderText(QStringLiteral("PIB"));
    Label34 = new QLabel(this);
    Label34->setObjectName(QStringLiteral("Label34"));
    // Needed so the Window colour set through oboji actually paints the title's background.
    Label34->setAutoFillBackground(true);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton6, SpeedButton8, Edit5, Edit15})
        vrh->addWidget(w);
    vrh->addWidget(Label34, 1);
    v->addLayout(vrh);

    // Entry fields in the keyboard's chain order.
    auto* unos = new QGridLayout;
    Edit6 = polje(this, "Edit6", 50);
    Edit7 = polje(this, "Edit7", 50);
    Edit8 = polje(this, "Edit8", 5);
    Edit13 = polje(this, "Edit13", 50);
    Edit9 = polje(this, "Edit9", 50);
    Edit10 = polje(this, "Edit10", 50);
    Edit11 = polje(this, "Edit11", 10);
    Edit12 = polje(this, "Edit12", 50);
    Edit14 = polje(this, "Edit14", 10);
    // The captions must follow the order of polja(), since caption i is placed beside field i.
    const QStringList natpisi{QStringLiteral("Naziv partnera"), QStringLiteral("Adresa"), QStringLiteral("P. broj"),
                              QStringLiteral("Grad"), QStringLiteral("Telefon"), QStringLiteral("e-mail"),
                              QStringLiteral("PIB"), QStringLiteral("Napomena"), QStringLiteral("Maticni broj")};
    const QList<QLineEdit*> p = polja();
    for (int i = 0; i < p.size(); ++i) {
        auto* l = new QLabel(natpisi.at(i), this);
        if (i == 0) {
            Label6 = l;
            l->setObjectName(QStringLiteral("Label6"));
        }
        // Fills the grid five rows deep: i = 0..4 use columns 0-1 and i = 5..8 use columns 2-3.
        // For example, i = 7 goes to row 2, columns 2 and 3. This leaves row 4 of columns 2-3 free
        // for the save and cancel buttons.
        unos->addWidget(l, i % 5, (i / 5) * 2);
        unos->addWidget(p.at(i), i % 5, (i / 5) * 2 + 1);
    }
    // Digits only for the postal code, tax number and registration number; \d* also allows an
    // empty field.
    const auto cifre = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    for (QLineEdit* e : {Edit8, Edit11, Edit14})
        e->setValidator(cifre);
    OPCIJA26 = Dodir::dugme(this, QStringLiteral("OPCIJA26"), QStringLiteral("Snimi"), 100, 44);
    OPCIJA27 = Dodir::dugme(this, QStringLiteral("OPCIJA27"), QStringLiteral("Otkazi"), 100, 44);
    unos->addWidget(OPCIJA26, 4, 2);
    unos->addWidget(OPCIJA27, 4, 3);
    v->addLayout(unos);
    Label52 = new QLabel(this);
    Label52->setObjectName(QStringLiteral("Label52"));
    v->addWidget(Label52);

    DBGrid4 = new QTableView(this);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    m_model = new SkupModel(this);
    m_filter = new SkupFilter(this);
    m_filter->setSourceModel(m_model);
    Mreza::podesi(DBGrid4, m_filter, true, Mreza::Podebljano::Uvek);
    Mreza::kolone(DBGrid4, m_model,
                  {{QStringLiteral("ImeKomintenta"), QStringLiteral("Naziv partnera")},
                   {QStringLiteral("PIB"), QStringLiteral("PIB")},
                   {QStringLiteral("telefon"), QStringLiteral("Telefon")},
                   {QStringLiteral("Grad"), QStringLiteral("Grad")},
                   {QStringLiteral("adresa"), QStringLiteral("Adresa")},
                   {QStringLiteral("PBroj"), QStringLiteral("P. broj")},
                   {QStringLiteral("email"), QStringLiteral("e-mail")},
                   {QStringLiteral("napomena"), QStringLiteral("Napomena")}});
    v->addWidget(DBGrid4, 1);

    auto* dno = new QWidget(this);
    dno->setObjectName(QStringLiteral("Panel1"));
    auto* dv = new QHBoxLayout(dno);
    GradBtn13 = Dodir::dugme(dno, QStringLiteral("GradBtn13"), QStringLiteral("Izaberi"), 120, 50);
    GradBtn12 = Dodir::dugme(dno, QStringLiteral("GradBtn12"), QStringLiteral("Završi"), 120, 50);
    OPCIJA24 = Dodir::dugme(dno, QStringLiteral("OPCIJA24"), QStringLiteral("T"), 50, 50);
    dv->addWidget(GradBtn13);
    dv->addWidget(GradBtn12);
    dv->addStretch();
    dv->addWidget(OPCIJA24);
    v->addWidget(dno);
    Dodir::prevlacenje(dno, this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single shot, restarted by each poruka, so a message stays for three seconds after the last
    // one.
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, Label52, &QLabel::clear);

    // Search: by name regardless of case, by tax number; entering either
    // field clears both.
    Mreza::filterPolje(Edit5, m_filter, QStringLiteral("IME_P"), SkupFilter::Nacin::Sadrzi);
    Mreza::filterPolje(Edit15, m_filter, QStringLiteral("PIB"));
    for (QLineEdit* e : {Edit6, Edit7, Edit13, Edit8, Edit5, Edit15, Edit11, DBGrid4->findChild<QLineEdit*>()})
        if (e)
            e->installEventFilter(this);
    DBGrid4->installEventFilter(this);

    connect(SpeedButton6, &QPushButton::clicked, this, &TFPartneri::SpeedButton6Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &TFPartneri::SpeedButton8Click);
    connect(OPCIJA26, &QPushButton::clicked, this, &TFPartneri::OPCIJA26Click);
    connect(OPCIJA27, &QPushButton::clicked, this, &TFPartneri::OPCIJA27Click);
    connect(GradBtn13, &QPushButton::clicked, this, &TFPartneri::GradBtn13Click);
    connect(GradBtn12, &QPushButton::clicked, this, &QDialog::reject);
    connect(OPCIJA24, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    connect(DBGrid4, &QTableView::doubleClicked, this, &TFPartneri::GradBtn13Click);
    // In edit mode the fields follow the selection, so a save always updates the partner shown as
    // current.
    connect(DBGrid4->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_mod == Mod::Izmena)
            ucitajPolja();
    });
    Tastatura::prijaviEkran(this);
}

// Fixed field order: captions, ucitajPolja's values and OPCIJA26Click's Podaci all depend on it.
QList<QLineEdit*> TFPartneri::polja() const
{
    return {Edit6, Edit7, Edit8, Edit13, Edit9, Edit10, Edit11, Edit12, Edit14};
}

// Runs the dialog modally. The result is empty unless a row was chosen, because FormShow clears
// m_izbor and only GradBtn13Click sets it.
std::optional<PartneriPosao::Izbor> TFPartneri::izaberi(QWidget* parent)
{
    TFPartneri f(parent);
    f.exec();
    return f.izbor();
}

void TFPartneri::showEvent(QShowEvent* e)
{
    ZaobljeniDijalog::showEvent(e);
    FormShow();
}

// Runs on every showing, so a reused dialog starts again with no mode, no choice and a fresh list.
void TFPartneri::FormShow()
{
    m_mod = Mod::Nista;
    m_izbor.reset();
    Label34->clear();
    oboji(Label34, Qt::white, QPalette::Window);
    Label52->clear();
    ucitaj();
}

// With sifra > 0 the first row holding that code is selected, and if none does, nothing is
// selected. With poslednji the last row is selected; otherwise the first. Example: three rows and
// poslednji give row 2; an empty list gives -1 and no selection.
void TFPartneri::ucitaj(int sifra, bool poslednji)
{
    if (!Ekran::citaj(this, [&] { m_model->postavi(PartneriPosao::spisak(DM->veza())); }))
        return;
    int red = -1;
    if (sifra > 0) {
        for (int i = 0; i < m_filter->rowCount() && red < 0; ++i)
            if (m_model->skup().vrednost(m_filter->mapToSource(m_filter->index(i, 0)).row(),
                                         QStringLiteral("SifraKomintenta")).toInt() == sifra)
                red = i;
    } else if (poslednji) {
        red = m_filter->rowCount() - 1;
    } else if (m_filter->rowCount() > 0) {
        red = 0;
    }
    if (red >= 0)
        DBGrid4->setCurrentIndex(m_filter->index(red, m_model->kolona(QStringLiteral("ImeKomintenta"))));
}

// Returns 0 when no row is current; callers treat 0 or less as "no partner".
int TFPartneri::tekucaSifra() const
{
    const QModelIndex i = DBGrid4->currentIndex();
    if (!i.isValid())
        return 0;
    return m_model->skup().vrednost(m_filter->mapToSource(i).row(), QStringLiteral("SifraKomintenta")).toInt();
}

void TFPartneri::poruka(const QString& tekst, const QColor& boja)
{
    oboji(Label52, boja);
    Label52->setText(tekst);
    Timer1->start();
}

// Clears all nine fields and enters entry mode, tinting the save button to match the green title.
void TFPartneri::SpeedButton6Click()
{
    for (QLineEdit* e : polja())
        e->clear();
    Label34->setText(PartneriPosao::NASLOV_UNOS);
    oboji(Label34, Boje::izBgr(0x00468046), QPalette::Window);
    m_mod = Mod::Unos;
    OPCIJA26->setStyleSheet(QStringLiteral("background: %1;").arg(Boje::izBgr(0x00E2EFE2).name()));
    Edit6->setFocus();
}

void TFPartneri::SpeedButton8Click()
{
    Label34->setText(PartneriPosao::NASLOV_IZMENA);
    oboji(Label34, Boje::izBgr(0x000043CE), QPalette::Window);
    m_mod = Mod::Izmena;
    OPCIJA26->setStyleSheet(QStringLiteral("background: %1;").arg(Boje::izBgr(0x00BBD1FF).name()));
    ucitajPolja();
    Edit6->setFocus();
    Edit6->selectAll();
}

// Reads the partner from the database by its code rather than from the grid row, so fields the
// grid does not show, such as the registration number, are filled too. If no partner comes back,
// the fields are left as they were.
void TFPartneri::ucitajPolja()
{
    const int sifra = tekucaSifra();
    if (sifra <= 0)
        return;
    Ekran::citaj(this, [&] {
        if (const auto p = PartneriPosao::procitaj(DM->veza(), sifra)) {
            const QStringList v{p->ime, p->adresa, p->pbroj, p->grad, p->telefon, p->email, p->pib, p->napomena, p->matbr};
            const QList<QLineEdit*> e = polja();
            for (int i = 0; i < e.size(); ++i)
                e.at(i)->setText(v.at(i));
        }
    });
}

// On success the list reloads: after an insert the last row is selected, after an update the saved
// code (r.kljuc). The fields are then cleared and the mode is reset. Label6's red highlight marks
// a rejected name and is removed only by a successful save.
void TFPartneri::OPCIJA26Click()
{
    const PartneriPosao::Podaci p{Edit6->text(), Edit7->text(), Edit8->text(), Edit13->text(), Edit9->text(),
                                  Edit10->text(), Edit11->text(), Edit12->text(), Edit14->text()};
    const int sifra = m_mod == Mod::Izmena ? tekucaSifra() : 0;
    const StranaUnosa::Rezultat r = PartneriPosao::sacuvaj(DM->veza(), m_mod, sifra, p);
    if (!r.ok) {
        if (r.greskaBaze) {
            Poruke::greska(r.poruka, this);
            return;
        }
        poruka(r.poruka, CRVENA);
        if (r.polje == QLatin1String("Edit6")) {
            Label6->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
            Edit6->setFocus();
        } else {
            DBGrid4->setFocus();
        }
        return;
    }
    Label6->setStyleSheet(QString());
    const bool unos = m_mod == Mod::Unos;
    ucitaj(unos ? 0 : r.kljuc, unos);
    for (QLineEdit* e : polja())
        e->clear();
    m_mod = Mod::Nista;
    Label34->clear();
    oboji(Label34, Qt::white, QPalette::Window);
    poruka(r.poruka, ZELENA);
}

// Only empties the fields; the mode and the title stay, so the next save still inserts or updates.
void TFPartneri::OPCIJA27Click()
{
    for (QLineEdit* e : polja())
        e->clear();
}

// Records the chosen partner from the source row behind the current filter row; accept then ends
// exec() in izaberi.
void TFPartneri::GradBtn13Click()
{
    const QModelIndex i = DBGrid4->currentIndex();
    if (!i.isValid())
        return;
    m_izbor = PartneriPosao::izbor(m_model->skup(), m_filter->mapToSource(i).row());
    accept();
}

bool TFPartneri::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // Entering the postal code or the town puts the company's there in
        // place of what the field held, selected: one key replaces it again.
        const Podesavanja& p = PODESAVANJA();
        if (o == Edit8 || o == Edit13) {
            auto* polje = static_cast<QLineEdit*>(o);
            polje->setText(o == Edit8 ? p.FIRMA_PBROJ_POM : p.FIRMA_GRAD_POM);
            // Deferred to the event loop so the selection is made after the field's own focus-in
            // handling.
            QTimer::singleShot(0, polje, &QLineEdit::selectAll);
        } else if (o == Edit5 || o == Edit15) {
            (o == Edit5 ? Edit15 : Edit5)->clear();
            static_cast<QLineEdit*>(o)->clear();
            m_filter->ukloniFilter();
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // On the grid, Enter chooses the partner, Escape closes the dialog without a choice, and
        // Left or Right returns to the name search.
        if (o == DBGrid4) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                GradBtn13Click();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
            if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) {
                Edit5->setFocus();
                return true;
            }
        } else if ((o == Edit5 || o == Edit15) && k->key() == Qt::Key_Down) {
            DBGrid4->setFocus();
            return true;
        } else if (o == Edit6 || o == Edit7 || o == Edit13) {
            auto* polje = static_cast<QLineEdit*>(o);
            const QString znak = k->text();
            const QString pre = polje->text().left(polje->cursorPosition());
            const QString veliko = PartneriPosao::velikoSlovo(pre, znak);
            if (veliko != znak) {
                polje->insert(veliko);
                return true;
            }
        }
    }
    // Every event not consumed above goes on to the base class.
    return ZaobljeniDijalog::eventFilter(o, e);
}
