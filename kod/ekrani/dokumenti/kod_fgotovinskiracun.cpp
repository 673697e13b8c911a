/*
 * Shows a single-instance dialog that lists a year's bills for the mode it was opened in
 * (Gotovinski or Virman), with the items of the selected bill below. CheckBox1 selects whether the
 * list shows bills not yet issued or those already issued. otvori passes the mode and the opener's
 * session, and pripremi and FormShow reset the fields and rebuild the list through CheckBox1Click
 * or Edit3Change, both of which end in ucitaj. For an unissued bill, stampaj first writes the
 * issue through izdaj from the partner, slip, account and note fields, then prints by the chosen
 * route and reloads; an issued bill is only printed. The correction panel, Panel9, is filled from
 * the selected row and saved through izmeni.
 */
#include "kod/ekrani/dokumenti/kod_fgotovinskiracun.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_strane.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/ljudi/kod_fpartneri.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/ekrani/zajednicko/mreza_kolone.h"
#include "kod/posao/dokumenti/fakture_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/boje.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"
#include "platforma/izvestaj.h"
#include "platforma/sat.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace FakturePosao;

namespace {

// Keyboard codes of the fields outside the code table (Edit2 is code 8).
constexpr int KOD_GODINA = 43001;
constexpr int KOD_FILTER_PARTNER = 43002;
constexpr int KOD_FILTER_DATUM = 43003;
constexpr int KOD_NAPOMENA = 43004;     // Edit4 -> Edit8 -> Edit9
constexpr int KOD_NAPOMENA1 = 43005;
constexpr int KOD_NAPOMENA2 = 43006;
constexpr int KOD_ISECAK_IZMENA = 43007;  // Edit6 -> Edit7 -> Edit10 -> Edit11
constexpr int KOD_NAPOMENA_IZMENA = 43008;
constexpr int KOD_NAPOMENA1_IZMENA = 43009;
constexpr int KOD_NAPOMENA2_IZMENA = 43010;

const QColor CRVENA = Boje::izBgr(0x0000FF);

// A weak pointer to the one dialog. It becomes null when the dialog is destroyed, and instanca
// then builds a new one.
QPointer<TFGotovinskiRacun> g_instanca;

// Builds a line edit at least 40 px high with the given maximum length. A width of 0 leaves it
// free to stretch.
QLineEdit* polje(QWidget* r, const char* ime, int duzina, int sirina = 0)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMaxLength(duzina);
    e->setMinimumHeight(40);
    if (sirina)
        e->setFixedWidth(sirina);
    return e;
}

// The session of the screen that opens the invoices (sales or end of day).
Sesija sesijaOtvaraca(QWidget* w)
{
    // Walks up the parent chain from the opener. The first TFRacun or TFKrajDana found supplies
    // the session, and if none is found a default Sesija is returned.
    for (; w; w = w->parentWidget()) {
        if (auto* r = qobject_cast<TFRacun*>(w))
            return r->sesija();
        if (auto* k = qobject_cast<TFKrajDana*>(w))
            return k->sesija();
    }
    return Sesija{};
}

} // namespace

using StraneKrajDana::natpis;

