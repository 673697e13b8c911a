/*
 * Deletes one item or a whole open bill, writes what leaves to the deletion log, and keeps the
 * deletion password. korak picks, from the first character of the approval setting and an item's
 * slip state, whether an item goes at once, needs the password or cannot go. obrisiStavku and
 * obrisiRacun check a typed password and show the unrecorded-receipt warning before their
 * transaction, then inside OtvoreniRacun::izvrsi recheck the bill, read the items, log them,
 * delete them and end their receipt intents. A successful single deletion returns the storno slip
 * values: zapamti stores them in StanjeProdaje, and promenljiva answers them to the slip template
 * that pripremiListic and stampajListic load.
 */
#include "kod/posao/sala/storno_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/formati.h"
#include "platforma/pare.h"

#include <QList>
#include <QSqlQuery>

namespace StornoPosao {

using Baza::Odbijanje;

namespace {

// Width the deleting waiter's name is cut to by Formati::zaKolonu before it goes into the log.
constexpr int SIRINA_IMENA = 50;   // zaduzenjestavkedelete.Konobar_Obrisao

// An item as the deletion log records it.
struct Stavka {
    int rbr = 0;
    double kolicina = 0;
    double cena = 0;
    // Slip state compared with the Kod::Sank values: it picks the deletion step and whether the
    // item is logged.
    int sank = 0;
    int sto = 0;
    QString artikal;
    // The waiter who entered the item; empty when the konobar join finds no row.
    QString izneo;
};

// Ends on the WHERE, so callers append " AND ..." or " ORDER BY ..."; the left joins keep items
// whose article or waiter row is gone, the name falling back to the stored ImeRobe.
const QString STAVKE_SQL = QStringLiteral(
    "SELECT s.RBR, s.Kolicina, s.Cena, s.Sank, s.STO, COALESCE(a.Naziv, s.ImeRobe, ''), COALESCE(k.konobar, '')"
    " FROM (zaduzenjestavke s LEFT JOIN artikli a ON s.SifraRobe = a.rbr)"
    " LEFT JOIN konobar k ON s.KONOBAR = k.rbr"
    " WHERE s.BrojDokumenta = :B");

// Columns are read by position in STAVKE_SQL's order; `p` must bind :B, and :R when the item
// condition is appended.
QList<Stavka> procitaj(const QSqlDatabase& db, const QString& sql, const QVariantMap& p)
{
    QList<Stavka> stavke;
    QSqlQuery q = Baza::izvrsi(db, sql, p);
    while (q.next()) {
        Stavka s;
        s.rbr = q.value(0).toInt();
        s.kolicina = q.value(1).toDouble();
        s.cena = q.value(2).toDouble();
        s.sank = q.value(3).toInt();
        s.sto = q.value(4).toInt();
        s.artikal = q.value(5).toString();
        s.izneo = q.value(6).toString();
        stavke << s;
    }
    return stavke;
}

// One log row per item: SOBA is always 0 here, and adminBrisao is 0 for a single item and 1 for a
// whole bill.
void upisiLog(const QSqlDatabase& db, const Stavka& s, int racun, const QString& obrisao, int adminBrisao)
{
    Baza::izvrsi(db, QStringLiteral(
        "insert into zaduzenjestavkedelete (Artikal, Kolicina, Cena, Konobar_Izneo, Konobar_Obrisao, BrDok, STO, SOBA, AdminBrisao, Sank)"
        " values(:Artikal, :Kolicina, :Cena, :Konobar_Izneo, :Konobar_Obrisao, :BrDok, :STO, :SOBA, :AdminBrisao, :Sank)"),
        {{QStringLiteral("Artikal"), s.artikal},
         {QStringLiteral("Kolicina"), s.kolicina},
         {QStringLiteral("Cena"), s.cena},
         {QStringLiteral("Konobar_Izneo"), s.izneo},
         {QStringLiteral("Konobar_Obrisao"), Formati::zaKolonu(obrisao, SIRINA_IMENA)},
         {QStringLiteral("BrDok"), racun},
         {QStringLiteral("STO"), s.sto},
         {QStringLiteral("SOBA"), 0},
         {QStringLiteral("AdminBrisao"), adminBrisao},
         {QStringLiteral("Sank"), s.sank}});
}

// The bill with all its items, and the table freed.  `brojStavki` is what
// was read under the locks: a different count means someone else changed
// the bill, and nothing goes.
void obrisiCeo(const QSqlDatabase& db, int racun, int sto, int brojStavki)
{
    const QVariantMap b{{QStringLiteral("B"), racun}};
    const QSqlQuery stavke = Baza::izvrsi(db, QStringLiteral("DELETE FROM zaduzenjestavke WHERE BrojDokumenta=:B"), b);
    // Compares rows deleted with rows read: 3 read but 4 deleted (an item added meanwhile) refuses
    // the deletion.
    if (Baza::promenjeno(stavke) != brojStavki)
        throw Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
    // Only an unpaid header row is removed.
    OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral(
        "DELETE FROM zaduzenje WHERE BrojDokumenta=:B AND Naplaceno=0"), b));
    // The table is freed only while it still points at this bill.
    OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral(
        "UPDATE sto SET Racun=0 WHERE Sro=:S AND Racun=:B"),
        {{QStringLiteral("S"), sto}, {QStringLiteral("B"), racun}}));
}

