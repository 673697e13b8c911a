#pragma once
// Invoices to partners ("Gotovinski računi", "Fakture"): a settled bill
// becomes a cash invoice (a bill without a cheque amount) or a bank-transfer
// invoice (a bill with one, which also books that amount as the partner's
// debt in `uplate`).  The invoice is printed on A4, on the till printer
// (cash only) or as an HCP text document on the fiscal printer.
//
// - Issuing is one action: the bill row is locked first, the invoice number
//   is taken from `broj` inside the same transaction (a cash invoice gets the
//   raised `Gotovinski`, a bank-transfer invoice the raised `Faktura` plus
//   one, the same number as the debt row's `Dokument`), the bill is marked
//   by a guarded update (only while it has no invoice of the mode), and any
//   failure rolls the whole action back, counter included.
// - The number is kept from the action; nothing re-reads it after the commit.
// - The fiscal-printer text takes its number from the till's HCPTxt counter
//   through the one device-file writer (committed on its own, a reprint
//   takes a new number).
// - VAT of every line and every tax class is the gross amount less the base,
//   both rounded to the para, so base + VAT = gross on every printed line.

#include "kod/baza/akcija.h"
#include "platforma/skup.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>

class Izvestaj;

namespace FakturePosao {

// The screen's mode (GOT_FAKT).
enum Mod { Gotovinski = 1, Virman = 2 };

// Texts of the invoice screen.
inline const QString NASLOV_GOTOVINSKI = QStringLiteral("Gotovinski računi");
inline const QString NASLOV_VIRMAN = QStringLiteral("Fakture");
inline const QString IZDATI_GOTOVINSKI = QStringLiteral("Izdati računi");
inline const QString IZDATI_VIRMAN = QStringLiteral("Izdate fakture");
inline const QString NAPRAVLJEN_GOTOVINSKI =
    QStringLiteral("Gotovinski račun je napravljen. Možete ponoviti štampu");
inline const QString NAPRAVLJEN_VIRMAN = QStringLiteral("Faktura je napravljena. Možete ponoviti štampu");
inline const QString PORUKA_NEMA_RACUNA = QStringLiteral("Ne postoji račun za izdavanje");
inline const QString PORUKA_PARTNER = QStringLiteral("Izaberite gosta - partnera");
inline const QString PORUKA_ISECAK = QStringLiteral("Unesite broj fisc isecka");
inline const QString PORUKA_VIRMAN_POS = QStringLiteral("Virman ne mozete stampati na POS printeru");
inline const QString PORUKA_IZMENA = QStringLiteral("Nije izvrsena izmena. Pozovite tehničku podršku");
// The bill got an invoice of the mode (or was cancelled) at another till
// meanwhile.
inline const QString PORUKA_VEC_IZDAT = Baza::porukaPromenjen(
    QStringLiteral("Račun"), QStringLiteral("izdat ili storniran"), QStringLiteral("Faktura nije napravljena."));

// Templates.
inline const QString SABLON_GOTOVINSKI = QStringLiteral("LRGotRac");
inline const QString SABLON_GOTOVINSKI_SLIP = QStringLiteral("LRGotRac_SLIP");
inline const QString SABLON_VIRMAN = QStringLiteral("LRFakt");

// The HCP input folder the invoice text goes to.
inline const QString FOLDER_HCP = QStringLiteral("C:\\HCP\\To_FP\\");

// The bills of the mode for the year `godina` (four characters):
// not issued (ordered by row) or issued (ordered by invoice number).
// Throws BazaGreska.
Skup racuni(const QSqlDatabase& db, int mod, bool izdati, const QString& godina);
// The items of one bill (QGotovinskiRacunStavke).  Throws BazaGreska.
Skup stavke(const QSqlDatabase& db, int brojDokumenta);
// The company's bank accounts (Qfirmatekrac).  Throws BazaGreska.
Skup tekuciRacuni(const QSqlDatabase& db);
// The invoice number of the mode a list row carries (0: not issued).
int brojFakture(const Skup& racuni, int red, int mod);

// A new invoice as the issue area holds it.
struct Izdavanje {
    int mod = 0;
    int brojDokumenta = 0;
    QString sifraPartnera;      // SIFRA_P (empty: no partner chosen)
    QString brojIsecka;         // Edit2: the fiscal receipt number
    QDate datumValute;          // cash: today; bank transfer: the payment date chosen
    QString tr, banka;          // the current company bank account
    QString napomena, napomena1, napomena2;
};

struct RezultatIzdavanja {
    bool ok = false;
    int broj = 0;               // the invoice number given
    // A check of the issue area failed: the status line's text (nothing
    // was written).
    QString status;
    // The action failed or was refused: the message box's text.
    QString poruka;
};

// Issues the invoice (checks first: partner, fiscal receipt number).
// Never throws.
RezultatIzdavanja izdaj(const QSqlDatabase& db, const Izdavanje& z);

// Correction of an issued invoice (the edit panel).
struct Izmena {
    int mod = 0;
    int brojDokumenta = 0;
    QString sifraPartnera;      // SIFRA_P_GR1
    QString brojIsecka;         // Edit6
    QDate datumPrometa;         // DATUM_VALUTE2
    QDate datumPlacanja;        // DATUM_VALUTE1
    QString napomena, napomena1, napomena2;
};
// Empty `status`/`poruka` and ok on success.  A missing partner: `status`
// PORUKA_PARTNER.  A bill without an invoice of the mode: not ok, nothing
// said.  The receipt number is not checked: empty stores 0; a text that is
// no number is refused with PORUKA_IZMENA.  Never throws.
RezultatIzdavanja izmeni(const QSqlDatabase& db, const Izmena& z);

// The invoice lines (QqrGotRac) of a bill.  Throws BazaGreska.
Skup linije(const QSqlDatabase& db, int brojDokumenta);
// The VAT totals (QqrGotRac_UK) with the zero-rate lines chosen by the
// company's VAT status (1 not a payer: tax class '0'; 2 payer: '1'; any
// other: both).  Throws BazaGreska.
Skup ukupno(const QSqlDatabase& db, int brojDokumenta, int firmaPdv);
// The company row (Qfirma).  Throws BazaGreska.
Skup firma(const QSqlDatabase& db);

// One invoice line's base and gross in para, each rounded (halves to even);
// its VAT is bruto - osnovica.
struct Iznosi {
    qint64 osnovica = 0;
    qint64 bruto = 0;
};
Iznosi iznosiLinije(const Skup& linije, int red);
// The invoice lines with three columns more, in dinars rounded to the para:
// OSNOVICA, IZNOS_PDV and IZNOS (OSNOVICA + IZNOS_PDV = IZNOS).
Skup saIznosima(const Skup& linije);

// Loads the mode's template (A4, or the slip for a cash invoice) into
// `izvestaj` and gives it the invoice lines (saIznosima) as "QqrGotRac" and the company
// row as "Qfirma".  False when the template does not load (the report's
// javljanje was told) or, with `greska`, when the rows cannot be read.
bool pripremiIzvestaj(Izvestaj& izvestaj, const QSqlDatabase& db, int mod, bool slip, int brojDokumenta,
                      QString* greska = nullptr);

// The invoice as an HCP text document, width 33, ending with the dot line.
// `danas` is the date of issue printed.
QByteArray hcpTekst(int mod, const Skup& firma, const Skup& linije, const Skup& ukupno, const QDate& danas);

// Reads the invoice of the bill and delivers its text document through the
// one writer (counter HCPTxt of the till, folder "C:\HCP\To_FP\").
// Never throws; a failure comes back in the result.
Isporuka napisiHcp(const QSqlDatabase& db, int brojKase, int mod, int brojDokumenta, int firmaPdv,
                   const QDate& danas);

// A double rounded to the para, halves to even (the value / 0.01 rounded).
qint64 uPare(double v);

} // namespace FakturePosao
