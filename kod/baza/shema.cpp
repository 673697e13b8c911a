#include "kod/baza/shema.h"

#include "kod/baza/akcija_greska.h"
#include "kod/baza/baza.h"

#include <QSqlQuery>

#include <span>
#include <tuple>

namespace Shema {

const QString PRVI_ARTIKAL = QStringLiteral("qm_prvi_artikal_1");

const QString& naCekanju()
{
    static const QString SQL = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM zaduzenje z WHERE z.BrojDokumenta = s.BrojDokumenta"
        " AND z.NaCekanju <> 0 AND z.Storno = 0)");
    return SQL;
}

QString izrazStanjaRobe(const QString& artikal)
{
    return QStringLiteral("COALESCE((SELECT Stanje FROM lager_stanje WHERE SifraRobe = %1), 0)").arg(artikal);
}

QString izrazZaduzenogRobe(const QString& artikal, const QString& izuzeta)
{
    return QStringLiteral(
        "((SELECT COALESCE(SUM(Kolicina), 0) FROM zaduzenjestavke WHERE Naplaceno = 0 AND SifraRobe = %1 AND RBR <> %2)"
        " + (SELECT COALESCE(SUM(s.Kolicina), 0) FROM zaduzenjestavke s WHERE s.Cekanje = 1 AND s.SifraRobe = %1")
        .arg(artikal, izuzeta) + naCekanju() + QStringLiteral("))");
}

