#pragma once
// Run state of the sales screen that other screens share: the current table,
// bill, waiter and bill scope, and the tap modes.  One object for the run
// (STANJE()); work code takes the values it needs as arguments.

#include <QDate>
#include <QString>

// Bill scope `SSEL`.
enum class Opseg : int {
    CeoRacun = 0,   // the whole bill
    Tura = 1,       // one round (the round of the bill grid's current row)
    Podela = 2,     // the split part
};

struct StanjeProdaje {
    Opseg SSEL = Opseg::CeoRacun;
    int KONOBAR_POM = 0;      // konobar.rbr of the waiter who claimed the table
    int POMERI = 0;           // map tap mode: 0 open, 1 arrange/move, 2 move target
    int PSTO = 0;             // what tap mode 1 is for: 0 arrange, 1 move bill, 22 move split part
    int UNOS = 0;             // 1 when the current table has an open bill
    int TURADODAJ = 0;        // round chosen by a round button or a row tap
    int NOVRAC = 0;           // 1 while "Nova tura" is armed
    int BROJ_STOLA_POM = 0, STO_BR_POM = 0, STOPRIMI = 0, RACUN_POM_PODELI = 0, ZATVORI = 0;
    int STO_LOBI = 0;
    int NAMESTI_STO_POM = 0;
    int BR_SLIKE_POM = 0;
    int DGM_BOJA = 0;         // 1 when the tapped tile showed the free-table colour
    QString KON_B, STO_B;
    int ART_POM = 0, DUGMEUNOS = 0, GRUPA_DGM = 0, DGM_POM = 0, SLIKAUBACI = 0;
    int BTN = 0, BTN_SPEEDBUTTON = 0;
    int BTN_PRILOG = 0, BTN_SPEEDBUTTON_P = 0, BTN_SPEEDBUTTON_PRILOG = 0;
    int ARTIKLIUNOS = 0;
    QString IZMENA_BC;
    int PARTNER_POM = 0;
    int GOT_FAKT = 0;         // 1 cash invoice, 2 bank-transfer invoice
    int BR_GOT_RAC_POM = 0;
    int VIP_UNOS = 0;
    int QUELMARI_STAMPA = 0;  // 1: every print opens the template editor instead

    // Storno: the deletion password step and the storno slip's values.
    QString BRIS_LOZ_POM, VAR_ARTIKAL_STORNO, VAR_STO_STORNO, VAR_KONOBAR_STORNO;
    double VAR_KOLICINA_STORNO = 0, VAR_CENA_STORNO = 0, VAR_UKUPNO_STORNO = 0;

    // Home delivery of the current table.
    QString DOS_IME_POM, DOS_ADR_POM, DOS_TEL_POM, DOS_VOZAC_POM, DOS_NAPOMENA_POM,
        DOS_NAPOMENA1_POM, DOS_NAPOMENA2_POM;
    int DOS_VOZAC_RBR = 0;
    QString STRING_DOSTAVA;   // the tapped table's number, for its delivery marker

    // Labels of the sales screen other screens read (kept here as values).
    QString BROJKASA;         // till number
    int RACUN = 0;            // open bill number, 0 none
    int BROJSTOLA = 0;        // table
    QString KONOBAR;          // claiming waiter's name
    QString KOLICINA = QStringLiteral("1");
    QString POPUST = QStringLiteral("0");
    QString KORISNIK;         // Label24: the login identity's name ("konobar", "administrator")
    QDate DATUM;              // the date the sales screen was created with (reservation labels)
};

StanjeProdaje& STANJE();
