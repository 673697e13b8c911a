// The end-of-day screen's report e-mail page.

#include "kod/ekrani/veze/kod_fkrajdana_email.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_strane.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"
#include "platforma/sat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

using StraneKrajDana::natpis;

namespace {

// Touch button with a 60×44 default size for the keypad and till buttons.
QPushButton* dugme(QWidget* r, const char* ime, const QString& tekst, int sirina = 60, int visina = 44)
{
    return Dodir::dugme(r, QString::fromLatin1(ime), tekst, sirina, visina);
}

QLineEdit* iznosPolje(QWidget* r, const char* ime)
{
    auto* e = new QLineEdit(QStringLiteral("0.00"), r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMinimumHeight(40);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Accepts up to 12 whole digits and at most two decimals: "1234.5" passes and "12.345" does
    // not. Button6Click checks its input with the same validator.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}(\\.[0-9]{0,2})?")), e));
    return e;
}

QWidget* panel(QWidget* r, const char* ime)
{
    auto* w = new QWidget(r);
    w->setObjectName(QString::fromLatin1(ime));
    return w;
}

} // namespace

void izgradiEmail(TFKrajDana* f)
{
    QWidget* strana = f->Notebook1->findChild<QWidget*>(QStringLiteral("email_artikli"));
    // The page fills the "email_artikli" tab of Notebook1 and keeps f for the day field and the
    // other screen parts.
    auto* s = new StranaEmaila(f, strana);
    // Each popup menu that exists gets its own "Pošalji na email" entry; a missing menu is
    // skipped.
    if (auto* meni = f->findChild<QMenu*>(QStringLiteral("PopupMenu1")))
        meni->addAction(QStringLiteral("Pošalji na email"), s, &StranaEmaila::MenuItem2Click)
            ->setObjectName(QStringLiteral("MenuItem2"));
    if (auto* meni = f->findChild<QMenu*>(QStringLiteral("PopupMenu2")))
        meni->addAction(QStringLiteral("Pošalji na email"), s, &StranaEmaila::MenuItem4Click)
            ->setObjectName(QStringLiteral("MenuItem4"));
    if (auto* meni = f->findChild<QMenu*>(QStringLiteral("PopupMenu3")))
        meni->addAction(QStringLiteral("Pošalji na email"), s, &StranaEmaila::MenuItem17Click)
            ->setObjectName(QStringLiteral("MenuItem17"));
}

StranaEmaila::StranaEmaila(TFKrajDana* f, QWidget* strana) : QWidget(strana), m_f(f)
{
    setObjectName(QStringLiteral("StranaEmaila"));
    // The layout is set on the tab itself, so the page fills it with no margin.
    auto* sv = new QVBoxLayout(strana);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->addWidget(this);
    auto* v = new QHBoxLayout(this);
    Panel40 = panel(this, "Panel40");
    auto* lev = new QVBoxLayout;
    lev->addWidget(Panel40);
    lev->addStretch();
    v->addLayout(lev, 1);
    auto* g = new QGridLayout(Panel40);

    // All tills.
    g->addWidget(natpis(Panel40, "Label_ukupan", QStringLiteral("Ukupan promet")), 0, 0);
    Label93 = natpis(Panel40, "Label93");
    Label92 = natpis(Panel40, "Label92");
    Label90 = natpis(Panel40, "Label90");
    Label89 = natpis(Panel40, "Label89");
    {
        auto* h = new QHBoxLayout;
        const QStringList opisi{QStringLiteral("Ukupno :"), QStringLiteral("Gotovina :"), QStringLiteral("Kartica :"),
                                QStringLiteral("Ček :")};
        // The four all-till totals, filled by MenuItem2Click.
        QLabel* l[] = {Label93, Label92, Label90, Label89};
        for (int i = 0; i < 4; ++i) {
            h->addWidget(new QLabel(opisi.at(i), Panel40));
            h->addWidget(l[i]);
        }
        h->addStretch();
        g->addLayout(h, 0, 1, 1, 3);
    }

    // The till whose cut is prepared.
    g->addWidget(natpis(Panel40, "Label_kasa", QStringLiteral("Broj kase")), 1, 0);
    {
        auto* h = new QHBoxLayout;
        Button7 = dugme(Panel40, "Button7", QStringLiteral("1"));
        GradBtn57 = dugme(Panel40, "GradBtn57", QStringLiteral("2"));
        GradBtn58 = dugme(Panel40, "GradBtn58", QStringLiteral("3"));
        Label84 = natpis(Panel40, "Label84", QStringLiteral("1"));
        Label85 = natpis(Panel40, "Label85", QStringLiteral("2"));
        Label86 = natpis(Panel40, "Label86", QStringLiteral("3"));
        for (QWidget* w : std::initializer_list<QWidget*>{Button7, GradBtn57, GradBtn58, Label84, Label85, Label86})
            h->addWidget(w);
        // Only till 1's number is shown at first; ucitajKasu shows the number of the till just
        // loaded.
        Label85->hide();
        Label86->hide();
        h->addStretch();
        g->addLayout(h, 1, 1, 1, 3);
    }

    // Reference amounts, the fields to report and their arrows.
    Label29 = natpis(Panel40, "Label29", QStringLiteral("0.00"));
    Label21 = natpis(Panel40, "Label21", QStringLiteral("0.00"));
    Label26 = natpis(Panel40, "Label26", QStringLiteral("0.00"));
    Label27 = natpis(Panel40, "Label27", QStringLiteral("0.00"));
    FloatSpinEdit3 = iznosPolje(Panel40, "FloatSpinEdit3");
    FloatSpinEdit4 = iznosPolje(Panel40, "FloatSpinEdit4");
    FloatSpinEdit5 = iznosPolje(Panel40, "FloatSpinEdit5");
    // The "Ukupno" field is a label, not an input: it holds the sum of the three editable fields.
    Label28 = natpis(Panel40, "Label28", QStringLiteral("0.00"));
    OPCIJA75 = dugme(Panel40, "OPCIJA75", QStringLiteral("→"), 44, 40);
    OPCIJA76 = dugme(Panel40, "OPCIJA76", QStringLiteral("→"), 44, 40);
    OPCIJA77 = dugme(Panel40, "OPCIJA77", QStringLiteral("→"), 44, 40);
    const QStringList redovi{QStringLiteral("Ukupno"), QStringLiteral("Gotovina"), QStringLiteral("Kartica"),
                             QStringLiteral("Ček")};
    QLabel* reference[] = {Label29, Label21, Label26, Label27};
    QWidget* polja[] = {Label28, FloatSpinEdit3, FloatSpinEdit4, FloatSpinEdit5};
    // The "Ukupno" row has no arrow. Each other arrow copies its reference amount into the field
    // on its right.
    QPushButton* strelice[] = {nullptr, OPCIJA75, OPCIJA76, OPCIJA77};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(new QLabel(redovi.at(i), Panel40), 2 + i, 0);
        g->addWidget(reference[i], 2 + i, 1);
        if (strelice[i])
            g->addWidget(strelice[i], 2 + i, 2);
        g->addWidget(polja[i], 2 + i, 3);
    }