namespace {

// Table options shared by every table.
#define QM_TAB " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci"

const char* const TABELE[] = {
    // Bills and items
    "CREATE TABLE IF NOT EXISTS zaduzenje ("
    " RBR INT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
    " BrojDokumenta INT DEFAULT 0, DatumDokumenta DATE NULL, VremeDokumenta TIME NULL,"
    " BrKase INT DEFAULT 0, Ukupno DOUBLE DEFAULT 0, Kes DOUBLE DEFAULT 0,"
    " Kartica DOUBLE DEFAULT 0, Cek DOUBLE DEFAULT 0, NaCekanju DOUBLE DEFAULT 0,"
    " Vozac_Kusur DOUBLE DEFAULT 0, Reprezentacija INT DEFAULT 0, SifraKomintenta INT NULL,"
    " SifraFirme INT DEFAULT 0, BrFiskalnogIsecka INT DEFAULT 0, DatumValute DATE NULL,"
    " TR VARCHAR(25) NULL, Banka VARCHAR(25) NULL, BrGotovinski INT DEFAULT 0,"
    " BrVirman INT DEFAULT 0, Storno TINYINT DEFAULT 0, Naplaceno INT DEFAULT 0,"
    " FiscRacun INT DEFAULT 0, RacunIzdao INT DEFAULT 0, RacunNaplatio INT DEFAULT 0,"
    " Vozac INT DEFAULT 0, STO INT DEFAULT 0, SOBA INT DEFAULT 0, SOBA_OPIS INT DEFAULT 0,"
    " KORISNIK VARCHAR(20) NULL, NAPOMENA VARCHAR(100) NULL, NAPOMENA1 VARCHAR(100) NULL,"
    " NAPOMENA2 VARCHAR(100) NULL, RacunPrebacio INT DEFAULT 0, Tura INT DEFAULT 0,"
    " KucnaDostava INT DEFAULT 0, Kontirano INT DEFAULT 0, IZDATO_KOL INT DEFAULT 0,"
    " VIP INT DEFAULT 0, UNETO DATETIME DEFAULT CURRENT_TIMESTAMP,"
    " Dostava_www INT NOT NULL DEFAULT 0, magacin INT NOT NULL DEFAULT 1,"
    " VipKartica INT NOT NULL DEFAULT 0, SlojeviCena TEXT NULL,"
    " KEY ix_zaduzenje_broj (BrojDokumenta),"
    " KEY ix_zaduzenje_datum (DatumDokumenta, VremeDokumenta, Storno, NaCekanju, BrojDokumenta),"
    " KEY ix_zaduzenje_sto (STO, Naplaceno))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS zaduzenjestavke ("
    " RBR INT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
    " BrojDokumenta INT DEFAULT 0, SifraRobe INT DEFAULT 0, Opis VARCHAR(200) NULL,"
    " Kolicina DOUBLE DEFAULT 0, Cena DOUBLE DEFAULT 0, ImeRobe VARCHAR(40) NULL,"
    " Tarifa VARCHAR(1) NULL, PDV DOUBLE DEFAULT 0, Popust DOUBLE DEFAULT 0,"
    " StaraCena DOUBLE DEFAULT 0, Sank INT DEFAULT 0, Naplaceno INT DEFAULT 0,"
    " KONOBAR INT DEFAULT 0, STO INT DEFAULT 0, SOBA INT DEFAULT 0, KORISNIK VARCHAR(20) NULL,"
    " RacunPrebacio INT DEFAULT 0, Tura INT DEFAULT 1, StampaoUKUPNO INT DEFAULT 0,"
    " UNETO DATETIME DEFAULT CURRENT_TIMESTAMP, Prilog INT DEFAULT 0, Obrisano INT DEFAULT 0,"
    " Cekanje INT DEFAULT 0, Podeli INT DEFAULT 0, Gost VARCHAR(20) NULL,"
    " magacin INT NOT NULL DEFAULT 1,"
    " KEY ix_stavke_racun (BrojDokumenta, SifraRobe, Cena, Kolicina),"
    " KEY ix_stavke_roba (SifraRobe),"
    " KEY ix_stavke_naplaceno_roba (Naplaceno, SifraRobe))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS zaduzenjestavkedelete ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
    " Artikal VARCHAR(50) NULL, Kolicina DOUBLE DEFAULT 0, Cena DOUBLE DEFAULT 0,"
    " Konobar_Izneo VARCHAR(50) NULL, Konobar_Obrisao VARCHAR(50) NULL,"
    " UNETO DATETIME DEFAULT CURRENT_TIMESTAMP, BrDok INT DEFAULT 0, STO INT DEFAULT 0,"
    " SOBA INT DEFAULT 0, Sank INT DEFAULT 0, AdminBrisao INT DEFAULT 0,"
    " KEY ix_brisano_uneto (UNETO))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS sto ("
    " Sro INT NOT NULL, Racun INT DEFAULT 0, Prikazi INT DEFAULT 0, Rezervacija VARCHAR(20) NULL,"
    " UNIQUE KEY ux_sto_sro (Sro))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS soba ("
    " soba INT DEFAULT 0, racun INT DEFAULT 0, Prikazi INT DEFAULT 0, Br_Sobe CHAR(3) NULL,"
    " Kapacitet TINYINT NOT NULL DEFAULT 1)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS sto_panel (panel INT DEFAULT 0, prikazi INT DEFAULT 0)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS lobi_opis (prikazi INT DEFAULT 0, opis VARCHAR(50) NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS rezervacije ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Datum DATE NULL, Vreme TIME NULL,"
    " BrojStola INT DEFAULT 0, Ime VARCHAR(50) NULL, Broj INT DEFAULT 0,"
    " Telefon VARCHAR(30) NULL, Konobar INT DEFAULT 0,"
    " KEY ix_rezervacije_datum (Datum, BrojStola))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS prilog ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, SifraArtikla INT DEFAULT 0,"
    " OpisPriloga VARCHAR(100) NULL, Frekvencija INT DEFAULT 0,"
    " KEY ix_prilog_artikal (SifraArtikla))" QM_TAB,

    // Articles, stock and documents
    "CREATE TABLE IF NOT EXISTS artikli ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Naziv VARCHAR(40) NULL, Opis VARCHAR(200) NULL,"
    " BarKod VARCHAR(12) NULL, VrstaArtikli INT DEFAULT 0, GrupaRobe INT DEFAULT 0,"
    " SankKuhinja INT DEFAULT 0, UsluznaKolicina DOUBLE DEFAULT 0, JM VARCHAR(3) NULL,"
    " Lokal VARCHAR(3) NULL, PDV DOUBLE DEFAULT 20, Tarifa INT DEFAULT 3, MPCena DOUBLE DEFAULT 0,"
    " Cena DOUBLE DEFAULT 0, Popust DOUBLE DEFAULT 0, ULCena DOUBLE DEFAULT 0,"
    " NabCena DOUBLE DEFAULT 0, CenaDnevna DOUBLE DEFAULT 0, CenaVikend DOUBLE DEFAULT 0,"
    " HappyHour TINYINT NOT NULL DEFAULT 0, Kolicina_Lager DOUBLE DEFAULT 0,"
    " Kolicina_D DOUBLE DEFAULT 0, StokMin DOUBLE DEFAULT 0, Aktivan INT DEFAULT 1,"
    " UNETO DATETIME DEFAULT CURRENT_TIMESTAMP, magacin INT NOT NULL DEFAULT 1,"
    " CenaHappy FLOAT NOT NULL DEFAULT 0, AF_ID INT DEFAULT 0, Oblak INT DEFAULT 0)" QM_TAB,

    // The prices the last daily percentage change replaced, for "Vrati na
    // prethodne cene", and the prices it set in their place (a price that
    // is no longer the one the change set was set since and stays); empty
    // when there is nothing to bring back.
    "CREATE TABLE IF NOT EXISTS cene_prethodne ("
    " rbr INT NOT NULL PRIMARY KEY, MPCena DOUBLE NOT NULL DEFAULT 0, Cena DOUBLE NOT NULL DEFAULT 0,"
    " CenaDnevna DOUBLE NOT NULL DEFAULT 0, MPCenaNova DOUBLE NULL, CenaNova DOUBLE NULL,"
    " CenaDnevnaNova DOUBLE NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS normativ ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, SifraRobe INT DEFAULT 0,"
    " SifraRobeSirovina INT DEFAULT 0, JM VARCHAR(3) NULL, Kolicina DOUBLE DEFAULT 0,"
    " magacin INT NOT NULL DEFAULT 1, KEY ix_normativ_roba (SifraRobe))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS promet ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, DatumDok DATE NULL, BrDok INT DEFAULT 0,"
    " TipDok INT DEFAULT 0, UsluznaKolicina DOUBLE DEFAULT 0, UlazKol DOUBLE DEFAULT 0,"
    " IzlazKol DOUBLE DEFAULT 0, SifraRobe INT DEFAULT 0, STO INT DEFAULT 0, SOBA INT DEFAULT 0,"
    " SifraPartnera INT DEFAULT 0, NabCena DOUBLE DEFAULT 0, Cena DOUBLE DEFAULT 0,"
    " KnjigovCena DOUBLE DEFAULT 0, PDV DOUBLE DEFAULT 0, Tarifa INT DEFAULT 0, Kasa INT DEFAULT 0,"
    " Reprezentacija INT DEFAULT 0, VremeUneto DATETIME NULL, OVERA DATETIME NULL,"
    " magacin INT NOT NULL DEFAULT 1,"
    " KEY ix_promet_dok (BrDok, TipDok),"
    " KEY ix_promet_kartica (SifraRobe, DatumDok, Cena, KnjigovCena, PDV, UlazKol, IzlazKol, TipDok, VremeUneto),"
    " KEY ix_promet_knjigov (SifraRobe, KnjigovCena, DatumDok),"
    " KEY ix_promet_unos (VremeUneto, TipDok, SifraRobe, UlazKol, IzlazKol),"
    " KEY ix_promet_datum (DatumDok, SifraRobe, UlazKol, IzlazKol))" QM_TAB,

    // The stock balance by the ledger, kept with its rows by the triggers
    // below: Stanje = SUM(UlazKol) - SUM(IzlazKol) of the article's promet
    // rows, Ulaz and Izlaz the two sums, Redova the number of rows, summed
    // exactly (DECIMAL); UlazNivelacija and IzlazNivelacija the two sums of
    // the rows the daily book leaves out (price changes, TipDok 300, and rows
    // without a TipDok).  An article whose rows were all deleted keeps its
    // row with Redova 0.
    "CREATE TABLE IF NOT EXISTS lager_stanje ("
    " SifraRobe INT NOT NULL PRIMARY KEY, Stanje DECIMAL(38,12) NOT NULL DEFAULT 0,"
    " Ulaz DECIMAL(38,12) NOT NULL DEFAULT 0, Izlaz DECIMAL(38,12) NOT NULL DEFAULT 0,"
    " Redova INT NOT NULL DEFAULT 0, UlazNivelacija DECIMAL(38,12) NOT NULL DEFAULT 0,"
    " IzlazNivelacija DECIMAL(38,12) NOT NULL DEFAULT 0)" QM_TAB,

    // The stock card's rows kept with the movements: per article, date,
    // price, book price and VAT rate the exact sums of the ins and outs
    // (Ulaza, Izlaza: how many of them are not NULL) and the number of
    // movements.  A NULL date, price, book price or VAT rate is kept as a
    // bit of Nule (1, 2, 4, 8) with 1000-01-01 or 0 in its column, so each
    // group of movements has exactly one key.  A group whose movements were
    // all taken away keeps its row with Redova 0.  kartica_promene holds what
    // the triggers add or take, a row per change, until saberiKarticu moves
    // it into the sums.
    "CREATE TABLE IF NOT EXISTS kartica_robe ("
    " SifraRobe INT NOT NULL, Datum DATE NOT NULL, Cena DOUBLE NOT NULL, KnjigovCena DOUBLE NOT NULL,"
    " PDV DOUBLE NOT NULL, Nule TINYINT NOT NULL, Ulaz DECIMAL(38,12) NOT NULL DEFAULT 0,"
    " Izlaz DECIMAL(38,12) NOT NULL DEFAULT 0, Ulaza INT NOT NULL DEFAULT 0, Izlaza INT NOT NULL DEFAULT 0,"
    " Redova INT NOT NULL DEFAULT 0, PRIMARY KEY (SifraRobe, Datum, Cena, KnjigovCena, PDV, Nule),"
    " KEY ix_kartica_datum (Datum, SifraRobe, Ulaz, Izlaz, Redova))" QM_TAB,

    // The same sums per article, month (its first day; 1000-01-01 undated)
    // and book price, Nule the card's bits 1 (undated) and 4 (no book
    // price): the stock at a date far back adds up months, not days.  Folded
    // from kartica_promene together with kartica_robe, so the two always
    // agree.  The key walks an article's book prices from the highest; the
    // index reads a range of months for every article.
    "CREATE TABLE IF NOT EXISTS kartica_mesec ("
    " SifraRobe INT NOT NULL, Mesec DATE NOT NULL, KnjigovCena DOUBLE NOT NULL, Nule TINYINT NOT NULL,"
    " Ulaz DECIMAL(38,12) NOT NULL DEFAULT 0, Izlaz DECIMAL(38,12) NOT NULL DEFAULT 0,"
    " Redova INT NOT NULL DEFAULT 0, PRIMARY KEY (SifraRobe, Nule, KnjigovCena, Mesec),"
    " KEY ix_kartica_mesec (Mesec, SifraRobe, Ulaz, Izlaz, Redova))" QM_TAB,

    // And per article and year (its first day; 1000-01-01 undated, Nule 1),
    // folded and counted with them: years before (or after) a date's year
    // are a row an article.
    "CREATE TABLE IF NOT EXISTS kartica_godina ("
    " Godina DATE NOT NULL, SifraRobe INT NOT NULL, Nule TINYINT NOT NULL,"
    " Ulaz DECIMAL(38,12) NOT NULL DEFAULT 0, Izlaz DECIMAL(38,12) NOT NULL DEFAULT 0,"
    " Redova INT NOT NULL DEFAULT 0, PRIMARY KEY (Godina, SifraRobe, Nule))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS kartica_promene ("
    " Id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, SifraRobe INT NULL, Datum DATE NOT NULL,"
    " Cena DOUBLE NOT NULL, KnjigovCena DOUBLE NOT NULL, PDV DOUBLE NOT NULL, Nule TINYINT NOT NULL,"
    " Ulaz DECIMAL(38,12) NOT NULL, Izlaz DECIMAL(38,12) NOT NULL, Ulaza INT NOT NULL, Izlaza INT NOT NULL,"
    " Redova INT NOT NULL)" QM_TAB,

    // The items the turnover view by time of day counts (every item of a
    // bill that is not storno and not on hold, by the bill's entry time),
    // summed per minute of the day (Vreme, "hh:mm" of zaduzenje.UNETO) and
    // per hour (Sat, "hh"), article and price, kept with their rows by the
    // triggers below.  Kolicina is the exact sum of the quantities, Komada
    // the number of those not NULL, Redova the number of items; BezCene
    // marks the items without a price (Cena 0 then).  A group whose items
    // were all taken away keeps its row with Redova 0.
    "CREATE TABLE IF NOT EXISTS prodaja_minut ("
    " Vreme CHAR(5) NOT NULL, SifraRobe INT NOT NULL, BezCene TINYINT NOT NULL, Cena DOUBLE NOT NULL,"
    " Kolicina DECIMAL(38,12) NOT NULL DEFAULT 0, Komada INT NOT NULL DEFAULT 0, Redova INT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (Vreme, SifraRobe, BezCene, Cena))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS prodaja_sat ("
    " Sat CHAR(2) NOT NULL, SifraRobe INT NOT NULL, BezCene TINYINT NOT NULL, Cena DOUBLE NOT NULL,"
    " Kolicina DECIMAL(38,12) NOT NULL DEFAULT 0, Komada INT NOT NULL DEFAULT 0, Redova INT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (Sat, SifraRobe, BezCene, Cena))" QM_TAB,

    // The sums of the views over business days, per date and part of the
    // day (Deo 0 before 06:00, 1 from 06:00, of the bill's date and time), so
    // that a window of whole business days under either setting is a range
    // of whole parts.  prodaja_dan: the date view's items (as prodaja_minut,
    // of the bills not storno and not on hold); promet_stolova: the value
    // (price x quantity) of the items per the item's table, of every bill
    // not storno (hold included; BezStola marks STO NULL, Iznosa counts the
    // values not NULL); promet_operatera:
    // the bills not storno and not representation per collecting waiter
    // (BezKonobara marks RacunNaplatio NULL), their amounts summed exactly,
    // Racuna the number of bills.  A group whose rows were all taken away
    // keeps its row with Redova (Racuna) 0.  prodaja_mesec: prodaja_dan
    // summed per calendar month (Mesec: its first day), for the months a
    // window holds whole.
    "CREATE TABLE IF NOT EXISTS prodaja_dan ("
    " Datum DATE NOT NULL, Deo TINYINT NOT NULL, SifraRobe INT NOT NULL, BezCene TINYINT NOT NULL, Cena DOUBLE NOT NULL,"
    " Kolicina DECIMAL(38,12) NOT NULL DEFAULT 0, Komada INT NOT NULL DEFAULT 0, Redova INT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (Datum, Deo, SifraRobe, BezCene, Cena))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS prodaja_mesec ("
    " Mesec DATE NOT NULL, SifraRobe INT NOT NULL, BezCene TINYINT NOT NULL, Cena DOUBLE NOT NULL,"
    " Kolicina DECIMAL(38,12) NOT NULL DEFAULT 0, Komada INT NOT NULL DEFAULT 0, Redova INT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (Mesec, SifraRobe, BezCene, Cena))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS promet_stolova ("
    " Datum DATE NOT NULL, Deo TINYINT NOT NULL, BezStola TINYINT NOT NULL, STO INT NOT NULL,"
    " Iznos DECIMAL(38,12) NOT NULL DEFAULT 0, Iznosa INT NOT NULL DEFAULT 0, Redova INT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (Datum, Deo, BezStola, STO))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS promet_operatera ("
    " Datum DATE NOT NULL, Deo TINYINT NOT NULL, BezKonobara TINYINT NOT NULL, RacunNaplatio INT NOT NULL,"
    " Ukupno DECIMAL(38,12) NOT NULL DEFAULT 0, NaCekanju DECIMAL(38,12) NOT NULL DEFAULT 0,"
    " Kes DECIMAL(38,12) NOT NULL DEFAULT 0, Kartica DECIMAL(38,12) NOT NULL DEFAULT 0,"
    " Cek DECIMAL(38,12) NOT NULL DEFAULT 0, Racuna INT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (Datum, Deo, BezKonobara, RacunNaplatio))" QM_TAB,

    // What the triggers below add to or take from those sums, a row per
    // change, until saberiProdaju moves them into the sums: an item of a
    // bill not storno with its bill's entry minute (Vreme "hh:mm", NULL
    // without an entry time), date and part of the day (Datum NULL without
    // a date) and hold (Cekanje); a bill in prodaja_racuni_promene.
    "CREATE TABLE IF NOT EXISTS prodaja_promene ("
    " Id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, Vreme CHAR(5) NULL, SifraRobe INT NULL,"
    " BezCene TINYINT NOT NULL, Cena DOUBLE NOT NULL, Kolicina DECIMAL(38,12) NOT NULL, Komada INT NOT NULL,"
    " Redova INT NOT NULL, Datum DATE NULL, Deo TINYINT NOT NULL DEFAULT 0, Cekanje TINYINT NOT NULL DEFAULT 0,"
    " STO INT NULL, Iznos DECIMAL(38,12) NOT NULL DEFAULT 0, Iznosa INT NOT NULL DEFAULT 0)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS prodaja_racuni_promene ("
    " Id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, Datum DATE NOT NULL, Deo TINYINT NOT NULL, RacunNaplatio INT NULL,"
    " Ukupno DECIMAL(38,12) NOT NULL, NaCekanju DECIMAL(38,12) NOT NULL, Kes DECIMAL(38,12) NOT NULL,"
    " Kartica DECIMAL(38,12) NOT NULL, Cek DECIMAL(38,12) NOT NULL, Racuna INT NOT NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS prijemnica ("
    " RBR INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BrojDokumenta INT DEFAULT 0, Godina VARCHAR(4) NULL,"
    " BrojFakture VARCHAR(25) NULL, DatumDokumenta DATE NULL, DatumFakture DATE NULL,"
    " SifraKomintenta INT NULL, VrednostPrijemnice DECIMAL(18,2) DEFAULT 0,"
    " VrednostRabata DECIMAL(18,2) DEFAULT 0, VrednostPDV_Opsta DECIMAL(18,2) DEFAULT 0,"
    " VrednostPDV_Posebna DECIMAL(18,2) DEFAULT 0, Proknjizeno INT DEFAULT 0, Kontirano INT DEFAULT 0,"
    " BrojNaloga INT DEFAULT 0, Storno INT DEFAULT 0, magacin INT NOT NULL DEFAULT 1,"
    " KEY ix_prijemnica_broj (BrojDokumenta))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS prijemnicastavke ("
    " RBR INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BrojDokumenta INT DEFAULT 0, Godina CHAR(4) NULL,"
    " SifraRobe INT DEFAULT 0, Kolicina DOUBLE DEFAULT 0, Cena DOUBLE DEFAULT 0,"
    " FakturnaCena DOUBLE DEFAULT 0, NabCena DOUBLE DEFAULT 0, NabCena_sa_PDV DOUBLE DEFAULT 0,"
    " IznosPDV_Nabavka DOUBLE DEFAULT 0, Rabat DOUBLE DEFAULT 0, Vrednost_Rabata DOUBLE DEFAULT 0,"
    " PDV DOUBLE DEFAULT 0, Tarifa DOUBLE DEFAULT 0, StaraCena DOUBLE DEFAULT 0, Lokal VARCHAR(3) NULL,"
    " magacin INT NOT NULL DEFAULT 1, KEY ix_prijemnicastavke_broj (BrojDokumenta))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS nivelacija ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BrojNivelacije INT DEFAULT 0, Datum DATE NULL,"
    " Korisnik VARCHAR(30) NULL, magacin INT NOT NULL DEFAULT 1)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS nivelacijastavke ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BrojNivelacije INT DEFAULT 0, SIfraRobe INT DEFAULT 0,"
    " Kolicina DOUBLE DEFAULT 0, StaraCena DOUBLE DEFAULT 0, NovaCena DOUBLE DEFAULT 0,"
    " TarifnaGrupa INT DEFAULT 0, StaraCenaMP DOUBLE DEFAULT 0, NovaCenaMP DOUBLE DEFAULT 0,"
    " PDV DOUBLE DEFAULT 0, magacin INT NOT NULL DEFAULT 1)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS predracun ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Godina CHAR(4) NULL, BrojDokumenta INT DEFAULT 0,"
    " DatumDokumenta DATE NULL, SifraKomintenta INT NULL, NAPOMENA VARCHAR(100) NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS predracunstavke ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Godina CHAR(4) NULL, BrojDokumenta INT DEFAULT 0,"
    " SifraRobe INT DEFAULT 0, Kolicina DOUBLE DEFAULT 0, Cena DOUBLE DEFAULT 0, ImeRobe VARCHAR(40) NULL,"
    " Tarifa VARCHAR(1) NULL, PDV DOUBLE DEFAULT 0, Popust DOUBLE DEFAULT 0, StaraCena DOUBLE DEFAULT 0,"
    " KEY ix_predracunstavke_broj (BrojDokumenta))" QM_TAB,

    // Back-office tables that this program only upgrades and resets
    "CREATE TABLE IF NOT EXISTS otpis ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BrojDokumenta INT DEFAULT 0, DatumDokumenta DATE NULL,"
    " Artikal_Sirovina VARCHAR(1) NULL, BrojNaloga INT DEFAULT 0, magacin INT NOT NULL DEFAULT 1)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS otpisstavke ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BrojDokumenta INT DEFAULT 0, SifraRobe INT DEFAULT 0,"
    " Kolicina DOUBLE DEFAULT 0, Cena DOUBLE DEFAULT 0, magacin INT NOT NULL DEFAULT 1)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS pocstanje ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BrojDokumenta INT DEFAULT 0, DatumDokumenta DATE NULL,"
    " magacin INT NOT NULL DEFAULT 1)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS pocstanjestavke ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BrojDokumenta INT DEFAULT 0, SifraRobe INT DEFAULT 0,"
    " Kolicina DOUBLE DEFAULT 0, Cena DOUBLE DEFAULT 0, magacin INT NOT NULL DEFAULT 1)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS nalozi ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BrojNaloga INT DEFAULT 0, Datum DATE NULL,"
    " Opis VARCHAR(100) NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS stavke ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BrojNaloga INT DEFAULT 0, Konto VARCHAR(20) NULL,"
    " Duguje DECIMAL(18,2) DEFAULT 0, Potrazuje DECIMAL(18,2) DEFAULT 0, Opis VARCHAR(100) NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS knjiga_gostiju ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Ime VARCHAR(50) NULL, Datum DATE NULL,"
    " Soba TINYINT DEFAULT 0, Sif_Vrsta_Usluge INT DEFAULT 0)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS magacini ("
    " id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, naziv VARCHAR(100) DEFAULT '0',"
    " KEY naziv (naziv))" QM_TAB,

    // Partners, payments, cards
    "CREATE TABLE IF NOT EXISTS partneri ("
    " SifraKomintenta INT NOT NULL AUTO_INCREMENT PRIMARY KEY, ImeKomintenta VARCHAR(50) NULL,"
    " adresa VARCHAR(70) NULL, Grad VARCHAR(50) NULL, Zemlja VARCHAR(50) NULL, PBroj VARCHAR(5) NULL,"
    " telefon VARCHAR(50) NULL, napomena VARCHAR(100) NULL, VrstaKomintenta VARCHAR(1) NULL,"
    " PIB VARCHAR(15) NULL, MatBr VARCHAR(15) NULL, SisPDV INT DEFAULT 0, Diler INT DEFAULT 0,"
    " TekRac VARCHAR(30) NULL, BankaNaziv VARCHAR(20) NULL, email VARCHAR(50) NULL,"
    " BrLk VARCHAR(10) NULL, Soba VARCHAR(5) NULL, magacin INT NOT NULL DEFAULT 1)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS uplate ("
    " RBR INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Kupac INT DEFAULT 0, Dug DOUBLE DEFAULT 0,"
    " Avans DOUBLE DEFAULT 0, Uplata DOUBLE DEFAULT 0, Datum DATETIME NULL, DatumPlacanja DATETIME NULL,"
    " Dokument VARCHAR(25) NULL, BrRac INT DEFAULT 0, magacin INT NOT NULL DEFAULT 1)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS dugovanja ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BrojDokumenta VARCHAR(50) NULL,"
    " DatumDokumenta DATE NULL, Partner INT DEFAULT 0, Iznos DECIMAL(18,2) DEFAULT 0,"
    " Uplata DECIMAL(18,2) DEFAULT 0, Osnovica DECIMAL(18,2) DEFAULT 0, PDV_OPSTI DECIMAL(18,2) DEFAULT 0,"
    " PDV_POSEBNI DECIMAL(18,2) DEFAULT 0, NeOporezivo DECIMAL(18,2) DEFAULT 0, Kontirano INT DEFAULT 0,"
    " BrojNaloga INT DEFAULT 0, KnjiznoOdobrenje INT DEFAULT 0,"
    " Veryija DATETIME DEFAULT CURRENT_TIMESTAMP, magacin INT NOT NULL DEFAULT 1)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS vip ("
    " id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, ime VARCHAR(50) NULL, id_kartice VARCHAR(50) NULL,"
    " popust DECIMAL(10,4) DEFAULT 0, vrednost BIGINT DEFAULT 0, indikator INT DEFAULT 0)" QM_TAB,

    // Staff and users
    "CREATE TABLE IF NOT EXISTS konobar ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, konobar VARCHAR(50) NULL, lozinka VARCHAR(50) NULL,"
    " Opis_mesta VARCHAR(50) NULL, Indikator INT DEFAULT 0)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS pristup ("
    " OsobaID INT DEFAULT 0, Ime VARCHAR(40) NULL, Pristup TEXT NULL, Lozinka VARCHAR(255) NULL,"
    " Indikator INT DEFAULT 0)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS tbl_zaposleni ("
    " zap_rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, zap_Ime VARCHAR(50) NULL, zap_Prezime VARCHAR(50) NULL,"
    " zap_JMBG VARCHAR(13) NULL, zap_OJ VARCHAR(13) NULL, OPIS_MESTA VARCHAR(30) NULL,"
    " zap_Aktivan INT DEFAULT 0, zap_UNOS DATETIME NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS tbl_promet ("
    " pro_rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, pro_Akcija INT DEFAULT 0, pro_Datum DATE NULL,"
    " pro_Datum_IZL DATE NULL, pro_Vreme TIME NULL, pro_Vreme_IZL TIME NULL, pro_Zaposleni INT DEFAULT 0,"
    " pro_UNOS DATETIME NULL, pro_UNOS_IZL DATETIME NULL,"
    " KEY ix_tbl_promet_zap (pro_Zaposleni, pro_Datum))" QM_TAB,

    // Settings kept in the database
    "CREATE TABLE IF NOT EXISTS firma ("
    " firma_naziv VARCHAR(50) NULL, PJ VARCHAR(50) NULL, firma_adresa VARCHAR(50) NULL,"
    " firma_pbroj VARCHAR(5) NULL, firma_grad VARCHAR(50) NULL, firma_sediste VARCHAR(50) NULL,"
    " firma_odg_lice VARCHAR(50) NULL, firma_odg_lice_telefon VARCHAR(50) NULL,"
    " firma_telefon VARCHAR(50) NULL, firma_fax VARCHAR(50) NULL, firma_email VARCHAR(50) NULL,"
    " firma_email_agencija VARCHAR(50) NULL, firma_pib VARCHAR(11) NULL, firma_matbroj VARCHAR(11) NULL,"
    " firma_sifdel VARCHAR(11) NULL, firma_vlasnik VARCHAR(30) NULL, firma_vlasnikmob VARCHAR(30) NULL,"
    " firma_sisPDV INT DEFAULT 2)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS firmatekrac ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Banka VARCHAR(50) NULL, TEKUCIRACUN VARCHAR(50) NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS demo ("
    " Oblik_Stola TINYINT NOT NULL DEFAULT 1, Font_Size_Stola TINYINT NOT NULL DEFAULT 8,"
    " Boja_Stola VARCHAR(30) NOT NULL DEFAULT '1', Boja_Stola_Zauzet VARCHAR(30) NOT NULL DEFAULT '1',"
    " Font_Boja_Stola VARCHAR(30) NOT NULL DEFAULT '1', Font_Ime_Stola VARCHAR(30) NOT NULL DEFAULT 'Verdana',"
    " HappyHour TINYINT NOT NULL DEFAULT 0, HappyFrom TIME NULL, HappyTo TIME NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS password ("
    " Servis VARCHAR(50) NULL, Storno VARCHAR(50) NULL, BrisanjeStavke VARCHAR(255) NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS notes (note1 TEXT NULL, note2 TEXT NULL, note3 TEXT NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS dugme ("
    " rbr INT DEFAULT 0, Dugme VARCHAR(17) NULL, SifraArtikla INT DEFAULT 0, KEY ix_dugme_rbr (rbr))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS pice (Broj INT DEFAULT 0, Pice VARCHAR(17) NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS hrana (Broj INT DEFAULT 0, Hrana VARCHAR(17) NULL)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS blu_plu ("
    " DESCRIPTION VARCHAR(40) NULL, PRICE DECIMAL(18,2) DEFAULT 0, MAX_VALUE DECIMAL(18,2) DEFAULT 0,"
    " VAT_CODE INT DEFAULT 0, ONE_ITEM INT DEFAULT 0, DEPARTMENT INT DEFAULT 0, MES_TYPE INT DEFAULT 0,"
    " ART_TYPE INT DEFAULT 0, BAR_CODE VARCHAR(12) NULL, INVENTARY DECIMAL(18,2) DEFAULT 0,"
    " BrojKase INT DEFAULT 0)" QM_TAB,

    // Counters
    "CREATE TABLE IF NOT EXISTS broj ("
    " BrojPrijemnica INT DEFAULT 0, BrojOtpisa INT DEFAULT 0, Nivelacija INT DEFAULT 0,"
    " Artikal INT DEFAULT 0, Gotovinski INT DEFAULT 0, Faktura INT DEFAULT 0, Zadyzenje INT DEFAULT 0,"
    " PocStanje INT DEFAULT 0, Predracun INT DEFAULT 0,"
    // The database's generation: a reset of its documents counts it up, so
    // what was kept outside the database by bill number (the tills' journal
    // files) is told apart from a new bill of the same number.
    " Generacija INT NOT NULL DEFAULT 0)" QM_TAB,

    "CREATE TABLE IF NOT EXISTS cmd ("
    " Broj_Kase INT NOT NULL, BrojCMD INT DEFAULT 0, BrojCMDServis INT DEFAULT 0,"
    " HCPArt INT DEFAULT 100000, HCPRac INT DEFAULT 100000, HCPKom INT DEFAULT 100000,"
    " HCPTxt INT DEFAULT 100000, EIBon INT DEFAULT 0, UNIQUE KEY ux_cmd_kasa (Broj_Kase))" QM_TAB,

    // Fiscal receipts issued for a bill the database did not record, as the
    // tills' local journals hand them over (kod/uredjaj/zajednicko/naplata_dnevnik.h).
    // Naplacen: the bill that holds the items paid after it; 0 while it warns.
    "CREATE TABLE IF NOT EXISTS naplata_dnevnik ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Kada DATETIME NOT NULL, Racun INT NOT NULL,"
    " STO INT DEFAULT 0, BrojKase INT NOT NULL, FajlArtikala VARCHAR(100) NULL,"
    " FajlRacuna VARCHAR(100) NOT NULL, Razlog TEXT NULL, Naplacen INT NOT NULL DEFAULT 0,"
    " UNIQUE KEY ux_naplata_dnevnik (BrojKase, FajlRacuna, Racun),"
    " KEY ix_naplata_dnevnik_racun (Racun, Naplacen))" QM_TAB,
};

#undef QM_TAB

// Indexes added after their tables were first made: a database made before
// gets them too.
const char* const INDEKSI[] = {
    "CREATE INDEX IF NOT EXISTS ix_rezervacije_datum ON rezervacije (Datum, BrojStola)",
    // The stock check's items of bills on hold.
    "CREATE INDEX IF NOT EXISTS ix_stavke_cekanje_roba ON zaduzenjestavke (Cekanje, SifraRobe)",
};

// Every change of a promet row moves lager_stanje by the same amount in the
// same statement, hence the same transaction: the balance cannot be out of
// step with the rows, whoever writes them.
#define QM_LAGER_DODAJ \
    " ON DUPLICATE KEY UPDATE Stanje = Stanje + VALUES(Stanje), Ulaz = Ulaz + VALUES(Ulaz)," \
    " Izlaz = Izlaz + VALUES(Izlaz), Redova = Redova + VALUES(Redova)," \
    " UlazNivelacija = UlazNivelacija + VALUES(UlazNivelacija), IzlazNivelacija = IzlazNivelacija + VALUES(IzlazNivelacija)"
// The row's values: (SifraRobe, Stanje, Ulaz, Izlaz, Redova, UlazNivelacija,
// IzlazNivelacija), `z` the sign.  IF on a NULL TipDok takes the row as left
// out, as the book's `TipDok <> 300` does.
#define QM_LAGER_RED(r, z) \
    "(" r ".SifraRobe, " z "(COALESCE(" r ".UlazKol, 0) - COALESCE(" r ".IzlazKol, 0)), " z "COALESCE(" r ".UlazKol, 0), " \
    z "COALESCE(" r ".IzlazKol, 0), " z "1, IF(" r ".TipDok <> 300, 0, " z "COALESCE(" r ".UlazKol, 0)), " \
    "IF(" r ".TipDok <> 300, 0, " z "COALESCE(" r ".IzlazKol, 0)))"
#define QM_LAGER_UNOS " INSERT INTO lager_stanje (SifraRobe, Stanje, Ulaz, Izlaz, Redova, UlazNivelacija, IzlazNivelacija) VALUES "
const char* const OKIDACI[][2] = {
    {"promet_lager_ai",
     "CREATE TRIGGER promet_lager_ai AFTER INSERT ON promet FOR EACH ROW" QM_LAGER_UNOS QM_LAGER_RED("NEW", "")
         QM_LAGER_DODAJ},
    {"promet_lager_ad",
     "CREATE TRIGGER promet_lager_ad AFTER DELETE ON promet FOR EACH ROW" QM_LAGER_UNOS QM_LAGER_RED("OLD", "-")
         QM_LAGER_DODAJ},
    {"promet_lager_au",
     "CREATE TRIGGER promet_lager_au AFTER UPDATE ON promet FOR EACH ROW" QM_LAGER_UNOS QM_LAGER_RED("OLD", "-")
         ", " QM_LAGER_RED("NEW", "") QM_LAGER_DODAJ},
};
#undef QM_LAGER_UNOS
#undef QM_LAGER_RED
#undef QM_LAGER_DODAJ

// The kept sums of sales (prodaja_minut, prodaja_sat, prodaja_dan,
// prodaja_mesec, promet_stolova, promet_operatera) move with every change of what they
// count: an item written, changed in bill, article, price, quantity or
// table, or deleted; a bill made, deleted, or changed in number, storno,
// hold, the minute of its entry time, its date or part of the day, and for
// the waiters' sums in its collecting waiter, amounts or representation.
// A change of anything else (printed, a note) does nothing.  The triggers
// only append what changed to prodaja_promene and prodaja_racuni_promene,
// in the same statement; they never update a shared row.  (Updating the
// sums in place made tills deadlock: two bills of one minute or hour take
// the sums' rows in the order their items are written, and a waiter writes
// them in any order.)  An item's bill is read by a plain SELECT, without a
// lock (an item written at one till does not wait for a bill another till
// holds): the changes stay exact because the writers of one bill take
// turns on its row (kod/posao/zajednicko/otvoreni_racun.h).  Each sum
// takes from the changes what it counts (saberiProdaju).
// An item is appended with its bill when the bill is not storno.
#define QM_PRODAJA_BROJI(h) "(" h ".Storno = 0)"
// The bill's date and time as the business-day windows read it.
#define QM_PRODAJA_VREME(h) "TIMESTAMP(" h ".DatumDokumenta, IFNULL(" h ".VremeDokumenta, '00:00:00'))"
#define QM_PRODAJA_DATUM(h) "DATE(" QM_PRODAJA_VREME(h) ")"
#define QM_PRODAJA_DEO(h) "IFNULL(HOUR(" QM_PRODAJA_VREME(h) ") >= 6, 0)"
// The bill's columns of a change: entry minute, date, part of the day, hold.
#define QM_PRODAJA_RACUN_KOLONE(h) \
    "SUBSTRING(" h ".UNETO, 12, 5), " QM_PRODAJA_DATUM(h) ", " QM_PRODAJA_DEO(h) ", IF(" h ".NaCekanju = 0, 0, 1)"
// The item's columns, `z` the sign.
#define QM_PRODAJA_STAVKA_KOLONE(s, z) \
    s ".SifraRobe, " s ".Cena IS NULL, COALESCE(" s ".Cena, 0), " z "CAST(COALESCE(" s ".Kolicina, 0) AS DECIMAL(38,12)), " \
    z "(" s ".Kolicina IS NOT NULL), " z "1, " s ".STO, " z "CAST(COALESCE(" s ".Cena * " s ".Kolicina, 0) AS DECIMAL(38,12)), " \
    z "(" s ".Cena * " s ".Kolicina IS NOT NULL)"
#define QM_PRODAJA_KOLONE \
    " INSERT INTO prodaja_promene (Vreme, Datum, Deo, Cekanje, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova, STO, Iznos, Iznosa)"
// The pairs of bill `h` and item `s` that `izvor` (FROM ...) gives.
#define QM_PRODAJA_UNOS(h, s, z, izvor) \
    QM_PRODAJA_KOLONE " SELECT " QM_PRODAJA_RACUN_KOLONE(h) ", " QM_PRODAJA_STAVKA_KOLONE(s, z) " " izvor ";"
// The item `s` (NEW or OLD) with its bill: the bill read by a plain SELECT
// into variables, then one row; a number used by two bills counts pair by
// pair.  (The trigger declares the variables.)
#define QM_PRODAJA_STAVKA(s, z) \
    " SELECT COUNT(*), MIN(SUBSTRING(z.UNETO, 12, 5)), MIN(" QM_PRODAJA_DATUM("z") "), MIN(" QM_PRODAJA_DEO("z") ")," \
    " MIN(IF(z.NaCekanju = 0, 0, 1)) INTO n, v, d, e, c FROM zaduzenje z" \
    " WHERE z.BrojDokumenta = " s ".BrojDokumenta AND " QM_PRODAJA_BROJI("z") ";" \
    " IF n = 1 THEN" QM_PRODAJA_KOLONE " VALUES (v, d, e, c, " QM_PRODAJA_STAVKA_KOLONE(s, z) ");" \
    " ELSEIF n > 1 THEN" QM_PRODAJA_UNOS("z", s, z, "FROM zaduzenje z WHERE z.BrojDokumenta = " s ".BrojDokumenta AND " QM_PRODAJA_BROJI("z")) \
    " END IF;"
#define QM_PRODAJA_PROMENLJIVE " BEGIN DECLARE v CHAR(5); DECLARE d DATE; DECLARE e, c TINYINT; DECLARE n INT;"
// The bill `h` (NEW or OLD) with its items, when it counts.
#define QM_PRODAJA_RACUN(h, z) \
    " IF " QM_PRODAJA_BROJI(h) " THEN" \
    QM_PRODAJA_UNOS(h, "s", z, "FROM zaduzenjestavke s WHERE s.BrojDokumenta = " h ".BrojDokumenta") \
    " END IF;"
// The bill `h` for the waiters' sums: not storno, not representation, dated.
#define QM_PRODAJA_IZNOS(h, kolona, z) z "CAST(COALESCE(" h "." kolona ", 0) AS DECIMAL(38,12)), "
#define QM_PRODAJA_NAPLATA(h, z) \
    " IF " h ".Storno = 0 AND " h ".Reprezentacija = 0 AND " h ".DatumDokumenta IS NOT NULL THEN" \
    " INSERT INTO prodaja_racuni_promene (Datum, Deo, RacunNaplatio, Ukupno, NaCekanju, Kes, Kartica, Cek, Racuna)" \
    " VALUES (" QM_PRODAJA_DATUM(h) ", " QM_PRODAJA_DEO(h) ", " h ".RacunNaplatio, " QM_PRODAJA_IZNOS(h, "Ukupno", z) \
    QM_PRODAJA_IZNOS(h, "NaCekanju", z) QM_PRODAJA_IZNOS(h, "Kes", z) QM_PRODAJA_IZNOS(h, "Kartica", z) \
    QM_PRODAJA_IZNOS(h, "Cek", z) z "1); END IF;"
// What the items' sums read of a bill, and what the waiters' sums read.
#define QM_PRODAJA_ISTO(a, b) "(" a " <=> " b ")"
#define QM_PRODAJA_ISTI_DAN \
    QM_PRODAJA_ISTO(QM_PRODAJA_DATUM("OLD"), QM_PRODAJA_DATUM("NEW")) " AND " \
    QM_PRODAJA_ISTO(QM_PRODAJA_DEO("OLD"), QM_PRODAJA_DEO("NEW"))
#define QM_PRODAJA_ISTE_STAVKE \
    "OLD.BrojDokumenta <=> NEW.BrojDokumenta AND OLD.Storno <=> NEW.Storno AND (OLD.NaCekanju = 0) <=> (NEW.NaCekanju = 0)" \
    " AND SUBSTRING(OLD.UNETO, 12, 5) <=> SUBSTRING(NEW.UNETO, 12, 5) AND " QM_PRODAJA_ISTI_DAN
#define QM_PRODAJA_ISTA_NAPLATA \
    "OLD.Storno <=> NEW.Storno AND OLD.Reprezentacija <=> NEW.Reprezentacija AND OLD.RacunNaplatio <=> NEW.RacunNaplatio" \
    " AND OLD.Ukupno <=> NEW.Ukupno AND OLD.NaCekanju <=> NEW.NaCekanju AND OLD.Kes <=> NEW.Kes" \
    " AND OLD.Kartica <=> NEW.Kartica AND OLD.Cek <=> NEW.Cek AND " QM_PRODAJA_ISTI_DAN
// (Named apart from the triggers of older schemas, which napraviOkidace
// drops.)
const char* const OKIDACI_PRODAJE[][2] = {
    {"zaduzenjestavke_zbir_ai",
     "CREATE TRIGGER zaduzenjestavke_zbir_ai AFTER INSERT ON zaduzenjestavke FOR EACH ROW" QM_PRODAJA_PROMENLJIVE
         QM_PRODAJA_STAVKA("NEW", "") " END"},
    {"zaduzenjestavke_zbir_ad",
     "CREATE TRIGGER zaduzenjestavke_zbir_ad AFTER DELETE ON zaduzenjestavke FOR EACH ROW" QM_PRODAJA_PROMENLJIVE
         QM_PRODAJA_STAVKA("OLD", "-") " END"},
    {"zaduzenjestavke_zbir_au",
     "CREATE TRIGGER zaduzenjestavke_zbir_au AFTER UPDATE ON zaduzenjestavke FOR EACH ROW" QM_PRODAJA_PROMENLJIVE
     " IF NOT (OLD.BrojDokumenta <=> NEW.BrojDokumenta AND OLD.SifraRobe <=> NEW.SifraRobe AND OLD.Cena <=> NEW.Cena"
     " AND OLD.Kolicina <=> NEW.Kolicina AND OLD.STO <=> NEW.STO) THEN" QM_PRODAJA_STAVKA("OLD", "-")
         QM_PRODAJA_STAVKA("NEW", "") " END IF; END"},
    {"zaduzenje_zbir_ai",
     "CREATE TRIGGER zaduzenje_zbir_ai AFTER INSERT ON zaduzenje FOR EACH ROW BEGIN" QM_PRODAJA_RACUN("NEW", "")
         QM_PRODAJA_NAPLATA("NEW", "") " END"},
    {"zaduzenje_zbir_ad",
     "CREATE TRIGGER zaduzenje_zbir_ad AFTER DELETE ON zaduzenje FOR EACH ROW BEGIN" QM_PRODAJA_RACUN("OLD", "-")
         QM_PRODAJA_NAPLATA("OLD", "-") " END"},
    {"zaduzenje_zbir_au",
     "CREATE TRIGGER zaduzenje_zbir_au AFTER UPDATE ON zaduzenje FOR EACH ROW BEGIN"
     " IF NOT (" QM_PRODAJA_ISTE_STAVKE ") THEN" QM_PRODAJA_RACUN("OLD", "-") QM_PRODAJA_RACUN("NEW", "") " END IF;"
     " IF NOT (" QM_PRODAJA_ISTA_NAPLATA ") THEN" QM_PRODAJA_NAPLATA("OLD", "-") QM_PRODAJA_NAPLATA("NEW", "")
     " END IF; END"},
};
// The triggers of older databases: those that updated the sums in place,
// and those that kept the time view's sums alone.
const char* const STARI_OKIDACI_PRODAJE[] = {
    "zaduzenjestavke_prodaja_ai", "zaduzenjestavke_prodaja_ad", "zaduzenjestavke_prodaja_au",
    "zaduzenje_prodaja_ai",       "zaduzenje_prodaja_ad",       "zaduzenje_prodaja_au",
    "zaduzenjestavke_promene_ai", "zaduzenjestavke_promene_ad", "zaduzenjestavke_promene_au",
    "zaduzenje_promene_ai",       "zaduzenje_promene_ad",       "zaduzenje_promene_au",
};
// The sums counted anew from the rows, under a lock that keeps every writer
// out meanwhile.
const char* const BRAVA_PRODAJE =
    "LOCK TABLES zaduzenje READ, zaduzenjestavke READ, prodaja_promene WRITE, prodaja_racuni_promene WRITE,"
    " prodaja_minut WRITE, prodaja_sat WRITE, prodaja_dan WRITE, prodaja_mesec WRITE, promet_stolova WRITE,"
    " promet_operatera WRITE";
const char* const SABERI_PRODAJU[] = {
    "DELETE FROM prodaja_promene",
    "DELETE FROM prodaja_racuni_promene",
    "DELETE FROM prodaja_minut",
    "DELETE FROM prodaja_sat",
    "DELETE FROM prodaja_dan",
    "DELETE FROM prodaja_mesec",
    "DELETE FROM promet_stolova",
    "DELETE FROM promet_operatera",
    "INSERT INTO prodaja_minut (Vreme, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT SUBSTRING(zaduzenje.UNETO, 12, 5), zaduzenjestavke.SifraRobe, zaduzenjestavke.Cena IS NULL,"
    " COALESCE(zaduzenjestavke.Cena, 0), SUM(CAST(COALESCE(zaduzenjestavke.Kolicina, 0) AS DECIMAL(38,12))),"
    " COUNT(zaduzenjestavke.Kolicina), COUNT(*)"
    " FROM zaduzenje INNER JOIN zaduzenjestavke ON zaduzenjestavke.BrojDokumenta = zaduzenje.BrojDokumenta"
    " WHERE zaduzenje.Storno = 0 AND zaduzenje.NaCekanju = 0 AND zaduzenje.UNETO IS NOT NULL"
    " AND zaduzenjestavke.SifraRobe IS NOT NULL GROUP BY 1, 2, 3, 4",
    "INSERT INTO prodaja_sat (Sat, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT LEFT(Vreme, 2), SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada), SUM(Redova)"
    " FROM prodaja_minut GROUP BY 1, 2, 3, 4",
    "INSERT INTO prodaja_dan (Datum, Deo, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT " QM_PRODAJA_DATUM("zaduzenje") ", " QM_PRODAJA_DEO("zaduzenje") ", zaduzenjestavke.SifraRobe,"
    " zaduzenjestavke.Cena IS NULL, COALESCE(zaduzenjestavke.Cena, 0),"
    " SUM(CAST(COALESCE(zaduzenjestavke.Kolicina, 0) AS DECIMAL(38,12))), COUNT(zaduzenjestavke.Kolicina), COUNT(*)"
    " FROM zaduzenje INNER JOIN zaduzenjestavke ON zaduzenjestavke.BrojDokumenta = zaduzenje.BrojDokumenta"
    " WHERE zaduzenje.Storno = 0 AND zaduzenje.NaCekanju = 0 AND zaduzenje.DatumDokumenta IS NOT NULL"
    " AND zaduzenjestavke.SifraRobe IS NOT NULL GROUP BY 1, 2, 3, 4, 5",
    "INSERT INTO prodaja_mesec (Mesec, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT Datum - INTERVAL (DAYOFMONTH(Datum) - 1) DAY, SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada),"
    " SUM(Redova) FROM prodaja_dan GROUP BY 1, 2, 3, 4",
    "INSERT INTO promet_stolova (Datum, Deo, BezStola, STO, Iznos, Iznosa, Redova)"
    " SELECT " QM_PRODAJA_DATUM("zaduzenje") ", " QM_PRODAJA_DEO("zaduzenje") ", zaduzenjestavke.STO IS NULL,"
    " COALESCE(zaduzenjestavke.STO, 0),"
    " SUM(CAST(COALESCE(zaduzenjestavke.Cena * zaduzenjestavke.Kolicina, 0) AS DECIMAL(38,12))),"
    " COUNT(zaduzenjestavke.Cena * zaduzenjestavke.Kolicina), COUNT(*)"
    " FROM zaduzenje INNER JOIN zaduzenjestavke ON zaduzenjestavke.BrojDokumenta = zaduzenje.BrojDokumenta"
    " WHERE zaduzenje.Storno = 0 AND zaduzenje.DatumDokumenta IS NOT NULL GROUP BY 1, 2, 3, 4",
    "INSERT INTO promet_operatera (Datum, Deo, BezKonobara, RacunNaplatio, Ukupno, NaCekanju, Kes, Kartica, Cek, Racuna)"
    " SELECT " QM_PRODAJA_DATUM("zaduzenje") ", " QM_PRODAJA_DEO("zaduzenje") ", RacunNaplatio IS NULL,"
    " COALESCE(RacunNaplatio, 0), SUM(CAST(COALESCE(Ukupno, 0) AS DECIMAL(38,12))),"
    " SUM(CAST(COALESCE(NaCekanju, 0) AS DECIMAL(38,12))), SUM(CAST(COALESCE(Kes, 0) AS DECIMAL(38,12))),"
    " SUM(CAST(COALESCE(Kartica, 0) AS DECIMAL(38,12))), SUM(CAST(COALESCE(Cek, 0) AS DECIMAL(38,12))), COUNT(*)"
    " FROM zaduzenje WHERE Storno = 0 AND Reprezentacija = 0 AND DatumDokumenta IS NOT NULL GROUP BY 1, 2, 3, 4",
};
#undef QM_PRODAJA_ISTA_NAPLATA
#undef QM_PRODAJA_ISTE_STAVKE
#undef QM_PRODAJA_ISTI_DAN
#undef QM_PRODAJA_ISTO
#undef QM_PRODAJA_NAPLATA
#undef QM_PRODAJA_IZNOS
#undef QM_PRODAJA_RACUN
#undef QM_PRODAJA_PROMENLJIVE
#undef QM_PRODAJA_STAVKA
#undef QM_PRODAJA_UNOS
#undef QM_PRODAJA_KOLONE
#undef QM_PRODAJA_STAVKA_KOLONE
#undef QM_PRODAJA_RACUN_KOLONE
#undef QM_PRODAJA_DEO
#undef QM_PRODAJA_DATUM
#undef QM_PRODAJA_VREME
#undef QM_PRODAJA_BROJI

// A database whose lager_stanje was made before it kept all of Ulaz, Izlaz,
// Redova and the price changes' sums gets the columns, and its triggers
// (which keep fewer) are dropped to be made again below with the sums
// counted anew.
void dopuniLagerStanje(const QSqlDatabase& db)
{
    QSqlQuery k = Baza::izvrsi(db, QStringLiteral(
        "SHOW COLUMNS FROM lager_stanje WHERE Field IN ('Ulaz', 'Izlaz', 'Redova', 'UlazNivelacija', 'IzlazNivelacija')"));
    int ima = 0;
    while (k.next())
        ++ima;
    if (ima == 5)
        return;
    Baza::izvrsi(db, QStringLiteral(
        "ALTER TABLE lager_stanje ADD COLUMN IF NOT EXISTS Ulaz DECIMAL(38,12) NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS Izlaz DECIMAL(38,12) NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS Redova INT NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS UlazNivelacija DECIMAL(38,12) NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS IzlazNivelacija DECIMAL(38,12) NOT NULL DEFAULT 0"));
    for (const auto& o : OKIDACI)
        Baza::izvrsi(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QString::fromLatin1(o[0])));
}

