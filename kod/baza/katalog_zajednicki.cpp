/*
 * Fills a catalog with the named SQL queries that the sales, payment and foundation screens open,
 * and with the sales screen's own queries. Each query is appended to the vector it is given as a
 * name, a list of named, typed parameters and the query text line by line; each parameter is
 * written in the text as a colon and its name. A variant looks up an earlier entry by name and
 * replaces some of its lines, counted from 1 as the replaced lines show. The base query must
 * therefore already be in the vector, so the order of the appends matters.
 */
#include "kod/baza/katalog.h"

// Queries of the data module that the sales, payment and foundation screens
// open, and the sales screen's own queries.  A query whose text differs from
// an earlier one in a few lines is written as that query with those lines.

namespace Katalog {

// Appends every query to k in the order written, so the entries before this call stay in place;
// variants take their base from k itself, including the entries appended earlier in this same
// call.
void dodajZajednicke(QVector<Upit>& k)
{
    using T = TipParametra;
    using detalj::napravi;
    using detalj::varijanta;

    // The users without their passwords' hashes.
    k.append(napravi("QPrijava", {}, {
        "select OsobaID, Ime, Pristup, Indikator from pristup",
        "order by ime",
    }));
    // These are whole-table reads with no parameters; the columns come back in the table's own
    // order.
    k.append(napravi("QPice", {}, {
        "select * from PICE",
    }));
    k.append(napravi("QHrana", {}, {
        "select * from HRANA",
    }));
    // The limit caps the rows read at 3000, and no ORDER BY is given, so it does not fix which
    // buttons are kept when the table holds more.
    k.append(napravi("QDugme", {}, {
        "select dugme.* from dugme",
        "Limit 3000",
    }));
    // Matches a staff member by password text; the row is found only while indikator is 0 or 2, so
    // any other indikator gives an empty result.
    k.append(napravi("QKonobar", {{"L", T::Tekst}}, {
        "Select * From Konobar",
        "Where Lozinka = :L and (indikator = 0 or indikator = 2)",
    }));
    // The filter keeps only kind 1 and active articles, so VART is always 'Artikal' here; NAZ_P is
    // the lower-cased name for matching typed text, and RBR_P is the code as text.
    k.append(napravi("Qartikli", {}, {
        "Select artikli.*, LOWER(artikli.Naziv) as NAZ_P,",
        "cast(artikli.rbr as char) as RBR_P,",
        "case artikli.VrstaArtikli",
        "when 1 then 'Artikal'",
        "when 2 then 'Sopstveni proizvod'",
        "when 3 then 'Sirovina'",
        "when 4 then 'Usluga' when 5 then 'Ostalo'",
        "else '' end as VART",
        "From artikli",
        "Where VrstaArtikli = 1",
        "and Aktivan = 1",
        "Order by rbr",
    }));
    // Reads the lines of document BD that are not split off (Podeli 0), in round then line order.
    // The left joins keep a line whose article, staff member or side dish is missing, with NULL
    // names. UKP is quantity times price rounded to 2 places, for example 3 × 120.50 = 361.50.
    k.append(napravi("QGrid", {{"BD", T::Ceo}}, {
        "Select ZaduzenjeStavke.*, artikli.Naziv, LOWER(artikli.Naziv) as NAZ_P, artikli.usluznakolicina, artikli.NabCena, artikli.VrstaArtikli,",
        "ROUND(((ZaduzenjeStavke.Kolicina * ZaduzenjeStavke.Cena)),2) as UKP,",
        "Konobar.konobar, prilog.OpisPriloga",
        "From ((ZaduzenjeStavke Left Join artikli On ZaduzenjeStavke.SifraRobe = artikli.rbr) Left Join Konobar On ZaduzenjeStavke.KONOBAR = Konobar.rbr)",
        "Left Join prilog On ZaduzenjeStavke.Prilog = prilog.rbr",
        "Where ZaduzenjeStavke.BrojDokumenta = :BD and ZaduzenjeStavke.Podeli = 0",
        "Order by ZaduzenjeStavke.Tura, ZaduzenjeStavke.RBR",
    }));
    k.append(napravi("QSto", {{"S", T::Ceo}}, {
        "select sto.* from sto",
        "Where sto.Sro = :S",
    }));
    // The inner join drops a button whose article code matches no article, so an empty result
    // means either no such button or no article behind it.
    k.append(napravi("Qartikli_PARAMETRI", {{"D", T::Ceo}}, {
        "Select dugme.Dugme, dugme.SifraArtikla,",
        "artikli.rbr, artikli.Naziv, artikli.VrstaArtikli,",
        "artikli.UsluznaKolicina, artikli.JM, artikli.PDV, artikli.Tarifa, artikli.MPCena",
        "From dugme Inner Join artikli",
        "On dugme.SifraArtikla = artikli.rbr",
        "Where dugme.rbr = :D",
    }));
    k.append(napravi("QBroj", {}, {
        "Select Broj.* From Broj",
    }));
    // Because both joins are left joins, every table appears once per matching bill; a table with
    // no bill gets NULL in RacunIzdao and konobar.
    k.append(napravi("QStoOBOJI", {}, {
        "select sto.Sro, sto.Racun, sto.Prikazi, zaduzenje.RacunIzdao, konobar.konobar",
        "from (sto Left Join zaduzenje On sto.Racun = zaduzenje.BrojDokumenta) Left Join konobar On zaduzenje.RacunIzdao = konobar.rbr",
        "Order by Sro",
    }));
    // Sums the current and the old price totals of one round T of document Broj, split-off lines
    // excluded. With no matching lines both sums are NULL, not 0.
    k.append(napravi("QGridUkupno", {{"Broj", T::Ceo}, {"T", T::Ceo}}, {
        "Select Round((SUM(ZaduzenjeStavke.Cena * ZaduzenjeStavke.Kolicina)),2) as UKUPNO,",
        "Round((SUM(ZaduzenjeStavke.StaraCena * ZaduzenjeStavke.Kolicina)),2) as UKUPNOSTARA",
        "From ZaduzenjeStavke",
        "Where ZaduzenjeStavke.BrojDokumenta = :Broj and ZaduzenjeStavke.Podeli = 0",
        "and Tura = :T",
    }));
    k.append(napravi("Qcmd", {{"BK", T::Ceo}}, {
        "select cmd.* from cmd",
        "Where Broj_Kase = :BK",
    }));
    // Lines of one document and round are grouped by article, tariff, price and VAT, so repeated
    // lines of one article at one price merge into one row with the summed quantity. The same
    // article at two prices gives two rows.
    k.append(napravi("QRacunStavke", {{"BD", T::Ceo}, {"T", T::Ceo}}, {
        "Select ZaduzenjeStavke.BrojDokumenta, ZaduzenjeStavke.SifraRobe, ZaduzenjeStavke.Tarifa, ZaduzenjeStavke.Cena, SUM(ZaduzenjeStavke.Kolicina) as Kolicina, ZaduzenjeStavke.PDV,",
        "artikli.Naziv, artikli.VrstaArtikli, artikli.usluznakolicina, artikli.MPCena, artikli.NABCena,",
        "ROUND(SUM((ZaduzenjeStavke.Kolicina * ZaduzenjeStavke.Cena)),2) as UKP",
        "From ZaduzenjeStavke Left Join artikli On ZaduzenjeStavke.SifraRobe = artikli.rbr",
        "Where ZaduzenjeStavke.BrojDokumenta = :BD",
        "and ZaduzenjeStavke.Tura = :T",
        "Group by ZaduzenjeStavke.BrojDokumenta, ZaduzenjeStavke.SifraRobe, ZaduzenjeStavke.Tarifa, ZaduzenjeStavke.Cena, ZaduzenjeStavke.PDV,",
        "artikli.Naziv, artikli.VrstaArtikli, artikli.usluznakolicina, artikli.MPCena, artikli.NABCena",
        "Order by ZaduzenjeStavke.SifraRobe",
    }));
    // MySQL CONCAT gives NULL if any of its parts is NULL, so one empty company field blanks
    // mesto, PIB or the whole SVE line.
    k.append(napravi("Qfirma", {}, {
        "select firma.*, concat(firma.firma_pbroj, ' ', firma.firma_grad) as mesto,",
        "concat('PIB : ', firma.firma_PIB) as PIB,",
        "concat(firma.firma_naziv, ', ul. : ', firma.firma_adresa, ' ', firma.firma_pbroj, ' ', firma.firma_grad, ', ','PIB : ', firma.firma_PIB, ', ', 'Telefon : ', firma.firma_telefon, ' ') as SVE",
        "from firma",
    }));
    // TEK_RAC begins with a comma separator and joins each account number with its bank; accounts
    // come in rbr order.
    k.append(napravi("Qfirmatekrac", {}, {
        "select firmatekrac.*, concat(', Tek.rac. : ', firmatekrac.TEKUCIRACUN, ' - ',firmatekrac.Banka) as TEK_RAC",
        "from firmatekrac",
        "order by rbr",
    }));
    // Groups paid bills by the staff member who collected them between D and D1, both bounds
    // included. Date and time are joined with a space before they are compared. UK subtracts the
    // pending sums from the totals, for example 10000 − 1500 = 8500. Pending bills are not
    // filtered out here, so they still count in the cash, card and cheque sums.
    k.append(napravi("QKonobarPromet", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}}, {
        "Select Konobar.rbr, (SUM(zaduzenje.Ukupno) - SUM(zaduzenje.NaCekanju)) as UK, SUM(zaduzenje.Kes) as BELO, SUM(zaduzenje.Kartica) as KART, SUM(zaduzenje.Cek) as CEKK,",
        "zaduzenje.RacunNaplatio, konobar.konobar",
        "From zaduzenje Left Join konobar On zaduzenje.RacunNaplatio = konobar.rbr",
        "WHere concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) >= :D and concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) <= :D1",
        "and zaduzenje.Reprezentacija = 0 and zaduzenje.Storno = 0",
        "Group by zaduzenje.RacunNaplatio, Konobar.rbr, konobar.konobar",
        "ORDER BY zaduzenje.RacunNaplatio",
    }));
    // The inner join drops a recipe line whose raw material code matches no article; SR is
    // untyped, so its type comes from the value the caller binds.
    k.append(napravi("QNormativ", {{"SR", T::Netipiziran}}, {
        "Select Normativ.*, artikli.MPCena, artikli.Naziv, artikli.JM as JMM",
        "From Normativ Inner Join artikli On Normativ.SifraRobeSirovina = artikli.rbr",
        "Where Normativ.SifraRobe = :SR",
    }));
    k.append(napravi("Qartikli_sirovine", {{"R", T::Ceo}}, {
        "Select artikli.*",
        "From artikli",
        "Where rbr = :R",
    }));
    // S chooses which Storno value to list; bills with a pending amount and bills with a zero
    // total are always left out. DAT_POM is the date as 'dd mm yyyy' text.
    k.append(napravi("QRacunSTORNO", {{"S", T::Ceo}}, {
        "Select zaduzenje.*, CAST(DATE_FORMAT(DatumDokumenta,'%d %m %Y') as char) as DAT_POM, partneri.ImeKomintenta,  CONCAT(partneri.PBroj, ' ', partneri.Grad) as PGRAD",
        "From zaduzenje Left Join partneri On zaduzenje.SifraKomintenta = partneri.SifraKomintenta",
        "WHere Storno = :S and zaduzenje.NaCekanju = 0 and Ukupno <> 0",
        "Order by rbr",
    }));
    // The staff member's columns but the staff code: lists show every column.
    k.append(napravi("QGotovinskiRacun", {{"D", T::Tekst}}, {
        "Select zaduzenje.*, partneri.ImeKomintenta, LOWER(partneri.ImeKomintenta) as IME_P, partneri.adresa, CONCAT(partneri.PBroj, ' ', partneri.Grad) as PGRAD, konobar.rbr, konobar.konobar, konobar.Opis_mesta, konobar.Indikator, CAST(DATE_FORMAT(DatumDokumenta,'%d.%m.%Y') as CHAR(10)) as D_DOK",
        "From (zaduzenje Left Join partneri On zaduzenje.SifraKomintenta = partneri.SifraKomintenta)",
        "left join konobar On zaduzenje.RacunNaplatio = konobar.rbr",
        "WHere Storno = 0 and Ukupno <> 0 and Cek = 0",
        "and BrGotovinski = 0",
        "and substring((cast(DATE_FORMAT(zaduzenje.DatumDokumenta,'%d.%m.%Y') as char)),7,4) = :D",
        "Order by zaduzenje.rbr",
    }));
    // Side dishes come most frequent first; OP_P is the lower-cased description for matching typed
    // text.
    k.append(napravi("QPrilog", {}, {
        "Select prilog.*, LOWER(prilog.OpisPriloga) as OP_P From prilog",
        "Order by Frekvencija desc",
    }));
    // One row per distinct round of document BD, split-off lines included, so the row count is the
    // number of rounds.
    k.append(napravi("QGrid_Broji_Ture", {{"BD", T::Ceo}}, {
        "Select ZaduzenjeStavke.Tura",
        "From ZaduzenjeStavke",
        "Where ZaduzenjeStavke.BrojDokumenta = :BD",
        "Group by ZaduzenjeStavke.Tura",
    }));
    // Lists reservations from date D onward, D included, by date and then time; the left join
    // keeps a reservation whose staff code matches no one.
    k.append(napravi("Qrezervacije", {{"D", T::Datum}}, {
        "Select rezervacije.*, konobar.konobar",
        "From rezervacije Left Join konobar On rezervacije.konobar = konobar.rbr",
        "Where Datum >= :D",
        "Order by Datum, Vreme",
    }));
    k.append(napravi("QPassword", {}, {
        "select password.* from password",
    }));
    // Reads only the reservations of exactly date D; DATDAT is the date as 'dd-mm-yyyy' text.
    k.append(napravi("Qrezervacije_PRIKAZ", {{"D", T::Datum}}, {
        "Select rezervacije.*, CAST(DATE_FORMAT(rezervacije.Datum,'%d-%m-%Y') AS char) as DATDAT, konobar.konobar",
        "From rezervacije Left Join konobar On rezervacije.konobar = konobar.rbr",
        "WHere rezervacije.Datum = :D",
        "Order by Datum, Vreme",
    }));
    // Looks up the unpaid bills of room description SB, with the guest's name, postal code and
    // city, and country.
    k.append(napravi("QSoba", {{"SB", T::Ceo}}, {
        "Select zaduzenje.BrojDokumenta, zaduzenje.SOBA, zaduzenje.STO, partneri.ImeKomintenta,  CONCAT(partneri.PBroj, ' ', partneri.Grad) as PGRAD, partneri.Zemlja",
        "From zaduzenje Left Join partneri On zaduzenje.SifraKomintenta = partneri.SifraKomintenta",
        "WHere zaduzenje.Naplaceno = 0",
        "and zaduzenje.SOBA_OPIS = :SB",
    }));
    // CAST to char(17) keeps only the first 17 characters of the entry time's text. The two CASE
    // columns turn AdminBrisao and Sank codes into labels, and any unlisted code gives an empty
    // label.
    k.append(napravi("Qzaduzenjestavkedelete", {}, {
        "Select zaduzenjestavkedelete.*, CAST(zaduzenjestavkedelete.UNETO AS char(17)) as DAT_VREME,",
        "case zaduzenjestavkedelete.AdminBrisao",
        "when 0 then ' '",
        "when 1 then 'Admin'",
        "else '' end as ADMIN_O,",
        "case zaduzenjestavkedelete.Sank",
        "when 0 then 'B'",
        "when 1 then 'Zaduzeno'",
        "when 2 then 'Ukupno'",
        "when 5 then 'Recepcija'",
        "else '' end as SANK_O",
        "From zaduzenjestavkedelete",
        "Order by UNETO",
    }));
    // The WHERE on Zaduzenje columns drops the rows the left join would fill with NULL, so only
    // lines of an existing, unpaid bill BD are returned.
    k.append(napravi("QSOBA_RACUN", {{"BD", T::Ceo}}, {
        "Select Zaduzenje.SifraKomintenta, ZaduzenjeStavke.*, artikli.VrstaArtikli,",
        "ROUND(((ZaduzenjeStavke.Kolicina * ZaduzenjeStavke.Cena)),2) as UKP",
        "From (ZaduzenjeStavke Left Join Zaduzenje On Zaduzenje.BrojDokumenta = ZaduzenjeStavke.BrojDokumenta)",
        "Left Join artikli On ZaduzenjeStavke.SifraRobe = artikli.rbr",
        "Where Zaduzenje.BrojDokumenta = :BD and Zaduzenje.Naplaceno = 0",
        "Order by ZaduzenjeStavke.RBR",
    }));
    // Like the collection totals above, but for one staff member KL only. Pending bills, room
    // bills, representation and storno are excluded, and each sum is rounded to 2 places.
    k.append(napravi("QKonobari_ZADUZENJE", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}, {"KL", T::Ceo}}, {
        "Select Konobar.rbr, Round((SUM(Ukupno)),2) as UK, Round((SUM(Kes)),2) as BELO, Round((SUM(Kartica)),2) as KART, Round((SUM(Cek)),2) as CEKK,",
        "zaduzenje.RacunNaplatio, konobar.konobar",
        "From zaduzenje Left Join konobar On zaduzenje.RacunNaplatio = konobar.rbr",
        "WHere concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) >= :D and concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) <= :D1",
        "and zaduzenje.Reprezentacija = 0 and zaduzenje.Storno = 0 and zaduzenje.NaCekanju = 0",
        "and zaduzenje.SOBA = 0",
        "and zaduzenje.RacunNaplatio = :KL",
        "Group by zaduzenje.RacunNaplatio, Konobar.rbr, konobar.konobar",
        "ORDER BY zaduzenje.RacunNaplatio",
    }));
    // Sums the quantity sold per article and price between D1 and D2, for document type T and
    // representation flag R, kind 1 articles only. Vrednost is the quantity times the price over
    // the smallest usluznakolicina, for example 500 × 240 / 1000 = 120, or 3 × 240 / 1 = 720.
    k.append(napravi("QProdatoROBA", {{"D1", T::DatumVreme}, {"D2", T::DatumVreme}, {"T", T::Ceo}, {"R", T::Ceo}}, {
        "Select SUM(Promet.IzlazKol)as PRODATO, (SUM(Promet.IzlazKol) * (Promet.Cena * 1 / MIN(promet.usluznakolicina))) as Vrednost,",
        "Promet.Cena, Promet.SifraRobe,",
        "MIN(Artikli.Naziv) as Naziv, Artikli.VrstaArtikli",
        "From Promet Inner Join Artikli On Promet.SifraRobe = Artikli.rbr",
        "WHere (Promet.VremeUneto >= :D1 and Promet.VremeUneto <= :D2)",
        "and (TipDok = :T) and Artikli.VrstaArtikli = 1",
        "and Reprezentacija = :R",
        "Group by Promet.SifraRobe, Promet.Cena, Artikli.VrstaArtikli",
        "Order by Artikli.VrstaArtikli, ABS(Promet.SifraRobe)",
    }));
    k.append(varijanta(k, "QProdatoROBA", "QProdatoSP", {
        {6, "and (TipDok = :T) and (Artikli.VrstaArtikli = 2 or Artikli.VrstaArtikli = 4)"},
    }));
    // A single total over the same filter: each movement's quantity times price over its own
    // usluznakolicina is summed. It has no GROUP BY, so it returns one row, with NULL when nothing
    // matches.
    k.append(napravi("QProdatoROBA_UK", {{"D1", T::DatumVreme}, {"D2", T::DatumVreme}, {"T", T::Ceo}, {"R", T::Ceo}}, {
        "Select SUM(Promet.IzlazKol * (Promet.Cena * 1 / (promet.usluznakolicina))) as Vrednost",
        "From Promet Inner Join artikli On Promet.SifraRobe = artikli.rbr",
        "WHere (Promet.VremeUneto >= :D1 and Promet.VremeUneto <= :D2)",
        "and (TipDok = :T) and Artikli.VrstaArtikli = 1",
        "and Reprezentacija = :R",
    }));
    k.append(varijanta(k, "QProdatoROBA_UK", "QProdatoSP_UK", {
        {4, "and (TipDok = :T) and (artikli.Vrstaartikli = 2 or artikli.Vrstaartikli = 4)"},
    }));
    // Line 8 is the filter its openers set ("and Ukupno <> 0"); empty as written.
    // The staff member's columns but the staff code: lists show every column.
    k.append(napravi("QIzdatiRacun", {}, {
        "Select zaduzenje.*, partneri.ImeKomintenta,",
        "cast(DATE_FORMAT(zaduzenje.DatumDokumenta,'%d.%m.%Y') as char) as DATUM_P,",
        "cast(zaduzenje.Ukupno as char) as UK_P,",
        "LOWER(partneri.ImeKomintenta) as IME_P,  CONCAT(partneri.PBroj, ' ', partneri.Grad) as PGRAD, CAST(zaduzenje.DatumDokumenta AS char) as DAT,konobar.rbr, konobar.konobar, konobar.Opis_mesta, konobar.Indikator",
        "From (zaduzenje Left Join partneri On zaduzenje.SifraKomintenta = partneri.SifraKomintenta)",
        "left join konobar On zaduzenje.RacunNaplatio = konobar.rbr",
        "WHere Storno = 0",
        "",
        "Order by zaduzenje.rbr",
    }));
    // Reads every line of document BD, split-off or not, with barcode, name and the rounded line
    // value.
    k.append(napravi("QIzdatiRacunStavke", {{"BD", T::Ceo}}, {
        "Select zaduzenjestavke.*, artikli.barkod, artikli.Naziv, ROUND(((zaduzenjestavke.Kolicina * zaduzenjestavke.Cena)),2) as UKP, Konobar.konobar",
        "From (zaduzenjestavke Left Join artikli On zaduzenjestavke.SifraRobe = artikli.rbr) Left join Konobar On zaduzenjestavke.KONOBAR = Konobar.rbr",
        "Where zaduzenjestavke.BrojDokumenta = :BD",
        "Order by zaduzenjestavke.RBR",
    }));
    // Matches a barcode row only for the given register number K, so one barcode can have a
    // separate row per register.
    k.append(napravi("QBluPluCT", {{"BC", T::Tekst}, {"K", T::Ceo}}, {
        "Select Blu_Plu.*",
        "From Blu_Plu",
        "Where BAR_CODE = :BC",
        "and BrojKase = :K",
    }));
    k.append(napravi("QDemo", {}, {
        "select * from demo",
    }));
    // Sums the unpaid quantities across all documents, one row per article code and line name,
    // sorted by name.
    k.append(napravi("QZaduzeno", {}, {
        "Select zaduzenjestavke.SifraRobe, SUM(zaduzenjestavke.Kolicina) as KOL, zaduzenjestavke.ImeRobe",
        "from zaduzenjestavke",
        "Where zaduzenjestavke.Naplaceno = 0",
        "Group by zaduzenjestavke.SifraRobe, zaduzenjestavke.ImeRobe",
        "Order by zaduzenjestavke.ImeRobe",
    }));
    // Stock of one article is all receipts minus all issues; with no movements SUM gives NULL, so
    // LAGER is NULL rather than 0.
    k.append(napravi("QLagerProveraART", {{"SR", T::Ceo}}, {
        "Select (SUM(promet.UlazKol) - SUM(promet.IzlazKol)) as LAGER",
        "from promet",
        "Where promet.SifraRobe = :SR",
    }));
    // The left join keeps recipe lines whose raw material is not an article, with NULL name and
    // value. VRED is the recipe quantity times the purchase price, for example 0.2 × 500 = 100.
    k.append(napravi("Qnormativ2", {{"SF", T::Ceo}}, {
        "Select normativ.*, artikli.naziv, artikli.JM, artikli.NABCena, (normativ.kolicina * artikli.NABCena) as VRED",
        "From normativ Left Join artikli On normativ.SifraRobeSirovina = artikli.rbr",
        "where SifraRobe = :SF",
        "Order by SifraRobe",
    }));
    // No lines are replaced, so the text is the same as Qnormativ2's under a second name.
    k.append(varijanta(k, "Qnormativ2", "Qnormativ1", {}));
    // VRED is the purchase price times quantity; VREDMP scales the price by quantity over
    // usluznakolicina, for example 300 × (2000 / 1000) = 600. VART gives a one-letter kind label.
    k.append(napravi("Qprijemnicastavke", {{"BD", T::Ceo}}, {
        "Select prijemnicastavke.*, artikli.Naziv, artikli.JM, artikli.VrstaArtikli, LOWER(artikli.Naziv) as NAZ_P, artikli.usluznakolicina, (prijemnicastavke.NabCena * prijemnicastavke.kolicina) as VRED,",
        "(prijemnicastavke.Cena * (prijemnicastavke.kolicina / artikli.usluznakolicina)) as VREDMP,",
        "case artikli.VrstaArtikli",
        "when 1 then 'A'",
        "when 2 then 'P'",
        "when 3 then 'S'",
        "when 4 then 'U'",
        "else '' end as VART",
        "From prijemnicastavke Left join artikli On prijemnicastavke.SifraRobe = artikli.rbr",
        "Where prijemnicastavke.BrojDokumenta = :BD",
        "Order by prijemnicastavke.RBR",
    }));
    // Line 16 is the positive-stock condition that the stock page empties.
    k.append(napravi("Q_LR_LAger", {{"D", T::Datum}}, {
        "Select artikli.VrstaArtikli, artikli.rbr, artikli.Naziv, artikli.MPCena, artikli.Cena, artikli.Kolicina_Lager, artikli.JM, artikli.UsluznaKolicina,",
        "case artikli.VrstaArtikli",
        "when 1 then 'Artikal'",
        "when 2 then 'Sopstveni proizvod'",
        "when 3 then 'Sirovina'",
        "when 4 then 'Usluga'",
        "else '' end as VART, MAX(promet.KnjigovCena) as KnjigovCena,",
        "SUM(promet.UlazKol) as UL,",
        "SUM(promet.IzlazKol) as IZL,",
        "(SUM(promet.UlazKol) - SUM(promet.IzlazKol)) as LAGER, ((SUM(promet.UlazKol) - SUM(promet.IzlazKol)) * artikli.MPCena / artikli.UsluznaKolicina) as VREDNOST",
        "from artikli Inner Join promet On artikli.rbr = promet.SifraRobe",
        "Where artikli.VrstaArtikli = 1",
        "and promet.DatumDok <= :D",
        "Group by artikli.VrstaArtikli, artikli.rbr, artikli.Naziv, artikli.MPCena, artikli.Cena, artikli.Kolicina_Lager, artikli.JM, artikli.UsluznaKolicina",
        "",
        "Having (SUM(promet.UlazKol) - SUM(promet.IzlazKol)) > 0.00",
        "Order by artikli.rbr",
    }));
    k.append(varijanta(k, "Q_LR_LAger", "Q_LR_LAger1", {
        {6, "when 5 then 'Ostalo'"},
        {12, "Where artikli.VrstaArtikli = 3"},
        {17, "Order by artikli.Naziv"},
    }));
    // Line 16 is the positive-stock condition that the stock page empties.
    k.append(napravi("Q_LR_LAger2", {{"D", T::Netipiziran}}, {
        "Select artikli.VrstaArtikli, artikli.rbr, artikli.Naziv, artikli.MPCena, artikli.Cena, artikli.NabCena, artikli.Kolicina_Lager, artikli.JM, artikli.UsluznaKolicina,",
        "case artikli.VrstaArtikli",
        "when 1 then 'Artikal'",
        "when 2 then 'Sopstveni proizvod'",
        "when 3 then 'Sirovina'",
        "when 4 then 'Usluga' when 5 then 'Ostalo'",
        "else '' end as VART, MAX(promet.KnjigovCena) as KnjigovCena,",
        "SUM(promet.UlazKol) as UL,",
        "SUM(promet.IzlazKol) as IZL,",
        "round((SUM(promet.UlazKol) - SUM(promet.IzlazKol)),3) as LAGER, ((SUM(promet.UlazKol) - SUM(promet.IzlazKol)) * artikli.MPCena) as VREDNOST",
        "from artikli Inner Join promet On artikli.rbr = promet.SifraRobe",
        "Where artikli.VrstaArtikli = 5",
        "and promet.DatumDok <= :D",
        "Group by artikli.VrstaArtikli, artikli.rbr, artikli.Naziv, artikli.MPCena, artikli.Cena, artikli.Kolicina_Lager, artikli.JM, artikli.UsluznaKolicina",
        "",
        "Having round((SUM(promet.UlazKol) - SUM(promet.IzlazKol)),3) > 0.000",
        "Order by artikli.Naziv",
    }));
    // Rooms in soba order, read whole.
    k.append(napravi("QsobaOBOJI", {}, {
        "select soba.* from soba",
        "Order by soba",
    }));
    // The split-off lines (Podeli 1) of document BD, made by replacing the WHERE line of QGrid.
    k.append(varijanta(k, "QGrid", "QGrid_Podeli", {
        {6, "Where ZaduzenjeStavke.BrojDokumenta = :BD and ZaduzenjeStavke.Podeli = 1"},
    }));
    // Totals of the split-off lines over all rounds, since unlike QGridUkupno it has no round
    // filter.
    k.append(napravi("QGridUkupno_Podeli", {{"Broj", T::Ceo}}, {
        "Select Round((SUM(ZaduzenjeStavke.Cena * ZaduzenjeStavke.Kolicina)),2) as UKUPNO,",
        "Round((SUM(ZaduzenjeStavke.StaraCena * ZaduzenjeStavke.Kolicina)),2) as UKUPNOSTARA",
        "From ZaduzenjeStavke",
        "Where ZaduzenjeStavke.BrojDokumenta = :Broj and ZaduzenjeStavke.Podeli = 1",
    }));
    k.append(napravi("Qnivelacija", {}, {
        "Select nivelacija.*",
        "From nivelacija",
        "Order by RBR",
    }));
    // Takes a table number in BD, not a document, and reads that table's unpaid, non-split lines.
    k.append(napravi("QGrid1", {{"BD", T::Ceo}}, {
        "Select ZaduzenjeStavke.*,",
        "Konobar.konobar",
        "From ZaduzenjeStavke Left Join Konobar On ZaduzenjeStavke.KONOBAR = Konobar.rbr",
        "Where ZaduzenjeStavke.STO = :BD and ZaduzenjeStavke.Naplaceno = 0 and ZaduzenjeStavke.Podeli = 0",
        "Order by ZaduzenjeStavke.Tura, ZaduzenjeStavke.RBR",
    }));
    // Like Qartikli but for every kind of active article, so VART can take any of its labels.
    k.append(napravi("Qartikli_email", {}, {
        "Select artikli.*, LOWER(artikli.Naziv) as NAZ_P, cast(artikli.rbr as char) as RBR_P,",
        "case artikli.VrstaArtikli",
        "when 1 then 'Artikal'",
        "when 2 then 'Sopstveni proizvod'",
        "when 3 then 'Sirovina'",
        "when 4 then 'Usluga' when 5 then 'Ostalo'",
        "else '' end as VART",
        "From artikli where artikli.Aktivan = 1",
        "Order by rbr",
    }));
    // The inner select lists every table with an empty name, then each table reserved on date D
    // with the guest's name. The outer MAX per table prefers a real name over the empty one. A
    // table with two reservations that day shows only the greater name.
    k.append(napravi("QRezOBOJI", {{"D", T::Datum}}, {
        "select Sro, max(Ime) as Ime from",
        "(",
        "select sto.Sro, '' as Ime",
        "from sto",
        "union select rezervacije.BrojStola as Sro, rezervacije.Ime",
        "from sto Left Join rezervacije On sto.Sro = rezervacije.BrojStola",
        "where rezervacije.Datum = :D",
        "Order by Sro",
        ") as ff",
        "group by sro",
    }));
    // Rows for one card id, in id order; the id is matched as text.
    k.append(napravi("QVIP_NAPLATA", {{"IDK", T::Tekst}}, {
        "Select vip.*",
        "from vip",
        "where id_kartice = :IDK",
        "Order by id",
    }));
    // Per staff member who deleted lines between D and D1, sums the deleted value separately for
    // Sank 1 and Sank 2. Other Sank values add 0 but still give that staff member a row.
    k.append(napravi("QKonobariBrisanje", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}}, {
        "Select SUM(IF(zaduzenjestavkedelete.Sank = 1, (zaduzenjestavkedelete.Cena * zaduzenjestavkedelete.kolicina), 0)) as brisano_Z,",
        "SUM(IF(zaduzenjestavkedelete.Sank = 2, (zaduzenjestavkedelete.Cena * zaduzenjestavkedelete.kolicina), 0)) as brisano_U,",
        "zaduzenjestavkedelete.Konobar_Obrisao",
        "From zaduzenjestavkedelete",
        "WHere (zaduzenjestavkedelete.UNETO) >= :D",
        "and (zaduzenjestavkedelete.UNETO) <= :D1",
        "GROUP BY zaduzenjestavkedelete.Konobar_Obrisao",
        "ORDER BY zaduzenjestavkedelete.Konobar_Obrisao",
    }));
    // Per collecting staff member, with room bills excluded. UK is TOTALNO minus CEKANJE, each
    // rounded first, for example 8000.00 − 1200.00 = 6800.00. Pending bills are counted here,
    // unlike QKonobari_ZADUZENJE.
    k.append(napravi("QKonobariSVI_Cekanje", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}}, {
        "Select Konobar.rbr, Round((SUM(Ukupno)),2) as TOTALNO, Round((SUM(Kes)),2) as BELO, Round((SUM(Kartica)),2) as KART, Round((SUM(Cek)),2) as CEKK,Round((SUM(NaCekanju)),2) as CEKANJE,",
        "(Round((SUM(Ukupno)),2) - Round((SUM(NaCekanju)),2)) as UK,",
        "zaduzenje.RacunNaplatio, konobar.konobar",
        "From zaduzenje Left Join konobar On zaduzenje.RacunNaplatio = konobar.rbr",
        "WHere concat(zaduzenje.DatumDokumenta, ' ', zaduzenje.VremeDokumenta) >= :D",
        "and concat(zaduzenje.DatumDokumenta, ' ', zaduzenje.VremeDokumenta) <= :D1",
        "and zaduzenje.Reprezentacija = 0 and zaduzenje.Storno = 0",
        "and zaduzenje.SOBA = 0",
        "Group by zaduzenje.RacunNaplatio, Konobar.rbr, konobar.konobar",
        "ORDER BY RacunNaplatio",
    }));
    // One row of totals for all staff. TOTALNO adds the rounded cash, cheque and card sums, and
    // TOTALNO_PLUS also adds the pending sum, for example 500 + 0 + 300 = 800 and 800 + 200 =
    // 1000.
    k.append(napravi("QKonobariSVI_Uk_Cekanje", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}}, {
        "Select Round((SUM(Ukupno)),2) as UK, Round((SUM(Kes)),2) as GOT, Round((SUM(NaCekanju)),2) as MZBIR,",
        "Round((SUM(Cek)),2) as CEKK, Round((SUM(Kartica)),2) as KART, Round((Round((SUM(Kes)),2) + Round((SUM(Cek)),2) + Round((SUM(Kartica)),2)),2) as TOTALNO,",
        "Round((Round((SUM(Kes)),2) + Round((SUM(Cek)),2) + Round((SUM(Kartica)),2) + Round((SUM(NaCekanju)),2)),2) as TOTALNO_PLUS",
        "From zaduzenje",
        "WHere concat(zaduzenje.DatumDokumenta, ' ', zaduzenje.VremeDokumenta) >= :D",
        "and concat(zaduzenje.DatumDokumenta, ' ', zaduzenje.VremeDokumenta) <= :D1",
        "and zaduzenje.SOBA = 0",
        "and zaduzenje.Reprezentacija = 0 and zaduzenje.Storno = 0",
    }));
    k.append(napravi("QSto_PRIKAZI", {}, {
        "select sto.* from sto",
        "Order by sro",
    }));
    // One row per non-zero Prikazi value that has a description; the inner join drops values with
    // no lobi_opis row.
    k.append(napravi("QSto_LOBI", {}, {
        "select sto.Prikazi, lobi_opis.Opis",
        "from sto Inner Join lobi_opis On sto.Prikazi = lobi_opis.Prikazi",
        "where sto.Prikazi <> 0",
        "group by sto.Prikazi, lobi_opis.Opis",
    }));
    k.append(napravi("Qlobi_opis", {}, {
        "select lobi_opis.* from lobi_opis",
        "order by Prikazi",
    }));
    k.append(napravi("Q_sto_panel", {}, {
        "select * from sto_panel",
    }));
    // Yields a row for each tbl_promet entry with pro_Akcija 1 that belongs to the staff member
    // whose password is KARD; an empty result means none.
    k.append(napravi("Q_Prijava_Provera", {{"KARD", T::Tekst}}, {
        "Select tbl_promet.pro_Zaposleni, tbl_promet.pro_Akcija, konobar.lozinka",
        "From tbl_promet Inner Join konobar On tbl_promet.pro_Zaposleni = konobar.rbr",
        "Where tbl_promet.pro_Akcija = 1 and",
        "konobar.lozinka = :KARD",
    }));
    // For one collecting staff member on date D, sums old-price minus current-price value over
    // paid lines of non-storno bills. For example, 2 × 200 − 2 × 180 = 40.
    k.append(napravi("QOgraniciPopust", {{"D", T::Datum}, {"K", T::Ceo}}, {
        "select (SUM(zaduzenjestavke.Kolicina * zaduzenjestavke.StaraCena) - SUM(zaduzenjestavke.Kolicina * zaduzenjestavke.Cena)) as razlika,",
        "konobar.konobar",
        "from (zaduzenje",
        "inner join zaduzenjestavke On zaduzenje.BrojDokumenta = zaduzenjestavke.BrojDokumenta)",
        "Inner join konobar On konobar.rbr = zaduzenje.RacunNaplatio",
        "where zaduzenjestavke.Naplaceno = 1 and zaduzenje.Storno = 0",
        "and zaduzenje.DatumDokumenta = :D",
        "and zaduzenje.RacunNaplatio = :K",
        "group by konobar.konobar;",
    }));
    // One total over paid bills in the D to D1 range, limited to lines with Cekanje 1. With no
    // GROUP BY the ORDER BY has nothing to sort.
    k.append(napravi("Q_Kuhinja2", {{"D", T::Netipiziran}, {"D1", T::Netipiziran}}, {
        "Select ROUND(SUM((zaduzenjestavke.Kolicina * zaduzenjestavke.Cena)),2) as UKP",
        "From (zaduzenje Inner Join zaduzenjestavke On zaduzenje.BrojDokumenta = zaduzenjestavke.BrojDokumenta)",
        "Left Join artikli On zaduzenjestavke.SifraRobe = artikli.rbr",
        "Where (concat(zaduzenje.DatumDokumenta, ' ', zaduzenje.VremeDokumenta) >= :D",
        "and concat(zaduzenje.DatumDokumenta, ' ', zaduzenje.VremeDokumenta) <= :D1)",
        "and zaduzenje.Naplaceno = 1",
        "and Cekanje = 1",
        "Order by artikli.Naziv",
    }));
    // The same range and filter, with one row per date, price and article name, giving the summed
    // quantity and rounded value.
    k.append(napravi("Q_Kuhinja", {{"D", T::Netipiziran}, {"D1", T::Netipiziran}}, {
        "Select zaduzenje.DatumDokumenta, SUM(zaduzenjestavke.kolicina) as kolicina, zaduzenjestavke.Cena,",
        "artikli.Naziv, LOWER(artikli.Naziv) as Naziv_P, ROUND(SUM((zaduzenjestavke.Kolicina * zaduzenjestavke.Cena)),2) as UKP",
        "From (zaduzenje Inner Join zaduzenjestavke On zaduzenje.BrojDokumenta = zaduzenjestavke.BrojDokumenta)",
        "Left Join artikli On zaduzenjestavke.SifraRobe = artikli.rbr",
        "Where (concat(zaduzenje.DatumDokumenta, ' ', zaduzenje.VremeDokumenta) >= :D",
        "and concat(zaduzenje.DatumDokumenta, ' ', zaduzenje.VremeDokumenta) <= :D1)",
        "and zaduzenje.Naplaceno = 1",
        "and Cekanje = 1",
        "Group by zaduzenje.DatumDokumenta, zaduzenjestavke.Cena, artikli.Naziv",
        "Order by artikli.Naziv",
    }));
    // The left join keeps partners with no bills; their UK is NULL.
    k.append(napravi("Q_DOS_UK_PART", {}, {
        "Select partneri.SifraKomintenta, partneri.ImeKomintenta, partneri.adresa, partneri.telefon, SUM(Ukupno) as UK, partneri.napomena",
        "From partneri left join zaduzenje On zaduzenje.SifraKomintenta = partneri.SifraKomintenta",
        "Group by partneri.SifraKomintenta, partneri.ImeKomintenta, partneri.adresa, partneri.telefon",
    }));
    // A removed staff member (indikator 1, staff code "0") is never found.
    k.append(napravi("QVozac", {{"L", T::Tekst}}, {
        "Select * From Konobar",
        "Where Lozinka = :L and indikator <> 1",
    }));
    // A removed staff member (indikator 1, staff code "0") is never found.
    k.append(napravi("QVozaci", {{"L", T::Tekst}}, {
        "Select * From Konobar",
        "Where Lozinka = :L and Opis_mesta = 'Vozac' and indikator <> 1",
    }));
    // Per driver VOZ: rounded totals and change (KUSUR) of bills whose Vozac is VOZ, with pending,
    // room, representation and storno bills excluded.
    k.append(napravi("QVozaci_ZADUZENJE", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}, {"VOZ", T::Ceo}}, {
        "Select Konobar.rbr, Round((SUM(Ukupno)),2) as UK, Round((SUM(Kes)),2) as BELO, Round((SUM(Kartica)),2) as KART, Round((SUM(Cek)),2) as CEKK, Round((SUM(Vozac_Kusur)),2) as KUSUR,",
        "zaduzenje.Vozac, konobar.konobar",
        "From zaduzenje Left Join konobar On zaduzenje.Vozac = konobar.rbr",
        "WHere concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) >= :D and concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) <= :D1",
        "and zaduzenje.Reprezentacija = 0 and zaduzenje.Storno = 0 and zaduzenje.NaCekanju = 0",
        "and zaduzenje.SOBA = 0",
        "and zaduzenje.Vozac = :VOZ",
        "Group by zaduzenje.Vozac, Konobar.rbr, konobar.konobar",
    }));
    // Has no GROUP BY, so it gives one row per bill with a driver set, each amount rounded on its
    // own, sorted by driver.
    k.append(napravi("QVozaci_SVI", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}}, {
        "Select Konobar.rbr, Round((Ukupno),2) as UK, Round((Kes),2) as BELO, Round((Kartica),2) as KART, Round((Cek),2) as CEKK, Round((Vozac_Kusur),2) as KUSUR,",
        "zaduzenje.DatumDokumenta, zaduzenje.VremeDokumenta, zaduzenje.Vozac, konobar.konobar",
        "From zaduzenje Left Join konobar On zaduzenje.Vozac = konobar.rbr",
        "WHere concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) >= :D and concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) <= :D1",
        "and zaduzenje.Reprezentacija = 0 and zaduzenje.Storno = 0 and zaduzenje.NaCekanju = 0",
        "and zaduzenje.SOBA = 0 and zaduzenje.Vozac <> 0",
        "ORDER BY zaduzenje.Vozac",
    }));
    // The inner select gives one row per distinct price of each article on document BD, and the
    // outer one counts them per article. For example, one article on lines at 100, 100 and 120
    // gives broj 2. A first row with broj above 1 shows that some article appears at more than one
    // price.
    k.append(napravi("Q_DupleCene", {{"BD", T::Ceo}}, {
        "select count(SR) as broj, MIN(SR) as Sifra, MIN(N) as Roba",
        "from (",
        "select zaduzenjestavke.SifraRobe as SR, zaduzenjestavke.ImeRobe as N, zaduzenjestavke.Cena as C",
        "from zaduzenjestavke",
        "where zaduzenjestavke.BrojDokumenta=:BD",
        "group by zaduzenjestavke.SifraRobe, zaduzenjestavke.Cena",
        "order by zaduzenjestavke.SifraRobe) as pp",
        "group by SR",
        "order by broj desc;",
    }));
    // Finds articles by exact name text; every article with that name is returned.
    k.append(napravi("Qartikli_SEOSKO_DOM", {}, {
        "Select artikli.*",
        "From artikli",
        "Where Naziv = 'Usl.Seoskog Dom.'",
    }));
    k.append(varijanta(k, "QProdatoROBA", "QProdatoUSLUGE", {
        {6, "and (TipDok = :T) and Artikli.VrstaArtikli = 4"},
    }));
    k.append(varijanta(k, "QProdatoROBA_UK", "QProdatoUSLUGE_UK", {
        {4, "and (TipDok = :T) and artikli.Vrstaartikli = 4"},
    }));
    // The distinct rounds of document BD's non-split lines, ascending; split-off lines are left
    // out, unlike QGrid_Broji_Ture.
    k.append(napravi("QGrid_T", {{"BD", T::Ceo}}, {
        "Select DISTINCT(ZaduzenjeStavke.Tura) as Tura",
        "From ZaduzenjeStavke",
        "Where ZaduzenjeStavke.BrojDokumenta = :BD and ZaduzenjeStavke.Podeli = 0",
        "Order by ZaduzenjeStavke.Tura",
    }));
    // Every table with its bill's driver name; a table with no bill or no driver gets NULL.
    k.append(napravi("Q_dostava_stolovi", {}, {
        "select sto.Sro,",
        "sto.Racun,",
        "konobar.konobar",
        "from (sto left join zaduzenje on sto.Racun = zaduzenje.BrojDokumenta)",
        "left join konobar On zaduzenje.Vozac = konobar.rbr;",
    }));
    // Bills at table S that have a driver and a zero total, with the partner's contact details and
    // both notes.
    k.append(napravi("Q_dostava_stolovi_sto", {{"S", T::Ceo}}, {
        "select zaduzenje.Vozac,  zaduzenje.STO, zaduzenje.SifraKomintenta, zaduzenje.Vozac_Kusur,",
        "partneri.ImeKomintenta, partneri.adresa, partneri.telefon, partneri.napomena,",
        "konobar.konobar, zaduzenje.NAPOMENA1, zaduzenje.NAPOMENA2",
        "from (zaduzenje Left join partneri On zaduzenje.SifraKomintenta = partneri.SifraKomintenta)",
        "left join konobar On zaduzenje.Vozac = konobar.rbr",
        "where zaduzenje.STO = :S and zaduzenje.Ukupno = 0 and zaduzenje.Vozac <> 0;",
    }));
    // The sales screen's own queries.
    k.append(napravi("QGrid_SANK", {{"BD", T::Ceo}}, {
        "Select artikli.Naziv, SUM(ZaduzenjeStavke.Kolicina) as Kolicina, MIN(ZaduzenjeStavke.Cena) as Cena, ZaduzenjeStavke.STO, ZaduzenjeStavke.Opis,",
        "ROUND(((SUM(ZaduzenjeStavke.Kolicina) * MIN(ZaduzenjeStavke.Cena))),2) as UKP,",
        "Konobar.konobar, prilog.OpisPriloga",
        "From ((ZaduzenjeStavke Left Join artikli On ZaduzenjeStavke.SifraRobe = artikli.rbr) Left Join Konobar On ZaduzenjeStavke.KONOBAR = Konobar.rbr)",
        "Left Join prilog On ZaduzenjeStavke.Prilog = prilog.rbr",
        "Where ZaduzenjeStavke.BrojDokumenta = :BD and ZaduzenjeStavke.Sank = 0 and (artikli.SankKuhinja = 1 or artikli.SankKuhinja = 3)",
        "Group by artikli.Naziv, ZaduzenjeStavke.STO, ZaduzenjeStavke.Opis,",
        "Konobar.konobar, prilog.OpisPriloga",
        "Order by ZaduzenjeStavke.Tura, ZaduzenjeStavke.RBR",
    }));
    k.append(varijanta(k, "QGrid_SANK", "QGrid_KUHINJA", {
        {6, "Where ZaduzenjeStavke.BrojDokumenta = :BD and ZaduzenjeStavke.Sank = 0 and (artikli.SankKuhinja = 2 or artikli.SankKuhinja = 3)"},
    }));
    // Groups all lines of document BD, split-off included, by name, table, round and staff member,
    // and prices each group at its lowest price.
    k.append(napravi("QGrid_RACUN", {{"BD", T::Ceo}}, {
        "Select artikli.Naziv, SUM(ZaduzenjeStavke.Kolicina) as Kolicina, MIN(ZaduzenjeStavke.Cena) as Cena, ZaduzenjeStavke.STO, ZaduzenjeStavke.Tura,",
        "ROUND(((SUM(ZaduzenjeStavke.Kolicina) * MIN(ZaduzenjeStavke.Cena))),2) as UKP,",
        "Konobar.konobar",
        "From (ZaduzenjeStavke Left Join artikli On ZaduzenjeStavke.SifraRobe = artikli.rbr) Left Join Konobar On ZaduzenjeStavke.KONOBAR = Konobar.rbr",
        "Where ZaduzenjeStavke.BrojDokumenta = :BD",
        "Group by artikli.Naziv, ZaduzenjeStavke.STO, ZaduzenjeStavke.Tura,",
        "Konobar.konobar",
        "Order by ZaduzenjeStavke.Tura, ZaduzenjeStavke.RBR",
    }));
    // Returns one row per movement of article S, so an empty result means the article has no
    // movements.
    k.append(napravi("QPromet_Provera", {{"S", T::Ceo}}, {
        "Select SifraRobe from Promet",
        "where sifrarobe = :S",
    }));
    // Like QGrid_RACUN but for one round; T is bound as text although Tura is compared with it.
    k.append(napravi("QGrid_TURA", {{"BD", T::Ceo}, {"T", T::Tekst}}, {
        "Select artikli.Naziv, SUM(ZaduzenjeStavke.Kolicina) as Kolicina, MIN(ZaduzenjeStavke.Cena) as Cena, ZaduzenjeStavke.STO, ZaduzenjeStavke.Tura,",
        "ROUND(((SUM(ZaduzenjeStavke.Kolicina) * MIN(ZaduzenjeStavke.Cena))),2) as UKP,",
        "Konobar.konobar",
        "From (ZaduzenjeStavke Left Join artikli On ZaduzenjeStavke.SifraRobe = artikli.rbr) Left Join Konobar On ZaduzenjeStavke.KONOBAR = Konobar.rbr",
        "Where ZaduzenjeStavke.BrojDokumenta = :BD and ZaduzenjeStavke.Tura = :T",
        "Group by artikli.Naziv, ZaduzenjeStavke.STO, ZaduzenjeStavke.Tura,",
        "Konobar.konobar",
        "Order by ZaduzenjeStavke.Tura, ZaduzenjeStavke.RBR",
    }));
    // One total for round T: the summed quantity times the lowest price over all the round's
    // lines.
    k.append(napravi("QGrid_TURA_UK", {{"BD", T::Ceo}, {"T", T::Tekst}}, {
        "Select ROUND(((SUM(ZaduzenjeStavke.Kolicina) * MIN(ZaduzenjeStavke.Cena))),2) as UKP",
        "From ZaduzenjeStavke",
        "Where ZaduzenjeStavke.BrojDokumenta = :BD and ZaduzenjeStavke.Tura = :T",
    }));
    // The distinct guest names on lines of all documents, NULL excluded.
    k.append(napravi("QGost", {}, {
        "Select Distinct Gost",
        "From zaduzenjestavke",
        "where Gost is not NULL",
    }));
    // Reads the notes table whole.
    k.append(napravi("Qnotes", {}, {
        "Select * from notes",
    }));
}

} // namespace Katalog
