// The customers page of the end-of-day screen.

#include "kod/ekrani/ljudi/kod_fkrajdana_kupci.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_strane.h"
#include "kod/ekrani/ljudi/kod_fpartneri.h"
#include "kod/ekrani/dokumenti/kod_fpredracun.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/ekrani/zajednicko/mreza_kolone.h"
#include "kod/posao/roba/dobavljaci_posao.h"
#include "kod/posao/ljudi/kartica_kupaca_posao.h"
#include "kod/posao/ljudi/kupci_izvestaji.h"
#include "kod/posao/ljudi/osoblje_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/ljudi/vip_kartice_posao.h"
#include "platforma/boje.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using StranaUnosa::Mod;

using namespace StraneKrajDana;

namespace {

// Keyboard codes of the page's fields.
enum : int {
    // Each code after the first in a group counts up by one, so KOD_RACUN_BROJ is 42002 and
    // KOD_IZNOS_UPLATE is 42008. The VIP fields start again at 42011 and the supplier fields at
    // 42021.
    KOD_GOST_IME = 42001, KOD_RACUN_BROJ, KOD_RACUN_DATUM, KOD_RACUN_FAKTURA, KOD_UPLATA_IZVOD,
    KOD_UPLATA_DATUM, KOD_IZVOD, KOD_IZNOS_UPLATE,
    KOD_VIP_IME = 42011, KOD_VIP_ID, KOD_VIP_POPUST, KOD_VIP_FILTER_IME, KOD_VIP_FILTER_ID,
    KOD_DOB_IME = 42021, KOD_DOB_DATUM, KOD_DOB_BROJ, KOD_DOB_UPLATA, KOD_DOB_DUG
};

QPushButton* dugme(QWidget* r, const char* ime, const QString& natpis, int s = 100, int v = 44)
{
    return Dodir::dugme(r, QString::fromLatin1(ime), natpis, s, v);
}

// Registers the field under `kod` for the on-screen keyboard and passes `sledeci` on with it. The
// pages chain fields this way, for example Edit17 → KOD_VIP_ID → KOD_VIP_POPUST, and use 0 where
// no next code is given.
QLineEdit* polje(QWidget* r, const char* ime, int duzina, int kod, int sledeci = 0)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMaxLength(duzina);
    e->setMinimumHeight(40);
    Tastatura::registruj(kod, e, sledeci);
    return e;
}

// An amount field: "." decimals, two places, within the bounds.
QLineEdit* iznos(QWidget* r, const char* ime, double od, double doIznosa, int kod)
{
    auto* e = polje(r, ime, 14, kod);
    // The validator limits typed input to the bounds with two decimals. The C locale makes "." the
    // decimal point whatever the system locale is.
    auto* v = new QDoubleValidator(od, doIznosa, 2, e);
    v->setNotation(QDoubleValidator::StandardNotation);
    v->setLocale(QLocale::c());
    e->setValidator(v);
    // The field starts at "0", and a tap selects all of it, so the first digit typed replaces the
    // value.
    e->setText(QStringLiteral("0"));
    Dodir::klik(e, [e] { e->selectAll(); });
    return e;
}

double vrednost(const QLineEdit* e)
{
    // Text that does not parse, including an empty field, reads as 0.
    return e->text().trimmed().toDouble();
}

// The model and the filter are owned by `vlasnik`. The view shows the filter, so a row on screen
// must be mapped through the filter to reach the model. Pass `sortiranje` false to keep the rows
// in the order they were loaded.
QTableView* grid(QWidget* r, const char* ime, SkupModel** m, SkupFilter** f, QObject* vlasnik, bool sortiranje = true)
{
    auto* g = new QTableView(r);
    g->setObjectName(QString::fromLatin1(ime));
    *m = new SkupModel(vlasnik);
    *f = new SkupFilter(vlasnik);
    (*f)->setSourceModel(*m);
    Mreza::podesi(g, *f, sortiranje, Mreza::Podebljano::Uvek);
    return g;
}

void dinari(SkupModel* m, std::initializer_list<const char*> kolone)
{
    for (const char* k : kolone)
        m->postaviFormat(QString::fromLatin1(k),
                         [](const QVariant& v) { return v.isNull() ? QString() : Formati::dveDecimale(v.toDouble()); });
}

// The value of column `kolona` in the grid's current row; invalid without one.
QVariant tekuce(const QTableView* g, const SkupModel* m, const SkupFilter* f, const QString& kolona)
{
    const QModelIndex i = g->currentIndex();
    // The view row is mapped through the filter because filtering and sorting change the order of
    // the rows.
    return i.isValid() ? m->skup().vrednost(f->mapToSource(i).row(), kolona) : QVariant();
}

// Puts the grid on the row whose `kolona` is `vrednost`, else on its last
// row (or its first with `prvi`).
void postaviNa(QTableView* g, const SkupModel* m, const SkupFilter* f, const QString& kolona,
               const QVariant& vrednost, bool prvi = false)
{
    // With no rows shown, the current cell is left as it is.
    const int n = f->rowCount();
    if (n == 0)
        return;
    // If several rows match, the last one wins because the loop keeps overwriting `red`; for
    // example, matches at rows 2 and 5 give 5. An invalid `vrednost` skips the search, and the
    // default row is used.
    int red = prvi ? 0 : n - 1;
    for (int i = 0; vrednost.isValid() && i < n; ++i)
        if (m->skup().vrednost(f->mapToSource(f->index(i, 0)).row(), kolona) == vrednost)
            red = i;
    // The current cell goes to the first column that is not hidden.
    int kol = 0;
    while (kol < f->columnCount() && g->isColumnHidden(kol))
        ++kol;
    g->setCurrentIndex(f->index(red, kol));
}

// The customers page of the end-of-day screen, parented to the page widget so that it lives as
// long as the page does. It holds three sub-pages in m_pod, switched from the top bar. Each
// sub-page has its own methods to build, open, load and save. The three status labels share the
// screen's Timer1, which clears all of them.
class StranaKupaca : public QObject {
public:
    StranaKupaca(TFKrajDana* f, QWidget* strana);

private:
    // Sets and colours a status label, then starts Timer1 again; when it times out, all three
    // status labels are cleared.
    void poruka(QLabel* l, const QString& t, const QColor& b)
    {
        oboji(l, b);
        l->setText(t);
        m_f->Timer1->start();
    }
    void gradiGoste(QWidget* s);
    void gradiVip(QWidget* s);
    void gradiDobavljace(QWidget* s);

