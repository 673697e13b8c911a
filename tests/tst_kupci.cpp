// Partners and the partner picker's values, the guest ledger with its
// balances and the whole-dinar settlement rule, VIP cards with their ids
// unique and trimmed, and the supplier debts.

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/posao/roba/dobavljaci_posao.h"
#include "kod/posao/ljudi/kartica_kupaca_posao.h"
#include "kod/posao/ljudi/partneri_posao.h"
#include "kod/posao/ljudi/vip_kartice_posao.h"
#include "kod/posao/naplata/vip_posao.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>
#include <cmath>

using StranaUnosa::Mod;

namespace {

// Inserts a partner row with only ImeKomintenta set and returns the new key from lastInsertId. The
// tests then use that key as Kupac, Partner or SifraKomintenta in later rows. Every other partner
// column is left to the table's defaults.
int partner(const QSqlDatabase& db, const QString& ime)
{
    return Baza::izvrsi(db, QStringLiteral("INSERT INTO partneri (ImeKomintenta) VALUES (:I)"),
                        {{QStringLiteral("I"), ime}}).lastInsertId().toInt();
}

// A debt row as a bank-transfer invoice (or its storno) writes it.
void dug(const QSqlDatabase& db, int kupac, double iznos)
{
    // Only Kupac and Dug vary, while the date and document are fixed. Several calls for one guest
    // therefore differ only in amount. The saldo cases model a storno as a second call with the
    // negative amount, as in 250 and -250.
    Baza::izvrsi(db, QStringLiteral("INSERT INTO uplate (Kupac, Dug, Datum, Dokument) VALUES (:K, :D, '2024-05-01', 'F1')"),
                 {{QStringLiteral("K"), kupac}, {QStringLiteral("D"), iznos}});
}

// Collects one column from every row in the order the set returns them. The list comparison in
// saldo therefore checks the ordering of gosti as well as its contents.
QStringList imena(const Skup& s, const QString& kolona = QStringLiteral("ImeKomintenta"))
{
    QStringList l;
    for (int i = 0; i < s.brojRedova(); ++i)
        l << s.vrednost(i, kolona).toString();
    return l;
}

// Builds an entry in Mod::Unos with a default discount of 10. Tests that need an edit or a refused
// mode change mod and id on the returned copy afterwards.
VipKarticePosao::Unos kartica(const QString& ime, const QString& id, int popust = 10)
{
    VipKarticePosao::Unos u;
    u.mod = Mod::Unos;
    u.ime = ime;
    u.kartica = id;
    u.popust = popust;
    return u;
}

} // namespace

// m_db is opened once for the whole run, and init empties it before every slot. No slot depends on
// rows left by another.
class TstKupci : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;

