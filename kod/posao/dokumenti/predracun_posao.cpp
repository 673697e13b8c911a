/*
 * Pro-forma work without widgets: the list, lines, entry grid and total are read through named
 * catalog queries, and writes run inside Baza::akcija actions. snimi checks the partner, the
 * article, the quantity and the value before anything is written. In one action it then either
 * takes a new number from the counter and inserts the header, or updates the partner of the
 * existing pro-forma, and in both cases appends the line through upisiStavku. izvestaj reads the
 * print query and adds a computed value column to each row. The writes report through Ishod or
 * Rezultat.
 */
#include "kod/posao/dokumenti/predracun_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/katalog.h"
#include "kod/posao/zajednicko/granice.h"
#include "platforma/formati.h"

#include <cmath>

namespace PredracunPosao {

namespace {

// Opens the named catalog query with the pro-forma's number as BD and its year as G; stavke,
// stavkeUnosa and ukupno differ only in the query name.
Skup linije(const QSqlDatabase& db, const char* upit, int broj, const QString& godina)
{
    Upit u = Katalog::upit(QString::fromLatin1(upit));
    u.postavi(QStringLiteral("BD"), broj);
    u.postavi(QStringLiteral("G"), godina);
    return u.otvori(db);
}

// The line of `artikal` on the pro-forma (godina, broj), at its retail price.
void upisiStavku(const QSqlDatabase& db, const QString& godina, int broj, const Unos& u)
{
    const ArtikliIzborPosao::Artikal& a = u.artikal;
    // Cena and StaraCena both get the current retail price and Popust is 0, so a new line never
    // starts discounted. The name is cut to 40 characters, and a null tariff stays SQL null rather
    // than becoming 0.
    Baza::izvrsi(db, QStringLiteral(
        "insert into predracunstavke (Godina, BrojDokumenta, SifraRobe, Kolicina, Cena, ImeRobe, Tarifa, PDV,"
        " Popust, StaraCena) values(:Godina, :BRD, :SIFR, :KOLIC, :CENAMP, :ROBAIME, :TAR, :POREZ, :POPUS,"
        " :CENASTARA)"),
        {{QStringLiteral("Godina"), godina},
         {QStringLiteral("BRD"), broj},
         {QStringLiteral("SIFR"), a.rbr},
         {QStringLiteral("KOLIC"), u.kolicina},
         {QStringLiteral("CENAMP"), a.mpCena},
         {QStringLiteral("ROBAIME"), Formati::zaKolonu(a.naziv, 40)},
         {QStringLiteral("TAR"), a.tarifa.isNull() ? QVariant() : QVariant(a.tarifa.toInt())},
         {QStringLiteral("POREZ"), a.pdv},
         {QStringLiteral("POPUS"), 0},
         {QStringLiteral("CENASTARA"), a.mpCena}});
}

} // namespace

Skup spisak(const QSqlDatabase& db)
{
    Upit u = Katalog::upit(QStringLiteral("Qpredracun"));
    return u.otvori(db);
}

Skup stavke(const QSqlDatabase& db, int broj, const QString& godina)
{
    return linije(db, "Qpredracunstavke", broj, godina);
}

Skup stavkeUnosa(const QSqlDatabase& db, int broj, const QString& godina)
{
    return linije(db, "QpredracunstavkeGRID", broj, godina);
}

double ukupno(const QSqlDatabase& db, int broj, const QString& godina)
{
    const Skup s = linije(db, "QpredracunstavkeGRID_UK", broj, godina);
    // A pro-forma without lines returns no row, so the total is 0 rather than a read of a missing
    // row.
    return s.prazan() ? 0 : s.vrednost(0, QStringLiteral("UKP")).toDouble();
}

Skup artikli(const QSqlDatabase& db)
{
    return ArtikliIzborPosao::lista(db, {1});
}

Rezultat snimi(const QSqlDatabase& db, const Unos& u, const QDate& danas)
{
    Rezultat r;
    // The refusals run in this order, the first one found is returned, and nothing has been
    // written by then.
    if (u.partner <= 0) {
        r.poruka = PORUKA_BEZ_PARTNERA;
        return r;
    }
    if (u.artikal.rbr <= 0) {
        r.poruka = PORUKA_BEZ_ARTIKLA;
        return r;
    }
    if (const QString k = Granice::kolicina(u.kolicina); !k.isEmpty()) {
        r.poruka = k;
        return r;
    }
    if (const QString v = Granice::vrednost(u.kolicina, u.artikal.mpCena); !v.isEmpty()) {
        r.poruka = v;
        return r;
    }
    // Any number of 0 or below means a new pro-forma, whose year comes from `danas`; an existing
    // one keeps the year from the entry page.
    const bool nov = u.broj <= 0;
    const QString godina = nov ? QString::number(danas.year()) : u.godina;
    int broj = u.broj;
    const Baza::Ishod ishod = Baza::akcija(db, nov ? PORUKA_NIJE_NAPRAVLJEN : Baza::PORUKA_PROMENA, [&] {
        if (nov) {
            // The number is the counter's new value, taken under its row
            // lock and kept here: never read back after the commit.
            broj = Brojaci::sledeciBroj(db, BrojDokumenta::Predracun);
            Baza::izvrsi(db, QStringLiteral(
                "insert into predracun (Godina, BrojDokumenta, DatumDokumenta, SifraKomintenta)"
                " values(:Godina, :BRD, :DATD, :SifraKomintenta)"),
                {{QStringLiteral("Godina"), godina},
                 {QStringLiteral("BRD"), broj},
                 {QStringLiteral("DATD"), Formati::sqlDatum(danas)},
                 {QStringLiteral("SifraKomintenta"), u.partner}});
        } else {
            // The partner is rewritten on every save of an existing pro-forma, taken as it stands
            // on the page.
            const int n = Baza::izvrsi(db, QStringLiteral(
                "update predracun set SifraKomintenta = :SifraKomintenta where Godina = :G and BrojDokumenta = :BD"),
                {{QStringLiteral("SifraKomintenta"), u.partner},
                 {QStringLiteral("G"), godina},
                 {QStringLiteral("BD"), broj}}).numRowsAffected();
            // No row matched, so the pro-forma is gone. Throwing here ends the action before the
            // line is inserted and reports PORUKA_NEMA_PREDRACUNA.
            if (n < 1)
                throw Baza::Odbijanje{PORUKA_NEMA_PREDRACUNA, {}};
        }
        upisiStavku(db, godina, broj, u);
    });
    r.ok = ishod.ok;
    r.poruka = ishod.poruka;
    // Success returns the number actually used. A failed existing pro-forma echoes the input so
    // the page stays on it. A failed new one leaves broj 0 and godina empty.
    if (ishod.ok) {
        r.broj = broj;
        r.godina = godina;
    } else if (!nov) {
        r.broj = u.broj;
        r.godina = u.godina;
    }
    return r;
}

Baza::Ishod obrisiStavku(const QSqlDatabase& db, int rbr)
{
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        Baza::izvrsi(db, QStringLiteral("DELETE FROM predracunstavke WHERE RBR = :R"), {{QStringLiteral("R"), rbr}});
    });
}

