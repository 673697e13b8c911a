// The service screen's settings tabs ("Printeri", "Stanica",
// "Podešavanja"): every control that shows a setting of the settings file,
// the device family and slip printer handlers, the printers by name, and
// the passage between the controls and the form values "Zapamti" writes
// (ObrazacServisa).

#include "kod/ekrani/servis/kod_fservis.h"
#include "kod/ekrani/zajednicko/izbor_foldera.h"

#include "kod/baza/katalog.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/upit.h"
#include "kod/posao/servis/servis_posao.h"
#include "kod/uredjaj/zajednicko/zauzece_foldera.h"
#include "platforma/ekran/poruke.h"
#include "platforma/ekran/stampaci.h"
#include "platforma/putanje.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using TabelaPodesavanja::Red;

// The options' values of a switch of the table of settings, in item order.
QString opcijeOd(const QString& sekcija)
{
    // Takes the first row that has options and a positive Z place and whose section matches,
    // ignoring case. Each character of its options text is one option's stored value, in item
    // order. A section with no such row gives an empty text, so no index can match.
    for (const Red& r : TabelaPodesavanja::redovi()) {
        if (r.opcije && r.mesta.Z > 0 && sekcija.compare(QLatin1String(r.sekcija), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(r.opcije);
    }
    return {};
}

// The behaviour switches of the "Podešavanja" tab (and the two of
// "Stanica" and one of "Servisi"): section, control, caption, options,
// the titled group they stand in (0 to 3; 4 "Stanica"; 5 "Servisi").
struct Prekidac {
    const char* sekcija;
    const char* kontrola;
    const char* naslov;
    QStringList opcije;
    // Values 0 to 3 choose the column in napraviPodesavanja and 4 the right-hand list in
    // napraviStanicu; the builders in this file skip every other value.
    int grupa;
};

// Shared by most switches: option 0 is "Ne" and option 1 is "Da".
const QStringList NE_DA{QStringLiteral("Ne"), QStringLiteral("Da")};

const QVector<Prekidac>& prekidaci()
{
    // The order sets the top-to-bottom order within each group. The section is the key under which
    // the built group is stored in grupePodesavanja and then read from and written to the form.
    static const QVector<Prekidac> p{
        {"RAC_PON", "RadioGroup5", "Ponovi račun", NE_DA, 0},
        {"R_VREME", "RadioGroup6", "Radno vreme", {QStringLiteral("00 - 00"), QStringLiteral("06 - 06")}, 0},
        {"NaplataLounge", "RadioGroup4", "Napravi  račun",
         {QStringLiteral("Lounge 1"), QStringLiteral("Lounge 2"), QStringLiteral("Lounge 3"),
          QStringLiteral("Lounge 4"), QStringLiteral("Lounge 5")}, 0},
        {"HAPPY_HOUR", "RadioGroup35", "Happy hour", NE_DA, 0},
        {"SLIKA_LOUNGE", "RadioGroup11", "Slika za svaki lounge", NE_DA, 0},
        {"UREDI_CENE", "RadioGroup25", "Uredi cene", NE_DA, 0},
        {"WIN_STYLE", "RadioGroup22", "Windows style", {QStringLiteral("Modern"), QStringLiteral("Default")}, 0},
        {"FLAT_ICONS", "RadioGroup23", "Flat icons", NE_DA, 0},
        {"COMMAND_BAR", "RadioGroup24", "Hide command bar", NE_DA, 0},
        {"Debug_HCP_FP", "RadioGroup28", "Debug HCP FP", NE_DA, 0},
        {"GlavnaKnjiga", "RadioGroup7", "Finansijsko knjigovodstvo", {QStringLiteral("Nema"), QStringLiteral("Ima")}, 0},
        {"DOPUNA_QUELMARI", "RadioGroup17", "Štamaj dopunu na \"Quelmari\"", NE_DA, 0},
        {"OveriBrisanje", "RadioGroup3", "Overi brisanje",
         {QStringLiteral("Ne"), QStringLiteral("Da - zaduzeno"), QStringLiteral("Uvek")}, 1},
        {"STAMPAJ_STORNO", "RadioGroup13", "Štampaj slip kad je storno ", NE_DA, 1},
        {"ISTI_KONOBAR", "RadioGroup8", "Isti konobar", NE_DA, 1},
        {"IDEMINUS", "RadioGroup9", "Ide u minus", NE_DA, 1},
        {"OGRANICI_POPUST", "RadioGroup14", "Ograniči popust po konobaru", NE_DA, 1},
        {"UKUPNO_NA_SANK", "RadioGroup34", "Štampaj Ukupno na \"Šank\"", NE_DA, 1},
        {"DOSTAVA", "RadioGroup18", "Dostava", NE_DA, 2},
        {"STAMPAJ_DOSTAVA", "RadioGroup19", "Stampaj dostavu", NE_DA, 2},
        {"VOZACI_KUSUR", "RadioGroup20", "Pracenje zaduzenja vozaca dostave", NE_DA, 2},
        {"DOSTAVA_PRINT_Z", "RadioGroup33", "Štampaj dostavu na zaduženju", NE_DA, 2},
        {"DOSTAVA_WWW", "RadioGroup29", "Dostava WWW",
         {QStringLiteral("Ne"), QStringLiteral("Da"), QStringLiteral("Uvećanje cene za 20%")}, 2},
        {"VIP_KARTICA", "RadioGroup10", "VIP kartica", NE_DA, 3},
        {"KALKULATOR_NAPLATA", "RadioGroup15", "Prikaži kalkulator na naplati", NE_DA, 3},
        {"BEZGOTOVIN_RAC", "RadioGroup21", "Bezgotovinski računi", NE_DA, 3},
        {"SEOSKO_DOM", "RadioGroup27", "Račun za seosko domaćinstvo", NE_DA, 3},
        {"NA_CEKANJU", "RadioGroup16", "Na čekanju", {QStringLiteral("Ne"), QStringLiteral("Da"), QStringLiteral("Nema")}, 3},
        {"Print_Cekanje", "RadioGroup32", "Štampaj predračun na čekanju", NE_DA, 3},
        {"PROVERA_PRISUTNOSTI", "RadioGroup12", "Provera prisutnosti", NE_DA, 4},
        {"STRETCH_IMAGE", "RadioGroup30", "Stretch", NE_DA, 4},
        {"API_I_INFOSYS", "RadioGroup31", "Api Infosys", NE_DA, 5},
    };
    return p;
}

// Captions of the device family group. Index i here and in NAZIVI_UREDJAJA name the same family,
// and RadioGroup1Click tests these indexes: 1 HCP, 5 INT Raster, 6 Galeb GP 350, 7 INT Raster FP
// 600.
const QStringList UREDJAJI{
    QStringLiteral("1 - CT"), QStringLiteral("2 - HCP"), QStringLiteral("3 - EI Partner"),
    QStringLiteral("4 - Geneko"), QStringLiteral("5 - Galeb"), QStringLiteral("6 - INT Raster"),
    QStringLiteral("7 - Galeb GP 350"), QStringLiteral("8 - INT Raster FP 600"),
};
// Shown in Label5 for the chosen family. It must keep the same length and order as UREDJAJI,
// because the click indexes it with the chosen option.
const QStringList NAZIVI_UREDJAJA{
    QStringLiteral("comtrade"), QStringLiteral("HCP"), QStringLiteral("EI Partner"), QStringLiteral("Geneko"),
    QStringLiteral("Galeb"), QStringLiteral("INT Raster"), QStringLiteral("Galeb GP 350"),
    QStringLiteral("INT Raster FP 600"),
};

// A bold caption for a row of the Stanica page.
QLabel* natpis(QWidget* r, const QString& tekst)
{
    auto* l = new QLabel(tekst, r);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A duzina or sirina of 0 leaves Qt's default maximum length or width; every field is at least 40
// pixels high.
QLineEdit* polje(QWidget* r, const char* ime, int duzina = 0, int sirina = 0)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    if (duzina > 0)
        e->setMaxLength(duzina);
    if (sirina > 0)
        e->setMaximumWidth(sirina);
    e->setMinimumHeight(40);
    return e;
}

// A sunken, framed label that shows a path or printer name the user picks through a button rather
// than types.
QLabel* putanja(QWidget* r, const char* ime)
{
    auto* l = new QLabel(r);
    l->setObjectName(QString::fromLatin1(ime));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(300);
    return l;
}

// The folder chooser: the chosen folder as a Windows-style text ending in
// the separator, or empty when cancelled.
QString izaberiFolder(QWidget* r)
{
    const QString f = IzborFoldera::izaberi(r);
    if (f.isEmpty())
        return {};
    // Converts to native separators and then adds one trailing separator: on Windows "C:/FK"
    // becomes "C:\FK\", and "C:/FK/" also becomes "C:\FK\".
    return QDir::toNativeSeparators(f).endsWith(QDir::separator()) ? QDir::toNativeSeparators(f)
                                                                    : QDir::toNativeSeparators(f) + QDir::separator();
}

} // namespace

// ---------------------------------------------------------------------------

QWidget* TFServis::napraviPrintere()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("Printeri"));
    auto* g = new QGridLayout(s);
    // The chosen option's index is the family index that RadioGroup1Click and the TipKase setting
    // use.
    RadioGroup1 = new GrupaOpcija(QStringLiteral("RadioGroup1"), QStringLiteral("1 - Tip kase"), UREDJAJI, s, 2);
    g->addWidget(RadioGroup1, 0, 0, 4, 1);
    // The clicked id is ignored; RadioGroup1Click reads the selection from the group itself.
    connect(RadioGroup1->grupa(), &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });

    const struct {
        const char* dugme;
        const char* labela;
        const char* naslov;
        UlogaStampaca uloga;
    } stampaci[] = {
        {"OPCIJA29", "Label2", "2 - Printer šank :", UlogaStampaca::Kasa},
        {"OPCIJA30", "Label3", "3 - Printer kuhinja :", UlogaStampaca::Kuhinja},
        {"OPCIJA31", "Label4", "4 - Izveštaji", UlogaStampaca::Izvestaj},
        {"OPCIJA50", "Label37", "5 - Ukupno", UlogaStampaca::Ukupno},
    };
    // The two arrays follow the table's order, so pass i builds the button and label of table row
    // i.
    QPushButton** dugmad[] = {&OPCIJA29, &OPCIJA30, &OPCIJA31, &OPCIJA50};
    QLabel** labele[] = {&Label2, &Label3, &Label4, &Label37};
    for (int i = 0; i < 4; ++i) {
        auto* red = new QHBoxLayout;
        *dugmad[i] = Dodir::dugme(s, QString::fromLatin1(stampaci[i].dugme),
                                  QString::fromUtf8(stampaci[i].naslov), 220, 50);
        *labele[i] = putanja(s, stampaci[i].labela);
        red->addWidget(*dugmad[i]);
        red->addWidget(*labele[i], 1);
        g->addLayout(red, i, 1);
        const UlogaStampaca uloga = stampaci[i].uloga;
        // The role is captured by value for each button, so all four buttons share stampacClick.
        connect(*dugmad[i], &QPushButton::clicked, this, [this, uloga] { stampacClick(uloga); });
    }

    auto* slip = new QGroupBox(QStringLiteral("6 - Podesi štampanje na slip printer"), s);
    auto* sl = new QHBoxLayout(slip);
    OPCIJA55 = Dodir::dugme(slip, QStringLiteral("OPCIJA55"), QStringLiteral("Bez štampe"), 200, 50);
    OPCIJA56 = Dodir::dugme(slip, QStringLiteral("OPCIJA56"), QStringLiteral("Štampaj sve na šank"), 200, 50);
    OPCIJA57 = Dodir::dugme(slip, QStringLiteral("OPCIJA57"), QStringLiteral("Štampaj šank kuhinja"), 200, 50);
    for (QPushButton* b : {OPCIJA55, OPCIJA56, OPCIJA57})
        sl->addWidget(b);
    g->addWidget(slip, 4, 0, 1, 2);
    connect(OPCIJA55, &QPushButton::clicked, this, &TFServis::OPCIJA55Click);
    connect(OPCIJA56, &QPushButton::clicked, this, &TFServis::OPCIJA56Click);
    connect(OPCIJA57, &QPushButton::clicked, this, &TFServis::OPCIJA57Click);

    // The slip printer make, which RadioGroup1Click shows only for HCP. Option 1 is Epson, the
    // only make that shows the two check boxes.
    RadioGroup26 = new GrupaOpcija(QStringLiteral("RadioGroup26"), QString(),
                                   {QStringLiteral("P2 DS"), QStringLiteral("Epson"), QStringLiteral("Secunda"),
                                    QStringLiteral("Best")}, s);
    g->addWidget(RadioGroup26, 5, 0, 1, 2);
    connect(RadioGroup26->grupa(), &QButtonGroup::idClicked, this, [this] { RadioGroup26Click(); });
    CheckBox4 = new QCheckBox(QStringLiteral("Štampaj cene na isečku za šank i kuhinju - (HCP, Epson)"), s);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    CheckBox5 = new QCheckBox(QStringLiteral("Štampaj kuhinju na Printer kuhinja"), s);
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    g->addWidget(CheckBox4, 6, 0, 1, 2);
    g->addWidget(CheckBox5, 7, 0, 1, 2);

    // The operator password of the INT devices, shown for its family.
    const auto lozinka = [s](const char* ime, const char* polje, const QString& natpis, int duzina,
                             QLineEdit** e) {
        auto* w = new QWidget(s);
        w->setObjectName(QString::fromLatin1(ime));
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(natpis, w));
        *e = new QLineEdit(w);
        (*e)->setObjectName(QString::fromLatin1(polje));
        (*e)->setEchoMode(QLineEdit::Password);
        (*e)->setMaxLength(duzina);
        (*e)->setFixedSize(120, 40);
        h->addWidget(*e);
        h->addStretch(1);
        return w;
    };
    // Both rows start hidden, and RadioGroup1Click shows the one for the chosen family. The
    // maximum lengths, 1 and 4, match the digit counts in the captions.
    LozinkaInt = lozinka("LozinkaInt", "EditIntLozinka", QStringLiteral("Lozinka operatera (INT Raster, jedna cifra) :"),
                         1, &EditIntLozinka);
    LozinkaFp600 = lozinka("LozinkaFp600", "EditFp600Lozinka",
                           QStringLiteral("Lozinka operatera (INT Raster FP 600, četiri cifre) :"), 4, &EditFp600Lozinka);
    LozinkaInt->hide();
    LozinkaFp600->hide();
    g->addWidget(LozinkaInt, 8, 0, 1, 2);
    g->addWidget(LozinkaFp600, 9, 0, 1, 2);
    g->setRowStretch(10, 1);
    return s;
}