// Only the first character counts, so "1" and "10" both match '1'.
bool prviZnak(const QString& vrednost, char znak)
{
    return vrednost.startsWith(QLatin1Char(znak));
}

// The stored deletion password, NULL read as empty.
QString sacuvana(const QSqlDatabase& db)
{
    return Baza::vrednost(db, QStringLiteral("SELECT COALESCE(BrisanjeStavke, '') FROM password LIMIT 1")).toString();
}

// The password typed on the panel, checked when its button is pressed.
// false with what to tell the user: a wrong password, or `porukaGreske`
// when it could not be read.  For a deletion (`brisanje`) an empty stored
// password matches nothing: the administrator must set one first.
bool uneta(const QSqlDatabase& db, const QString& lozinka, const QString& porukaGreske, QString& poruka,
           bool brisanje = false)
{
    try {
        // Checked before any comparison, so a deletion is refused outright while no password is
        // stored.
        if (brisanje && !lozinkaPostavljena(db)) {
            poruka = PORUKA_LOZINKA_NIJE_POSTAVLJENA;
            return false;
        }
        if (proveriLozinku(db, lozinka))
            return true;
        poruka = PORUKA_LOZINKA_POGRESNA;
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: %s", qPrintable(e.poruka()));
        poruka = porukaGreske;
    }
    return false;
}

// Before an item of bill `racun` goes: the warning of the receipts that
// left a till unrecorded carrying any of `stavke` (the whole bill: none
// given), told as the payment screen tells it.  Read outside the
// deletion's transaction: no lock is held while it is shown.
void upozoriNamere(const QSqlDatabase& db, const Javljanje& javljanje, int racun, const QList<int>& stavke)
{
    // Without a javljanje nothing is even read.
    if (!javljanje)
        return;
    // An empty list selects the whole-bill warning.
    const QString u = stavke.isEmpty() ? NaplataDnevnik::upozorenje(db, racun)
                                       : NaplataDnevnik::upozorenjeStavki(db, racun, stavke);
    if (!u.isEmpty())
        javi(javljanje, Poruka::Vrsta::Upozorenje, u);
}

} // namespace

// "0" always deletes; "1" deletes an unannounced item at once, asks the password for an announced
// or pre-billed one and refuses any other state; "2" always asks; anything else refuses. Example:
// "1" with Predracun gives TraziLozinku.
Korak korak(const QString& overiBrisanje, int sank)
{
    if (prviZnak(overiBrisanje, '0'))
        return Korak::Obrisi;
    if (prviZnak(overiBrisanje, '1')) {
        if (sank == Kod::Sank::Nenajavljeno)
            return Korak::Obrisi;
        if (sank == Kod::Sank::Najavljeno || sank == Kod::Sank::Predracun)
            return Korak::TraziLozinku;
        return Korak::Nista;
    }
    if (prviZnak(overiBrisanje, '2'))
        return Korak::TraziLozinku;
    return Korak::Nista;
}