    // Keypad "0" to "9".
    {
        const QStringList imena{QStringLiteral("GradBtn49"), QStringLiteral("GradBtn50"), QStringLiteral("GradBtn51"),
                                QStringLiteral("GradBtn52"), QStringLiteral("GradBtn53"), QStringLiteral("GradBtn54"),
                                QStringLiteral("GradBtn55"), QStringLiteral("GradBtn56"), QStringLiteral("Button6"),
                                QStringLiteral("GradBtn48")};
        // Keypad presses go to Button6Click, which writes into the field chosen by EMAIL_DGM_POM.
        QGridLayout* t = Dodir::brojcanik(Panel40, imena, [this](const QString& n) { Button6Click(n); }, 46, 44,
                                          nullptr, nullptr, &tasteri);
        tasteri.prepend(tasteri.takeLast());   // "0" first
        g->addLayout(t, 2, 4, 3, 1);
    }
    OPCIJA78 = dugme(Panel40, "OPCIJA78", QStringLiteral("Vrednosti za presek kase br 1"), 240, 44);
    g->addWidget(OPCIJA78, 6, 3);

    // The stored cuts ("Za slanje").
    g->addWidget(natpis(Panel40, "Label_za_slanje", QStringLiteral("Za slanje")), 7, 0);
    {
        auto* h = new QHBoxLayout;
        const char* paneli[] = {"Panel43", "Panel44", "Panel45"};
        // Pointers to the members, so one loop creates Panel43 to Panel45 and assigns each.
        QWidget** p[] = {&Panel43, &Panel44, &Panel45};
        for (int k = 0; k < 3; ++k) {
            *p[k] = panel(Panel40, paneli[k]);
            auto* pv = new QVBoxLayout(*p[k]);
            pv->addWidget(new QLabel(QStringLiteral("Kasa broj %1").arg(k + 1), *p[k]));
            for (int i = 0; i < 4; ++i) {
                kase[k][i] = natpis(*p[k], "", QStringLiteral("0.00"));
                // Names run from Label72 upward, four per till: for till 2 (k = 1), the "Kartica"
                // row (i = 2) becomes Label78.
                kase[k][i]->setObjectName(QStringLiteral("Label%1").arg(72 + 4 * k + i));
                auto* red = new QHBoxLayout;
                red->addWidget(new QLabel(redovi.at(i) + QStringLiteral(" :"), *p[k]));
                red->addWidget(kase[k][i]);
                pv->addLayout(red);
            }
            h->addWidget(*p[k]);
        }
        // Only till 1's stored cut is shown at first; ucitajKasu shows tills 2 and 3.
        Panel44->hide();
        Panel45->hide();
        h->addStretch();
        g->addLayout(h, 7, 1, 1, 4);
    }

