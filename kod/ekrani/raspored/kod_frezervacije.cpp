// The reservation screen.

#include "kod/ekrani/raspored/kod_frezervacije.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/ekrani/zajednicko/mreza_kolone.h"
#include "kod/posao/raspored/rezervacije_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The single instance that pripremi creates on first use and then reuses; the destructor sets it
// back to null.
TFRezervacije* FRezervacije = nullptr;

namespace {

// Line edit in the screen's 14 pt font: at most `duzina` characters and at least `sirina` pixels
// wide, with the same 40-pixel minimum height that datum gives the date fields.
QLineEdit* polje(QWidget* r, const char* ime, int duzina, int sirina)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMaxLength(duzina);
    e->setMinimumHeight(40);
    e->setMinimumWidth(sirina);
    e->setStyleSheet(QStringLiteral("font: 14pt 'Verdana';"));
    return e;
}

// Date field shown as day.month.year, e.g. 05.03.2024, passed through Dodir::kalendar before its
// format and size are set.
QDateEdit* datum(QWidget* r, const char* ime)
{
    auto* d = new QDateEdit(r);
    d->setObjectName(QString::fromLatin1(ime));
    Dodir::kalendar(d);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setMinimumHeight(40);
    d->setStyleSheet(QStringLiteral("font: 14pt 'Verdana';"));
    return d;
}

} // namespace