Rezultat obrisiStavku(const QSqlDatabase& db, const Zahtev& z)
{
    Rezultat r;
    r.osvezi.racun = true;
    // A given password is checked first; without one the step inside the transaction decides
    // whether one is needed.
    if (z.lozinka && !uneta(db, *z.lozinka, PORUKA_BRISANJE, r.poruka, true))
        return r;
    // Told when this call deletes: one that asks for the password first
    // tells it with the password.
    bool pita = false;
    // The state is read here only to decide when to warn; a read failure leaves `pita` false, so
    // the warning is shown now.
    if (z.javljanje && !z.lozinka) {
        try {
            pita = korak(z.overiBrisanje,
                         Baza::vrednost(db, QStringLiteral("SELECT Sank FROM zaduzenjestavke WHERE RBR=:R"),
                                        {{QStringLiteral("R"), z.rbr}}).toInt())
                != Korak::Obrisi;
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: %s", qPrintable(e.poruka()));
        }
    }
    if (!pita)
        upozoriNamere(db, z.javljanje, z.racun, {z.rbr});

    Stavka stavka;
    OtvoreniRacun::izvrsi(db, PORUKA_BRISANJE, r, [&] {
        OtvoreniRacun::proveriOtvoren(db, z.sto, z.racun);
        const QVariantMap rb{{QStringLiteral("R"), z.rbr}, {QStringLiteral("B"), z.racun}};
        // Locks the item's row and confirms it still belongs to this bill; a missing row means
        // another till removed or moved it.
        QSqlQuery zakljucaj = Baza::izvrsi(db, QStringLiteral(
            "SELECT RBR FROM zaduzenjestavke WHERE RBR=:R AND BrojDokumenta=:B FOR UPDATE"), rb);
        if (!zakljucaj.next())
            throw Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
        const QList<Stavka> nadjena = procitaj(db, STAVKE_SQL + QStringLiteral(" AND s.RBR = :R"), rb);
        if (nadjena.isEmpty())
            throw Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
        stavka = nadjena.first();

        // A bill with items in a split part refuses any item deletion.
        const int podeljeno = Baza::vrednost(db, QStringLiteral(
            "SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta=:B AND Podeli=1"),
            {{QStringLiteral("B"), z.racun}}).toInt();
        if (podeljeno > 0)
            throw Odbijanje{PORUKA_PODELA, {}};

        // The slip state as it is now decides, not the one the grid showed.
        switch (korak(z.overiBrisanje, stavka.sank)) {
        case Korak::Obrisi:
            break;
        case Korak::TraziLozinku:
            if (z.lozinka)
                break;
            // The empty Odbijanje ends the transaction with traziLozinku set, so the caller asks
            // for the password and calls again with it.
            r.traziLozinku = true;
            throw Odbijanje{};
        case Korak::Nista:
            throw Odbijanje{};
        }

        // Counted before the delete: a count of 1 means this is the last item, so the whole bill
        // goes and the table is freed.
        const int ukupno = OtvoreniRacun::brojStavki(db, z.racun);
        // Items never announced to the bar or kitchen leave no log row.
        if (stavka.sank != Kod::Sank::Nenajavljeno)
            upisiLog(db, stavka, z.racun, z.konobar, 0);
        if (ukupno == 1) {
            obrisiCeo(db, z.racun, z.sto, 1);
            r.racunObrisan = true;
        } else {
            OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral(
                "Delete from zaduzenjestavke Where RBR=:R AND BrojDokumenta=:B"), rb));
        }
        // A receipt's intent none of whose items is left ends here.
        NaplataDnevnik::obrisane(db, z.racun, {z.rbr});
    });

    // Slip values are filled only after a committed deletion; a slip is printed only for an item
    // that had been announced and when stampajStorno starts with '1'.
    if (r.ok) {
        r.listic.artikal = stavka.artikal;
        r.listic.kolicina = stavka.kolicina;
        r.listic.cena = stavka.cena;
        r.listic.ukupno = Formati::izPara(Pare::vrednost(stavka.cena, stavka.kolicina));
        r.listic.sto = QString::number(stavka.sto);
        r.listic.konobar = z.konobar;
        r.stampaj = stavka.sank != Kod::Sank::Nenajavljeno && prviZnak(z.stampajStorno, '1');
    } else {
        // Reset because the transaction body may have set it before a later step threw.
        r.racunObrisan = false;
    }
    return r;
}

