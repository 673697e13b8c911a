/*
 * Turns paid bill items into planned turnover rows and stock decrements, then locks the articles
 * and books the plan. It also rebuilds and books the reverse of a booked bill. plan reads articles
 * and then recipes in batched IN queries built by lista. zakljucaj locks the plan's lager keys,
 * and proknjizi writes all rows in one multi-row INSERT and all stock changes in one CASE UPDATE.
 * planStorna rebuilds a Plan from the bill's own promet rows, and storniraj deletes them and adds
 * the stock back. Each write checks its affected-row count and throws BazaGreska on a mismatch.
 */
#include "kod/posao/roba/knjizenje.h"

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace Knjizenje {

// With prefix "A" and {7, 9}, this returns ":A0, :A1" and binds A0=7 and A1=9. An empty list
// yields an empty string, so every caller here checks for emptiness first. Existing keys of the
// same names in p are overwritten, so lists sharing one map need distinct prefixes.
QString lista(const QString& prefiks, const QList<int>& vrednosti, QVariantMap& p)
{
    QStringList imena;
    for (qsizetype i = 0; i < vrednosti.size(); ++i) {
        const QString ime = prefiks + QString::number(i);
        imena << u':' + ime;
        p.insert(ime, vrednosti.at(i));
    }
    return imena.join(QStringLiteral(", "));
}

namespace {

// A code with no article row reads back as this default: vrsta 0, which plan books nothing for.
struct Artikal {
    int vrsta = 0;
    double usluznaKolicina = 0;
    double nabCena = 0;
};

struct LinijaNormativa {
    int sirovina = 0;
    double kolicina = 0;          // of the ingredient in one unit of the product
    double usluznaKolicina = 0;   // the ingredient's
    double nabCena = 0;
    double mpCena = 0;
    double pdv = 0;
    QVariant tarifa;
};

// A tariff that is not an integer becomes a NULL int, so Tarifa is written as NULL. For example, "
// 3 " gives 3.
QVariant tarifaKaoBroj(const QString& tarifa)
{
    bool ok = false;
    const int t = tarifa.trimmed().toInt(&ok);
    return ok ? QVariant(t) : QVariant(QMetaType::fromType<int>());
}

QHash<int, Artikal> artikli(const QSqlDatabase& db, const QList<int>& sifre)
{
    QHash<int, Artikal> r;
    if (sifre.isEmpty())
        return r;
    QVariantMap p;
    const QString in = lista(QStringLiteral("A"), sifre, p);
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT rbr, VrstaArtikli, UsluznaKolicina, NabCena FROM artikli WHERE rbr IN (%1)").arg(in), p);
    // Codes without an article row are simply absent from the hash.
    while (q.next())
        r.insert(q.value(0).toInt(), {q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble()});
    return r;
}

// Recipe lines of the products, in recipe order.  A line whose ingredient
// is no article is left out by the join.
QHash<int, QList<LinijaNormativa>> normativi(const QSqlDatabase& db, const QList<int>& proizvodi)
{
    QHash<int, QList<LinijaNormativa>> r;
    if (proizvodi.isEmpty())
        return r;
    QVariantMap p;
    const QString in = lista(QStringLiteral("P"), proizvodi, p);
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT normativ.SifraRobe, normativ.SifraRobeSirovina, normativ.Kolicina, artikli.UsluznaKolicina,"
        " artikli.NabCena, artikli.MPCena, artikli.PDV, artikli.Tarifa"
        " FROM normativ INNER JOIN artikli ON normativ.SifraRobeSirovina = artikli.rbr"
        " WHERE normativ.SifraRobe IN (%1) ORDER BY normativ.SifraRobe, normativ.rbr").arg(in), p);
    while (q.next()) {
        LinijaNormativa l;
        l.sirovina = q.value(1).toInt();
        l.kolicina = q.value(2).toDouble();
        l.usluznaKolicina = q.value(3).toDouble();
        l.nabCena = q.value(4).toDouble();
        l.mpCena = q.value(5).toDouble();
        l.pdv = q.value(6).toDouble();
        l.tarifa = q.value(7);
        // Lines are grouped per product. Within a product they keep normativ.rbr order thanks to
        // the ORDER BY.
        r[q.value(0).toInt()].append(l);
    }
    return r;
}

} // namespace