    // Guest cards.
    void otvoriGoste();
    void ucitajGoste(const QVariant& kupac = QVariant());
    void promenaGosta();
    void snimiUplatu();
    void otkaziUplatu();
    void stampajKarticu();
    // VIP cards.
    void otvoriVip();
    void ucitajVip(const QVariant& id = QVariant());
    void novaKartica();
    void izmenaKartice();
    void ucitajKarticu();
    void snimiKarticu();
    void otkaziKarticu();
    void iskljuciKarticu();
    // Supplier debts.
    void otvoriDobavljace();
    void ucitajDobavljace();
    void promenaDobavljaca();
    void snimiDokument();
    void otkaziDokument();
    void stampajDobavljace();

    TFKrajDana* m_f;
    // The index order follows the order of the addWidget calls in the constructor: 0 guest cards,
    // 1 VIP cards, 2 supplier debts. The otvori… methods rely on this order.
    QStackedWidget* m_pod = nullptr;

    QButtonGroup *RadioGroup7 = nullptr, *RadioGroup5 = nullptr;
    QCheckBox *CheckBox4 = nullptr, *CheckBox12 = nullptr;
    QDateTimeEdit* DateEdit12 = nullptr;
    QTableView *DBGrid26 = nullptr, *DBGrid27 = nullptr, *DBGrid28 = nullptr;
    SkupModel *m_gosti = nullptr, *m_racuni = nullptr, *m_uplate = nullptr;
    SkupFilter *m_gostiF = nullptr, *m_racuniF = nullptr, *m_uplateF = nullptr;
    QLabel *m_U = nullptr, *m_D = nullptr, *m_S = nullptr, *m_imeGosta = nullptr;
    QWidget* Panel56 = nullptr;
    QLineEdit *PARTSIFRA_N2 = nullptr, *PARTNAZIV_N2 = nullptr, *Edit21 = nullptr, *FloatSpinEdit6 = nullptr;
    QDateEdit* DateEdit11 = nullptr;
    QPushButton* GradBtn59 = nullptr;
    QLabel* Label134 = nullptr;

    QLineEdit *Edit17 = nullptr, *Edit22 = nullptr, *Edit12 = nullptr;
    QLabel *Label113 = nullptr, *Label110 = nullptr;
    QTableView* DBGrid15 = nullptr;
    SkupModel* m_vip = nullptr;
    SkupFilter* m_vipF = nullptr;
    // Unos while a new card is being entered, Izmena while the selected active card is being
    // edited, Nista when the selected card is not active. snimiKarticu sends this mode along with
    // the entry.
    Mod m_vipMod = Mod::Nista;

    QButtonGroup* RadioGroup10 = nullptr;
    QTableView *DBGrid30 = nullptr, *DBGrid29 = nullptr;
    SkupModel *m_dob = nullptr, *m_dok = nullptr;
    SkupFilter *m_dobF = nullptr, *m_dokF = nullptr;
    QDateEdit* DateEdit14 = nullptr;
    QLineEdit *PARTSIFRA_N1 = nullptr, *PARTNAZIV_N1 = nullptr, *Edit32 = nullptr, *FloatSpinEdit10 = nullptr,
              *FloatSpinEdit14 = nullptr;
    QLabel* Label124 = nullptr;
};