    // Recipient, CSV switch, send, internet state.
    g->addWidget(natpis(Panel40, "Label_primalac", QStringLiteral("email primaoca")), 8, 0);
    // A flat button that shows the recipient address and opens Panel42 for editing when clicked.
    Label20 = dugme(Panel40, "Label20", QString(), 320, 40);
    Label20->setFlat(true);
    g->addWidget(Label20, 8, 1, 1, 3);
    Panel42 = panel(Panel40, "Panel42");
    {
        auto* h = new QHBoxLayout(Panel42);
        h->addWidget(new QLabel(QStringLiteral("Promeni email adresu primaoca"), Panel42));
        Edit9 = new QLineEdit(Panel42);
        Edit9->setObjectName(QStringLiteral("Edit9"));
        Edit9->setMaxLength(50);
        Edit9->setMinimumHeight(40);
        OPCIJA79 = dugme(Panel42, "OPCIJA79", QStringLiteral("Sačuvaj"), 100, 40);
        OPCIJA80 = dugme(Panel42, "OPCIJA80", QStringLiteral("Odustani"), 100, 40);
        h->addWidget(Edit9, 1);
        h->addWidget(OPCIJA79);
        h->addWidget(OPCIJA80);
    }
    Panel42->hide();
    g->addWidget(Panel42, 9, 0, 1, 5);
    CheckBox1 = new QCheckBox(QStringLiteral("Pošalji csv fajl"), Panel40);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setMinimumHeight(36);
    OPCIJA56 = dugme(Panel40, "OPCIJA56", QStringLiteral("Pošalji"), 140, 48);
    Label147 = natpis(Panel40, "Label147");
    Label147->hide();
    g->addWidget(CheckBox1, 10, 1);
    g->addWidget(OPCIJA56, 10, 3);
    g->addWidget(Label147, 10, 4);

    OPCIJA94 = dugme(Panel40, "OPCIJA94", QStringLiteral("Knjiga računa"), 140, 48);
    g->addWidget(OPCIJA94, 11, 3);