TFGotovinskiRacun::TFGotovinskiRacun(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FGotovinskiRacun"));
    resize(1180, 960);
    setStyleSheet(QStringLiteral("TFGotovinskiRacun { background: white; }"));
    auto* v = new QVBoxLayout(this);
    v->setSpacing(4);

    // Title strip, also the drag handle.
    auto* vrh = new QWidget(this);
    vrh->setAutoFillBackground(true);
    {
        QPalette p = vrh->palette();
        p.setColor(QPalette::Window, Boje::izBgr(3552822));
        vrh->setPalette(p);
    }
    auto* hv = new QHBoxLayout(vrh);
    Label1 = natpis(vrh, "Label1");
    StraneKrajDana::oboji(Label1, Qt::white);
    QFont f = Label1->font();
    f.setPointSize(14);
    f.setBold(true);
    Label1->setFont(f);
    Image17 = natpis(vrh, "Image17");
    hv->addWidget(Label1);
    hv->addWidget(Image17, 1);
    Dodir::prevlacenje(Image17, this);
    v->addWidget(vrh);

    auto* godina = new QHBoxLayout;
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setMinimumHeight(32);
    Edit3 = polje(this, "Edit3", 4, 70);
    // At most four digits. The list reloads only once all four are present (Edit3Change).
    Edit3->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), Edit3));
    // Only the starting text. pripremi, which runs before show, still reads it into m_godina on
    // the first opening. FormShow then sets the current year, and that change reloads the list.
    Edit3->setText(QStringLiteral("2016"));
    godina->addWidget(CheckBox1);
    godina->addSpacing(30);
    godina->addWidget(new QLabel(QStringLiteral("Godina"), this));
    godina->addWidget(Edit3);
    godina->addStretch();
    v->addLayout(godina);

    auto* filteri = new QHBoxLayout;
    filteri->addWidget(natpis(this, "LabelRacuni", QStringLiteral("<b>Računi</b>")));
    filteri->addStretch();
    filteri->addWidget(new QLabel(QStringLiteral("Gost :"), this));
    Edit1 = polje(this, "Edit1", 50, 220);
    filteri->addWidget(Edit1);
    filteri->addWidget(new QLabel(QStringLiteral("Datum :"), this));
    Edit5 = polje(this, "Edit5", 10, 120);
    filteri->addWidget(Edit5);
    v->addLayout(filteri);
    DBGrid4 = new QTableView(this);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    v->addWidget(DBGrid4, 3);
    v->addWidget(new QLabel(QStringLiteral("<b>Stavke računa</b>"), this));
    DBGrid5 = new QTableView(this);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    v->addWidget(DBGrid5, 2);

    // The issue area.
    PanelIzdavanje = new QWidget(this);
    PanelIzdavanje->setObjectName(QStringLiteral("PanelIzdavanje"));
    {
        auto* g = new QGridLayout(PanelIzdavanje);
        g->setContentsMargins(0, 0, 0, 0);
        Label56 = natpis(PanelIzdavanje, "Label56");
        Label56->setFont(f);
        g->addWidget(Label56, 0, 0, 1, 4);
        g->addWidget(new QLabel(QStringLiteral("Gost - Partner :"), PanelIzdavanje), 1, 0);
        GradBtn20 = Dodir::dugme(PanelIzdavanje, QStringLiteral("GradBtn20"), QStringLiteral("..."), 60, 40);
        g->addWidget(GradBtn20, 1, 1);
        auto* partner = new QVBoxLayout;
        SIFRA_P = natpis(PanelIzdavanje, "SIFRA_P");
        NAZIV_P = natpis(PanelIzdavanje, "NAZIV_P");
        ADRESA_P = natpis(PanelIzdavanje, "ADRESA_P");
        PIB_P = natpis(PanelIzdavanje, "PIB_P");
        auto* prvi = new QHBoxLayout;
        prvi->addWidget(SIFRA_P);
        prvi->addWidget(NAZIV_P, 1);
        partner->addLayout(prvi);
        partner->addWidget(ADRESA_P);
        partner->addWidget(PIB_P);
        g->addLayout(partner, 1, 2, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("Broj fiskalnog isečka :"), PanelIzdavanje), 3, 0);
        Edit2 = polje(PanelIzdavanje, "Edit2", 9, 160);
        // The slip number takes up to nine digits; the same rule holds for Edit6 on the correction
        // panel.
        Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), Edit2));
        g->addWidget(Edit2, 3, 1, 1, 2, Qt::AlignLeft);
        g->addWidget(new QLabel(QStringLiteral("Tekući račun :"), PanelIzdavanje), 1, 3);
        DBGrid1 = new QTableView(PanelIzdavanje);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setFixedHeight(110);
        g->addWidget(DBGrid1, 2, 3, 3, 1);
        Panel5 = new QWidget(PanelIzdavanje);
        Panel5->setObjectName(QStringLiteral("Panel5"));
        auto* h5 = new QHBoxLayout(Panel5);
        h5->setContentsMargins(0, 0, 0, 0);
        h5->addWidget(new QLabel(QStringLiteral("Valuta plaćanja :"), Panel5));
        // This date is shown only in Virman mode (Panel5), and stampaj reads it only then.
        DATUM_VALUTE = StraneKrajDana::datum(Panel5, "DATUM_VALUTE");
        h5->addWidget(DATUM_VALUTE);
        h5->addStretch();
        g->addWidget(Panel5, 4, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Napomena"), PanelIzdavanje), 5, 0);
        Edit4 = polje(PanelIzdavanje, "Edit4", 100);
        Edit8 = polje(PanelIzdavanje, "Edit8", 100);
        Edit9 = polje(PanelIzdavanje, "Edit9", 100);
        g->addWidget(Edit4, 5, 1, 1, 3);
        g->addWidget(Edit8, 6, 1, 1, 3);
        g->addWidget(Edit9, 7, 1, 1, 3);
        g->setColumnStretch(2, 1);
        g->setColumnStretch(3, 1);
    }
    v->addWidget(PanelIzdavanje);

    // What covers it: the issued list's message and the edit panel.
    Panel8 = new QWidget(this);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    {
        auto* v8 = new QVBoxLayout(Panel8);
        v8->setContentsMargins(0, 0, 0, 0);
        Label10 = natpis(Panel8, "Label10");
        Label10->setFont(f);
        v8->addWidget(Label10);
        Panel9 = new QWidget(Panel8);
        Panel9->setObjectName(QStringLiteral("Panel9"));
        auto* g = new QGridLayout(Panel9);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(new QLabel(QStringLiteral("Gost - Partner :"), Panel9), 0, 0);
        GradBtn21 = Dodir::dugme(Panel9, QStringLiteral("GradBtn21"), QStringLiteral("..."), 60, 40);
        g->addWidget(GradBtn21, 0, 1);
        SIFRA_P_GR1 = natpis(Panel9, "SIFRA_P_GR1");
        NAZIV_P_GR1 = natpis(Panel9, "NAZIV_P_GR1");
        ADRESA_P_GR1 = natpis(Panel9, "ADRESA_P_GR1");
        PIB_P_GR1 = natpis(Panel9, "PIB_P_GR1");
        auto* partner = new QVBoxLayout;
        auto* prvi = new QHBoxLayout;
        prvi->addWidget(SIFRA_P_GR1);
        prvi->addWidget(NAZIV_P_GR1, 1);
        partner->addLayout(prvi);
        partner->addWidget(ADRESA_P_GR1);
        partner->addWidget(PIB_P_GR1);
        g->addLayout(partner, 0, 2, 2, 2);
        g->addWidget(new QLabel(QStringLiteral("Broj fiskalnog isečka :"), Panel9), 2, 0);
        Edit6 = polje(Panel9, "Edit6", 9, 160);
        Edit6->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), Edit6));
        g->addWidget(Edit6, 2, 1, 1, 2, Qt::AlignLeft);
        g->addWidget(new QLabel(QStringLiteral("Datum prometa dobara :"), Panel9), 3, 0);
        DATUM_VALUTE2 = StraneKrajDana::datum(Panel9, "DATUM_VALUTE2");
        g->addWidget(DATUM_VALUTE2, 3, 1, 1, 2, Qt::AlignLeft);
        g->addWidget(new QLabel(QStringLiteral("Datum plaćanja :"), Panel9), 4, 0);
        DATUM_VALUTE1 = StraneKrajDana::datum(Panel9, "DATUM_VALUTE1");
        g->addWidget(DATUM_VALUTE1, 4, 1, 1, 2, Qt::AlignLeft);
        g->addWidget(new QLabel(QStringLiteral("Napomena :"), Panel9), 5, 0);
        Edit7 = polje(Panel9, "Edit7", 100);
        Edit10 = polje(Panel9, "Edit10", 100);
        Edit11 = polje(Panel9, "Edit11", 100);
        g->addWidget(Edit7, 5, 1, 1, 3);
        g->addWidget(Edit10, 6, 1, 1, 3);
        g->addWidget(Edit11, 7, 1, 1, 3);
        OPCIJA26 = Dodir::dugme(Panel9, QStringLiteral("OPCIJA26"), QStringLiteral("Snimi izmenu"), 150, 46);
        g->addWidget(OPCIJA26, 8, 3, Qt::AlignRight);
        g->setColumnStretch(3, 1);
        v8->addWidget(Panel9);
        Panel4 = natpis(Panel8, "Panel4");
        Panel4->setAlignment(Qt::AlignCenter);
        v8->addWidget(Panel4);
        v8->addStretch();
    }
    v->addWidget(Panel8);

    auto* dole = new QHBoxLayout;
    Label52 = natpis(this, "Label52");
    StraneKrajDana::oboji(Label52, CRVENA);
    SpeedButton3 = Dodir::dugme(this, QStringLiteral("SpeedButton3"), QStringLiteral("Izmena"), 110, 52);
    OPCIJA24 = Dodir::dugme(this, QStringLiteral("OPCIJA24"), QStringLiteral("T"), 60, 52);
    OPCIJA27 = Dodir::dugme(this, QStringLiteral("OPCIJA27"), QStringLiteral("Otkaži"), 110, 52);
    GradBtn13 = Dodir::dugme(this, QStringLiteral("GradBtn13"), QStringLiteral("Štampaj"), 120, 52);
    GradBtn12 = Dodir::dugme(this, QStringLiteral("GradBtn12"), QStringLiteral("Završi"), 120, 52);
    dole->addWidget(Label52, 1);
    for (QPushButton* b : {SpeedButton3, OPCIJA24, OPCIJA27, GradBtn13, GradBtn12})
        dole->addWidget(b);
    v->addLayout(dole);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    MenuItem1 = PopupMenu1->addAction(QStringLiteral("Štampa - A4"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem2 = PopupMenu1->addAction(QStringLiteral("Štampa - POS printer"));
    MenuItem2->setObjectName(QStringLiteral("MenuItem2"));
    MenuItem3 = PopupMenu1->addAction(QStringLiteral("Štampa - FP (HCP)"));
    MenuItem3->setObjectName(QStringLiteral("MenuItem3"));
    {
        QFont mf = PopupMenu1->font();
        mf.setPointSize(14);
        PopupMenu1->setFont(mf);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // status() starts or restarts this delay, and its timeout clears Label52, so each message
    // stays three seconds after the latest one.
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, [this] { Label52->clear(); });

    // Lists.
    m_racuni = new SkupModel(this);
    m_racuniF = new SkupFilter(this);
    m_racuniF->setSourceModel(m_racuni);
    m_stavke = new SkupModel(this);
    m_stavkeF = new SkupFilter(this);
    m_stavkeF->setSourceModel(m_stavke);
    m_tekuci = new SkupModel(this);
    m_tekuciF = new SkupFilter(this);
    m_tekuciF->setSourceModel(m_tekuci);
    // Each grid shows a filter model over its SkupModel. A grid index must be mapped to the source
    // (as red() and stampaj do) before rows of the Skup are read.
    Mreza::podesi(DBGrid4, m_racuniF, true, Mreza::Podebljano::Uvek);
    Mreza::podesi(DBGrid5, m_stavkeF, false);
    Mreza::podesi(DBGrid1, m_tekuciF, false);
    const auto dveDecimale = [](const QVariant& x) { return Formati::dveDecimale(x.toDouble()); };
    for (const char* k : {"Ukupno", "Kes", "Kartica", "Cek"})
        m_racuni->postaviFormat(QString::fromLatin1(k), dveDecimale);
    m_stavke->postaviFormat(QStringLiteral("UKP"), dveDecimale);
    m_stavke->postaviFormat(QStringLiteral("Cena"), dveDecimale);
    // The columns shown, kept over every reopening.  The items' staff name
    // comes after the item's own KONOBAR column, hence "konobar_1".
    Mreza::kolone(DBGrid4, m_racuni,
                  {{QStringLiteral("ImeKomintenta"), QStringLiteral("Gost")},
                   {QStringLiteral("BrojDokumenta"), QStringLiteral("Br. dok.")},
                   {QStringLiteral("D_DOK"), QStringLiteral("Datum")},
                   {QStringLiteral("VremeDokumenta"), QStringLiteral("Vreme")},
                   {QStringLiteral("BrGotovinski"), QStringLiteral("Br. got.rač.")},
                   {QStringLiteral("BrVirman"), QStringLiteral("Br.fakt.")},
                   {QStringLiteral("BrFiskalnogIsecka"), QStringLiteral("Br. fisc. is.")},
                   {QStringLiteral("konobar"), QStringLiteral("Naplatio")},
                   {QStringLiteral("Ukupno"), QStringLiteral("Ukupno")},
                   {QStringLiteral("Kes"), QStringLiteral("Gotovina")},
                   {QStringLiteral("Kartica"), QStringLiteral("Kartica")},
                   {QStringLiteral("Cek"), QStringLiteral("Cek")}});
    Mreza::kolone(DBGrid5, m_stavke,
                  {{QStringLiteral("ImeRobe"), QStringLiteral("Naziv")},
                   {QStringLiteral("Kolicina"), QStringLiteral("Kolicina")},
                   {QStringLiteral("Cena"), QStringLiteral("Cena")},
                   {QStringLiteral("UKP"), QStringLiteral("UKP")},
                   {QStringLiteral("konobar_1"), QStringLiteral("Izbacio na sank")}});
    Mreza::kolone(DBGrid1, m_tekuci,
                  {{QStringLiteral("TEKUCIRACUN"), QStringLiteral("TEKUCIRACUN")},
                   {QStringLiteral("Banka"), QStringLiteral("Banka")}});
    for (QTableView* g : {DBGrid4, DBGrid5, DBGrid1})
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    // Edit2 by the code table (8), the rest from the screen's own range.
    Tastatura::prijaviEkran(this);
    Tastatura::registruj(KOD_GODINA, Edit3, 0, Tastatura::Klik, false);
    Tastatura::registruj(KOD_FILTER_PARTNER, Edit1);
    Tastatura::registruj(KOD_FILTER_DATUM, Edit5, 0, Tastatura::Klik, false);
    // Each registration names the code of the next field, so the three note fields on each panel
    // follow one another; 0 ends a chain.
    Tastatura::registruj(KOD_NAPOMENA, Edit4, KOD_NAPOMENA1, Tastatura::KlikIUlaz);
    Tastatura::registruj(KOD_NAPOMENA1, Edit8, KOD_NAPOMENA2, Tastatura::KlikIUlaz);
    Tastatura::registruj(KOD_NAPOMENA2, Edit9, 0, Tastatura::KlikIUlaz);
    Tastatura::registruj(KOD_ISECAK_IZMENA, Edit6, KOD_NAPOMENA_IZMENA, Tastatura::KlikIUlaz, false);
    Tastatura::registruj(KOD_NAPOMENA_IZMENA, Edit7, KOD_NAPOMENA1_IZMENA, Tastatura::KlikIUlaz);
    Tastatura::registruj(KOD_NAPOMENA1_IZMENA, Edit10, KOD_NAPOMENA2_IZMENA, Tastatura::KlikIUlaz);
    Tastatura::registruj(KOD_NAPOMENA2_IZMENA, Edit11, 0, Tastatura::KlikIUlaz);

    connect(DBGrid4->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // Moving to another bill closes the edit panel.
        otvoriIzmenu(false);
        racunPromenjen();
    });
    // A filter change reorders the rows, so the items are read again for whatever row is current
    // afterwards.
    connect(m_racuniF, &QAbstractItemModel::layoutChanged, this, [this] { racunPromenjen(); });
    connect(CheckBox1, &QCheckBox::clicked, this, &TFGotovinskiRacun::CheckBox1Click);
    connect(Edit3, &QLineEdit::textChanged, this, &TFGotovinskiRacun::Edit3Change);
    Dodir::klik(Edit3, [this] { Edit3->selectAll(); });
    // Typing a guest filters the list only while issued bills are shown. The text is lowercased
    // and matched against IME_P.
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        if (CheckBox1->isChecked())
            filtriraj(QStringLiteral("IME_P"), Edit1->text().trimmed().toLower());
    });
    // The date filter works in both lists. Empty text removes the filter (filtriraj).
    connect(Edit5, &QLineEdit::textChanged, this,
            [this] { filtriraj(QStringLiteral("D_DOK"), Edit5->text().trimmed()); });
    for (QLineEdit* e : {Edit1, Edit5}) {
        // Tapping either filter field clears both fields and removes the filter, so the next
        // filter starts from the full list.
        Dodir::klik(e, [this] {
            Edit1->clear();
            Edit5->clear();
            m_racuniF->ukloniFilter();
        });
    }
    connect(GradBtn20, &QPushButton::clicked, this, &TFGotovinskiRacun::GradBtn20Click);
    connect(GradBtn21, &QPushButton::clicked, this, &TFGotovinskiRacun::GradBtn21Click);
    connect(GradBtn13, &QPushButton::clicked, this, [this] {
        // The menu opens above the button, shifted up by its own height.
        PopupMenu1->popup(GradBtn13->mapToGlobal(QPoint(0, -PopupMenu1->sizeHint().height())));
    });
    connect(MenuItem1, &QAction::triggered, this, &TFGotovinskiRacun::MenuItem1Click);
    connect(MenuItem2, &QAction::triggered, this, &TFGotovinskiRacun::MenuItem2Click);
    connect(MenuItem3, &QAction::triggered, this, &TFGotovinskiRacun::MenuItem3Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFGotovinskiRacun::SpeedButton3Click);
    connect(OPCIJA26, &QPushButton::clicked, this, &TFGotovinskiRacun::OPCIJA26Click);
    connect(OPCIJA27, &QPushButton::clicked, this, &TFGotovinskiRacun::OPCIJA27Click);
    connect(OPCIJA24, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    connect(GradBtn12, &QPushButton::clicked, this, &TFGotovinskiRacun::GradBtn12Click);

    // izlaz decides where a built report goes: the slip route prints one copy on the configured
    // till printer, and any other route shows a preview. prikazi calls it only when it is set.
    izlaz = [this](Izvestaj& r, bool slip) {
        if (slip)
            IzvestajStampa::stampaj(r, PODESAVANJA().PRT_KASA_IME, PODESAVANJA().PRT_KASA, 1, this);
        else
            IzvestajStampa::pregled(r, this);
    };

    for (QDateEdit* d : {DATUM_VALUTE, DATUM_VALUTE1, DATUM_VALUTE2})
        d->setDate(Sat::danas());
    // Both panels start hidden. CheckBox1Click, called from pripremi, shows the one the current
    // list needs.
    Panel8->hide();
    Panel9->hide();
}

