/*
 * Moves an open table bill, or its split part, to another table or to a hotel room's open bill.
 * Each public call runs one OtvoreniRacun::izvrsi transaction. First `zakljucaj` (for tables) or
 * `uSobu` with `zakljucajSobu` (for rooms) locks the rows and checks that the bills are still
 * where the caller saw them and belong to the waiter. Only then do the helpers move items, occupy
 * or free tables and delete an emptied header. An Odbijanje ends the action with the message it
 * carries, or silently when it carries none. Each call returns a Rezultat that says which views to
 * refresh and which bill and round now hold the items.
 */
#include "kod/posao/sala/premestanje_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/posao/naplata/vip_posao.h"
#include "platforma/sat.h"

#include <QSqlQuery>

namespace PremestanjePosao {

using Baza::Odbijanje;
using OtvoreniRacun::Zaglavlje;

namespace {

// Name of the parameter that carries the waiter recorded in RacunPrebacio by the table moves.
const QString K = QStringLiteral("RacunPrebacio_P");

// A room's open bill: an unpaid bill of that room with a real number.
const QString SOBA_SQL = QStringLiteral(
    "SELECT zaduzenje.BrojDokumenta, zaduzenje.SOBA, partneri.ImeKomintenta,"
    " CONCAT(partneri.PBroj, ' ', partneri.Grad) as PGRAD, partneri.Zemlja"
    " FROM zaduzenje LEFT JOIN partneri ON zaduzenje.SifraKomintenta = partneri.SifraKomintenta"
    " WHERE zaduzenje.Naplaceno = 0 AND zaduzenje.SOBA_OPIS = :SB AND zaduzenje.BrojDokumenta > 0"
    " ORDER BY zaduzenje.RBR LIMIT 1");

// The column order follows SOBA_SQL: bill number, room, guest, postcode with town, country.
RacunSobe uRacunSobe(const QSqlQuery& q)
{
    RacunSobe s;
    s.racun = q.value(0).toInt();
    s.soba = q.value(1).toInt();
    s.gost = q.value(2).toString();
    s.mesto = q.value(3).toString();
    s.zemlja = q.value(4).toString();
    return s;
}

// The room's open bill, locked; the move hands the items to exactly the
// bill it found and locked here.  None: the action ends silently.
RacunSobe zakljucajSobu(const QSqlDatabase& db, int brojSobe, int racunStola)
{
    // This read takes no lock. A room without an open bill, or whose bill is the table's own bill,
    // ends the action silently.
    const std::optional<RacunSobe> nadjen = racunSobe(db, brojSobe);
    if (!nadjen || nadjen->racun == racunStola)
        throw Odbijanje{};
    const Zaglavlje z = OtvoreniRacun::zakljucajRacun(db, nadjen->racun);
    // Reread under the bill's lock, because between the unlocked read and the lock the bill could
    // have been paid or moved to another room; either case is refused as changed.
    const int sobaSada = Baza::vrednost(db, QStringLiteral(
        "SELECT SOBA_OPIS FROM zaduzenje WHERE BrojDokumenta=:B ORDER BY RBR LIMIT 1"),
        {{QStringLiteral("B"), nadjen->racun}}).toInt();
    if (!z.postoji || z.naplacen || sobaSada != brojSobe)
        throw Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
    return *nadjen;
}

int brojPodeljenih(const QSqlDatabase& db, int racun, int podeli)
{
    return Baza::vrednost(db, QStringLiteral(
        "SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta=:B AND Podeli=:P"),
        {{QStringLiteral("B"), racun}, {QStringLiteral("P"), podeli}}).toInt();
}

void oslobodiSto(const QSqlDatabase& db, int sto, int racun)
{
    // Frees the table only while it still holds this bill, through the condition on Racun.
    OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun=0 WHERE Sro=:S AND Racun=:B"),
                                       {{QStringLiteral("S"), sto}, {QStringLiteral("B"), racun}}));
}

void zauzmiSto(const QSqlDatabase& db, int sto, int racun)
{
    // Takes the table only while it is free, so a table that got a bill in the meantime is not
    // overwritten.
    OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun=:B WHERE Sro=:S AND Racun=0"),
                                       {{QStringLiteral("S"), sto}, {QStringLiteral("B"), racun}}));
}

// The header of a bill whose items all went elsewhere; a paid bill stays.
void obrisiZaglavlje(const QSqlDatabase& db, int racun)
{
    OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral(
        "DELETE FROM zaduzenje WHERE BrojDokumenta=:B AND Naplaceno=0"), {{QStringLiteral("B"), racun}}));
}