QWidget* TFServis::napraviStanicu()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("Stanica"));
    auto* g = new QGridLayout(s);
    int red = 0;
    g->addWidget(natpis(s, QStringLiteral("1 - Broj kase")), red, 0);
    ComboBox1 = new QComboBox(s);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Till numbers 1 to 10 as texts; izObrasca selects the stored one by its text.
    for (int i = 1; i <= 10; ++i)
        ComboBox1->addItem(QString::number(i));
    ComboBox1->setMinimumHeight(40);
    g->addWidget(ComboBox1, red++, 1);

    OPCIJA28 = Dodir::dugme(s, QStringLiteral("OPCIJA28"), QStringLiteral("2 - Pozadina"), 220, 44);
    Image2 = new QLabel(s);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(200, 120);
    Image2->setScaledContents(true);
    g->addWidget(OPCIJA28, red, 0);
    g->addWidget(Image2, red++, 1);
    // OPCIJA33 and Image3 exist for the members but stay hidden and outside the layout.
    OPCIJA33 = Dodir::dugme(s, QStringLiteral("OPCIJA33"), QStringLiteral("Lounge 1"), 220, 44);
    OPCIJA33->hide();
    Image3 = new QLabel(s);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->hide();

    g->addWidget(natpis(s, QStringLiteral("3 - Database connection - host")), red, 0);
    Edit1 = polje(s, "Edit1", 100);
    g->addWidget(Edit1, red++, 1);
    OPCIJA32 = Dodir::dugme(s, QStringLiteral("OPCIJA32"), QStringLiteral("4 - Putanja za fiskalnu kasu"), 220, 44);
    Label6 = putanja(s, "Label6");
    g->addWidget(OPCIJA32, red, 0);
    g->addWidget(Label6, red++, 1);
    // Filled by prikaziZauzece for the folder shown in Label6; it stays empty when there is no
    // folder or no database.
    LabelZauzeca = new QLabel(s);
    LabelZauzeca->setObjectName(QStringLiteral("LabelZauzeca"));
    LabelZauzeca->setWordWrap(true);
    g->addWidget(LabelZauzeca, red++, 1);
    OPCIJA46 = Dodir::dugme(s, QStringLiteral("OPCIJA46"), QStringLiteral("5 - Dravun"), 220, 44);
    Edit20 = polje(s, "Edit20", 250);
    g->addWidget(OPCIJA46, red, 0);
    g->addWidget(Edit20, red++, 1);
    OPCIJA49 = Dodir::dugme(s, QStringLiteral("OPCIJA49"), QStringLiteral("6 - Python"), 220, 44);
    Label36 = putanja(s, "Label36");
    g->addWidget(OPCIJA49, red, 0);
    g->addWidget(Label36, red++, 1);
    OPCIJA58 = Dodir::dugme(s, QStringLiteral("OPCIJA58"), QStringLiteral("7 - Exit"), 220, 44);
    // Label39 is a line edit; OPCIJA58 fills it with a chosen program's path.
    Label39 = polje(s, "Label39", 250);
    g->addWidget(OPCIJA58, red, 0);
    g->addWidget(Label39, red++, 1);

    g->addWidget(natpis(s, QStringLiteral("Program radi u rezoluciji")), red, 0);
    auto* rez = new QHBoxLayout;
    // Width then height: TEKSTOVI pairs Edit18 with RezolucijaX_R and Edit19 with RezolucijaY_R,
    // and pairs Edit13 and Edit14 with RezolucijaX and RezolucijaY.
    Edit18 = polje(s, "Edit18", 5, 90);
    Edit19 = polje(s, "Edit19", 5, 90);
    rez->addWidget(Edit18);
    rez->addWidget(new QLabel(QStringLiteral("x"), s));
    rez->addWidget(Edit19);
    rez->addStretch(1);
    g->addLayout(rez, red++, 1);
    g->addWidget(natpis(s, QStringLiteral("Vrati na rezoluciju")), red, 0);
    auto* vrati = new QHBoxLayout;
    Edit13 = polje(s, "Edit13", 5, 90);
    Edit14 = polje(s, "Edit14", 5, 90);
    vrati->addWidget(Edit13);
    vrati->addWidget(new QLabel(QStringLiteral("x"), s));
    vrati->addWidget(Edit14);
    vrati->addStretch(1);
    g->addLayout(vrati, red++, 1);

    // The lobby list that ucitajLobije fills. Column 0 holds the lobby number that picks the
    // per-lobby background file.
    DBGrid7 = new QTableWidget(0, 2, s);
    DBGrid7->setObjectName(QStringLiteral("DBGrid7"));
    DBGrid7->setHorizontalHeaderLabels({QStringLiteral("Lobi"), QStringLiteral("Opis")});
    DBGrid7->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid7->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid7->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid7->verticalHeader()->hide();
    DBGrid7->setMaximumHeight(200);
    g->addWidget(DBGrid7, 0, 2, 5, 1);
    auto* desno = new QVBoxLayout;
    // Only group 4 switches go here; napraviPodesavanja builds groups 0 to 3 into the same
    // grupePodesavanja hash.
    for (const Prekidac& p : prekidaci()) {
        if (p.grupa != 4)
            continue;
        auto* r = new GrupaOpcija(QString::fromLatin1(p.kontrola), QString::fromUtf8(p.naslov), p.opcije, s);
        grupePodesavanja.insert(QString::fromLatin1(p.sekcija), r);
        desno->addWidget(r);
    }
    CheckBox3 = new QCheckBox(QStringLiteral("Šalji e-mail"), s);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    desno->addWidget(CheckBox3);
    desno->addStretch(1);
    g->addLayout(desno, 5, 2, 6, 1);
    g->setRowStretch(red, 1);
    g->setColumnStretch(1, 1);

    connect(OPCIJA28, &QPushButton::clicked, this, [this] {
        const QString izvor = QFileDialog::getOpenFileName(this, QString(), Putanje::mapirajFolder(QStringLiteral("C:\\IMAGES\\")),
                                                           QStringLiteral("PNG (*.png);;Slike (*.png *.jpg *.bmp)"));
        if (izvor.isEmpty())
            return;
        const QImage slika(izvor);
        if (slika.isNull())
            return;
        Image2->setPixmap(QPixmap::fromImage(slika));
        QDir().mkpath(Putanje::mapirajFolder(QStringLiteral("c:\\Quelmari\\IMAGES\\")));
        // The chosen image always becomes the general background. When a lobby row numbered 1 to
        // 10 is selected, it is also stored as that lobby's own file; lobby 3, for example, gives
        // pozadina3.png.
        slika.save(Putanje::mapiraj(QStringLiteral("c:\\Quelmari\\IMAGES\\pozadina.png")), "PNG");
        const int red = DBGrid7->currentRow();
        // No selection gives row -1 and lobby 0, which skips the per-lobby copy.
        const int lobi = red >= 0 ? DBGrid7->item(red, 0)->text().toInt() : 0;
        if (lobi >= 1 && lobi <= 10)
            slika.save(Putanje::mapiraj(QStringLiteral("c:\\Quelmari\\IMAGES\\pozadina%1.png").arg(lobi)), "PNG");
    });
    connect(DBGrid7, &QTableWidget::cellClicked, this, [this](int red, int) {
        // Shows the stored background of the clicked lobby. A missing file gives an empty pixmap,
        // and numbers outside 1 to 10 leave the preview as it is.
        const int lobi = DBGrid7->item(red, 0)->text().toInt();
        if (lobi >= 1 && lobi <= 10)
            Image2->setPixmap(QPixmap(Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\pozadina%1.png").arg(lobi))));
    });
    const auto folder = [this](QPushButton* b, QLabel* l) {
        connect(b, &QPushButton::clicked, this, [this, l] {
            const QString f = izaberiFolder(this);
            if (!f.isEmpty())
                l->setText(f);
        });
    };
    folder(OPCIJA32, Label6);
    // Connected after the folder chooser above, and Qt calls slots in connection order, so this
    // runs once Label6 already holds the newly chosen folder.
    connect(OPCIJA32, &QPushButton::clicked, this, &TFServis::prikaziZauzece);
    folder(OPCIJA49, Label36);
    const auto program = [this](QPushButton* b, QLineEdit* e) {
        connect(b, &QPushButton::clicked, this, [this, e] {
            const QString f = QFileDialog::getOpenFileName(this);
            if (!f.isEmpty())
                e->setText(QDir::toNativeSeparators(f));
        });
    };
    program(OPCIJA46, Edit20);
    program(OPCIJA58, Label39);
    return s;
}

QWidget* TFServis::napraviPodesavanja()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("TabPodesavanja"));
    auto* g = new QHBoxLayout(s);
    const QString naslovi[] = {
        QStringLiteral("1 - Definiši rad programa"), QStringLiteral("2 - Definiši rad konobara"),
        QStringLiteral("3 - Dostava"), QStringLiteral("4 - Naplata"),
    };
    QVBoxLayout* kolone[4];
    for (int i = 0; i < 4; ++i) {
        auto* box = new QGroupBox(naslovi[i], s);
        kolone[i] = new QVBoxLayout(box);
        kolone[i]->setSpacing(2);
        // The first column gets stretch 3 and the other three get 2, so the first is half again as
        // wide as each of the others.
        g->addWidget(box, i == 0 ? 3 : 2);
    }
    for (const Prekidac& p : prekidaci()) {
        // Only groups 0 to 3 belong to this page.
        if (p.grupa > 3)
            continue;
        // At most two options side by side: the four columns then fit the
        // page's width, which scrolls only down.
        auto* r = new GrupaOpcija(QString::fromLatin1(p.kontrola), QString::fromUtf8(p.naslov), p.opcije, s,
                                  p.opcije.size() > 2 ? 2 : 0);
        grupePodesavanja.insert(QString::fromLatin1(p.sekcija), r);
        // p.grupa is 0 to 3 here, so it indexes kolone directly.
        kolone[p.grupa]->addWidget(r);
    }
    auto* lobiji = new QGridLayout;
    lobiji->addWidget(new QLabel(QStringLiteral("Lounge 1"), s), 0, 0);
    Edit15 = polje(s, "Edit15", 12);
    lobiji->addWidget(Edit15, 0, 1);
    lobiji->addWidget(new QLabel(QStringLiteral("Lounge 2"), s), 1, 0);
    Edit16 = polje(s, "Edit16", 12);
    lobiji->addWidget(Edit16, 1, 1);
    kolone[0]->addLayout(lobiji);

    auto* konobar = new QGridLayout;
    konobar->addWidget(new QLabel(QStringLiteral("Limit popusta"), s), 0, 0);
    Edit27 = polje(s, "Edit27", 9, 120);
    // Digits only, at most nine of them; an empty text is accepted too.
    Edit27->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit27));
    konobar->addWidget(Edit27, 0, 1);
    konobar->addWidget(new QLabel(QStringLiteral("Broj kopija\nza štampu na Šank"), s), 1, 0);
    Edit30 = polje(s, "Edit30", 1, 60);
    konobar->addWidget(Edit30, 1, 1);
    kolone[1]->addLayout(konobar);
    // A stretch under each column keeps its groups packed at the top.
    for (auto* k : kolone)
        k->addStretch(1);
    return s;
}