TFGotovinskiRacun::~TFGotovinskiRacun() = default;

// Creates the dialog on first use with the given parent. Later calls return the same object
// whatever parent they pass.
TFGotovinskiRacun* TFGotovinskiRacun::instanca(QWidget* roditelj)
{
    if (!g_instanca)
        g_instanca = new TFGotovinskiRacun(roditelj);
    return g_instanca;
}

void TFGotovinskiRacun::otvori(QWidget* roditelj, int mod)
{
    TFGotovinskiRacun* f = instanca(roditelj);
    // Reparents to the new opener, keeping the window flags, so the dialog sits under whichever
    // screen opened it last.
    if (roditelj && f->parentWidget() != roditelj)
        f->setParent(roditelj, f->windowFlags());
    // Prepared before show, so FormShow, called from showEvent, already sees the new mode and
    // session.
    f->pripremi(mod, sesijaOtvaraca(roditelj));
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
}

void TFGotovinskiRacun::pripremi(int mod, const Sesija& sesija)
{
    // The mode goes both to the shared state and to m_mod. Everything in this screen reads m_mod.
    STANJE().GOT_FAKT = mod;
    m_mod = mod;
    m_sesija = sesija;
    const bool virman = mod == Virman;
    Label1->setText(virman ? NASLOV_VIRMAN : NASLOV_GOTOVINSKI);
    Label56->setText(Label1->text());
    Panel5->setVisible(virman);
    CheckBox1->setText(virman ? IZDATI_VIRMAN : IZDATI_GOTOVINSKI);
    // Only an administrator session can open the correction panel.
    SpeedButton3->setEnabled(sesija.administrator());
    m_godina = Edit3->text();
    // The unissued list of the mode, on its last bill.
    CheckBox1->setChecked(false);
    CheckBox1Click();
}

