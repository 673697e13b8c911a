// The staff page of the end-of-day screen.

#include "kod/ekrani/ljudi/kod_fkrajdana_osoblje.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_strane.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/ekrani/zajednicko/mreza_kolone.h"
#include "kod/posao/ljudi/kupci_izvestaji.h"
#include "kod/posao/ljudi/osoblje_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/boje.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"
#include "platforma/sat.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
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
using namespace OsobljePosao;

using namespace StraneKrajDana;

namespace {

// Keyboard codes of the page's fields (outside the other screens' codes).
constexpr int KOD_IME = 41111, KOD_ID = 41112, KOD_STOPA = 41113;

// Holds the staff page's controls and its three grid models. m_mod records whether the record
// fields hold a new entry (Unos), an edit (Izmena) or neither. Several methods depend on it: snimi
// picks insert or update from it, otkazi uses it to restore or clear the fields, promenaUloge uses
// it to pick the title, and a grid row change reloads the fields only while editing.
class StranaOsoblja : public QObject {
public:
    StranaOsoblja(TFKrajDana* f, QWidget* strana);

private:
    void otvori();
    void ucitajSpisak(int rbr = 0, bool poslednji = false);
    int tekuci() const;
    void ucitajRed();
    void poruka(const QString& t, const QColor& b);
    void novi();
    void izmena();
    void snimi();
    void otkazi();
    void ukloniTekuceg();
    void promenaUloge();
    void slika();
    void prikaziSliku(QLabel* l, int rbr);
    void sati();
    void promenaSati();
    void plata();
    void stampaj(bool isplata);
    std::optional<Uloga> uloga() const;

    TFKrajDana* m_f;
    QStackedWidget* m_pod = nullptr;
    QLineEdit *Edit14 = nullptr, *Edit15 = nullptr;
    QButtonGroup* RadioGroup3 = nullptr;
    QLabel *Label109 = nullptr, *Label108 = nullptr, *Image8 = nullptr;
    QTableView* DBGrid14 = nullptr;
    SkupModel* m_spisak = nullptr;
    SkupFilter* m_spisakF = nullptr;
    QPushButton* m_prikaziId = nullptr;
    // Set back to false each time the page opens; only the administrator's toggle turns it on.
    bool m_idVidljiv = false;
    Mod m_mod = Mod::Nista;

    QDateEdit *DateEdit6 = nullptr, *DateEdit7 = nullptr;
    QTableView *DBGrid18 = nullptr, *DBGrid19 = nullptr;
    SkupModel *m_sati = nullptr, *m_smene = nullptr;
    SkupFilter *m_satiF = nullptr, *m_smeneF = nullptr;
    QLabel *Label140 = nullptr, *Image16 = nullptr, *m_ukupno = nullptr;
    QLineEdit *FloatSpinEdit7 = nullptr, *FloatSpinEdit8 = nullptr;
};

QPushButton* dugme(QWidget* r, const char* ime, const QString& natpis, int s = 100, int v = 44)
{
    return Dodir::dugme(r, QString::fromLatin1(ime), natpis, s, v);
}

QLineEdit* polje(QWidget* r, const char* ime, int duzina)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMaxLength(duzina);
    e->setMinimumHeight(40);
    return e;
}

// Creates a grid that shows a filter over a fresh model. Both are written back through m and f and
// owned by vlasnik, because the caller needs them later to load data and to map filter rows to
// source rows.
QTableView* grid(QWidget* r, const char* ime, SkupModel** m, SkupFilter** f, QObject* vlasnik)
{
    auto* g = new QTableView(r);
    g->setObjectName(QString::fromLatin1(ime));
    *m = new SkupModel(vlasnik);
    *f = new SkupFilter(vlasnik);
    (*f)->setSourceModel(*m);
    Mreza::podesi(g, *f, true, Mreza::Podebljano::Uvek);
    return g;
}

