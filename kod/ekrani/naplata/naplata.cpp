#include "kod/ekrani/naplata/naplata.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/baza.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/paneli/statusna_traka.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "platforma/ekran/poruke.h"

#include <QLabel>

namespace Naplata {

bool otvori(const QSqlDatabase& db, int racun, QWidget* roditelj)
{
    // A receipt issued for the bill, at this till or another, that the
    // database never recorded: this till's journal goes to the database
    // first, so that the others see its receipts too.
    QString greska;
    if (NaplataDnevnik::imaNeposlatih() && !NaplataDnevnik::posalji(db, &greska))
        qWarning("Quelmari: dnevnik naplate nije predat bazi: %s", qPrintable(greska));
    const QString upozorenje = NaplataDnevnik::upozorenje(db, racun);
    if (!upozorenje.isEmpty())
        Poruke::upozori(upozorenje, roditelj);

    const StanjeProdaje& s = STANJE();
    NaplataPosao::ZaEkran prikaz;
    if (!Ekran::citaj(roditelj, QStringLiteral("Stavke računa %1 nije moguće pročitati.").arg(racun),
                      [&] { prikaz = NaplataPosao::zaEkran(db, racun, s.SSEL, s.TURADODAJ); }))
        return false;
    TFNaplata* f = TFNaplata::instanca();
    f->pripremi(db, racun, s.SSEL, s.TURADODAJ, prikaz);
    f->exec();
    if (auto* prodaja = qobject_cast<TFRacun*>(roditelj); prodaja && prodaja->Panel17->Label28
        && !f->porukaProdaje().isEmpty())
        prodaja->Panel17->Label28->setText(f->porukaProdaje());
    return f->naplaceno();
}

} // namespace Naplata
