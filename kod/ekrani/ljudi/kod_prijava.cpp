/*
 * Builds the login window in code and runs the login and its side tasks. The constructor lays out
 * the widgets, wires the buttons, starts the message timer and ends with FormCreate; each show
 * made by the program runs FormShow, which closes the splash, starts the version check and reads
 * the company name. Choosing an identity fills KORISNIK, the digit pad types into Edit1, and
 * "Potvrdi" emits potvrda and then runs PRIJAVI, which checks the password, emits prijavljen and
 * closes the window. The schema upgrade, the updater, the news panel and the logo downloads are
 * reached through clickable labels.
 */
#include "kod/ekrani/ljudi/kod_prijava.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/baza.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/ljudi/kod_fpromena.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/zajednicko/kod_splash.h"
#include "kod/posao/veze/preuzimanje_posao.h"
#include "kod/posao/ljudi/prijava_posao.h"
#include "kod/posao/servis/shema_alati_posao.h"
#include "platforma/formati.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>
#include <sys/resource.h>

// Starts as null; nothing in this file assigns it.
TFPrijava* FPrijava = nullptr;

namespace {

// The identity names put into KORISNIK and passed to PrijavaPosao::proveri; Label19Click always
// checks against ADMINISTRATOR, whichever one is chosen.
const QString KONOBAR = QStringLiteral("konobar");
const QString ADMINISTRATOR = QStringLiteral("administrator");
// Shown both on the version line and in the news panel when the server gives no answer.
const QString BEZ_VEZE = QStringLiteral("no connection");

// Creates a label owned by roditelj, which deletes it with itself, and gives it the object name
// ime, like every widget built here.
QLabel* natpis(QWidget* roditelj, const char* ime, const QString& tekst = QString())
{
    auto* l = new QLabel(tekst, roditelj);
    l->setObjectName(QString::fromLatin1(ime));
    return l;
}

// Replaces the label's whole style sheet with the colour alone, so a font given earlier through a
// style sheet, as KOMENTAR's, no longer applies after the first call.
void boja(QLabel* l, const char* boja)
{
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(boja)));
}

} // namespace