TFRezervacije::TFRezervacije(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FRezervacije"));
    setWindowTitle(QStringLiteral("Rezervacije"));
    resize(1100, 760);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(18, 14, 18, 14);

    auto* naslov = new QLabel(QStringLiteral("Rezervacije"), this);
    naslov->setObjectName(QStringLiteral("Label1"));
    naslov->setStyleSheet(QStringLiteral("font: bold 18pt 'Verdana';"));
    v->addWidget(naslov);
    Dodir::prevlacenje(naslov, this);

    auto* unos = new QGridLayout;
    // The limits come from RezervacijePosao. MaskEdit1 takes at most 5 characters, the length of a
    // time such as "19:30".
    Edit2 = polje(this, "Edit2", RezervacijePosao::NAJVISE_IME, 260);
    DateEdit1 = datum(this, "DateEdit1");
    MaskEdit1 = polje(this, "MaskEdit1", 5, 90);
    Edit3 = polje(this, "Edit3", RezervacijePosao::NAJVISE_CIFARA, 80);
    Edit4 = polje(this, "Edit4", RezervacijePosao::NAJVISE_CIFARA, 80);
    Edit6 = polje(this, "Edit6", RezervacijePosao::NAJVISE_TELEFON, 260);
    // Table and guests: digits only.
    const auto cifre = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    // The pattern also matches empty text, so these fields can be cleared; their length is still
    // capped by setMaxLength.
    Edit3->setValidator(cifre);
    Edit4->setValidator(cifre);
    const QList<QPair<QString, QWidget*>> redovi{
        {QStringLiteral("Gost"), Edit2},         {QStringLiteral("Datum"), DateEdit1},
        {QStringLiteral("Vreme"), MaskEdit1},    {QStringLiteral("Broj stola"), Edit3},
        {QStringLiteral("Broj gostiju"), Edit4}, {QStringLiteral("Telefon"), Edit6}};
    // Six fields in two blocks of three. i % 3 gives the row and (i / 3) * 2 gives the label's
    // column, with the field one column to its right; e.g. Edit3 at i = 3 lands on row 0, label in
    // column 2, field in column 3.
    for (int i = 0; i < redovi.size(); ++i) {
        auto* l = new QLabel(redovi.at(i).first, this);
        l->setStyleSheet(QStringLiteral("font: 12pt 'Verdana';"));
        unos->addWidget(l, i % 3, (i / 3) * 2);
        unos->addWidget(redovi.at(i).second, i % 3, (i / 3) * 2 + 1);
    }
    v->addLayout(unos);

    auto* komande = new QHBoxLayout;
    OPCIJA25 = Dodir::dugme(this, QStringLiteral("OPCIJA25"), QStringLiteral("Snimi"), 130, 56);
    OPCIJA26 = Dodir::dugme(this, QStringLiteral("OPCIJA26"), QStringLiteral("Otkaži"), 130, 56);
    OPCIJA27 = Dodir::dugme(this, QStringLiteral("OPCIJA27"), QStringLiteral("Obriši"), 130, 56);
    OPCIJA24 = Dodir::dugme(this, QStringLiteral("OPCIJA24"), QStringLiteral("T"), 56, 56);
    Label52 = new QLabel(this);
    Label52->setObjectName(QStringLiteral("Label52"));
    Label52->setStyleSheet(QStringLiteral("color: red; font: bold 14pt 'Verdana';"));
    for (QPushButton* b : {OPCIJA25, OPCIJA26, OPCIJA27})
        komande->addWidget(b);
    // With stretch 1 the message label takes the row's spare width, which pushes "T" to the right
    // edge.
    komande->addWidget(Label52, 1);
    komande->addWidget(OPCIJA24);
    v->addLayout(komande);

    // The list: its date (set by the program), the name filter.
    auto* lista = new QHBoxLayout;
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QHBoxLayout(Panel3);
    p3->setContentsMargins(0, 0, 0, 0);
    DateEdit2 = datum(Panel3, "DateEdit2");
    p3->addWidget(new QLabel(QStringLiteral("Rezervacije za"), Panel3));
    p3->addWidget(DateEdit2);
    // The user cannot change the list date here: it follows DateEdit1 through DateEdit1Change, and
    // pripremi sets it.
    Panel3->setEnabled(false);
    Edit5 = polje(this, "Edit5", 50, 220);
    Edit5->setPlaceholderText(QStringLiteral("Ime"));
    Edit1 = polje(this, "Edit1", 10, 120);
    // Edit1 stays hidden, but any text it holds still narrows the list to rows whose DATDAT starts
    // with it (wired below).
    Edit1->hide();
    lista->addWidget(Panel3);
    lista->addStretch(1);
    lista->addWidget(Edit5);
    lista->addWidget(Edit1);
    v->addLayout(lista);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setStyleSheet(QStringLiteral("font: 12pt 'Verdana';"));
    m_model = new SkupModel(this);
    m_filter = new SkupFilter(this);
    // The grid shows the filter's rows, not the model's. Grid indices must be mapped through
    // m_filter before the model is read, as tekucaRezervacija does.
    m_filter->setSourceModel(m_model);
    Mreza::podesi(DBGrid1, m_filter, false, Mreza::Podebljano::Uvek);
    Mreza::kolone(DBGrid1, m_model,
                  {{QStringLiteral("DATDAT"), QStringLiteral("Datum")},
                   {QStringLiteral("Vreme"), QStringLiteral("Vreme")},
                   {QStringLiteral("Ime"), QStringLiteral("Ime goste")},
                   {QStringLiteral("Telefon"), QStringLiteral("Telefon")},
                   {QStringLiteral("BrojStola"), QStringLiteral("Broj stola")},
                   {QStringLiteral("Broj"), QStringLiteral("Broj gostiju")},
                   {QStringLiteral("konobar"), QStringLiteral("Upisao rezervaciju")}});
    // Every title whole: the columns share the list's width.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // A stored time such as 19:30:00 is shown in the list as 19:30.
    m_model->postaviFormat(QStringLiteral("Vreme"),
                           [](const QVariant& t) { return t.toTime().toString(QStringLiteral("HH:mm")); });
    v->addWidget(DBGrid1, 1);

    // The navigator and "Završi".
    auto* dno = new QHBoxLayout;
    dno->addWidget(Mreza::navigator(this, QStringLiteral("DBNavigator1"), DBGrid1, {}, QSize(70, 56)));
    dno->addStretch(1);
    GradBtn12 = Dodir::dugme(this, QStringLiteral("GradBtn12"), QStringLiteral("Završi"), 150, 56);
    dno->addWidget(GradBtn12);
    v->addLayout(dno);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    // Single-shot: each message is cleared 3 s after poruka last restarted the timer, so a new
    // message gets the full 3 s.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, Label52, &QLabel::clear);

    // Edit5 keeps only the rows whose Ime contains its text.
    Mreza::filterPolje(Edit5, m_filter, QStringLiteral("Ime"), SkupFilter::Nacin::Sadrzi);
    Mreza::filterPolje(Edit1, m_filter, QStringLiteral("DATDAT"), SkupFilter::Nacin::Pocinje);
    // For the select-on-tap that eventFilter performs.
    for (QLineEdit* e : {Edit3, Edit4})
        e->installEventFilter(this);

    connect(OPCIJA25, &QPushButton::clicked, this, &TFRezervacije::OPCIJA25Click);
    connect(OPCIJA26, &QPushButton::clicked, this, &TFRezervacije::OPCIJA26Click);
    connect(OPCIJA27, &QPushButton::clicked, this, &TFRezervacije::OPCIJA27Click);
    connect(GradBtn12, &QPushButton::clicked, this, &TFRezervacije::GradBtn12Click);
    connect(OPCIJA24, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    // A new reservation date moves the list date, and that change reloads the list, so the list
    // shows the day being booked.
    connect(DateEdit1, &QDateEdit::dateChanged, this, &TFRezervacije::DateEdit1Change);
    connect(DateEdit2, &QDateEdit::dateChanged, this, &TFRezervacije::DateEdit2Change);
    Tastatura::prijaviEkran(this);
}

TFRezervacije::~TFRezervacije()
{
    // Cleared only when the global points at this dialog, so destroying any other instance leaves
    // the global alone.
    if (FRezervacije == this)
        FRezervacije = nullptr;
}

TFRezervacije* TFRezervacije::pripremi(QWidget* parent)
{
    if (!FRezervacije)
        FRezervacije = new TFRezervacije(parent);
    TFRezervacije* f = FRezervacije;
    // The reset sets DateEdit1 to today. If that changes its date, the chain through DateEdit2
    // already reloads the list once.
    f->OPCIJA26Click();
    // With DateEdit2's signals blocked, setting today's date cannot trigger a reload. The explicit
    // otvoriListu below loads the list even when the date was already today and no signal would
    // fire.
    const QSignalBlocker b(f->DateEdit2);
    f->DateEdit2->setDate(Sat::danas());
    f->otvoriListu();
    f->Label52->clear();
    return f;
}

int TFRezervacije::tekucaRezervacija() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return 0;
    // Maps the grid row through the filter to the model row, e.g. filtered row 0 may be model row
    // 4, whose rbr is returned.
    const int red = m_filter->mapToSource(i).row();
    return m_model->skup().vrednost(red, QStringLiteral("rbr")).toInt();
}