void TFGotovinskiRacun::showEvent(QShowEvent* e)
{
    ZaobljeniDijalog::showEvent(e);
    FormShow();
}

void TFGotovinskiRacun::FormShow()
{
    Label52->clear();
    Timer1->stop();
    ocistiIzdavanje();
    DATUM_VALUTE->setDate(Sat::danas());
    // Remembers whether issued bills were shown, then always returns to the unissued list.
    const bool bioIzdati = CheckBox1->isChecked();
    CheckBox1->setChecked(false);
    const QString godina = QString::number(Sat::danas().year());
    // A new year reloads through Edit3Change. With the same year, the list reloads here only if
    // the box was checked, because setChecked does not emit clicked.
    if (Edit3->text() != godina)
        Edit3->setText(godina);   // rebuilds the list (Edit3Change)
    else if (bioIzdati)
        CheckBox1Click();
}

// ---------------------------------------------------------------------------
// The lists

int TFGotovinskiRacun::red() const
{
    // -1 when nothing is selected; otherwise the row in the unfiltered Skup.
    const QModelIndex i = DBGrid4->currentIndex();
    if (!i.isValid())
        return -1;
    return m_racuniF->mapToSource(i).row();
}

int TFGotovinskiRacun::brojDokumenta() const
{
    const int r = red();
    // 0 stands for no selection, and callers treat it as "no bill".
    return r < 0 ? 0 : m_racuni->skup().vrednost(r, QStringLiteral("BrojDokumenta")).toInt();
}

