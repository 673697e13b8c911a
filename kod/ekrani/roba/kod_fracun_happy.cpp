// Happy hour on the sales screen: the bars that show the window (on the
// map's header and on the start page), the period panel that changes it,
// and the check at start, with the clock and after a change.

#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "kod/posao/roba/happy_hour_posao.h"

#include <QApplication>

using namespace FRacunPomoc;

namespace {

// Inside the window / outside it.
const QColor BOJA_HAPPY(0xF5, 0xF7, 0xC1);
const QColor BOJA_DNEVNA(Qt::white);

} // namespace

void TFRacun::izgradiHappyHour()
{
    // The bar on the map's header is the header strip's `Panel61` (a tap:
    // Label130Click).
    // The bar on the start page, under its clock.
    Panel64 = panel(Pocetna, "Panel64");
    auto* p64 = new QHBoxLayout(Panel64);
    Label136 = natpis(Panel64, "Label136", QString(), 18, true);
    Label136->setAlignment(Qt::AlignCenter);
    p64->addWidget(Label136);
    auto* pocetna = qobject_cast<QBoxLayout*>(Pocetna->layout());
    pocetna->insertWidget(pocetna->indexOf(VREME1) + 1, Panel64);
    for (QWidget* w : {Panel24->Panel61, Panel64}) {
        obojiPanel(w, BOJA_DNEVNA);
        w->hide();
    }

    // The period panel, over the map under the header.
    Panel62 = panel(Stolovi, "Panel62", QStringLiteral("#Panel62 { background: #fdfdf0; border: 2px solid #2f4f6f; border-radius: 8px; }"));
    auto* p62 = new QGridLayout(Panel62);
    p62->addWidget(natpis(Panel62, "Label131", QStringLiteral("Promeni - Happy hour - period"), 12, true), 0, 0, 1, 4);
    const auto vreme = [this](const char* ime) {
        auto* e = new QLineEdit(Panel62);
        e->setObjectName(QString::fromLatin1(ime));
        e->setMaxLength(5);
        e->setPlaceholderText(QStringLiteral("00:00"));
        e->setFixedSize(110, 44);
        e->setStyleSheet(QStringLiteral("font: 16pt 'Verdana';"));
        Dodir::klik(e, [e] { e->selectAll(); });
        return e;
    };
    MaskEdit1 = vreme("MaskEdit1");
    MaskEdit2 = vreme("MaskEdit2");
    p62->addWidget(natpis(Panel62, "Label132", QStringLiteral("Od : "), 13), 1, 0);
    p62->addWidget(MaskEdit1, 1, 1);
    p62->addWidget(natpis(Panel62, "Label133", QStringLiteral("Do : "), 13), 1, 2);
    p62->addWidget(MaskEdit2, 1, 3);
    SpeedButton1716 = dugme(Panel62, "SpeedButton1716", QStringLiteral("Promeni"), 130, 48);
    QPushButton* t = dugme(Panel62, "GradBtnHappyT", QStringLiteral("T"), 60, 48);
    p62->addWidget(t, 2, 0);
    p62->addWidget(SpeedButton1716, 2, 1, 1, 3);
    Panel62->adjustSize();
    Panel62->hide();
    connect(SpeedButton1716, &QPushButton::clicked, this, &TFRacun::SpeedButton1716Click);
    connect(t, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    Tastatura::registruj(KOD_HAPPY_OD, MaskEdit1, KOD_HAPPY_DO, Tastatura::KlikIUlaz, false);
    Tastatura::registruj(KOD_HAPPY_DO, MaskEdit2, 0, Tastatura::KlikIUlaz, false);

    // Closed by the focus leaving it, as by "Promeni": the idle timer runs again.
    Dodir::zatvoriKadFokusOde(Panel62, [this] { naoruzajTajmer(); });
    connect(Timer1, &QTimer::timeout, this, &TFRacun::PROC_HAPPY_HOUR);
    if (!DM)
        return;
    // At start: the window into the fields, and the check.
    // Logged only: the fields stay empty, and the check below reads again
    // and says what it must.
    Baza::citaj(QString(), [&] {
        const HappyHourPosao::Okno o = HappyHourPosao::procitaj(DM->veza());
        MaskEdit1->setText(o.od.toString(QStringLiteral("HH:mm")));
        MaskEdit2->setText(o.do_.toString(QStringLiteral("HH:mm")));
    });
    PROC_HAPPY_HOUR();
}

void TFRacun::PROC_HAPPY_HOUR()
{
    if (!DM || !Panel64)
        return;
    const bool ukljuceno = PODESAVANJA().HAPPY_HOUR_POM.startsWith(u'1');
    Panel24->Panel61->setVisible(ukljuceno);
    Panel64->setVisible(ukljuceno);
    const HappyHourPosao::Provera r = HappyHourPosao::proveri(DM->veza(), ukljuceno, Sat::vreme());
    if (r.okno.postoji) {
        const QString n = HappyHourPosao::natpis(r.okno);
        Panel24->Label130->setText(n);
        Label136->setText(n);
    }
    // The bars show the prices in force: after a failed switch, the old ones.
    const bool happy = r.ok ? r.uOknu : r.happyCene;
    for (QWidget* w : {Panel24->Panel61, Panel64})
        obojiPanel(w, happy ? BOJA_HAPPY : BOJA_DNEVNA);
    if (!r.ok)
        Poruke::greska(r.poruka, this);
    else if (!r.poruka.isEmpty())
        Poruke::obavesti(r.poruka, this);
}

void TFRacun::Label130Click()
{
    if (Panel56)
        Panel56->hide();
    if (Panel62->isVisible()) {
        Panel62->hide();
        naoruzajTajmer();
        return;
    }
    // The window is typed on the on-screen keyboard, key by key: the idle
    // timer must not take the map (and the panel) away meanwhile.
    Timer2->stop();
    Panel62->move(qMax(0, Panel24->Panel61->mapTo(Stolovi, QPoint(0, 0)).x()), Panel24->height() + 4);
    Panel62->raise();
    Panel62->show();
    MaskEdit1->setFocus();
    MaskEdit1->selectAll();
}

void TFRacun::SpeedButton1716Click()
{
    const Baza::Ishod i = HappyHourPosao::promeniOkno(DM->veza(), MaskEdit1->text(), MaskEdit2->text());
    if (!i) {
        Poruke::greska(i.poruka.isEmpty() ? Baza::PORUKA_PROMENA : i.poruka, this);
        return;
    }
    Panel62->hide();
    naoruzajTajmer();
    PROC_HAPPY_HOUR();
}