// The window is frameless and fixed at 765×710, so there is no system title bar and the window can
// only be moved through the drag handle set up below.
TFPrijava::TFPrijava(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FPrijava"));
    setWindowTitle(QStringLiteral("Quelmari"));
    setFixedSize(765, 710);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_server = new FajlServer(this);
    // Preuzimanje is given the server, so m_server has to be created first.
    m_preuzimanje = new Preuzimanje(m_server, this);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(24, 0, 24, 12);

    // Title strip: drag handle, date and company.
    auto* Panel6 = new QWidget(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto* vrh = new QHBoxLayout(Panel6);
    auto* Image18 = natpis(Panel6, "Image18", QStringLiteral("Quelmari"));
    Image18->setStyleSheet(QStringLiteral("font: bold 22pt 'Verdana'; color: #1b4f8a;"));
    Image18->setMinimumWidth(300);
    Dodir::prevlacenje(Image18, this);
    Label7 = natpis(Panel6, "Label7");
    Label8 = natpis(Panel6, "Label8");
    Label8->setStyleSheet(QStringLiteral("font: bold 11pt 'Verdana';"));
    vrh->addWidget(Image18, 1);
    auto* datumFirma = new QVBoxLayout;
    datumFirma->addWidget(Label8, 0, Qt::AlignRight);
    datumFirma->addWidget(Label7, 0, Qt::AlignRight);
    vrh->addLayout(datumFirma);
    lay->addWidget(Panel6);

    auto* sredina = new QHBoxLayout;
    // Identities and the password change.
    auto* levo = new QVBoxLayout;
    GradBtn15 = Dodir::dugme(this, QStringLiteral("GradBtn15"), QStringLiteral("Konobar"), 200, 70);
    GradBtn18 = Dodir::dugme(this, QStringLiteral("GradBtn18"), QStringLiteral("Administrator"), 200, 70);
    GradBtn17 = Dodir::dugme(this, QStringLiteral("GradBtn17"), QStringLiteral("Password"), 200, 50);
    KORISNIK = natpis(this, "KORISNIK");
    KORISNIK->setStyleSheet(QStringLiteral("font: bold 16pt 'Verdana';"));
    levo->addWidget(GradBtn15);
    levo->addWidget(GradBtn18);
    levo->addSpacing(20);
    levo->addWidget(KORISNIK);
    levo->addStretch();
    levo->addWidget(GradBtn17);
    sredina->addLayout(levo);

    // Password and digit pad.
    auto* desno = new QVBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    // QLineEdit cuts text set longer than 20 characters, so the pad stops adding digits at 20.
    Edit1->setMaxLength(20);
    Edit1->setStyleSheet(QStringLiteral("font: 20pt 'Verdana';"));
    Edit1->setMinimumHeight(44);
    desno->addWidget(Edit1);
    // Each pad key passes its digit to GradBtn2Click, which appends it only while m_cilj is 0.
    desno->addLayout(TFPromena::cifre(this, [this](const QString& c) { GradBtn2Click(c); }));
    auto* potvrda = new QHBoxLayout;
    GradBtn11 = Dodir::dugme(this, QStringLiteral("GradBtn11"), QStringLiteral("Poništi"), 120, 60);
    GradBtn10 = Dodir::dugme(this, QStringLiteral("GradBtn10"), QStringLiteral("Potvrdi"), 120, 60);
    GradBtn14 = Dodir::dugme(this, QStringLiteral("GradBtn14"), QStringLiteral("Odustani"), 120, 60);
    potvrda->addWidget(GradBtn11);
    potvrda->addWidget(GradBtn10);
    potvrda->addWidget(GradBtn14);
    desno->addLayout(potvrda);
    sredina->addLayout(desno);
    lay->addLayout(sredina);

    KOMENTAR = natpis(this, "KOMENTAR");
    KOMENTAR->setStyleSheet(QStringLiteral("font: bold 12pt 'Verdana';"));
    lay->addWidget(KOMENTAR);

    // Version, news, upgrade, logos and the maker's links.
    Label15 = natpis(this, "Label15");
    Label12 = natpis(this, "Label12", QStringLiteral("Šta je novo u poslednjoj verziji"));
    QFont podvuceno = Label12->font();
    podvuceno.setUnderline(true);
    Label12->setFont(podvuceno);
    Label19 = natpis(this, "Label19", QStringLiteral("DB update"));
    Image6 = natpis(this, "Image6", QStringLiteral("Logo"));
    auto* Label9 = natpis(this, "Label9", TFSplash::ADRESA);
    auto* Image23 = natpis(this, "Image23", QStringLiteral("www"));
    auto* Label17 = natpis(this, "Label17",
                           QStringLiteral("Quelmari porudžbine - naručivanje preko mobilnog telefona"));
    Label18 = natpis(this, "Label18");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // It counts arrivals of data, not bytes.
    ProgressBar1->setRange(0, 1000000);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(10);
    ProgressBar1->hide();
    Label18->hide();

    lay->addWidget(Label15);
    lay->addWidget(Label12);
    auto* dno = new QHBoxLayout;
    dno->addWidget(Label19);
    dno->addWidget(Image6);
    dno->addWidget(ProgressBar1);
    dno->addWidget(Label18);
    dno->addStretch();
    dno->addWidget(Image23);
    dno->addWidget(Label9);
    lay->addLayout(dno);
    lay->addWidget(Label17);

    // News panel over the form.
    Panel15 = new QWidget(this);
    Panel15->setObjectName(QStringLiteral("Panel15"));
    Panel15->setAutoFillBackground(true);
    // Panel15 and Panel8 are left out of the layout and placed at fixed spots over the form; they
    // stay hidden until shown, and raise() puts them above the laid-out widgets.
    Panel15->setGeometry(120, 120, 525, 470);
    auto* vesti = new QVBoxLayout(Panel15);
    Memo1 = new QPlainTextEdit(Panel15);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Lets eventFilter see Memo1 losing focus, which hides the news panel.
    Memo1->installEventFilter(this);
    GradBtn27 = Dodir::dugme(Panel15, QStringLiteral("GradBtn27"), QStringLiteral("Završi"), 120, 44);
    vesti->addWidget(Memo1);
    vesti->addWidget(GradBtn27, 0, Qt::AlignRight);
    Panel15->hide();

    // Upgrade log.
    Panel8 = new QWidget(this);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Panel8->setAutoFillBackground(true);
    Panel8->setGeometry(400, 150, 340, 406);
    auto* dnevnik = new QVBoxLayout(Panel8);
    Label20 = natpis(Panel8, "Label20", QStringLiteral("DB update"));
    Memo3 = new QPlainTextEdit(Panel8);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    dnevnik->addWidget(Label20);
    dnevnik->addWidget(Memo3);
    Panel8->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(7000);
    connect(Timer1, &QTimer::timeout, this, &TFPrijava::Timer1Timer);
    // The timer runs from construction and is stopped only by a successful login, so a message
    // stays up for at most 7 s.
    Timer1->start();

    connect(GradBtn15, &QPushButton::clicked, this, &TFPrijava::GradBtn15Click);
    connect(GradBtn18, &QPushButton::clicked, this, &TFPrijava::GradBtn18Click);
    connect(GradBtn17, &QPushButton::clicked, this, &TFPrijava::GradBtn17Click);
    connect(GradBtn10, &QPushButton::clicked, this, &TFPrijava::GradBtn10Click);
    connect(GradBtn11, &QPushButton::clicked, this, &TFPrijava::GradBtn11Click);
    connect(GradBtn14, &QPushButton::clicked, this, &TFPrijava::GradBtn14Click);
    connect(GradBtn27, &QPushButton::clicked, this, &TFPrijava::GradBtn27Click);
    // Enter in the password field confirms just as "Potvrdi" does, including the potvrda signal.
    connect(Edit1, &QLineEdit::returnPressed, this, &TFPrijava::GradBtn10Click);
    Dodir::klik(Label19, [this] { Label19Click(); });
    Dodir::klik(Label15, [this] { Label15Click(); });
    Dodir::klik(Label12, [this] { Label12Click(); });
    Dodir::klik(Image6, [this] { Image6Click(); });
    for (QLabel* l : {Label9, Label17, Image23})
        Dodir::klik(l, [] { TFSplash::Label1Click(); });
    for (QLabel* l : {Label12, Label15, Label19, Label9})
        Dodir::istakni(l);

    // Centres the window on the primary screen's free area; with no screen it stays where Qt put
    // it.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    // Runs last, once KOMENTAR and Edit1 exist.
    FormCreate();
}

void TFPrijava::FormCreate()
{
    // A till should not stutter behind other programs; best effort only.
    setpriority(PRIO_PROCESS, 0, -5);
    KOMENTAR->clear();
    SERVISPOM = 0;
    Edit1->clear();
}

void TFPrijava::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous shows come from the window system, such as a restore after minimising; only a
    // show made by the program refreshes the version line, the identity and the company name.
    if (!e->spontaneous())
        FormShow();
}