// Builds both sub-pages into one stack: index 0 holds the staff records and index 1 the hours and
// payout. The header buttons switch between them with setCurrentIndex(0) and setCurrentIndex(1).
// The object is parented to the page widget, so it lives as long as the page and needs no other
// owner.
StranaOsoblja::StranaOsoblja(TFKrajDana* f, QWidget* strana) : QObject(strana), m_f(f)
{
    auto* v = new QVBoxLayout(strana);
    auto* zaglavlje = new QHBoxLayout;
    auto* zaposleni = dugme(strana, "SpeedButton_zaposleni", QStringLiteral("Zaposleni"), 130);
    auto* isplata = dugme(strana, "SpeedButton_isplata", QStringLiteral("Isplata"), 130);
    zaglavlje->addWidget(new Naslov(QStringLiteral("Image_zaposleni"), QStringLiteral("Zaposleni"), f, strana));
    zaglavlje->addStretch();
    zaglavlje->addWidget(zaposleni);
    zaglavlje->addWidget(isplata);
    auto* tast = dugme(strana, "OPCIJA_T_zaposleni", QStringLiteral("T"), 50);
    zaglavlje->addWidget(tast);
    v->addLayout(zaglavlje);
    m_pod = new QStackedWidget(strana);
    v->addWidget(m_pod, 1);

    // Records.
    auto* z = new QWidget(m_pod);
    z->setObjectName(QStringLiteral("zaposleni"));
    auto* zv = new QGridLayout(z);
    auto* dugmad = new QHBoxLayout;
    auto* SpeedButton11 = dugme(z, "SpeedButton11", QStringLiteral("Novi"));
    auto* SpeedButton13 = dugme(z, "SpeedButton13", QStringLiteral("Izmena"));
    auto* SpeedButton12 = dugme(z, "SpeedButton12", QStringLiteral("Obriši"));
    m_prikaziId = dugme(z, "SpeedButton_ID", QStringLiteral("Prikaži ID"), 120);
    for (QPushButton* b : {SpeedButton11, SpeedButton13, SpeedButton12, m_prikaziId})
        dugmad->addWidget(b);
    Label109 = natpis(z, "Label109");
    dugmad->addWidget(Label109, 1);
    zv->addLayout(dugmad, 0, 0, 1, 3);
    zv->addWidget(new QLabel(QStringLiteral("Naziv"), z), 1, 0);
    Edit14 = polje(z, "Edit14", 50);
    zv->addWidget(Edit14, 1, 1);
    zv->addWidget(new QLabel(QStringLiteral("ID"), z), 2, 0);
    Edit15 = polje(z, "Edit15", 50);
    Edit15->setEchoMode(QLineEdit::Password);
    zv->addWidget(Edit15, 2, 1);
    auto* uloge = new QHBoxLayout;
    RadioGroup3 = new QButtonGroup(z);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    for (int i = 0; i < BROJ_ULOGA; ++i) {
        auto* r = new QRadioButton(opis(Uloga(i)).natpis, z);
        r->setObjectName(QStringLiteral("RadioGroup3_%1").arg(i));
        RadioGroup3->addButton(r, i);
        uloge->addWidget(r);
    }
    // Preselects the first role so uloga() has a checked id from the start.
    RadioGroup3->button(0)->setChecked(true);
    zv->addLayout(uloge, 3, 0, 1, 2);
    auto* cuvanje = new QHBoxLayout;
    auto* OPCIJA83 = dugme(z, "OPCIJA83", QStringLiteral("Snimi"));
    auto* OPCIJA84 = dugme(z, "OPCIJA84", QStringLiteral("Otkaži"));
    cuvanje->addWidget(OPCIJA83);
    cuvanje->addWidget(OPCIJA84);
    Label108 = natpis(z, "Label108");
    cuvanje->addWidget(Label108, 1);
    zv->addLayout(cuvanje, 4, 0, 1, 2);
    Image8 = natpis(z, "Image8");
    Image8->setFixedSize(160, 160);
    Image8->setScaledContents(true);
    zv->addWidget(Image8, 1, 2, 4, 1);
    DBGrid14 = grid(z, "DBGrid14", &m_spisak, &m_spisakF, this);
    // The code column shows masked until the administrator asks for it.
    m_spisak->postaviFormat(QStringLiteral("lozinka"), [this](const QVariant& v) {
        // Runs at display time, so after m_idVidljiv changes only a reload or repaint is needed to
        // show or mask the codes.
        return m_idVidljiv ? v.toString() : maskiran(v.toString());
    });
    Mreza::kolone(DBGrid14, m_spisak,
                  {{QStringLiteral("konobar"), QStringLiteral("Zaposleni")},
                   {QStringLiteral("lozinka"), QStringLiteral("ID")},
                   {QStringLiteral("Opis_mesta"), QStringLiteral("Opis radnog mesta")}});
    zv->addWidget(DBGrid14, 5, 0, 1, 3);
    zv->setRowStretch(5, 1);
    m_pod->addWidget(z);

    // Payout.
    auto* p = new QWidget(m_pod);
    p->setObjectName(QStringLiteral("zaposleni_izvestaji"));
    auto* pv = new QGridLayout(p);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Period :"), p));
    DateEdit6 = datum(p, "DateEdit6");
    DateEdit7 = datum(p, "DateEdit7");
    auto* OPCIJA95 = dugme(p, "OPCIJA95", QStringLiteral("Prikaži"));
    OPCIJA95->setToolTip(QStringLiteral("Prikaži podatke za dan"));
    period->addWidget(DateEdit6);
    period->addWidget(DateEdit7);
    period->addWidget(OPCIJA95);
    period->addStretch();
    pv->addLayout(period, 0, 0, 1, 2);
    DBGrid18 = grid(p, "DBGrid18", &m_sati, &m_satiF, this);
    Mreza::kolone(DBGrid18, m_sati, {{QStringLiteral("konobar"), QStringLiteral("Konobar")},
                                     {QStringLiteral("VREME"), QStringLiteral("Vreme za period")}});
    DBGrid19 = grid(p, "DBGrid19", &m_smene, &m_smeneF, this);
    Mreza::kolone(DBGrid19, m_smene, {{QStringLiteral("pro_Datum"), QStringLiteral("Datum ulaska")},
                                      {QStringLiteral("pro_Vreme"), QStringLiteral("Vreme")},
                                      {QStringLiteral("pro_Datum_IZL"), QStringLiteral("Datum izlaska")},
                                      {QStringLiteral("pro_Vreme_IZL"), QStringLiteral("Vreme")},
                                      {QStringLiteral("vreme"), QStringLiteral("Ukupno vreme")}});
    pv->addWidget(DBGrid18, 1, 0);
    pv->addWidget(DBGrid19, 1, 1);
    auto* OPCIJA98 = dugme(p, "OPCIJA98", QStringLiteral("Štampa"));
    auto* OPCIJA99 = dugme(p, "OPCIJA99", QStringLiteral("Štampa isplate"), 140);
    period->addWidget(OPCIJA98);
    period->addWidget(OPCIJA99);
    auto* zbir = new QGridLayout;
    Label140 = natpis(p, "Label140");
    Image16 = natpis(p, "Image16");
    Image16->setFixedSize(120, 120);
    Image16->setScaledContents(true);
    m_ukupno = natpis(p, "Label_sati", QStringLiteral("Ukupn sati :"));
    FloatSpinEdit7 = polje(p, "FloatSpinEdit7", 12);
    // Accepts rates from -10000 to 100000 with up to two decimals. plata still parses the text
    // itself and uses 0 when it does not convert.
    FloatSpinEdit7->setValidator(new QDoubleValidator(-10000, 100000, 2, FloatSpinEdit7));
    FloatSpinEdit8 = polje(p, "FloatSpinEdit8", 15);
    // Written only by plata, so the amount to pay always comes from the selected row's time and
    // the rate.
    FloatSpinEdit8->setReadOnly(true);
    zbir->addWidget(Label140, 0, 0, 1, 2);
    zbir->addWidget(Image16, 1, 0, 3, 1);
    zbir->addWidget(m_ukupno, 1, 1);
    zbir->addWidget(new QLabel(QStringLiteral("Vrednost sata :"), p), 2, 1);
    zbir->addWidget(FloatSpinEdit7, 2, 2);
    zbir->addWidget(new QLabel(QStringLiteral("Za isplatu :"), p), 3, 1);
    zbir->addWidget(FloatSpinEdit8, 3, 2);
    zbir->addWidget(new QLabel(QStringLiteral("rsd"), p), 3, 3);
    pv->addLayout(zbir, 2, 0, 1, 2);
    pv->setRowStretch(1, 1);
    m_pod->addWidget(p);

    // The page moves the cursor itself ("Novi", a save, a refusal): the
    // keyboard follows the cursor as well as a tap.
    Tastatura::registruj(KOD_IME, Edit14, KOD_ID, Tastatura::KlikIUlaz);
    // Edit14 passes KOD_ID, Edit15's code, as its third argument, while Edit15 and the rate field
    // pass 0.
    Tastatura::registruj(KOD_ID, Edit15, 0, Tastatura::KlikIUlaz);
    Tastatura::registruj(KOD_STOPA, FloatSpinEdit7, 0, Tastatura::Klik, false);
    Tastatura::ceoTekst(FloatSpinEdit7);

    connect(zaposleni, &QPushButton::clicked, this, [this] { m_pod->setCurrentIndex(0); });
    connect(isplata, &QPushButton::clicked, this, [this] { m_pod->setCurrentIndex(1); });
    connect(tast, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    connect(SpeedButton11, &QPushButton::clicked, this, &StranaOsoblja::novi);
    connect(SpeedButton13, &QPushButton::clicked, this, &StranaOsoblja::izmena);
    connect(SpeedButton12, &QPushButton::clicked, this, &StranaOsoblja::ukloniTekuceg);
    connect(OPCIJA83, &QPushButton::clicked, this, &StranaOsoblja::snimi);
    connect(OPCIJA84, &QPushButton::clicked, this, &StranaOsoblja::otkazi);
    // The guard repeats the administrator check even though otvori hides the button for other
    // sessions. Reloading with tekuci() keeps the same person selected while the code column
    // repaints.
    connect(m_prikaziId, &QPushButton::clicked, this, [this] {
        // An explicit action of the administrator (the page is his alone).
        if (!m_f->sesija().administrator())
            return;
        m_idVidljiv = !m_idVidljiv;
        m_prikaziId->setText(m_idVidljiv ? QStringLiteral("Sakrij ID") : QStringLiteral("Prikaži ID"));
        ucitajSpisak(tekuci());
    });
    connect(RadioGroup3, &QButtonGroup::idClicked, this, &StranaOsoblja::promenaUloge);
    // The photo follows the selection. In edit mode the fields are refilled, so an edit always
    // applies to the row that is shown as current.
    connect(DBGrid14->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        prikaziSliku(Image8, tekuci());
        if (m_mod == Mod::Izmena)
            ucitajRed();
        Edit14->setFocus();
    });
    Dodir::klik(Image8, [this] { slika(); });
    connect(DateEdit6, &QDateEdit::userDateChanged, this, &StranaOsoblja::sati);
    connect(DateEdit7, &QDateEdit::userDateChanged, this, &StranaOsoblja::sati);
    connect(OPCIJA95, &QPushButton::clicked, this, &StranaOsoblja::sati);
    connect(DBGrid18->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &StranaOsoblja::promenaSati);
    connect(FloatSpinEdit7, &QLineEdit::textChanged, this, &StranaOsoblja::plata);
    connect(OPCIJA98, &QPushButton::clicked, this, [this] { stampaj(false); });
    connect(OPCIJA99, &QPushButton::clicked, this, [this] { stampaj(true); });
    // Uses the screen's shared timer: every call to poruka restarts it, and its timeout clears the
    // message label.
    connect(f->Timer1, &QTimer::timeout, Label108, &QLabel::clear);
    // The page refreshes each time the notebook switches to it, not only once when it is built.
    connect(f->Notebook1, &QStackedWidget::currentChanged, this, [this, strana](int) {
        if (m_f->Notebook1->currentWidget() == strana)
            otvori();
    });
}