StranaKupaca::StranaKupaca(TFKrajDana* f, QWidget* strana) : QObject(strana), m_f(f)
{
    auto* v = new QVBoxLayout(strana);
    auto* traka = new QHBoxLayout;
    auto* gosti = dugme(strana, "SpeedButton_gosti", QStringLiteral("Kartica gostiju"), 150);
    auto* vip = dugme(strana, "SpeedButton_vip", QStringLiteral("VIP Gosti"), 150);
    auto* dobavljaci = dugme(strana, "SpeedButton_dobavljaci", QStringLiteral("Dobavljaci"), 150);
    auto* tast = dugme(strana, "OPCIJA_T_kupci", QStringLiteral("T"), 50);
    auto* predracun = dugme(strana, "SpeedButton_predracun", QStringLiteral("Predracun"), 150);
    for (QPushButton* b : {gosti, vip, dobavljaci, predracun})
        traka->addWidget(b);
    traka->addStretch();
    traka->addWidget(tast);
    v->addLayout(traka);
    m_pod = new QStackedWidget(strana);
    v->addWidget(m_pod, 1);

    // The three sub-pages are added in the order that setCurrentIndex in otvoriGoste, otvoriVip
    // and otvoriDobavljace expects.
    auto* karta = new QWidget(m_pod);
    karta->setObjectName(QStringLiteral("Karta_Gostiju"));
    gradiGoste(karta);
    m_pod->addWidget(karta);
    auto* vipKarta = new QWidget(m_pod);
    vipKarta->setObjectName(QStringLiteral("VIP_Karta"));
    gradiVip(vipKarta);
    m_pod->addWidget(vipKarta);
    auto* dob = new QWidget(m_pod);
    dob->setObjectName(QStringLiteral("Dobavljaci"));
    gradiDobavljace(dob);
    m_pod->addWidget(dob);

    connect(gosti, &QPushButton::clicked, this, [this] { otvoriGoste(); });
    connect(vip, &QPushButton::clicked, this, [this] { otvoriVip(); });
    connect(dobavljaci, &QPushButton::clicked, this, [this] { otvoriDobavljace(); });
    // Only this button checks DM. The other actions on the page call DM->veza() directly.
    connect(predracun, &QPushButton::clicked, this, [this] { if (DM) TFPredRacun::otvori(m_f, DM->veza()); });
    connect(tast, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    // Every poruka restarts Timer1, so the latest message stays up for the full interval before
    // all three labels are cleared.
    connect(f->Timer1, &QTimer::timeout, this, [this] {
        Label134->clear();
        Label110->clear();
        Label124->clear();
    });
    // Each time the screen switches to this page, the guest cards open again from the start,
    // whatever sub-page was shown last.
    connect(f->Notebook1, &QStackedWidget::currentChanged, this, [this, strana](int) {
        if (m_f->Notebook1->currentWidget() == strana)
            otvoriGoste();
    });
}

// ---------------------------------------------------------------- guest cards

void StranaKupaca::gradiGoste(QWidget* s)
{
    auto* v = new QVBoxLayout(s);
    auto* zaglavlje = new QHBoxLayout;
    zaglavlje->addWidget(new Naslov(QStringLiteral("Image_gosti"), QStringLiteral("Zaduženja gostiju"), m_f, s));
    zaglavlje->addStretch();
    // Sintetika is id 0 and Analitika is id 1; stampajKarticu checks for 1.
    RadioGroup7 = izbor(s, "RadioGroup7", {QStringLiteral("Sintetika"), QStringLiteral("Analitika")}, zaglavlje);
    CheckBox4 = new QCheckBox(QStringLiteral("Po datumu :"), s);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    zaglavlje->addWidget(CheckBox4);
    DateEdit12 = new QDateTimeEdit(s);
    DateEdit12->setObjectName(QStringLiteral("DateEdit12"));
    DateEdit12->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    Dodir::kalendar(DateEdit12);
    DateEdit12->setVisible(false);
    zaglavlje->addWidget(DateEdit12);
    auto* SpeedButton46 = dugme(s, "SpeedButton46", QStringLiteral("Štampa"));
    zaglavlje->addWidget(SpeedButton46);
    v->addLayout(zaglavlje);

    auto* filteri = new QHBoxLayout;
    filteri->addWidget(new QLabel(QStringLiteral("Naziv :"), s));
    auto* Edit18 = polje(s, "Edit18", 50, KOD_GOST_IME);
    filteri->addWidget(Edit18);
    // The ids 0, 1 and 2 are converted directly to KarticaKupacaPosao::Stanje in ucitajGoste.
    RadioGroup5 = izbor(s, "RadioGroup5",
                        {QStringLiteral("Ne plaćeni"), QStringLiteral("Plaćeni"), QStringLiteral("Svi")}, filteri);
    filteri->addStretch();
    m_U = natpis(s, "Label_U");
    m_D = natpis(s, "Label_D");
    m_S = natpis(s, "Label_S");
    for (auto [t, l] : {std::pair{QStringLiteral("Uplate :"), m_U}, std::pair{QStringLiteral("Dugovanje :"), m_D},
                        std::pair{QStringLiteral("Saldo :"), m_S}}) {
        filteri->addWidget(new QLabel(t, s));
        filteri->addWidget(l);
    }
    v->addLayout(filteri);

    DBGrid26 = grid(s, "DBGrid26", &m_gosti, &m_gostiF, this);
    dinari(m_gosti, {"Avans", "Dugovanje", "Uplate", "Saldo"});
    // Rows with a zero saldo get a green background, and all other rows stay white.
    m_gosti->postaviBojenje(QStringLiteral("Saldo"), [](const QVariant& v) {
        return v.toDouble() == 0 ? Boje::izBgr(0xDEEDDE) : QColor(Qt::white);
    });
    Mreza::kolone(DBGrid26, m_gosti,
                  {{QStringLiteral("ImeKomintenta"), QStringLiteral("Gost")},
                   {QStringLiteral("Telefon"), QStringLiteral("Telefon")},
                   {QStringLiteral("Avans"), QStringLiteral("Avans")},
                   {QStringLiteral("Dugovanje"), QStringLiteral("Dugovanje")},
                   {QStringLiteral("Uplate"), QStringLiteral("Uplate")},
                   {QStringLiteral("Saldo"), QStringLiteral("Saldo")}});
    // The filter may use a column the grid does not show, here NAZ_P.
    Mreza::filterPolje(Edit18, m_gostiF, QStringLiteral("NAZ_P"));
    v->addWidget(DBGrid26, 2);

    m_imeGosta = natpis(s, "Label_gost");
    m_imeGosta->setStyleSheet(QStringLiteral("font-weight: bold;"));
    v->addWidget(m_imeGosta);

    auto* donje = new QGridLayout;
    donje->addWidget(new QLabel(QStringLiteral("Računi"), s), 0, 0);
    auto* fr = new QHBoxLayout;
    auto* Edit19 = polje(s, "Edit19", 20, KOD_RACUN_BROJ);
    auto* Edit20 = polje(s, "Edit20", 10, KOD_RACUN_DATUM);
    auto* Edit97 = polje(s, "Edit97", 30, KOD_RACUN_FAKTURA);
    for (auto [t, e] : {std::pair{QStringLiteral("Broj :"), Edit19}, std::pair{QStringLiteral("Datum :"), Edit20},
                        std::pair{QStringLiteral("Faktura :"), Edit97}}) {
        fr->addWidget(new QLabel(t, s));
        fr->addWidget(e);
    }
    donje->addLayout(fr, 1, 0);
    DBGrid27 = grid(s, "DBGrid27", &m_racuni, &m_racuniF, this);
    dinari(m_racuni, {"Cek"});
    Mreza::kolone(DBGrid27, m_racuni,
                  {{QStringLiteral("BRDOK_P"), QStringLiteral("Račun")},
                   {QStringLiteral("BrVirman"), QStringLiteral("Broj računa")},
                   {QStringLiteral("DatumDokumenta"), QStringLiteral("Datum izdavanja")},
                   {QStringLiteral("DatumValute"), QStringLiteral("Datum valute")},
                   {QStringLiteral("Cek"), QStringLiteral("Iznos računa")}});
    // The date and invoice filters also work on columns that are not shown (DATUM_P, BRDOK_P_II).
    Mreza::filterPolje(Edit19, m_racuniF, QStringLiteral("BRDOK_P"));
    Mreza::filterPolje(Edit20, m_racuniF, QStringLiteral("DATUM_P"));
    Mreza::filterPolje(Edit97, m_racuniF, QStringLiteral("BRDOK_P_II"));
    donje->addWidget(DBGrid27, 2, 0);

    auto* uz = new QHBoxLayout;
    uz->addWidget(new QLabel(QStringLiteral("Uplate"), s));
    uz->addStretch();
    auto* SpeedButton1 = dugme(s, "SpeedButton1", QStringLiteral("Uplata"));
    uz->addWidget(SpeedButton1);
    donje->addLayout(uz, 0, 1);
    auto* fu = new QHBoxLayout;
    auto* Edit95 = polje(s, "Edit95", 25, KOD_UPLATA_IZVOD);
    auto* Edit96 = polje(s, "Edit96", 10, KOD_UPLATA_DATUM);
    for (auto [t, e] : {std::pair{QStringLiteral("Izvod :"), Edit95}, std::pair{QStringLiteral("Datum :"), Edit96}}) {
        fu->addWidget(new QLabel(t, s));
        fu->addWidget(e);
    }
    donje->addLayout(fu, 1, 1);
    DBGrid28 = grid(s, "DBGrid28", &m_uplate, &m_uplateF, this);
    dinari(m_uplate, {"Avans", "Uplata"});
    m_uplate->postaviBojenje(QStringLiteral("Uplata"), [](const QVariant& v) {
        // Negative payments are shown in light red.
        return v.toDouble() < 0 ? Boje::izBgr(0xDDDDFF) : QColor(Qt::white);
    });
    Mreza::kolone(DBGrid28, m_uplate,
                  {{QStringLiteral("Dokument"), QStringLiteral("Broj izoda")},
                   {QStringLiteral("DatumPlacanja"), QStringLiteral("Datum plaćanja")},
                   {QStringLiteral("Avans"), QStringLiteral("Avans")},
                   {QStringLiteral("Uplata"), QStringLiteral("Iznos uplate")}});
    Mreza::filterPolje(Edit95, m_uplateF, QStringLiteral("Dokument"));
    Mreza::filterPolje(Edit96, m_uplateF, QStringLiteral("DATUM_P"));
    donje->addWidget(DBGrid28, 2, 1);
    v->addLayout(donje, 2);

    // The payment panel.
    Panel56 = new QWidget(s);
    Panel56->setObjectName(QStringLiteral("Panel56"));
    auto* p = new QGridLayout(Panel56);
    p->addWidget(new QLabel(QStringLiteral("Gost :"), Panel56), 0, 0);
    PARTSIFRA_N2 = new QLineEdit(Panel56);
    PARTSIFRA_N2->setObjectName(QStringLiteral("PARTSIFRA_N2"));
    PARTSIFRA_N2->setReadOnly(true);
    PARTSIFRA_N2->setMaximumWidth(90);
    PARTNAZIV_N2 = new QLineEdit(Panel56);
    PARTNAZIV_N2->setObjectName(QStringLiteral("PARTNAZIV_N2"));
    PARTNAZIV_N2->setReadOnly(true);
    GradBtn59 = dugme(Panel56, "GradBtn59", QStringLiteral("Partner"));
    // The partner picker stays hidden until the advance box is ticked.
    GradBtn59->setVisible(false);
    p->addWidget(PARTSIFRA_N2, 0, 1);
    p->addWidget(PARTNAZIV_N2, 0, 2);
    p->addWidget(GradBtn59, 0, 3);
    p->addWidget(new QLabel(QStringLiteral("Broj izvoda"), Panel56), 1, 0);
    Edit21 = polje(Panel56, "Edit21", 25, KOD_IZVOD, KOD_IZNOS_UPLATE);
    p->addWidget(Edit21, 1, 1, 1, 2);
    // The caption is KarticaKupacaPosao::AVANS, and ticking the box writes that same text into the
    // statement number field.
    CheckBox12 = new QCheckBox(KarticaKupacaPosao::AVANS, Panel56);
    CheckBox12->setObjectName(QStringLiteral("CheckBox12"));
    p->addWidget(CheckBox12, 1, 3);
    p->addWidget(new QLabel(QStringLiteral("Datum izvoda"), Panel56), 2, 0);
    DateEdit11 = datum(Panel56, "DateEdit11");
    p->addWidget(DateEdit11, 2, 1);
    p->addWidget(new QLabel(QStringLiteral("Vrednost uplate"), Panel56), 3, 0);
    FloatSpinEdit6 = iznos(Panel56, "FloatSpinEdit6", KarticaKupacaPosao::NAJMANJA_UPLATA,
                           KarticaKupacaPosao::NAJVECA_UPLATA, KOD_IZNOS_UPLATE);
    p->addWidget(FloatSpinEdit6, 3, 1);
    auto* OPCIJA85 = dugme(Panel56, "OPCIJA85", QStringLiteral("Otkaži"));
    auto* OPCIJA86 = dugme(Panel56, "OPCIJA86", QStringLiteral("Snimi"));
    Label134 = natpis(Panel56, "Label134");
    p->addWidget(Label134, 4, 0, 1, 2);
    p->addWidget(OPCIJA85, 4, 2);
    p->addWidget(OPCIJA86, 4, 3);
    Panel56->setVisible(false);
    v->addWidget(Panel56);
    Dodir::zatvoriKadFokusOde(Panel56);

    connect(RadioGroup5, &QButtonGroup::idClicked, this, [this] { ucitajGoste(); });
    // Every change of the current guest reloads the bills and payments below and resets the
    // payment panel.
    connect(DBGrid26->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { promenaGosta(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Panel56->setVisible(!Panel56->isVisible()); });
    // Ticking the box writes AVANS into the statement field and shows the partner picker.
    // Unticking clears the field and hides the picker again.
    connect(CheckBox12, &QCheckBox::toggled, this, [this](bool avans) {
        Edit21->setText(avans ? KarticaKupacaPosao::AVANS : QString());
        GradBtn59->setVisible(avans);
    });
    connect(GradBtn59, &QPushButton::clicked, this, [this] {
        // Replaces the guest in the read-only code and name fields with the chosen partner;
        // nothing changes if the choice is cancelled.
        if (const auto izbor = TFPartneri::izaberi(m_f)) {
            PARTSIFRA_N2->setText(izbor->sifraTekst());
            PARTNAZIV_N2->setText(izbor->ime);
        }
    });
    connect(OPCIJA86, &QPushButton::clicked, this, [this] { snimiUplatu(); });
    connect(OPCIJA85, &QPushButton::clicked, this, [this] { otkaziUplatu(); });
    connect(CheckBox4, &QCheckBox::toggled, DateEdit12, &QWidget::setVisible);
    connect(SpeedButton46, &QPushButton::clicked, this, [this] { stampajKarticu(); });
}

void StranaKupaca::otvoriGoste()
{
    m_pod->setCurrentIndex(0);
    Panel56->setVisible(false);
    Label134->clear();
    // setChecked does not emit idClicked, which fires only on a user click, so the reload below is
    // called directly.
    RadioGroup5->button(0)->setChecked(true);
    DateEdit12->setDateTime(Sat::sada());
    ucitajGoste();
}

void StranaKupaca::ucitajGoste(const QVariant& kupac)
{
    // If no button is checked, checkedId() is -1, and qMax turns that into 0 (Ne plaćeni).
    const auto stanje = KarticaKupacaPosao::Stanje(qMax(0, RadioGroup5->checkedId()));
    Ekran::citaj(m_f, [&] {
        m_gosti->postavi(KarticaKupacaPosao::gosti(DM->veza(), stanje));
        const Skup u = KarticaKupacaPosao::ukupno(DM->veza());
        // Each total comes from the last row of ukupno's result. With no rows, each shows 0.00.
        auto iznos = [&u](const char* k) {
            return u.brojRedova() > 0 ? Formati::dveDecimale(u.vrednost(u.brojRedova() - 1, QString::fromLatin1(k)).toDouble())
                                      : Formati::dveDecimale(0);
        };
        m_U->setText(iznos("U"));
        m_D->setText(iznos("D"));
        m_S->setText(iznos("S"));
    });
    // After the reload, the grid is placed back on guest `kupac`, or on the last row when no guest
    // is given.
    postaviNa(DBGrid26, m_gosti, m_gostiF, QStringLiteral("Kupac"), kupac);
    // If no row could be made current, promenaGosta is called directly so that the lower grids and
    // payment fields are emptied as well.
    if (!DBGrid26->currentIndex().isValid())
        promenaGosta();
}

void StranaKupaca::promenaGosta()
{
    const QVariant kupac = tekuce(DBGrid26, m_gosti, m_gostiF, QStringLiteral("Kupac"));
    Ekran::citaj(m_f, [&] {
        // With no guest selected, `kupac` is invalid and both grids get an empty Skup.
        m_racuni->postavi(kupac.isValid() ? KarticaKupacaPosao::racuni(DM->veza(), kupac.toInt()) : Skup());
        m_uplate->postavi(kupac.isValid() ? KarticaKupacaPosao::uplate(DM->veza(), kupac.toInt()) : Skup());
    });
    const QString ime = tekuce(DBGrid26, m_gosti, m_gostiF, QStringLiteral("ImeKomintenta")).toString();
    m_imeGosta->setText(ime);
    // The selected guest's SifraKomintenta goes into the read-only field, and snimiUplatu sends
    // that value as the payer.
    PARTSIFRA_N2->setText(kupac.isValid() ? tekuce(DBGrid26, m_gosti, m_gostiF, QStringLiteral("SifraKomintenta")).toString()
                                          : QString());
    PARTNAZIV_N2->setText(ime);
    Edit21->clear();
    DateEdit11->setDate(Sat::danas());
    FloatSpinEdit6->setText(QStringLiteral("0"));
}

void StranaKupaca::snimiUplatu()
{
    KarticaKupacaPosao::Uplata u;
    // The payer is taken from PARTSIFRA_N2: the guest from the selected row, or the partner picked
    // for an advance.
    u.kupac = PARTSIFRA_N2->text();
    u.izvod = Edit21->text();
    u.datum = DateEdit11->date();
    u.iznos = vrednost(FloatSpinEdit6);
    u.avans = CheckBox12->isChecked();
    // The current guest is read before saving so the reload can return to the same guest.
    const QVariant tekuci = tekuce(DBGrid26, m_gosti, m_gostiF, QStringLiteral("Kupac"));
    const StranaUnosa::Rezultat r = KarticaKupacaPosao::sacuvajUplatu(DM->veza(), u);
    if (!r.ok) {
        // A database error opens a dialog. A failed check on the entry shows in red in Label134,
        // and the focus moves to the field that the message is about.
        if (r.greskaBaze) {
            Poruke::greska(r.poruka, m_f);
            return;
        }
        poruka(Label134, r.poruka, CRVENA);
        if (r.poruka == KarticaKupacaPosao::PORUKA_BEZ_IZVODA)
            Edit21->setFocus();
        else if (r.poruka == KarticaKupacaPosao::PORUKA_BEZ_DATUMA)
            DateEdit11->setFocus();
        else if (r.poruka == KarticaKupacaPosao::PORUKA_BEZ_IZNOSA) {
            FloatSpinEdit6->setFocus();
            FloatSpinEdit6->selectAll();
        }
        return;
    }
    poruka(Label134, r.poruka, ZELENA);
    ucitajGoste(tekuci);
    // promenaGosta reloads the guest's bills and payments and resets the payment fields, even if
    // the reselect emitted no row change.
    promenaGosta();
    Edit21->setFocus();
}

void StranaKupaca::otkaziUplatu()
{
    // While the advance box is ticked, the AVANS text stays in the statement field.
    if (!CheckBox12->isChecked())
        Edit21->clear();
    DateEdit11->setDate(Sat::danas());
    FloatSpinEdit6->setText(QStringLiteral("0"));
}

void StranaKupaca::stampajKarticu()
{
    const bool analitika = RadioGroup7->checkedId() == 1;
    // With no guest selected, this reads 0, since toInt of an invalid variant gives 0.
    const int kupac = tekuce(DBGrid26, m_gosti, m_gostiF, QStringLiteral("Kupac")).toInt();
    const std::optional<QDateTime> doDatuma =
        CheckBox4->isChecked() ? std::optional<QDateTime>(DateEdit12->dateTime()) : std::nullopt;
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(m_f));
    bool napunjen = false;
    // The preview opens only when the read succeeds and the report is filled; otherwise the method
    // returns without a message of its own.
    if (!Ekran::citaj(m_f, [&] { napunjen = KupciIzvestaji::karticaKupaca(r, DM->veza(), analitika, kupac, doDatuma); })
        || !napunjen)
        return;
    IzvestajStampa::pregled(r, m_f);
}

// ------------------------------------------------------------------ VIP cards

void StranaKupaca::gradiVip(QWidget* s)
{
    using namespace VipKarticePosao;
    auto* v = new QVBoxLayout(s);
    auto* zaglavlje = new QHBoxLayout;
    zaglavlje->addWidget(new Naslov(QStringLiteral("Image_vip"), QStringLiteral("VIP"), m_f, s));
    auto* SpeedButton14 = dugme(s, "SpeedButton14", QStringLiteral("Novi"));
    auto* SpeedButton19 = dugme(s, "SpeedButton19", QStringLiteral("Izmena"));
    auto* SpeedButton15 = dugme(s, "SpeedButton15", QStringLiteral("Isključi"));
    for (QPushButton* b : {SpeedButton14, SpeedButton19, SpeedButton15})
        zaglavlje->addWidget(b);
    Label113 = natpis(s, "Label113");
    zaglavlje->addWidget(Label113, 1);
    v->addLayout(zaglavlje);

    auto* unos = new QGridLayout;
    unos->addWidget(new QLabel(QStringLiteral("Ime korisnika VIP kartice"), s), 0, 0);
    Edit17 = polje(s, "Edit17", 50, KOD_VIP_IME, KOD_VIP_ID);
    unos->addWidget(Edit17, 0, 1);
    unos->addWidget(new QLabel(QStringLiteral("ID Kartica"), s), 1, 0);
    Edit22 = polje(s, "Edit22", 50, KOD_VIP_ID, KOD_VIP_POPUST);
    Edit22->setEchoMode(QLineEdit::Password);
    unos->addWidget(Edit22, 1, 1);
    unos->addWidget(new QLabel(QStringLiteral("Procenat popusta"), s), 2, 0);
    Edit12 = polje(s, "Edit12", 2, KOD_VIP_POPUST);
    // Together with the maximum length of 2, the discount is limited to whole numbers from 0 to
    // NAJVECI_POPUST.
    Edit12->setValidator(new QIntValidator(0, NAJVECI_POPUST, Edit12));
    Dodir::klik(Edit12, [this] { Edit12->selectAll(); });
    unos->addWidget(Edit12, 2, 1);
    auto* OPCIJA88 = dugme(s, "OPCIJA88", QStringLiteral("Snimi"));
    auto* OPCIJA89 = dugme(s, "OPCIJA89", QStringLiteral("Otkaži"));
    auto* cuvanje = new QHBoxLayout;
    cuvanje->addWidget(OPCIJA88);
    cuvanje->addWidget(OPCIJA89);
    Label110 = natpis(s, "Label110");
    cuvanje->addWidget(Label110, 1);
    unos->addLayout(cuvanje, 3, 0, 1, 2);
    unos->setColumnStretch(2, 1);
    v->addLayout(unos);

    auto* filteri = new QHBoxLayout;
    filteri->addWidget(new QLabel(QStringLiteral("Ime :"), s));
    auto* Edit29 = polje(s, "Edit29", 50, KOD_VIP_FILTER_IME);
    filteri->addWidget(Edit29);
    filteri->addWidget(new QLabel(QStringLiteral("ID :"), s));
    auto* Edit30 = polje(s, "Edit30", 50, KOD_VIP_FILTER_ID);
    Edit30->setEchoMode(QLineEdit::Password);
    filteri->addWidget(Edit30);
    filteri->addStretch();
    v->addLayout(filteri);

    // Sorting is off, so the rows stay in the order that spisak returns.
    DBGrid15 = grid(s, "DBGrid15", &m_vip, &m_vipF, this, false);
    dinari(m_vip, {"vrednost"});
    m_vip->postaviBojenje(QStringLiteral("indikator"), [](const QVariant& v) {
        // Rows whose indikator is 0 get a light red background.
        return v.toInt() == 0 ? Boje::izBgr(0xD9D9FF) : QColor(Qt::white);
    });
    // The card ID is never a column of the list.
    Mreza::kolone(DBGrid15, m_vip,
                  {{QStringLiteral("ime"), QStringLiteral("Ime korisnika VIP kartice")},
                   {QStringLiteral("popust"), QStringLiteral("Popust")},
                   {QStringLiteral("vrednost"), QStringLiteral("Ukupan promet sa karticom")},
                   {QStringLiteral("V_IND"), QStringLiteral("Status")}});
    Mreza::filterPolje(Edit29, m_vipF, QStringLiteral("ime"));
    // The masked ID field filters on id_kartice even though that column is not shown.
    Mreza::filterPolje(Edit30, m_vipF, QStringLiteral("id_kartice"));
    v->addWidget(DBGrid15, 1);

    connect(SpeedButton14, &QPushButton::clicked, this, [this] { novaKartica(); });
    connect(SpeedButton19, &QPushButton::clicked, this, [this] { izmenaKartice(); });
    connect(SpeedButton15, &QPushButton::clicked, this, [this] { iskljuciKarticu(); });
    connect(OPCIJA88, &QPushButton::clicked, this, [this] { snimiKarticu(); });
    connect(OPCIJA89, &QPushButton::clicked, this, [this] { otkaziKarticu(); });
    // While editing, moving to another row loads that card into the fields, or ends the edit if
    // the card is not active.
    connect(DBGrid15->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_vipMod == Mod::Izmena)
            izmenaKartice();
    });
}