void TFPrijava::FormShow()
{
    if (FSplash)
        FSplash->close();

    // The answer comes later; the form is usable meanwhile.
    prikaziVerziju(Verzija::Ocena{});
    // The callback stores the server's answer in m_verzija through prikaziVerziju, and
    // Label15Click depends on that value.
    m_server->preuzmi(FajlServer::PUT_VERZIJA,
                      [this](const FajlServer::Odgovor& o) { prikaziVerziju(FajlServer::oceni(o)); });

    // Each showing starts with no identity, and PRIJAVI does nothing until one is chosen.
    KORISNIK->clear();
    Label7->setText(Formati::datum(Sat::danas()));
    QString firma;
    if (DM) {
        // Logged only: the name is decoration; the login below says what is wrong.
        Baza::citaj(QString(), [&] {
            firma = Baza::vrednost(DM->veza(), QStringLiteral("SELECT firma_naziv FROM firma LIMIT 1")).toString();
        });
    }
    // Set from firma after the read, so the label is empty when the read did not fill it.
    Label8->setText(firma);
}

void TFPrijava::prikaziVerziju(const Verzija::Ocena& o)
{
    // Only Poslednja and Novija change Label12's visibility; Ceka and BezVeze leave the news link
    // as it was.
    m_verzija = o;
    switch (o.stanje) {
    case Verzija::Stanje::Ceka:
        Label15->clear();
        break;
    case Verzija::Stanje::BezVeze:
        boja(Label15, "red");
        Label15->setText(BEZ_VEZE);
        break;
    case Verzija::Stanje::Poslednja:
        boja(Label15, "#008000");
        Label15->setText(QStringLiteral("Imate poslednju verziju programa - ") + o.poslednja);
        Label12->hide();
        break;
    case Verzija::Stanje::Novija:
        boja(Label15, "black");
        Label15->setText(QStringLiteral("Verzija programa : ") + Verzija::sopstvena()
                         + QStringLiteral("  -  Poslednja verzija : ") + o.poslednja);
        Label12->setText(QStringLiteral("Šta je novo u ") + o.poslednja + QStringLiteral(" verziji     "));
        Label12->show();
        break;
    }
}

// Switching identity hides the news panel and points the pad at the password, but keeps the digits
// already typed.
void TFPrijava::izaberi(const QString& ime)
{
    Panel15->hide();
    m_cilj = 0;
    KORISNIK->setText(ime);
}

void TFPrijava::GradBtn15Click() { izaberi(KONOBAR); }
void TFPrijava::GradBtn18Click() { izaberi(ADMINISTRATOR); }

