/*
 * Builds and runs the web-delivery bills screen. DostavaWwwPosao reads a list of bills, and the
 * selected bill's items appear below it. Three fields narrow that list locally through one
 * SkupFilter. Every change of the current row, and every relayout of the filter, goes through
 * racunPromenjen, which re-reads the items and writes the bill's date into Label2. "Artikli" reads
 * that date back, reloads the list on the same row and hands the date to TFProdato_WWW. The screen
 * is one QPointer-held instance, so m_db and the filter texts stay between openings.
 */
#include "kod/ekrani/dokumenti/kod_fizdatiracuni_www.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/baza.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/dokumenti/kod_fprodato_www.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/ekrani/zajednicko/mreza_kolone.h"
#include "kod/posao/dokumenti/dostava_www_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// QPointer turns null when the widget is deleted, so instanca then builds a new screen instead of
// returning a dangling pointer.
QPointer<TFIzdatiRacuni_WWW> g_instanca;

// All three filter fields share this size: at most 10 characters, 140 pixels wide and at least 32
// high.
QLineEdit* polje(QWidget* r, const char* ime)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMaxLength(10);
    e->setMinimumHeight(32);
    e->setFixedWidth(140);
    return e;
}

QString novac(const QVariant& v)
{
    return Formati::dveDecimale(v.toDouble());
}

} // namespace