void StranaKupaca::otvoriVip()
{
    m_pod->setCurrentIndex(1);
    m_vipMod = Mod::Nista;
    ucitajVip();
    // The VIP sub-page opens ready for a new card.
    novaKartica();
}

void StranaKupaca::ucitajVip(const QVariant& id)
{
    Ekran::citaj(m_f, [&] { m_vip->postavi(VipKarticePosao::spisak(DM->veza())); });
    postaviNa(DBGrid15, m_vip, m_vipF, QStringLiteral("id"), id);
}

void StranaKupaca::novaKartica()
{
    Edit17->clear();
    Edit22->clear();
    Edit12->setText(QStringLiteral("0"));
    Label113->setText(VipKarticePosao::NASLOV_UNOS);
    oboji(Label113, Boje::izBgr(0x00468046));
    Label110->clear();
    m_vipMod = Mod::Unos;
    Edit17->setFocus();
}

void StranaKupaca::ucitajKarticu()
{
    Edit17->setText(tekuce(DBGrid15, m_vip, m_vipF, QStringLiteral("ime")).toString());
    Edit22->setText(tekuce(DBGrid15, m_vip, m_vipF, QStringLiteral("id_kartice")).toString());
    // The discount is shown as a whole number, and a missing value shows as 0.
    Edit12->setText(QString::number(tekuce(DBGrid15, m_vip, m_vipF, QStringLiteral("popust")).toInt()));
}

