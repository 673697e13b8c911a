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
    if (Baza::vrednost(db, QStringLiteral("SELECT @@in_transaction")).toInt() != 1)
        throw BazaGreska(QStringLiteral("Broj dokumenta se uzima samo unutar transakcije."));
    const QSqlQuery q = Baza::izvrsi(db, QStringLiteral("UPDATE broj SET %1=%1 + 1").arg(k));
    if (Baza::promenjeno(q) != 1)
        throw BazaGreska(QStringLiteral("Tabela brojača (broj) nema tačno jedan red."));
    const QVariant v = Baza::vrednost(db, QStringLiteral("SELECT %1 FROM broj").arg(k));
    if (!v.isValid())
        throw BazaGreska(QStringLiteral("Brojač %1 nije moguće pročitati.").arg(k));
    return v.toInt();
}

int sledeciBrojUredjaja(const QSqlDatabase& db, int brojKase, BrojacUredjaja b)
{
    const QString k = kolona(b);
    QSqlDatabase druga = Baza::druga(db, db.connectionName() + QStringLiteral("_brojaci"));
    int n = 0;
    QString greska;
    // Its own short action on the second connection: the number is committed
    // before any file is named with it, whatever becomes of the caller's.
    const Baza::Ishod i = Baza::akcija(druga, greska, [&] {
        const QSqlQuery q = Baza::izvrsi(
            druga, QStringLiteral("UPDATE cmd SET %1=%1 + 1 WHERE Broj_Kase = :BrK").arg(k),
            {{QStringLiteral("BrK"), brojKase}});
        if (Baza::promenjeno(q) != 1) {
            greska = QStringLiteral("Kasa %1 nije registrovana (nema reda u tabeli cmd).").arg(brojKase);
            throw Baza::Odbijanje{greska, {}};
        }
        n = Baza::vrednost(druga, QStringLiteral("SELECT %1 FROM cmd WHERE Broj_Kase = :BrK").arg(k),
                           {{QStringLiteral("BrK"), brojKase}})
                .toInt();
    });
    // A connection the server dropped was reopened and the increment run
    // again by the runner.  When the server is down the number is not
    // taken; when the commit's fate is unknown it is not used either (at
    // worst a gap, never a number twice).
    if (i.bezVeze && !i.neizvesno)
        throw BazaGreska(Baza::PORUKA_NEMA_VEZE, 2006);
    if (!i.ok)
        throw BazaGreska(i.neizvesno ? i.poruka : i.greska.isEmpty() ? i.poruka : i.greska, i.zakljucano ? 1205 : 0);
    return n;
}

} // namespace Brojaci