// The changes table of a database made when it fed the time view alone
// gets the columns of the other sums (its rows, if any, are counted anew
// with the triggers that replace the old ones).
void dopuniProdajaPromene(const QSqlDatabase& db)
{
    QSqlQuery k = Baza::izvrsi(db, QStringLiteral("SHOW COLUMNS FROM prodaja_promene WHERE Field = 'Iznosa'"));
    if (k.next())
        return;
    Baza::izvrsi(db, QStringLiteral(
        "ALTER TABLE prodaja_promene MODIFY Vreme CHAR(5) NULL, MODIFY SifraRobe INT NULL,"
        " ADD COLUMN IF NOT EXISTS Datum DATE NULL, ADD COLUMN IF NOT EXISTS Deo TINYINT NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS Cekanje TINYINT NOT NULL DEFAULT 0, ADD COLUMN IF NOT EXISTS STO INT NULL,"
        " ADD COLUMN IF NOT EXISTS Iznos DECIMAL(38,12) NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS Iznosa INT NOT NULL DEFAULT 0"));
}

// The price layers of an open bill (the VIP card's discount, the web
// surcharge) are kept on its header: a database made before gets the two
// columns, looked up first so that a database that has them takes no lock.
void dopuniZaduzenje(const QSqlDatabase& db)
{
    if (Baza::vrednost(db, QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
            " AND TABLE_NAME = 'zaduzenje' AND COLUMN_NAME IN ('VipKartica', 'SlojeviCena')")).toInt() == 2)
        return;
    Baza::izvrsi(db, QStringLiteral(
        "ALTER TABLE zaduzenje ADD COLUMN IF NOT EXISTS VipKartica INT NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS SlojeviCena TEXT NULL"));
}

