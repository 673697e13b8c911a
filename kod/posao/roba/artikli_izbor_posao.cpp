/*
 * Decides which article kinds each picker mode accepts, loads the active articles of the given
 * kinds, turns a result row into an Artikal, and saves a new article typed in the picker. lista
 * selects the columns that izReda reads, with the price column chosen for receipt. sacuvaj
 * validates the texts and normalises kind and unit. It then inserts inside one Baza::akcija, using
 * the tax of a new article.
 */
#include "kod/posao/roba/artikli_izbor_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/zajednicko/granice.h"
#include "kod/posao/roba/knjizenje.h"
#include "kod/posao/roba/porez_artikla.h"
#include "kod/posao/roba/prijem_posao.h"
#include "platforma/formati.h"

namespace ArtikliIzborPosao {

bool prihvata(Mod mod, int vrsta)
{
    switch (mod) {
    case Mod::Prijem:
        // Receipt refuses own products and services and accepts every other kind.
        return vrsta != Kod::Vrsta::SopstveniProizvod && vrsta != Kod::Vrsta::Usluga;
    case Mod::Kalkulator:
        return vrsta == Kod::Vrsta::SopstveniProizvod;
    case Mod::Normativ:
        return vrsta == Kod::Vrsta::Sirovina;
    }
    // This is reached only for a Mod value outside the three cases.
    return false;
}

QList<int> vrsteZaMod(Mod mod)
{
    if (mod == Mod::Kalkulator)
        return {Kod::Vrsta::SopstveniProizvod};
    if (mod == Mod::Normativ)
        return {Kod::Vrsta::Sirovina};
    // Receipt, and any other mode not named above, lists articles and raw materials.
    return {Kod::Vrsta::Artikal, Kod::Vrsta::Sirovina};
}

Skup lista(const QSqlDatabase& db, const QList<int>& vrste, bool zaPrijem)
{
    QVariantMap p;
    // An empty kind list becomes {-1} so the IN clause below is never empty. Knjizenje::lista
    // returns the text placed in that clause and fills p, which is bound with the query.
    const QString in = Knjizenje::lista(QStringLiteral("V"), vrste.isEmpty() ? QList<int>{-1} : vrste, p);
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT rbr, CAST(rbr AS CHAR) AS RBR_P, Naziv, LOWER(Naziv) AS NAZ_P, VrstaArtikli,"
        " CASE VrstaArtikli WHEN 1 THEN 'Artikal' WHEN 2 THEN 'Sopstveni proizvod' WHEN 3 THEN 'Sirovina'"
        " WHEN 4 THEN 'Usluga' WHEN 5 THEN 'Ostalo' ELSE '' END AS VART,"
        " JM, Kolicina_Lager, PDV, UsluznaKolicina, %1 AS MPCena, NabCena, CenaDnevna, CenaVikend, Tarifa"
        " FROM artikli WHERE Aktivan = 1 AND VrstaArtikli IN (%2) ORDER BY rbr")
        .arg(zaPrijem ? PrijemPosao::CENA_PRIJEMA : QStringLiteral("MPCena"), in), p);
    return Skup::izUpita(q);
}

Artikal izReda(const Skup& s, int red)
{
    Artikal a;
    a.rbr = s.vrednost(red, QStringLiteral("rbr")).toInt();
    a.naziv = s.vrednost(red, QStringLiteral("Naziv")).toString();
    a.vrsta = s.vrednost(red, QStringLiteral("VrstaArtikli")).toInt();
    a.jm = s.vrednost(red, QStringLiteral("JM")).toString();
    a.pdv = s.vrednost(red, QStringLiteral("PDV")).toDouble();
    a.usluznaKolicina = s.vrednost(red, QStringLiteral("UsluznaKolicina")).toDouble();
    a.mpCena = s.vrednost(red, QStringLiteral("MPCena")).toDouble();
    a.nabCena = s.vrednost(red, QStringLiteral("NabCena")).toDouble();
    // Tarifa stays a QVariant, so a NULL survives. Kolicina_Lager, CenaDnevna and CenaVikend are
    // selected but not read here.
    a.tarifa = s.vrednost(red, QStringLiteral("Tarifa"));
    return a;
}