Rezultat obrisiRacun(const QSqlDatabase& db, int racun, int sto, const QString& konobar,
                     const QString& overiBrisanje, const QString& lozinka, const Javljanje& javljanje)
{
    Rezultat r;
    r.osvezi.racun = true;
    r.osvezi.mapa = true;
    // A whole bill always needs the password, whatever the approval setting.
    if (!uneta(db, lozinka, PORUKA_BRISANJE, r.poruka, true))
        return r;
    upozoriNamere(db, javljanje, racun, {});

    OtvoreniRacun::izvrsi(db, PORUKA_BRISANJE, r, [&] {
        OtvoreniRacun::proveriOtvoren(db, sto, racun);
        // Ordered by round, then item, so the log rows follow the bill's order.
        const QList<Stavka> stavke = procitaj(db, STAVKE_SQL + QStringLiteral(" ORDER BY s.Tura, s.RBR"),
                                              {{QStringLiteral("B"), racun}});
        if (stavke.isEmpty())
            throw Odbijanje{PORUKA_NEMA_ARTIKLA, OtvoreniRacun::NASLOV_NEDOZVOLJENO};
        // Under "2" every item is logged; otherwise still every item that
        // had reached the bar or the kitchen, as a single storno does.
        const bool sve = prviZnak(overiBrisanje, '2');
        for (const Stavka& s : stavke)
            if (sve || s.sank != Kod::Sank::Nenajavljeno)
                upisiLog(db, s, racun, konobar, 1);
        // The read count makes obrisiCeo refuse when another till added an item after this read.
        obrisiCeo(db, racun, sto, int(stavke.size()));
        QList<int> rbr;
        for (const Stavka& s : stavke)
            rbr << s.rbr;
        NaplataDnevnik::obrisane(db, racun, rbr);
        r.racunObrisan = true;
    });
    // Reset because the flag is set inside the transaction body, which may still fail after it.
    if (!r.ok)
        r.racunObrisan = false;
    return r;
}

bool lozinkaPostavljena(const QSqlDatabase& db)
{
    return !sacuvana(db).isEmpty();
}

bool proveriLozinku(const QSqlDatabase& db, const QString& lozinka)
{
    // Reads the stored value itself; no password row at all means no match.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT COALESCE(BrisanjeStavke, '') FROM password LIMIT 1"));
    if (!q.next())
        return false;
    const QString sacuvano = q.value(0).toString();
    // Frees the result set before Lozinke::proveri is given the same connection.
    q.finish();
    return Lozinke::proveri(db, lozinka, sacuvano, {QStringLiteral("password"), QStringLiteral("BrisanjeStavke"), {}, {}});
}