// A database made before gets the prices a percentage change set beside
// those it replaced (its kept rows, without them, restore as they did) and
// the generation of its documents (its journal lines are of generation 0);
// looked up first so that a database that has them takes no lock.
void dopuniKolone(const QSqlDatabase& db)
{
    const auto ima = [&db](const char* tabela, const char* kolona) {
        return Baza::vrednost(db, QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
            " AND TABLE_NAME = :T AND COLUMN_NAME = :K"),
            {{QStringLiteral("T"), QString::fromLatin1(tabela)}, {QStringLiteral("K"), QString::fromLatin1(kolona)}})
            .toInt() == 1;
    };
    if (!ima("cene_prethodne", "CenaDnevnaNova"))
        Baza::izvrsi(db, QStringLiteral(
            "ALTER TABLE cene_prethodne ADD COLUMN IF NOT EXISTS MPCenaNova DOUBLE NULL,"
            " ADD COLUMN IF NOT EXISTS CenaNova DOUBLE NULL, ADD COLUMN IF NOT EXISTS CenaDnevnaNova DOUBLE NULL"));
    if (!ima("broj", "Generacija"))
        Baza::izvrsi(db, QStringLiteral("ALTER TABLE broj ADD COLUMN IF NOT EXISTS Generacija INT NOT NULL DEFAULT 0"));
}

