#include "kod/baza/brojaci.h"

#include "kod/baza/baza.h"


namespace Brojaci {

QString kolona(BrojDokumenta b)
{
    switch (b) {
    case BrojDokumenta::Zadyzenje: return QStringLiteral("Zadyzenje");
    case BrojDokumenta::Gotovinski: return QStringLiteral("Gotovinski");
    case BrojDokumenta::Faktura: return QStringLiteral("Faktura");
    case BrojDokumenta::Predracun: return QStringLiteral("Predracun");
    case BrojDokumenta::BrojPrijemnica: return QStringLiteral("BrojPrijemnica");
    case BrojDokumenta::Nivelacija: return QStringLiteral("Nivelacija");
    case BrojDokumenta::BrojOtpisa: return QStringLiteral("BrojOtpisa");
    case BrojDokumenta::Artikal: return QStringLiteral("Artikal");
    case BrojDokumenta::PocStanje: return QStringLiteral("PocStanje");
    }
    return QString();
}

QString kolona(BrojacUredjaja b)
{
    switch (b) {
    case BrojacUredjaja::HCPArt: return QStringLiteral("HCPArt");
    case BrojacUredjaja::HCPRac: return QStringLiteral("HCPRac");
    case BrojacUredjaja::HCPKom: return QStringLiteral("HCPKom");
    case BrojacUredjaja::HCPTxt: return QStringLiteral("HCPTxt");
    case BrojacUredjaja::BrojCMD: return QStringLiteral("BrojCMD");
    case BrojacUredjaja::BrojCMDServis: return QStringLiteral("BrojCMDServis");
    case BrojacUredjaja::EIBon: return QStringLiteral("EIBon");
    }
    return QString();
}

int sledeciBroj(const QSqlDatabase& db, BrojDokumenta b)
{
    const QString k = kolona(b);
    // One round trip: the increment happens only inside a transaction, and
    // the new value comes back with the answer (LAST_INSERT_ID of the
    // statement).  No row changed: say why.
    const QSqlQuery q = Baza::izvrsi(
        db, QStringLiteral("UPDATE broj SET %1 = LAST_INSERT_ID(%1 + 1) WHERE @@in_transaction = 1").arg(k));
    const int promenjeno = Baza::promenjeno(q);
    if (promenjeno == 1) {
        const QVariant v = q.lastInsertId();
        if (!v.isValid())
            throw BazaGreska(QStringLiteral("Brojač %1 nije moguće pročitati.").arg(k));
        return v.toInt();
    }
    if (promenjeno == 0 && Baza::vrednost(db, QStringLiteral("SELECT @@in_transaction")).toInt() != 1)
        throw BazaGreska(QStringLiteral("Broj dokumenta se uzima samo unutar transakcije."));
    throw BazaGreska(QStringLiteral("Tabela brojača (broj) nema tačno jedan red."));
}

int sledeciBrojUredjaja(const QSqlDatabase& db, int brojKase, BrojacUredjaja b)
{
    const QString k = kolona(b);
    // One statement in autocommit on the second connection: the increment is
    // committed by the time the answer arrives, whatever becomes of the
    // caller's transaction, and the new value comes back in the same answer
    // (LAST_INSERT_ID of the statement), so a number is one round trip.  If
    // the connection was lost after the increment was committed, the number
    // sent again leaves a gap, never a number used twice.
    const QSqlQuery q = Baza::samostalno(
        db, QStringLiteral("UPDATE cmd SET %1 = LAST_INSERT_ID(%1 + 1) WHERE Broj_Kase = :BrK").arg(k),
        {{QStringLiteral("BrK"), brojKase}});
    if (Baza::promenjeno(q) != 1)
        throw BazaGreska(QStringLiteral("Kasa %1 nije registrovana (nema reda u tabeli cmd).").arg(brojKase));
    const QVariant n = q.lastInsertId();
    if (!n.isValid())
        throw BazaGreska(QStringLiteral("Brojač %1 nije moguće pročitati.").arg(k));
    return n.toInt();
}

void registrujKasu(const QSqlDatabase& db, int brojKase)
{
    Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (:K) ON DUPLICATE KEY UPDATE Broj_Kase = Broj_Kase"),
                 {{QStringLiteral("K"), brojKase}});
}

} // namespace Brojaci
