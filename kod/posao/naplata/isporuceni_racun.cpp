/*
 * Keeps the fiscal receipt a settlement delivered as one `isporuceni_racun` row, with its lines
 * stored as a JSON array, and reads it back for a repeat. `zapamti` writes inside the caller's
 * transaction. `zaPonavljanje` locks the bill and checks it in a fixed order: generation, paid,
 * cancelled, on hold, a receipt kept, this till, this family. It turns the stored lines back into
 * `HcpStavka` only after all those checks pass. Each refusal is thrown as `Baza::Odbijanje` with
 * one of the `poruka…` texts, and `kolonaKase` lends the same "last receipt" rule to other reads
 * of `zaduzenje`.
 */
#include "kod/posao/naplata/isporuceni_racun.h"

#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace IsporuceniRacun {

namespace {

// A text as JSON: a null text stays null, so a line reads back exactly.
QJsonValue tekst(const QString& t)
{
    // Keeping null apart from empty means a line with no name reads back as null rather than as an
    // empty text.
    return t.isNull() ? QJsonValue() : QJsonValue(t);
}

QString tekst(const QJsonValue& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The lines as one JSON array (numbers written to the shortest text that
// reads back as the same double).
QString uJson(const QList<HcpStavka>& redovi)
{
    QJsonArray a;
    for (const HcpStavka& s : redovi)
        a.append(QJsonObject{{QStringLiteral("sifra"), s.sifra},
                             {QStringLiteral("naziv"), tekst(s.naziv)},
                             {QStringLiteral("tarifa"), tekst(s.tarifa)},
                             {QStringLiteral("cena"), s.cena},
                             {QStringLiteral("kolicina"), s.kolicina},
                             {QStringLiteral("pdv"), s.pdv}});
    // Compact output keeps the stored column short, and `toJson` already gives UTF-8 bytes.
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

// `broj` serves only the error message.
QList<HcpStavka> izJsona(const QString& json, int broj)
{
    QJsonParseError greska;
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8(), &greska);
    if (greska.error != QJsonParseError::NoError || !d.isArray())
        throw BazaGreska(QStringLiteral("Zapisani fiskalni račun računa %1 nije čitljiv: %2")
                             .arg(broj)
                             .arg(greska.errorString()));
    QList<HcpStavka> r;
    for (const QJsonValue& v : d.array()) {
        // An array element that is not an object becomes an empty object, so it yields a line of
        // zeros with null texts rather than an error.
        const QJsonObject o = v.toObject();
        HcpStavka s;
        s.sifra = o.value(QStringLiteral("sifra")).toInt();
        s.naziv = tekst(o.value(QStringLiteral("naziv")));
        s.tarifa = tekst(o.value(QStringLiteral("tarifa")));
        s.cena = o.value(QStringLiteral("cena")).toDouble();
        s.kolicina = o.value(QStringLiteral("kolicina")).toDouble();
        s.pdv = o.value(QStringLiteral("pdv")).toDouble();
        r << s;
    }
    return r;
}

} // namespace

void zapamti(const QSqlDatabase& db, const Racun& r, const QDateTime& kada)
{
    // The family is stored as a one-character text, so a null `QChar` is written as an empty text.
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO isporuceni_racun (BrojDokumenta, BrojKase, Porodica, Kada, Stavke, Gotovina, Kartica, Cek)"
        " VALUES (:B, :K, :P, :T, :S, :G, :KA, :C)"),
        {{QStringLiteral("B"), r.broj},
         {QStringLiteral("K"), r.brojKase},
         {QStringLiteral("P"), QString(r.porodica)},
         {QStringLiteral("T"), kada},
         {QStringLiteral("S"), uJson(r.redovi)},
         {QStringLiteral("G"), r.placanje.gotovina},
         {QStringLiteral("KA"), r.placanje.kartica},
         {QStringLiteral("C"), r.placanje.cek}});
}

QString kolonaKase()
{
    // The subquery is correlated on the unaliased name `zaduzenje`, so the outer read must not
    // alias that table. The highest `rbr` is taken as the last kept receipt.
    return QStringLiteral("(SELECT i.BrojKase FROM isporuceni_racun i WHERE i.BrojDokumenta = zaduzenje.BrojDokumenta"
                          " ORDER BY i.rbr DESC LIMIT 1)");
}

QString porukaStorniran(int broj)
{
    return QStringLiteral("Račun %1 je storniran. Fiskalni račun nije ponovljen.").arg(broj);
}

QString porukaNaCekanju(int broj)
{
    return QStringLiteral("Račun %1 je stavljen na čekanje. Fiskalni račun nije ponovljen.").arg(broj);
}