void TFPrijava::GradBtn2Click(const QString& cifra)
{
    if (m_cilj == 0)
        Edit1->setText(Edit1->text() + cifra);
}

void TFPrijava::GradBtn11Click()
{
    Edit1->clear();
}

// Timer1 is not restarted here, so the message is cleared at the timer's next tick, anywhere from
// at once to 7 s later.
void TFPrijava::poruka(const QString& tekst)
{
    boja(KOMENTAR, "red");
    KOMENTAR->setText(tekst);
}

void TFPrijava::Timer1Timer()
{
    KOMENTAR->clear();
}

void TFPrijava::GradBtn10Click()
{
    // Emitted before the check, so listeners recolour even when the login is refused or no
    // identity is chosen.
    emit potvrda();
    PRIJAVI();
}

// Returns nothing when there is no DM, when Ekran::citaj reports failure, or on a refusal;
// NemaKorisnika shows PORUKA_NEMA and every other refused outcome shows PORUKA_POGRESNA.
std::optional<Sesija> TFPrijava::proveriLozinku()
{
    if (!DM)
        return std::nullopt;
    PrijavaPosao::Rezultat r;
    if (!Ekran::citaj(this, [&] { r = PrijavaPosao::proveri(DM->veza(), KORISNIK->text(), Edit1->text()); }))
        return std::nullopt;
    if (r.ishod == PrijavaPosao::Ishod::Prijavljen)
        return r.sesija;
    poruka(r.ishod == PrijavaPosao::Ishod::NemaKorisnika ? PrijavaPosao::PORUKA_NEMA
                                                         : PrijavaPosao::PORUKA_POGRESNA);
    return std::nullopt;
}

void TFPrijava::PRIJAVI()
{
    // With no identity chosen nothing happens, and the typed password stays in Edit1.
    if (KORISNIK->text().isEmpty())
        return;
    const std::optional<Sesija> sesija = proveriLozinku();
    if (!sesija) {
        // A refused or unread check empties the password so the next try starts from nothing.
        Edit1->clear();
        return;
    }
    // On this failure the window stays open with the password still typed and the timer running.
    if (!PrijavaPosao::napraviRadniFolder()) {
        Poruke::greska(PrijavaPosao::PORUKA_FOLDER, this);
        return;
    }
    Edit1->clear();
    Timer1->stop();
    // The sales screen is shown before this window goes, so the program
    // never stands without a window.
    emit prijavljen(*sesija);
    close();
}

// The change is offered only after the chosen identity's current password passes; a refusal
// returns with Edit1 kept. The change dialog runs modally on the stack.
void TFPrijava::GradBtn17Click()
{
    if (KORISNIK->text().isEmpty() || !proveriLozinku())
        return;
    TFPromena promena(KORISNIK->text(), this);
    promena.exec();
    // The old password has served its purpose.
    Edit1->clear();
}

void TFPrijava::zavrsiProgram()
{
    close();
    // close() alone would leave the application running if other windows exist, so the event loop
    // is told to quit as well.
    QCoreApplication::quit();
}

void TFPrijava::GradBtn14Click()
{
    zavrsiProgram();
}

void TFPrijava::Label19Click()
{
    // The structure of the database is the administrator's business: the
    // password typed on the pad must be the administrator's, whichever
    // identity is chosen.
    bool administrator = false;
    // With no DM, administrator stays false and the refusal message is shown; when the read fails
    // the method returns without emptying Edit1.
    if (DM) {
        if (!Ekran::citaj(this, [&] {
                administrator = PrijavaPosao::proveri(DM->veza(), ADMINISTRATOR, Edit1->text()).ishod
                                == PrijavaPosao::Ishod::Prijavljen;
            }))
            return;
    }
    Edit1->clear();
    if (!administrator) {
        poruka(PORUKA_ADMINISTRATOR);
        return;
    }
    Panel8->show();
    Panel8->raise();
    // A successful upgrade ends the program once the user has dismissed the notice shown by
    // DB_UPDATE.
    if (DB_UPDATE())
        zavrsiProgram();
}

