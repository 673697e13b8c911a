/*
 * Appends the back-office and document-screen queries to the catalogue, in the order they are
 * written here; each has a name, its parameters with their types, and its text line by line. Most
 * are built outright by napravi. A few are copies that varijanta makes of a query already in the
 * vector, under a new name and with chosen lines replaced. A copy's source must therefore be
 * appended earlier, either here or in the shared half that the catalogue appends first; otherwise
 * building the catalogue throws std::logic_error. Line numbers named in these comments count a
 * text's lines from 1, empty lines included.
 */
#include "kod/baza/katalog.h"

// Queries of the data module that only the back office and the document
// screens open.  QOBLAK_Promet_Provera runs on the agency's connection.

namespace Katalog {

// Called from the catalogue's one-time build after the shared half, so k already holds the sources
// that the copies below take from it.
void dodajPozadinske(QVector<Upit>& k)
{
    using T = TipParametra;
    using detalj::napravi;
    using detalj::varijanta;

    // Takings per staff member who settled the bill, within [D, D1] inclusive, each bound compared
    // with the document's date and time joined by a space. Only bills with Reprezentacija, Storno,
    // NaCekanju and SOBA all 0 and Naplaceno = 1 count. Each sum is rounded to 2 decimals. Through
    // the left join, a bill whose RacunNaplatio matches no staff row still counts, with NULL staff
    // columns.
    k.append(napravi("QKonobariSVI", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}}, {
        "Select Konobar.rbr, Round((SUM(Ukupno)),2) as UK, Round((SUM(Kes)),2) as BELO, Round((SUM(Kartica)),2) as KART, Round((SUM(Cek)),2) as CEKK,",
        "zaduzenje.RacunNaplatio, konobar.konobar",
        "From zaduzenje Left Join konobar On zaduzenje.RacunNaplatio = konobar.rbr",
        "WHere concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) >= :D and concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) <= :D1",
        "and zaduzenje.Reprezentacija = 0 and zaduzenje.Storno = 0 and zaduzenje.NaCekanju = 0",
        "and zaduzenje.SOBA = 0 and Naplaceno = 1",
        "Group by zaduzenje.RacunNaplatio, Konobar.rbr, konobar.konobar",
        "ORDER BY zaduzenje.RacunNaplatio",
    }));
    // Every bill column for the one staff code K, in the same joined date-and-time window,
    // cancelled and waiting bills left out, ordered by rbr. Unlike QKonobariSVI, representation
    // and room bills stay in.
    k.append(napravi("QKonobariRacun", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}, {"K", T::Ceo}}, {
        "Select zaduzenje.*",
        "From zaduzenje",
        "WHere concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) >= :D and concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) <= :D1",
        "and RacunNaplatio = :K and Storno = 0 and NaCekanju = 0",
        "Order by rbr",
    }));
    // The items of document BD with the item's name and the staff name, UKP being quantity x price
    // rounded to 2 decimals (Kolicina 3 at Cena 120 gives 360). The left joins keep a line whose
    // item or staff code matches nothing, its name NULL. The two unchanged copies below share this
    // text, so a change here reaches them too.
    k.append(napravi("QKonobariRacunStavke", {{"BD", T::Ceo}}, {
        "Select zaduzenjestavke.*, artikli.Naziv, ROUND(((zaduzenjestavke.Kolicina * zaduzenjestavke.Cena)),2) as UKP, Konobar.konobar",
        "From (zaduzenjestavke Left Join artikli On zaduzenjestavke.SifraRobe = artikli.rbr) Left join Konobar On zaduzenjestavke.KONOBAR = Konobar.rbr",
        "Where zaduzenjestavke.BrojDokumenta = :BD",
        "Order by zaduzenjestavke.RBR",
    }));
    // One row of totals for the window, with rooms, representation and cancelled bills left out.
    // MZBIR sums NaCekanju as a value. TOTALNO adds the three payment sums after each is rounded
    // and then rounds again: Kes 10.004, Cek 5.004 and Kartica 2.004 give 10.00 + 5.00 + 2.00 =
    // 17.00, not the 17.01 that rounding the raw 17.012 would give.
    k.append(napravi("QKonobariSVIUkupno", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}}, {
        "Select Round((SUM(Ukupno)),2) as UK, Round((SUM(Kes)),2) as GOT, Round((SUM(NaCekanju)),2) as MZBIR,",
        "Round((SUM(Cek)),2) as CEKK, Round((SUM(Kartica)),2) as KART, Round((Round((SUM(Kes)),2) + Round((SUM(Cek)),2) + Round((SUM(Kartica)),2)),2) as TOTALNO",
        "From zaduzenje",
        "WHere concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) >= :D and concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) <= :D1",
        "and zaduzenje.SOBA = 0",
        "and zaduzenje.Reprezentacija = 0 and zaduzenje.Storno = 0",
    }));
    // An unchanged copy of QKonobariRacunStavke under its own name: same text, same BD parameter.
    k.append(varijanta(k, "QKonobariRacunStavke", "QRacunStavkeSTORNO", {}));
    // Every partner ordered by name, with IME_P as a lower-cased copy of the name. ADRESA_P joins
    // address, postcode, city and country with commas, and PIB_P prefixes the PIB. CONCAT gives
    // NULL when any part is NULL, so one empty column blanks the whole ADRESA_P or PIB_P.
    k.append(napravi("Qpartneri", {}, {
        "Select partneri.SifraKomintenta,",
        "partneri.ImeKomintenta, LOWER(partneri.ImeKomintenta) as IME_P,",
        "partneri.adresa,",
        "partneri.Grad,",
        "partneri.Zemlja,",
        "partneri.PBroj,",
        "partneri.telefon,",
        "partneri.napomena,",
        "partneri.VrstaKomintenta,",
        "partneri.PIB, partneri.MatBr,",
        "partneri.SisPDV,",
        "partneri.Diler,",
        "partneri.TekRac,",
        "partneri.BankaNaziv,",
        "partneri.email,",
        "partneri.BrLk,",
        "partneri.Soba,",
        "CONCAT(partneri.adresa, ', ', partneri.PBroj, ', ', partneri.Grad, ', ', partneri.Zemlja) as ADRESA_P, CONCAT('PIB : ', partneri.PIB) as PIB_P",
        "From partneri",
        "Order by partneri.ImeKomintenta",
    }));
    // Another unchanged copy of QKonobariRacunStavke; like the first, it needs its source appended
    // above.
    k.append(varijanta(k, "QKonobariRacunStavke", "QGotovinskiRacunStavke", {}));
    // VAT is the gross amount less the base, so base + VAT = gross for every tariff.
    // PIB is text ("PIB : " and the number as stored, leading zeros kept).
    k.append(napravi("QqrGotRac", {{"Broj", T::Ceo}}, {
        "Select zaduzenje.BrojDokumenta, MIN(CAST(DATE_FORMAT(zaduzenje.DatumDokumenta,'%d.%m.%Y') as CHAR(10))) as DatumDokumenta, zaduzenje.Ukupno, zaduzenje.SifraKomintenta,",
        "zaduzenje.BrFiskalnogIsecka, MIN(zaduzenje.DatumValute) as DatumValute, zaduzenje.TR, zaduzenje.Banka, zaduzenje.BrGotovinski, zaduzenje.BrVirman,",
        "zaduzenje.NAPOMENA, zaduzenje.NAPOMENA1, zaduzenje.NAPOMENA2,",
        "SUM(zaduzenjestavke.Kolicina) as kolicina1, zaduzenjestavke.Cena, zaduzenjestavke.SifraRobe,",
        "zaduzenjestavke.ImeRobe,",
        "Partneri.ImeKomintenta, Partneri.adresa, Partneri.Grad, Partneri.PBroj, Partneri.telefon,  CONCAT('PIB : ', Partneri.PIB) as PIB, Partneri.MatBr,",
        "(zaduzenjestavke.PDV) as POREZ,",
        "Case zaduzenjestavke.Tarifa",
        "when '3' then SUM(zaduzenjestavke.kolicina * (zaduzenjestavke.Cena / ((1+(zaduzenjestavke.PDV/100))))) else 0 end as osnovica18,",
        "Case zaduzenjestavke.Tarifa",
        "when '4' then SUM(zaduzenjestavke.kolicina * (zaduzenjestavke.Cena / ((1+(zaduzenjestavke.PDV/100))))) else 0 end as osnovica8,",
        "Case zaduzenjestavke.Tarifa",
        "when '0' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) when '1' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) else 0 end as osnovica0,",
        "Case zaduzenjestavke.Tarifa",
        "when '3' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) - SUM(zaduzenjestavke.kolicina * (zaduzenjestavke.Cena / ((1+(zaduzenjestavke.PDV/100))))) else 0 end as PDV18,",
        "Case zaduzenjestavke.Tarifa",
        "when '4' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) - SUM(zaduzenjestavke.kolicina * (zaduzenjestavke.Cena / ((1+(zaduzenjestavke.PDV/100))))) else 0 end as PDV8,",
        "Case zaduzenjestavke.Tarifa",
        "when '0' then 0 when '1' then 0 else 0 end as PDV0,",
        "Case zaduzenjestavke.Tarifa",
        "when '3' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena)  else 0 end  as NAKNADA18,",
        "Case zaduzenjestavke.Tarifa",
        "when '4' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena)  else 0 end as NAKNADA8,",
        "Case zaduzenjestavke.Tarifa",
        "when '0' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) when '1' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) else 0 end as NAKNADA0",
        "From (zaduzenje Inner Join zaduzenjestavke On zaduzenje.BrojDokumenta = zaduzenjestavke.BrojDokumenta)",
        "Inner Join Partneri On zaduzenje.SifraKomintenta = Partneri.SifraKomintenta",
        "Where zaduzenje.BrojDokumenta = :Broj",
        "Group by",
        "zaduzenje.BrojDokumenta, zaduzenje.Ukupno, zaduzenje.SifraKomintenta,",
        "zaduzenje.BrFiskalnogIsecka, zaduzenje.TR, zaduzenje.Banka, zaduzenje.BrGotovinski, zaduzenje.BrVirman, zaduzenje.NAPOMENA, zaduzenje.NAPOMENA1, zaduzenje.NAPOMENA2,",
        "zaduzenjestavke.SifraRobe, zaduzenjestavke.Cena,",
        "zaduzenjestavke.ImeRobe,",
        "Partneri.ImeKomintenta, Partneri.adresa, Partneri.Grad, Partneri.PBroj, Partneri.telefon, Partneri.PIB, Partneri.MatBr,",
        "(zaduzenjestavke.PDV)",
    }));
    // Line 14 is the stock condition (HAVING) of the stock page; empty as written.
    k.append(napravi("QLager", {}, {
        "Select artikli.VrstaArtikli, artikli.rbr, artikli.Naziv, LOWER(artikli.Naziv) as NAZ_P, artikli.MPCena, artikli.Cena, artikli.Kolicina_Lager, artikli.JM, artikli.UsluznaKolicina,",
        "case artikli.VrstaArtikli",
        "when 1 then 'Artikal'",
        "when 2 then 'Sopstveni proizvod'",
        "when 3 then 'Sirovina'",
        "when 4 then 'Usluga'",
        "else '' end as VART,",
        "SUM(promet.UlazKol) as UL,",
        "SUM(promet.IzlazKol) as IZL,",
        "(SUM(promet.UlazKol) - SUM(promet.IzlazKol)) as LAGER",
        "from artikli Inner Join promet On artikli.rbr = promet.SifraRobe",
        "Where (artikli.VrstaArtikli = 1 or artikli.VrstaArtikli = 3)",
        "Group by artikli.VrstaArtikli, artikli.rbr, artikli.Naziv, artikli.MPCena, artikli.Cena, artikli.Kolicina_Lager, artikli.JM, artikli.UsluznaKolicina",
        "",
    }));
    // Every movement of item SR, with a text label per document type and '' for a type without
    // one. Rows are ordered by type first and date second, so they are not in time order across
    // types. DAT_POM is the date as 'dd mm yyyy' text.
    k.append(napravi("QLagerPromet", {{"SR", T::Ceo}}, {
        "Select promet.TipDok, promet.BrDok, promet.DatumDok, promet.SifraRobe, promet.Cena, promet.PDV, cast(DATE_FORMAT(promet.DatumDok,'%d %m %Y') as CHAR) as DAT_POM,",
        "promet.UlazKol,",
        "promet.IzlazKol,",
        "case promet.TipDok",
        "when 100 then 'Prijem robe'",
        "when 101 then 'Trebovanje sopstv. proizv.'",
        "when 200 then 'Račun'",
        "when 201 then 'Izlaz sirovine'",
        "when 300 then 'Nivelacija'",
        "when 400 then 'Otpis'",
        "else '' end as TIP",
        "from promet",
        "Where promet.SifraRobe = :SR",
        "Order by promet.TipDok, promet.DatumDok",
    }));
    // Value of all items deleted by the staff member named KON_P, as one sum of quantity x price.
    // With no such rows, the one row carries NULL, not 0.
    k.append(napravi("Qzaduzenjestavkedelete_K", {{"KON_P", T::Tekst}}, {
        "Select SUM(zaduzenjestavkedelete.kolicina * zaduzenjestavkedelete.cena) as UKUPNO",
        "From zaduzenjestavkedelete",
        "Where Konobar_Obrisao = :KON_P",
    }));
    // Sales of type T with representation flag R, within [D1, D2] on VremeUneto, one row per price
    // and item, with VrstaArtikli 3 left out. Vrednost divides the price by usluznakolicina, so 6
    // sold at Cena 120 with usluznakolicina 2 gives 360. VrednostNAB does the same with the item's
    // NabCena as it stands in artikli now, not the movement's.
    k.append(napravi("Q_LR_Prodato", {{"D1", T::DatumVreme}, {"D2", T::DatumVreme}, {"T", T::Ceo}, {"R", T::Ceo}}, {
        "Select SUM(Promet.IzlazKol)as PRODATO, (SUM(Promet.IzlazKol * (Promet.Cena * 1 / Promet.usluznakolicina))) as Vrednost,  MIN(Promet.DatumDok) as DATUM,",
        "Promet.Cena, Promet.SifraRobe, Promet.usluznakolicina,",
        "artikli.Naziv, artikli.VrstaArtikli, artikli.NabCena,(SUM(Promet.IzlazKol * (artikli.NabCena * 1 / Promet.usluznakolicina))) as VrednostNAB,",
        "case artikli.VrstaArtikli",
        "when 1 then 'Artikal'",
        "when 2 then 'Sopstveni proizvod'",
        "when 3 then 'Sirovina'",
        "when 4 then 'Usluge'",
        "else '' end as Grupa",
        "From Promet Inner Join artikli On Promet.SifraRobe = artikli.rbr",
        "WHere (Promet.VremeUneto >= :D1 and Promet.VremeUneto <= :D2)",
        "and (Promet.TipDok = :T) and (artikli.VrstaArtikli <> 3)",
        "and Reprezentacija = :R",
        "Group by Promet.Cena, Promet.SifraRobe, artikli.Naziv, Promet.usluznakolicina, artikli.VrstaArtikli",
        "Order by artikli.VrstaArtikli, Promet.SifraRobe",
    }));
    // The carried-over part takes every movement before the day (D2), not those
    // after a fixed first date; the day's part is [D3, D4), D4 the next day's start.
    k.append(napravi("Q_LR_DPU", {{"D2", T::DatumVreme}, {"D3", T::DatumVreme}, {"D4", T::DatumVreme}}, {
        "Select SifraRobe, SUM(IZLAZ) as IZLAZ, MIN(DATUM) as DATUM, rbr, VrstaArtikli, Naziv, JM, PROCENAT, MPCena,",
        "SUM(PRENETO) as PRENETO, SUM(ULAZ) as ULAZ, (SUM(PRENETO) + SUM(ULAZ)) as UKUPNO, SUM(Kolicina1) as kolicina1, SUM(PICE) as PICE, SUM(JELO) as JELO,",
        "IF (VrstaArtikli = 1 , (SUM(PRENETO) + SUM(ULAZ) - SUM(IZLAZ)) , 0)as KRAJ_DANA",
        "From(",
        "Select (Promet.SifraRobe) as SifraRobe, 0 as IZLAZ, MIN(Promet.DatumDok) as DATUM,",
        "artikli.rbr as rbr, artikli.VrstaArtikli as VrstaArtikli, artikli.Naziv as Naziv, artikli.JM as JM,",
        "(artikli.PDV) as PROCENAT,",
        "artikli.MPCena as MPCena,",
        "IF (artikli.VrstaArtikli <> 4 , (SUM(promet.UlazKol) - SUM(promet.IzlazKol)), 0) as PRENETO,",
        "0 as ULAZ,",
        "IF (artikli.VrstaArtikli <> 4 , (SUM(promet.UlazKol) - SUM(promet.IzlazKol)) , 0)as UKUPNO,",
        "IF (artikli.VrstaArtikli <> 4 , (SUM(promet.UlazKol) - SUM(promet.IzlazKol)) , 0)as kolicina1,",
        "0 as PICE,",
        "0 as JELO",
        "From Promet Inner join artikli on Promet.SifraRobe = artikli.rbr",
        "WHere TipDok <> 300 and Promet.VremeUneto < :D2",
        "and artikli.VrstaArtikli <> 3",
        "Group by Promet.SifraRobe,",
        "artikli.rbr, artikli.VrstaArtikli, artikli.Naziv, artikli.JM,",
        "(artikli.PDV),",
        "artikli.MPCena",
        "UNION Select (Promet.SifraRobe) as SifraRobe, SUM(Promet.IzlazKol) as IZLAZ, MIN(Promet.DatumDok) as DATUM,",
        "artikli.rbr as rbr, artikli.VrstaArtikli as VrstaArtikli, artikli.Naziv as Naziv, artikli.JM as JM,",
        "(artikli.PDV) as PROCENAT,",
        "artikli.MPCena as MPCena,",
        "0 as PRENETO,",
        "IF (artikli.VrstaArtikli = 1 , (SUM(Promet.UlazKol)) , 0)as ULAZ,",
        "IF (artikli.VrstaArtikli <> 4 , (SUM(Promet.IzlazKol)) , 0)as UKUPNO,",
        "0 as kolicina1,",
        "IF (artikli.VrstaArtikli <>3 ,(SUM(Promet.IzlazKol * (Promet.Cena * 1 / Promet.usluznakolicina))) , 0 ) as PICE,",
        "0 as JELO",
        "From Promet Inner join artikli on Promet.SifraRobe = artikli.rbr",
        "WHere TipDok <> 300 and (Promet.VremeUneto >= :D3 and Promet.VremeUneto < :D4)",
        "and artikli.VrstaArtikli <> 3",
        "Group by Promet.SifraRobe,",
        "artikli.rbr, artikli.VrstaArtikli, artikli.Naziv, artikli.JM,",
        "(artikli.PDV),",
        "artikli.MPCena",
        ") as PP",
        "Group by SifraRobe, rbr, VrstaArtikli, Naziv, JM, PROCENAT, MPCena",
        "having pice>0 or ulaz>0",
        "Order by VrstaArtikli, Naziv",
    }));
    // Receipts and issues of the one item S, valued at each movement's own NabCena, with their
    // quantities, so ULvred / UL is the average receipt price. Only an item of VrstaArtikli 3 with
    // Kolicina_Lager above 0 gives sums, and types 300 and 500 are left out. With no matching
    // rows, every sum is NULL.
    k.append(napravi("QPROSEK_RAC", {{"S", T::Ceo}}, {
        "Select SUM(promet.UlazKol * promet.NabCena) as ULvred, SUM(promet.IzlazKol * promet.NabCena) as IZvred,",
        "SUM(promet.UlazKol) as UL, SUM(promet.IzlazKol) as IZ",
        "From promet Inner Join artikli on promet.SifraRobe = artikli.rbr",
        "Where promet.SifraRobe = :S",
        "and artikli.VrstaArtikli = 3 and promet.TipDok <> 500 and promet.TipDok <> 300 and artikli.kolicina_lager > 0;",
    }));
    // Every column of every movement entered within [D1, D2] inclusive on VremeUneto.
    k.append(napravi("QOBLAK_Promet", {{"D1", T::DatumVreme}, {"D2", T::DatumVreme}}, {
        "Select Promet.*",
        "From Promet",
        "WHere (Promet.VremeUneto >= :D1 and Promet.VremeUneto <= :D2)",
    }));
    // The same window and columns as QOBLAK_Promet, read from qel_promet instead of Promet.
    k.append(napravi("QOBLAK_Promet_Provera", {{"D1", T::DatumVreme}, {"D2", T::DatumVreme}}, {
        "Select qel_promet.*",
        "From qel_promet",
        "WHere (qel_promet.VremeUneto >= :D1 and qel_promet.VremeUneto <= :D2)",
    }));
    // Every item whose Oblak is 0; a NULL Oblak does not match.
    k.append(napravi("QOBLAK_Artikli", {}, {
        "Select artikli.*",
        "From artikli",
        "WHere artikli.Oblak = 0;",
    }));
    // Items sold on bills dated within [D1, D2], cancelled and waiting bills left out, one row per
    // item and price, so an item sold at two prices gives two rows. UKUPNO is the price times the
    // summed quantity (Cena 120 with 2 + 3 sold gives 600), and rows come largest first. KOL and
    // JM come through MIN, so one value per group.
    k.append(napravi("QPromet_Robe", {{"D1", T::DatumVreme}, {"D2", T::DatumVreme}}, {
        "Select SUM(zaduzenjestavke.Kolicina) as PRODATO, zaduzenjestavke.Cena, zaduzenjestavke.SifraRobe,",
        "((zaduzenjestavke.Cena) * (SUM(zaduzenjestavke.Kolicina))) as UKUPNO,",
        "MIN(LOWER(artikli.Naziv)) as Naziv, MIN(artikli.Kolicina_Lager) AS KOL, MIN(artikli.JM) AS JM, artikli.Barkod, artikli.VrstaArtikli, artikli.usluznakolicina",
        "From (zaduzenje Inner join zaduzenjestavke On zaduzenje.BrojDokumenta = zaduzenjestavke.BrojDokumenta)",
        "Inner Join artikli On zaduzenjestavke.SifraRobe = artikli.rbr",
        "WHERE ((zaduzenje.DatumDokumenta>=:D1) And (zaduzenje.DatumDokumenta<=:D2))",
        "and zaduzenje.Storno = 0 and zaduzenje.NaCekanju = 0",
        "Group by zaduzenjestavke.SifraRobe, zaduzenjestavke.Cena, artikli.Barkod, artikli.VrstaArtikli, artikli.usluznakolicina",
        "Order by ((zaduzenjestavke.Cena) * (SUM(zaduzenjestavke.Kolicina))) desc",
    }));
    // Every receipt document with its partner, ordered by date, with text labels: PRK for
    // Proknjizeno 1 or 0, and KONTO for Kontirano 0 to 10 (2 gives 'Da X 2'); any other value
    // gives ''. PDV_UK adds the two VAT values and is NULL if either is NULL. The left join keeps
    // a receipt whose partner code matches no partner.
    k.append(napravi("Qprijemnica", {}, {
        "Select prijemnica.*, LOWER(partneri.ImeKomintenta) as IME_P, partneri.ImeKomintenta, partneri.SiSPDV, partneri.PIB, cast(DATE_FORMAT(prijemnica.DatumDokumenta,'%d.%m.%Y') as char) as DATUM_P,",
        "case prijemnica.Proknjizeno",
        "when 1 then 'Da'",
        "when 0 then 'Nije proknjizeno'",
        "else ''",
        "end as PRK,",
        "case prijemnica.Kontirano",
        "when 0 then 'Nije kontirano'",
        "when 1 then 'Da'",
        "when 2 then 'Da X 2'",
        "when 3 then 'Da X 3'",
        "when 4 then 'Da X 4'",
        "when 5 then 'Da X 5'",
        "when 6 then 'Da X 6'",
        "when 7 then 'Da X 7'",
        "when 8 then 'Da X 8'",
        "when 9 then 'Da X 9'",
        "when 10 then 'Da X 10'",
        "else '' end as KONTO, (VrednostPDV_Opsta + VrednostPDV_Posebna) as PDV_UK",
        "From prijemnica Left join partneri On prijemnica.SifraKomintenta = partneri.SifraKomintenta",
        "Order by prijemnica.DatumDokumenta",
    }));
    k.append(varijanta(k, "Qprijemnicastavke", "QprijemnicaGRID", {
        {1, "Select prijemnicastavke.*, artikli.Naziv, LOWER(artikli.Naziv) as NAZ_P, artikli.usluznakolicina, artikli.JM, (prijemnicastavke.NabCena * prijemnicastavke.kolicina) as VRED,"},
    }));
    // The running stock LAGER is a window sum in the order of the rows, from 0.
    k.append(napravi("QLagerPromet1", {{"SR", T::Ceo}}, {
        "Select DatumDok, Cena, KnjigovCena, PDV, DATUM_P, ULAZ, IZLAZ,",
        "SUM(ULAZ - IZLAZ) OVER (ORDER BY DatumDok, Cena, KnjigovCena, PDV ROWS UNBOUNDED PRECEDING) as LAGER",
        "from (",
        "Select promet.DatumDok, promet.Cena, promet.KnjigovCena, promet.PDV,",
        "MIN(cast(DATE_FORMAT(promet.DatumDok,'%d.%m.%Y') as char)) as DATUM_P,",
        "SUM(promet.UlazKol) as ULAZ,",
        "SUM(promet.IzlazKol) as IZLAZ",
        "from promet",
        "Where promet.SifraRobe = :SR",
        "Group by promet.DatumDok, promet.Cena, promet.KnjigovCena, promet.PDV) as P",
        "Order by DatumDok, Cena, KnjigovCena, PDV",
    }));
    // UKUPNO of a table is the sum of price x quantity over its items (a
    // table groups items of different prices).
    k.append(napravi("Q_STO_ARTIKLI", {{"D1", T::DatumVreme}, {"D2", T::DatumVreme}, {"SR", T::Ceo}}, {
        "Select zaduzenjestavke.STO,",
        "cast(zaduzenjestavke.STO as char) as STO_POM,",
        "SUM(zaduzenjestavke.Kolicina * artikli.usluznakolicina) as PRODATO,",
        "SUM(zaduzenjestavke.Cena * zaduzenjestavke.Kolicina) as UKUPNO",
        "From (zaduzenje Inner join zaduzenjestavke On zaduzenje.BrojDokumenta = zaduzenjestavke.BrojDokumenta)",
        "Inner Join artikli On zaduzenjestavke.SifraRobe = artikli.rbr",
        "WHERE ((zaduzenje.DatumDokumenta>=:D1) And (zaduzenje.DatumDokumenta<=:D2))",
        "and zaduzenje.Storno = 0 and zaduzenjestavke.SifraRobe = :SR",
        "Group by zaduzenjestavke.STO",
        "Order by SUM(zaduzenjestavke.Cena * zaduzenjestavke.Kolicina) desc",
    }));
    // Turnover per table on bills dated within [D1, D2], largest first. Only cancelled bills are
    // left out, so unlike QPromet_Robe, waiting bills count.
    k.append(napravi("Q_SVI_STOLOVI", {{"D1", T::DatumVreme}, {"D2", T::DatumVreme}}, {
        "Select zaduzenjestavke.STO,",
        "SUM(zaduzenjestavke.Cena * zaduzenjestavke.Kolicina) as UKUPNO",
        "From zaduzenje Inner join zaduzenjestavke On zaduzenje.BrojDokumenta = zaduzenjestavke.BrojDokumenta",
        "WHERE ((zaduzenje.DatumDokumenta>=:D1) And (zaduzenje.DatumDokumenta<=:D2))",
        "and zaduzenje.Storno = 0",
        "Group by zaduzenjestavke.STO",
        "Order by SUM(zaduzenjestavke.Cena * zaduzenjestavke.Kolicina) desc",
    }));
    // One table STO_BR's sales per item and price in the window, cancelled bills left out and
    // waiting ones kept. PRODATO sums quantity x usluznakolicina, while UKUPNO is price x the
    // plain summed quantity: 2 sold at 150 with usluznakolicina 0.5 give PRODATO 1 and UKUPNO 300.
    k.append(napravi("Q_BR_STOLA", {{"D1", T::DatumVreme}, {"D2", T::DatumVreme}, {"STO_BR", T::Ceo}}, {
        "Select zaduzenje.NaCekanju, SUM(zaduzenjestavke.Kolicina * artikli.usluznakolicina) as PRODATO, zaduzenjestavke.Cena, zaduzenjestavke.SifraRobe,",
        "((zaduzenjestavke.Cena) * (SUM(zaduzenjestavke.Kolicina))) as UKUPNO,",
        "MIN(LOWER(artikli.Naziv)) as Naziv, MIN(artikli.Kolicina_Lager) AS KOL, MIN(artikli.JM) AS JM, artikli.Barkod",
        "From (zaduzenje Inner join zaduzenjestavke On zaduzenje.BrojDokumenta = zaduzenjestavke.BrojDokumenta)",
        "Inner Join artikli On zaduzenjestavke.SifraRobe = artikli.rbr",
        "WHERE ((zaduzenje.DatumDokumenta>=:D1) And (zaduzenje.DatumDokumenta<=:D2))",
        "and zaduzenje.Storno = 0 and zaduzenjestavke.STO = :STO_BR",
        "Group by zaduzenjestavke.SifraRobe, zaduzenjestavke.Cena, artikli.Barkod",
        "Order by ((zaduzenjestavke.Cena) * (SUM(zaduzenjestavke.Kolicina))) desc",
    }));
    // QKonobariSVIUkupno narrowed to the bills of till BrK, with the same rounding of each payment
    // sum before TOTALNO.
    k.append(napravi("Q_QKonobariSVIUkupno", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}, {"BrK", T::Ceo}}, {
        "Select Round((SUM(Ukupno)),2) as UK, Round((SUM(Kes)),2) as GOT, Round((SUM(NaCekanju)),2) as MZBIR,",
        "Round((SUM(Cek)),2) as CEKK, Round((SUM(Kartica)),2) as KART, Round((Round((SUM(Kes)),2) + Round((SUM(Cek)),2) + Round((SUM(Kartica)),2)),2) as TOTALNO",
        "From zaduzenje",
        "WHere concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) >= :D and concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) <= :D1",
        "and zaduzenje.SOBA = 0",
        "and zaduzenje.Reprezentacija = 0 and zaduzenje.Storno = 0",
        "and zaduzenje.BrKase = :BrK",
    }));
    // Staff whose indikator is not 1, ordered by name. A NULL indikator fails the test too, so
    // such rows are left out.
    k.append(napravi("QKonobar_U", {}, {
        "Select * From Konobar",
        "Where indikator <> 1",
        "order by konobar",
    }));
    // Payments of buyer Kupac, bound untyped, ordered by RBR, with DATUM_P as dd.mm.yyyy text.
    // Rows where both Uplata and Avans are 0 are left out, whatever their Dug.
    k.append(napravi("QUplate", {{"Kupac", T::Netipiziran}}, {
        "Select Uplate.*, cast(DATE_FORMAT(Uplate.DatumPlacanja,'%d.%m.%Y') as char) as DATUM_P  From Uplate",
        "Where Kupac = :Kupac",
        "and ((Uplata <> 0.00) or (Avans <> 0.00))",
        "Order by RBR",
    }));
    // Bills of partner SK with a Cek amount above 0, cancelled ones left out, ordered by RBR. The
    // document number and BrVirman also come as text (BRDOK_P, BRDOK_P_II). The left join keeps a
    // bill whose partner is missing, its name NULL.
    k.append(napravi("QUplate_Zaduzenje", {{"SK", T::Ceo}}, {
        "Select zaduzenje.*, cast(DATE_FORMAT(zaduzenje.DatumDokumenta,'%d.%m.%Y') as char) as DATUM_P, cast(zaduzenje.BrojDokumenta as char) as BRDOK_P, cast(zaduzenje.BrVirman as char) as BRDOK_P_II, partneri.ImeKomintenta",
        "From zaduzenje Left Join partneri On zaduzenje.SifraKomintenta = partneri.SifraKomintenta",
        "Where Cek > 0.00 and Storno = 0",
        "and zaduzenje.SifraKomintenta = :SK",
        "Order by zaduzenje.RBR",
    }));
    // Line 7 is the settlement filter; the text ends with an empty line 11.
    k.append(napravi("QUplate_Gost", {}, {
        "SELECT Uplate.Kupac, Partneri.SifraKomintenta, Partneri.ImeKomintenta, LOWER(Partneri.ImeKomintenta) as NAZ_P, Partneri.Adresa, Partneri.PBroj, Partneri.Grad, Partneri.Telefon, Sum(Uplate.Dug) as Dugovanje, Sum(Uplate.Uplata) as Uplate, Sum(Uplate.Avans) as Avans,",
        "(Sum(Uplate.Dug) - (Sum(Uplate.Avans) + Sum(Uplate.Uplata))) as Saldo",
        "FROM Uplate Inner Join Partneri On Uplate.Kupac = Partneri.SifraKomintenta,",
        "(SELECT (round(round(Sum(Dug))-round((Sum(Uplate.Avans) + Sum(Uplate.Uplata))))) as Suma, Kupac",
        "FROM Uplate",
        "Group by Uplate.Kupac) as Sumarni",
        "Where Sumarni.Suma <> 0.00",
        "and Uplate.Kupac=Sumarni.Kupac",
        "GROUP BY Uplate.Kupac, Partneri.SifraKomintenta, Partneri.ImeKomintenta, Partneri.Adresa, Partneri.PBroj, Partneri.Grad, Partneri.Telefon",
        "Order by Partneri.ImeKomintenta",
        "",
    }));
    // One row over every payment entry: D, A and U summed, and S = D - (A + U), so D 500, A 100
    // and U 250 give S 150. On an empty table, all four are NULL.
    k.append(napravi("QSaldo", {}, {
        "Select SUM(Dug) as D, SUM(Avans) as A, SUM(Uplata) as U, (SUM(Dug)-(SUM(Avans)+SUM(Uplata))) as S",
        "From Uplate",
    }));
    // One buyer K1's card, with a row per document and payment date. A row is kept when that
    // group's earliest payment date is not after D. Both parameters are bound untyped.
    k.append(napravi("Q_LR_Kart_Kupac_ANAL", {{"K1", T::Netipiziran}, {"D", T::Netipiziran}}, {
        "SELECT Uplate.Kupac, Partneri.ImeKomintenta,",
        "Sum(Uplate.Dug) as Dug, Sum(Uplate.Uplata) as Uplata, Sum(Uplate.Avans) as Avans, Min(Uplate.Datum) as Datum, Uplate.Dokument, Uplate.DatumPlacanja",
        "FROM Uplate Inner Join Partneri On Uplate.Kupac = Partneri.SifraKomintenta",
        "WHERE Partneri.SifraKomintenta = :K1",
        "Group By Uplate.Kupac, Partneri.ImeKomintenta, Uplate.Dokument, Uplate.DatumPlacanja",
        "Having Min(Uplate.DatumPlacanja) <= :D",
        "Order by Uplate.Kupac, Min(Uplate.DatumPlacanja), Uplate.Dokument",
    }));
    // Every buyer's totals, with Saldo = Dug - Avans - Uplata. The HAVING only decides which
    // buyers appear (earliest payment date not after D). The sums still take all of a buyer's
    // rows, those dated after D too.
    k.append(napravi("Q_LR_Kart_Kupac_SINT", {{"D", T::Netipiziran}}, {
        "SELECT Uplate.Kupac, Partneri.ImeKomintenta,",
        "Sum(Uplate.Dug) as Dug, Sum(Uplate.Uplata) as Uplata, (Sum(Uplate.Dug) - Sum(Uplate.Avans) - Sum(Uplate.Uplata)) as Saldo, Sum(Uplate.Avans) as Ava, Min(Uplate.Datum) as Datum, Min(Uplate.DatumPlacanja) as DatumPlacanja",
        "FROM Uplate Inner Join Partneri On Uplate.Kupac = Partneri.SifraKomintenta",
        "Group By Uplate.Kupac, Partneri.ImeKomintenta",
        "Having Min(Uplate.DatumPlacanja) <= :D",
        "Order by Uplate.Kupac, Min(Uplate.DatumPlacanja)",
    }));
    // Every entry of vip by id, with V_IND 'Aktivan' for indikator 1, 'Neaktivan' for 0 and ''
    // otherwise.
    k.append(napravi("QVIP", {}, {
        "Select vip.*,",
        "case vip.indikator",
        "when 1 then 'Aktivan'",
        "when 0 then 'Neaktivan'",
        "else '' end as V_IND",
        "from vip",
        "Order by id",
    }));
    // Every debt entry of partner P, with the document date as dd.mm.yyyy text.
    k.append(napravi("QDugovanje", {{"P", T::Ceo}}, {
        "select dugovanja.*,",
        "cast(DATE_FORMAT(dugovanja.DatumDokumenta,'%d.%m.%Y') as char) as DATUM_P",
        "from dugovanja",
        "where dugovanja.Partner = :P",
    }));
    // One row per document date and type, for types T or TT with representation flag R, within
    // [D1, D2] on VremeUneto. For type 200, BR_DOK is the fixed text followed by the day's two
    // digits and then the month's, cut from the dd.mm.yyyy form; for 222 it is the fixed invoice
    // text. OSNOVICA divides the total by 1 + PDV/100 and PDV is the rest, so a total of 120 at
    // PDV 20 splits into 100 and 20.
    k.append(napravi("Q_LR_IZDAT_racuni", {{"D1", T::Datum}, {"D2", T::Datum}, {"T", T::Netipiziran}, {"TT", T::Netipiziran}, {"R", T::Netipiziran}}, {
        "Select Promet.DatumDok as DatumDok,",
        "case Promet.TipDok",
        "when 200 then concat('Razduženje ugos.objekta - ',substring(cast(DATE_FORMAT(Promet.DatumDok,'%d.%m.%Y') as char),1,2)",
        ",substring(cast(DATE_FORMAT(Promet.DatumDok,'%d.%m.%Y') as char),4,2))",
        "when 222 then 'FAKTURA ZA USLUGE'",
        "else ''",
        "end as BR_DOK,",
        "SUM(Promet.IzlazKol * (Promet.Cena * 1 / Promet.usluznakolicina)) as UKUPNO,",
        "(SUM(Promet.IzlazKol * (Promet.Cena * 1 / Promet.usluznakolicina))) / (1+Promet.PDV/100) as OSNOVICA,",
        "(SUM(Promet.IzlazKol * (Promet.Cena * 1 / Promet.usluznakolicina))) - ((SUM(Promet.IzlazKol * (Promet.Cena * 1 / Promet.usluznakolicina))) / (1+Promet.PDV/100)) as PDV,",
        "case Promet.TipDok",
        "when 200 then 'PAZAR'",
        "when 222 then partneri.ImeKomintenta",
        "else ''",
        "end as OPIS_DOK,",
        "partneri.ImeKomintenta, Partneri.PIB",
        "From Promet Left Join partneri on Promet.SifraPartnera = partneri.SifraKomintenta",
        "WHere (Promet.VremeUneto >= :D1 and Promet.VremeUneto <= :D2)",
        "and (Promet.TipDok = :T or Promet.TipDok = :TT)",
        "and Reprezentacija = :R",
        "Group by Promet.DatumDok, Promet.TipDok",
        "Order by Promet.DatumDok",
    }));
    // Per supplier: the amount owed, the amount paid and the balance Iznos - Uplata, over debt
    // entries dated on or before D. Through the inner join, entries whose partner code matches no
    // partner do not appear.
    k.append(napravi("Q_DOB_SINT", {{"D", T::Datum}}, {
        "SELECT Dugovanja.Partner, Partneri.ImeKomintenta, Sum(Dugovanja.Iznos) as Dugovanje,",
        "Sum(Dugovanja.Uplata) as Uplate,",
        "(Sum(Dugovanja.Iznos) - Sum(Dugovanja.Uplata)) as Saldo",
        "FROM Dugovanja Inner Join Partneri On Dugovanja.partner = Partneri.SifraKomintenta",
        "WHERE Dugovanja.DatumDokumenta <= :D",
        "GROUP BY Dugovanja.Partner, Partneri.ImeKomintenta",
    }));
    // One partner K's debt entries up to D, ordered by date and then document number; both
    // parameters are bound untyped.
    k.append(napravi("Q_DOB_ANAL", {{"D", T::Netipiziran}, {"K", T::Netipiziran}}, {
        "SELECT Dugovanja.Partner, Partneri.ImeKomintenta,",
        "Dugovanja.Iznos, Dugovanja.Uplata,",
        "Dugovanja.DatumDokumenta, Dugovanja.BrojDokumenta",
        "FROM Dugovanja Inner Join Partneri On Dugovanja.Partner = Partneri.SifraKomintenta",
        "WHERE Dugovanja.DatumDokumenta <= :D",
        "and Partneri.SifraKomintenta = :K",
        "Order by Dugovanja.Partner, Dugovanja.DatumDokumenta, Dugovanja.BrojDokumenta",
    }));
    // Every partner's debt totals over all dates, with IME_P as a lower-cased name. The left join
    // keeps entries whose partner code has no partner, their name columns NULL.
    k.append(napravi("QDug", {}, {
        "SELECT dugovanja.Partner, Partneri.SifraKomintenta, Partneri.ImeKomintenta, Sum(dugovanja.Iznos) as Dugovanje,",
        "Sum(dugovanja.Uplata) as Uplate,",
        "(Sum(dugovanja.Iznos) - Sum(dugovanja.Uplata)) as Saldo,",
        "LOWER(partneri.ImeKomintenta) as IME_P",
        "FROM dugovanja Left Join partneri",
        "On dugovanja.Partner = partneri.SifraKomintenta",
        "GROUP BY dugovanja.Partner, Partneri.SifraKomintenta, Partneri.ImeKomintenta",
        "Order by Partneri.ImeKomintenta",
    }));
    // Employees whose OPIS_MESTA equals the text OM, ordered by zap_rbr.
    k.append(napravi("Qtbl_zaposleni", {{"OM", T::Tekst}}, {
        "Select tbl_zaposleni.*",
        "From tbl_zaposleni",
        "Where tbl_zaposleni.OPIS_MESTA = :OM",
        "Order by tbl_zaposleni.zap_rbr",
    }));
    // The staff member's columns but the staff code: lists show every column.
    k.append(napravi("Q_tbl_promet", {}, {
        "select tbl_promet.*, konobar.rbr, konobar.konobar, konobar.Opis_mesta, konobar.Indikator, konobar.konobar as zaposleni, LOWER(konobar.konobar) as zaposleni_P,",
        "LOWER(konobar.Opis_Mesta) as OPISM, cast(DATE_FORMAT(tbl_promet.pro_Datum,'%d.%m.%Y') as char) as DAT_UL, cast(DATE_FORMAT(tbl_promet.pro_Datum_IZL,'%d.%m.%Y') as char) as DAT_IZ",
        "from tbl_promet inner join konobar on (tbl_promet.pro_zaposleni = konobar.rbr)",
        "where pro_Akcija = 1",
        "order by pro_Vreme",
    }));
    // Total worked time per employee over entries with pro_Akcija = 2 dated within [D1, D2]. The
    // seconds between pro_UNOS and pro_UNOS_IZL are summed across entries, so entries of 3600 s
    // and 5400 s give 9000 s. That is VREME '02:30:00' as text, and UK_VREME the same as a time
    // value.
    k.append(napravi("Q_Vreme_Zap", {{"D1", T::Datum}, {"D2", T::Datum}}, {
        "SELECT (tbl_promet.pro_Zaposleni) as pro_Zaposleni, konobar.konobar, konobar.rbr,",
        "TIME_FORMAT(SEC_TO_TIME(SUM(TO_SECONDS(tbl_promet.pro_UNOS_IZL) - TO_SECONDS(tbl_promet.pro_UNOS))), \"%T\") as VREME,",
        "SEC_TO_TIME(SUM(TO_SECONDS(tbl_promet.pro_UNOS_IZL) - TO_SECONDS(tbl_promet.pro_UNOS))) AS UK_VREME",
        "from tbl_promet Left join konobar On tbl_promet.pro_Zaposleni = konobar.rbr",
        "where tbl_promet.pro_Akcija = 2",
        "and (tbl_promet.pro_Datum >= :D1 and tbl_promet.pro_Datum <= :D2)",
        "group by pro_Zaposleni;",
    }));
    // The single entries behind Q_Vreme_Zap for one employee ZAP, in date and time order. Each has
    // its own TIMEDIFF both as a time (vv) and as hh:mm:ss text (vreme).
    k.append(napravi("Q_Vreme_Zap_Anal", {{"D1", T::Datum}, {"D2", T::Datum}, {"ZAP", T::Ceo}}, {
        "SELECT tbl_promet.pro_Zaposleni,",
        "tbl_promet.pro_Datum, tbl_promet.pro_Vreme,",
        "tbl_promet.pro_Datum_IZL, tbl_promet.pro_Vreme_IZL,",
        "TIMEDIFF(tbl_promet.pro_UNOS_IZL,tbl_promet.pro_UNOS) as vv,",
        "TIME_FORMAT(TIMEDIFF(tbl_promet.pro_UNOS_IZL,tbl_promet.pro_UNOS), \"%T\") as vreme",
        "from tbl_promet",
        "where tbl_promet.pro_Akcija = 2",
        "and (tbl_promet.pro_Datum >= :D1 and tbl_promet.pro_Datum <= :D2)",
        "and tbl_promet.pro_Zaposleni = :ZAP",
        "order by tbl_promet.pro_Datum, tbl_promet.pro_Vreme",
    }));
    // Items whose Kolicina_D is below zero, ordered by name; an item with a NULL Kolicina_D is
    // left out.
    k.append(napravi("QRoba_DOPUNI", {}, {
        "Select artikli.rbr, artikli.naziv, artikli.kolicina_D, artikli.VrstaArtikli, artikli.usluznakolicina,",
        "artikli.MPCena, artikli.NabCena, artikli.PDV, artikli.Tarifa",
        "From artikli",
        "WHere Kolicina_D < 0.000",
        "Order by Naziv",
    }));
    // The program reads these rows and writes the CSV file itself: INTO OUTFILE
    // would write on the server's disk and needs the FILE privilege.  Lines 3 to 5
    // (the file and its format) stay empty so the other lines keep their numbers.
    k.append(napravi("Q_Roba_CSV", {{"D1", T::DatumVreme}, {"D2", T::DatumVreme}}, {
        "Select Promet.SifraRobe as Sifra_artikla, MIN(Artikli.Naziv) as Naziv, Promet.Cena as Cena,",
        "SUM(Promet.IzlazKol)as Prodata_kolicina, (SUM(Promet.IzlazKol) * (Promet.Cena * 1 / MIN(promet.usluznakolicina))) as Vrednost, Artikli.VrstaArtikli",
        "",
        "",
        "",
        "From Promet Inner Join Artikli On Promet.SifraRobe = Artikli.rbr",
        "WHere (Promet.VremeUneto >= :D1 and Promet.VremeUneto <= :D2)",
        "and TipDok = 200",
        "and Reprezentacija = 0",
        "Group by Promet.SifraRobe, Promet.Cena, Artikli.VrstaArtikli",
        "Order by Artikli.VrstaArtikli, ABS(Promet.SifraRobe);",
    }));
    // Every pro forma with its partner and UKUPNO, ordered by rbr. UKUPNO is the sum of quantity x
    // price over its items, matched on both number and year. The left joins keep a pro forma with
    // no items (UKUPNO NULL) or no partner.
    k.append(napravi("Qpredracun", {}, {
        "Select predracun.rbr, predracun.NAPOMENA, predracun.Godina, predracun.BrojDokumenta, predracun.DatumDokumenta, predracun.SifraKomintenta, predracun.DatumDokumenta, DATE_FORMAT(predracun.DatumDokumenta, '%d.%m.%Y') as DATUM_DOK,",
        "partneri.ImeKomintenta,  CONCAT(partneri.PBroj, ' ', partneri.Grad) as PGRAD, SUM(predracunstavke.kolicina * predracunstavke.cena) as UKUPNO",
        "From (predracun Left Join partneri On predracun.SifraKomintenta = partneri.SifraKomintenta) Left Join predracunstavke On (predracun.BrojDokumenta = predracunstavke.BrojDokumenta and predracun.godina = predracunstavke.godina)",
        "Group by predracun.rbr, predracun.NAPOMENA, predracun.BrojDokumenta, predracun.DatumDokumenta, predracun.SifraKomintenta, predracun.DatumDokumenta, DATE_FORMAT(predracun.DatumDokumenta, '%d.%m.%Y'),",
        "partneri.ImeKomintenta,  CONCAT(partneri.PBroj, ' ', partneri.Grad)",
        "Order by predracun.rbr",
    }));
    // Items of pro forma BD in year G, G bound as text, with the item's current data from artikli
    // and UKP rounded to 2 decimals per line.
    k.append(napravi("Qpredracunstavke", {{"BD", T::Ceo}, {"G", T::Tekst}}, {
        "Select predracunstavke.rbr, predracunstavke.Godina, predracunstavke.BrojDokumenta, predracunstavke.SifraRobe, predracunstavke.Tarifa, predracunstavke.Cena, predracunstavke.Kolicina, predracunstavke.PDV,",
        "artikli.Naziv, artikli.VrstaArtikli, artikli.usluznakolicina, artikli.MPCena, artikli.NABCena,",
        "ROUND((predracunstavke.Kolicina * predracunstavke.Cena),2) as UKP",
        "From predracunstavke Left Join artikli On predracunstavke.SifraRobe = artikli.rbr",
        "Where predracunstavke.BrojDokumenta = :BD and predracunstavke.Godina = :G",
        "Order by predracunstavke.SifraRobe",
    }));
    // A copy of Qpredracunstavke with its first line replaced by one that leaves out Godina. The
    // joins, the filter on BD and G, and the parameters stay the source's.
    k.append(varijanta(k, "Qpredracunstavke", "QpredracunstavkeGRID", {
        {1, "Select predracunstavke.rbr, predracunstavke.BrojDokumenta, predracunstavke.SifraRobe, predracunstavke.Tarifa, predracunstavke.Cena, predracunstavke.Kolicina, predracunstavke.PDV,"},
    }));
    // The pro forma's total, summed from the already rounded line amounts so that it equals the
    // sum of the UKP shown per line. Two lines of 0.334 give 0.33 + 0.33 = 0.66, where rounding
    // the raw sum would give 0.67.
    k.append(napravi("QpredracunstavkeGRID_UK", {{"BD", T::Ceo}, {"G", T::Tekst}}, {
        "Select SUM(ROUND((predracunstavke.Kolicina * predracunstavke.Cena),2)) as UKP",
        "From predracunstavke Left Join artikli On predracunstavke.SifraRobe = artikli.rbr",
        "Where predracunstavke.BrojDokumenta = :BD and predracunstavke.Godina = :G",
    }));
    // VAT is the gross amount less the base, so base + VAT = gross for every tariff.
    k.append(napravi("QqrPREDRac", {{"Broj", T::Ceo}, {"G", T::Netipiziran}}, {
        "Select predracun.BrojDokumenta, MIN(predracun.DatumDokumenta) as DatumDokumenta, predracun.SifraKomintenta, predracun.NAPOMENA,",
        "SUM(predracunstavke.Kolicina) as kolicina1, predracunstavke.Cena, predracunstavke.SifraRobe,",
        "predracunstavke.ImeRobe,",
        "Partneri.ImeKomintenta, Partneri.adresa, Partneri.Grad, Partneri.PBroj, Partneri.telefon,  (Partneri.PIB) as PIB,",
        "(predracunstavke.PDV) as POREZ,",
        "Case predracunstavke.Tarifa",
        "when '3' then SUM(predracunstavke.kolicina * (predracunstavke.Cena / ((1+(predracunstavke.PDV/100))))) else 0 end as osnovica18,",
        "Case predracunstavke.Tarifa",
        "when '4' then SUM(predracunstavke.kolicina * (predracunstavke.Cena / ((1+(predracunstavke.PDV/100))))) else 0 end osnovica8,",
        "Case predracunstavke.Tarifa",
        "when '0' then SUM(predracunstavke.kolicina * predracunstavke.Cena) when '1' then SUM(predracunstavke.kolicina * predracunstavke.Cena) else 0 end as osnovica0,",
        "Case predracunstavke.Tarifa",
        "when '3' then SUM(predracunstavke.kolicina * predracunstavke.Cena) - SUM(predracunstavke.kolicina * (predracunstavke.Cena / ((1+(predracunstavke.PDV/100))))) else 0 end as PDV18,",
        "Case predracunstavke.Tarifa",
        "when '4' then SUM(predracunstavke.kolicina * predracunstavke.Cena) - SUM(predracunstavke.kolicina * (predracunstavke.Cena / ((1+(predracunstavke.PDV/100))))) else 0 end as PDV8,",
        "Case predracunstavke.Tarifa",
        "when '0' then 0 when '1' then 0 else 0 end as PDV0,",
        "Case predracunstavke.Tarifa",
        "when '3' then SUM(predracunstavke.kolicina * predracunstavke.Cena)  else 0 end  as NAKNADA18,",
        "Case predracunstavke.Tarifa",
        "when '4' then SUM(predracunstavke.kolicina * predracunstavke.Cena)  else 0 end as NAKNADA8,",
        "Case predracunstavke.Tarifa",
        "when '0' then SUM(predracunstavke.kolicina * predracunstavke.Cena) when '1' then SUM(predracunstavke.kolicina * predracunstavke.Cena) else 0 end as NAKNADA0",
        "From (predracun Inner Join predracunstavke On (predracun.BrojDokumenta = predracunstavke.BrojDokumenta and predracun.godina = predracunstavke.godina))",
        "Left Join Partneri On predracun.SifraKomintenta = Partneri.SifraKomintenta",
        "Where predracun.BrojDokumenta = :Broj and predracun.Godina = :G",
        "Group by",
        "predracun.BrojDokumenta, predracun.SifraKomintenta, predracun.NAPOMENA,",
        "predracunstavke.SifraRobe, predracunstavke.Cena,",
        "predracunstavke.ImeRobe,",
        "Partneri.ImeKomintenta, Partneri.adresa, Partneri.Grad, Partneri.PBroj, Partneri.telefon, Partneri.PIB,",
        "(predracunstavke.PDV)",
    }));
    k.append(napravi("Q_Prodato_zaduzenje", {{"D1", T::DatumVreme}}, {
        "Select SUM(zaduzenjestavke.Kolicina)as PRODATO, SUM(zaduzenjestavke.Kolicina * zaduzenjestavke.Cena) as Vrednost,",
        "zaduzenjestavke.Cena, zaduzenjestavke.SifraRobe,",
        "zaduzenjestavke.ImeRobe, zaduzenjestavke.Popust",
        "From zaduzenje Inner join zaduzenjestavke on zaduzenje.BrojDokumenta = zaduzenjestavke.BrojDokumenta",
        "WHere zaduzenje.DatumDokumenta = :D1 and",
        "zaduzenje.Storno = 0",
        "and zaduzenje.NaCekanju = 0",
        "and zaduzenjestavke.Popust = 0",
        "Group by zaduzenjestavke.Cena, zaduzenjestavke.SifraRobe,",
        "zaduzenjestavke.ImeRobe, zaduzenjestavke.Popust",
        "Order by zaduzenjestavke.ImeRobe",
    }));
    // The same sales for lines with a discount above 0, ordered by discount and then name. A line
    // with a negative Popust appears in neither query.
    k.append(varijanta(k, "Q_Prodato_zaduzenje", "Q_Prodato_zaduzenje_popust", {
        {8, "and zaduzenjestavke.Popust > 0"},
        {11, "Order by zaduzenjestavke.Popust, zaduzenjestavke.ImeRobe"},
    }));
    // Deleted bill items with their price and the staff members who entered and deleted them,
    // UNETO within [D1, D2] inclusive, in UNETO order.
    k.append(napravi("Q_Brisano", {{"D1", T::DatumVreme}, {"D2", T::DatumVreme}}, {
        "Select zaduzenjestavkedelete.Artikal,",
        "zaduzenjestavkedelete.Kolicina, zaduzenjestavkedelete.Cena, zaduzenjestavkedelete.Konobar_Izneo, zaduzenjestavkedelete.Konobar_Obrisao,",
        "zaduzenjestavkedelete.UNETO",
        "From zaduzenjestavkedelete",
        "Where (zaduzenjestavkedelete.UNETO >= :D1 and zaduzenjestavkedelete.UNETO <= :D2)",
        "Order by zaduzenjestavkedelete.UNETO",
    }));
    // VAT is the gross amount less the base, so base + VAT = gross for every tariff.
    // Each "when" line is followed by an empty one, so the zero-rate lines that the
    // invoice screen rewrites by the company's VAT status are lines 14, 23 and 32
    // (13, 22 and 31 counted from 0).
    k.append(napravi("QqrGotRac_UK", {{"Broj", T::Ceo}}, {
        "Select SUM(osnovica18) as osnovica18, SUM(osnovica8) as osnovica8, SUM(osnovica0) as osnovica0,",
        "SUM(PDV18) as PDV18, SUM(PDV8) as PDV8, SUM(PDV0) as PDV0,",
        "SUM(NAKNADA18) as NAKNADA18, SUM(NAKNADA8) as NAKNADA8, SUM(NAKNADA0) as NAKNADA0,",
        "(SUM(osnovica18) + SUM(osnovica8) + SUM(osnovica0)) as UK_OSN, (SUM(PDV18) + SUM(PDV8) + SUM(PDV0)) as UK_PDV, (SUM(NAKNADA18) + SUM(NAKNADA8) + SUM(NAKNADA0)) as UK_UK from",
        "(Select",
        "zaduzenjestavke.Tarifa,",
        "Case zaduzenjestavke.Tarifa",
        "when '3' then SUM(zaduzenjestavke.kolicina * (zaduzenjestavke.Cena / ((1+(zaduzenjestavke.PDV/100))))) else 0 end as osnovica18,",
        "",
        "Case zaduzenjestavke.Tarifa",
        "when '4' then SUM(zaduzenjestavke.kolicina * (zaduzenjestavke.Cena / ((1+(zaduzenjestavke.PDV/100))))) else 0 end as osnovica8,",
        "",
        "Case zaduzenjestavke.Tarifa",
        "when '0' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) when '1' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) else 0 end as osnovica0,",
        "",
        "Case zaduzenjestavke.Tarifa",
        "when '3' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) - SUM(zaduzenjestavke.kolicina * (zaduzenjestavke.Cena / ((1+(zaduzenjestavke.PDV/100))))) else 0 end as PDV18,",
        "",
        "Case zaduzenjestavke.Tarifa",
        "when '4' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) - SUM(zaduzenjestavke.kolicina * (zaduzenjestavke.Cena / ((1+(zaduzenjestavke.PDV/100))))) else 0 end as PDV8,",
        "",
        "Case zaduzenjestavke.Tarifa",
        "when '0' then 0 when '1' then 0 else 0 end as PDV0,",
        "",
        "Case zaduzenjestavke.Tarifa",
        "when '3' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena)  else 0 end  as NAKNADA18,",
        "",
        "Case zaduzenjestavke.Tarifa",
        "when '4' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena)  else 0 end as NAKNADA8,",
        "",
        "Case zaduzenjestavke.Tarifa",
        "when '0' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) when '1' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) else 0 end as NAKNADA0,",
        "",
        "0 as UK_OSN,",
        "0 as UK_PDV,",
        "0 as UK_UK",
        "From zaduzenjestavke",
        "Where zaduzenjestavke.BrojDokumenta = :broj",
        "group by zaduzenjestavke.Tarifa",
        ") as PP",
    }));
    // Receipt document BD with one row per item and the header columns repeated on each, VRED
    // being NabCena x kolicina. With no items, the left joins still give one row, its item columns
    // NULL.
    k.append(napravi("QLRPrijemnica", {{"BD", T::Ceo}}, {
        "Select Prijemnica.*, prijemnicastavke.*, artikli.Naziv, artikli.JM, artikli.usluznakolicina,",
        "(prijemnicastavke.NabCena * prijemnicastavke.kolicina) as VRED, partneri.ImeKomintenta, partneri.PIB",
        "From ((prijemnica Left join prijemnicastavke On prijemnica.BrojDokumenta = prijemnicastavke.BrojDokumenta)",
        "Left join artikli On prijemnicastavke.SifraRobe = artikli.rbr)",
        "Left join partneri On prijemnica.SifraKomintenta = partneri.SifraKomintenta",
        "Where prijemnica.BrojDokumenta = :BD",
        "Order by prijemnicastavke.RBR",
    }));
    // Bills dated D, not cancelled, with a nonzero Cek amount, with the partner's name,
    // lower-cased name, address and postcode with city. The left join keeps a bill whose partner
    // is missing.
    k.append(napravi("Q_Vriman_email", {{"D", T::Datum}}, {
        "Select zaduzenje.SifraKomintenta, zaduzenje.Cek, zaduzenje.BrVirman,",
        "partneri.ImeKomintenta, LOWER(partneri.ImeKomintenta) as IME_P, partneri.adresa, CONCAT(partneri.PBroj, ' ', partneri.Grad) as PGRAD",
        "From zaduzenje Left Join partneri On zaduzenje.SifraKomintenta = partneri.SifraKomintenta",
        "WHere zaduzenje.Storno = 0 and zaduzenje.DatumDokumenta = :D and zaduzenje.Cek <> 0",
    }));
    // An unchanged copy of Q_Vriman_email, which therefore has to be appended before it.
    k.append(varijanta(k, "Q_Vriman_email", "Q_Vriman_email1", {}));
    // A copy of QIzdatiRacun, which this file never appends, so it comes from the shared half. One
    // of its lines is replaced by a filter on uncancelled bills with Dostava_www = 1.
    k.append(varijanta(k, "QIzdatiRacun", "QIzdatiRacun_WWW", {
        {7, "WHere Storno = 0 and Dostava_www = 1"},
    }));
    // An unchanged copy of QIzdatiRacunStavke from the shared half.
    k.append(varijanta(k, "QIzdatiRacunStavke", "QIzdatiRacunStavke_www", {}));
    // Like QPromet_Robe, but only for uncancelled bills with Dostava_www = 1, waiting ones kept.
    // The window is taken on date and time joined by a space, and PRODATO counts quantity x
    // usluznakolicina. Largest UKUPNO comes first.
    k.append(napravi("QPromet_Robe_www", {{"D1", T::DatumVreme}, {"D2", T::DatumVreme}}, {
        "Select zaduzenje.NaCekanju, SUM(zaduzenjestavke.Kolicina * artikli.usluznakolicina) as PRODATO, zaduzenjestavke.Cena, zaduzenjestavke.SifraRobe,",
        "((zaduzenjestavke.Cena) * (SUM(zaduzenjestavke.Kolicina))) as UKUPNO,",
        "MIN(LOWER(artikli.Naziv)) as Naziv, MIN(artikli.Kolicina_Lager) AS KOL, MIN(artikli.JM) AS JM, artikli.Barkod",
        "From (zaduzenje Inner join zaduzenjestavke On zaduzenje.BrojDokumenta = zaduzenjestavke.BrojDokumenta)",
        "Inner Join artikli On zaduzenjestavke.SifraRobe = artikli.rbr",
        "WHERE (concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) >= :D1 and concat(zaduzenje.DatumDokumenta, \" \", zaduzenje.VremeDokumenta) <= :D2)",
        "and zaduzenje.Storno = 0 and zaduzenje.Dostava_www = 1",
        "Group by zaduzenjestavke.SifraRobe, zaduzenjestavke.Cena, artikli.Barkod",
        "Order by ((zaduzenjestavke.Cena) * (SUM(zaduzenjestavke.Kolicina))) desc",
    }));
    // Per operator who settled the bills, dated within [D, D1], with representation and cancelled
    // bills left out. UK is Ukupno less NaCekanju (a bill of 500 with 200 waiting counts 300),
    // alongside the cash, card and Cek sums, each rounded to 2 decimals.
    k.append(napravi("QOperateri", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}}, {
        "Select ROUND((SUM(zaduzenje.Ukupno) - SUM(zaduzenje.NaCekanju)),2) as UK,",
        "ROUND(SUM(zaduzenje.Kes),2) as GOT,",
        "ROUND(SUM(zaduzenje.Kartica),2) as KART,",
        "ROUND(SUM(zaduzenje.Cek),2) as CEKK,",
        "konobar.konobar, konobar.rbr",
        "From zaduzenje Left Join konobar On zaduzenje.RacunNaplatio = konobar.rbr",
        "WHere (zaduzenje.DatumDokumenta >= :D",
        "and zaduzenje.DatumDokumenta <= :D1)",
        "and zaduzenje.Reprezentacija = 0 and zaduzenje.Storno = 0",
        "Group by konobar.konobar, konobar.rbr",
        "ORDER BY konobar.konobar",
    }));
    // QOperateri for the one operator K, a row per document date in date order. The condition
    // konobar.rbr = :K drops bills that the left join would otherwise keep with no staff row.
    k.append(napravi("QOperateri1", {{"D", T::DatumVreme}, {"D1", T::DatumVreme}, {"K", T::Ceo}}, {
        "Select ROUND((SUM(zaduzenje.Ukupno) - SUM(zaduzenje.NaCekanju)),2) as UK,",
        "ROUND(SUM(zaduzenje.Kes),2) as GOT,",
        "ROUND(SUM(zaduzenje.Kartica),2) as KART,",
        "ROUND(SUM(zaduzenje.Cek),2) as CEKK,",
        "konobar.konobar, zaduzenje.DatumDokumenta",
        "From zaduzenje Left Join konobar On zaduzenje.RacunNaplatio = konobar.rbr",
        "WHere (zaduzenje.DatumDokumenta >= :D",
        "and zaduzenje.DatumDokumenta <= :D1) and konobar.rbr = :K",
        "and zaduzenje.Reprezentacija = 0 and zaduzenje.Storno = 0",
        "Group by konobar.konobar, zaduzenje.DatumDokumenta",
        "ORDER BY zaduzenje.DatumDokumenta",
    }));
}

} // namespace Katalog
