/*
 * Creates one article through the same business function that a given screen uses, then reads back
 * the VAT rate and tariff that the database gave it. Tests use it to compare the rates that new
 * articles get on each path.
 */
#include "podrska/novi_artikal.h"

#include "kod/baza/baza.h"
#include "kod/posao/roba/artikli_izbor_posao.h"
#include "kod/posao/roba/artikli_posao.h"
#include "kod/posao/roba/normativi_posao.h"

namespace TestArtikal {

QString novi(const QSqlDatabase& db, const QString& ekran, const QString& naziv)
{
    int rbr = 0;
    // The editor path saves a price of 100 without a code; a refusal returns its message instead
    // of a rate.
    if (ekran == QLatin1String("editor")) {
        ArtikliPosao::Artikal a;
        a.naziv = naziv;
        a.cena = 100;
        const ArtikliPosao::Snimanje s = ArtikliPosao::snimi(db, a, QString(), false);
        if (!s.ishod)
            return s.ishod.poruka;
        rbr = s.rbr;
    } else if (ekran == QLatin1String("picker")) {
        // The picker receives its price as text, just as the screen's input field would give it.
        ArtikliIzborPosao::NoviArtikal a;
        a.naziv = naziv;
        a.cena = QStringLiteral("100");
        const ArtikliIzborPosao::Rezultat s = ArtikliIzborPosao::sacuvaj(db, a);
        if (!s.ok)
            return s.poruka;
        rbr = s.rbr;
    } else {
        // Any value of ekran other than "editor" or "picker" takes this path, which saves a raw
        // material measured in Kg at price 50.
        const NormativiPosao::Rezultat s = NormativiPosao::sacuvajSirovinu(db, 0, naziv, QStringLiteral("Kg"),
                                                                          QStringLiteral("50"));
        if (!s.ok)
            return s.poruka;
        rbr = s.rbr;
    }
    // The result has the form "PDV/Tarifa", for example "20/3", read from the row that was just
    // saved.
    return Baza::vrednost(db, QStringLiteral("SELECT CONCAT(PDV, '/', Tarifa) FROM artikli WHERE rbr = :R"),
                          {{QStringLiteral("R"), rbr}}).toString();
}

} // namespace TestArtikal
