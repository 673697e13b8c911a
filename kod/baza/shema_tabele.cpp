// The schema's tables: their CREATE statements, the indexes added after
// them, and what the rest of the program looks up in them.

#include "kod/baza/shema.h"

#include "kod/baza/baza.h"
#include "kod/baza/shema_delovi.h"

#include <QRegularExpression>

namespace Shema {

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
    " KEY ix_zaduzenje_sto (STO, Naplaceno),"
    " KEY ix_zaduzenje_cekanje (NaCekanju),"
    " KEY ix_zaduzenje_ukupno (Ukupno), KEY ix_zaduzenje_kes (Kes), KEY ix_zaduzenje_kartica (Kartica),"
    " KEY ix_zaduzenje_cek (Cek), KEY ix_zaduzenje_izdato (IZDATO_KOL), KEY ix_zaduzenje_naplatio (RacunNaplatio),"
    " KEY ix_zaduzenje_komintent (SifraKomintenta))" QM_TAB,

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

    // What the administrator's reset of the deletion log took out of it,
    // with the time of the reset (kod/posao/dokumenti/storno_racuna_posao.h).
    "CREATE TABLE IF NOT EXISTS zaduzenjestavkedelete_arhiva ("
    " ArhivaRbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
    " rbr INT DEFAULT 0, Artikal VARCHAR(50) NULL, Kolicina DOUBLE DEFAULT 0, Cena DOUBLE DEFAULT 0,"
    " Konobar_Izneo VARCHAR(50) NULL, Konobar_Obrisao VARCHAR(50) NULL, UNETO DATETIME NULL,"
    " BrDok INT DEFAULT 0, STO INT DEFAULT 0, SOBA INT DEFAULT 0, Sank INT DEFAULT 0,"
    " AdminBrisao INT DEFAULT 0, Arhivirano DATETIME NULL)" QM_TAB,

    // The fiscal receipt a settlement delivered, kept with the bill it
    // settled (kod/posao/naplata/isporuceni_racun.h): "Ponovi račun" sends
    // these lines and payments again.  Porodica: TIPKASA's first character;
    // Stavke: the receipt's lines as JSON; the payments in para.
    "CREATE TABLE IF NOT EXISTS isporuceni_racun ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BrojDokumenta INT NOT NULL, BrojKase INT NOT NULL,"
    " Porodica CHAR(1) NOT NULL, Kada DATETIME NOT NULL, Stavke MEDIUMTEXT NOT NULL,"
    " Gotovina BIGINT NOT NULL DEFAULT 0, Kartica BIGINT NOT NULL DEFAULT 0, Cek BIGINT NOT NULL DEFAULT 0,"
    " KEY ix_isporuceni_racun (BrojDokumenta))" QM_TAB,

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

    // The tables an article was sold on: the quantities and values of its
    // items per date, part of the day and the item's table, of every bill
    // not storno (hold included, as promet_stolova; Komada counts the
    // quantities not NULL, Iznosa the values), and the same per calendar
    // month (Mesec: its first day).  An article's rows lie together, so the
    // tables of one article over a year read a few thousand rows.
    "CREATE TABLE IF NOT EXISTS promet_stolova_robe ("
    " SifraRobe INT NOT NULL, Datum DATE NOT NULL, Deo TINYINT NOT NULL, BezStola TINYINT NOT NULL, STO INT NOT NULL,"
    " Kolicina DECIMAL(38,12) NOT NULL DEFAULT 0, Komada INT NOT NULL DEFAULT 0,"
    " Iznos DECIMAL(38,12) NOT NULL DEFAULT 0, Iznosa INT NOT NULL DEFAULT 0, Redova INT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (SifraRobe, Datum, Deo, BezStola, STO))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS promet_stolova_robe_mesec ("
    " SifraRobe INT NOT NULL, Mesec DATE NOT NULL, BezStola TINYINT NOT NULL, STO INT NOT NULL,"
    " Kolicina DECIMAL(38,12) NOT NULL DEFAULT 0, Komada INT NOT NULL DEFAULT 0,"
    " Iznos DECIMAL(38,12) NOT NULL DEFAULT 0, Iznosa INT NOT NULL DEFAULT 0, Redova INT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (SifraRobe, Mesec, BezStola, STO))" QM_TAB,

    // The items of a table: their quantities per table, date, part of the
    // day, article and price, of every bill not storno (hold included), and
    // the same per calendar month.  A table's rows lie together, so its
    // items over a year read its months and the days at the window's ends.
    "CREATE TABLE IF NOT EXISTS promet_stola_stavke ("
    " BezStola TINYINT NOT NULL, STO INT NOT NULL, Datum DATE NOT NULL, Deo TINYINT NOT NULL, SifraRobe INT NOT NULL,"
    " BezCene TINYINT NOT NULL, Cena DOUBLE NOT NULL,"
    " Kolicina DECIMAL(38,12) NOT NULL DEFAULT 0, Komada INT NOT NULL DEFAULT 0, Redova INT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (BezStola, STO, Datum, Deo, SifraRobe, BezCene, Cena))" QM_TAB,