bool TFPrijava::DB_UPDATE()
{
    if (!DM)
        return false;
    Memo3->clear();
    // The upgrade may count the kept sums anew: minutes on a big house, on a
    // connection without the till's bound on a statement's wait.
    QSqlDatabase db;
    // If this connection cannot be opened, the method returns before the upgrade, and
    // zatvoriBezGranice is not called.
    if (!Ekran::citaj(this, [&] { db = Baza::bezGranice(DM->veza()); }))
        return false;
    const ShemaAlati::Nadogradnja r = ShemaAlati::nadogradi(db, [this](const QString& linija) {
        Memo3->appendPlainText(linija);
    });
    // Closed after the upgrade whether it succeeded or not.
    Baza::zatvoriBezGranice(DM->veza());
    if (!r.ok) {
        Poruke::greska(r.greska, this);
        return false;
    }
    boja(Label20, "#008000");
    Label20->setText(ShemaAlati::PORUKA_AZURIRANA);
    Poruke::obavesti(ShemaAlati::PORUKA_POKRENITE, this);
    return true;
}

void TFPrijava::Label15Click()
{
    // Only a version the server really named starts the updater.
    if (m_verzija.stanje != Verzija::Stanje::Novija)
        return;
    // On success the program quits at once.
    const Pokretac::Rezultat r = Pokretac::pokreni(m_server->updater());
    if (!r.pokrenut) {
        Poruke::greska(r.greska, this);
        return;
    }
    zavrsiProgram();
}

void TFPrijava::Label12Click()
{
    Panel15->show();
    Panel15->raise();
    Memo1->clear();
    // Focus goes to Memo1 so that moving focus elsewhere hides the panel through eventFilter.
    Memo1->setFocus();
    m_server->preuzmi(FajlServer::PUT_NOVOSTI, [this](const FajlServer::Odgovor& o) {
        // The answer may come after the panel has been closed; it still fills Memo1. The text is
        // the server's bytes read as UTF-8.
        Memo1->setPlainText(o.uRedu() ? QString::fromUtf8(o.podaci) : BEZ_VEZE);
    });
}

void TFPrijava::GradBtn27Click()
{
    Panel15->hide();
}

bool TFPrijava::eventFilter(QObject* o, QEvent* e)
{
    // Leaving the news closes its panel (not when the whole window loses focus).
    if (o == Memo1 && e->type() == QEvent::FocusOut) {
        const auto razlog = static_cast<QFocusEvent*>(e)->reason();
        if (razlog != Qt::ActiveWindowFocusReason && razlog != Qt::PopupFocusReason)
            Panel15->hide();
    }
    // The event is only observed, never consumed, so Memo1 still gets its focus-out.
    return QWidget::eventFilter(o, e);
}

void TFPrijava::Image6Click()
{
    // One transfer at a time; the picture takes no click meanwhile.
    if (m_preuzimanje->radi())
        return;
    // The bar and size label stay visible after the downloads end.
    ProgressBar1->show();
    Label18->show();
    preuzmiLogo(0);
}

// Downloads the logos one after another, each finished download calling the next index. Example: 0
// fetches the small logo; its callback calls 1, the full logo; that callback calls 2, which is
// past the table's two entries and enables Image6 again.
void TFPrijava::preuzmiLogo(int redni)
{
    struct Logo {
        QString put;
        QString fajl;
    };
    // The paths are passed through Putanje::mapiraj before being written to.
    static const Logo LOGOI[] = {
        {FajlServer::PUT_LOGO_S, QStringLiteral("c:\\Quelmari\\IMAGES\\logoS.png")},
        {FajlServer::PUT_LOGO, QStringLiteral("c:\\Quelmari\\IMAGES\\logo.png")},
    };
    if (redni >= int(std::size(LOGOI))) {
        Image6->setEnabled(true);
        return;
    }
    Image6->setEnabled(false);
    const Logo& logo = LOGOI[redni];
    // Written whole or not at all: a failed download keeps the old picture.
    const QString odbijeno = m_preuzimanje->preuzmi(
        logo.put, Putanje::mapiraj(logo.fajl),
        [this, redni](const Preuzimanje::Ishod& o) {
            // A missing connection ends the chain: the remaining logo is not tried.
            if (o.vrsta == Preuzimanje::Ishod::BezVeze) {
                Image6->setEnabled(true);
                Poruke::obavesti(QStringLiteral("Ne postoji konekcija na internet"), this);
                return;
            }
            // Any other failure is shown, and the next logo is still tried.
            if (!o.uRedu())
                Poruke::greska(o.poruka, this);
            preuzmiLogo(redni + 1);
        },
        [this](qint64 primljeno) {
            ProgressBar1->setValue(ProgressBar1->value() + 1);
            Label18->setText(Verzija::velicina(primljeno));
        });
    // A non-empty text means the download was not started; the error is shown and the next logo is
    // tried straight away.
    if (!odbijeno.isEmpty()) {
        Poruke::greska(odbijeno, this);
        preuzmiLogo(redni + 1);
    }
}
