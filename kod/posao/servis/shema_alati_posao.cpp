/*
 * Runs the administrator's whole-database tools. The two upgrades walk a fixed list of steps in
 * order: each step makes a missing table or column through Shema::dopuni, and a new `magacini` or
 * `notes` table also gets its single row. A step that throws stops the run, and the log lines of
 * the steps already done are kept. The turnover deletion does all its data changes in one
 * Baza::akcija and only after that resets the AUTO_INCREMENT counters. The VAT switch reads the
 * regime first and reads it again under a lock inside its action before writing.
 */
#include "kod/posao/servis/shema_alati_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/posao/roba/porez_artikla.h"

namespace ShemaAlati {

namespace {

// One step of an upgrade: a table made where missing (no column) or a
// column added where missing, and the line the log shows after it.
struct Korak {
    // The table and column names are the server's SQL identifiers, and `linija` is the text
    // reported once the step is done.
    const char* tabela;
    const char* kolona;   // nullptr: the whole table
    const char* linija;
};

// The table spelled as the log names it ("Soba"); the server folds the case.
const Korak NADOGRADNJA[] = {
    {"magacini", nullptr, "table -magacini- created"},
    {"zaduzenjestavke", "Gost", "table zaduzenjestavke column -Gost- added"},
    {"artikli", "magacin", "table artikli column -magacin- added"},
    {"partneri", "magacin", "table partneri column -magacin- added"},
    {"normativ", "magacin", "table normativ column -magacin- added"},
    {"promet", "magacin", "table promet column -magacin- added"},
    {"prijemnica", "magacin", "table prijemnica column -magacin- added"},
    {"prijemnicastavke", "magacin", "table prijemnicastavke column -magacin- added"},
    {"dugovanja", "magacin", "table dugovanja column -magacin- added"},
    {"zaduzenje", "magacin", "table zaduzenje column -magacin- added"},
    {"zaduzenjestavke", "magacin", "table zaduzenjestavke column -magacin- added"},
    {"nivelacija", "magacin", "table nivelacija column -magacin- added"},
    {"nivelacijastavke", "magacin", "table nivelacijastavke column -magacin- added"},
    {"otpis", "magacin", "table otpis column -magacin- added"},
    {"otpisstavke", "magacin", "table otpisstavke column -magacin- added"},
    {"pocstanje", "magacin", "table pocstanje column -magacin- added"},
    {"pocstanjestavke", "magacin", "table pocstanjestavke column -magacin- added"},
    {"uplate", "magacin", "table uplate column -magacin- added"},
    {"dugovanja", "Uplata", "table dugovanja column -Uplata- added"},
    {"tbl_zaposleni", nullptr, "table tbl_zaposleni - created"},
    {"tbl_promet", nullptr, "table tbl_promet - created"},
    {"tbl_promet", "pro_UNOS_IZL", "table tbl_promet column -pro_UNOS_IZL- added"},
    {"tbl_promet", "pro_Datum_IZL", "table tbl_promet column -pro_Datum_IZL- added"},
    {"tbl_promet", "pro_Vreme_IZL", "table tbl_promet column -pro_Vreme_IZL- added"},
    {"notes", nullptr, "table -notes- created"},
    {"partneri", "MatBr", "table partneri column -MatBr- added"},
    {"zaduzenje", "Dostava_www", "table zaduzenje column -Dostava_www- added"},
    {"zaduzenjestavke", "Opis", "table zaduzenjestavke column -Opis- added"},
    {"artikli", "Opis", "table artikli column -Opis- added"},
    {"demo", "Oblik_Stola", "table demo column -Oblik_Stola- added"},
    {"demo", "Font_Size_Stola", "table demo column -Font_Size_Stola- added"},
    {"demo", "Boja_Stola", "table demo column -Boja_Stola- added"},
    {"demo", "Font_Boja_Stola", "table demo column -Font_Boja_Stola- added"},
    {"demo", "Font_Ime_Stola", "table demo column -Font_Ime_Stola- added"},
    {"demo", "Boja_Stola_Zauzet", "table demo column -Boja_Stola_Zauzet- added"},
    {"Soba", "Kapacitet", "table Soba column -Kapacitet- added"},
    {"knjiga_gostiju", "Soba", "table knjiga_gostiju column -Soba- added"},
    {"knjiga_gostiju", "Sif_Vrsta_Usluge", "table knjiga_gostiju column -Sif_Vrsta_Usluge- added"},
    {"otpis", "Artikal_Sirovina", "table otpis column -Artikal_Sirovina- added"},
    {"otpis", "BrojNaloga", "table otpis column -BrojNaloga- added"},
    {"artikli", "HappyHour", "table artikli column -HappyHour- added"},
    {"artikli", "CenaHappy", "table artikli column -CenaHappy- added"},
    {"demo", "HappyHour", "table demo column -HappyHour- added"},
    {"demo", "HappyFrom", "table demo column -HappyFrom- added"},
    {"demo", "HappyTo", "table demo column -HappyTo- added"},
};

// "Alter DB": a part of the upgrade, one result label per step.
const Korak ALTER[ALTER_KORAKA] = {
    {"zaduzenjestavke", "Gost", "table zaduzenjestavke column -Gost- added"},
    {"tbl_promet", "pro_UNOS_IZL", "table tbl_promet column -pro_UNOS_IZL- added"},
    {"tbl_promet", "pro_Datum_IZL", "table tbl_promet column -pro_Datum_IZL- added"},
    {"tbl_promet", "pro_Vreme_IZL", "table tbl_promet column -pro_Vreme_IZL- added"},
    {"notes", nullptr, "table -notes- created"},
    {"partneri", "MatBr", "table partneri column -MatBr- added"},
    {"zaduzenje", "Dostava_www", "table zaduzenje column -Dostava_www- added"},
    {"artikli", "Opis", "table artikli column -Opis- added"},
    {"demo", "Oblik_Stola", "table demo column -Oblik_Stola- added"},
    {"demo", "Boja_Stola", "table demo column -Boja_Stola- added"},
    {"demo", "Font_Boja_Stola", "table demo column -Font_Boja_Stola- added"},
    {"demo", "Font_Ime_Stola", "table demo column -Font_Ime_Stola- added"},
    {"demo", "Boja_Stola_Zauzet", "table demo column -Boja_Stola_Zauzet- added"},
    {"zaduzenjestavke", "Opis", "table zaduzenjestavke column -Opis- added"},
};

// A table that must have one row gets it when it has none (the sales
// screen's note pads update the single row of `notes`; the warehouse list
// starts with the retail one).
void jedanRed(const QSqlDatabase& db, const QString& tabela, const QString& vrednosti)
{
    // The row goes in only when the table is empty, so a repeated upgrade adds nothing. For
    // example, ("magacini", "(naziv) SELECT 'Maloprodaja'") becomes INSERT INTO magacini (naziv)
    // SELECT 'Maloprodaja' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM magacini).
    Baza::izvrsi(db, QStringLiteral("INSERT INTO %1 %2 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM %1)")
                         .arg(tabela, vrednosti));
}

void izvrsiKorak(const QSqlDatabase& db, const Korak& k)
{
    const QString tabela = QString::fromLatin1(k.tabela);
    // A null `kolona` is passed as an empty QString, which asks for the whole table.
    Shema::dopuni(db, tabela, k.kolona ? QString::fromLatin1(k.kolona) : QString());
    // Column steps end here. Only table steps can seed a row, and only `magacini` and `notes` do;
    // other new tables stay empty.
    if (k.kolona)
        return;
    if (tabela == QLatin1String("magacini"))
        jedanRed(db, tabela, QStringLiteral("(naziv) SELECT 'Maloprodaja'"));
    else if (tabela == QLatin1String("notes"))
        jedanRed(db, tabela, QStringLiteral("(note1) SELECT NULL"));
}

// `Javi` receives the step's index and its line, which lets both public entry points share one
// loop.
template <typename Javi>
Nadogradnja izvrsiKorake(const QSqlDatabase& db, const Korak* koraci, int broj, const Javi& javi)
{
    Nadogradnja r;
    for (int i = 0; i < broj; ++i) {
        try {
            izvrsiKorak(db, koraci[i]);
        } catch (const BazaGreska& e) {
            r.greska = e.poruka();
            return r;
        }
        const QString linija = QString::fromLatin1(koraci[i].linija);
        r.linije << linija;
        // The callback runs only after the line has been added to `linije`, so the caller hears of
        // each step as it finishes.
        javi(i, linija);
    }
    r.ok = true;
    return r;
}

// Tables of documents the deletion empties, in the order they go: the
// documents, then their items.
const char* const DOKUMENTI[] = {
    "zaduzenje", "otpis", "nivelacija", "predracun", "prijemnica", "promet", "rezervacije", "uplate",
    "prilog", "nalozi", "zaduzenjestavkedelete",
    // The receipts delivered, kept by bill number.
    "isporuceni_racun",
    // Kept by bill number: a journal row would warn about the new bill of
    // the same number.
    "naplata_dnevnik", "naplata_dnevnik_stavke",
    "zaduzenjestavke", "otpisstavke", "nivelacijastavke", "predracunstavke", "prijemnicastavke", "stavke",
};

// Tables whose AUTO_INCREMENT goes back to 1, in this order.
const char* const BROJACI[] = {
    "zaduzenje", "zaduzenjestavke", "uplate", "rezervacije", "promet", "prilog", "prijemnica",
    "prijemnicastavke", "predracun", "predracunstavke", "otpis", "otpisstavke", "nivelacija",
    "nivelacijastavke", "nalozi", "stavke", "zaduzenjestavkedelete", "naplata_dnevnik",
    "isporuceni_racun",
};

} // namespace

// The index is dropped here, and a null `linija` is never called.
Nadogradnja nadogradi(const QSqlDatabase& db, const std::function<void(const QString&)>& linija)
{
    return izvrsiKorake(db, NADOGRADNJA, int(std::size(NADOGRADNJA)), [&](int, const QString& l) {
        if (linija)
            linija(l);
    });
}

Nadogradnja alterDB(const QSqlDatabase& db, const std::function<void(int, const QString&)>& linija)
{
    // `i` is the step's position in ALTER, from 0 to ALTER_KORAKA-1.
    return izvrsiKorake(db, ALTER, ALTER_KORAKA, [&](int i, const QString& l) {
        if (linija)
            linija(i, l);
    });
}

QString pitanjePonovo(bool artikli, bool partneri)
{
    // For example, with `artikli` true and `partneri` false the question ends in "...i prilozi,
    // šifarnik artikala sa normativima. Brisanje se ne može opozvati. Da li ste sigurni?".
    QString t = QStringLiteral("Biće obrisani svi računi, prijemnice, otpisi, nivelacije, predračuni, uplate, "
                               "rezervacije i prilozi");
    if (artikli)
        t += QStringLiteral(", šifarnik artikala sa normativima");
    if (partneri)
        t += QStringLiteral(", šifarnik partnera");
    t += QStringLiteral(". Brisanje se ne može opozvati. Da li ste sigurni?");
    return t;
}

Brisanje obrisiPromet(const QSqlDatabase& db, bool artikli, bool partneri)
{
    Brisanje r;
    r.ishod = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // All of these statements are inside one action, so if any of them fails the whole set is
        // rolled back as one unit, as the header describes.
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET kolicina_lager = 0, kolicina_D = 0"));
        // Generacija is incremented rather than reset, while every other listed counter goes to 0.
        Baza::izvrsi(db, QStringLiteral("UPDATE broj SET BrojPrijemnica = 0, BrojOtpisa = 0, Nivelacija = 0, "
                                        "Artikal = 0, Gotovinski = 0, Faktura = 0, Zadyzenje = 0, "
                                        "Generacija = Generacija + 1"));
        Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 0"));
        Baza::izvrsi(db, QStringLiteral("UPDATE soba SET Racun = 0"));
        // DOKUMENTI lists document tables before their item tables, so the DELETEs run in that
        // order.
        for (const char* t : DOKUMENTI)
            Baza::izvrsi(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        if (artikli) {
            // The buttons, drinks and food slots are cleared before the articles they point to are
            // deleted.
            Baza::izvrsi(db, QStringLiteral("UPDATE dugme SET Dugme = NULL, SifraArtikla = 0"));
            Baza::izvrsi(db, QStringLiteral("UPDATE pice SET Pice = NULL"));
            Baza::izvrsi(db, QStringLiteral("UPDATE hrana SET Hrana = NULL"));
            Baza::izvrsi(db, QStringLiteral("DELETE FROM normativ"));
            Baza::izvrsi(db, QStringLiteral("DELETE FROM cene_prethodne"));
            Baza::izvrsi(db, QStringLiteral("DELETE FROM artikli"));
        }
        if (partneri)
            Baza::izvrsi(db, QStringLiteral("DELETE FROM partneri"));
    });
    // When the action fails, the counters are never touched: `brojaci` stays false and the message
    // is the action's own.
    if (!r.ishod) {
        r.poruka = r.ishod.poruka;
        return r;
    }
    // The tables to reset are the fixed list, plus `artikli` and `normativ` when `artikli` is set,
    // and `partneri` when `partneri` is set.
    QStringList tabele;
    for (const char* t : BROJACI)
        tabele << QString::fromLatin1(t);
    if (artikli)
        tabele << QStringLiteral("artikli") << QStringLiteral("normativ");
    if (partneri)
        tabele << QStringLiteral("partneri");
    // The counter resets run outside the action. The first failure stops the loop, and any
    // counters reset before it stay reset. The data are already deleted at that point, so `ishod`
    // remains ok and only PORUKA_BROJACI is reported. With no failure, `poruka` stays empty.
    try {
        for (const QString& t : tabele)
            Shema::brojanjeIspocetka(db, t);
        r.brojaci = true;
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: brojači tabela: %s", qPrintable(e.poruka()));
        r.poruka = PORUKA_BROJACI;
    }
    return r;
}