int TFGotovinskiRacun::rbr() const
{
    const int r = red();
    return r < 0 ? 0 : m_racuni->skup().vrednost(r, QStringLiteral("RBR")).toInt();
}

int TFGotovinskiRacun::brojFaktureReda() const
{
    const int r = red();
    // brojFakture reads, by mode, whether the row has an invoice number. 0 means it has not been
    // issued yet.
    return r < 0 ? 0 : brojFakture(m_racuni->skup(), r, m_mod);
}

void TFGotovinskiRacun::ucitajRacune()
{
    Skup s;
    Skup tekuci;
    // Both lists are read inside one Ekran::citaj call, then handed to the models.
    Ekran::citaj(this, [&] {
        s = racuni(DM->veza(), m_mod, CheckBox1->isChecked(), m_godina);
        tekuci = tekuciRacuni(DM->veza());
    });
    m_racuni->postavi(s);
    m_tekuci->postavi(tekuci);
    // The first account is preselected, so that stampaj has a TEKUCIRACUN and a Banka to issue
    // with.
    if (m_tekuciF->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_tekuciF->index(0, m_tekuci->kolona(QStringLiteral("TEKUCIRACUN"))));
}

// Reopens the list and moves to the bill `naRacun` (by number), or to the last row.
void TFGotovinskiRacun::ucitaj(int naRacun)
{
    ucitajRacune();
    // The last row is the default. On an empty list this gives -1, and the selection is not
    // touched.
    int r = m_racuniF->rowCount() - 1;
    if (naRacun) {
        const int k = m_racuni->kolona(QStringLiteral("BrojDokumenta"));
        // The whole list is scanned without stopping, so with duplicate numbers the last match is
        // chosen.
        for (int i = 0; i < m_racuniF->rowCount(); ++i) {
            if (m_racuniF->index(i, k).data(SkupModel::VrednostRole).toInt() == naRacun)
                r = i;
        }
    }
    if (r >= 0)
        DBGrid4->setCurrentIndex(m_racuniF->index(r, m_racuni->kolona(QStringLiteral("ImeKomintenta"))));
    // Called explicitly so that the items are read again even when the current row stays the same
    // and no row-change signal fires.
    racunPromenjen();
}

