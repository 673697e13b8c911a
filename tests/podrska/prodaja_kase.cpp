#include "podrska/prodaja_kase.h"

#include "kod/baza/baza.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "platforma/sat.h"
#include "podrska/sala.h"

#include <QDir>

namespace ProdajaKase {

int pripremi(const QSqlDatabase& db, const QString& fk)
{
    Sat::preskociPauze(true);
    Sala::stolovi(db, 4);
    const int konobar = Sala::konobar(db, QStringLiteral("Ana"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, SankKuhinja, MPCena, Tarifa, PDV)"
                                    " VALUES (%1, 'Pivo', 1, 1, 250, 3, 20)"
                                    " ON DUPLICATE KEY UPDATE Naziv = 'Pivo', VrstaArtikli = 1, SankKuhinja = 1,"
                                    " MPCena = 250, Tarifa = 3, PDV = 20").arg(PIVO));
    Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = 1000"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (%1, 'Pivo', %2)")
                         .arg(DUGME).arg(PIVO));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (%1)").arg(KASA));
    // An empty folder: the numbers of the files start again with the house.
    QDir(fk).removeRecursively();
    if (!QDir().mkpath(fk))
        throw BazaGreska(QStringLiteral("folder %1 nije napravljen").arg(fk));
    return konobar;
}

QStringList prodaj(const QSqlDatabase& db, int sto, int konobar, const QString& fk, bool naplati)
{
    UnosPosao::Zahtev u;
    u.sto = sto;
    u.racun = Baza::vrednost(db, QStringLiteral("SELECT Racun FROM sto WHERE Sro = %1").arg(sto)).toInt();
    u.kasa = KASA;
    u.konobar = konobar;
    u.imeKonobara = QStringLiteral("Ana");
    u.dugme = DUGME;
    const UnosPosao::Rezultat r = UnosPosao::unesi(db, u);
    if (!r.ok)
        return {QStringLiteral("unos: ") + r.poruka};
    if (!naplati)
        return {QString()};
    return {QString(), ProdajaKase::naplati(db, sto, konobar, fk)};
}

QString naplati(const QSqlDatabase& db, int sto, int konobar, const QString& fk)
{
    NaplataPosao::Zahtev z;
    z.racun = Baza::vrednost(db, QStringLiteral("SELECT Racun FROM sto WHERE Sro = %1").arg(sto)).toInt();
    z.sto = sto;
    z.brojKase = KASA;
    z.konobar = konobar;
    z.iznosi.ukupno = z.iznosi.gotovina = Baza::vrednost(db, QStringLiteral(
        "SELECT ROUND(SUM(Cena * Kolicina) * 100) FROM zaduzenjestavke WHERE BrojDokumenta = %1"
        " AND Naplaceno = 0").arg(z.racun)).toLongLong();
    z.tipKase = QStringLiteral("2");
    z.bezgotovinski = QStringLiteral("0");
    z.glavnaKnjiga = QStringLiteral("0");
    z.putanjaFk = fk;
    const NaplataPosao::Ishod n = NaplataPosao::naplati(db, z);
    return n.stanje == NaplataPosao::Ishod::Stanje::Naplaceno ? QString() : QStringLiteral("naplata: ") + n.poruka;
}

} // namespace ProdajaKase