// Resets the page to today's period, masked codes and no mode. ucitajSpisak runs before
// prikaziSliku, so tekuci() already reads the newly selected row.
void StranaOsoblja::otvori()
{
    DateEdit6->setDate(Sat::danas());
    DateEdit7->setDate(Sat::danas());
    m_idVidljiv = false;
    m_prikaziId->setText(QStringLiteral("Prikaži ID"));
    m_prikaziId->setVisible(m_f->sesija().administrator());
    ucitajSpisak();
    sati();
    Label109->clear();
    Label108->clear();
    m_mod = Mod::Nista;
    prikaziSliku(Image8, tekuci());
}

// Reloads the staff list and picks the row to select. When rbr > 0, the row with that rbr is
// chosen, and the loop does not stop, so the last match wins. When rbr is absent or not found, the
// first row is chosen, or the last row if poslednji is set. Example: source rows with rbr 3, 7 and
// 9 and rbr = 7 give row 1; rbr = 5 gives row 0. An empty list selects nothing. A failed read
// returns before the selection changes.
void StranaOsoblja::ucitajSpisak(int rbr, bool poslednji)
{
    if (!Ekran::citaj(m_f, [&] { m_spisak->postavi(spisak(DM->veza())); }))
        return;
    int red = m_spisakF->rowCount() > 0 ? (poslednji ? m_spisakF->rowCount() - 1 : 0) : -1;
    for (int i = 0; rbr > 0 && i < m_spisakF->rowCount(); ++i)
        if (m_spisak->skup().vrednost(m_spisakF->mapToSource(m_spisakF->index(i, 0)).row(), QStringLiteral("rbr")).toInt() == rbr)
            red = i;
    if (red >= 0)
        DBGrid14->setCurrentIndex(m_spisakF->index(red, m_spisak->kolona(QStringLiteral("konobar"))));
}