// The triggers of a kept sum, once.  One that is there already refuses to
// be made again (1359); when any was missing, the sums are counted anew
// from the rows (`saberi`) under a lock (`brava`) that keeps every writer
// out meanwhile, so rows written before a trigger existed are counted too.
// (information_schema is not asked: its trigger view takes the server's
// temporary tables, which tills making their schema at the same moment trip
// over.)  The sums are of the rows' decimals, as the triggers add them:
// exact in any order.
void okidaciZbira(const QSqlDatabase& db, std::span<const char* const[2]> okidaci, const char* brava,
                  std::span<const char* const> saberi)
{
    bool novi = false;
    for (const auto& o : okidaci) {
        try {
            Baza::izvrsi(db, QString::fromLatin1(o[1]));
            novi = true;
        } catch (const BazaGreska& e) {
            if (e.kod() != 1359)
                throw;
        }
    }
    if (!novi)
        return;
    Baza::izvrsi(db, QString::fromLatin1(brava));
    try {
        for (const char* sql : saberi)
            Baza::izvrsi(db, QString::fromLatin1(sql));
    } catch (...) {
        Baza::izvrsi(db, QStringLiteral("UNLOCK TABLES"));
        throw;
    }
    Baza::izvrsi(db, QStringLiteral("UNLOCK TABLES"));
}