QString porukaDrugaKasa(int broj, int kasa)
{
    return QStringLiteral("Račun %1 je naplaćen na kasi %2; fiskalni račun ponavlja samo kasa koja ga je izdala.")
        .arg(broj)
        .arg(kasa);
}

QString porukaNijeIzdat(int broj)
{
    return QStringLiteral("Ova kasa nije izdala fiskalni račun za račun %1. Fiskalni račun nije ponovljen.").arg(broj);
}

QString porukaDrugiUredjaj(int broj)
{
    return QStringLiteral("Fiskalni račun za račun %1 je izdat na drugoj vrsti fiskalnog uređaja. "
                          "Fiskalni račun nije ponovljen.")
        .arg(broj);
}

Racun zaPonavljanje(const QSqlDatabase& db, int broj, int brojKase, QChar porodica,
                    std::optional<int> generacija, const QString& porukaGeneracije, Stanje* stanje)
{
    // The bill is locked: a cancellation waits until the repeat has left.
    // Its last kept receipt comes in the same read.
    QSqlQuery q = Baza::izvrsi(db,
        QStringLiteral("SELECT z.Naplaceno, z.Storno, z.NaCekanju, i.rbr, i.BrojKase, i.Porodica, i.Stavke,"
                       " i.Gotovina, i.Kartica, i.Cek, ") + NaplataDnevnik::KOLONA_GENERACIJE
            + QStringLiteral(", z.STO, (SELECT GROUP_CONCAT(s.RBR ORDER BY s.RBR) FROM zaduzenjestavke s"
                             " WHERE s.BrojDokumenta = z.BrojDokumenta)"
                             " FROM zaduzenje z LEFT JOIN isporuceni_racun i ON i.rbr ="
                             " (SELECT MAX(p.rbr) FROM isporuceni_racun p WHERE p.BrojDokumenta = z.BrojDokumenta)"
                             " WHERE z.BrojDokumenta = :B FOR UPDATE"),
        {{QStringLiteral("B"), broj}});
    // The join picks only the receipt with the highest `rbr`, so the query gives one row or none.
    const bool ima = q.next();
    // The generation comes along (read, not locked): a screen that read
    // the bill before a turnover reset shows another bill of this number.
    if (ima && generacija && *generacija != q.value(10).toInt())
        throw Baza::Odbijanje{porukaGeneracije, {}};
    if (!ima || q.value(0).toInt() != 1)
        throw Baza::Odbijanje{PORUKA_NEMA, {}};
    if (q.value(1).toInt() != 0)
        throw Baza::Odbijanje{porukaStorniran(broj), {}};
    if (q.value(2).toDouble() != 0)
        throw Baza::Odbijanje{porukaNaCekanju(broj), {}};
    // A NULL `i.rbr` means no till kept any receipt for the bill.
    if (q.value(3).isNull())
        throw Baza::Odbijanje{porukaNijeIzdat(broj), {}};
    Racun r;
    r.broj = broj;
    r.brojKase = q.value(4).toInt();
    const QString porodicaRacuna = q.value(5).toString();
    // An empty stored family becomes a null `QChar`, which matches only a caller that also passes
    // a null family.
    r.porodica = porodicaRacuna.isEmpty() ? QChar() : porodicaRacuna.at(0);
    // Only the last receipt is compared, so an earlier receipt from this till does not help when
    // another till issued the last one.
    if (r.brojKase != brojKase)
        throw Baza::Odbijanje{porukaDrugaKasa(broj, r.brojKase), {}};
    if (r.porodica != porodica)
        throw Baza::Odbijanje{porukaDrugiUredjaj(broj), {}};
    // The lines are parsed only after every refusal, so unreadable JSON throws only for a repeat
    // that would otherwise go ahead.
    r.redovi = izJsona(q.value(6).toString(), broj);
    r.placanje.gotovina = q.value(7).toLongLong();
    r.placanje.kartica = q.value(8).toLongLong();
    r.placanje.cek = q.value(9).toLongLong();
    if (stanje) {
        stanje->generacija = q.value(10).toInt();
        stanje->sto = q.value(11).toInt();
        stanje->stavke.clear();
        // For items 3, 5 and 8, `GROUP_CONCAT` gives "3,5,8", which becomes [3, 5, 8]. A bill with
        // no items gives NULL, which reads as an empty text and leaves the list empty.
        for (const QString& s : q.value(12).toString().split(u',', Qt::SkipEmptyParts))
            stanje->stavke << s.toInt();
    }
    return r;
}

} // namespace IsporuceniRacun