// Gives the rbr of the current row, mapped through the filter to the source row, or 0 when nothing
// is selected. Callers treat values of 0 or less as "no selection".
int StranaOsoblja::tekuci() const
{
    const QModelIndex i = DBGrid14->currentIndex();
    return i.isValid() ? m_spisak->skup().vrednost(m_spisakF->mapToSource(i).row(), QStringLiteral("rbr")).toInt() : 0;
}

// Reads the raw code from the data set rather than the grid's masked text, so the field receives
// the real value; Edit15's password echo keeps it hidden on screen.
void StranaOsoblja::ucitajRed()
{
    const QModelIndex i = DBGrid14->currentIndex();
    if (!i.isValid())
        return;
    const int red = m_spisakF->mapToSource(i).row();
    Edit14->setText(m_spisak->skup().vrednost(red, QStringLiteral("konobar")).toString());
    Edit15->setText(m_spisak->skup().vrednost(red, QStringLiteral("lozinka")).toString());
}

// Button ids were given as 0 to BROJ_ULOGA-1 when the radios were built, so the id converts
// straight back to Uloga. A checkedId of -1 means no button is checked.
std::optional<Uloga> StranaOsoblja::uloga() const
{
    const int id = RadioGroup3->checkedId();
    if (id < 0)
        return std::nullopt;
    return Uloga(id);
}

