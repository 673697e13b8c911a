#pragma once
// Code values stored in the database's columns, in one place.

namespace Kod {

// promet.TipDok
namespace TipDok {
constexpr int Prijemnica = 100;          // goods receipt
constexpr int PrijemnicaStorno = 110;    // goods receipt reversed
constexpr int UlazProizvoda = 101;       // production input of an own product
constexpr int Prodaja = 200;             // sale
constexpr int Sirovina = 201;            // raw material used by a recipe
constexpr int Usluge = 222;              // invoices for services (back-office views)
constexpr int Nivelacija = 300;          // price revaluation
constexpr int Otpis = 400;               // write-off (back-office views)
} // namespace TipDok

// artikli.VrstaArtikli
namespace Vrsta {
constexpr int Artikal = 1;
constexpr int SopstveniProizvod = 2;
constexpr int Sirovina = 3;
constexpr int Usluga = 4;
constexpr int Ostalo = 5;
} // namespace Vrsta

// artikli.SankKuhinja: where an article's ticket goes
namespace SankKuhinja {
constexpr int Nista = 0;
constexpr int Sank = 1;
constexpr int Kuhinja = 2;
constexpr int Oba = 3;
} // namespace SankKuhinja

// artikli.Aktivan
namespace Aktivan {
constexpr int Da = 1;
constexpr int Obrisan = 2;
} // namespace Aktivan

// zaduzenjestavke.Sank: slip state of an item
namespace Sank {
constexpr int Nenajavljeno = 0;   // not yet on a ticket
constexpr int Najavljeno = 1;     // the bill's tickets have been printed
constexpr int Predracun = 2;      // a pre-bill has been printed
constexpr int Recepcija = 5;      // deletion log: deleted at the reception
} // namespace Sank

// Tarifa of articles and items
namespace Tarifa {
constexpr char Opsta = '3';       // general rate, PDV 20
constexpr char Posebna = '4';     // reduced rate
constexpr char BezPdv0 = '0';
constexpr char BezPdv1 = '1';
constexpr double PdvOpsta = 20.0;
} // namespace Tarifa

// Codes of the payment screen for a bill on hold or on account, and the
// konobar rows that keep the house accounts.
namespace Konto {
constexpr int Konobar = 3;
constexpr int Kuca100 = 100, Kuca101 = 101, Kuca102 = 102, Kuca105 = 105;
constexpr int Dostava = 200;
constexpr int redKonobara(int kod)
{
    return kod == Kuca100 ? 6 : kod == Kuca101 ? 7 : kod == Kuca102 ? 8 : kod == Kuca105 ? 9 : 0;
}
} // namespace Konto

// konobar.Indikator
namespace Osoblje {
constexpr int Aktivan = 0;
constexpr int Uklonjen = 1;       // lozinka 0 as well
constexpr int Vozac = 2;
} // namespace Osoblje

// pristup: the two login identities
namespace Pristup {
constexpr const char* Konobar = "konobar";            // Indikator 0
constexpr const char* Administrator = "administrator"; // Indikator 1
} // namespace Pristup

// vip.indikator
namespace Vip {
constexpr int Neaktivan = 0;
constexpr int Aktivan = 1;
} // namespace Vip

// demo.Oblik_Stola
namespace OblikStola {
constexpr int Kvadrat = 1;
constexpr int Krug = 2;
} // namespace OblikStola

// sto.Prikazi
namespace Lobi {
constexpr int Nijedan = 0;
constexpr int Prvi = 1;
constexpr int Poslednji = 10;
constexpr int Posebno = 100;      // shown only while arranging
} // namespace Lobi

// firma.firma_sisPDV
namespace SistemPdv {
constexpr int Jeste = 2;
constexpr int Nije = 1;
} // namespace SistemPdv

// The HCP day close starts the till's file counters again here.
constexpr int HCP_POCETAK = 100000;

} // namespace Kod