Plan plan(const QSqlDatabase& db, const QList<HcpStavka>& stavke)
{
    // Collecting distinct codes in first-seen order keeps the IN lists short when a code repeats
    // on the bill.
    QList<int> sifre;
    for (const HcpStavka& s : stavke) {
        if (!sifre.contains(s.sifra))
            sifre << s.sifra;
    }
    const QHash<int, Artikal> art = artikli(db, sifre);
    QList<int> proizvodi;
    for (int s : sifre) {
        // Only own products need recipe lines. With none, normativi returns empty without a query.
        if (art.value(s).vrsta == Kod::Vrsta::SopstveniProizvod)
            proizvodi << s;
    }
    const QHash<int, QList<LinijaNormativa>> norm = normativi(db, proizvodi);

    Plan p;
    for (const HcpStavka& s : stavke) {
        const Artikal a = art.value(s.sifra);
        Red r;
        r.sifra = s.sifra;
        r.usluznaKolicina = a.usluznaKolicina;
        r.cena = s.cena;
        r.pdv = s.pdv;
        r.tarifa = tarifaKaoBroj(s.tarifa);
        switch (a.vrsta) {
        case Kod::Vrsta::Artikal:
        case Kod::Vrsta::Ostalo:
            r.tipDok = Kod::TipDok::Prodaja;
            // Selling 3 with a serving quantity of 0.5 books IzlazKol 1.5 and lowers stock by 1.5.
            // Repeated rows of one code add up in lager.
            r.izlaz = s.kolicina * a.usluznaKolicina;
            r.nabCena = a.nabCena;
            r.knjigovCena = s.cena;
            p.promet << r;
            p.lager[s.sifra] += r.izlaz;
            break;
        case Kod::Vrsta::SopstveniProizvod: {
            // The input row copies the item's price, VAT and tariff but leaves nabCena and
            // knjigovCena at 0, as does the sale row. The product's own code gets no lager entry.
            Red ulaz = r;
            ulaz.tipDok = Kod::TipDok::UlazProizvoda;
            ulaz.ulaz = s.kolicina * a.usluznaKolicina;
            p.promet << ulaz;
            r.tipDok = Kod::TipDok::Prodaja;
            r.izlaz = s.kolicina * a.usluznaKolicina;
            p.promet << r;
            for (const LinijaNormativa& l : norm.value(s.sifra)) {
                Red sir;
                sir.tipDok = Kod::TipDok::Sirovina;
                sir.sifra = l.sirovina;
                sir.usluznaKolicina = l.usluznaKolicina;
                // The ingredient amount ignores the product's serving quantity: 2 sold with a line
                // of 0.05 takes 0.1 of the ingredient.
                sir.izlaz = s.kolicina * l.kolicina;
                sir.nabCena = l.nabCena;
                sir.knjigovCena = l.nabCena;
                sir.cena = l.mpCena;
                sir.pdv = l.pdv;
                sir.tarifa = l.tarifa;
                p.promet << sir;
                p.lager[l.sirovina] += sir.izlaz;
            }
            break;
        }
        case Kod::Vrsta::Usluga:
            r.tipDok = Kod::TipDok::Prodaja;
            // A service books the sold quantity unscaled, with nabCena 0 and no lager entry.
            r.izlaz = s.kolicina;
            p.promet << r;
            break;
        // Sirovina, unknown kinds and missing articles produce no row at all.
        default:
            break;
        }
    }
    return p;
}

void zakljucaj(const QSqlDatabase& db, const Plan& p)
{
    if (p.lager.isEmpty())
        return;
    QVariantMap v;
    const QString in = lista(QStringLiteral("A"), p.lager.keys(), v);
    // The result is never read; the statement runs only for the row locks it takes.
    Baza::izvrsi(db, QStringLiteral("SELECT rbr FROM artikli WHERE rbr IN (%1) ORDER BY rbr FOR UPDATE").arg(in), v);
}

