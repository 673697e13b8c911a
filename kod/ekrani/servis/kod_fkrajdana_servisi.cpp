// The end-of-day screen: the services page (backup, CSV export) and the
// restore.

#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/zajednicko/izbor_foldera.h"
#include "kod/ekrani/sala/kod_fracun.h"

#include "kod/baza/generacija.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/servis/bekap_brava.h"
#include "kod/posao/servis/bekap_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

namespace {

// Creates a label owned by the page through its Qt parent. The object name is what findChild looks
// up by name, so a label reached that way must keep the name given here.
QLabel* oznaka(QWidget* r, const char* ime, const QString& t = QString())
{
    auto* l = new QLabel(t, r);
    l->setObjectName(QString::fromLatin1(ime));
    return l;
}

// A zero or negative najvise keeps QLineEdit's default maximum length. The 40-pixel minimum height
// matches the 40-pixel buttons beside the field.
QLineEdit* polje(QWidget* r, const char* ime, int najvise = 0)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    if (najvise > 0)
        e->setMaxLength(najvise);
    e->setMinimumHeight(40);
    return e;
}

// On-screen keyboard codes of the services page's fields.
constexpr int KOD_IME_BAZE = 60;
constexpr int KOD_GODINA = 61;
constexpr int KOD_IME_FAJLA = 62;

// Returns the chosen folder with a trailing slash, or an empty string on cancel. For example,
// choosing /srv/bu gives "/srv/bu/". Every caller writes into its label only when the result is
// non-empty, so a cancel keeps the path shown before.
QString izaberiFolder(QWidget* r)
{
    const QString f = IzborFoldera::izaberi(r, QDir::currentPath());
    return f.isEmpty() ? QString() : f + QLatin1Char('/');
}

// The backup to restore: the folder chooser's dialog taking a file, in the
// program's language, opening in `folder`.
QString izaberiBekap(QWidget* r, const QString& folder)
{
    // IzborFoldera::napravi builds the dialog and it is deleted here after exec, whether it was
    // accepted or not. ShowDirsOnly is cleared and ExistingFile is set so a file can be picked
    // instead of a folder. Only .sql files are listed.
    QFileDialog* d = IzborFoldera::napravi(r, folder);
    d->setWindowTitle(QStringLiteral("Izaberite backup za vraćanje"));
    d->setOption(QFileDialog::ShowDirsOnly, false);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setLabelText(QFileDialog::FileName, QStringLiteral("Fajl:"));
    d->setNameFilter(QStringLiteral("Backup (*.sql)"));
    QString izabran;
    // Only the first selected file is used. A cancelled dialog or an empty selection leaves
    // izabran empty, and OPCIJA34Click treats that as a cancelled restore.
    if (d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty())
        izabran = d->selectedFiles().constFirst();
    delete d;
    return izabran;
}

} // namespace