// The stock card's sums (kartica_robe) follow every change of a movement in
// what the card shows: an article, date, price, book price, VAT rate or
// quantity written, changed or deleted.  As with the sales' sums, the
// triggers only append to kartica_promene (two tills booking the same
// article on the same day never wait on one shared row), and saberiKarticu
// folds the changes in.
// The movement `r` (NEW or OLD) as a change, `z` the sign.
#define QM_KARTICA_RED(r, z) \
    "(" r ".SifraRobe, COALESCE(" r ".DatumDok, '1000-01-01'), COALESCE(" r ".Cena, 0), COALESCE(" r ".KnjigovCena, 0)," \
    " COALESCE(" r ".PDV, 0), (" r ".DatumDok IS NULL) | (" r ".Cena IS NULL) << 1 | (" r ".KnjigovCena IS NULL) << 2" \
    " | (" r ".PDV IS NULL) << 3, " z "CAST(COALESCE(" r ".UlazKol, 0) AS DECIMAL(38,12)), " \
    z "CAST(COALESCE(" r ".IzlazKol, 0) AS DECIMAL(38,12)), " z "(" r ".UlazKol IS NOT NULL), " \
    z "(" r ".IzlazKol IS NOT NULL), " z "1)"
#define QM_KARTICA_UNOS \
    " INSERT INTO kartica_promene (SifraRobe, Datum, Cena, KnjigovCena, PDV, Nule, Ulaz, Izlaz, Ulaza, Izlaza, Redova) VALUES "
const char* const OKIDACI_KARTICE[][2] = {
    {"promet_kartica_ai",
     "CREATE TRIGGER promet_kartica_ai AFTER INSERT ON promet FOR EACH ROW" QM_KARTICA_UNOS QM_KARTICA_RED("NEW", "")},
    {"promet_kartica_ad",
     "CREATE TRIGGER promet_kartica_ad AFTER DELETE ON promet FOR EACH ROW" QM_KARTICA_UNOS QM_KARTICA_RED("OLD", "-")},
    {"promet_kartica_au",
     "CREATE TRIGGER promet_kartica_au AFTER UPDATE ON promet FOR EACH ROW BEGIN"
     " IF NOT (OLD.SifraRobe <=> NEW.SifraRobe AND OLD.DatumDok <=> NEW.DatumDok AND OLD.Cena <=> NEW.Cena"
     " AND OLD.KnjigovCena <=> NEW.KnjigovCena AND OLD.PDV <=> NEW.PDV AND OLD.UlazKol <=> NEW.UlazKol"
     " AND OLD.IzlazKol <=> NEW.IzlazKol) THEN" QM_KARTICA_UNOS QM_KARTICA_RED("OLD", "-") ", " QM_KARTICA_RED("NEW", "")
     "; END IF; END"},
};
#undef QM_KARTICA_UNOS
#undef QM_KARTICA_RED
#define QM_KARTICA_KOLONE "kartica_robe (SifraRobe, Datum, Cena, KnjigovCena, PDV, Nule, Ulaz, Izlaz, Ulaza, Izlaza, Redova)"
// A row of the card's sums (or of its changes) as its month's: the first
// day of the month, an undated one kept as it is.
#define QM_KARTICA_MESEC \
    "SifraRobe, IF(Nule & 1, Datum, Datum - INTERVAL DAYOFMONTH(Datum) - 1 DAY), KnjigovCena, Nule & 5," \
    " SUM(Ulaz), SUM(Izlaz), SUM(Redova)"