QString usluznaZaJM(const QString& jm, const QString& trenutna)
{
    // The match is exact and case-sensitive: "Kom" gives 1, "L" 0.03 and "Kg" 0.1. "gr" or any
    // other unit keeps trenutna.
    if (jm == QLatin1String("Kom"))
        return QStringLiteral("1");
    if (jm == QLatin1String("L"))
        return QStringLiteral("0.03");
    if (jm == QLatin1String("Kg"))
        return QStringLiteral("0.1");
    return trenutna;
}

Rezultat sacuvaj(const QSqlDatabase& db, const NoviArtikal& a)
{
    Rezultat r;
    bool ok = false;
    const double usluzna = Formati::broj(a.usluznaKolicina, &ok);
    // usluznaVracena marks the service quantity as the field that failed. The other refusals leave
    // it false.
    if (!ok || usluzna <= 0) {
        r.poruka = PORUKA_USLUZNA;
        r.usluznaVracena = true;
        return r;
    }
    if (const QString g = Granice::kolicina(usluzna); !g.isEmpty()) {
        r.poruka = g;
        return r;
    }
    // The name is trimmed, then fitted by Formati::zaKolonu to NAJVISE_ZNAKOVA_NAZIVA. A blank
    // name ends up empty and is refused.
    const QString naziv = Formati::zaKolonu(a.naziv.trimmed(), NAJVISE_ZNAKOVA_NAZIVA);
    if (naziv.isEmpty()) {
        r.poruka = PORUKA_NAZIV;
        return r;
    }
    double cene[3] = {};
    const QString* tekstovi[3] = {&a.cena, &a.nabCena, &a.vikendCena};
    for (int i = 0; i < 3; ++i) {
        // A blank price counts as 0, and an unparsable one gets Granice::PORUKA_IZNOS. The first
        // failing price, in the order retail, purchase, weekend, stops the save.
        cene[i] = Formati::broj(tekstovi[i]->trimmed().isEmpty() ? QStringLiteral("0") : *tekstovi[i], &ok);
        const QString g = ok ? Granice::iznos(cene[i]) : Granice::PORUKA_IZNOS;
        if (!g.isEmpty()) {
            r.poruka = g;
            return r;
        }
    }
    // Any kind other than raw material is stored as an article.
    const int vrsta = a.vrsta == Kod::Vrsta::Sirovina ? Kod::Vrsta::Sirovina : Kod::Vrsta::Artikal;
    // A unit other than Kom, L, Kg or gr is saved as Kom.
    const QString jm = QStringList{QStringLiteral("Kom"), QStringLiteral("L"), QStringLiteral("Kg"),
                                   QStringLiteral("gr")}.contains(a.jm) ? a.jm : QStringLiteral("Kom");
    const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // The tax is read inside the action, so a failure there is reported the same way as a
        // failed insert.
        const PorezArtikla::Porez porez = PorezArtikla::novogArtikla(db);
        // The retail price fills both MPCena and CenaDnevna. SankKuhinja is set to
        // Kod::SankKuhinja::Nista.
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "insert into artikli (Naziv,VrstaArtikli,UsluznaKolicina,SankKuhinja,JM,MPCena,NabCena,CenaDnevna,CenaVikend,"
            "PDV,Tarifa) values (:NAZ,:VA,:USLKOL,:SK,:JEDM,:MPC,:NABC,:CENDN,:CENAVIK,:PDV,:TAR)"),
            {{QStringLiteral("NAZ"), naziv}, {QStringLiteral("VA"), vrsta},
             {QStringLiteral("USLKOL"), usluzna}, {QStringLiteral("SK"), Kod::SankKuhinja::Nista},
             {QStringLiteral("JEDM"), jm}, {QStringLiteral("MPC"), cene[0]}, {QStringLiteral("NABC"), cene[1]},
             {QStringLiteral("CENDN"), cene[0]}, {QStringLiteral("CENAVIK"), cene[2]},
             {QStringLiteral("PDV"), porez.pdv}, {QStringLiteral("TAR"), porez.tarifa}});
        r.rbr = q.lastInsertId().toInt();
    });
    r.ok = i.ok;
    // The action's message is copied whether or not the save succeeded.
    r.poruka = i.poruka;
    return r;
}

} // namespace ArtikliIzborPosao