// The items of a bill (`podeli` 1: its split part), in order.
QList<int> stavke(const QSqlDatabase& db, int racun, std::optional<int> podeli = std::nullopt)
{
    QVariantMap p{{QStringLiteral("B"), racun}};
    QString sql = QStringLiteral("SELECT RBR FROM zaduzenjestavke WHERE BrojDokumenta=:B");
    if (podeli) {
        sql += QStringLiteral(" AND Podeli=:P");
        p.insert(QStringLiteral("P"), *podeli);
    }
    QSqlQuery q = Baza::izvrsi(db, sql + QStringLiteral(" ORDER BY RBR"), p);
    QList<int> l;
    while (q.next())
        l << q.value(0).toInt();
    return l;
}

// The price layers of items moving from `izvor` to `cilj` go with them.
void prenesiSlojeve(const QSqlDatabase& db, int izvor, int cilj, const QList<int>& rbr)
{
    // VipPosao::prenesiSlojeve answers false when the layers cannot go across, and the whole move
    // is then refused with PORUKA_RAZLICITI_SLOJEVI.
    if (!VipPosao::prenesiSlojeve(db, izvor, cilj, rbr))
        throw Odbijanje{PORUKA_RAZLICITI_SLOJEVI, {}};
}

// Source and target tables locked in ascending order, then their bills;
// the source bill must still be open on its table and its waiter's.
struct Stolovi {
    Zaglavlje izvor;
    Zaglavlje cilj;           // broj 0: the target is free
};
Stolovi zakljucaj(const QSqlDatabase& db, int izvor, int racun, int cilj, int konobar,
                  const QString& istiKonobar)
{
    // The map holds the current bill of each locked table. A missing source gives -1, so a missing
    // table, a stale bill, or a zero or negative `racun` is refused.
    const QMap<int, int> stolovi = OtvoreniRacun::zakljucajStolove(db, {izvor, cilj});
    if (racun <= 0 || stolovi.value(izvor, -1) != racun || !stolovi.contains(cilj))
        throw Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
    const int ciljRacun = stolovi.value(cilj);
    // The target already holds this very bill, so there is nothing to move.
    if (ciljRacun == racun)
        throw Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
    // Both bills are locked after both tables. ciljRacun is 0 when the target is free, and s.cilj
    // then keeps broj 0.
    const QMap<int, Zaglavlje> racuni = OtvoreniRacun::zakljucajRacune(db, {racun, ciljRacun});
    Stolovi s;
    s.izvor = racuni.value(racun);
    if (!s.izvor.otvorenNa(izvor))
        throw Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
    // The same-waiter rule is applied to the source bill here and to an existing target bill
    // below, so both bills must pass it.
    OtvoreniRacun::proveriKonobara(s.izvor, konobar, istiKonobar, OtvoreniRacun::ISTI_POMERA);
    if (ciljRacun > 0) {
        s.cilj = racuni.value(ciljRacun);
        if (!s.cilj.otvorenNa(cilj))
            throw Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
        OtvoreniRacun::proveriKonobara(s.cilj, konobar, istiKonobar, OtvoreniRacun::ISTI_POMERA);
    }
    return s;
}

} // namespace

std::optional<RacunSobe> racunSobe(const QSqlDatabase& db, int brojSobe)
{
    QSqlQuery q = Baza::izvrsi(db, SOBA_SQL, {{QStringLiteral("SB"), brojSobe}});
    if (!q.next())
        return std::nullopt;
    return uRacunSobe(q);
}