Baza::Ishod sacuvajNapomenu(const QSqlDatabase& db, int broj, const QString& godina, const QString& napomena)
{
    Baza::Ishod i = Baza::akcija(db, PORUKA_NAPOMENE, [&] {
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE predracun SET NAPOMENA = :NAPOMENA WHERE BrojDokumenta = :Broj AND Godina = :G"),
            {{QStringLiteral("NAPOMENA"), Formati::zaKolonu(napomena, DUZINA_NAPOMENE)},
             {QStringLiteral("Broj"), broj},
             {QStringLiteral("G"), godina}});
    });
    // The title is set only for the generic failure; any other message, such as a refusal, keeps
    // its own.
    if (!i.ok && i.poruka == PORUKA_NAPOMENE)
        i.naslov = NASLOV_NAPOMENE;
    return i;
}

IzvestajiPosao::Izlaz izvestaj(const QSqlDatabase& db, int broj, const QString& godina)
{
    IzvestajiPosao::Izlaz i;
    i.sablon = SABLON;
    Upit u = Katalog::upit(QStringLiteral("QqrPREDRac"));
    u.postavi(QStringLiteral("Broj"), broj);
    u.postavi(QStringLiteral("G"), godina);
    const Skup& q = u.otvori(db);
    // Each row's value (summed quantity times its price) for the template.
    QStringList kolone = q.kolone();
    kolone << QStringLiteral("VREDNOST");
    QVector<QVector<QVariant>> redovi;
    for (int r = 0; r < q.brojRedova(); ++r) {
        QVector<QVariant> red = q.red(r);
        red << q.vrednost(r, QStringLiteral("kolicina1")).toDouble() * q.vrednost(r, QStringLiteral("Cena")).toDouble();
        redovi << red;
    }
    // The same rows are registered under both names the template uses.
    const Skup s(kolone, redovi);
    i.skupovi[QStringLiteral("QqrPREDRac")] = s;
    i.skupovi[QStringLiteral("frDSQqrPREDRac")] = s;
    i.glavni = QStringLiteral("QqrPREDRac");
    return i;
}

} // namespace PredracunPosao
