/*
 * Builds the partner-ledger reads from catalogue templates, rewriting numbered template lines for
 * the settlement filter and the optional date limit before opening them. It also records one
 * payment or advance row in `uplate` after checking the panel's fields in order. The readers throw
 * on database errors, while sacuvajUplatu turns every outcome into a Rezultat.
 */
#include "kod/posao/ljudi/kartica_kupaca_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"

#include <QDateTime>
#include <cmath>

namespace KarticaKupacaPosao {

using StranaUnosa::Rezultat;

// Maps the choice onto a WHERE line over Sumarni.Suma; Svi uses a condition that holds for every
// non-NULL sum.
QString linijaFiltera(Stanje s)
{
    switch (s) {
    case Stanje::NePlaceni: return QStringLiteral("Where Sumarni.Suma <> 0.00");
    case Stanje::Placeni: return QStringLiteral("Where Sumarni.Suma = 0.00");
    case Stanje::Svi: break;
    }
    return QStringLiteral("Where ((Sumarni.Suma <> 0.00) or (Sumarni.Suma = 0.00))");
}

Skup gosti(const QSqlDatabase& db, Stanje s)
{
    Upit q = Katalog::upit(QStringLiteral("QUplate_Gost"));
    // The template's seventh line is replaced outright, so that line must be its filter.
    q.setLine(7, linijaFiltera(s));
    return q.otvori(db);
}

Skup ukupno(const QSqlDatabase& db)
{
    Upit q = Katalog::upit(QStringLiteral("QSaldo"));
    return q.otvori(db);
}

Skup racuni(const QSqlDatabase& db, int kupac)
{
    Upit q = Katalog::upit(QStringLiteral("QUplate_Zaduzenje"));
    q.postavi(QStringLiteral("SK"), kupac);
    return q.otvori(db);
}

Skup uplate(const QSqlDatabase& db, int kupac)
{
    Upit q = Katalog::upit(QStringLiteral("QUplate"));
    q.postavi(QStringLiteral("Kupac"), kupac);
    return q.otvori(db);
}

Skup sintetika(const QSqlDatabase& db, const std::optional<QDateTime>& doDatuma)
{
    Upit q = Katalog::upit(QStringLiteral("Q_LR_Kart_Kupac_SINT"));
    if (doDatuma) {
        q.setLine(5, QStringLiteral("Having Min(Uplate.DatumPlacanja) <= :D"));
        q.setLine(6, QStringLiteral("Order by Uplate.Kupac, Min(Uplate.DatumPlacanja)"));
        q.postavi(QStringLiteral("D"), *doDatuma);
    } else {
        q.setLine(5, QStringLiteral("Order by Uplate.Kupac, Min(Uplate.DatumPlacanja)"));
        q.setLine(6, QString());
    }
    return q.otvori(db);
}

Skup analitika(const QSqlDatabase& db, int kupac, const std::optional<QDateTime>& doDatuma)
{
    Upit q = Katalog::upit(QStringLiteral("Q_LR_Kart_Kupac_ANAL"));
    q.postavi(QStringLiteral("K1"), kupac);
    const QString redosled = QStringLiteral("Order by Uplate.Kupac, Min(Uplate.DatumPlacanja), Uplate.Dokument");
    if (doDatuma) {
        q.setLine(6, QStringLiteral("Having Min(Uplate.DatumPlacanja) <= :D"));
        q.setLine(7, redosled);
        q.postavi(QStringLiteral("D"), *doDatuma);
    } else {
        q.setLine(6, redosled);
        q.setLine(7, QString());
    }
    return q.otvori(db);
}

Rezultat sacuvajUplatu(const QSqlDatabase& db, const Uplata& u)
{
    bool brojKupca = false;
    // The partner code must parse as a positive integer, so text such as "12a" or "0" is refused
    // as no partner.
    const int kupac = u.kupac.trimmed().toInt(&brojKupca);
    if (!brojKupca || kupac <= 0)
        return StranaUnosa::odbij(PORUKA_BEZ_KUPCA);
    if (u.izvod.trimmed().isEmpty())
        return StranaUnosa::odbij(PORUKA_BEZ_IZVODA, QStringLiteral("Edit21"));
    if (!u.datum.isValid())
        return StranaUnosa::odbij(PORUKA_BEZ_DATUMA, QStringLiteral("DateEdit11"));
    // Zero amounts and NaN or infinite ones are refused; negative amounts pass as corrections.
    if (u.iznos == 0 || !std::isfinite(u.iznos))
        return StranaUnosa::odbij(PORUKA_BEZ_IZNOSA, QStringLiteral("FloatSpinEdit6"));
    Rezultat r;
    const Baza::Ishod ishod = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // Exactly one of Avans and Uplata carries the amount: 500 entered as an advance writes
        // Avans 500 and Uplata 0. The date goes as ISO text.
        Baza::izvrsi(db, QStringLiteral(
            "insert into uplate (Kupac, Avans, Uplata, DatumPlacanja, Dokument )"
            "values(:Kupac_P, :Avans_P, :Uplata_P, :DatumPlacanja_P, :Dokument_P)"),
            {{QStringLiteral("Kupac_P"), kupac},
             {QStringLiteral("Avans_P"), u.avans ? u.iznos : 0.0},
             {QStringLiteral("Uplata_P"), u.avans ? 0.0 : u.iznos},
             {QStringLiteral("DatumPlacanja_P"), u.datum.toString(Qt::ISODate)},
             {QStringLiteral("Dokument_P"), u.izvod}});
    });
    r.ok = ishod.ok;
    // kljuc is the partner even when the insert failed, and the message is then the one akcija
    // returned.
    r.kljuc = kupac;
    r.poruka = ishod.ok ? PORUKA_UPLATA : ishod.poruka;
    r.greskaBaze = !ishod.ok;
    return r;
}

} // namespace KarticaKupacaPosao