Rezultat promeniSto(const QSqlDatabase& db, const ZahtevStola& z)
{
    Rezultat r;
    // A move onto the same table, or without a waiter, does nothing yet: the caller keeps waiting
    // for a target.
    if (z.cilj == z.izvor || z.konobar <= 0) {
        r.cekajCilj = true;
        return r;
    }
    r.osvezi.mapa = true;
    OtvoreniRacun::izvrsi(db, Baza::PORUKA_PROMENA, r, [&] {
        const Stolovi s = zakljucaj(db, z.izvor, z.racun, z.cilj, z.konobar, z.istiKonobar);
        const QVariantMap b{{QStringLiteral("B"), z.racun}, {QStringLiteral("Sto_P"), z.cilj}, {K, z.konobar}};
        // Free target: the whole bill follows the table, and the target is taken before the source
        // is freed. The header update is limited to an unpaid bill; the item update has no such
        // limit, since an open bill may have no items.
        if (s.cilj.broj == 0) {
            zauzmiSto(db, z.cilj, z.racun);
            oslobodiSto(db, z.izvor, z.racun);
            OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral(
                "UPDATE zaduzenje SET STO=:Sto_P, RacunPrebacio = :RacunPrebacio_P"
                " WHERE BrojDokumenta=:B AND Naplaceno=0"), b));
            Baza::izvrsi(db, QStringLiteral(
                "UPDATE zaduzenjestavke SET STO=:Sto_P, RacunPrebacio = :RacunPrebacio_P WHERE BrojDokumenta=:B"), b);
            r.racun = z.racun;
            return;
        }
        // The moved items form one round after the target's highest, so no
        // round of the target mixes with them.
        const int tura = Baza::vrednost(db, QStringLiteral(
            "SELECT COALESCE(MAX(Tura), 0) + 1 FROM zaduzenjestavke WHERE BrojDokumenta=:T"),
            {{QStringLiteral("T"), s.cilj.broj}}).toInt();
        // A delivery (customer, driver, float, ready-at time) goes with its
        // items to the target's bill; two deliveries do not become one.
        QSqlQuery d = Baza::izvrsi(db, QStringLiteral(
            "SELECT (SELECT KucnaDostava FROM zaduzenje WHERE BrojDokumenta = :B AND Naplaceno = 0 LIMIT 1),"
            " (SELECT KucnaDostava FROM zaduzenje WHERE BrojDokumenta = :T AND Naplaceno = 0 LIMIT 1)"),
            {{QStringLiteral("B"), z.racun}, {QStringLiteral("T"), s.cilj.broj}});
        // A delivery on the source alone is copied onto the target, and a delivery on both bills
        // refuses the move. A delivery only on the target is kept as it is.
        if (d.next() && d.value(0).toInt() != 0) {
            if (d.value(1).toInt() != 0)
                throw Odbijanje{PORUKA_DVE_DOSTAVE, {}};
            OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral(
                "UPDATE zaduzenje t JOIN zaduzenje i ON i.BrojDokumenta = :B AND i.Naplaceno = 0"
                " SET t.SifraKomintenta = i.SifraKomintenta, t.Vozac = i.Vozac, t.Vozac_Kusur = i.Vozac_Kusur,"
                " t.NAPOMENA = i.NAPOMENA, t.NAPOMENA1 = i.NAPOMENA1, t.NAPOMENA2 = i.NAPOMENA2,"
                " t.KucnaDostava = i.KucnaDostava, t.Dostava_www = i.Dostava_www"
                " WHERE t.BrojDokumenta = :T AND t.Naplaceno = 0"),
                {{QStringLiteral("B"), z.racun}, {QStringLiteral("T"), s.cilj.broj}}));
        }
        // The item list is read while the items still carry the source bill's number; after the
        // renumbering below it would be empty.
        prenesiSlojeve(db, z.racun, s.cilj.broj, stavke(db, z.racun));
        oslobodiSto(db, z.izvor, z.racun);
        QVariantMap p = b;
        p.insert(QStringLiteral("BrojDokumenta_P"), s.cilj.broj);
        // Example: a target with rounds 1 to 3 puts every moved item in round 4, and a target bill
        // without items gives round 1.
        p.insert(QStringLiteral("Tura_P"), tura);
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET BrojDokumenta = :BrojDokumenta_P, STO=:Sto_P, Tura = :Tura_P,"
            " RacunPrebacio = :RacunPrebacio_P WHERE BrojDokumenta=:B"), p);
        // The source header no longer has any items and is deleted. The source table was freed
        // above, so only the target bill remains.
        obrisiZaglavlje(db, z.racun);
        r.spojeno = true;
        r.racun = s.cilj.broj;
        r.tura = tura;
    });
    return r;
}

namespace {

// Both room moves: the bill still open on its table and its waiter's, the
// room's open bill locked, then `prebaci` with the room's bill.
Rezultat uSobu(const QSqlDatabase& db, const ZahtevSobe& z,
               const std::function<void(const RacunSobe&)>& prebaci)
{
    Rezultat r;
    int racunUSobi = 0;
    OtvoreniRacun::izvrsi(db, Baza::PORUKA_PROMENA, r, [&] {
        const Zaglavlje izvor = OtvoreniRacun::proveriOtvoren(db, z.sto, z.racun);
        OtvoreniRacun::proveriKonobara(izvor, z.konobar, z.istiKonobar, OtvoreniRacun::ISTI_POMERA);
        const RacunSobe soba = zakljucajSobu(db, z.brojSobe, z.racun);
        prebaci(soba);
        racunUSobi = soba.racun;
    });
    // The room's bill is reported only when the whole transaction succeeded.
    if (r.ok)
        r.racun = racunUSobi;
    return r;
}

QVariantMap sobaParametri(const ZahtevSobe& z, const RacunSobe& s)
{
    // S is the source bill; the _V values are the room's bill, the room number and the waiter
    // recorded as the one who moved the items.
    return {{QStringLiteral("S"), z.racun},
            {QStringLiteral("BrojDokumenta_V"), s.racun},
            {QStringLiteral("SOBA_V"), s.soba},
            {QStringLiteral("RacunPrebacio_V"), z.konobar}};
}

} // namespace