// Builds the services page inside strana and wires it to this screen. The members it fills
// (Label154, Label156, Edit31, Edit35, the CheckGroup lists, the radio buttons, Label183 to
// Label191) are what the click handlers below read, so this must run before any of them.
void TFKrajDana::izgradiServise(QWidget* strana)
{
    auto* v = new QVBoxLayout(strana);
    // Backup.
    v->addWidget(oznaka(strana, "Label_bu", QStringLiteral("Backup na izabranu lokaciju")));
    auto* g = new QGridLayout;
    Label154 = oznaka(strana, "Label154");
    Label156 = oznaka(strana, "Label156");
    auto* OPCIJA101 = Dodir::dugme(strana, QStringLiteral("OPCIJA101"), QStringLiteral("..."), 44, 40);
    auto* OPCIJA102 = Dodir::dugme(strana, QStringLiteral("OPCIJA102"), QStringLiteral("..."), 44, 40);
    Edit31 = polje(strana, "Edit31", 10);
    Edit35 = polje(strana, "Edit35", 4);
    OPCIJA103 = Dodir::dugme(strana, QStringLiteral("OPCIJA103"), QStringLiteral("Backup"), 120, 40);
    g->addWidget(oznaka(strana, "Label_pm", QStringLiteral("Putanja MariaDB :")), 0, 0);
    g->addWidget(OPCIJA101, 0, 1);
    g->addWidget(Label154, 0, 2);
    g->addWidget(oznaka(strana, "Label_pb", QStringLiteral("Putanja back up :")), 1, 0);
    g->addWidget(OPCIJA102, 1, 1);
    g->addWidget(Label156, 1, 2);
    g->addWidget(oznaka(strana, "Label_ib", QStringLiteral("Ime baze")), 2, 0);
    g->addWidget(Edit31, 2, 2);
    g->addWidget(oznaka(strana, "Label_go", QStringLiteral("Godina")), 3, 0);
    g->addWidget(Edit35, 3, 2);
    g->addWidget(OPCIJA103, 4, 2);
    auto* ProgressBekap = new QProgressBar(strana);
    // pokreniBekap finds this bar by the object name "ProgressBekap", so the name must stay as it
    // is.
    ProgressBekap->setObjectName(QStringLiteral("ProgressBekap"));
    ProgressBekap->setRange(0, 0);   // no measure of a dump's progress: the moving bar says it runs
    ProgressBekap->setTextVisible(false);
    ProgressBekap->setFixedHeight(16);
    ProgressBekap->hide();
    g->addWidget(ProgressBekap, 5, 2, 1, 2);
    // This "Copy" button and the one on the CSV row both run SpeedButton2Click.
    auto* kopijaBekapa = Dodir::dugme(strana, QStringLiteral("SpeedButton2_bekap"), QStringLiteral("Copy"), 120, 40);
    g->addWidget(kopijaBekapa, 4, 3);
    auto* tastaturaBekapa = Dodir::dugme(strana, QStringLiteral("Tastatura_bekap"), QStringLiteral("T"), 40, 40);
    g->addWidget(tastaturaBekapa, 2, 3);
    v->addLayout(g);
    connect(kopijaBekapa, &QPushButton::clicked, this, &TFKrajDana::SpeedButton2Click);
    connect(tastaturaBekapa, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    connect(OPCIJA101, &QPushButton::clicked, this, [this] { if (const QString f = izaberiFolder(this); !f.isEmpty()) Label154->setText(f); });
    connect(OPCIJA102, &QPushButton::clicked, this, [this] { if (const QString f = izaberiFolder(this); !f.isEmpty()) Label156->setText(f); });
    connect(OPCIJA103, &QPushButton::clicked, this, &TFKrajDana::OPCIJA103Click);

    // CSV export.
    Label178 = oznaka(strana, "Label178", QStringLiteral("Export iz šifarnika artikala, proizvoda i materijala"));
    v->addWidget(Label178);
    auto* tabovi = new QHBoxLayout;
    Label190 = Dodir::dugme(strana, QStringLiteral("Label190"), QStringLiteral("Šifarnik"), 120, 40);
    Label189 = Dodir::dugme(strana, QStringLiteral("Label189"), QStringLiteral("Promet"), 120, 40);
    tabovi->addWidget(Label190);
    tabovi->addWidget(Label189);
    tabovi->addStretch();
    v->addLayout(tabovi);
    auto* polja = new QGridLayout;
    int i = 0;
    // Each checkbox's text is both the shown caption and the field name that poljaCsv and
    // OPCIJA104Click collect. The boxes fill four columns: the fifth field (i = 4) lands at row 1,
    // column 0.
    for (const QString& p : BekapPosao::poljaSifarnika()) {
        auto* c = new QCheckBox(p, strana);
        c->setObjectName(QStringLiteral("CheckGroup1_") + QString::number(i));
        polja->addWidget(c, i / 4, i % 4);
        CheckGroup1 << c;
        connect(c, &QCheckBox::toggled, this, &TFKrajDana::poljaCsv);
        ++i;
    }
    i = 0;
    for (const QString& p : BekapPosao::poljaPrometa()) {
        auto* c = new QCheckBox(p, strana);
        c->setObjectName(QStringLiteral("CheckGroup2_") + QString::number(i));
        c->hide();
        // The turnover boxes are laid out in two columns from grid row 2, so i = 3 sits at row 3,
        // column 1. They stay hidden until Label189Click shows them and hides the Šifarnik boxes.
        polja->addWidget(c, 2 + i / 2, i % 2);
        CheckGroup2 << c;
        connect(c, &QCheckBox::toggled, this, &TFKrajDana::poljaCsv);
        ++i;
    }
    v->addLayout(polja);
    // "..." is the starting text. OPCIJA104Click treats both "..." and an empty label as no fields
    // chosen.
    Label183 = oznaka(strana, "Label183", QStringLiteral("..."));
    v->addWidget(Label183);
    auto* izbor = new QHBoxLayout;
    RadioGroup1_tz = new QRadioButton(QStringLiteral(";"), strana);
    RadioGroup1_zarez = new QRadioButton(QStringLiteral(","), strana);
    // The semicolon and "Artikli" are the defaults. Two separate QButtonGroups keep the separator
    // pair and the three kinds exclusive apart from each other, although all five buttons share
    // one row.
    RadioGroup1_tz->setChecked(true);
    auto* g1 = new QButtonGroup(strana);
    g1->addButton(RadioGroup1_tz);
    g1->addButton(RadioGroup1_zarez);
    RadioGroup4_artikli = new QRadioButton(QStringLiteral("Artikli"), strana);
    RadioGroup4_proizvodi = new QRadioButton(QStringLiteral("Proizvodi"), strana);
    RadioGroup4_usluge = new QRadioButton(QStringLiteral("Usluge"), strana);
    RadioGroup4_artikli->setChecked(true);
    auto* g4 = new QButtonGroup(strana);
    for (QRadioButton* r : {RadioGroup4_artikli, RadioGroup4_proizvodi, RadioGroup4_usluge})
        g4->addButton(r);
    for (QRadioButton* r : {RadioGroup1_tz, RadioGroup1_zarez, RadioGroup4_artikli, RadioGroup4_proizvodi, RadioGroup4_usluge})
        izbor->addWidget(r);
    v->addLayout(izbor);
    auto* fajl = new QHBoxLayout;
    auto* OPCIJA105 = Dodir::dugme(strana, QStringLiteral("OPCIJA105"), QStringLiteral("..."), 44, 40);
    Label186 = oznaka(strana, "Label186");
    Edit36 = polje(strana, "Edit36");
    Label188 = oznaka(strana, "Label188");
    Label191 = oznaka(strana, "Label191");
    OPCIJA104 = Dodir::dugme(strana, QStringLiteral("OPCIJA104"), QStringLiteral("Export as csv"), 120, 40);
    auto* SpeedButton2 = Dodir::dugme(strana, QStringLiteral("SpeedButton2"), QStringLiteral("Copy"), 120, 40);
    auto* tastaturaCsv = Dodir::dugme(strana, QStringLiteral("Tastatura_csv"), QStringLiteral("T"), 40, 40);
    for (QWidget* w : std::initializer_list<QWidget*>{OPCIJA105, Label186, Edit36, tastaturaCsv, OPCIJA104, SpeedButton2})
        fajl->addWidget(w);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFKrajDana::SpeedButton2Click);
    connect(tastaturaCsv, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    v->addLayout(fajl);
    v->addWidget(Label188);
    Label185 = oznaka(strana, "Label185");
    v->addWidget(Label185);
    v->addStretch();
    connect(OPCIJA105, &QPushButton::clicked, this, [this] { if (const QString f = izaberiFolder(this); !f.isEmpty()) Label186->setText(f); });
    connect(OPCIJA104, &QPushButton::clicked, this, &TFKrajDana::OPCIJA104Click);
    connect(Label189, &QPushButton::clicked, this, &TFKrajDana::Label189Click);
    connect(Label190, &QPushButton::clicked, this, &TFKrajDana::Label190Click);

    // A touch till has no keyboard: the page's fields take the on-screen one.
    Tastatura::registruj(KOD_IME_BAZE, Edit31, KOD_GODINA);
    Tastatura::registruj(KOD_GODINA, Edit35);
    Tastatura::registruj(KOD_IME_FAJLA, Edit36);
}

// Asks for a source to open, then a target to save. When izborFajla is set it replaces both
// dialogs: it is called with false for the source and true for the target. A cancel at either step
// or a failed copy gives the same warning. The reason is logged only when BekapPosao::kopiraj
// returned one.
void TFKrajDana::SpeedButton2Click()
{
    const auto izaberi = [this](bool cilj) {
        if (izborFajla)
            return izborFajla(cilj);
        return cilj ? QFileDialog::getSaveFileName(this) : QFileDialog::getOpenFileName(this);
    };
    const QString izvor = izaberi(false);
    // No target is asked for when no source was chosen, and the empty cilj then ends in the
    // failure branch.
    const QString cilj = izvor.isEmpty() ? QString() : izaberi(true);
    QString greska;
    if (cilj.isEmpty() || !BekapPosao::kopiraj(izvor, cilj, &greska)) {
        if (!greska.isEmpty())
            qWarning("Quelmari: kopiranje %s u %s: %s", qPrintable(izvor), qPrintable(cilj), qPrintable(greska));
        Poruke::upozori(QStringLiteral("Copying failed"), this);
        return;
    }
    Poruke::obavesti(QStringLiteral("File %1 successfully copied to %2").arg(izvor, cilj), this);
}

namespace {

// Backups running from the services page.
int s_bekapa = 0;

// Runs a backup beside the screen's thread: the busy sign meanwhile, then
// the outcome in Label185 and, with `prozor`, a failure in a message box.
void pokreniBekap(TFKrajDana* f, const PostavkeVeze& veza, const QString& baza, const QString& folderServera,
                  const QString& folder, const QString& ime, bool prozor)
{
    // s_bekapa lets overlapping backups, such as the automatic one and a manual one, share the bar
    // and the button. For example, with two running, the first result takes the count from 2 to 1
    // and changes nothing; only the second, at 0, hides the bar and turns OPCIJA103 back on. The
    // count is only changed on the GUI thread, here and in the queued lambda.
    auto* znak = f->findChild<QProgressBar*>(QStringLiteral("ProgressBekap"));
    ++s_bekapa;
    f->OPCIJA103->setEnabled(false);
    znak->show();
    // Timer1 stays stopped while the backup runs. It is started again only after the outcome is
    // written into Label185.
    f->Timer1->stop();
    f->Label185->setStyleSheet(QString());
    f->Label185->setText(QStringLiteral("Backup je u toku..."));
    // The detached thread can outlive the screen. These guards become null if the screen or the
    // bar is deleted, and the result lambda then skips what is gone.
    QPointer<TFKrajDana> ja(f);
    QPointer<QProgressBar> z(znak);
    // The dump runs beside the screen's thread; its outcome comes back to it.
    std::thread([=] {
        const BekapPosao::Rezultat r = BekapPosao::napravi(veza, baza, folderServera, folder, ime);
        // Using qApp as the context queues the lambda onto the main thread's event loop, where the
        // widgets may be touched. It runs only after napravi has returned.
        QMetaObject::invokeMethod(qApp, [ja, z, r, prozor] {
            // The counter is decremented even when the screen is gone, so later backups still see
            // the correct count.
            if (--s_bekapa == 0 && ja && z) {
                z->hide();
                ja->OPCIJA103->setEnabled(true);
            }
            if (!ja)
                return;
            const QString tekst = r.ok ? QStringLiteral("Backup je napravljen: %1").arg(r.fajl) : r.greska;
            ja->Label185->setStyleSheet(r.ok ? QStringLiteral("color: #008000;") : QStringLiteral("color: #C00000;"));
            ja->Label185->setText(tekst);
            ja->Timer1->start();
            // Done is said on the page alone, so nothing blocks the screen;
            // a failure is also said in a box, with `prozor`.
            if (prozor && !r.ok)
                Poruke::greska(tekst, ja);
        });
    }).detach();
}

} // namespace

// On the services page its outcome stays on the page; after the close of
// the day (the day page shown) it comes in a message box.
void TFKrajDana::automatskiBekap()
{
    // Uses the folders from the settings and the connection's own database name. Without DM it
    // uses a default PostavkeVeze. The file name comes from today's date alone, with no year
    // argument, unlike OPCIJA103Click. Page 9 is the services page, the one OPCIJA19Click selects.
    const Podesavanja& p = PODESAVANJA();
    const PostavkeVeze veza = DM ? DM->postavke() : PostavkeVeze();
    pokreniBekap(this, veza, veza.baza, p.PUTANJA_MARIADB_POM, p.PUTANJA_BU_POM, BekapPosao::imeFajla(Sat::danas()),
                 Notebook1->currentIndex() != 9);
}

// Needs the OPCIJA19 right and otherwise does nothing. It shows page 9, refills both paths from
// the settings and clears the outcome labels. It fills in the connection's database name ("lotvar"
// without DM) and the current year, then starts a backup at once. Since page 9 is now current,
// that backup reports its failure on the page only.
void TFKrajDana::OPCIJA19Click()
{
    if (!m_prava.OPCIJA19)
        return;
    izaberiStranu(9, true);
    Label154->setText(PODESAVANJA().PUTANJA_MARIADB_POM);
    Label156->setText(PODESAVANJA().PUTANJA_BU_POM);
    for (QLabel* l : {Label185, Label186, Label188, Label191})
        l->clear();
    Edit36->clear();
    Edit31->setText(DM ? DM->postavke().baza : QStringLiteral("lotvar"));
    Edit35->setText(QString::number(Sat::danas().year()));
    automatskiBekap();
}

// Checks the server path, the backup path, the database name and the year, in that order, and
// stops at the first empty one. The two text fields also get focus. Unlike the automatic backup,
// it takes the typed database name and year for the dump and its file name. It always also reports
// a failure in a box.
void TFKrajDana::OPCIJA103Click()
{
    if (Label154->text().isEmpty()) {
        Poruke::obavesti(QStringLiteral("odredite putanju baze podataka"), this);
        return;
    }
    if (Label156->text().isEmpty()) {
        Poruke::obavesti(QStringLiteral("odredite putanju backup-a"), this);
        return;
    }
    if (Edit31->text().isEmpty()) {
        Poruke::obavesti(QStringLiteral("unesite naziv baze podataka"), this);
        Edit31->setFocus();
        return;
    }
    if (Edit35->text().isEmpty()) {
        Poruke::obavesti(QStringLiteral("unesite godinu"), this);
        Edit35->setFocus();
        return;
    }
    pokreniBekap(this, DM->postavke(), Edit31->text(), Label154->text(), Label156->text(),
                 BekapPosao::imeFajla(Sat::danas(), Edit35->text()), true);
}

namespace {

// Runs a restore beside the screen's thread: the button off meanwhile, the
// bar shows the restore's stage and how far it is (a moving bar for a
// stage without a measure), then the outcome in a message box.
void pokreniVracanje(TFKrajDana* f, const PostavkeVeze& veza, const QString& fajl)
{
    // The bar is found by the object name "ProgressVracanje". It starts as a moving bar with no
    // text until the restore sends its first report.
    auto* znak = f->findChild<QProgressBar*>(QStringLiteral("ProgressVracanje"));
    f->OPCIJA34->setEnabled(false);
    znak->setRange(0, 0);
    znak->setFormat(QString());
    znak->show();
    QPointer<TFKrajDana> ja(f);
    QPointer<QProgressBar> z(znak);
    // Called on the restore's thread, so each report is queued to the main thread. A negative
    // percent means the stage has no measure: a 0..0 range gives a moving bar showing only the
    // stage name. Otherwise the range is 0..100, so a stage reporting 40 shows its name followed
    // by "40%".
    const BekapPosao::Napredak napredak = [z](const QString& faza, int procenat) {
        QMetaObject::invokeMethod(qApp, [z, faza, procenat] {
            if (!z)
                return;
            z->setRange(0, procenat < 0 ? 0 : 100);
            z->setValue(std::max(procenat, 0));
            z->setFormat(procenat < 0 ? faza : faza + QStringLiteral(" %p%"));
        });
    };
    std::thread([=] {
        const BekapPosao::Rezultat r = BekapPosao::vrati(veza, fajl, napredak);
        QMetaObject::invokeMethod(qApp, [ja, z, r] {
            // The bar hides even when the screen is gone. The button is turned back on and the
            // outcome shown only while the screen still exists.
            if (z)
                z->hide();
            if (!ja)
                return;
            ja->OPCIJA34->setEnabled(true);
            if (r.ok) {
                // What the database now holds: the day page (when it shows a
                // day) and the sales screen's map, read again; this till's
                // user knows of the restore (generacija.h).  Only logged
                // when it fails: the map's read says what is wrong.
                Baza::citaj(QString(), [] { Baza::PracenjeGeneracije::poznata(DM->veza()); });
                // The day page is read again only when it holds a loaded day. The sales screen's
                // tables are recoloured only when that screen exists.
                if (ja->dan().ucitan)
                    ja->OPCIJA29Click();
                if (FRacun)
                    FRacun->OBOJISTOLOVE();
                Poruke::obavesti(QStringLiteral("Restauration done."), ja);
            }
            else
                Poruke::greska(r.greska, ja);
        });
    }).detach();
}

} // namespace

// Only a user with the restore right may restore. The file comes from izborFajla when it is set,
// otherwise from izaberiBekap. If reading the connected tills fails, Ekran::citaj returns false
// and nothing more is asked. The question lists those tills after a blank line made of two CRLFs,
// and a "no" ends it without a restore.
void TFKrajDana::OPCIJA34Click()
{
    if (!m_prava.restore) {
        Poruke::upozori(QStringLiteral("Only root could access."), this);
        return;
    }
    // The dialog opens in the backup folder of the page (the one just
    // chosen for the backup), else in the settings' backup folder.
    QString folder = Putanje::mapirajFolder(Label156->text().trimmed());
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = Putanje::mapirajFolder(PODESAVANJA().PUTANJA_BU_POM);
    const QString fajl = izborFajla ? izborFajla(false) : izaberiBekap(this, folder);
    if (fajl.isEmpty()) {
        Poruke::obavesti(QStringLiteral("Restauration canceled."), this);
        return;
    }
    const PostavkeVeze veza = DM->postavke();
    // Who works with the database now: their writes are held off while the
    // restore runs.
    QString kase;
    if (!Ekran::citaj(this, [&] { kase = BekapPosao::povezaneKase(DM->veza()); }))
        return;
    if (!Poruke::pitaj(BekapPosao::pitanjeVracanja(fajl, veza.baza) + QStringLiteral("\r\n\r\n") + kase, this))
        return;
    pokreniVracanje(this, veza, fajl);
}

// Runs on every toggle and rebuilds Label183 from the checked boxes of the current group. Each
// name is followed by ", ", so checking "A" and "B" gives "A, B, ". With no box checked, the label
// is empty, which OPCIJA104Click reads as no fields chosen.
void TFKrajDana::poljaCsv()
{
    QString t;
    for (QCheckBox* c : m_csvPromet ? CheckGroup2 : CheckGroup1)
        if (c->isChecked())
            t += c->text() + QStringLiteral(", ");
    Label183->setText(t);
}

// Switches to the Šifarnik export. The boxes keep their checked states; only the labels are
// cleared. Label191 is cleared too, so this mode carries no day.
void TFKrajDana::Label190Click()
{
    m_csvPromet = false;
    for (QLabel* l : {Label183, Label186, Label188, Label191})
        l->clear();
    for (QCheckBox* c : CheckGroup1)
        c->show();
    for (QCheckBox* c : CheckGroup2)
        c->hide();
    Label178->setText(QStringLiteral("Export iz šifarnika artikala, proizvoda i materijala"));
}

// Switches to the turnover export. The day is read from DateEdit1 now and stored in Label191 as
// ISO text, which OPCIJA104Click parses back. A later change of DateEdit1 is not exported until
// this is clicked again.
void TFKrajDana::Label189Click()
{
    m_csvPromet = true;
    for (QLabel* l : {Label183, Label186, Label188})
        l->clear();
    for (QCheckBox* c : CheckGroup1)
        c->hide();
    for (QCheckBox* c : CheckGroup2)
        c->show();
    Label178->setText(QStringLiteral("Export promet na dan : ") + DateEdit1->date().toString(QStringLiteral("dd.MM.yyyy")));
    Label191->setText(DateEdit1->date().toString(Qt::ISODate));
}

// Checks the field list, the folder and the file name, then builds the Izvoz. QFileInfo::fileName
// drops any folder part typed into Edit36, and ".csv" is always added. For a turnover of Usluge
// with "dan1" typed, the file is prefiks(Usluge) + "dan1.csv" inside the mapped folder. Label188
// shows that path before the export runs, so it stays visible after a failure too.
void TFKrajDana::OPCIJA104Click()
{
    if (Label183->text() == QLatin1String("...") || Label183->text().isEmpty()) {
        Poruke::obavesti(QStringLiteral("Izaberite polja za export u csv fajl"), this);
        return;
    }
    if (Label186->text().isEmpty()) {
        Poruke::obavesti(QStringLiteral("Izaberite folder za export"), this);
        return;
    }
    if (Edit36->text().isEmpty()) {
        Poruke::obavesti(QStringLiteral("Unesite naziv fajla"), this);
        Edit36->setFocus();
        Edit36->selectAll();
        return;
    }
    BekapPosao::Izvoz z;
    z.promet = m_csvPromet;
    for (QCheckBox* c : m_csvPromet ? CheckGroup2 : CheckGroup1)
        if (c->isChecked())
            z.polja << c->text();
    z.separator = RadioGroup1_zarez->isChecked() ? QLatin1Char(',') : QLatin1Char(';');
    z.vrsta = RadioGroup4_proizvodi->isChecked() ? BekapPosao::VrstaPrometa::Proizvodi
        : RadioGroup4_usluge->isChecked()         ? BekapPosao::VrstaPrometa::Usluge
                                                  : BekapPosao::VrstaPrometa::Artikli;
    // In the Šifarnik mode Label191 is empty, so z.dan is a null QDate.
    z.dan = QDate::fromString(Label191->text(), Qt::ISODate);
    const QString ime = (m_csvPromet ? BekapPosao::prefiks(z.vrsta) : QString()) + QFileInfo(Edit36->text()).fileName()
        + QStringLiteral(".csv");
    z.fajl = QDir(Putanje::mapirajFolder(Label186->text())).filePath(ime);
    Label188->setText(z.fajl);
    const BekapPosao::Rezultat r = BekapPosao::izvezi(DM->veza(), z);
    if (!r.ok) {
        Poruke::greska(r.greska, this);
        return;
    }
    // On success Timer1 is started and Label185 turns green. On failure the error box is the only
    // report, and Timer1 and Label185 are left as they were.
    Timer1->start();
    Label185->setStyleSheet(QStringLiteral("color: #008000;"));
    Label185->setText(m_csvPromet ? QStringLiteral("Izvrsili ste export prometa na dan : ")
                                          + DateEdit1->date().toString(QStringLiteral("dd.MM.yyyy"))
                                  : QStringLiteral("Izvrsili ste export sifarnika"));
}
