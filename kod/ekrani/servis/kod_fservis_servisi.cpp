// The service screen's "Servisi / Database" tab: the database reset's
// controls, the service password, the backup folders and the database
// name, the schema upgrade's button, the accounting service switch.  Also
// the slip routing of the "Printeri" tab.

#include "kod/ekrani/servis/kod_fservis.h"
#include "kod/ekrani/zajednicko/izbor_foldera.h"

#include "kod/baza/kod_dm.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/posao/servis/servis_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* TFServis::napraviServise()
{
    // The tab is built once per call and parented to this screen. Its grid puts the reset frame at
    // row 0, column 0 and the password frame at column 1, spanning rows 0 and 1. Backup sits at
    // row 1, column 0. Alter DB and the Infosys switch share row 2.
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("Servisi"));
    auto* g = new QGridLayout(s);

    // "Reset DB": a double click on its frame enables "Brisanje prometa".
    Panel1 = new QGroupBox(QStringLiteral("Reset DB"), s);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The frame's events pass through this screen's eventFilter; that is where a double click on
    // "Reset DB" is caught.
    Panel1->installEventFilter(this);
    auto* reset = new QVBoxLayout(Panel1);
    OPCIJA25 = Dodir::dugme(Panel1, QStringLiteral("OPCIJA25"), QStringLiteral("Brisanje prometa"), 220, 50);
    // The button starts disabled, so a single tap on the tab cannot start the deletion.
    OPCIJA25->setEnabled(false);
    CheckBox1 = new QCheckBox(QStringLiteral("Obriši šifarnik artikala"), Panel1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Obriši šifarnik partnera"), Panel1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    LabelUpozorenje = new QLabel(QStringLiteral("PAŽNJA ! - Transakcija za brisanje baze !!!"), Panel1);
    LabelUpozorenje->setObjectName(QStringLiteral("LabelUpozorenje"));
    LabelUpozorenje->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Top to bottom: the button, the two checkboxes that widen the deletion, then the warning.
    for (QWidget* w : std::initializer_list<QWidget*>{OPCIJA25, CheckBox1, CheckBox2, LabelUpozorenje})
        reset->addWidget(w);
    g->addWidget(Panel1, 0, 0);
    connect(OPCIJA25, &QPushButton::clicked, this, &TFServis::OPCIJA25Click);

    // "Password service".
    auto* lozinka = new QGroupBox(QStringLiteral("Password service"), s);
    auto* lg = new QGridLayout(lozinka);
    Edit25 = new QLineEdit(lozinka);
    Edit25->setObjectName(QStringLiteral("Edit25"));
    Edit26 = new QLineEdit(lozinka);
    Edit26->setObjectName(QStringLiteral("Edit26"));
    // Both fields take at most 14 characters and stay masked. Their events also go to this
    // screen's eventFilter. Because QLineEdit::setText truncates to maxLength, digits tapped past
    // the 14th are dropped.
    for (QLineEdit* e : {Edit25, Edit26}) {
        e->setMaxLength(14);
        e->setEchoMode(QLineEdit::Password);
        e->setMinimumHeight(40);
        e->installEventFilter(this);
    }
    lg->addWidget(Edit25, 0, 0, 1, 3);
    lg->addWidget(Edit26, 1, 0, 1, 3);
    const QStringList imena{QStringLiteral("GradBtn2"), QStringLiteral("GradBtn3"), QStringLiteral("GradBtn4"),
                            QStringLiteral("GradBtn5"), QStringLiteral("GradBtn6"), QStringLiteral("GradBtn7"),
                            QStringLiteral("GradBtn8"), QStringLiteral("GradBtn9"), QStringLiteral("GradBtn12")};
    const QStringList natpisi{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                              QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")};
    // Each of the nine buttons calls GradBtn2Click with its own caption, so the text passed in is
    // the digit itself.
    cifre = Dodir::tasteri(lozinka, natpisi, imena, [this](const QString& c) { GradBtn2Click(c); }, 60, 50);
    // The keypad is three columns wide, starting under the two fields in rows 0 and 1. For
    // example, i = 4 (caption "5") lands at row 2 + 4/3 = 3, column 4%3 = 1, which is the middle
    // of the 3x3 block in rows 2 to 4.
    for (int i = 0; i < cifre.size(); ++i)
        lg->addWidget(cifre.at(i), 2 + i / 3, i % 3);
    GradBtn10 = Dodir::dugme(lozinka, QStringLiteral("GradBtn10"), QStringLiteral("Potvrdi"), 120, 50);
    GradBtn11 = Dodir::dugme(lozinka, QStringLiteral("GradBtn11"), QStringLiteral("Ponisti"), 120, 50);
    // Row 5 sits below the keypad: "Potvrdi" spans columns 0 and 1, and "Ponisti" takes column 2.
    lg->addWidget(GradBtn10, 5, 0, 1, 2);
    lg->addWidget(GradBtn11, 5, 2);
    g->addWidget(lozinka, 0, 1, 2, 1);
    connect(GradBtn10, &QPushButton::clicked, this, &TFServis::GradBtn10Click);
    connect(GradBtn11, &QPushButton::clicked, this, &TFServis::GradBtn11Click);

    // "Backup".
    auto* bekap = new QGroupBox(QStringLiteral("Backup"), s);
    auto* bg = new QGridLayout(bekap);
    OPCIJA47 = Dodir::dugme(bekap, QStringLiteral("OPCIJA47"), QStringLiteral("Putanja MariaDB :"), 180, 44);
    OPCIJA48 = Dodir::dugme(bekap, QStringLiteral("OPCIJA48"), QStringLiteral("Putanja back up :"), 180, 44);
    Label30 = new QLabel(bekap);
    Label30->setObjectName(QStringLiteral("Label30"));
    Label32 = new QLabel(bekap);
    Label32->setObjectName(QStringLiteral("Label32"));
    bg->addWidget(OPCIJA47, 0, 0);
    bg->addWidget(Label30, 0, 1);
    bg->addWidget(OPCIJA48, 1, 0);
    bg->addWidget(Label32, 1, 1);
    bg->addWidget(new QLabel(QStringLiteral("Ime baze"), bekap), 2, 0);
    Edit21 = new QLineEdit(bekap);
    Edit21->setObjectName(QStringLiteral("Edit21"));
    // The database name takes at most 10 characters and the year at most 4.
    Edit21->setMaxLength(10);
    bg->addWidget(Edit21, 2, 1);
    bg->addWidget(new QLabel(QStringLiteral("Godina"), bekap), 3, 0);
    Edit22 = new QLineEdit(bekap);
    Edit22->setObjectName(QStringLiteral("Edit22"));
    Edit22->setMaxLength(4);
    bg->addWidget(Edit22, 3, 1);
    g->addWidget(bekap, 1, 0);
    // Each button opens the folder picker. An empty result means the picker was cancelled, and the
    // label then keeps its old path. Otherwise the path gets native separators and exactly one
    // trailing separator. On Windows, "C:/bekap" becomes "C:\bekap\", and "C:/bekap/" does not get
    // a second one.
    const auto folder = [this](QPushButton* b, QLabel* l) {
        connect(b, &QPushButton::clicked, this, [this, l] {
            const QString f = IzborFoldera::izaberi(this);
            if (f.isEmpty())
                return;
            QString t = QDir::toNativeSeparators(f);
            if (!t.endsWith(QDir::separator()))
                t += QDir::separator();
            l->setText(t);
        });
    };
    folder(OPCIJA47, Label30);
    folder(OPCIJA48, Label32);

    // "Alter DB".
    auto* alter = new QGroupBox(QStringLiteral("Alter DB"), s);
    auto* ag = new QVBoxLayout(alter);
    ag->addWidget(new QLabel(QStringLiteral("Uradite update verzije 21 DB "), alter));
    OPCIJA59 = Dodir::dugme(alter, QStringLiteral("OPCIJA59"), QStringLiteral("Alter DB"), 180, 44);
    ag->addWidget(OPCIJA59);
    auto* rezultati = new QGridLayout;
    rezultati->setSpacing(2);
    const char* alterImena[] = {"Label46", "Label47", "Label48", "Label49", "Label50", "Label51", "Label52",
                                "Label53", "Label57", "Label58", "Label59", "Label60", "Label66", "Label69"};
    for (const char* ime : alterImena) {
        auto* l = new QLabel(alter);
        l->setObjectName(QString::fromLatin1(ime));
        l->setStyleSheet(QStringLiteral("font: 8pt 'Verdana';"));
        rezultati->addWidget(l, int(alterLabele.size()) / 2, int(alterLabele.size()) % 2);
        alterLabele.append(l);
    }
    ag->addLayout(rezultati);
    g->addWidget(alter, 2, 0);
    connect(OPCIJA59, &QPushButton::clicked, this, &TFServis::OPCIJA59Click);

    // "Api servisi Infosys" and the hidden keyboard program folder.
    auto* api = new QGroupBox(QStringLiteral("Api servisi Infosys"), s);
    auto* apl = new QVBoxLayout(api);
    auto* r31 = new GrupaOpcija(QStringLiteral("RadioGroup31"), QStringLiteral("Api Infosys"),
                                {QStringLiteral("Ne"), QStringLiteral("Da")}, api);
    // The group is registered in grupePodesavanja under the key API_I_INFOSYS. That is how the
    // screen finds it by setting name.
    grupePodesavanja.insert(QStringLiteral("API_I_INFOSYS"), r31);
    apl->addWidget(r31);
    g->addWidget(api, 2, 1);
    // This button and Edit17 are parented to the tab but added to no layout, and both are hidden.
    // A pick writes the folder into Edit17 with native separators. A separator is appended without
    // checking whether one is already there.
    OPCIJA34 = Dodir::dugme(s, QStringLiteral("OPCIJA34"), QStringLiteral("Windows keybord startup"), 200, 44);
    OPCIJA34->hide();
    Edit17 = new QLineEdit(s);
    Edit17->setObjectName(QStringLiteral("Edit17"));
    Edit17->hide();
    connect(OPCIJA34, &QPushButton::clicked, this, [this] {
        const QString f = IzborFoldera::izaberi(this);
        if (!f.isEmpty())
            Edit17->setText(QDir::toNativeSeparators(f) + QDir::separator());
    });
    // Row 3 is empty and takes the spare height, so the frames stay packed at the top.
    g->setRowStretch(3, 1);
    return s;
}

void TFServis::GradBtn2Click(const QString& cifra)
{
    // B selects the field that receives the digit: 1 is the first password field and 2 the second.
    // Any other value drops the tap.
    if (B == 1)
        Edit25->setText(Edit25->text() + cifra);
    else if (B == 2)
        Edit26->setText(Edit26->text() + cifra);
}

void TFServis::GradBtn10Click()
{
    // promeniLozinku gets both entries as typed, and any check between them is done there.
    const Baza::Ishod i = ServisPosao::promeniLozinku(DM->veza(), Edit25->text(), Edit26->text());
    // There are three outcomes. Success and a plain error both end by clearing the two fields. A
    // refusal shows its message and returns early, so the entries stay for the user to correct.
    if (i.ok) {
        Poruke::obavesti(i.poruka, this);
    } else if (i.odbijeno) {
        Poruke::obavesti(i.poruka, this);
        return;
    } else {
        Ekran::prikazi(i, this);
    }
    Edit25->clear();
    Edit26->clear();
}

void TFServis::GradBtn11Click()
{
    // Cancel empties both fields, returns focus to the first one and sets B to 1, so the next
    // digits go there.
    Edit25->clear();
    Edit26->clear();
    Edit25->setFocus();
    B = 1;
}

void TFServis::usmeri(int nacin)
{
    // The int is cast back to ServisPosao::Stampa, so only values of that enum are meaningful. The
    // user must confirm the question built for that routing. Declining changes nothing, and a yes
    // applies the routing and shows its result.
    const auto s = ServisPosao::Stampa(nacin);
    if (!Poruke::pitaj(ServisPosao::pitanje(s), this))
        return;
    Ekran::prikazi(ServisPosao::usmeriStampu(DM->veza(), s), this);
}

void TFServis::OPCIJA55Click()
{
    // Each of the three routing buttons passes a single enum value through usmeri.
    usmeri(int(ServisPosao::Stampa::Bez));
}

void TFServis::OPCIJA56Click()
{
    usmeri(int(ServisPosao::Stampa::SveNaSank));
}

void TFServis::OPCIJA57Click()
{
    usmeri(int(ServisPosao::Stampa::SankKuhinja));
}
