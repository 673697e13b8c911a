/*
 * Sets up a house for selling beer from till KASA and runs orders and cash payments through the
 * floor's business functions. Prodavci starts one thread per till, each with its own connection,
 * and counts attempts, orders and payments until stani(). pripremi() must run first: it creates
 * the article, button, till row and gateway folder that prodaj() and naplati() use.
 */
#include "podrska/prodaja_kase.h"

#include "kod/baza/baza.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "platforma/sat.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QThread>

#include <QDir>

namespace ProdajaKase {

int pripremi(const QSqlDatabase& db, const QString& fk)
{
    Sat::preskociPauze(true);
    Sala::stolovi(db, 4);
    const int konobar = Sala::konobar(db, QStringLiteral("Ana"));
    // The upsert makes the beer exist with these values whether or not article PIVO was already in
    // the house.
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
    // The order goes to the bill that the table currently points at.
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
    // The total of the open items is taken in paras and paid fully in cash: one beer at 250 gives
    // 25000.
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

Prodavci::Prodavci(int kasa, int konobar, const QString& fk, const std::function<int(int, int)>& sto,
                   const std::function<void(const QSqlDatabase&, int)>& posle)
{
    for (int k = 0; k < kasa; ++k)
        m_niti.emplace_back([this, k, konobar, fk, sto, posle] {
            const QString ime = QStringLiteral("prodavac_%1").arg(k);
            {
                const QSqlDatabase db = Baza::otvori(ime, TestBaza::veza());
                while (!m_dosta) {
                    // The shared attempt number i decides the table through sto(k, i) and decides
                    // that every third attempt also pays the bill.
                    const int i = ++pokusano;
                    const QStringList r = prodaj(db, sto(k, i), konobar, fk, i % 3 == 0);
                    if (r.value(0).isEmpty())
                        ++prodato;
                    // A payment counts only when there are two results and both are empty.
                    if (r.size() > 1 && r.join(QString()).isEmpty())
                        ++naplaceno;
                    // Any failure makes the thread wait 20 ms before its next attempt.
                    if (!r.join(QString()).isEmpty())
                        QThread::msleep(20);
                    if (posle)
                        posle(db, k);
                }
            }
            for (const QString& i : {ime, ime + QStringLiteral("_brojaci")})
                QSqlDatabase::removeDatabase(i);
        });
}

void Prodavci::stani()
{
    // Stopping is cooperative: each thread finishes its current attempt before join() returns; the
    // destructor calls this, and a second call finds no threads left.
    m_dosta = true;
    for (std::thread& t : m_niti)
        t.join();
    m_niti.clear();
}

} // namespace ProdajaKase