// Shows the text in colour b and restarts Timer1, whose timeout clears Label108.
void StranaOsoblja::poruka(const QString& t, const QColor& b)
{
    oboji(Label108, b);
    Label108->setText(t);
    m_f->Timer1->start();
}

// Empties the fields and switches to entry mode; the next save inserts a new record instead of
// updating one.
void StranaOsoblja::novi()
{
    Edit14->clear();
    Edit15->clear();
    Label109->setText(NASLOV_UNOS);
    oboji(Label109, Boje::izBgr(0x00468046));
    m_mod = Mod::Unos;
    Edit14->setFocus();
}

// Loads the current row first. The title changes only when a role is checked and naslovIzmene
// returns one; otherwise Label109 keeps its previous text, though the colour still changes.
void StranaOsoblja::izmena()
{
    ucitajRed();
    if (const auto u = uloga())
        if (const auto n = naslovIzmene(*u))
            Label109->setText(*n);
    oboji(Label109, Boje::izBgr(0x000043CE));
    m_mod = Mod::Izmena;
    Edit14->setFocus();
    Edit14->selectAll();
}

// In entry mode the title depends on the chosen role; in edit mode it is the general edit title.
// With no mode the label stays as it is.
void StranaOsoblja::promenaUloge()
{
    if (m_mod == Mod::Unos)
        Label109->setText(opis(*uloga()).naslovUnos);
    else if (m_mod == Mod::Izmena)
        Label109->setText(NASLOV_IZMENA);
}

