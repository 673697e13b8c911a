/*
 * Points the data and root folders at a temporary folder, refuses a non-empty test database, runs
 * the first start on it and opens the data module from the settings file it wrote, returning its
 * printed lines and any error.
 */
#include "demo_start.h"

#include "kod/baza/kod_dm.h"
#include "kod/posao/servis/demo_kuca.h"
#include "kod/posao/servis/prvi_start.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"
#include "testbaza.h"
#include "podrska/test_folderi.h"

#include <QTemporaryDir>

namespace DemoStart {

Rezultat pokreni(const QTemporaryDir& dom)
{
    Rezultat r;
    if (!dom.isValid()) {
        r.greska = QStringLiteral("no data folder");
        return r;
    }
    Putanje::postaviPodatke(dom.path());
    // An empty root means the default, podaci() + "/windows", inside the temporary folder.
    Putanje::postaviKoren(QString());
    if (!DemoKuca::prazna(TestBaza::otvori())) {
        r.greska = QStringLiteral("the test database is not empty");
        return r;
    }
    PrviStart::Zahtev z;
    z.serverFolder = TestBaza::folderServera();
    z.baza = TestBaza::imeBaze();
    const PrviStart::Rezultat p = PrviStart::pokreni(z);
    if (!p.ok) {
        r.greska = p.greska;
        return r;
    }
    r.poruke = p.poruke;
    r.dm = std::make_unique<TDM>();
    // When the data module fails to open, dm is left null and greska holds the reason; the
    // callback loads the connection settings from the file into PODESAVANJA().
    if (!r.dm->DataModuleCreate(Putanje::iniFajl(), &r.greska,
                                [](const IniFajl& ini) { ucitajVezu(ini, PODESAVANJA()); }))
        r.dm.reset();
    return r;
}

QString vrednost(const QStringList& poruke, const QString& pocetak)
{
    // The first line that matches wins.
    for (const QString& p : poruke)
        if (p.startsWith(pocetak))
            return p.mid(pocetak.size());
    return QString();
}

} // namespace DemoStart
