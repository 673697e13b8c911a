/*
 * Builds the screen of articles sold on web-delivery bills: a title row with the day, a name
 * filter over one grid, and a bar with the keyboard, print and close buttons. pripremi reads the
 * business-day window for the day from the working-hours setting and loads
 * DostavaWwwPosao::prodato into m_model. The grid shows m_model through m_filter, while both print
 * items take prodato(), the model's own set, together with the day text in Label1. One instance is
 * kept in g_instanca, and otvori reuses it, moving it to a new parent when the caller differs.
 */
#include "kod/ekrani/dokumenti/kod_fprodato_www.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/baza.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/ekrani/zajednicko/mreza_kolone.h"
#include "kod/posao/dokumenti/dostava_www_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/kraj_dana/poslovni_dan.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A QPointer goes back to null when the dialog is deleted, so instanca builds a fresh one on the
// next call instead of returning a dangling pointer.
QPointer<TFProdato_WWW> g_instanca;

} // namespace

TFProdato_WWW::TFProdato_WWW(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FProdato_WWW"));
    resize(1000, 700);
    setStyleSheet(QStringLiteral("TFProdato_WWW { background: white; }"));
    auto* v = new QVBoxLayout(this);
    auto* vrh = new QHBoxLayout;
    Label3 = new QLabel(QStringLiteral("Prodato - Dostava www"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    Dodir::prevlacenje(Label3, this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    vrh->addWidget(Label3, 1);
    vrh->addWidget(Label1);
    v->addLayout(vrh);

    auto* f = new QHBoxLayout;
    Edit39 = new QLineEdit(this);
    Edit39->setObjectName(QStringLiteral("Edit39"));
    Edit39->setMaxLength(40);
    Edit39->setMinimumHeight(32);
    Edit39->setFixedWidth(260);
    f->addWidget(new QLabel(QStringLiteral("Naziv :"), this));
    f->addWidget(Edit39);
    f->addStretch();
    v->addLayout(f);

    DBGrid35 = new QTableView(this);
    DBGrid35->setObjectName(QStringLiteral("DBGrid35"));
    v->addWidget(DBGrid35, 1);

    auto* dole = new QHBoxLayout;
    GradBtnT = Dodir::dugme(this, QStringLiteral("GradBtnT"), QStringLiteral("T"), 52, 52);
    GradBtn13 = Dodir::dugme(this, QStringLiteral("GradBtn13"), QStringLiteral("štampa"), 120, 52);
    GradBtn12 = Dodir::dugme(this, QStringLiteral("GradBtn12"), QStringLiteral("Završi"), 120, 52);
    dole->addWidget(GradBtnT);
    dole->addStretch();
    dole->addWidget(GradBtn13);
    dole->addWidget(GradBtn12);
    v->addLayout(dole);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The A4 item shows a preview, and the POS item sends the report straight to the register
    // printer.
    PopupMenu1->addAction(QStringLiteral("Štampa - A4"), this, &TFProdato_WWW::MenuItemA4Click)
        ->setObjectName(QStringLiteral("MenuItem1"));
    PopupMenu1->addAction(QStringLiteral("Štampa - Pos print"), this, &TFProdato_WWW::MenuItemPosClick)
        ->setObjectName(QStringLiteral("MenuItem5"));

    m_model = new SkupModel(this);
    m_filter = new SkupFilter(this);
    m_filter->setSourceModel(m_model);
    Mreza::podesi(DBGrid35, m_filter, true, Mreza::Podebljano::Uvek);
    Mreza::kolone(DBGrid35, m_model, {{QStringLiteral("SifraRobe"), QStringLiteral("Sifra")},
                                      {QStringLiteral("Naziv"), QStringLiteral("Naziv")},
                                      {QStringLiteral("JM"), QStringLiteral("JM")},
                                      {QStringLiteral("PRODATO"), QStringLiteral("Prodato")},
                                      {QStringLiteral("Cena"), QStringLiteral("Cena")},
                                      {QStringLiteral("UKUPNO"), QStringLiteral("UKUPNO")}});
    // Only Cena and UKUPNO get the two-decimal format; PRODATO and the other columns show as the
    // model gives them.
    for (const char* k : {"Cena", "UKUPNO"})
        m_model->postaviFormat(QString::fromLatin1(k), [](const QVariant& x) { return Formati::dveDecimale(x.toDouble()); });
    Mreza::filterPolje(Edit39, m_filter, QStringLiteral("Naziv"), SkupFilter::Nacin::Sadrzi);
    connect(Edit39, &QLineEdit::returnPressed, Edit39, &QLineEdit::clear);
    // Registered under KOD_NAZIV so the on-screen keyboard opened with the T button can type into
    // the name filter.
    Tastatura::registruj(KOD_NAZIV, Edit39);

    connect(GradBtnT, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    // The menu opens with its corner at the button's top-left point, over the button rather than
    // below it.
    connect(GradBtn13, &QPushButton::clicked, this,
            [this] { PopupMenu1->popup(GradBtn13->mapToGlobal(QPoint(0, 0))); });
    connect(GradBtn12, &QPushButton::clicked, this, &TFProdato_WWW::GradBtn12Click);
}

TFProdato_WWW::~TFProdato_WWW() = default;

TFProdato_WWW* TFProdato_WWW::instanca(QWidget* parent)
{
    // Created only when no live instance exists; the parent matters only on that first call.
    if (!g_instanca)
        g_instanca = new TFProdato_WWW(parent);
    return g_instanca;
}

void TFProdato_WWW::otvori(QWidget* parent, const QSqlDatabase& db, const QDate& dan)
{
    TFProdato_WWW* f = instanca(parent);
    // Passing the current window flags keeps the borderless dialog look, because setParent with a
    // parent alone resets a widget's window flags.
    if (parent && f->parentWidget() != parent)
        f->setParent(parent, f->windowFlags());
    f->pripremi(db, dan);
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    f->raise();
}

void TFProdato_WWW::pripremi(const QSqlDatabase& db, const QDate& dan)
{
    m_db = db;
    // When no window comes back for the day, the model keeps whatever rows it held before, but
    // Label1 still shows the new day.
    if (const auto p = PoslovniDan::prozor(dan, PODESAVANJA().RADNO_VREME)) {
        Ekran::citaj(this, [&] { m_model->postavi(DostavaWwwPosao::prodato(m_db, *p)); });
    }
    Label1->setText(Formati::datum(dan));
}

const Skup& TFProdato_WWW::prodato() const
{
    return m_model->skup();
}

void TFProdato_WWW::MenuItemA4Click()
{
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(this));
    // The false argument chooses the A4 layout of the report; the preview opens only when filling
    // the report succeeds.
    if (IzvestajiPosao::napuni(r, DostavaWwwPosao::izvestaj(prodato(), Label1->text(), false)))
        IzvestajStampa::pregled(r, this);
}

void TFProdato_WWW::MenuItemPosClick()
{
    const IzvestajiPosao::Izlaz i = DostavaWwwPosao::izvestaj(prodato(), Label1->text(), true);
    // An empty output stops here, so nothing reaches the printer.
    if (i.prazan())
        return;
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(this));
    if (IzvestajiPosao::napuni(r, i))
        IzvestajStampa::stampaj(r, PODESAVANJA().PRT_KASA_IME, PODESAVANJA().PRT_KASA, 1, this);
}

void TFProdato_WWW::GradBtn12Click()
{
    // otvori shows the screen application-modal, so it normally closes with accept; either way the
    // instance stays alive for the next otvori.
    if (isModal())
        accept();
    else
        hide();
}