    // "Izdati virmani na dan" and "Knjiga izdatih računa", collapsed.
    Panel75 = panel(this, "Panel75");
    {
        auto* pv = new QVBoxLayout(Panel75);
        pv->addWidget(new QLabel(QStringLiteral("Izdati virmani na dan"), Panel75));
        DBGrid16 = StraneKrajDana::grid(Panel75, "DBGrid16");
        m_virmani = new SkupModel(this);
        m_virmaniF = new SkupFilter(this);
        m_virmaniF->setSourceModel(m_virmani);
        Mreza::podesi(DBGrid16, m_virmaniF, true);
        pv->addWidget(DBGrid16, 1);
        pv->addWidget(new QLabel(QStringLiteral("Knjiga izdatih računa"), Panel75));
        auto* h = new QHBoxLayout;
        DateEdit42 = StraneKrajDana::datum(Panel75, "DateEdit42");
        DateEdit43 = StraneKrajDana::datum(Panel75, "DateEdit43");
        OPCIJA96 = dugme(Panel75, "OPCIJA96", QStringLiteral("Štampa"), 100, 44);
        h->addWidget(DateEdit42);
        h->addWidget(DateEdit43);
        h->addWidget(OPCIJA96);
        pv->addLayout(h);
    }
    // Width 0 keeps the invoice panel collapsed; OPCIJA94Click uses that width as its open/closed
    // state.
    Panel75->setFixedWidth(0);
    v->addWidget(Panel75);

    Tastatura::registruj(KOD_ADRESE, Edit9, 0, Tastatura::KlikIUlaz);

    connect(Button7, &QPushButton::clicked, this, [this] { ucitajKasu(1); });
    connect(GradBtn57, &QPushButton::clicked, this, [this] { ucitajKasu(2); });
    connect(GradBtn58, &QPushButton::clicked, this, [this] { ucitajKasu(3); });
    QLineEdit* tri[] = {FloatSpinEdit3, FloatSpinEdit4, FloatSpinEdit5};
    for (int i = 0; i < 3; ++i) {
        // A click on an amount field makes it the keypad target and resets it.
        Dodir::klik(tri[i], [this, i] { FloatSpinEditClick(i + 1); });
        // Every edit of any of the three fields recomputes the total in Label28.
        connect(tri[i], &QLineEdit::textChanged, this, &StranaEmaila::FloatSpinEdit3Change);
    }
    connect(OPCIJA75, &QPushButton::clicked, this, [this] { FloatSpinEdit3->setText(Label21->text()); });
    connect(OPCIJA76, &QPushButton::clicked, this, [this] { FloatSpinEdit4->setText(Label26->text()); });
    connect(OPCIJA77, &QPushButton::clicked, this, [this] { FloatSpinEdit5->setText(Label27->text()); });
    connect(OPCIJA78, &QPushButton::clicked, this, &StranaEmaila::OPCIJA78Click);
    connect(Label20, &QPushButton::clicked, this, &StranaEmaila::Label20Click);
    connect(OPCIJA79, &QPushButton::clicked, this, &StranaEmaila::OPCIJA79Click);
    connect(OPCIJA80, &QPushButton::clicked, this, &StranaEmaila::OPCIJA80Click);
    connect(OPCIJA56, &QPushButton::clicked, this, &StranaEmaila::OPCIJA56Click);
    connect(OPCIJA94, &QPushButton::clicked, this, &StranaEmaila::OPCIJA94Click);
    connect(OPCIJA96, &QPushButton::clicked, this, &StranaEmaila::OPCIJA96Click);
    // A day chosen while the page is shown reloads till 1 and every till.
    connect(f->DateEdit1, &QDateEdit::userDateChanged, this, [this, strana] {
        if (m_f->Notebook1->currentWidget() == strana)
            MenuItem2Click();
    });
}

// ---------------------------------------------------------------------------

