/*
 * Opens payment of one bill. It first warns about any receipt this till logged for the bill that
 * the database lacks, then reads the bill's items and hands them to the single payment dialog. It
 * returns whether that dialog reports the bill as paid.
 */
#include "kod/ekrani/naplata.h"

#include "kod/baza/baza.h"
#include "kod/ekrani/kod_fnaplata.h"
#include "kod/uredjaj/naplata_dnevnik.h"
#include "kod/posao/naplata_posao.h"
#include "platforma/ekran/poruke.h"

namespace Naplata {

bool otvori(const QSqlDatabase& db, int racun, QWidget* roditelj)
{
    // A receipt this till issued for the bill that the database never recorded.
    const QString upozorenje = NaplataDnevnik::upozorenje(racun);
    if (!upozorenje.isEmpty())
        Poruke::upozori(upozorenje, roditelj);

    const StanjeProdaje& s = STANJE();
    NaplataPosao::Stavke stavke;
    try {
        stavke = NaplataPosao::stavke(db, racun, s.SSEL, s.TURADODAJ);
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: stavke računa %d: %s", racun, qPrintable(e.poruka()));
        Poruke::greska(QStringLiteral("Stavke računa %1 nije moguće pročitati.\n%2").arg(racun).arg(e.poruka()),
                       roditelj);
        // When the items cannot be read, the dialog is not opened and the caller gets false, just
        // as when no payment is made.
        return false;
    }
    TFNaplata* f = TFNaplata::instanca();
    f->pripremi(db, racun, s.SSEL, s.TURADODAJ, stavke);
    f->exec();
    return f->naplaceno();
}

} // namespace Naplata