void proknjizi(const QSqlDatabase& db, const Plan& p, const Dokument& d)
{
    if (!p.promet.isEmpty()) {
        // One statement for every row of the bill.
        QVariantMap v{
            {QStringLiteral("DatumDok_P"), d.trenutak.date()},
            {QStringLiteral("BrDok_P"), d.brDok},
            {QStringLiteral("STO"), d.sto},
            {QStringLiteral("VremeUneto"), d.trenutak.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        };
        // Per-row placeholder names: these letters and the row's index.
        const QStringList kolone{QStringLiteral("T"), QStringLiteral("U"), QStringLiteral("UL"),
                                 QStringLiteral("IZ"), QStringLiteral("S"), QStringLiteral("N"),
                                 QStringLiteral("C"), QStringLiteral("K"), QStringLiteral("P"),
                                 QStringLiteral("TA")};
        QStringList redovi;
        for (qsizetype i = 0; i < p.promet.size(); ++i) {
            const Red& r = p.promet.at(i);
            const QString n = QString::number(i);
            // The order of vrednosti must match kolone one to one. For example, row 2's tariff
            // binds as TA2 and its VAT as P2.
            const QVariantList vrednosti{r.tipDok, r.usluznaKolicina, r.ulaz, r.izlaz, r.sifra, r.nabCena,
                                         r.cena, r.knjigovCena, r.pdv, r.tarifa};
            QStringList mesta;
            for (qsizetype k = 0; k < kolone.size(); ++k) {
                v.insert(kolone.at(k) + n, vrednosti.at(k));
                mesta << u':' + kolone.at(k) + n;
            }
            // Column order: TipDok .. SifraRobe, then STO, then NabCena .. Tarifa.
            redovi << QStringLiteral("(:DatumDok_P, :BrDok_P, ") + mesta.mid(0, 5).join(QStringLiteral(", "))
                          + QStringLiteral(", :STO, ") + mesta.mid(5).join(QStringLiteral(", "))
                          + QStringLiteral(", :VremeUneto)");
        }
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO promet (DatumDok, BrDok, TipDok, UsluznaKolicina, UlazKol, IzlazKol, SifraRobe, STO,"
            " NabCena, Cena, KnjigovCena, PDV, Tarifa, VremeUneto) VALUES ") + redovi.join(QStringLiteral(", ")), v);
        // A multi-row INSERT reports one affected row per VALUES tuple, so any other count means
        // the bill's turnover is not fully written.
        if (Baza::promenjeno(q) != p.promet.size())
            throw BazaGreska(QStringLiteral("Promet računa %1 nije upisan.").arg(d.brDok));
    }
    if (!p.lager.isEmpty()) {
        // One statement for every article whose stock moves.
        QVariantMap v;
        QString slucajevi;
        int i = 0;
        // i counts alongside the ascending map iteration, and lista below numbers p.lager.keys()
        // in the same ascending order. So R<i> and K<i> always name the same article.
        for (auto it = p.lager.cbegin(); it != p.lager.cend(); ++it, ++i) {
            const QString n = QString::number(i);
            // For lager {7: 1.5, 9: 0.1}, this gives "CASE rbr WHEN :R0 THEN :K0 WHEN :R1 THEN :K1
            // END WHERE rbr IN (:R0, :R1)" with R0=7, K0=1.5, R1=9 and K1=0.1.
            slucajevi += QStringLiteral(" WHEN :R%1 THEN :K%1").arg(n);
            v.insert(u'K' + n, it.value());
        }
        const QString in = lista(QStringLiteral("R"), p.lager.keys(), v);
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "UPDATE artikli SET Kolicina_Lager = Kolicina_Lager - CASE rbr%1 END WHERE rbr IN (%2)")
            .arg(slucajevi, in), v);
        // One changed row per article is expected; an article that has vanished makes the count
        // fall short.
        if (Baza::promenjeno(q) != p.lager.size())
            throw BazaGreska(QStringLiteral("Stanje artikala računa %1 nije promenjeno.").arg(d.brDok));
    }
}