void StranaOsoblja::snimi()
{
    Unos u;
    u.mod = m_mod;
    u.uloga = uloga();
    u.ime = Edit14->text();
    u.kod = Edit15->text();
    // An update needs the selected record's rbr; an insert sends 0.
    u.rbr = m_mod == Mod::Izmena ? tekuci() : 0;
    const StranaUnosa::Rezultat r = sacuvaj(DM->veza(), u);
    if (!r.ok) {
        // Database errors get a modal dialog. Validation failures get the red line and focus on
        // the field named by r.polje.
        if (r.greskaBaze) {
            Poruke::greska(r.poruka, m_f);
            return;
        }
        poruka(r.poruka, CRVENA);
        if (r.polje == QLatin1String("Edit14"))
            Edit14->setFocus();
        else if (r.polje == QLatin1String("Edit15")) {
            Edit15->setFocus();
            Edit15->selectAll();
        }
        return;
    }
    // After an insert the list reloads with the last row selected. otkazi then clears the fields
    // while the mode stays Unos, so the next save makes another new entry. After an update the
    // saved record, r.kljuc, is selected again.
    if (m_mod == Mod::Unos) {
        ucitajSpisak(0, true);
        otkazi();
    } else {
        ucitajSpisak(r.kljuc);
    }
    // Must come after otkazi, which clears Label108; in the other order the success message would
    // be erased at once.
    poruka(r.poruka, ZELENA);
}

// The mode is not changed: in edit mode the fields go back to the stored values of the current
// row, and otherwise they are emptied.
void StranaOsoblja::otkazi()
{
    if (m_mod == Mod::Izmena) {
        ucitajRed();
    } else {
        Edit14->clear();
        Edit15->clear();
    }
    Label108->clear();
}

// Removal needs a selected record. A failed on-duty check aborts it, and an employee on duty is
// refused before the confirmation question is asked.
void StranaOsoblja::ukloniTekuceg()
{
    const int rbr = tekuci();
    if (rbr <= 0)
        return;
    bool prijavljen = false;
    if (!Ekran::citaj(m_f, [&] { prijavljen = naDuznosti(DM->veza(), rbr); }))
        return;
    if (prijavljen) {
        poruka(PORUKA_PRIJAVLJEN_BRISANJE, CRVENA);
        return;
    }
    if (!Poruke::pitaj(PITANJE_BRISANJE, m_f))
        return;
    const StranaUnosa::Rezultat r = ukloni(DM->veza(), rbr);
    if (r.greskaBaze) {
        Poruke::greska(r.poruka, m_f);
        return;
    }
    // Reloads without an rbr, so the selection moves to the first row. Success shows in dark red
    // and refusal in red.
    ucitajSpisak();
    poruka(r.poruka, r.ok ? TAMNO_CRVENA : CRVENA);
}

// A missing selection gives an empty pixmap. An image file that cannot be loaded also leaves the
// label blank, because QPixmap is then null.
void StranaOsoblja::prikaziSliku(QLabel* l, int rbr)
{
    l->setPixmap(rbr > 0 ? QPixmap(TDM::slikaOsoblja(rbr)) : QPixmap());
}

void StranaOsoblja::slika()
{
    const int rbr = tekuci();
    if (rbr <= 0)
        return;
    const QString fajl = QFileDialog::getOpenFileName(m_f, QStringLiteral("Slika"), QString(),
        QStringLiteral("Slike (*.png *.jpg *.jpeg *.bmp *.gif *.webp *.tif *.tiff);;Svi fajlovi (*)"));
    // A cancelled dialog returns an empty name and leaves the photo unchanged.
    if (fajl.isEmpty())
        return;
    QString greska;
    if (!sacuvajSliku(rbr, fajl, &greska)) {
        Poruke::greska(greska, m_f);
        return;
    }
    prikaziSliku(Image8, rbr);
}