void TFGotovinskiRacun::racunPromenjen()
{
    const int bd = brojDokumenta();
    // Logged only: it follows the selected row; the list's own read shows the message.
    Baza::citaj(QString(), [&] { m_stavke->postavi(bd ? stavke(DM->veza(), bd) : Skup()); });
}

void TFGotovinskiRacun::filtriraj(const QString& kolona, const QString& tekst)
{
    if (tekst.isEmpty())
        m_racuniF->ukloniFilter();
    else
        m_racuniF->postaviFilter(kolona, tekst);
}

void TFGotovinskiRacun::CheckBox1Click()
{
    // Closes the correction panel and clears the guest filter before reloading, then switches the
    // panels and the message to the chosen list.
    otvoriIzmenu(false);
    Edit1->clear();
    m_racuniF->ukloniFilter();
    const bool izdati = CheckBox1->isChecked();
    ucitaj();
    PanelIzdavanje->setVisible(!izdati);
    Panel8->setVisible(izdati);
    const QString poruka = m_mod == Virman ? NAPRAVLJEN_VIRMAN : NAPRAVLJEN_GOTOVINSKI;
    Label10->setText(izdati ? poruka : QString());
    Panel4->setText(izdati ? poruka : QString());
}

void TFGotovinskiRacun::Edit3Change()
{
    // Partial years typed so far, such as "20", and an empty field are ignored.
    if (Edit3->text().size() != 4)
        return;
    m_godina = Edit3->text();
    Edit1->clear();
    m_racuniF->ukloniFilter();
    ucitaj();
}

// ---------------------------------------------------------------------------
// Partner