// ---------------------------------------------------------------------------

void TFServis::RadioGroup1Click()
{
    // No selection (-1) changes nothing.
    const int i = RadioGroup1->izabrana();
    if (i < 0)
        return;
    Label5->setText(NAZIVI_UREDJAJA.at(i));
    LozinkaInt->setVisible(i == 5);
    LozinkaFp600->setVisible(i == 7);
    if (i == 1) {
        // HCP: the slip printer decides the check boxes.
        RadioGroup26->show();
        // RadioGroup26Click runs first and may show both boxes for Epson; hiding CheckBox5 after
        // it leaves only the price box for HCP, unchecked.
        RadioGroup26Click();
        CheckBox4->setChecked(false);
        CheckBox5->hide();
        return;
    }
    RadioGroup26->hide();
    // Every other family resets the slip make to option 0, except INT Raster FP 600, which passes
    // -1.
    RadioGroup26->izaberi(i == 7 ? -1 : 0);
    for (QCheckBox* c : {CheckBox4, CheckBox5}) {
        c->hide();
        c->setChecked(false);
    }
    // Galeb GP 350 gets its folders made when it is selected, also when izObrasca selects it while
    // loading. A non-empty returned text is an error to show.
    if (i == 6) {
        const QString greska = ServisPosao::napraviFoldereGaleba();
        if (!greska.isEmpty())
            Poruke::greska(greska, this);
    }
}