    "CREATE TABLE IF NOT EXISTS promet_stola_stavke_mesec ("
    " BezStola TINYINT NOT NULL, STO INT NOT NULL, Mesec DATE NOT NULL, SifraRobe INT NOT NULL,"
    " BezCene TINYINT NOT NULL, Cena DOUBLE NOT NULL,"
    " Kolicina DECIMAL(38,12) NOT NULL DEFAULT 0, Komada INT NOT NULL DEFAULT 0, Redova INT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (BezStola, STO, Mesec, SifraRobe, BezCene, Cena))" QM_TAB,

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

    // The kept sums being counted anew, a row per kind ("lager", "prodaja",
    // "kartica"): written before the count's first statement and deleted by
    // its last, so a count killed half-way is finished at the next start.
    "CREATE TABLE IF NOT EXISTS zbirovi_brojanje (Vrsta VARCHAR(20) NOT NULL PRIMARY KEY)" QM_TAB,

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

    // Passwords in their hash form (kod/posao/ljudi/lozinke.h).
    "CREATE TABLE IF NOT EXISTS password ("
    " Servis VARCHAR(255) NULL, Storno VARCHAR(255) NULL, BrisanjeStavke VARCHAR(255) NULL)" QM_TAB,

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
    // Oznaka: the delivery's own mark (one row per receipt, also under a
    // gateway's fixed file name); Stavke: the items it carried
    // (zaduzenjestavke.RBR as a JSON array, NULL in a row of an older
    // version); Opis: what it carried, as the warning names it.  The rows
    // of an older version are found by their bill among the open rows
    // (ix_naplata_dnevnik_otvoreni: Naplacen 0 first).  PoStavkama: 1 once
    // the row has its rows per item (written with them); a till of the
    // version before them leaves 0, and the start finds those by their key
    // (ix_naplata_dnevnik_prevod) among the open ones.
    "CREATE TABLE IF NOT EXISTS naplata_dnevnik ("
    " rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Kada DATETIME NOT NULL, Racun INT NOT NULL,"
    " STO INT DEFAULT 0, BrojKase INT NOT NULL, FajlArtikala VARCHAR(100) NULL,"
    " FajlRacuna VARCHAR(100) NOT NULL, Razlog TEXT NULL, Naplacen INT NOT NULL DEFAULT 0,"
    " Oznaka VARCHAR(40) NULL, Stavke TEXT NULL, Opis VARCHAR(200) NULL, PoStavkama TINYINT NOT NULL DEFAULT 0,"
    " UNIQUE KEY ux_naplata_dnevnik_isporuka (BrojKase, Oznaka),"
    " KEY ix_naplata_dnevnik_otvoreni (Naplacen, Racun),"
    " KEY ix_naplata_dnevnik_prevod (PoStavkama, Naplacen))" QM_TAB,

    // The items each receipt of naplata_dnevnik carried, a row per item
    // (Dnevnik: its row's rbr; Stavka: zaduzenjestavke.RBR), written with
    // it.  Naplacena: the bill the item was settled on after the receipt, 0
    // while it warns.  A bill's warning and a settlement find the intents
    // of their own items by the item (ix_naplata_dnevnik_stavka), whatever
    // number of intents is open; an intent ends when none of its items is
    // left unsettled.
    "CREATE TABLE IF NOT EXISTS naplata_dnevnik_stavke ("
    " Dnevnik INT NOT NULL, Stavka INT NOT NULL, Naplacena INT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (Dnevnik, Stavka),"
    " KEY ix_naplata_dnevnik_stavka (Stavka, Naplacena))" QM_TAB,

    // The gateway folders the tills have claimed, by computer and folder as
    // that computer sees it (kod/uredjaj/zajednicko/zauzece_foldera.h): the
    // claim a gateway cannot take away with the claim file.
    "CREATE TABLE IF NOT EXISTS zauzece_foldera ("
    " Racunar VARCHAR(100) NOT NULL, Folder VARCHAR(500) NOT NULL, BrojKase INT NOT NULL,"
    " Kada DATETIME NULL, PRIMARY KEY (Racunar, Folder))" QM_TAB,

    // The restore's lock (Baza::akcija): its one row, which a restore holds
    // for update for its whole run and every action reads in share mode at
    // its start.  A table no restore fills or swaps: the tills wait on this
    // row, never on one the swap moves away.
    "CREATE TABLE IF NOT EXISTS brava_vracanja (Id TINYINT NOT NULL DEFAULT 1 PRIMARY KEY)" QM_TAB,
};

#undef QM_TAB

// Indexes added after their tables were first made: a database made before
// gets them too.
const char* const INDEKSI[] = {
    "CREATE INDEX IF NOT EXISTS ix_rezervacije_datum ON rezervacije (Datum, BrojStola)",
    // The stock check's items of bills on hold.
    "CREATE INDEX IF NOT EXISTS ix_stavke_cekanje_roba ON zaduzenjestavke (Cekanje, SifraRobe)",
};

} // namespace

std::span<const char* const> indeksi() { return INDEKSI; }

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
                                   QStringLiteral("notes"), QStringLiteral("brava_vracanja")};
    return lista;
}

} // namespace Shema