void StranaEmaila::MenuItem2Click()
{
    // Collapses Panel33 on the end-of-day screen and the invoice panel, then brings this page to
    // the front.
    m_f->Panel33->setFixedHeight(0);
    Panel75->setFixedWidth(0);
    m_f->Notebook1->setCurrentWidget(parentWidget());
    const Podesavanja& p = PODESAVANJA();
    const QDate dan = m_f->DateEdit1->date();
    std::optional<EmailPosao::Presek> kasa, sve;
    QString adresa;
    // Till 1's cut, the all-till totals and the agency address are read together; if the read
    // fails, the page is left unchanged.
    if (!Ekran::citaj(this, [&] {
            // The till number comes from Label84's text, which is "1".
            kasa = EmailPosao::ucitajKasu(DM->veza(), dan, p.RADNO_VREME, Label84->text().toInt());
            sve = EmailPosao::ucitajSveKase(DM->veza(), dan, p.RADNO_VREME);
            adresa = EmailPosao::adresaAgencije(DM->veza());
        }))
        return;
    // A missing result leaves the previous amounts on the page.
    if (kasa) {
        Label29->setText(kasa->ukupno);
        Label21->setText(kasa->gotovina);
        Label26->setText(kasa->kartica);
        Label27->setText(kasa->cek);
        prikaziKasu(1, *kasa);
    }
    if (sve) {
        Label93->setText(sve->ukupno);
        Label92->setText(sve->gotovina);
        Label90->setText(sve->kartica);
        Label89->setText(sve->cek);
    }
    // The three input fields start again at zero for the new day.
    for (QLineEdit* e : {FloatSpinEdit3, FloatSpinEdit4, FloatSpinEdit5})
        e->setText(QStringLiteral("0.00"));
    Label20->setText(adresa);
    Panel42->hide();
    // After a reload, the keypad writes into FloatSpinEdit3 and OPCIJA78 stores into till 1.
    EMAIL_DGM_POM = 1;
    EMAIL_KASA_POM = 1;
    // Connection state is checked on each reload and shown in green or red.
    const bool veza = EmailPosao::imaVezu();
    Label147->setText(veza ? QStringLiteral("is connected") : QStringLiteral("no connection"));
    StraneKrajDana::oboji(Label147, veza ? StraneKrajDana::ZELENA : StraneKrajDana::CRVENA);
    Label147->show();
}

void StranaEmaila::prikaziKasu(int kasa, const EmailPosao::Presek& p)
{
    // kasa is 1 to 3 and selects the row of kase; callers pass only those values.
    QLabel** l = kase[kasa - 1];
    l[0]->setText(p.ukupno);
    l[1]->setText(p.gotovina);
    l[2]->setText(p.kartica);
    l[3]->setText(p.cek);
}

void StranaEmaila::ucitajKasu(int kasa)
{
    QLabel* broj[] = {Label84, Label85, Label86};
    std::optional<EmailPosao::Presek> p;
    // The till number is read from that till's label: for kasa 2 it is Label85's text.
    if (!Ekran::citaj(this, [&] {
            p = EmailPosao::ucitajKasu(DM->veza(), m_f->DateEdit1->date(), PODESAVANJA().RADNO_VREME,
                                       broj[kasa - 1]->text().toInt());
        }))
        return;
    // A missing cut leaves the page and EMAIL_KASA_POM unchanged.
    if (!p)
        return;
    OPCIJA78->setText(QStringLiteral("Vrednosti za presek kase br %1").arg(kasa));
    EMAIL_KASA_POM = kasa;
    Label29->setText(p->ukupno);
    Label21->setText(p->gotovina);
    Label26->setText(p->kartica);
    Label27->setText(p->cek);
    // The fields start from the till's own amounts rather than zero, so OPCIJA78 can store them
    // unchanged.
    FloatSpinEdit3->setText(p->gotovina);
    FloatSpinEdit4->setText(p->kartica);
    FloatSpinEdit5->setText(p->cek);
    Label28->setText(p->ukupno);
    prikaziKasu(kasa, *p);
    // A stored cut whose total is not "0.00" keeps its panel visible when another till is loaded.
    const bool druga = kase[1][0]->text() != QStringLiteral("0.00");
    const bool treca = kase[2][0]->text() != QStringLiteral("0.00");
    Panel44->setVisible(kasa == 2 || druga);
    Panel45->setVisible(kasa == 3 || treca);
    for (int i = 0; i < 3; ++i)
        broj[i]->setVisible(i == kasa - 1);
    // Only till 1 takes focus and resets the keypad target to FloatSpinEdit3; for tills 2 and 3
    // the keypad keeps its previous field.
    if (kasa == 1) {
        FloatSpinEdit3->setFocus();
        FloatSpinEdit3->selectAll();
        EMAIL_DGM_POM = 1;
    }
}

QLineEdit* StranaEmaila::cilj() const
{
    // 2 selects card, 3 selects cheque, and any other value, including 1, selects cash.
    switch (EMAIL_DGM_POM) {
    case 2: return FloatSpinEdit4;
    case 3: return FloatSpinEdit5;
    default: return FloatSpinEdit3;
    }
}

