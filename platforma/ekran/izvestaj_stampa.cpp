#include "platforma/ekran/izvestaj_stampa.h"

#include "platforma/ekran/izvestaj_pregled.h"
#include "platforma/ekran/izvestaj_rad.h"
#include "platforma/ekran/izvestaj_urednik.h"
#include "platforma/ekran/poruke.h"
#include "platforma/ekran/stampaci.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace IzvestajStampa {

namespace {

// A report without an owner's javljanje shows its messages over the window
// that asked, while the call lasts.
class PorukeUProzoru final {
public:
    PorukeUProzoru(Izvestaj& izvestaj, QWidget* roditelj) : m_izvestaj(izvestaj), m_svoje(!izvestaj.javljanje())
    {
        if (m_svoje)
            m_izvestaj.postaviJavljanje(Poruke::javljanje(roditelj));
    }
    ~PorukeUProzoru()
    {
        if (m_svoje)
            m_izvestaj.postaviJavljanje(nullptr);
    }
    PorukeUProzoru(const PorukeUProzoru&) = delete;
    PorukeUProzoru& operator=(const PorukeUProzoru&) = delete;

private:
    Izvestaj& m_izvestaj;
    bool m_svoje;
};

// The busy sign of a print the caller waits for: a window over
// `roditelj` with the report's name and a bar that moves.
QWidget* znakStampe(const Izvestaj& izvestaj, QWidget* roditelj)
{
    auto* znak = new QWidget(roditelj, Qt::Dialog | Qt::FramelessWindowHint);
    znak->setObjectName(QStringLiteral("stampa"));
    znak->setWindowModality(Qt::ApplicationModal);
    auto* v = new QVBoxLayout(znak);
    v->setContentsMargins(24, 18, 24, 18);
    auto* natpis = new QLabel(QStringLiteral("Štampa u toku: %1").arg(izvestaj.ime()), znak);
    natpis->setStyleSheet(QStringLiteral("font: bold 12pt;"));
    v->addWidget(natpis);
    auto* traka = new QProgressBar(znak);
    traka->setRange(0, 20);
    traka->setTextVisible(false);
    traka->setMinimumSize(360, 24);
    v->addWidget(traka);
    znak->adjustSize();
    const QRect nad = roditelj ? roditelj->window()->geometry() : znak->screen()->availableGeometry();
    znak->move(nad.center() - znak->rect().center());
    znak->show();
    return znak;
}

} // namespace

Izvestaj::Ishod stampaj(Izvestaj& izvestaj, const QString& imeStampaca, int indeksStampaca, int kopije,
                        QWidget* roditelj)
{
    const PorukeUProzoru poruke(izvestaj, roditelj);
    if (Izvestaj::dizajn()) {
        uredi(izvestaj, roditelj);
        return Izvestaj::Ishod::Urednik;
    }
    if (!izvestaj.spremno())
        return Izvestaj::Ishod::Neuspeh;
    const QStringList dostupni = Stampaci::dostupni();
    const QString izabran = Stampaci::izaberi(imeStampaca, indeksStampaca, dostupni, Stampaci::podrazumevani());
    if (izabran.isEmpty()) {
        const QString koji = imeStampaca.trimmed().isEmpty()
            ? QStringLiteral("broj %1").arg(indeksStampaca)
            : QStringLiteral("\"%1\"").arg(imeStampaca.trimmed());
        izvestaj.prijavi(dostupni.isEmpty()
                             ? QStringLiteral("Na ovom računaru nema nijednog štampača. Izveštaj %1 nije odštampan.")
                                   .arg(izvestaj.ime())
                             : QStringLiteral("Nije pronađen štampač %1. Izveštaj %2 nije odštampan.")
                                   .arg(koji, izvestaj.ime()));
        return Izvestaj::Ishod::Neuspeh;
    }
    auto stampac = std::make_shared<QPrinter>(QPrinterInfo::printerInfo(izabran), QPrinter::HighResolution);
    stampac->setDocName(izvestaj.ime());
    return odstampaj(izvestaj, std::move(stampac), kopije, roditelj) ? Izvestaj::Ishod::Odstampano
                                                                     : Izvestaj::Ishod::Neuspeh;
}

bool odstampaj(Izvestaj& izvestaj, std::shared_ptr<QPrinter> stampac, int kopije, QWidget* roditelj)
{
    const PorukeUProzoru poruke(izvestaj, roditelj);
    if (!izvestaj.spremno())
        return false;
    const QString neuspeh = IzvestajRad::nijeOdstampan(izvestaj, *stampac);
    bool uspeh = false;
    QPointer<QWidget> prozor(roditelj);
    if (!IzvestajRad::dug(izvestaj)) {
        uspeh = izvestaj.stampaj(*stampac, kopije);
    } else {
        // The caller goes on after the print and reads its outcome (a bill
        // printed inside its action, before the commit): it waits here.
        // Meanwhile the screen repaints and the bar moves, but nothing else
        // of the program runs -- no input, no timer, no socket: a screen's
        // timer must not log out or work on the connection of an action
        // that waits for its print.  Those events come after the print.
        QPointer<QWidget> zauzet = znakStampe(izvestaj, roditelj);
        auto* traka = zauzet->findChild<QProgressBar*>();
        const auto stampa = IzvestajRad::stampaj(izvestaj, stampac, kopije, nullptr);
        for (int korak = 1; !stampa->gotovo.tryAcquire(1, 40); ++korak) {
            if (zauzet)
                traka->setValue(korak % (traka->maximum() + 1));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                                            | QEventLoop::X11ExcludeTimers);
        }
        uspeh = stampa->uspeh;
        delete zauzet.data();   // (gone already with a closed `roditelj`)
    }
    if (!uspeh) {
        if (roditelj && !prozor)
            Poruke::greska(neuspeh);
        else
            izvestaj.prijavi(neuspeh);
    }
    return uspeh;
}

Izvestaj::Ishod pregled(Izvestaj& izvestaj, QWidget* roditelj)
{
    const PorukeUProzoru poruke(izvestaj, roditelj);
    if (Izvestaj::dizajn()) {
        uredi(izvestaj, roditelj);
        return Izvestaj::Ishod::Urednik;
    }
    if (!izvestaj.spremno())
        return Izvestaj::Ishod::Neuspeh;
    IzvestajPregled dijalog(izvestaj, roditelj);
    dijalog.exec();
    return Izvestaj::Ishod::Odstampano;
}

void uredi(Izvestaj& izvestaj, QWidget* roditelj)
{
    const PorukeUProzoru poruke(izvestaj, roditelj);
    IzvestajUrednik urednik(izvestaj, roditelj);
    urednik.exec();
}

Izvestaj::Stampanje stampanje(QWidget* roditelj)
{
    return [roditelj](Izvestaj& izvestaj, const QString& imeStampaca, int indeksStampaca, int kopije) {
        return stampaj(izvestaj, imeStampaca, indeksStampaca, kopije, roditelj);
    };
}

} // namespace IzvestajStampa