Plan planStorna(const QSqlDatabase& db, int brDok)
{
    // Only the three posting types are read. LEFT JOIN keeps rows of deleted articles, whose kind
    // then reads as 0.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT promet.TipDok, promet.SifraRobe, promet.UsluznaKolicina, promet.UlazKol, promet.IzlazKol,"
        " promet.NabCena, promet.KnjigovCena, promet.Cena, promet.PDV, promet.Tarifa, artikli.VrstaArtikli"
        " FROM promet LEFT JOIN artikli ON promet.SifraRobe = artikli.rbr"
        " WHERE promet.BrDok = :B AND promet.TipDok IN (101, 200, 201) ORDER BY promet.rbr"),
        {{QStringLiteral("B"), brDok}});
    Plan p;
    QList<int> vrste;
    QSet<int> proizvodi;   // articles with a production input on this bill
    while (q.next()) {
        Red r;
        r.tipDok = q.value(0).toInt();
        r.sifra = q.value(1).toInt();
        r.usluznaKolicina = q.value(2).toDouble();
        r.ulaz = q.value(3).toDouble();
        r.izlaz = q.value(4).toDouble();
        r.nabCena = q.value(5).toDouble();
        r.knjigovCena = q.value(6).toDouble();
        r.cena = q.value(7).toDouble();
        r.pdv = q.value(8).toDouble();
        r.tarifa = q.value(9);
        p.promet << r;
        vrste << q.value(10).toInt();
        // One input row for a code is enough to mark every sale row of that code on this bill as a
        // product sale.
        if (r.tipDok == Kod::TipDok::UlazProizvoda)
            proizvodi.insert(r.sifra);
    }
    for (qsizetype i = 0; i < p.promet.size(); ++i) {
        const Red& r = p.promet.at(i);
        bool lager = false;
        // Raw-material rows always give their IzlazKol back, whatever the ingredient's current
        // kind.
        if (r.tipDok == Kod::TipDok::Sirovina) {
            lager = true;
        } else if (r.tipDok == Kod::TipDok::Prodaja && !proizvodi.contains(r.sifra)) {
            // Sale rows are judged by the article's current kind, so a deleted article (kind 0) or
            // a service returns nothing.
            const int v = vrste.at(i);
            lager = v == Kod::Vrsta::Artikal || v == Kod::Vrsta::Ostalo;
        }
        if (lager)
            p.lager[r.sifra] += r.izlaz;
    }
    return p;
}

void storniraj(const QSqlDatabase& db, const Plan& p, int brDok)
{
    // The delete uses the same type filter as the read, so its count must equal the rows planned.
    // A different count means the bill's rows changed after planStorna read them.
    const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "DELETE FROM promet WHERE BrDok=:B and (TipDok = 101 or TipDok = 200 or TipDok = 201)"),
        {{QStringLiteral("B"), brDok}});
    if (Baza::promenjeno(q) != p.promet.size())
        throw BazaGreska(QStringLiteral("Promet računa %1 se promenio tokom storna.").arg(brDok));
    // Stock is restored with one statement per article, each of which must change exactly one row.
    for (auto it = p.lager.cbegin(); it != p.lager.cend(); ++it) {
        const QSqlQuery u = Baza::izvrsi(db, QStringLiteral(
            "UPDATE artikli SET Kolicina_Lager=Kolicina_Lager + :Kolicina_Lager_P WHERE rbr=:R"),
            {{QStringLiteral("Kolicina_Lager_P"), it.value()}, {QStringLiteral("R"), it.key()}});
        if (Baza::promenjeno(u) != 1)
            throw BazaGreska(QStringLiteral("Stanje artikla %1 nije promenjeno.").arg(it.key()));
    }
}

} // namespace Knjizenje
