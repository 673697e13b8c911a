/*
 * Validates and records one supplier document and opens the supplier ledger's catalogue queries.
 * Each of the four readers takes a named query from Katalog, binds its parameters and opens it on
 * the given connection. sacuvaj checks the document in a fixed order and only then inserts it
 * inside Baza::akcija. It turns the outcome into a StranaUnosa::Rezultat.
 */
#include "kod/posao/roba/dobavljaci_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"

#include <cmath>

namespace DobavljaciPosao {

using StranaUnosa::Rezultat;

Skup spisak(const QSqlDatabase& db)
{
    Upit q = Katalog::upit(QStringLiteral("QDug"));
    return q.otvori(db);
}

Skup dokumenti(const QSqlDatabase& db, int partner)
{
    Upit q = Katalog::upit(QStringLiteral("QDugovanje"));
    q.postavi(QStringLiteral("P"), partner);
    return q.otvori(db);
}

Skup sintetika(const QSqlDatabase& db, const QDate& d)
{
    Upit q = Katalog::upit(QStringLiteral("Q_DOB_SINT"));
    q.postavi(QStringLiteral("D"), d);
    return q.otvori(db);
}

Skup analitika(const QSqlDatabase& db, const QDate& d, int partner)
{
    Upit q = Katalog::upit(QStringLiteral("Q_DOB_ANAL"));
    q.postavi(QStringLiteral("D"), d);
    q.postavi(QStringLiteral("K"), partner);
    return q.otvori(db);
}

Rezultat sacuvaj(const QSqlDatabase& db, const Dokument& d)
{
    // The checks stop at the first failure. The date and number refusals also name the widget to
    // focus, while the supplier refusal names none.
    if (!d.datum.isValid())
        return StranaUnosa::odbij(PORUKA_BEZ_DATUMA, QStringLiteral("DateEdit14"));
    if (d.partner <= 0)
        return StranaUnosa::odbij(PORUKA_BEZ_DOBAVLJACA);
    if (d.broj.trimmed().isEmpty())
        return StranaUnosa::odbij(PORUKA_BEZ_BROJA, QStringLiteral("Edit32"));
    // A NaN or infinite amount is refused here, before any statement is sent.
    if (!std::isfinite(d.uplata) || !std::isfinite(d.dugovanje))
        return StranaUnosa::odbij(StranaUnosa::PORUKA_UNOS_NIJE);
    Rezultat r;
    // Baza::akcija reports a failure through the returned Ishod rather than by throwing.
    // PORUKA_UNOS_NIJE is the message it carries then.
    const Baza::Ishod ishod = Baza::akcija(db, StranaUnosa::PORUKA_UNOS_NIJE, [&] {
        Baza::izvrsi(db, QStringLiteral(
            "insert into dugovanja (BrojDokumenta, DatumDokumenta, Partner, Iznos, Uplata)"
            " values(:BrojDokumenta, :DatumDokumenta, :Partner, :Iznos, :Uplata)"),
            {{QStringLiteral("BrojDokumenta"), d.broj},
             {QStringLiteral("DatumDokumenta"), d.datum.toString(Qt::ISODate)},
             {QStringLiteral("Partner"), d.partner},
             {QStringLiteral("Iznos"), d.dugovanje},
             {QStringLiteral("Uplata"), d.uplata}});
    });
    r.ok = ishod.ok;
    // kljuc is set to the supplier whether or not the insert succeeded.
    r.kljuc = d.partner;
    r.poruka = ishod.ok ? PORUKA_UNETO : ishod.poruka;
    r.greskaBaze = !ishod.ok;
    return r;
}

} // namespace DobavljaciPosao