void TFServis::RadioGroup26Click()
{
    // Only Epson (option 1) shows the boxes. Any other make, or no selection, hides and clears
    // both, so a hidden box never carries a checked value into the form.
    const bool epson = RadioGroup26->izabrana() == 1;
    for (QCheckBox* c : {CheckBox4, CheckBox5}) {
        c->setVisible(epson);
        if (!epson)
            c->setChecked(false);
    }
}

void TFServis::stampacClick(UlogaStampaca uloga)
{
    // With no installed printers only a warning shows and nothing changes.
    const QStringList dostupni = Stampaci::dostupni();
    if (dostupni.isEmpty()) {
        Poruke::upozori(QStringLiteral("Na ovom računaru nema instaliranih štampača."), this);
        return;
    }
    bool ok = false;
    const QString ime = QInputDialog::getItem(this, QStringLiteral("Štampač"), QStringLiteral("Izaberite štampač"),
                                              dostupni, 0, false, &ok);
    // A cancel or an empty choice changes nothing.
    if (!ok || ime.isEmpty())
        return;
    // The printer's position in the list from Stampaci::dostupni is passed along with its name.
    // The label array follows the role order of the table in napraviPrintere and is indexed by
    // int(uloga), so the roles' values must run 0 to 3 in that order.
    izaberiStampac(PODESAVANJA(), m_obrazac, uloga, int(dostupni.indexOf(ime)), ime);
    QLabel* labele[] = {Label2, Label3, Label4, Label37};
    labele[int(uloga)]->setText(ime);
}