void StranaEmaila::FloatSpinEditClick(int polje)
{
    EMAIL_DGM_POM = polje;
    QLineEdit* e = cilj();
    // A click clears the field to "0.00", so the next keypad digit replaces it instead of being
    // appended.
    e->setText(QStringLiteral("0.00"));
    e->selectAll();
}

void StranaEmaila::FloatSpinEdit3Change()
{
    Label28->setText(EmailPosao::zbir(FloatSpinEdit3->text(), FloatSpinEdit4->text(), FloatSpinEdit5->text()));
}

void StranaEmaila::Button6Click(const QString& natpis)
{
    QLineEdit* e = cilj();
    const QString t = e->text();
    // A field holding "0.00" or "0" is replaced by the digit, and otherwise the digit is appended:
    // "0.00" and "7" give "7", then "5" gives "75".
    const QString novi = t == QStringLiteral("0.00") || t == QStringLiteral("0") ? natpis : t + natpis;
    int pos = 0;
    QString provera = novi;
    // A digit that would make the text invalid is dropped, for example a third decimal after
    // "12.34".
    if (e->validator() && e->validator()->validate(provera, pos) == QValidator::Invalid)
        return;
    e->setText(novi);
}

void StranaEmaila::OPCIJA78Click()
{
    // Stores the total and the three fields into the stored panel of the till last loaded; outside
    // 1 to 3 nothing is stored.
    if (EMAIL_KASA_POM < 1 || EMAIL_KASA_POM > 3)
        return;
    QLabel** l = kase[EMAIL_KASA_POM - 1];
    l[0]->setText(Label28->text());
    l[1]->setText(FloatSpinEdit3->text());
    l[2]->setText(FloatSpinEdit4->text());
    l[3]->setText(FloatSpinEdit5->text());
}

EmailPosao::Presek StranaEmaila::presekKase(int kasa) const
{
    // kasa must be 1 to 3; OPCIJA56Click passes only those.
    QLabel* const* l = kase[kasa - 1];
    return {l[0]->text(), l[1]->text(), l[2]->text(), l[3]->text()};
}

void StranaEmaila::Label20Click()
{
    Panel42->show();
    Edit9->setText(Label20->text());
    Edit9->setFocus();
    Edit9->selectAll();
}

void StranaEmaila::OPCIJA80Click()
{
    Panel42->hide();
}

void StranaEmaila::prikaziAdresu()
{
    // The address is read back from the database, so the button shows what was actually stored.
    Ekran::citaj(this, EmailPosao::PORUKA_ADRESA, [&] { Label20->setText(EmailPosao::adresaAgencije(DM->veza())); });
}

void StranaEmaila::OPCIJA79Click()
{
    // Writes the edited address; on failure the panel stays open and a message appears only if the
    // result carries text.
    const Baza::Ishod ishod = EmailPosao::promeniAdresuAgencije(DM->veza(), Edit9->text());
    if (!ishod.ok) {
        if (!ishod.poruka.isEmpty())
            Poruke::greska(ishod.poruka, this);
        return;
    }
    prikaziAdresu();
    Panel42->hide();
}

bool StranaEmaila::smeSlati()
{
    // Only "Ukupljen" allows sending; "Iskljucen" explains the refusal, "Nista" refuses silently,
    // and any other value also refuses.
    switch (EmailPosao::prekidac(PODESAVANJA().SALJI_EMAIL_POM)) {
    case EmailPosao::Prekidac::Nista: return false;
    case EmailPosao::Prekidac::Iskljucen: Poruke::obavesti(EmailPosao::PORUKA_ISKLJUCEN, this); return false;
    case EmailPosao::Prekidac::Ukljucen: return true;
    }
    return false;
}

void StranaEmaila::posalji(const MailSkripta::Pismo& pismo)
{
    const MailSkripta::Rezultat r = MailSkripta::posalji(pismo);
    // Only a script that failed to start is reported; the outcome of the mail itself is not seen
    // here.
    if (!r.pokrenut)
        Poruke::greska(r.greska, this);
}

void StranaEmaila::MenuItem4Click()
{
    if (!smeSlati())
        return;
    Ekran::citaj(this, [&] {
        const QSqlDatabase db = DM->veza();
        // The code-list mail is dated today, not with the end-of-day screen's day.
        posalji(EmailPosao::sifarnik(db, PODESAVANJA().FIRMA_NAZIV_POM, EmailPosao::adresaAgencije(db), Sat::danas()));
    });
}