// Loads each employee's time for the chosen period and selects the first row. promenaSati is
// called directly, so an empty result also clears the detail grid, the totals and the photo.
void StranaOsoblja::sati()
{
    if (!Ekran::citaj(m_f, [&] { m_sati->postavi(OsobljePosao::sati(DM->veza(), DateEdit6->date(), DateEdit7->date())); }))
        return;
    if (m_satiF->rowCount() > 0)
        DBGrid18->setCurrentIndex(m_satiF->index(0, m_sati->kolona(QStringLiteral("konobar"))));
    promenaSati();
}

// With no current row, red is -1: the shifts grid gets an empty Skup, the name and total are
// blanked, and rbr 0 clears the photo. Setting the rate to "0" means each newly selected employee
// starts from no rate.
void StranaOsoblja::promenaSati()
{
    const QModelIndex i = DBGrid18->currentIndex();
    const int red = i.isValid() ? m_satiF->mapToSource(i).row() : -1;
    const Skup& s = m_sati->skup();
    const int rbr = red >= 0 ? s.vrednost(red, QStringLiteral("pro_Zaposleni")).toInt() : 0;
    Ekran::citaj(m_f, [&] {
        m_smene->postavi(red >= 0 ? smene(DM->veza(), DateEdit6->date(), DateEdit7->date(), rbr) : Skup());
    });
    Label140->setText(red >= 0 ? s.vrednost(red, QStringLiteral("konobar")).toString() : QString());
    m_ukupno->setText(QStringLiteral("Ukupn sati : ")
                      + (red >= 0 ? s.vrednost(red, QStringLiteral("VREME")).toString() : QString()));
    prikaziSliku(Image16, rbr);
    FloatSpinEdit7->setText(QStringLiteral("0"));
    plata();
}

// Uses the selected row's VREME text and the rate, with 0 when the rate text does not parse.
// FloatSpinEdit8 changes only when OsobljePosao::plata returns a value, so otherwise it keeps the
// previous amount.
void StranaOsoblja::plata()
{
    const QModelIndex i = DBGrid18->currentIndex();
    if (!i.isValid())
        return;
    const QString vreme = m_sati->skup().vrednost(m_satiF->mapToSource(i).row(), QStringLiteral("VREME")).toString();
    bool ok = false;
    const double stopa = FloatSpinEdit7->text().toDouble(&ok);
    if (const auto p = OsobljePosao::plata(vreme, ok ? stopa : 0))
        FloatSpinEdit8->setText(QString::number(*p, 'f', 2));
}

// Collects the period, the selected employee and the on-screen rate and payout. isplata chooses
// the kind of report. Printing happens only when the read succeeded and the report was filled.
void StranaOsoblja::stampaj(bool isplata)
{
    const QModelIndex i = DBGrid18->currentIndex();
    if (!i.isValid())
        return;
    const int red = m_satiF->mapToSource(i).row();
    KupciIzvestaji::Isplata p;
    p.od = DateEdit6->date();
    p.doDana = DateEdit7->date();
    p.rbr = m_sati->skup().vrednost(red, QStringLiteral("pro_Zaposleni")).toInt();
    p.zaposleni = Label140->text();
    p.vreme = m_sati->skup().vrednost(red, QStringLiteral("VREME")).toString();
    p.vrednost = FloatSpinEdit7->text();
    p.plata = FloatSpinEdit8->text();
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(m_f));
    bool napunjen = false;
    if (!Ekran::citaj(m_f, [&] { napunjen = KupciIzvestaji::vremeZaposlenih(r, DM->veza(), isplata, p); }) || !napunjen)
        return;
    IzvestajStampa::stampaj(r, PODESAVANJA().PRT_KASA_IME, PODESAVANJA().PRT_KASA, 1, m_f);
}

} // namespace

// Does nothing when the page is not found. The new object parents itself to the page, so no
// pointer is kept.
void izgradiOsoblje(TFKrajDana* f)
{
    if (QWidget* strana = f->Notebook1->findChild<QWidget*>(QStringLiteral("Konobari_UNOS")))
        new StranaOsoblja(f, strana);
}
