/*
 * Fills a report for the customer cards, the supplier cards and the staff hours. Each function
 * opens its dataset, loads the template, registers the dataset under the query's name and installs
 * a callback for the template's variables. The query runs before the template loads, so a database
 * error throws before anything is loaded, and a template failure returns false after the query has
 * already run.
 */
#include "kod/posao/ljudi/kupci_izvestaji.h"

#include "kod/posao/roba/dobavljaci_posao.h"
#include "kod/posao/ljudi/kartica_kupaca_posao.h"
#include "kod/posao/ljudi/osoblje_posao.h"
#include "platforma/formati.h"

namespace KupciIzvestaji {

bool karticaKupaca(Izvestaj& r, const QSqlDatabase& db, bool analitika, int kupac,
                   const std::optional<QDateTime>& doDatuma)
{
    if (analitika) {
        const Skup s = KarticaKupacaPosao::analitika(db, kupac, doDatuma);
        if (!r.ucitaj(QStringLiteral("LR_Kart_Kupac_ANAL")))
            return false;
        r.postaviSkup(QStringLiteral("Q_LR_Kart_Kupac_ANAL"), s);
    } else {
        const Skup s = KarticaKupacaPosao::sintetika(db, doDatuma);
        if (!r.ucitaj(QStringLiteral("LR_Kart_Kupac_SINT")))
            return false;
        r.postaviSkup(QStringLiteral("Q_LR_Kart_Kupac_SINT"), s);
    }
    // Without a date, KART_DO_DATUMA is empty. The callback captures the text by value, so it
    // stays valid after this function returns.
    const QString doDana = doDatuma ? Formati::datum(doDatuma->date()) : QString();
    r.postaviPromenljive([doDana](const QString& ime) -> QVariant {
        if (ime == QLatin1String("KART_DO_DATUMA"))
            return doDana;
        // Any other variable name gets an invalid QVariant.
        return {};
    });
    return true;
}

bool dobavljaci(Izvestaj& r, const QSqlDatabase& db, bool analitika, const QDate& d, int partner)
{
    if (analitika) {
        const Skup s = DobavljaciPosao::analitika(db, d, partner);
        if (!r.ucitaj(QStringLiteral("LR_DOBAVLJACI_Anal")))
            return false;
        r.postaviSkup(QStringLiteral("Q_DOB_ANAL"), s);
    } else {
        const Skup s = DobavljaciPosao::sintetika(db, d);
        if (!r.ucitaj(QStringLiteral("LR_DOBAVLJACI_Sint")))
            return false;
        r.postaviSkup(QStringLiteral("Q_DOB_SINT"), s);
    }
    // Both supplier templates read the same date text, so one callback answers both names.
    const QString dan = Formati::datum(d);
    r.postaviPromenljive([dan](const QString& ime) -> QVariant {
        if (ime == QLatin1String("DOB_SINT_V") || ime == QLatin1String("DOB_ANAL_V"))
            return dan;
        return {};
    });
    return true;
}

bool vremeZaposlenih(Izvestaj& r, const QSqlDatabase& db, bool isplata, const Isplata& i)
{
    // The shifts are read from i.od to i.doDana for member i.rbr, whichever template is chosen.
    const Skup s = OsobljePosao::smene(db, i.od, i.doDana, i.rbr);
    if (!r.ucitaj(isplata ? QStringLiteral("LR_Vreme_zaposleni_Iznos") : QStringLiteral("LR_Vreme_zaposleni")))
        return false;
    r.postaviSkup(QStringLiteral("Q_Vreme_Zap_Anal"), s);
    const QString d1 = Formati::datum(i.od), d2 = Formati::datum(i.doDana);
    // Pairs of names answer the same value, so one callback serves both the shifts template (V_
    // names) and the payout template (Z_ names); `i` is copied into the callback.
    r.postaviPromenljive([i, d1, d2](const QString& ime) -> QVariant {
        if (ime == QLatin1String("V_dat1") || ime == QLatin1String("Z_dat1"))
            return d1;
        if (ime == QLatin1String("V_dat2") || ime == QLatin1String("Z_dat2"))
            return d2;
        if (ime == QLatin1String("V_Zaposleni") || ime == QLatin1String("Z_Zaposleni"))
            return i.zaposleni;
        if (ime == QLatin1String("V_UK_VREME") || ime == QLatin1String("Z_Sati"))
            return i.vreme;
        if (ime == QLatin1String("Z_Vrednost"))
            return i.vrednost;
        if (ime == QLatin1String("Z_Plata"))
            return i.plata;
        return {};
    });
    return true;
}

} // namespace KupciIzvestaji