void StranaKupaca::izmenaKartice()
{
    const QVariant ind = tekuce(DBGrid15, m_vip, m_vipF, QStringLiteral("indikator"));
    // With no row selected, the fields and the mode stay as they are.
    if (!ind.isValid())
        return;
    // Only indikator 1 can be edited. Any other value clears the fields, shows the inactive title,
    // and sets the mode to Nista.
    if (ind.toInt() != 1) {
        Edit17->clear();
        Edit22->clear();
        Edit12->setText(QStringLiteral("0"));
        Label113->setText(VipKarticePosao::NASLOV_NEAKTIVAN);
        oboji(Label113, TAMNO_CRVENA);
        m_vipMod = Mod::Nista;
        return;
    }
    ucitajKarticu();
    Label113->setText(VipKarticePosao::NASLOV_IZMENA);
    oboji(Label113, Boje::izBgr(0x000043CE));
    m_vipMod = Mod::Izmena;
    Edit17->setFocus();
    Edit17->selectAll();
}

void StranaKupaca::snimiKarticu()
{
    VipKarticePosao::Unos u;
    u.mod = m_vipMod;
    // A new card is sent with id 0, while an edit sends the id of the selected row.
    u.id = m_vipMod == Mod::Izmena ? tekuce(DBGrid15, m_vip, m_vipF, QStringLiteral("id")).toInt() : 0;
    u.ime = Edit17->text();
    u.kartica = Edit22->text();
    u.popust = Edit12->text().toInt();
    const StranaUnosa::Rezultat r = VipKarticePosao::sacuvaj(DM->veza(), u);
    if (!r.ok) {
        if (r.greskaBaze) {
            Poruke::greska(r.poruka, m_f);
            return;
        }
        poruka(Label110, r.poruka, CRVENA);
        // r.polje is an object name searched for among the widgets of the VIP sub-page. If it is
        // empty or matches no field and no mode is active, the focus goes back to the grid.
        if (QLineEdit* e = r.polje.isEmpty() ? nullptr : DBGrid15->parentWidget()->findChild<QLineEdit*>(r.polje)) {
            e->setFocus();
            e->selectAll();
        } else if (m_vipMod == Mod::Nista) {
            DBGrid15->setFocus();
        }
        return;
    }
    // After a new card, the list reloads onto its last row and the fields are cleared for the next
    // entry. After an edit, the list reselects the saved card by r.kljuc.
    if (m_vipMod == Mod::Unos) {
        ucitajVip();
        otkaziKarticu();
    } else {
        ucitajVip(r.kljuc);
    }
    poruka(Label110, r.poruka, ZELENA);
}