void StranaEmaila::MenuItem17Click()
{
    if (!smeSlati())
        return;
    // The stock kind and day come from the end-of-day screen's stock page; if either control is
    // missing or no kind is chosen, nothing is sent.
    auto* vrsta = m_f->findChild<QButtonGroup*>(QStringLiteral("RadioGroup8"));
    auto* dan = m_f->findChild<QDateEdit*>(QStringLiteral("DateEdit38"));
    if (!vrsta || !dan || vrsta->checkedId() < 0)
        return;
    Ekran::citaj(this, [&] {
        const QSqlDatabase db = DM->veza();
        const QString adresa = EmailPosao::adresaAgencije(db);
        // The stock page shows the address the list goes to.
        if (auto* l = m_f->findChild<QPushButton*>(QStringLiteral("Label103")))
            l->setText(adresa);
        posalji(EmailPosao::lager(db, vrsta->checkedId(), dan->date(), PODESAVANJA().FIRMA_NAZIV_POM, adresa));
    });
}

void StranaEmaila::OPCIJA56Click()
{
    if (!smeSlati())
        return;
    const Podesavanja& p = PODESAVANJA();
    EmailPosao::Slanje s;
    s.dan = m_f->DateEdit1->date();
    s.firma = p.FIRMA_NAZIV_POM;
    // The recipient is the address on the button, which may differ from the database if a save
    // failed.
    s.primalac = Label20->text();
    s.kasa1 = presekKase(1);
    // isHidden follows the explicit hide and show calls, so tills 2 and 3 are included exactly
    // when ucitajKasu or their stored total made their panels shown.
    if (!Panel44->isHidden())
        s.kasa2 = presekKase(2);
    if (!Panel45->isHidden())
        s.kasa3 = presekKase(3);
    s.csv = CheckBox1->isChecked();
    MailSkripta::Rezultat r;
    if (!Ekran::citaj(this, [&] { r = EmailPosao::posaljiProdato(DM->veza(), s, MailSkripta::nalog()); }))
        return;
    if (!r.pokrenut)
        Poruke::greska(r.greska, this);
}

void StranaEmaila::OPCIJA94Click()
{
    // A non-zero width means the panel is open, so this click closes it.
    if (Panel75->maximumWidth() != 0) {
        Panel75->setFixedWidth(0);
        return;
    }
    // The panel opens before the read, so it stays open even if the read fails.
    Panel75->setFixedWidth(419);
    const QDate dan = m_f->DateEdit1->date();
    // The invoice-book range starts as the single day on the end-of-day screen.
    DateEdit42->setDate(dan);
    DateEdit43->setDate(dan);
    if (!Ekran::citaj(this, [&] { m_virmani->postavi(EmailPosao::virmani(DM->veza(), dan)); }))
        return;
    m_virmani->postaviNaslov(QStringLiteral("ImeKomintenta"), QStringLiteral("Partner"));
    m_virmani->postaviNaslov(QStringLiteral("Cek"), QStringLiteral("Iznos"));
    m_virmani->postaviNaslov(QStringLiteral("BrVirman"), QStringLiteral("Broj virmana"));
    const QStringList kolone = m_virmani->skup().kolone();
    // Only partner, amount and transfer-number columns stay visible, matched by name without
    // regard to case.
    for (int i = 0; i < kolone.size(); ++i)
        DBGrid16->setColumnHidden(i, !QStringList({QStringLiteral("ImeKomintenta"), QStringLiteral("Cek"),
                                                   QStringLiteral("BrVirman")})
                                          .contains(kolone.at(i), Qt::CaseInsensitive));
}

void StranaEmaila::OPCIJA96Click()
{
    IzvestajiPosao::Izlaz i;
    // The invoice book covers DateEdit42 to DateEdit43 as chosen on the panel.
    if (!Ekran::citaj(this, [&] { i = EmailPosao::knjigaRacuna(DM->veza(), DateEdit42->date(), DateEdit43->date()); }))
        return;
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(this));
    // The preview opens only when the report could be filled from the result.
    if (IzvestajiPosao::napuni(r, i))
        IzvestajStampa::pregled(r, this);
}