QString pdvNatpis(int sisPdv)
{
    if (sisPdv == PDV_DA)
        return QStringLiteral("jeste");
    if (sisPdv == PDV_NE)
        return QStringLiteral("nije");
    return QString();
}

int pdvRezim(const QSqlDatabase& db)
{
    // A NULL column, or no value at all, converts to 0 through toInt.
    return Baza::vrednost(db, QStringLiteral("SELECT firma_sisPDV FROM firma LIMIT 1")).toInt();
}

PromenaPdv promeniPdv(const QSqlDatabase& db, bool uSistemu)
{
    PromenaPdv r;
    const int novi = uSistemu ? PDV_DA : PDV_NE;
    // The new rate and tariff are chosen before any database work.
    const PorezArtikla::Porez porez = PorezArtikla::zaRezim(uSistemu);
    try {
        r.rezim = pdvRezim(db);
        // Nothing is written when the regime is already the requested one. The result is then ok,
        // with `promenjeno` false.
        if (r.rezim == novi) {
            r.ok = true;
            return r;
        }
    } catch (const BazaGreska& e) {
        // A failed first read returns with the message for this action and without starting it.
        r.poruka = Baza::porukaZa(e, Baza::PORUKA_PROMENA);
        return r;
    }
    bool upisano = false;
    const Baza::Ishod ishod = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // `upisano` is reset each time the body runs, so it reflects only the run that finished.
        upisano = false;
        // Another till may have switched it meanwhile.
        if (Baza::vrednost(db, QStringLiteral("SELECT firma_sisPDV FROM firma LIMIT 1 FOR UPDATE")).toInt() == novi)
            return;
        Baza::izvrsi(db, QStringLiteral("UPDATE firma SET firma_sisPDV = :S"), {{QStringLiteral("S"), novi}});
        // Every article gets the same rate and tariff, whatever it had before.
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET PDV = :P, Tarifa = :T"),
                     {{QStringLiteral("P"), porez.pdv}, {QStringLiteral("T"), porez.tarifa}});
        upisano = true;
    });
    if (!ishod) {
        r.poruka = ishod.poruka;
        return r;
    }
    r.ok = true;
    // `promenjeno` is false when the locked re-read found the regime already switched. `rezim` is
    // the requested one either way.
    r.promenjeno = upisano;
    r.rezim = novi;
    return r;
}

} // namespace ShemaAlati