void StranaKupaca::otkaziKarticu()
{
    // In Unos the fields are emptied, and in Izmena the selected row's values are restored. In
    // Nista the fields are left as they are.
    if (m_vipMod == Mod::Unos) {
        Edit17->clear();
        Edit22->clear();
        Edit12->setText(QStringLiteral("0"));
    } else if (m_vipMod == Mod::Izmena) {
        ucitajKarticu();
    }
    Edit17->setFocus();
    Edit17->selectAll();
    Label110->clear();
}

void StranaKupaca::iskljuciKarticu()
{
    const QVariant id = tekuce(DBGrid15, m_vip, m_vipF, QStringLiteral("id"));
    // Only an active card (indikator 1) can be switched off. For any other card, or after a "no"
    // answer, nothing happens.
    if (!id.isValid() || tekuce(DBGrid15, m_vip, m_vipF, QStringLiteral("indikator")).toInt() != 1)
        return;
    if (!Poruke::pitaj(VipKarticePosao::PITANJE_ISKLJUCI, m_f))
        return;
    const StranaUnosa::Rezultat r = VipKarticePosao::iskljuci(DM->veza(), id.toInt());
    if (r.greskaBaze) {
        Poruke::greska(r.poruka, m_f);
        return;
    }
    // The list reloads and returns to the same card even when the switch-off was refused. The dark
    // red message is shown only when it succeeded.
    ucitajVip(id);
    if (r.ok)
        poruka(Label110, r.poruka, TAMNO_CRVENA);
}