TFIzdatiRacuni_WWW::TFIzdatiRacuni_WWW(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FIzdatiRacuni_WWW"));
    resize(1100, 760);
    setStyleSheet(QStringLiteral("TFIzdatiRacuni_WWW { background: white; }"));
    auto* v = new QVBoxLayout(this);
    auto* vrh = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Izdati računi - Dostava www"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    Dodir::prevlacenje(Label1, this);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    vrh->addWidget(Label1, 1);
    vrh->addWidget(Label2);
    v->addLayout(vrh);

    auto* f = new QHBoxLayout;
    Edit22 = polje(this, "Edit22");
    Edit23 = polje(this, "Edit23");
    Edit24 = polje(this, "Edit24");
    f->addWidget(new QLabel(QStringLiteral("Datum :"), this));
    f->addWidget(Edit22);
    f->addWidget(new QLabel(QStringLiteral("Ukupno :"), this));
    f->addWidget(Edit23);
    f->addWidget(new QLabel(QStringLiteral("Naplatio :"), this));
    f->addWidget(Edit24);
    f->addStretch();
    v->addLayout(f);

    DBGrid4 = new QTableView(this);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid5 = new QTableView(this);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    v->addWidget(DBGrid4, 3);
    v->addWidget(DBGrid5, 2);

    auto* dole = new QHBoxLayout;
    GradBtnT = Dodir::dugme(this, QStringLiteral("GradBtnT"), QStringLiteral("T"), 52, 52);
    GradBtn13 = Dodir::dugme(this, QStringLiteral("GradBtn13"), QStringLiteral("Artikli"), 120, 52);
    GradBtn12 = Dodir::dugme(this, QStringLiteral("GradBtn12"), QStringLiteral("Završi"), 120, 52);
    dole->addWidget(GradBtnT);
    dole->addStretch();
    dole->addWidget(GradBtn13);
    dole->addWidget(GradBtn12);
    v->addLayout(dole);

    m_racuni = new SkupModel(this);
    m_racuniF = new SkupFilter(this);
    m_racuniF->setSourceModel(m_racuni);
    m_stavke = new SkupModel(this);
    m_stavkeF = new SkupFilter(this);
    m_stavkeF->setSourceModel(m_stavke);
    // The grids show the filter, not the model, so selected row numbers are the filter's rows;
    // column numbers are later looked up on the model and used on those rows.
    Mreza::podesi(DBGrid4, m_racuniF, true, Mreza::Podebljano::Uvek);
    Mreza::podesi(DBGrid5, m_stavkeF, true, Mreza::Podebljano::Uvek);
    Mreza::kolone(DBGrid4, m_racuni, {{QStringLiteral("BrojDokumenta"), QStringLiteral("Br. dok.")},
                                      {QStringLiteral("DatumDokumenta"), QStringLiteral("Datum")},
                                      {QStringLiteral("VremeDokumenta"), QStringLiteral("Vreme")},
                                      {QStringLiteral("konobar"), QStringLiteral("Naplatio")},
                                      {QStringLiteral("Ukupno"), QStringLiteral("Ukupno")},
                                      {QStringLiteral("Kes"), QStringLiteral("Gotovina")},
                                      {QStringLiteral("Kartica"), QStringLiteral("Kartica")},
                                      {QStringLiteral("Cek"), QStringLiteral("Cek")},
                                      {QStringLiteral("NaCekanju"), QStringLiteral("Na cekanju")},
                                      {QStringLiteral("NAPOMENA"), QStringLiteral("Napomena")}});
    for (const char* k : {"Ukupno", "Kes", "Kartica", "Cek", "NaCekanju"})
        m_racuni->postaviFormat(QString::fromLatin1(k), novac);
    Mreza::kolone(DBGrid5, m_stavke, {{QStringLiteral("SifraRobe"), QStringLiteral("Šifra artikla")},
                                      {QStringLiteral("ImeRobe"), QStringLiteral("Naziv")},
                                      {QStringLiteral("Kolicina"), QStringLiteral("Kolicina")},
                                      {QStringLiteral("Cena"), QStringLiteral("Cena")},
                                      {QStringLiteral("UKP"), QStringLiteral("UKP")}});
    m_stavke->postaviFormat(QStringLiteral("UKP"), novac);

    // The three filters share the list's one filter; a click in any empties all.
    Mreza::filterPolje(Edit22, m_racuniF, QStringLiteral("DATUM_P"));
    // Edit23 matches by prefix, so typing "12" keeps only the rows whose UK_P text begins with
    // "12"; the other two fields use Mreza::filterPolje's default matching.
    Mreza::filterPolje(Edit23, m_racuniF, QStringLiteral("UK_P"), SkupFilter::Nacin::Pocinje);
    Mreza::filterPolje(Edit24, m_racuniF, QStringLiteral("konobar"));
    // Tapping one field empties the other two, so one criterion at a time narrows the shared
    // filter; Enter empties all three and brings back the whole list.
    for (QLineEdit* e : {Edit22, Edit23, Edit24}) {
        Dodir::klik(e, [this, e] {
            for (QLineEdit* d : {Edit22, Edit23, Edit24}) {
                if (d != e)
                    d->clear();
            }
        });
        connect(e, &QLineEdit::returnPressed, this, [this] {
            for (QLineEdit* d : {Edit22, Edit23, Edit24})
                d->clear();
        });
    }
    Tastatura::registruj(KOD_DATUM, Edit22, 0, Tastatura::Klik, false);
    Tastatura::registruj(KOD_UKUPNO, Edit23, 0, Tastatura::Klik, false);
    Tastatura::registruj(KOD_NAPLATIO, Edit24);

    // Following both the row moves and a filter relayout keeps the items and the date from
    // describing a bill the grid no longer marks.
    connect(DBGrid4->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { racunPromenjen(); });
    connect(m_racuniF, &QAbstractItemModel::layoutChanged, this, [this] { racunPromenjen(); });
    connect(GradBtnT, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    connect(GradBtn13, &QPushButton::clicked, this, &TFIzdatiRacuni_WWW::GradBtn13Click);
    connect(GradBtn12, &QPushButton::clicked, this, &TFIzdatiRacuni_WWW::GradBtn12Click);
}

TFIzdatiRacuni_WWW::~TFIzdatiRacuni_WWW() = default;

// Later calls ignore `parent` and return the existing screen; otvori reparents it when needed.
TFIzdatiRacuni_WWW* TFIzdatiRacuni_WWW::instanca(QWidget* parent)
{
    if (!g_instanca)
        g_instanca = new TFIzdatiRacuni_WWW(parent);
    return g_instanca;
}

void TFIzdatiRacuni_WWW::otvori(QWidget* parent, const QSqlDatabase& db)
{
    TFIzdatiRacuni_WWW* f = instanca(parent);
    // The current window flags are passed back in, because QWidget::setParent with a parent alone
    // resets them and the window would lose its borderless style.
    if (parent && f->parentWidget() != parent)
        f->setParent(parent, f->windowFlags());
    f->pripremi(db);
    // Uses show() rather than exec(), so otvori returns at once while the rest of the application
    // stays blocked.
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
}

void TFIzdatiRacuni_WWW::pripremi(const QSqlDatabase& db)
{
    m_db = db;
    ucitaj();
    // The newest bill.
    if (m_racuniF->rowCount() > 0)
        DBGrid4->setCurrentIndex(m_racuniF->index(m_racuniF->rowCount() - 1, 0));
    // Called directly because setCurrentIndex emits no currentRowChanged when the row is already
    // current or the list is empty; without this call the items of an earlier opening would stay.
    racunPromenjen();
}

void TFIzdatiRacuni_WWW::ucitaj()
{
    // The model is replaced by the full bill list, and the filter fields keep narrowing it.
    Ekran::citaj(this, [&] { m_racuni->postavi(DostavaWwwPosao::racuni(m_db)); });
}

void TFIzdatiRacuni_WWW::racunPromenjen()
{
    const QModelIndex i = DBGrid4->currentIndex();
    int bd = 0;
    QDate dan;
    if (i.isValid()) {
        // The model's column number is used on the filter's row, and VrednostRole gives the stored
        // value rather than the formatted text.
        bd = m_racuniF->index(i.row(), m_racuni->kolona(QStringLiteral("BrojDokumenta")))
                 .data(SkupModel::VrednostRole).toInt();
        dan = m_racuniF->index(i.row(), m_racuni->kolona(QStringLiteral("DatumDokumenta")))
                  .data(SkupModel::VrednostRole).toDate();
    }
    Label2->setText(dan.isValid() ? Formati::datum(dan) : QString());
    // Logged only: it follows the selected row; the list's own read shows the message.
    Baza::citaj(QString(), [&] { m_stavke->postavi(bd ? DostavaWwwPosao::stavke(m_db, bd) : Skup()); });
}

void TFIzdatiRacuni_WWW::GradBtn13Click()
{
    // This parses the label that racunPromenjen filled, so it depends on Formati::datum writing
    // dd.MM.yyyy. An empty label (no bill selected) makes the button do nothing.
    const QDate dan = QDate::fromString(Label2->text(), QStringLiteral("dd.MM.yyyy"));
    if (!dan.isValid())
        return;
    // The list again, on the same bill.
    const QModelIndex i = DBGrid4->currentIndex();
    // Only the row position is kept, not the bill number; if the reloaded list is shorter, the
    // selection is left as the reload set it.
    const int red = i.isValid() ? i.row() : -1;
    ucitaj();
    if (red >= 0 && red < m_racuniF->rowCount())
        DBGrid4->setCurrentIndex(m_racuniF->index(red, 0));
    racunPromenjen();
    TFProdato_WWW::otvori(this, m_db, dan);
}

void TFIzdatiRacuni_WWW::GradBtn12Click()
{
    // After otvori the screen is modal, so accept hides it and sets its result. A screen shown any
    // other way is only hidden.
    if (isModal())
        accept();
    else
        hide();
}