// ---------------------------------------------------------------------------
// Controls and form values.

namespace {

// One text setting. Exactly one of the two member pointers is set: polje for a line edit, labela
// for a label. izObrasca and uObrazac use whichever one is non-null.
struct TekstKontrola {
    const char* sekcija;
    QLineEdit* TFServis::*polje = nullptr;
    QLabel* TFServis::*labela = nullptr;
};

// Each section maps to one control; uObrazac writes every section listed here on each save, empty
// text included.
const TekstKontrola TEKSTOVI[] = {
    {"PrinterKasa", nullptr, &TFServis::Label2},     {"PrinterKuhinja", nullptr, &TFServis::Label3},
    {"PrinterIzvestaji", nullptr, &TFServis::Label4}, {"PrinterUkupno", nullptr, &TFServis::Label37},
    {"PutanjaFK", nullptr, &TFServis::Label6},        {"Python", nullptr, &TFServis::Label36},
    {"Putanja_MariaDB", nullptr, &TFServis::Label30}, {"Putanja_BU", nullptr, &TFServis::Label32},
    {"LOUNGE1", &TFServis::Edit15},                   {"LOUNGE2", &TFServis::Edit16},
    {"WINTAST", &TFServis::Edit17},                   {"hostpc", &TFServis::Edit1},
    {"Prijava_Exit", &TFServis::Label39},             {"RezolucijaX_R", &TFServis::Edit18},
    {"RezolucijaY_R", &TFServis::Edit19},             {"RezolucijaX", &TFServis::Edit13},
    {"RezolucijaY", &TFServis::Edit14},               {"Dravun", &TFServis::Edit20},
    {"POPUST_LIMIT", &TFServis::Edit27},              {"SANK_KOPIJE", &TFServis::Edit30},
    {"IME_BAZE", &TFServis::Edit21},                  {"GODINA_PRG", &TFServis::Edit22},
};

// Returns the index of the stored value's first character in the options text. A missing or empty
// value gives -1, and so does a character that is not an option. With options "01" and a stored
// "1", the result is 1.
int indeksOpcije(const QString& opcije, const std::optional<QString>& v)
{
    if (!v || v->isEmpty())
        return -1;
    return int(opcije.indexOf(v->at(0)));
}

} // namespace

