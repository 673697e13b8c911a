// The service screen's "Firma" tab: the logo, the company data (stored by
// "Zapamti"), the VAT status and the bank accounts.

#include "kod/ekrani/servis/kod_fservis.h"
#include "kod/ekrani/servis/kod_ffirma.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Every database call of this file goes through this helper, which hands over the connection DM
// holds, so DM must exist before any of them runs.
QSqlDatabase veza()
{
    return DM->veza();
}

} // namespace

QWidget* TFServis::napraviFirmu()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("Firma"));
    auto* g = new QGridLayout(s);

    OPCIJA27 = Dodir::dugme(s, QStringLiteral("OPCIJA27"), QStringLiteral("1 - Logo"), 160, 44);
    Image1 = new QLabel(s);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(160, 100);
    Image1->setScaledContents(true);
    g->addWidget(OPCIJA27, 0, 0, Qt::AlignTop);
    g->addWidget(Image1, 0, 1);
    // The company data screen: the same data with its checks, the till's
    // registration and the end of the program.
    PodaciOKorisniku = Dodir::dugme(s, QStringLiteral("PodaciOKorisniku"), QStringLiteral("Podaci o korisniku"), 160, 44);
    // Shares cell (0, 0) with the logo button: OPCIJA27 sits at the cell's top and this button at
    // its bottom.
    g->addWidget(PodaciOKorisniku, 0, 0, Qt::AlignBottom);
    connect(PodaciOKorisniku, &QPushButton::clicked, this, [this] { TFFirma::otvori(this); });
    connect(OPCIJA27, &QPushButton::clicked, this, [this] {
        // Opens in the mapped image folder. Both filters accept PNG, and the second also accepts
        // JPEG and BMP.
        const QString izvor = QFileDialog::getOpenFileName(this, QString(), Putanje::mapirajFolder(QStringLiteral("C:\\IMAGES\\")),
                                                           QStringLiteral("PNG (*.png);;Slike (*.png *.jpg *.bmp)"));
        if (izvor.isEmpty())
            return;
        const QImage slika(izvor);
        // A file Qt cannot decode is treated like a cancel: neither the preview nor the stored
        // logo changes.
        if (slika.isNull())
            return;
        Image1->setPixmap(QPixmap::fromImage(slika));
        // The folder is made first because saving into a missing folder fails. The logo is then
        // stored as logo.png in PNG form, whatever the source format was.
        QDir().mkpath(Putanje::mapirajFolder(QStringLiteral("c:\\Quelmari\\IMAGES\\")));
        slika.save(Putanje::mapiraj(QStringLiteral("c:\\Quelmari\\IMAGES\\logo.png")), "PNG");
    });

    auto* podaci = new QGroupBox(QStringLiteral("2 - Podaci o firmi"), s);
    auto* pg = new QGridLayout(podaci);
    int red = 0;
    const QVector<QLineEdit*> p = PoljaFirme::napravi(
        podaci, pg,
        {QStringLiteral("Naziv"), QStringLiteral("Adresa"), QStringLiteral("Poštanski broj i grad"),
         QStringLiteral("Telefon"), QStringLiteral("e-mail"), QStringLiteral("PIB"), QStringLiteral("matični broj"),
         QStringLiteral("Šifra delatnosti"), QStringLiteral("Vlasnik")},
        &red);
    // Hands the created fields to the members in caption order. The loop runs over the fields
    // PoljaFirme made, so only that many members are set.
    QLineEdit** polja[] = {&Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9, &Edit10, &Edit11};
    for (int i = 0; i < p.size(); ++i)
        *polja[i] = p.at(i);
    RadioGroup2 = new GrupaOpcija(QStringLiteral("RadioGroup2"), QStringLiteral("U sistemu PDV-a"),
                                  {QStringLiteral("Da"), QStringLiteral("Ne")}, podaci);
    // For display only: upisiFirmu sets the VAT state from the loaded record, and it is changed
    // through SpeedButton1.
    RadioGroup2->setEnabled(false);
    pg->addWidget(RadioGroup2, red++, 0, 1, 2);
    g->addWidget(podaci, 1, 0, 1, 2);

    // The VAT status with "Promeni", under a cover panel a double click
    // takes away.
    auto* pdv = new QWidget(s);
    auto* ph = new QHBoxLayout(pdv);
    ph->setContentsMargins(0, 0, 0, 0);
    Label71 = new QLabel(pdv);
    Label71->setObjectName(QStringLiteral("Label71"));
    SpeedButton1 = Dodir::dugme(pdv, QStringLiteral("SpeedButton1"), QStringLiteral("Promeni"), 140, 44);
    ph->addWidget(Label71, 1);
    ph->addWidget(SpeedButton1);
    g->addWidget(pdv, 2, 0, 1, 2);
    Panel7 = new QWidget(s);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setAutoFillBackground(true);
    Panel7->installEventFilter(this);
    auto* p7 = new QHBoxLayout(Panel7);
    Label74 = new QLabel(Panel7);
    Label74->setObjectName(QStringLiteral("Label74"));
    p7->addWidget(Label74);
    // Added after pdv into the same cell, so it lies on top of it.
    g->addWidget(Panel7, 2, 0, 1, 2);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFServis::SpeedButton1Click);

    auto* racuni = new QGroupBox(QStringLiteral("Tekući račun"), s);
    auto* rg = new QGridLayout(racuni);
    rg->addWidget(new QLabel(QStringLiteral("Banka"), racuni), 0, 0);
    Edit23 = new QLineEdit(racuni);
    Edit23->setObjectName(QStringLiteral("Edit23"));
    Edit23->setMaxLength(30);
    rg->addWidget(Edit23, 0, 1);
    rg->addWidget(new QLabel(QStringLiteral("Tekući račun"), racuni), 1, 0);
    Edit24 = new QLineEdit(racuni);
    Edit24->setObjectName(QStringLiteral("Edit24"));
    Edit24->setMaxLength(30);
    rg->addWidget(Edit24, 1, 1);
    DBGrid4 = PoljaFirme::napraviRacune(racuni);
    rg->addWidget(DBGrid4, 2, 0, 1, 2);
    auto* dugmad = new QHBoxLayout;
    OPCIJA51 = Dodir::dugme(racuni, QStringLiteral("OPCIJA51"), QStringLiteral("Obriši"), 120, 44);
    OPCIJA52 = Dodir::dugme(racuni, QStringLiteral("OPCIJA52"), QStringLiteral("Otkaži"), 120, 44);
    OPCIJA54 = Dodir::dugme(racuni, QStringLiteral("OPCIJA54"), QStringLiteral("Snimi"), 120, 44);
    for (QPushButton* b : {OPCIJA51, OPCIJA52, OPCIJA54})
        dugmad->addWidget(b);
    rg->addLayout(dugmad, 3, 0, 1, 2);
    g->addWidget(racuni, 0, 2, 3, 1);
    g->setRowStretch(3, 1);
    g->setColumnStretch(2, 1);
    connect(OPCIJA51, &QPushButton::clicked, this, &TFServis::OPCIJA51Click);
    connect(OPCIJA52, &QPushButton::clicked, this, &TFServis::OPCIJA52Click);
    connect(OPCIJA54, &QPushButton::clicked, this, &TFServis::OPCIJA54Click);

    // A logo chosen earlier shows at once; when no file exists the pixmap is empty and the label
    // stays blank.
    Image1->setPixmap(QPixmap(Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\logo.png"))));
    return s;
}

void TFServis::upisiFirmu(const FirmaPosao::Podaci& f)
{
    QLineEdit* polja[] = {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11};
    // Fills the member fields in the same order unetaFirma reads them back, so a load followed by
    // a save returns the same texts.
    for (int i = 0; i < FirmaPosao::BROJ_POLJA; ++i)
        polja[i]->setText(f.polja[size_t(i)]);
    // sisPDV 1 means not in the VAT system and selects option 1 ("Ne"); 2 means in it and selects
    // option 0 ("Da"). Any other value leaves the group and both labels untouched.
    const QString stanje = f.sisPDV == 1 ? QStringLiteral("nije") : f.sisPDV == 2 ? QStringLiteral("jeste") : QString();
    if (!stanje.isEmpty()) {
        RadioGroup2->izaberi(f.sisPDV == 1 ? 1 : 0);
        const QString tekst = QStringLiteral("Korisnik %1 u sistemu PDV-a").arg(stanje);
        // Both labels get the same text, so the status reads the same whether the cover panel is
        // shown or taken away.
        Label71->setText(tekst);
        Label74->setText(tekst);
    }
}

FirmaPosao::Podaci TFServis::unetaFirma() const
{
    // Starting from the loaded record keeps every value the fields do not show, such as sisPDV, as
    // it was read.
    FirmaPosao::Podaci f = m_firma;
    const QLineEdit* polja[] = {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11};
    for (int i = 0; i < FirmaPosao::BROJ_POLJA; ++i)
        f.polja[size_t(i)] = polja[i]->text();
    return f;
}

void TFServis::ucitajFirmu()
{
    // Logged only: read while the screen is shown, beside the password's
    // read that says what is wrong; the fields keep what m_firma holds, so
    // "Zapamti" writes nothing the user did not change.
    if (!Baza::citaj(QString(), [&] { m_firma = FirmaPosao::ucitaj(veza()); }))
        return;
    // Reached only when the read reports success; otherwise the fields keep their previous texts.
    upisiFirmu(m_firma);
}

void TFServis::ucitajRacune()
{
    // m_racuni keeps the rows in the order DBGrid4 shows them, which OPCIJA51Click relies on to
    // map the selected row to an account.
    m_racuni = PoljaFirme::prikaziRacune(DBGrid4);
}

void TFServis::OPCIJA54Click()
{
    const Baza::Ishod i = FirmaPosao::dodajRacun(veza(), Edit23->text(), Edit24->text());
    Ekran::prikazi(i, this);
    // The grid is reloaded after the message whatever the outcome, so it shows what the database
    // holds.
    ucitajRacune();
    Edit23->clear();
    Edit24->clear();
    Edit23->setFocus();
}

void TFServis::OPCIJA51Click()
{
    const int red = DBGrid4->currentRow();
    // With no selection currentRow is -1; the upper bound guards against a grid row that m_racuni
    // does not hold.
    if (red < 0 || red >= m_racuni.size())
        return;
    if (!Poruke::pitaj(FirmaPosao::PITANJE_BRISANJE, this))
        return;
    const Baza::Ishod i = FirmaPosao::obrisiRacun(veza(), m_racuni.at(red));
    Ekran::prikazi(i, this);
    ucitajRacune();
    Edit23->clear();
    Edit24->clear();
    Edit23->setFocus();
}

void TFServis::OPCIJA52Click()
{
    // Only empties the inputs; nothing is written to the database.
    Edit23->clear();
    Edit24->clear();
    Edit23->setFocus();
}