Rezultat naSobu(const QSqlDatabase& db, const ZahtevSobe& z)
{
    Rezultat r = uSobu(db, z, [&](const RacunSobe& s) {
        // Every item of the table's bill goes to the room's bill with table 0. Then the table is
        // freed and the emptied header deleted.
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET STO=0, BrojDokumenta=:BrojDokumenta_V, SOBA=:SOBA_V,"
            " RacunPrebacio=:RacunPrebacio_V WHERE BrojDokumenta=:S"), sobaParametri(z, s));
        oslobodiSto(db, z.sto, z.racun);
        obrisiZaglavlje(db, z.racun);
    });
    // The map is refreshed even on failure; the room view is refreshed only on success.
    r.osvezi.mapa = true;
    r.osvezi.soba = r.ok;
    return r;
}

Rezultat podeluNaSobu(const QSqlDatabase& db, const ZahtevSobe& z)
{
    Rezultat r = uSobu(db, z, [&](const RacunSobe& s) {
        const int podeljeno = brojPodeljenih(db, z.racun, 1);
        // Nothing set aside, or nothing would be left on the table's bill
        // (the room takes the whole bill with "Na sobu"): nothing to move.
        if (podeljeno == 0 || brojPodeljenih(db, z.racun, 0) == 0)
            throw Odbijanje{};
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET STO=0, BrojDokumenta=:BrojDokumenta_V, SOBA=:SOBA_V,"
            " RacunPrebacio=:RacunPrebacio_V WHERE BrojDokumenta=:S and Podeli = 1"), sobaParametri(z, s));
        // The counts were taken without locking the items. If the update moved a different number
        // of items, the split changed in the meantime and the move is refused.
        if (Baza::promenjeno(q) != podeljeno)
            throw Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
    });
    r.osvezi.racun = true;
    r.osvezi.podela = true;
    r.osvezi.soba = r.ok;
    return r;
}

Rezultat podeluNaSto(const QSqlDatabase& db, const ZahtevPodele& z)
{
    Rezultat r;
    r.osvezi.mapa = true;
    // Same table: nothing happens except that the map is refreshed.
    if (z.cilj == z.izvor)
        return r;
    // The message handed to izvrsi is a variable, so the lambda can switch it once a new bill is
    // being made.
    QString poruka = Baza::PORUKA_PROMENA;
    OtvoreniRacun::izvrsi(db, poruka, r, [&] {
        const Stolovi s = zakljucaj(db, z.izvor, z.racun, z.cilj, z.konobar, z.istiKonobar);
        const int podeljeno = brojPodeljenih(db, z.racun, 1);
        // Nothing set aside, or nothing would be left: nothing to move.
        if (podeljeno == 0 || brojPodeljenih(db, z.racun, 0) == 0)
            throw Odbijanje{};
        int racun = s.cilj.broj;
        // Free target: a new bill number is drawn and the table is taken with it. A header is
        // written for the waiter and till with round 1, and the split items keep their own rounds.
        if (racun == 0) {
            poruka = PORUKA_RACUN_NIJE_NAPRAVLJEN;
            racun = Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje);
            zauzmiSto(db, z.cilj, racun);
            Baza::izvrsi(db, QStringLiteral(
                "insert into zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura)"
                "values(:BRD, :DATD, :VRD, :BRKASE, :RACIZDAO, :BRSTOLA, :BRTURA)"),
                {{QStringLiteral("BRD"), racun},
                 {QStringLiteral("DATD"), Sat::danas()},
                 {QStringLiteral("VRD"), Sat::vreme()},
                 {QStringLiteral("BRKASE"), z.kasa},
                 {QStringLiteral("RACIZDAO"), z.konobar},
                 {QStringLiteral("BRSTOLA"), z.cilj},
                 {QStringLiteral("BRTURA"), 1}});
        } else {
            // Occupied target: the split items join its bill.
            r.spojeno = true;
        }
        prenesiSlojeve(db, z.racun, racun, stavke(db, z.racun, 1));
        // `Podeli = 0` makes the moved items arrive as ordinary items of the target bill, not as
        // its split part.
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET STO=:STO, BrojDokumenta=:BrojDokumenta_V, Podeli = 0,"
            " RacunPrebacio=:RacunPrebacio_V WHERE BrojDokumenta=:S and Podeli = 1"),
            {{QStringLiteral("STO"), z.cilj},
             {QStringLiteral("BrojDokumenta_V"), racun},
             {QStringLiteral("RacunPrebacio_V"), z.konobar},
             {QStringLiteral("S"), z.racun}});
        if (Baza::promenjeno(q) != podeljeno)
            throw Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
        r.racun = racun;
    });
    // `spojeno` may have been set before a later refusal, so it is cleared here and a failed move
    // never reports a merge.
    if (!r.ok)
        r.spojeno = false;
    return r;
}

} // namespace PremestanjePosao