private slots:
    void initTestCase() { m_db = TestBaza::otvori(); }
    void init() { TestBaza::isprazni(m_db); }

    // ---- partners -------------------------------------------------------

    void partneri()
    {
        using namespace PartneriPosao;
        PartneriPosao::Podaci p;
        // Mod::Nista is refused before any field is looked at, even though p is still empty.
        QCOMPARE(sacuvaj(m_db, Mod::Nista, 0, p).poruka, QStringLiteral("Izaberite sta zelite da uradite, unos ili izmenu"));
        // With no name, the result carries both the message and polje, the name of the control the
        // screen should focus.
        const auto bez = sacuvaj(m_db, Mod::Unos, 0, p);
        QCOMPARE(bez.poruka, QStringLiteral("Unesite naziv partnera"));
        QCOMPARE(bez.polje, QStringLiteral("Edit6"));
        // Positional initialization: the seventh value ends up as the tax number (shown as "PIB :
        // 100200300" and later cleared through p.pib). The last value is read back as matbr.
        p = {QStringLiteral("Kafana Ruza"), QStringLiteral("Glavna 1"), QStringLiteral("11000"), QStringLiteral("Beograd"),
             QStringLiteral("011 123"), QStringLiteral("a@b.rs"), QStringLiteral("100200300"), QStringLiteral("napomena"),
             QStringLiteral("0712")};
        const auto nov = sacuvaj(m_db, Mod::Unos, 0, p);
        QVERIFY2(nov.ok, qPrintable(nov.poruka));
        QCOMPARE(nov.poruka, QStringLiteral("Uneli ste novog partnera"));
        const Skup s = spisak(m_db);
        QCOMPARE(s.brojRedova(), 1);
        const Izbor i = izbor(s, 0);
        QCOMPARE(i.sifra, nov.kljuc);
        QCOMPARE(i.sifraTekst(), QString::number(nov.kljuc));
        QCOMPARE(i.ime, QStringLiteral("Kafana Ruza"));
        // adresaP joins address, postal code, town and "Srbija" with ", ", although Podaci held no
        // country.
        QCOMPARE(i.adresaP, QStringLiteral("Glavna 1, 11000, Beograd, Srbija"));
        QCOMPARE(i.pibP, QStringLiteral("PIB : 100200300"));

        // The rename uses a non-ASCII letter and clears the tax number, so the edit is shown to
        // write changed text through.
        p.ime = QStringLiteral("Kafana Ruža");
        p.pib.clear();
        const auto izm = sacuvaj(m_db, Mod::Izmena, nov.kljuc, p);
        QVERIFY(izm.ok);
        QCOMPARE(izm.poruka, QStringLiteral("Izvrsili ste izmenu na partneru"));
        const auto procitan = procitaj(m_db, nov.kljuc);
        QVERIFY(procitan);
        QCOMPARE(procitan->ime, QStringLiteral("Kafana Ruža"));
        QCOMPARE(procitan->matbr, QStringLiteral("0712"));
        // The country column is filled with "Srbija" on insert even though nothing in Podaci
        // supplied it.
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT Zemlja FROM partneri")), QStringLiteral("Srbija"));
        // A partner deleted meanwhile is not written again.
        QVERIFY(!sacuvaj(m_db, Mod::Izmena, nov.kljuc + 100, p).ok);

        // Two partners of one name are both kept; the picker's SisPDV, and
        // a partner without tax number or postal code gives empty lines.
        const int drugi = partner(m_db, QStringLiteral("Kafana Ruža"));
        // partner() writes only the name, so SisPDV is set directly to see it reach the picker
        // values.
        Baza::izvrsi(m_db, QStringLiteral("UPDATE partneri SET SisPDV = 1 WHERE SifraKomintenta = %1").arg(drugi));
        Skup dva = spisak(m_db);
        QCOMPARE(dva.brojRedova(), 2);
        // nadji moves the set's current row to the match. That is why dva is not const, and why
        // izbor then reads dva.tekuci() rather than a fixed index.
        QVERIFY(dva.nadji(QStringLiteral("SifraKomintenta"), drugi));
        const Izbor j = izbor(dva, dva.tekuci());
        QCOMPARE(j.sisPdv, 1);
        // With only a name stored, both picker lines come back empty instead of ", , , Srbija" or
        // "PIB : ".
        QCOMPARE(j.adresaP, QString());
        QCOMPARE(j.pibP, QString());
    }

    // The name's typing aid.
    void pomociUnosa()
    {
        using PartneriPosao::velikoSlovo;
        // Raises the typed letter only at the start of the name or after a space. "r" after
        // "Kafana" stays lower case, while after "Kafana " it becomes "R".
        QCOMPARE(velikoSlovo(QString(), QStringLiteral("k")), QStringLiteral("K"));
        QCOMPARE(velikoSlovo(QStringLiteral("Kafana "), QStringLiteral("r")), QStringLiteral("R"));
        QCOMPARE(velikoSlovo(QStringLiteral("Kafana"), QStringLiteral("r")), QStringLiteral("r"));
        // At the start of the name "č" and "1" come back exactly as typed, unlike the ASCII "k".
        QCOMPARE(velikoSlovo(QString(), QStringLiteral("č")), QStringLiteral("č"));
        QCOMPARE(velikoSlovo(QString(), QStringLiteral("1")), QStringLiteral("1"));
    }

    // ---- guest ledger ---------------------------------------------------

    void saldo_data()
    {
        // Each row lists the guest's debt rows, statement payments and advances, then the expected
        // Saldo and whether the guest counts as settled.
        QTest::addColumn<QList<double>>("dugovi");
        QTest::addColumn<QList<double>>("uplate");
        QTest::addColumn<QList<double>>("avansi");
        QTest::addColumn<double>("saldo");
        QTest::addColumn<bool>("izmireno");
        using L = QList<double>;
        // These rows pin the rule. 100.40 against 100.00 is settled (both 100 in whole dinars),
        // but 100.60 against 100.40 is open (101 against 100) although its 0.20 difference is
        // smaller.
        QTest::newRow("100.40 against 100.00: settled") << L{100.40} << L{100.00} << L{} << 0.40 << true;
        QTest::newRow("100.60 against 100.40: open") << L{100.60} << L{100.40} << L{} << 0.20 << false;
        // 1000.49 and 999.51 both come to 1000 in whole dinars, so a 0.98 balance still counts as
        // settled.
        QTest::newRow("1000.49 against 999.51: settled") << L{1000.49} << L{999.51} << L{} << 0.98 << true;
        // Balance is debts minus payments minus advances: 1200.30 - 1000.30 - 200.00 = 0.
        QTest::newRow("paid in parts") << L{0.30, 1200.00} << L{0.10, 0.20, 1000.00} << L{200.00} << 0.0 << true;
        QTest::newRow("storno cancels the debt") << L{250.00, -250.00} << L{} << L{} << 0.0 << true;
        // An advance with no debt leaves -500, and a negative balance of that size is listed as
        // not settled.
        QTest::newRow("advance without debt") << L{} << L{} << L{500.00} << -500.0 << false;
        QTest::newRow("negative correction") << L{100.00} << L{100.00, -100.00} << L{} << 100.0 << false;
        // Overpaying by 0.49 stays settled (100.49 is 100 in whole dinars), while 0.51 (101) is
        // open.
        QTest::newRow("overpaid by 0.49") << L{100.00} << L{100.49} << L{} << -0.49 << true;
        QTest::newRow("overpaid by 0.51") << L{100.00} << L{100.51} << L{} << -0.51 << false;
    }
    void saldo()
    {
        QFETCH(QList<double>, dugovi);
        QFETCH(QList<double>, uplate);
        QFETCH(QList<double>, avansi);
        QFETCH(double, saldo);
        QFETCH(bool, izmireno);
        using namespace KarticaKupacaPosao;
        const int gost = partner(m_db, QStringLiteral("Gost"));
        // A second partner keeps an open debt of 1000 in every case.
        const int drugi = partner(m_db, QStringLiteral("Drugi"));
        dug(m_db, drugi, 1000);
        for (double d : dugovi)
            dug(m_db, gost, d);
        // n numbers the statements IZ-1, IZ-2 and so on, so each entered payment carries its own
        // statement number.
        int n = 0;
        auto unesi = [&](double iznos, bool avans) {
            Uplata u{QString::number(gost), QStringLiteral("IZ-%1").arg(++n), QDate(2024, 5, 2), iznos, avans};
            // Advances are saved under the AVANS statement number, the same value the uplata slot
            // finds stored as Dokument "Avans".
            if (avans)
                u.izvod = AVANS;
            const auto r = sacuvajUplatu(m_db, u);
            QVERIFY2(r.ok, qPrintable(r.poruka));
            QCOMPARE(r.poruka, QStringLiteral("Uneli ste uplatu po izvodu"));
        };
        for (double u : uplate)
            unesi(u, false);
        for (double a : avansi)
            unesi(a, true);
        // A data row with nothing to enter would leave no Gost balance to check, so it fails
        // outright.
        if (dugovi.isEmpty() && uplate.isEmpty() && avansi.isEmpty())
            QFAIL("empty case");

        // Stanje::Svi lists both partners, Drugi before Gost, and nadji then selects Gost's row
        // for the Saldo check.
        Skup svi = gosti(m_db, Stanje::Svi);
        QCOMPARE(imena(svi), (QStringList{QStringLiteral("Drugi"), QStringLiteral("Gost")}));
        QVERIFY(svi.nadji(QStringLiteral("Kupac"), gost));
        // The tolerance absorbs binary rounding of the summed doubles, for example 1200.30 -
        // 1000.30.
        QVERIFY(std::fabs(svi.vrednost(QStringLiteral("Saldo")).toDouble() - saldo) < 1e-6);
        // Placeni and NePlaceni must split Gost exactly one way, matching izmireno.
        QCOMPARE(imena(gosti(m_db, Stanje::Placeni)).contains(QStringLiteral("Gost")), izmireno);
        QCOMPARE(imena(gosti(m_db, Stanje::NePlaceni)).contains(QStringLiteral("Gost")), !izmireno);
        QVERIFY(imena(gosti(m_db, Stanje::NePlaceni)).contains(QStringLiteral("Drugi")));
        const Skup u = ukupno(m_db);
        // ukupno's S column is the sum of all balances, so it is this guest's saldo plus Drugi's
        // 1000.
        QVERIFY(std::fabs(u.vrednost(0, QStringLiteral("S")).toDouble() - (saldo + 1000)) < 1e-6);
        // Qualified because the fetched list named uplate hides the function. It returns one row
        // per payment or advance, not per debt row.
        QCOMPARE(KarticaKupacaPosao::uplate(m_db, gost).brojRedova(), uplate.size() + avansi.size());
    }

    // The printed cards up to a date take a guest whose first payment falls
    // on that very moment, and not one second before it.
    void karticaDoDatuma()
    {
        using namespace KarticaKupacaPosao;
        const int gost = partner(m_db, QStringLiteral("Gost"));
        QVERIFY(sacuvajUplatu(m_db, {QString::number(gost), QStringLiteral("IZ-1"), QDate(2024, 5, 2), 100, false}).ok);
        // The payment was saved with a date and no time, so it sits at midnight. A cutoff at that
        // moment includes it, and one second earlier excludes it, for both the summary and the
        // per-guest card.
        const QDateTime dan(QDate(2024, 5, 2), QTime(0, 0));
        QCOMPARE(sintetika(m_db, dan).brojRedova(), 1);
        QCOMPARE(sintetika(m_db, dan.addSecs(-1)).brojRedova(), 0);
        QCOMPARE(analitika(m_db, gost, dan).brojRedova(), 1);
        QCOMPARE(analitika(m_db, gost, dan.addSecs(-1)).brojRedova(), 0);
    }

    // The payment panel's refusals; an advance goes into Avans.
    void uplata()
    {
        using namespace KarticaKupacaPosao;
        const int gost = partner(m_db, QStringLiteral("Gost"));
        const QString k = QString::number(gost);
        // An empty customer key is refused first, with this text, before the statement number is
        // looked at.
        QCOMPARE(sacuvajUplatu(m_db, {QString(), QStringLiteral("1"), QDate(2024, 5, 2), 10, false}).poruka,
                 QStringLiteral("Ne postoji faktura"));
        // A statement number of blanks only is treated as missing.
        QCOMPARE(sacuvajUplatu(m_db, {k, QStringLiteral("  "), QDate(2024, 5, 2), 10, false}).poruka,
                 QStringLiteral("Unesite broj izvoda"));
        QCOMPARE(sacuvajUplatu(m_db, {k, QStringLiteral("1"), QDate(), 10, false}).poruka,
                 QStringLiteral("Odredite datum izvoda"));
        // An amount of zero is refused. A negative advance is accepted, as shown on the customers
        // page.
        QCOMPARE(sacuvajUplatu(m_db, {k, QStringLiteral("1"), QDate(2024, 5, 2), 0, false}).poruka,
                 QStringLiteral("Unesite vrednost uplate"));
        // None of the refused saves wrote a row.
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT COUNT(*) FROM uplate")), 0);
        QVERIFY(sacuvajUplatu(m_db, {k, AVANS, QDate(2024, 5, 2), 300, true}).ok);
        // An advance is stored in Avans with Uplata 0, Dokument holds the AVANS statement text,
        // and the statement date becomes DatumPlacanja.
        QCOMPARE(Sala::tekst(m_db, QStringLiteral(
                     "SELECT CONCAT(Kupac, '/', Avans, '/', Uplata, '/', Dokument, '/', DATE(DatumPlacanja)) FROM uplate")),
                 QStringLiteral("%1/300/0/Avans/2024-05-02").arg(gost));
        // DATUM_P is the payment date formatted as dd.MM.yyyy.
        QCOMPARE(KarticaKupacaPosao::uplate(m_db, gost).vrednost(0, QStringLiteral("DATUM_P")).toString(),
                 QStringLiteral("02.05.2024"));
    }

    // ---- VIP cards ------------------------------------------------------

    void vipKartice()
    {
        using namespace VipKarticePosao;
        auto u = kartica(QStringLiteral("Marko"), QStringLiteral("  A-100 "));
        // Mod::Nista is refused before the name, id or discount checks.
        u.mod = Mod::Nista;
        QCOMPARE(sacuvaj(m_db, u).poruka, QStringLiteral("Izaberite sta zelite da uradite, unos ili izmenu"));
        QCOMPARE(sacuvaj(m_db, kartica(QString(), QStringLiteral("1"))).poruka, QStringLiteral("Unesite naziv VIP korisnika"));
        // An id of blanks only counts as missing once trimmed.
        QCOMPARE(sacuvaj(m_db, kartica(QStringLiteral("Marko"), QStringLiteral("   "))).poruka, QStringLiteral("Unesite ID kartice"));
        // The discount must lie from 1 to 60: 0 and 61 are refused here, and Jova's 60 is accepted
        // below.
        QCOMPARE(sacuvaj(m_db, kartica(QStringLiteral("Marko"), QStringLiteral("1"), 0)).poruka,
                 QStringLiteral("Unesite procenat popusta"));
        QCOMPARE(sacuvaj(m_db, kartica(QStringLiteral("Marko"), QStringLiteral("1"), 61)).poruka,
                 QStringLiteral("Unesite procenat popusta"));

        const auto marko = sacuvaj(m_db, kartica(QStringLiteral("Marko"), QStringLiteral("  A-100 "), 15));
        QVERIFY2(marko.ok, qPrintable(marko.poruka));
        QCOMPARE(marko.poruka, QStringLiteral("Uneli ste novog korisnika VIP usluga"));
        const auto jova = sacuvaj(m_db, kartica(QStringLiteral("Jova"), QStringLiteral("B-200"), 60));
        QVERIFY(jova.ok);
        // The brackets in the SELECT show the id was stored trimmed, without the blanks typed
        // around "A-100".
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT CONCAT('[', id_kartice, ']') FROM vip WHERE id = %1").arg(marko.kljuc)),
                 QStringLiteral("[A-100]"));
        // A new card is listed with V_IND "Aktivan".
        QCOMPARE(spisak(m_db).vrednost(0, QStringLiteral("V_IND")).toString(), QStringLiteral("Aktivan"));
        // The till lookup finds the card by its trimmed id.
        QVERIFY(VipPosao::kartica(m_db, QStringLiteral("A-100")));

        // Another card's id (blanks around it too) is refused; its own is fine
        // and stored trimmed on edit as well.
        const auto dupla = sacuvaj(m_db, kartica(QStringLiteral("Pera"), QStringLiteral(" B-200")));
        // " B-200" is trimmed before the uniqueness check, so it collides with Jova's card. polje
        // names the id field for focus.
        QCOMPARE(dupla.poruka, QStringLiteral("ID kartice postoji"));
        QCOMPARE(dupla.polje, QStringLiteral("Edit22"));
        auto izmena = kartica(QStringLiteral("Marko M."), QStringLiteral("B-200"), 20);
        izmena.mod = Mod::Izmena;
        izmena.id = marko.kljuc;
        // On edit, taking another active card's id is refused the same way.
        QCOMPARE(sacuvaj(m_db, izmena).poruka, QStringLiteral("ID kartice postoji"));
        // Marko's own id with blanks around it passes, so the check leaves out the card's own row
        // and the stored value is trimmed again.
        izmena.kartica = QStringLiteral(" A-100  ");
        const auto svoja = sacuvaj(m_db, izmena);
        QVERIFY2(svoja.ok, qPrintable(svoja.poruka));
        QCOMPARE(svoja.poruka, QStringLiteral("Izvrsili ste izmenu"));
        // CAST AS SIGNED makes the discount print as 20 rather than in its decimal form.
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT CONCAT(ime, '[', id_kartice, ']', CAST(popust AS SIGNED)) FROM vip WHERE id = %1")
                                      .arg(marko.kljuc)),
                 QStringLiteral("Marko M.[A-100]20"));

        // Switched off: no id, no discount, not found at the tills, not edited;
        // its id is free for a new card.
        const auto isk = iskljuci(m_db, marko.kljuc);
        // Switching off succeeds only once; the second call on the same card reports failure.
        QVERIFY(isk.ok);
        QCOMPARE(isk.poruka, QStringLiteral("Iskljucili ste VIP korisnika"));
        QVERIFY(!iskljuci(m_db, marko.kljuc).ok);
        // A switched-off card keeps its row with indikator 0, discount 0 and id_kartice NULL.
        QCOMPARE(Sala::tekst(m_db, QStringLiteral(
                     "SELECT CONCAT(indikator, '/', CAST(popust AS SIGNED), '/', IFNULL(id_kartice, 'NULL')) FROM vip WHERE id = %1")
                                      .arg(marko.kljuc)),
                 QStringLiteral("0/0/NULL"));
        QVERIFY(!VipPosao::kartica(m_db, QStringLiteral("A-100")));
        // The saved edit entry is refused now that the card is off.
        QVERIFY(!sacuvaj(m_db, izmena).ok);
        // The freed "A-100" is accepted for a new card, leaving three rows: Marko, Jova and Nova.
        QVERIFY(sacuvaj(m_db, kartica(QStringLiteral("Nova"), QStringLiteral("A-100"))).ok);
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT COUNT(*) FROM vip")), 3);
    }

    // Two back offices saving one card id: the database's key refuses the
    // second even when its own check saw nothing yet.
    void vipSaDveKase()
    {
        StranaUnosa::Rezultat druga;
        {
            // A second connection holds an uncommitted insert of "X1" inside a transaction. A save
            // on yet another connection cannot see that row yet.
            QSqlDatabase prva = TestBaza::jos(QStringLiteral("prva"));
            Transakcija t(prva);
            Baza::izvrsi(prva, QStringLiteral("INSERT INTO vip (ime, id_kartice, popust, indikator) VALUES ('Ana', 'X1', 10, 1)"));
            // The competing save runs in a thread on the connection named "druga" and writes its
            // result into druga. It passes " X1 " with blanks, so only the stored, trimmed value
            // can collide.
            auto kasa = Sala::uNiti(QStringLiteral("druga"), [&druga](const QSqlDatabase& db) {
                druga = VipKarticePosao::sacuvaj(db, kartica(QStringLiteral("Bora"), QStringLiteral(" X1 ")));
            });
            // The test waits, observing through m_db, until the other connection is held, and only
            // then commits. The thread's insert must therefore meet the committed key rather than
            // run first.
            QVERIFY(Sala::cekajBravu(m_db));
            t.commit();
            // An empty text from zavrsi means the thread finished without its own error.
            QCOMPARE(kasa->zavrsi(), QString());
        }
        // The connection is removed only after the scope has destroyed prva and the transaction,
        // so no handle to it remains.
        QSqlDatabase::removeDatabase(QStringLiteral("prva"));
        // Even though its own check found no card, the thread's save reports the duplicate with
        // the usual message, and only Ana's row exists.
        QVERIFY(!druga.ok);
        QCOMPARE(druga.poruka, QStringLiteral("ID kartice postoji"));
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT COUNT(*) FROM vip")), 1);
    }

    void dupleKarticeUBazi()
    {
        // The unique index is dropped so that two active cards can share "K". The two switched-off
        // cards both carry NULL ids.
        Baza::izvrsi(m_db, QStringLiteral("ALTER TABLE vip DROP INDEX ux_vip_kartica"));
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO vip (id, ime, id_kartice, indikator) VALUES (1, 'Ana', 'K', 1), (2, 'Bora', 'K', 1),"
            " (3, 'Ceca', NULL, 0), (4, 'Deda', NULL, 0)"));
        try {
            // Building the schema must refuse the duplicates and name only Ana and Bora with their
            // keys. The two NULL ids are not reported.
            Shema::napravi(m_db);
            QFAIL("the schema accepted duplicate card ids");
        } catch (const BazaGreska& e) {
            QCOMPARE(e.poruka(), QStringLiteral(
                "Isti ID kartice ima više VIP korisnika (Ana (1), Bora (2)). Kasa ne može da ih razlikuje. Na strani "
                "\"VIP Gosti\" dajte svakom od njih drugi ID kartice (ili isključite višak), pa program pokrenite ponovo."));
        }
        // After Bora is switched off (id set to NULL), building the schema goes through, and a new
        // card with "K" is refused again.
        QVERIFY(VipKarticePosao::iskljuci(m_db, 2).ok);
        Shema::napravi(m_db);
        QVERIFY(!VipKarticePosao::sacuvaj(m_db, kartica(QStringLiteral("Eva"), QStringLiteral("K"))).ok);
    }

    // ---- supplier debts -------------------------------------------------

    void dobavljaci()
    {
        using namespace DobavljaciPosao;
        const int mlekara = partner(m_db, QStringLiteral("Mlekara"));
        // The fields are, in order: date, partner, document number, payment, debt. With them
        // filled, the checks go date first, then a partner of 0, then a blank document number.
        QCOMPARE(sacuvaj(m_db, {QDate(), mlekara, QStringLiteral("F-1"), 0, 100}).poruka,
                 QStringLiteral("Odredite datum dokumenta"));
        QCOMPARE(sacuvaj(m_db, {QDate(2024, 5, 1), 0, QStringLiteral("F-1"), 0, 100}).poruka,
                 QStringLiteral("Izaberite dobavljaca"));
        QCOMPARE(sacuvaj(m_db, {QDate(2024, 5, 1), mlekara, QStringLiteral(" "), 0, 100}).poruka,
                 QStringLiteral("Unesite broj fakture"));
        const auto f1 = sacuvaj(m_db, {QDate(2024, 5, 1), mlekara, QStringLiteral("F-1"), 0, 1200.50});
        QVERIFY(f1.ok);
        QCOMPARE(f1.poruka, QStringLiteral("Izvrsili ste unos"));
        // A payment is a document with a payment and no debt.
        QVERIFY(sacuvaj(m_db, {QDate(2024, 5, 10), mlekara, QStringLiteral("IZ-7"), 1000, 0}).ok);
        QVERIFY(sacuvaj(m_db, {QDate(2024, 6, 1), mlekara, QStringLiteral("F-2"), 0, 300}).ok);
        // A supplier whose partner row is gone is listed without a name.
        QVERIFY(sacuvaj(m_db, {QDate(2024, 5, 1), 999, QStringLiteral("F-9"), 0, 50}).ok);

        const Skup s = spisak(m_db);
        QCOMPARE(s.brojRedova(), 2);
        // A non-const copy is taken because nadji moves the current row.
        Skup t = s;
        QVERIFY(t.nadji(QStringLiteral("Partner"), mlekara));
        // Balance is debts minus payments: 1200.50 + 300 - 1000 = 500.50.
        QCOMPARE(t.vrednost(QStringLiteral("Saldo")).toDouble(), 500.50);
        QVERIFY(t.nadji(QStringLiteral("Partner"), 999));
        // The supplier without a partner row is listed with an empty name.
        QCOMPARE(t.vrednost(QStringLiteral("ImeKomintenta")).toString(), QString());
        QCOMPARE(dokumenti(m_db, mlekara).brojRedova(), 3);
        // Mlekara's three documents come oldest first: F-1 on 01.05.2024.
        QCOMPARE(dokumenti(m_db, mlekara).vrednost(0, QStringLiteral("DATUM_P")).toString(), QStringLiteral("01.05.2024"));

        // The printed cards stop at the chosen date.
        const Skup sint = sintetika(m_db, QDate(2024, 5, 31));
        QCOMPARE(sint.brojRedova(), 1);
        QCOMPARE(sint.vrednost(0, QStringLiteral("Saldo")).toDouble(), 200.50);
        QCOMPARE(analitika(m_db, QDate(2024, 5, 31), mlekara).brojRedova(), 2);
        // The cutoff day itself is included: moving it to 1 June brings in F-2, for three rows.
        QCOMPARE(analitika(m_db, QDate(2024, 6, 1), mlekara).brojRedova(), 3);
    }
};

// Creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TstKupci)
#include "tst_kupci.moc"