void TFServis::izObrasca(bool iUredjaj)
{
    const ObrazacServisa& o = m_obrazac;
    if (iUredjaj) {
        // The family is applied first because RadioGroup1Click resets the slip group; NE_FIS_ISEC
        // is read after it, so the stored make survives.
        const int i = indeksOpcije(opcijeOd(QStringLiteral("TipKase")), o.vrednost(QStringLiteral("TipKase")));
        if (i >= 0) {
            RadioGroup1->izaberi(i);
            RadioGroup1Click();
        }
    }
    // The slip printer whatever the family (a hidden group keeps its value).
    if (const auto v = o.vrednost(QStringLiteral("NE_FIS_ISEC")); v && !v->isEmpty()) {
        const QChar c = v->at(0);
        // '4' stores Epson with kitchen slips on the kitchen printer. '0' to '3' pick the make
        // directly, and for Epson ('1') CheckBox5 is cleared. Any other character leaves the group
        // as it is.
        if (c == u'4') {
            RadioGroup26->izaberi(1);
            RadioGroup26Click();
            CheckBox5->setChecked(true);
        } else if (const int i = int(QStringLiteral("0123").indexOf(c)); i >= 0) {
            RadioGroup26->izaberi(i);
            RadioGroup26Click();
            if (i == 1)
                CheckBox5->setChecked(false);
        }
    }
    // Only '1' checks the box; any other first character clears it, and a missing value leaves it
    // as it is.
    if (const auto v = o.vrednost(QStringLiteral("CENE_NE_FIS_ISEC")); v && !v->isEmpty())
        CheckBox4->setChecked(v->at(0) == u'1');
    if (const auto v = o.vrednost(QStringLiteral("SALJI_EMAIL")); v && !v->isEmpty())
        CheckBox3->setChecked(v->at(0) == u'1');
    // Switches whose stored value is missing or not among their options keep their current choice.
    for (auto it = grupePodesavanja.cbegin(); it != grupePodesavanja.cend(); ++it) {
        const int i = indeksOpcije(opcijeOd(it.key()), o.vrednost(it.key()));
        if (i >= 0)
            it.value()->izaberi(i);
    }
    for (const TekstKontrola& t : TEKSTOVI) {
        const auto v = o.vrednost(QString::fromLatin1(t.sekcija));
        // A missing value leaves the control's text; an empty one clears it.
        if (!v)
            continue;
        if (t.polje)
            (this->*t.polje)->setText(*v);
        else
            (this->*t.labela)->setText(*v);
    }
    // Only a number the combo holds (1 to 10) is taken.
    if (const auto v = o.vrednost(QStringLiteral("BrojKase")); v && ComboBox1->findText(*v) >= 0)
        ComboBox1->setCurrentText(*v);
    // Runs last, after Label6 has its stored folder.
    prikaziZauzece();
}