void TFGotovinskiRacun::GradBtn20Click()
{
    if (m_racuniF->rowCount() == 0) {
        status(PORUKA_NEMA_RACUNA);
        return;
    }
    // The row's RBR is kept in the shared state while the partner picker is open, so
    // partnerIzabran can return to the same bill.
    STANJE().BR_GOT_RAC_POM = rbr();
    // A picker closed without a choice gives nothing, and the fields stay as they were.
    if (const auto p = TFPartneri::izaberi(this))
        partnerIzabran(*p, false);
}

void TFGotovinskiRacun::GradBtn21Click()
{
    if (m_racuniF->rowCount() == 0) {
        status(PORUKA_NEMA_RACUNA);
        return;
    }
    STANJE().BR_GOT_RAC_POM = rbr();
    if (const auto p = TFPartneri::izaberi(this))
        partnerIzabran(*p, true);
}

void TFGotovinskiRacun::partnerIzabran(const PartneriPosao::Izbor& p, bool naIzmenu)
{
    // Only the labels of the correction panel change, and the selection is left where it is.
    if (naIzmenu) {
        SIFRA_P_GR1->setText(p.sifraTekst());
        NAZIV_P_GR1->setText(p.ime);
        ADRESA_P_GR1->setText(p.adresaP);
        PIB_P_GR1->setText(p.pibP);
        return;
    }
    SIFRA_P->setText(p.sifraTekst());
    NAZIV_P->setText(p.ime);
    ADRESA_P->setText(p.adresaP);
    PIB_P->setText(p.pibP);
    // Back to the bill the picker was opened for.
    const int k = m_racuni->kolona(QStringLiteral("RBR"));
    // Stops at the first row with the stored RBR. If the list no longer holds it, the selection
    // stays where it is.
    for (int i = 0; i < m_racuniF->rowCount(); ++i) {
        if (m_racuniF->index(i, k).data(SkupModel::VrednostRole).toInt() == STANJE().BR_GOT_RAC_POM) {
            DBGrid4->setCurrentIndex(m_racuniF->index(i, m_racuni->kolona(QStringLiteral("ImeKomintenta"))));
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Issue and print

void TFGotovinskiRacun::MenuItem1Click()
{
    stampaj(Ruta::A4);
}

void TFGotovinskiRacun::MenuItem2Click()
{
    // Virman is refused on the POS route with a message; A4 and FP stay available.
    if (m_mod == Virman) {
        Poruke::obavesti(PORUKA_VIRMAN_POS, this);
        return;
    }
    stampaj(Ruta::Slip);
}

void TFGotovinskiRacun::MenuItem3Click()
{
    stampaj(Ruta::Fp);
}

void TFGotovinskiRacun::stampaj(Ruta ruta)
{
    // Any other mode does nothing.
    if (m_mod != Gotovinski && m_mod != Virman)
        return;
    // The bill being issued or corrected: the current row, kept in a
    // variable before anything is written (the list is reopened after).
    const int bd = brojDokumenta();
    if (!bd) {
        status(PORUKA_NEMA_RACUNA);
        return;
    }
    // A bill that is already issued skips izdaj and is only printed again.
    const bool izdat = brojFaktureReda() != 0;
    if (!izdat) {
        Izdavanje z;
        z.mod = m_mod;
        z.brojDokumenta = bd;
        z.sifraPartnera = SIFRA_P->text();
        z.brojIsecka = Edit2->text();
        // Only Virman uses the chosen payment date; the other mode takes today.
        z.datumValute = m_mod == Virman ? DATUM_VALUTE->date() : Sat::danas();
        const QModelIndex t = DBGrid1->currentIndex();
        // With no account selected, tr and banka stay empty.
        if (t.isValid()) {
            const int r = m_tekuciF->mapToSource(t).row();
            z.tr = m_tekuci->skup().vrednost(r, QStringLiteral("TEKUCIRACUN")).toString();
            z.banka = m_tekuci->skup().vrednost(r, QStringLiteral("Banka")).toString();
        }
        z.napomena = Edit4->text();
        z.napomena1 = Edit8->text();
        z.napomena2 = Edit9->text();
        const RezultatIzdavanja r = izdaj(DM->veza(), z);
        // A status text is shown briefly in Label52 and stops the print. A failed result shows its
        // message, if any, and reloads without printing.
        if (!r.status.isEmpty()) {
            status(r.status);
            return;
        }
        if (!r.ok) {
            if (!r.poruka.isEmpty())
                Poruke::greska(r.poruka, this);
            ucitaj();
            return;
        }
    }
    if (ruta == Ruta::Fp) {
        const Podesavanja& p = PODESAVANJA();
        // The till number comes from the session state, or from the settings when that is empty.
        // Text that is not numeric gives 0 through toInt.
        const int kasa = (STANJE().BROJKASA.isEmpty() ? p.BROJKASA : STANJE().BROJKASA).trimmed().toInt();
        const Isporuka i = napisiHcp(DM->veza(), kasa, m_mod, bd, p.FIRMA_PDV_POM, Sat::danas());
        if (!i.ok)
            Poruke::greska(i.greska, this);
    } else {
        prikazi(bd, ruta == Ruta::Slip);
    }
    // After a new issue the list is read again and the issue fields are cleared for the next bill.
    // A Virman payment date goes back to today.
    if (!izdat) {
        ucitaj();
        ocistiIzdavanje();
        if (m_mod == Virman)
            DATUM_VALUTE->setDate(Sat::danas());
    }
}

void TFGotovinskiRacun::prikazi(int bd, bool slip)
{
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(this));
    QString greska;
    // A false result with no message stops without telling the user.
    if (!pripremiIzvestaj(r, DM->veza(), m_mod, slip, bd, &greska)) {
        if (!greska.isEmpty())
            Poruke::greska(greska, this);
        return;
    }
    if (izlaz)
        izlaz(r, slip);
}

void TFGotovinskiRacun::ocistiIzdavanje()
{
    // Also clears the guest filter text Edit1, unlike OPCIJA27Click.
    for (QLabel* l : {SIFRA_P, NAZIV_P, ADRESA_P, PIB_P})
        l->clear();
    for (QLineEdit* e : {Edit1, Edit2, Edit4, Edit8, Edit9})
        e->clear();
}

void TFGotovinskiRacun::OPCIJA27Click()
{
    // Clears only the partner labels, the slip number and the notes; the guest filter and the list
    // stay as they are.
    for (QLabel* l : {SIFRA_P, NAZIV_P, ADRESA_P, PIB_P})
        l->clear();
    for (QLineEdit* e : {Edit2, Edit4, Edit8, Edit9})
        e->clear();
}

// ---------------------------------------------------------------------------
// Correction of an issued invoice

void TFGotovinskiRacun::SpeedButton3Click()
{
    // Toggles the correction panel by whether Panel9 is currently visible.
    otvoriIzmenu(!Panel9->isVisible());
}

void TFGotovinskiRacun::otvoriIzmenu(bool otvori)
{
    // Closing hides Panel8 only on the unissued list, where it has nothing else to show.
    if (!otvori) {
        Panel9->hide();
        if (!CheckBox1->isChecked())
            Panel8->hide();
        return;
    }
    const int r = red();
    if (r < 0)
        return;
    const Skup& s = m_racuni->skup();
    const auto v = [&](const char* k) { return s.vrednost(r, QString::fromLatin1(k)); };
    // A missing or zero partner code shows as empty, and a zero slip number below is shown the
    // same way.
    SIFRA_P_GR1->setText(v("SifraKomintenta").isNull() || v("SifraKomintenta").toInt() == 0
                             ? QString()
                             : v("SifraKomintenta").toString());
    NAZIV_P_GR1->setText(v("ImeKomintenta").toString());
    ADRESA_P_GR1->setText(v("adresa").toString());
    PIB_P_GR1->setText(v("PGRAD").toString());
    Edit6->setText(v("BrFiskalnogIsecka").toInt() ? v("BrFiskalnogIsecka").toString() : QString());
    Edit7->setText(v("NAPOMENA").toString());
    Edit10->setText(v("NAPOMENA1").toString());
    Edit11->setText(v("NAPOMENA2").toString());
    DATUM_VALUTE2->setDate(v("DatumDokumenta").toDate());
    // The payment date is loaded only in Virman mode and only when the row has one; otherwise the
    // earlier date stays.
    if (m_mod == Virman && v("DatumValute").toDate().isValid())
        DATUM_VALUTE1->setDate(v("DatumValute").toDate());
    Panel8->show();
    Panel9->show();
}

void TFGotovinskiRacun::OPCIJA26Click()
{
    // Only issued rows can be corrected.
    if (brojFaktureReda() == 0)
        return;
    Izmena z;
    z.mod = m_mod;
    z.brojDokumenta = brojDokumenta();
    z.sifraPartnera = SIFRA_P_GR1->text();
    z.brojIsecka = Edit6->text();
    z.datumPrometa = DATUM_VALUTE2->date();
    z.datumPlacanja = DATUM_VALUTE1->date();
    z.napomena = Edit7->text();
    z.napomena1 = Edit10->text();
    z.napomena2 = Edit11->text();
    const RezultatIzdavanja r = izmeni(DM->veza(), z);
    if (!r.status.isEmpty()) {
        status(r.status);
        return;
    }
    if (!r.ok && !r.poruka.isEmpty())
        Poruke::greska(r.poruka, this);
    // Reloads onto the same bill number so the row stays selected, even after a failed save, then
    // closes the panel.
    ucitaj(z.brojDokumenta);
    otvoriIzmenu(false);
}

// ---------------------------------------------------------------------------

void TFGotovinskiRacun::status(const QString& tekst)
{
    Label52->setText(tekst);
    Timer1->start();
}

void TFGotovinskiRacun::GradBtn12Click()
{
    // accept() for a modal dialog, hide otherwise. The instance stays alive for the next otvori.
    if (isModal())
        accept();
    else
        hide();
    // The first TFRacun among the ancestors gets its Timer2 restarted with a 15-second interval.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* r = qobject_cast<TFRacun*>(w)) {
            r->Timer2->setInterval(15000);
            r->Timer2->start();
            break;
        }
    }
}