// ------------------------------------------------------------- supplier debts

void StranaKupaca::gradiDobavljace(QWidget* s)
{
    auto* v = new QVBoxLayout(s);
    auto* zaglavlje = new QHBoxLayout;
    zaglavlje->addWidget(new Naslov(QStringLiteral("Image_dobavljaci"), QStringLiteral("Dugovanja dobavljačima"), m_f, s));
    zaglavlje->addStretch();
    RadioGroup10 = izbor(s, "RadioGroup10", {QStringLiteral("Sintetika"), QStringLiteral("Analitika")}, zaglavlje);
    auto* SpeedButton47 = dugme(s, "SpeedButton47", QStringLiteral("Štampa"));
    zaglavlje->addWidget(SpeedButton47);
    v->addLayout(zaglavlje);

    auto* panel = new QGridLayout;
    panel->addWidget(new QLabel(QStringLiteral("Datum dokumenta"), s), 0, 0);
    DateEdit14 = datum(s, "DateEdit14");
    panel->addWidget(DateEdit14, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral("Partner"), s), 1, 0);
    PARTSIFRA_N1 = new QLineEdit(s);
    PARTSIFRA_N1->setObjectName(QStringLiteral("PARTSIFRA_N1"));
    PARTSIFRA_N1->setReadOnly(true);
    PARTSIFRA_N1->setMaximumWidth(90);
    PARTNAZIV_N1 = new QLineEdit(s);
    PARTNAZIV_N1->setObjectName(QStringLiteral("PARTNAZIV_N1"));
    PARTNAZIV_N1->setReadOnly(true);
    auto* GradBtn34 = dugme(s, "GradBtn34", QStringLiteral("Partner"));
    panel->addWidget(PARTSIFRA_N1, 1, 1);
    panel->addWidget(PARTNAZIV_N1, 1, 2);
    panel->addWidget(GradBtn34, 1, 3);
    panel->addWidget(new QLabel(QStringLiteral("Broj dokumenta"), s), 2, 0);
    Edit32 = polje(s, "Edit32", 50, KOD_DOB_BROJ, KOD_DOB_UPLATA);
    panel->addWidget(Edit32, 2, 1, 1, 2);
    panel->addWidget(new QLabel(QStringLiteral("Uplata"), s), 3, 0);
    // Supplier amounts may be negative, within ±NAJVECA_UPLATA for the payment and ±NAJVECI_DUG
    // for the debt.
    FloatSpinEdit10 = iznos(s, "FloatSpinEdit10", -DobavljaciPosao::NAJVECA_UPLATA, DobavljaciPosao::NAJVECA_UPLATA,
                            KOD_DOB_UPLATA);
    panel->addWidget(FloatSpinEdit10, 3, 1);
    panel->addWidget(new QLabel(QStringLiteral("Dugovanje"), s), 4, 0);
    FloatSpinEdit14 = iznos(s, "FloatSpinEdit14", -DobavljaciPosao::NAJVECI_DUG, DobavljaciPosao::NAJVECI_DUG,
                            KOD_DOB_DUG);
    panel->addWidget(FloatSpinEdit14, 4, 1);
    auto* OPCIJA92 = dugme(s, "OPCIJA92", QStringLiteral("Snimi"));
    auto* OPCIJA93 = dugme(s, "OPCIJA93", QStringLiteral("Otkaži"));
    Label124 = natpis(s, "Label124");
    auto* cuvanje = new QHBoxLayout;
    cuvanje->addWidget(OPCIJA92);
    cuvanje->addWidget(OPCIJA93);
    cuvanje->addWidget(Label124, 1);
    panel->addLayout(cuvanje, 5, 0, 1, 4);
    panel->setColumnStretch(4, 1);
    v->addLayout(panel);

    auto* liste = new QGridLayout;
    auto* f1 = new QHBoxLayout;
    f1->addWidget(new QLabel(QStringLiteral("Dobavljač :"), s));
    auto* Edit34 = polje(s, "Edit34", 50, KOD_DOB_IME);
    f1->addWidget(Edit34);
    liste->addLayout(f1, 0, 0);
    auto* f2 = new QHBoxLayout;
    f2->addWidget(new QLabel(QStringLiteral("Datum :"), s));
    auto* Edit33 = polje(s, "Edit33", 10, KOD_DOB_DATUM);
    f2->addWidget(Edit33);
    liste->addLayout(f2, 0, 1);
    DBGrid30 = grid(s, "DBGrid30", &m_dob, &m_dobF, this);
    dinari(m_dob, {"Dugovanje", "Uplate", "Saldo"});
    Mreza::kolone(DBGrid30, m_dob,
                  {{QStringLiteral("ImeKomintenta"), QStringLiteral("Dobavljač")},
                   {QStringLiteral("Dugovanje"), QStringLiteral("Dugovanje")},
                   {QStringLiteral("Uplate"), QStringLiteral("Uplata")},
                   {QStringLiteral("Saldo"), QStringLiteral("Saldo")}});
    Mreza::filterPolje(Edit34, m_dobF, QStringLiteral("IME_P"));
    DBGrid29 = grid(s, "DBGrid29", &m_dok, &m_dokF, this);
    dinari(m_dok, {"Iznos", "Uplata"});
    Mreza::kolone(DBGrid29, m_dok,
                  {{QStringLiteral("BrojDokumenta"), QStringLiteral("Broj dokumenta")},
                   {QStringLiteral("DATUM_P"), QStringLiteral("Datum dokumenta")},
                   {QStringLiteral("Iznos"), QStringLiteral("Dugovanje")},
                   {QStringLiteral("Uplata"), QStringLiteral("Uplate")}});
    Mreza::filterPolje(Edit33, m_dokF, QStringLiteral("DATUM_P"));
    liste->addWidget(DBGrid30, 1, 0);
    liste->addWidget(DBGrid29, 1, 1);
    v->addLayout(liste, 1);

    connect(DBGrid30->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { promenaDobavljaca(); });
    connect(GradBtn34, &QPushButton::clicked, this, [this] {
        if (const auto izbor = TFPartneri::izaberi(m_f)) {
            PARTSIFRA_N1->setText(izbor->sifraTekst());
            PARTNAZIV_N1->setText(izbor->ime);
        }
    });
    connect(OPCIJA92, &QPushButton::clicked, this, [this] { snimiDokument(); });
    connect(OPCIJA93, &QPushButton::clicked, this, [this] { otkaziDokument(); });
    connect(SpeedButton47, &QPushButton::clicked, this, [this] { stampajDobavljace(); });
}