#define QM_KARTICA_MESEC_KOLONE "INSERT INTO kartica_mesec (SifraRobe, Mesec, KnjigovCena, Nule, Ulaz, Izlaz, Redova) SELECT "
// The month sums counted from the card's (kartica_robe counted or folded).
#define QM_KARTICA_MESECI QM_KARTICA_MESEC_KOLONE QM_KARTICA_MESEC " FROM kartica_robe GROUP BY 1, 4, 3, 2"
// A row of the month sums (or of the card's changes, `d` their date) as its
// year's.
#define QM_KARTICA_GODINA(d) \
    "IF(Nule & 1, " d ", MAKEDATE(YEAR(" d "), 1)), SifraRobe, Nule & 1, SUM(Ulaz), SUM(Izlaz), SUM(Redova)"
#define QM_KARTICA_GODINA_KOLONE "INSERT INTO kartica_godina (Godina, SifraRobe, Nule, Ulaz, Izlaz, Redova) SELECT "
#define QM_KARTICA_GODINE QM_KARTICA_GODINA_KOLONE QM_KARTICA_GODINA("Mesec") " FROM kartica_mesec GROUP BY 1, 2, 3"
// (Grouped by the movements' own columns, a NULL apart from a 0 as the card
// has it, in the order of ix_promet_kartica: the count reads that index
// once, without a temporary table.)
const char* const SABERI_KARTICE[] = {
    "DELETE FROM kartica_promene",
    "DELETE FROM kartica_robe",
    "INSERT INTO " QM_KARTICA_KOLONE
    " SELECT SifraRobe, COALESCE(DatumDok, '1000-01-01'), COALESCE(Cena, 0), COALESCE(KnjigovCena, 0), COALESCE(PDV, 0),"
    " (DatumDok IS NULL) | (Cena IS NULL) << 1 | (KnjigovCena IS NULL) << 2 | (PDV IS NULL) << 3,"
    " SUM(CAST(COALESCE(UlazKol, 0) AS DECIMAL(38,12))), SUM(CAST(COALESCE(IzlazKol, 0) AS DECIMAL(38,12))),"
    " COUNT(UlazKol), COUNT(IzlazKol), COUNT(*) FROM promet WHERE SifraRobe IS NOT NULL"
    " GROUP BY SifraRobe, DatumDok, Cena, KnjigovCena, PDV",
    "DELETE FROM kartica_mesec",
    QM_KARTICA_MESECI,
    "DELETE FROM kartica_godina",
    QM_KARTICA_GODINE,
};
// What the card's sums take from a batch of changes (%1: their Ids).
const char* const SABERI_PROMENE_KARTICE[] = {
    "INSERT INTO " QM_KARTICA_KOLONE
    " SELECT SifraRobe, Datum, Cena, KnjigovCena, PDV, Nule, SUM(Ulaz), SUM(Izlaz), SUM(Ulaza), SUM(Izlaza), SUM(Redova)"
    " FROM kartica_promene WHERE Id IN (%1) AND SifraRobe IS NOT NULL GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6"
    " ON DUPLICATE KEY UPDATE kartica_robe.Ulaz = kartica_robe.Ulaz + VALUES(Ulaz),"
    " kartica_robe.Izlaz = kartica_robe.Izlaz + VALUES(Izlaz), kartica_robe.Ulaza = kartica_robe.Ulaza + VALUES(Ulaza),"
    " kartica_robe.Izlaza = kartica_robe.Izlaza + VALUES(Izlaza), kartica_robe.Redova = kartica_robe.Redova + VALUES(Redova)",
    QM_KARTICA_MESEC_KOLONE QM_KARTICA_MESEC
    " FROM kartica_promene WHERE Id IN (%1) AND SifraRobe IS NOT NULL GROUP BY 1, 4, 3, 2 ORDER BY 1, 4, 3, 2"
    " ON DUPLICATE KEY UPDATE kartica_mesec.Ulaz = kartica_mesec.Ulaz + VALUES(Ulaz),"
    " kartica_mesec.Izlaz = kartica_mesec.Izlaz + VALUES(Izlaz), kartica_mesec.Redova = kartica_mesec.Redova + VALUES(Redova)",
    QM_KARTICA_GODINA_KOLONE QM_KARTICA_GODINA("Datum")
    " FROM kartica_promene WHERE Id IN (%1) AND SifraRobe IS NOT NULL GROUP BY 1, 2, 3 ORDER BY 1, 2, 3"
    " ON DUPLICATE KEY UPDATE kartica_godina.Ulaz = kartica_godina.Ulaz + VALUES(Ulaz),"
    " kartica_godina.Izlaz = kartica_godina.Izlaz + VALUES(Izlaz), kartica_godina.Redova = kartica_godina.Redova + VALUES(Redova)",
};
#undef QM_KARTICA_KOLONE

// The stock card's triggers, and its sums counted once when any was missing.
// A database whose card sums were kept before the month and year sums
// were gets these counted once from the card's (what waits in
// kartica_promene is folded into all of them later); looked at again under
// the lock, so two tills starting at once count them once.
void napraviOkidaceKartice(const QSqlDatabase& db)
{
    okidaciZbira(db, OKIDACI_KARTICE,
                 "LOCK TABLES promet READ, kartica_promene WRITE, kartica_robe WRITE, kartica_mesec WRITE,"
                 " kartica_godina WRITE",
                 SABERI_KARTICE);
    static const QString NEMA_ZBIROVA = QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM kartica_robe)"
        " AND NOT (EXISTS (SELECT 1 FROM kartica_mesec) AND EXISTS (SELECT 1 FROM kartica_godina))");
    if (!Baza::vrednost(db, NEMA_ZBIROVA).toBool())
        return;
    Baza::izvrsi(db, QStringLiteral("LOCK TABLES kartica_robe READ, kartica_mesec WRITE, kartica_godina WRITE"));
    try {
        if (Baza::vrednost(db, NEMA_ZBIROVA).toBool())
            for (const char* sql : {"DELETE FROM kartica_mesec", QM_KARTICA_MESECI, "DELETE FROM kartica_godina",
                                    QM_KARTICA_GODINE})
                Baza::izvrsi(db, QString::fromLatin1(sql));
    } catch (...) {
        Baza::izvrsi(db, QStringLiteral("UNLOCK TABLES"));
        throw;
    }
    Baza::izvrsi(db, QStringLiteral("UNLOCK TABLES"));
}
#undef QM_KARTICA_GODINE
#undef QM_KARTICA_GODINA_KOLONE
#undef QM_KARTICA_GODINA
#undef QM_KARTICA_MESECI
#undef QM_KARTICA_MESEC_KOLONE
#undef QM_KARTICA_MESEC

// The first item on a free table in one round trip, inside the tap's own
// transaction (the table's row locked and the bill's number taken before):
// the table names the bill, the bill's header and its item are written;
// when the table is no longer free nothing is.  Answers one row: the item's
// RBR (0: nothing written) and, with p_zaliha, the article's stock and what
// the other unpaid items and the bills on hold hold of it, read after the
// insert (the article's row was locked before, by the tap's first read).
// Its name carries its version: a changed body is a new procedure, made
// beside the old one by whichever till starts first.
void napraviProceduru(const QSqlDatabase& db)
{
    static const QString SQL = QStringLiteral(
        "CREATE PROCEDURE IF NOT EXISTS %1(p_broj INT, p_sto INT, p_datum DATE, p_vreme TIME, p_kasa INT,"
        " p_konobar INT, p_sifra INT, p_kolicina DOUBLE, p_cena DOUBLE, p_ime VARCHAR(40), p_tarifa VARCHAR(1),"
        " p_pdv DOUBLE, p_popust DOUBLE, p_stara DOUBLE, p_zaliha INT)"
        " SQL SECURITY INVOKER"
        " BEGIN"
        " DECLARE v_rbr INT DEFAULT 0;"
        " UPDATE sto SET Racun = p_broj WHERE Sro = p_sto AND Racun = 0;"
        " IF ROW_COUNT() = 1 THEN"
        " INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura)"
        " VALUES (p_broj, p_datum, p_vreme, p_kasa, p_konobar, p_sto, 1);"
        " INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, ImeRobe, Tarifa, PDV, Popust,"
        " StaraCena, KONOBAR, STO) VALUES (p_broj, p_sifra, p_kolicina, p_cena, p_ime, p_tarifa, p_pdv, p_popust,"
        " p_stara, p_konobar, p_sto);"
        " SET v_rbr = LAST_INSERT_ID();"
        " END IF;"
        " IF p_zaliha = 1 AND v_rbr <> 0 THEN SELECT v_rbr, %2, %3;"
        " ELSE SELECT v_rbr, 0, 0;"
        " END IF;"
        " END").arg(PRVI_ARTIKAL, izrazStanjaRobe(QStringLiteral("p_sifra")),
                    izrazZaduzenogRobe(QStringLiteral("p_sifra"), QStringLiteral("v_rbr")));
    Baza::izvrsi(db, SQL);
}

// The stock balances (lager_stanje) and the kept sums of sales.
void napraviOkidace(const QSqlDatabase& db)
{
    dopuniLagerStanje(db);
    static const char* const saberiLager[] = {
        "DELETE FROM lager_stanje",
        "INSERT INTO lager_stanje (SifraRobe, Stanje, Ulaz, Izlaz, Redova, UlazNivelacija, IzlazNivelacija)"
        " SELECT SifraRobe, SUM(u) - SUM(i), SUM(u), SUM(i), COUNT(*), SUM(IF(TipDok <> 300, 0, u)),"
        " SUM(IF(TipDok <> 300, 0, i)) FROM (SELECT SifraRobe, TipDok,"
        " CAST(COALESCE(UlazKol, 0) AS DECIMAL(38,12)) AS u, CAST(COALESCE(IzlazKol, 0) AS DECIMAL(38,12)) AS i"
        " FROM promet) AS p GROUP BY SifraRobe",
    };
    okidaciZbira(db, OKIDACI, "LOCK TABLES promet READ, lager_stanje WRITE", saberiLager);
    dopuniProdajaPromene(db);
    for (const char* o : STARI_OKIDACI_PRODAJE)
        Baza::izvrsi(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QString::fromLatin1(o)));
    okidaciZbira(db, OKIDACI_PRODAJE, BRAVA_PRODAJE, SABERI_PRODAJU);
    napraviOkidaceKartice(db);
    napraviProceduru(db);
}

} // namespace

void obnoviOkidace(const QSqlDatabase& db)
{
    napraviOkidace(db);
}

