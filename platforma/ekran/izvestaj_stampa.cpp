#include "platforma/ekran/izvestaj_stampa.h"

#include "platforma/ekran/izvestaj_pregled.h"
#include "platforma/ekran/izvestaj_urednik.h"
#include "platforma/ekran/poruke.h"
#include "platforma/ekran/stampaci.h"

#include <QPrinter>
#include <QPrinterInfo>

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
    QPrinter stampac(QPrinterInfo::printerInfo(izabran), QPrinter::HighResolution);
    stampac.setDocName(izvestaj.ime());
    if (!izvestaj.stampaj(stampac, kopije)) {
        izvestaj.prijavi(
            QStringLiteral("Izveštaj %1 nije odštampan na štampaču \"%2\".").arg(izvestaj.ime(), izabran));
        return Izvestaj::Ishod::Neuspeh;
    }
    return Izvestaj::Ishod::Odstampano;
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