void TFRezervacije::otvoriListu()
{
    // If the read does not succeed, the list is emptied rather than left showing the previous
    // date's rows.
    if (!Ekran::citaj(this, [&] { m_model->postavi(RezervacijePosao::zaDatum(DM->veza(), DateEdit2->date())); }))
        m_model->postavi(Skup());
    const int n = m_filter->rowCount();
    // Selects the last row. An empty list leaves no current row, so tekucaRezervacija returns 0
    // and Obriši passes 0.
    if (n > 0)
        DBGrid1->setCurrentIndex(m_filter->index(n - 1, 0));
}

void TFRezervacije::poruka(const QString& tekst)
{
    Label52->setText(tekst);
    Timer1->start();
}

void TFRezervacije::OPCIJA25Click()
{
    RezervacijePosao::Unos u;
    u.datum = DateEdit1->date();
    u.vreme = MaskEdit1->text();
    u.sto = Edit3->text();
    u.ime = Edit2->text();
    u.gosti = Edit4->text();
    u.telefon = Edit6->text();
    // snimi returns one of three outcomes: a message for a rejected entry (shown in the red label,
    // fields kept), an error (shown in a dialog), or success.
    const RezervacijePosao::Rezultat r = RezervacijePosao::snimi(DM->veza(), u);
    if (!r.poruka.isEmpty()) {
        poruka(r.poruka);
        // Matches both the field and the exact message text. Only an occupied table moves focus to
        // the table field and reloads the list, so the clashing reservations are visible.
        if (r.polje == RezervacijePosao::Polje::Sto && r.poruka == RezervacijePosao::PORUKA_ZAUZET) {
            Edit3->setFocus();
            Edit3->selectAll();
            otvoriListu();
        }
        return;
    }
    if (!r.ok) {
        Poruke::greska(r.greska, this);
        return;
    }
    Edit2->clear();
    Edit3->clear();
    Edit6->clear();
    // After a save, the date is kept and the time becomes now. Otkaži also resets the date to
    // today.
    Edit4->setText(QStringLiteral("1"));
    MaskEdit1->setText(Sat::vreme().toString(QStringLiteral("HH:mm")));
    otvoriListu();
}

// Entry defaults: empty guest, table and phone, 1 guest, today's date, the current time. pripremi
// relies on this for a fresh screen.
void TFRezervacije::OPCIJA26Click()
{
    Edit2->clear();
    Edit3->clear();
    Edit6->clear();
    Edit4->setText(QStringLiteral("1"));
    DateEdit1->setDate(Sat::danas());
    MaskEdit1->setText(Sat::vreme().toString(QStringLiteral("HH:mm")));
}

void TFRezervacije::OPCIJA27Click()
{
    // Deletes by the current row's rbr, or 0 when there is no row; what obrisi does with 0 is up
    // to obrisi. The list reloads either way.
    const RezervacijePosao::Rezultat r = RezervacijePosao::obrisi(DM->veza(), tekucaRezervacija());
    if (!r.ok)
        Poruke::greska(r.greska, this);
    otvoriListu();
}

void TFRezervacije::GradBtn12Click()
{
    accept();
}

void TFRezervacije::DateEdit1Change()
{
    DateEdit2->setDate(DateEdit1->date());
}

void TFRezervacije::DateEdit2Change()
{
    otvoriListu();
}

void TFRezervacije::showEvent(QShowEvent* e)
{
    ZaobljeniDijalog::showEvent(e);
    // Fades the window in from almost transparent over 100 ms. The animation deletes itself when
    // stopped, so each show creates and frees its own.
    auto* a = new QPropertyAnimation(this, "windowOpacity", this);
    a->setStartValue(0.01);
    a->setEndValue(1.0);
    a->setDuration(100);
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

bool TFRezervacije::eventFilter(QObject* o, QEvent* e)
{
    // A tap on the table or guest field selects its text.
    if ((o == Edit3 || o == Edit4) && e->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, static_cast<QLineEdit*>(o), &QLineEdit::selectAll);
    // The base filter's result is returned, so the tap still reaches the field.
    return ZaobljeniDijalog::eventFilter(o, e);
}
