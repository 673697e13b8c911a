#pragma once
// Numbers that must never repeat or be lost.
//
// Document numbers (table `broj`) are taken inside the action's own
// transaction: the update's row lock orders the tills, and a rolled-back
// action gives its number back.
//
// Device file numbers (table `cmd`, one row per till) are committed on their
// own, on a second connection, before the file is named: a number once handed
// to a gateway is never used again, even when the settlement that wrote the
// file fails afterwards (that leaves a gap, never a repeat).

#include <QSqlDatabase>
#include <QString>

enum class BrojDokumenta {
    Zadyzenje,       // bills
    Gotovinski,      // cash invoices
    Faktura,         // bank-transfer invoices
    Predracun,       // pro-forma invoices
    BrojPrijemnica,  // goods receipts
    Nivelacija,      // price revaluations
    BrojOtpisa,
    Artikal,
    PocStanje,
};

enum class BrojacUredjaja { HCPArt, HCPRac, HCPKom, HCPTxt, BrojCMD, BrojCMDServis, EIBon };

namespace Brojaci {

QString kolona(BrojDokumenta b);
QString kolona(BrojacUredjaja b);

// Increments the counter and returns the new value.  Must run inside the
// caller's open transaction on `db` (throws BazaGreska otherwise or on error).
int sledeciBroj(const QSqlDatabase& db, BrojDokumenta b);

// Increments the till's device counter on a second connection to the same
// database, committed on its own (one statement in autocommit, one round
// trip), and returns the new value.  Throws BazaGreska when the till has no
// `cmd` row, PORUKA_NEMA_VEZE when the server cannot be reached.
int sledeciBrojUredjaja(const QSqlDatabase& db, int brojKase, BrojacUredjaja b);

// The till's `cmd` row, made when it is missing with the counters a new till
// starts from; a row that is there stays as it is.  Two tills starting at
// once make one row (the unique key on Broj_Kase).  Throws BazaGreska.
void registrujKasu(const QSqlDatabase& db, int brojKase);

} // namespace Brojaci