OtvoreniRacun::Rezultat promeniLozinku(const QSqlDatabase& db, const QString& trenutna,
                                       const QString& nova, const QString& ponovljena)
{
    OtvoreniRacun::Rezultat r;
    r.osvezi.racun = true;
    // While none is set, the first one is taken without a current one.
    bool postavljena = true;
    try {
        postavljena = lozinkaPostavljena(db);
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: %s", qPrintable(e.poruka()));
        r.poruka = Baza::PORUKA_PROMENA;
        return r;
    }
    // The current password is checked only while one is set.
    if (postavljena && !uneta(db, trenutna, Baza::PORUKA_PROMENA, r.poruka))
        return r;
    // An empty new password or a mismatched repeat changes nothing.
    if (nova.isEmpty() || nova != ponovljena) {
        r.poruka = PORUKA_LOZINKA_NOVA;
        return r;
    }
    // Hashed before the transaction, so no lock is held while it runs.
    const QString hes = Lozinke::hesiraj(nova);
    OtvoreniRacun::izvrsi(db, Baza::PORUKA_PROMENA, r, [&] {
        const QVariantMap h{{QStringLiteral("H"), hes}};
        // One set meanwhile at another till is not replaced unchecked.
        if (!postavljena
            && !Baza::vrednost(db, QStringLiteral("SELECT COALESCE(MAX(BrisanjeStavke), '') FROM password FOR UPDATE"))
                    .toString()
                    .isEmpty())
            throw Odbijanje{PORUKA_LOZINKA_POGRESNA, {}};
        // Updates every row; when the table has none, the first row is inserted.
        if (Baza::promenjeno(Baza::izvrsi(db, QStringLiteral("UPDATE password SET BrisanjeStavke=:H"), h)) == 0)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO password (BrisanjeStavke) VALUES (:H)"), h);
    });
    return r;
}

// Keeps the slip values in the shared state, where promenljiva answers them to the slip template.
void zapamti(const ListicStorna& l, StanjeProdaje& s)
{
    s.VAR_ARTIKAL_STORNO = l.artikal;
    s.VAR_KOLICINA_STORNO = l.kolicina;
    s.VAR_CENA_STORNO = l.cena;
    s.VAR_UKUPNO_STORNO = l.ukupno;
    s.VAR_STO_STORNO = l.sto;
    s.VAR_KONOBAR_STORNO = l.konobar;
}

QVariant promenljiva(const StanjeProdaje& s, const QString& ime)
{
    // Names are trimmed and upper-cased, so " v_sto_storno" matches; an unknown name gets an
    // invalid QVariant.
    const QString i = ime.trimmed().toUpper();
    if (i == QLatin1String("V_ARTIKAL_STORNO"))
        return s.VAR_ARTIKAL_STORNO;
    if (i == QLatin1String("V_KOLICINA_STORNO"))
        return s.VAR_KOLICINA_STORNO;
    if (i == QLatin1String("V_CENA_STORNO"))
        return s.VAR_CENA_STORNO;
    if (i == QLatin1String("V_UKUPNO_STORNO"))
        return s.VAR_UKUPNO_STORNO;
    if (i == QLatin1String("V_STO_STORNO"))
        return s.VAR_STO_STORNO;
    if (i == QLatin1String("V_KONOBAR_STORNO"))
        return s.VAR_KONOBAR_STORNO;
    return QVariant();
}

namespace {

bool ucitajListic(Izvestaj& izvestaj, const StanjeProdaje& s)
{
    if (!izvestaj.ucitaj(SABLON_LISTICA))
        return false;
    // The lambda holds its own copy of `s`, so the template sees the values as they were when it
    // was loaded.
    izvestaj.postaviPromenljive([s](const QString& ime) { return promenljiva(s, ime); });
    return true;
}

} // namespace

bool pripremiListic(Izvestaj& izvestaj, const StanjeProdaje& s)
{
    // Preparing runs only when the template loaded.
    return ucitajListic(izvestaj, s) && izvestaj.pripremi();
}

Izvestaj::Ishod stampajListic(const StanjeProdaje& s, const Podesavanja& p, const Izvestaj::Stampanje& stampanje,
                              const Javljanje& javljanje)
{
    Izvestaj izvestaj;
    // Set before loading, so a template that fails to load is reported through this javljanje.
    izvestaj.postaviJavljanje(javljanje);
    if (!ucitajListic(izvestaj, s))
        return Izvestaj::Ishod::Neuspeh;
    // One copy, on the bar printer named and indexed in the settings.
    return stampanje(izvestaj, p.PRT_KASA_IME, p.PRT_KASA, 1);
}

} // namespace StornoPosao