void TFServis::prikaziZauzece()
{
    QString tekst;
    // With no DM or a blank folder the text stays empty, so the label is cleared.
    if (DM && !Label6->text().trimmed().isEmpty())
        Baza::citaj(QString(), [&] { tekst = ZauzeceFoldera::drzi(DM->veza(), Label6->text()); });
    LabelZauzeca->setText(tekst);
}

void TFServis::uObrazac()
{
    ObrazacServisa& o = m_obrazac;
    // The inverse of indeksOpcije: option i is stored as the i-th character of the options text,
    // and no selection or an index past the options unsets the section.
    const auto izbor = [&o](const QString& sekcija, int i) {
        const QString opcije = opcijeOd(sekcija);
        if (i < 0 || i >= opcije.size())
            o.ponisti(sekcija);
        else
            o.postavi(sekcija, opcije.mid(i, 1));
    };
    izbor(QStringLiteral("TipKase"), RadioGroup1->izabrana());
    // Epson with CheckBox5 checked is stored as '4', otherwise the option index is stored,
    // matching what izObrasca reads back; no selection unsets the section.
    const int slip = RadioGroup26->izabrana();
    if (slip < 0)
        o.ponisti(QStringLiteral("NE_FIS_ISEC"));
    else
        o.postavi(QStringLiteral("NE_FIS_ISEC"),
                  slip == 1 && CheckBox5->isChecked() ? QStringLiteral("4") : QString::number(slip));
    o.postavi(QStringLiteral("CENE_NE_FIS_ISEC"), CheckBox4->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    o.postavi(QStringLiteral("SALJI_EMAIL"), CheckBox3->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (auto it = grupePodesavanja.cbegin(); it != grupePodesavanja.cend(); ++it)
        izbor(it.key(), it.value()->izabrana());
    for (const TekstKontrola& t : TEKSTOVI) {
        // Every text section is written, empty text included.
        const QString v = t.polje ? (this->*t.polje)->text() : (this->*t.labela)->text();
        o.postavi(QString::fromLatin1(t.sekcija), v);
    }
    // The current text, "1" to "10".
    o.postavi(QStringLiteral("BrojKase"), ComboBox1->currentText());
}

void TFServis::ucitajLobije()
{
    // Cleared first so that a failed read shows an empty list rather than stale rows.
    DBGrid7->setRowCount(0);
    // Logged only: read while the screen is shown, beside the password's
    // read that says what is wrong.
    Baza::citaj(QString(), [&] {
        Upit q = Katalog::upit(QStringLiteral("QSto_LOBI"));
        const Skup& s = q.otvori(DM->veza());
        for (int i = 0; i < s.brojRedova(); ++i) {
            DBGrid7->insertRow(i);
            // Prikazi becomes column 0, the lobby number the background handlers read; Opis
            // becomes column 1.
            DBGrid7->setItem(i, 0, new QTableWidgetItem(s.vrednost(i, QStringLiteral("Prikazi")).toString()));
            DBGrid7->setItem(i, 1, new QTableWidgetItem(s.vrednost(i, QStringLiteral("Opis")).toString()));
        }
    });
}