namespace {

// What the sums take from a batch of changes (%1: their Ids).  The items'
// sums count the items with an article of the bills not on hold (the
// time view those with an entry time, the date view those with a date);
// the tables' sums every item of a dated bill.
#define QM_ZBIR_DODAJ(t) " ON DUPLICATE KEY UPDATE " t ".Kolicina = " t ".Kolicina + VALUES(Kolicina), " \
    t ".Komada = " t ".Komada + VALUES(Komada), " t ".Redova = " t ".Redova + VALUES(Redova)"
const char* const SABERI_STAVKE[] = {
    "INSERT INTO prodaja_minut (Vreme, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT Vreme, SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada), SUM(Redova) FROM prodaja_promene"
    " WHERE Id IN (%1) AND Vreme IS NOT NULL AND Cekanje = 0 AND SifraRobe IS NOT NULL"
    " GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4" QM_ZBIR_DODAJ("prodaja_minut"),
    "INSERT INTO prodaja_sat (Sat, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT LEFT(Vreme, 2), SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada), SUM(Redova) FROM prodaja_promene"
    " WHERE Id IN (%1) AND Vreme IS NOT NULL AND Cekanje = 0 AND SifraRobe IS NOT NULL"
    " GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4" QM_ZBIR_DODAJ("prodaja_sat"),
    "INSERT INTO prodaja_dan (Datum, Deo, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT Datum, Deo, SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada), SUM(Redova) FROM prodaja_promene"
    " WHERE Id IN (%1) AND Datum IS NOT NULL AND Cekanje = 0 AND SifraRobe IS NOT NULL"
    " GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5" QM_ZBIR_DODAJ("prodaja_dan"),
    "INSERT INTO prodaja_mesec (Mesec, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT Datum - INTERVAL (DAYOFMONTH(Datum) - 1) DAY, SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada),"
    " SUM(Redova) FROM prodaja_promene"
    " WHERE Id IN (%1) AND Datum IS NOT NULL AND Cekanje = 0 AND SifraRobe IS NOT NULL"
    " GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4" QM_ZBIR_DODAJ("prodaja_mesec"),
    "INSERT INTO promet_stolova (Datum, Deo, BezStola, STO, Iznos, Iznosa, Redova)"
    " SELECT Datum, Deo, STO IS NULL, COALESCE(STO, 0), SUM(Iznos), SUM(Iznosa), SUM(Redova) FROM prodaja_promene"
    " WHERE Id IN (%1) AND Datum IS NOT NULL GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"
    " ON DUPLICATE KEY UPDATE promet_stolova.Iznos = promet_stolova.Iznos + VALUES(Iznos),"
    " promet_stolova.Iznosa = promet_stolova.Iznosa + VALUES(Iznosa),"
    " promet_stolova.Redova = promet_stolova.Redova + VALUES(Redova)",
};
#undef QM_ZBIR_DODAJ
const char* const SABERI_RACUNE[] = {
    "INSERT INTO promet_operatera (Datum, Deo, BezKonobara, RacunNaplatio, Ukupno, NaCekanju, Kes, Kartica, Cek, Racuna)"
    " SELECT Datum, Deo, RacunNaplatio IS NULL, COALESCE(RacunNaplatio, 0), SUM(Ukupno), SUM(NaCekanju), SUM(Kes),"
    " SUM(Kartica), SUM(Cek), SUM(Racuna) FROM prodaja_racuni_promene WHERE Id IN (%1)"
    " GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"
    " ON DUPLICATE KEY UPDATE promet_operatera.Ukupno = promet_operatera.Ukupno + VALUES(Ukupno),"
    " promet_operatera.NaCekanju = promet_operatera.NaCekanju + VALUES(NaCekanju),"
    " promet_operatera.Kes = promet_operatera.Kes + VALUES(Kes),"
    " promet_operatera.Kartica = promet_operatera.Kartica + VALUES(Kartica),"
    " promet_operatera.Cek = promet_operatera.Cek + VALUES(Cek),"
    " promet_operatera.Racuna = promet_operatera.Racuna + VALUES(Racuna)",
};

// A batch at a time: the rows are locked in the order of their Id (a till
// still writing one is waited for; one rolled back is gone), and exactly
// those are added and deleted.  The tills only append, so they never wait
// here; two back offices folding at once take the rows in the same order.
void saberi(const QSqlDatabase& db, const QString& promene, std::span<const char* const> zbirovi)
{
    constexpr int SERIJA = 5000;
    for (;;) {
        QStringList id;
        Baza::akcijaIliGreska(db, [&] {
            id.clear();
            QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "SELECT Id FROM %1 ORDER BY Id LIMIT %2 FOR UPDATE").arg(promene).arg(SERIJA));
            while (q.next())
                id << q.value(0).toString();
            if (id.isEmpty())
                return;
            const QString lista = id.join(QLatin1Char(','));
            for (const char* z : zbirovi)
                Baza::izvrsi(db, QString::fromLatin1(z).arg(lista));
            Baza::izvrsi(db, QStringLiteral("DELETE FROM %1 WHERE Id IN (%2)").arg(promene, lista));
        });
        if (id.size() < SERIJA)
            return;
    }
}

} // namespace

void saberiProdaju(const QSqlDatabase& db)
{
    // Whether anything waits, in one plain read (the view that finds
    // nothing pays one round trip).
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM prodaja_promene), EXISTS (SELECT 1 FROM prodaja_racuni_promene)"));
    if (!q.next())
        return;
    const bool stavke = q.value(0).toBool(), racuni = q.value(1).toBool();
    if (stavke)
        saberi(db, QStringLiteral("prodaja_promene"), SABERI_STAVKE);
    if (racuni)
        saberi(db, QStringLiteral("prodaja_racuni_promene"), SABERI_RACUNE);
}

void saberiKarticu(const QSqlDatabase& db)
{
    if (Baza::vrednost(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM kartica_promene)")).toBool())
        saberi(db, QStringLiteral("kartica_promene"), SABERI_PROMENE_KARTICE);
}


const QStringList& tabele()
{
    static const QStringList lista = [] {
        QStringList l;
        for (const char* s : TABELE)
            l.append(QString::fromUtf8(s));
        return l;
    }();
    return lista;
}

namespace {

// The name of the table a CREATE statement makes.
QString imeTabele(const QString& sql)
{
    static const QString POCETAK = QStringLiteral("CREATE TABLE IF NOT EXISTS ");
    const int od = POCETAK.size();
    return sql.mid(od, sql.indexOf(QLatin1Char(' '), od) - od);
}

// The parts of a CREATE statement's body, split at the commas outside
// parentheses and quotes.
QStringList delovi(const QString& sql)
{
    const int od = sql.indexOf(QLatin1Char('(')) + 1;
    QStringList r;
    QString deo;
    int dubina = 0;
    bool navodnik = false;
    for (int i = od; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\''))
            navodnik = !navodnik;
        else if (!navodnik && c == QLatin1Char('('))
            ++dubina;
        else if (!navodnik && c == QLatin1Char(')')) {
            if (dubina == 0)
                break;
            --dubina;
        } else if (!navodnik && dubina == 0 && c == QLatin1Char(',')) {
            r << deo.trimmed();
            deo.clear();
            continue;
        }
        deo += c;
    }
    r << deo.trimmed();
    return r;
}

} // namespace

const QStringList& imenaTabela()
{
    static const QStringList lista = [] {
        QStringList l;
        for (const QString& sql : tabele())
            l << imeTabele(sql);
        return l;
    }();
    return lista;
}

QString tabela(const QString& ime)
{
    for (const QString& sql : tabele())
        if (imeTabele(sql).compare(ime, Qt::CaseInsensitive) == 0)
            return sql;
    throw BazaGreska(QStringLiteral("Tabela %1 ne postoji u shemi").arg(ime));
}

QString kolona(const QString& imeTabele, const QString& ime)
{
    for (const QString& deo : delovi(tabela(imeTabele)))
        if (deo.section(QLatin1Char(' '), 0, 0).compare(ime, Qt::CaseInsensitive) == 0)
            return deo;
    throw BazaGreska(QStringLiteral("Kolona %1.%2 ne postoji u shemi").arg(imeTabele, ime));
}

QString porukaVelikaSlova(const QString& baza, const QStringList& tabele)
{
    return QStringLiteral(
        "Baza %1 ima tabele sa velikim slovima u imenu (%2). Napravljene su na serveru koji razlikuje "
        "velika i mala slova u imenima tabela, a ovaj server (lower_case_table_names=1) ih ne vidi. "
        "Program ne pravi nove prazne tabele pored njih: imena tih tabela treba promeniti u mala slova "
        "(RENAME TABLE na serveru pokrenutom uz lower_case_table_names=0), pa program pokrenuti ponovo.")
        .arg(baza, tabele.join(QStringLiteral(", ")));
}

const QStringList& jednoredne()
{
    static const QStringList lista{QStringLiteral("broj"), QStringLiteral("demo"),
                                   QStringLiteral("password"), QStringLiteral("firma"),
                                   QStringLiteral("notes")};
    return lista;
}

QStringList tabeleSaVelikimSlovima(const QSqlDatabase& db)
{
    // Only the name is asked for: the server then lists the files of the
    // database's folder without opening a table, so a table it cannot
    // open under its lower-case name is listed all the same.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
        " AND BINARY TABLE_NAME <> BINARY LOWER(TABLE_NAME) ORDER BY TABLE_NAME"));
    QStringList imena;
    while (q.next())
        imena << q.value(0).toString();
    return imena;
}

// Unique VIP card ids (shema_kljucevi.cpp).
void jedinstveniKodovi(const QSqlDatabase& db);
// The back office's covering indexes for a database made before (shema_kljucevi.cpp).
void pokrivajuciIndeksi(const QSqlDatabase& db);

void napravi(const QSqlDatabase& db)
{
    // Tables made on a server that told names apart by case are out of
    // sight here: making empty ones beside them would lose their data.
    if (const QStringList velika = tabeleSaVelikimSlovima(db); !velika.isEmpty())
        throw BazaGreska(porukaVelikaSlova(Baza::vrednost(db, QStringLiteral("SELECT DATABASE()")).toString(),
                                           velika));
    for (const QString& sql : tabele())
        Baza::izvrsi(db, sql);
    for (const char* sql : INDEKSI)
        Baza::izvrsi(db, QString::fromLatin1(sql));
    dopuniZaduzenje(db);
    dopuniKolone(db);
    pokrivajuciIndeksi(db);
    napraviOkidace(db);
    // Each single-row table gets its row once; a second run adds nothing.
    // Tills starting at once take the rows' locks in the same order; one
    // that meets a lock conflict runs the set-up again.
    Baza::akcijaIliGreska(db, [&] {
        for (const QString& tabela : jednoredne()) {
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 FOR UPDATE").arg(tabela);
            if (Baza::vrednost(db, sql).toInt() > 0)
                continue;
            if (tabela == QLatin1String("demo"))
                // A new database starts with the table look's default colours
                // (the columns' own default "1" is near black: unreadable tiles).
                Baza::izvrsi(db, QStringLiteral(
                    "INSERT INTO demo (Boja_Stola, Font_Boja_Stola, Boja_Stola_Zauzet) "
                    "VALUES ('$00CECECE', '$000B0B0B', '$00C8B5F9')"));
            else
                Baza::izvrsi(db, QStringLiteral("INSERT INTO %1 () VALUES ()").arg(tabela));
        }
        if (Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM magacini FOR UPDATE")).toInt() == 0)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO magacini (naziv) VALUES ('Maloprodaja')"));
    });
    jedinstveniKodovi(db);
}

} // namespace Shema