void StranaKupaca::otvoriDobavljace()
{
    m_pod->setCurrentIndex(2);
    // The form is cleared and dated today before the list loads.
    otkaziDokument();
    ucitajDobavljace();
    Label124->clear();
}

void StranaKupaca::ucitajDobavljace()
{
    Ekran::citaj(m_f, [&] { m_dob->postavi(DobavljaciPosao::spisak(DM->veza())); });
    // With no key to match, the grid lands on the last supplier row.
    postaviNa(DBGrid30, m_dob, m_dobF, QString(), QVariant());
    // If no row could be made current, the document grid is emptied directly through
    // promenaGosta's counterpart, promenaDobavljaca.
    if (!DBGrid30->currentIndex().isValid())
        promenaDobavljaca();
}

void StranaKupaca::promenaDobavljaca()
{
    const QVariant p = tekuce(DBGrid30, m_dob, m_dobF, QStringLiteral("Partner"));
    // With no supplier selected, the document grid gets an empty Skup.
    Ekran::citaj(m_f, [&] { m_dok->postavi(p.isValid() ? DobavljaciPosao::dokumenti(DM->veza(), p.toInt()) : Skup()); });
}

void StranaKupaca::snimiDokument()
{
    DobavljaciPosao::Dokument d;
    d.datum = DateEdit14->date();
    // The partner code is read as an int, so an empty field, with no partner picked, gives 0.
    d.partner = PARTSIFRA_N1->text().toInt();
    d.broj = Edit32->text();
    d.uplata = vrednost(FloatSpinEdit10);
    d.dugovanje = vrednost(FloatSpinEdit14);
    const StranaUnosa::Rezultat r = DobavljaciPosao::sacuvaj(DM->veza(), d);
    if (!r.ok) {
        if (r.greskaBaze) {
            Poruke::greska(r.poruka, m_f);
            return;
        }
        poruka(Label124, r.poruka, CRVENA);
        if (r.poruka == DobavljaciPosao::PORUKA_BEZ_DATUMA)
            DateEdit14->setFocus();
        else if (r.poruka == DobavljaciPosao::PORUKA_BEZ_BROJA)
            Edit32->setFocus();
        return;
    }
    // The list is reloaded and the form cleared before the green message is shown, so the message
    // is what remains on the label.
    ucitajDobavljace();
    otkaziDokument();
    poruka(Label124, r.poruka, ZELENA);
}

void StranaKupaca::otkaziDokument()
{
    DateEdit14->setDate(Sat::danas());
    PARTSIFRA_N1->clear();
    PARTNAZIV_N1->clear();
    Edit32->clear();
    FloatSpinEdit10->setText(QStringLiteral("0"));
    FloatSpinEdit14->setText(QStringLiteral("0"));
    DateEdit14->setFocus();
}

void StranaKupaca::stampajDobavljace()
{
    const bool analitika = RadioGroup10->checkedId() == 1;
    // With no supplier selected, this is 0.
    const int partner = tekuce(DBGrid30, m_dob, m_dobF, QStringLiteral("Partner")).toInt();
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(m_f));
    bool napunjen = false;
    // The report uses DateEdit14, the form's document date, as its date.
    if (!Ekran::citaj(m_f, [&] { napunjen = KupciIzvestaji::dobavljaci(r, DM->veza(), analitika, DateEdit14->date(), partner); })
        || !napunjen)
        return;
    IzvestajStampa::pregled(r, m_f);
}

} // namespace

void izgradiKupce(TFKrajDana* f)
{
    // The customers page is built only when Notebook1 has a child named Kartica_Kupaca. The
    // StranaKupaca is parented to that page, which owns it.
    if (QWidget* strana = f->Notebook1->findChild<QWidget*>(QStringLiteral("Kartica_Kupaca")))
        new StranaKupaca(f, strana);
}
