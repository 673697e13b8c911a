// The query catalogue on the real schema: every text runs, the lines the
// screens replace are where they expect them, and the computed columns and
// windows behave.

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/master_detalj.h"
#include "podrska/testbaza.h"

#include <QtTest>

// One line to swap into a catalogue text before it opens: the line number as Upit::setLine takes
// it, and the text put there, which may be empty to blank the line out.
struct Zamena {
    int linija;
    QString tekst;
};
using Zamene = QList<Zamena>;
// Registers the list with Qt's meta-type system so QTest::addColumn<Zamene> and QFETCH can carry a
// whole set of replacements in one data row.
Q_DECLARE_METATYPE(Zamene)

namespace {

// The window used throughout: the two bounds are exactly one day apart, both at 06:00, so the rows
// below can sit exactly on either bound or one second past the upper one.
const QDateTime POCETAK(QDate(2024, 3, 1), QTime(6, 0));
const QDateTime KRAJ(QDate(2024, 3, 2), QTime(6, 0));

// Bills 101..105 around the business day 2024-03-01 06:00 .. 2024-03-02
// 06:00: 101 exactly at its start, 103 exactly at its end, 105 one second
// later.  Totals 1, 10, 100, 0, 1000 so that a sum tells which were counted.
const char* const PODACI[] = {
    "INSERT INTO konobar (rbr, konobar, lozinka, Opis_mesta, Indikator) VALUES"
    " (1, 'Marko', '11', 'Konobar', 0), (2, 'Pera', '22', 'Vozac', 2), (3, 'Bivsi', '0', 'Vozac', 1)",
    "INSERT INTO partneri (SifraKomintenta, ImeKomintenta, adresa, Grad, PBroj, PIB) VALUES"
    " (1, 'Firma doo', 'Ulica 1', 'Beograd', '11000', '012345678'), (2, 'Gost', NULL, NULL, '21000', NULL)",
    "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, JM, MPCena, UsluznaKolicina, Aktivan, Tarifa, PDV) VALUES"
    " (1, 'Pivo', 1, 'Kom', 200, 1, 1, 3, 20), (2, 'Kafa', 2, 'Kom', 120, 1, 1, 3, 20),"
    " (3, 'Secer', 3, 'Kg', 100, 1, 1, 3, 20), (4, 'Sok', 1, 'Kom', 200, 1, 2, 3, 20),"
    " (5, 'Kesa', 5, 'Kom', 10, 1, 1, 3, 20)",
    "INSERT INTO normativ (SifraRobe, SifraRobeSirovina, JM, Kolicina) VALUES (2, 3, 'g', 0.01)",
    // Stock card of article 1 (entered out of date order), raw material 3
    // below zero, sales of article 4 on both bounds of the window and one
    // second after it.
    "INSERT INTO promet (DatumDok, TipDok, SifraRobe, UlazKol, IzlazKol, Cena, UsluznaKolicina, VremeUneto) VALUES"
    " ('2024-03-01', 100, 1, 10, 0, 200, 1, '2024-03-01 10:00:00'),"
    " ('2024-03-02', 200, 1, 0, 3, 200, 1, '2024-03-02 10:00:00'),"
    " ('2024-02-28', 100, 1, 5, 0, 200, 1, '2024-02-28 10:00:00'),"
    " ('2024-03-01', 201, 3, 0, 2, 100, 1, '2024-03-01 12:00:00'),"
    " ('2024-03-01', 100, 5, 1, 0, 10, 1, '2024-03-01 12:00:00'),"
    " ('2024-03-01', 200, 4, 0, 1, 200, 1, '2024-03-01 06:00:00'),"
    " ('2024-03-02', 200, 4, 0, 3, 200, 1, '2024-03-02 06:00:00'),"
    " ('2024-03-02', 200, 4, 0, 100, 200, 1, '2024-03-02 06:00:01')",
    "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Cek, RacunNaplatio,"
    " Naplaceno, SifraKomintenta, Dostava_www, BrKase, UNETO) VALUES"
    " (101, '2024-03-01', '06:00:00', 1, 0, 1, 1, 1, 1, 0, 1, '2024-03-01 06:00:00'),"
    " (102, '2024-03-01', '12:00:00', 10, 10, 0, 1, 1, 1, 1, 1, '2024-03-01 12:00:05'),"
    " (103, '2024-03-02', '06:00:00', 100, 0, 100, 1, 1, 2, 0, 1, '2024-03-02 06:00:00'),"
    " (104, '2024-03-01', '13:00:00', 0, 0, 0, 1, 1, NULL, 1, 1, '2024-03-01 13:00:00'),"
    " (105, '2024-03-02', '06:00:01', 1000, 1000, 0, 1, 1, 1, 0, 1, '2024-03-02 06:00:01')",
    // Bill 102: two rounds, and one zero-rate item set aside for a split.
    "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, ImeRobe, Kolicina, Cena, StaraCena, Tarifa, PDV,"
    " Tura, Podeli, KONOBAR) VALUES"
    " (102, 1, 'Pivo', 2, 200, 200, '3', 20, 1, 0, 1),"
    " (102, 2, 'Kafa', 1, 120, 120, '3', 20, 2, 0, 1),"
    " (102, 1, 'Pivo', 1, 100, 100, '0', 0, 2, 1, 1)",
    "INSERT INTO zaduzenjestavkedelete (Artikal, Kolicina, Cena, Konobar_Obrisao, UNETO, Sank) VALUES"
    " ('Pivo', 1, 200, 'Marko', '2024-03-01 06:00:00', 1), ('Kafa', 1, 120, 'Marko', '2024-03-01 12:34:56', 2),"
    " ('Sok', 1, 200, 'Marko', '2024-03-02 06:00:00', 1), ('Sok', 1, 200, 'Marko', '2024-03-02 06:00:01', 1)",
    "INSERT INTO predracun (Godina, BrojDokumenta, DatumDokumenta, SifraKomintenta) VALUES ('2024', 7, '2024-03-01', 1)",
    "INSERT INTO predracunstavke (Godina, BrojDokumenta, SifraRobe, ImeRobe, Kolicina, Cena, Tarifa, PDV) VALUES"
    " ('2024', 7, 2, 'Kafa', 2, 120, '3', 20)",
    "INSERT INTO uplate (Kupac, Dug, Uplata, Avans, Datum, DatumPlacanja) VALUES"
    " (1, 100, 100, 0, '2024-03-01', '2024-03-01'), (2, 50, 0, 0, '2024-04-01', '2024-04-01')",
};

// A value of the parameter's type, for running a text without caring what
// it returns.
QVariant probna(const ParametarUpita& p)
{
    // Each declared type gets a value of that type, so the text binds and runs whatever the
    // parameter stands for; the value only has to be accepted, not to match any row.
    switch (p.tip) {
    case TipParametra::Ceo:
        return 1;
    case TipParametra::Realan:
        return 1.5;
    case TipParametra::Tekst:
        return QStringLiteral("1");
    case TipParametra::Datum:
        return POCETAK.date();
    case TipParametra::Vreme:
        return POCETAK.time();
    case TipParametra::DatumVreme:
        return POCETAK;
    // Untyped parameters leave the switch and are judged by their name below.
    case TipParametra::Netipiziran:
        break;
    }
    // An untyped parameter whose name begins with D in either case, such as D1 or d, gets the
    // window start as a date-time; any other, such as BrK, gets the integer 1.
    return p.ime.startsWith(QLatin1Char('D'), Qt::CaseInsensitive) ? QVariant(POCETAK) : QVariant(1);
}

} // namespace

// The catalogue tests share one connection opened in initTestCase, where the PODACI rows are
// inserted once; each test then takes its own Upit instances from the catalogue and opens them on
// that connection, so every expected count and sum below traces back to the same fixed rows.
class TstKatalog : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    // Builds a fresh instance, applies the replacements first, then binds the parameters and opens
    // it on the shared connection, so the text that runs is the edited one; the opened instance is
    // returned for the caller to read.
    Upit otvoren(const QString& ime, const QVariantMap& parametri, const Zamene& zamene = {})
    {
        // Each call hands out an instance of its own; linijaOstajeUInstanci shows that replacing a
        // line in one never reaches the catalogue or another instance.
        Upit u = Katalog::upit(ime);
        for (const Zamena& z : zamene)
            u.setLine(z.linija, z.tekst);
        for (auto it = parametri.cbegin(); it != parametri.cend(); ++it)
            u.postavi(it.key(), it.value());
        // A database failure is thrown as BazaGreska, as svakiUpit catches; it is not caught here.
        u.otvori(db);
        return u;
    }

private slots:
    void initTestCase()
    {
        // Every later test runs on this connection, kept in the db member.
        db = TestBaza::otvori();
        // The agency's table, for the one query that runs on its connection.
        Baza::izvrsi(db, QStringLiteral("CREATE TABLE qel_promet LIKE promet"));
        // The statements run one at a time in array order, each through Baza::izvrsi.
        for (const char* sql : PODACI)
            Baza::izvrsi(db, QString::fromUtf8(sql));
    }

    // Every text prepares and runs on the schema, and declares every
    // parameter it uses.
    void svakiUpit_data()
    {
        QTest::addColumn<QString>("ime");
        // One data row per catalogue name, tagged with that name, so a failure names the text that
        // broke.
        for (const QString& ime : Katalog::imena())
            QTest::newRow(qPrintable(ime)) << ime;
    }
    void svakiUpit()
    {
        QFETCH(QString, ime);
        Upit u = Katalog::upit(ime);
        // Declared names and the names found in the text are both lowercased and sorted before
        // comparing, so a text that writes :d where the declaration says D still matches and the
        // order of appearance does not matter.
        QStringList deklarisani;
        for (const ParametarUpita& p : u.parametri())
            deklarisani << p.ime.toLower();
        QStringList uTekstu;
        for (const QString& p : u.imenaUTekstu())
            uTekstu << p.toLower();
        deklarisani.sort();
        uTekstu.sort();
        // A parameter used in the text but not declared, or declared but never used, makes the two
        // lists differ.
        QCOMPARE(uTekstu, deklarisani);
        // Probe values of the declared type only need to be accepted by the database; the rows
        // they return are not checked.
        for (const ParametarUpita& p : u.parametri())
            u.postavi(p.ime, probna(p));
        // The exception is turned into a failure of this row carrying the database's message, so
        // one broken text fails alone and the remaining rows still run.
        try {
            u.otvori(db);
        } catch (const BazaGreska& e) {
            QFAIL(qPrintable(e.poruka()));
        }
        // Opening must at least yield a column list, even where no row matches the probe values.
        QVERIFY(!u.skup().kolone().isEmpty());
        // A staff code is read only by the look-ups of a typed code and by
        // the staff page, which masks it; every other query is a list some
        // grid, print or mail shows whole.
        static const QStringList SA_SIFROM = {QStringLiteral("qkonobar"), QStringLiteral("qvozac"),
                                              QStringLiteral("qvozaci"), QStringLiteral("q_prijava_provera"),
                                              QStringLiteral("qkonobar_u")};
        // The exempt names are compared lowercased, so they match catalogue names in any case; for
        // every other text a column called lozinka, in any case, fails the row.
        if (!SA_SIFROM.contains(ime.toLower()))
            for (const QString& k : u.skup().kolone())
                QVERIFY2(k.compare(QStringLiteral("lozinka"), Qt::CaseInsensitive) != 0,
                         qPrintable(ime + QStringLiteral(" carries the staff code")));
    }

    void katalog()
    {
        // Lookup ignores case: the lowercase name is found, and ime() gives the name back as the
        // catalogue spells it.
        QVERIFY(Katalog::postoji(QStringLiteral("qgrid")));
        QCOMPARE(Katalog::upit(QStringLiteral("qgrid")).ime(), QStringLiteral("QGrid"));
        QVERIFY(!Katalog::postoji(QStringLiteral("QNema")));
        // An unknown name makes upit throw std::out_of_range rather than return an empty query.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Katalog::upit(QStringLiteral("QNema")));
        const QStringList imena = Katalog::imena();
        // A duplicated name would make the set smaller than the list.
        QCOMPARE(QSet<QString>(imena.begin(), imena.end()).size(), imena.size());
    }

    // A replaced line stays with its instance: it survives reopening there
    // and never shows in another instance.
    void linijaOstajeUInstanci()
    {
        // Two instances of the same text, one to be edited and one left as the catalogue gives it.
        Upit prvi = Katalog::upit(QStringLiteral("QIzdatiRacun"));
        Upit drugi = Katalog::upit(QStringLiteral("QIzdatiRacun"));
        prvi.setLine(8, QStringLiteral("and Ukupno <> 0"));
        QCOMPARE(prvi.otvori(db).brojRedova(), 4);
        // Opening again reruns the edited text: the replacement stays with the instance.
        QCOMPARE(prvi.otvori(db).brojRedova(), 4);
        QCOMPARE(drugi.linija(8), QString());
        QCOMPARE(drugi.otvori(db).brojRedova(), 5);
        // A new instance straight from the catalogue is unchanged too, so setLine never wrote back
        // into the catalogue.
        QCOMPARE(Katalog::upit(QStringLiteral("QIzdatiRacun")).linija(8), QString());
    }

    // The lines the screens replace, with the texts they put there: each
    // lands on the line meant (a wrong line breaks the text or the result).
    void zameneLinija_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QVariantMap>("parametri");
        QTest::addColumn<Zamene>("zamene");
        QTest::addColumn<int>("redova");
        // D set to the window's start date, for the texts whose replaced line compares a bill date
        // with :D.
        const QVariantMap dan{{QStringLiteral("D"), POCETAK.date()}};
        // The condition the screens put in to restrict the staff lists to one bill date; it names
        // :D, which is why those rows pass D.
        const QString konobarDan = QStringLiteral("WHere zaduzenje.DatumDokumenta = :D");

        // All five bills, with no line replaced.
        QTest::newRow("QIzdatiRacun as written") << "QIzdatiRacun" << QVariantMap() << Zamene{} << 5;
        // Bill 104, whose total is 0, is dropped: 5 − 1 = 4.
        QTest::newRow("QIzdatiRacun line 8") << "QIzdatiRacun" << QVariantMap()
            << Zamene{{8, "and Ukupno <> 0"}} << 4;
        QTest::newRow("QIzdatiRacun_WWW line 8") << "QIzdatiRacun_WWW" << QVariantMap()
            << Zamene{{8, "and Ukupno <> 0"}} << 1;
        QTest::newRow("QLager as written") << "QLager" << QVariantMap() << Zamene{} << 3;
        // The HAVING line keeps only articles whose summed intake exceeds their summed output.
        QTest::newRow("QLager line 14") << "QLager" << QVariantMap()
            << Zamene{{14, "Having (SUM(promet.UlazKol) - SUM(promet.IzlazKol)) > 0   "}} << 1;
        QTest::newRow("Q_LR_LAger1 as written") << "Q_LR_LAger1" << dan << Zamene{} << 0;
        QTest::newRow("Q_LR_LAger1 line 16") << "Q_LR_LAger1" << dan << Zamene{{16, ""}} << 1;
        QTest::newRow("Q_LR_LAger line 16") << "Q_LR_LAger" << dan << Zamene{{16, ""}} << 2;
        QTest::newRow("Q_LR_LAger2 line 16") << "Q_LR_LAger2" << dan << Zamene{{16, ""}} << 1;
        QTest::newRow("QKonobariRacun line 3") << "QKonobariRacun"
            << QVariantMap{{"D", POCETAK.date()}, {"K", 1}} << Zamene{{3, konobarDan}} << 3;
        QTest::newRow("QKonobariSVI line 4") << "QKonobariSVI" << dan << Zamene{{4, konobarDan}} << 1;
        QTest::newRow("QVozaci_SVI line 4") << "QVozaci_SVI" << dan << Zamene{{4, konobarDan}} << 0;
        QTest::newRow("Q_QKonobariSVIUkupno line 4") << "Q_QKonobariSVIUkupno"
            << QVariantMap{{"D", POCETAK.date()}, {"BrK", 1}} << Zamene{{4, konobarDan}} << 1;
        // Bill 102 has two items in round 2: the coffee and the zero-rate beer set aside for a
        // split.
        QTest::newRow("QRacunStavke as written") << "QRacunStavke"
            << QVariantMap{{"BD", 102}, {"T", 2}} << Zamene{} << 2;
        QTest::newRow("QRacunStavke line 6") << "QRacunStavke"
            << QVariantMap{{"BD", 102}, {"T", 2}} << Zamene{{6, ""}} << 3;
        QTest::newRow("Qartikli as written") << "Qartikli" << QVariantMap() << Zamene{} << 1;
        // Kind 3 drops article 3 and Aktivan = 1 drops article 4, leaving articles 1, 2 and 5.
        QTest::newRow("Qartikli lines 10, 11") << "Qartikli" << QVariantMap()
            << Zamene{{10, "Where VrstaArtikli <> 3"}, {11, "and Aktivan = 1"}} << 3;
        // Only article 4 has Aktivan 2.
        QTest::newRow("Qartikli line 11") << "Qartikli" << QVariantMap() << Zamene{{11, "and Aktivan = 2"}} << 1;
        QTest::newRow("QGotovinskiRacun as written") << "QGotovinskiRacun"
            << QVariantMap{{"D", "2024"}} << Zamene{} << 2;
        QTest::newRow("QGotovinskiRacun lines 4, 5, 7") << "QGotovinskiRacun" << QVariantMap{{"D", "2024"}}
            << Zamene{{4, "WHere Storno = 0 and Ukupno <> 0 and Cek <> 0"}, {5, "and BrVirman = 0"},
                      {7, "Order by zaduzenje.BrVirman"}} << 2;
        QTest::newRow("QUplate_Gost as written") << "QUplate_Gost" << QVariantMap() << Zamene{} << 1;
        // The replacement is true for any non-NULL sum, so both buyers in uplate show instead of
        // one.
        QTest::newRow("QUplate_Gost line 7") << "QUplate_Gost" << QVariantMap()
            << Zamene{{7, "Where ((Sumarni.Suma <> 0.00) or (Sumarni.Suma = 0.00))"}} << 2;
        QTest::newRow("Q_LR_Kart_Kupac_SINT as written") << "Q_LR_Kart_Kupac_SINT"
            << QVariantMap{{"D", QDate(2024, 3, 15)}} << Zamene{} << 1;
        QTest::newRow("Q_LR_Kart_Kupac_SINT lines 5, 6") << "Q_LR_Kart_Kupac_SINT" << QVariantMap()
            << Zamene{{5, "Order by Uplate.Kupac, Min(Uplate.DatumPlacanja)"}, {6, ""}} << 2;
        // K1 = 2 selects buyer 2, who has a single row in uplate.
        QTest::newRow("Q_LR_Kart_Kupac_ANAL lines 6, 7") << "Q_LR_Kart_Kupac_ANAL" << QVariantMap{{"K1", 2}}
            << Zamene{{6, "Order by Uplate.Kupac, Min(Uplate.DatumPlacanja), Uplate.Dokument"}, {7, ""}} << 1;
    }
    void zameneLinija()
    {
        QFETCH(QString, ime);
        QFETCH(QVariantMap, parametri);
        QFETCH(Zamene, zamene);
        QFETCH(int, redova);
        // Only the row count is checked; which rows come back is covered by the sums below.
        QCOMPARE(otvoren(ime, parametri, zamene).skup().brojRedova(), redova);
    }

    // Sums that show which rows a query counted.
    void zbirovi_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QVariantMap>("parametri");
        QTest::addColumn<Zamene>("zamene");
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<double>("zbir");
        // The window for the texts taking D and D1: start and end of the business day.
        const QVariantMap prozor{{"D", POCETAK}, {"D1", KRAJ}};
        // Text-compared windows: the bill stamped on the lower bound is out,
        // the one on the upper bound in (10 + 0 + 100).
        QTest::newRow("QKonobariSVIUkupno window") << "QKonobariSVIUkupno" << prozor << Zamene{} << "UK" << 110.0;
        QTest::newRow("QKonobarPromet window") << "QKonobarPromet" << prozor << Zamene{} << "UK" << 110.0;
        QTest::newRow("QKonobariSVI_Uk_Cekanje window") << "QKonobariSVI_Uk_Cekanje" << prozor << Zamene{}
            << "UK" << 110.0;
        QTest::newRow("QKonobariSVIUkupno by date") << "QKonobariSVIUkupno" << QVariantMap{{"D", POCETAK.date()}}
            << Zamene{{4, "WHere zaduzenje.DatumDokumenta = :D"}} << "UK" << 11.0;
        // Windows on an entry time: both ends in (1 + 3 sold at 200).
        QTest::newRow("QProdatoROBA_UK") << "QProdatoROBA_UK"
            << QVariantMap{{"D1", POCETAK}, {"D2", KRAJ}, {"T", 200}, {"R", 0}} << Zamene{} << "Vrednost" << 800.0;
        QTest::newRow("QKonobariBrisanje") << "QKonobariBrisanje" << prozor << Zamene{} << "brisano_Z" << 400.0;
        // A date parameter drops the time it is given.
        QTest::newRow("Q_Vriman_email") << "Q_Vriman_email"
            << QVariantMap{{"D", POCETAK.addSecs(9 * 3600)}} << Zamene{} << "Cek" << 1.0;
        // Round condition emptied: the whole bill without the items set aside for a split.
        QTest::newRow("QGridUkupno round") << "QGridUkupno" << QVariantMap{{"Broj", 102}, {"T", 1}} << Zamene{}
            << "UKUPNO" << 400.0;
        QTest::newRow("QGridUkupno line 5") << "QGridUkupno" << QVariantMap{{"Broj", 102}, {"T", 1}}
            << Zamene{{5, ""}} << "UKUPNO" << 520.0;
        // VAT totals: zero-rate lines chosen by the company's VAT status.
        QTest::newRow("QqrGotRac_UK") << "QqrGotRac_UK" << QVariantMap{{"Broj", 102}} << Zamene{} << "UK_UK" << 620.0;
        QTest::newRow("QqrGotRac_UK VAT payer") << "QqrGotRac_UK" << QVariantMap{{"Broj", 102}}
            << Zamene{{14, "when '1' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) else 0 end as osnovica0, "},
                      {23, "when '1' then 0 else 0 end as PDV0, "},
                      {32, "when '1' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena)  else 0 end as NAKNADA0, "}}
            << "UK_UK" << 520.0;
        // The other status: NAKNADA0 picks up the zero-rate line, 1 × 100.
        QTest::newRow("QqrGotRac_UK not a VAT payer") << "QqrGotRac_UK" << QVariantMap{{"Broj", 102}}
            << Zamene{{14, "when '0' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) else 0 end as osnovica0, "},
                      {23, "when '0' then 0 else 0 end as PDV0, "},
                      {32, "when '0' then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena)  else 0 end as NAKNADA0, "}}
            << "NAKNADA0" << 100.0;
    }
    void zbirovi()
    {
        QFETCH(QString, ime);
        QFETCH(QVariantMap, parametri);
        QFETCH(Zamene, zamene);
        QFETCH(QString, kolona);
        QFETCH(double, zbir);
        const Upit u = otvoren(ime, parametri, zamene);
        // Checked first, so a misspelt column fails here instead of in the sum comparison.
        QVERIFY(u.skup().imaKolonu(kolona));
        // zbir adds the column over every row of the set.
        QCOMPARE(u.skup().zbir(kolona), zbir);
    }

    // The time view compares the hour and minute as text: the bounds are set
    // as text on parameters declared as date-times.
    void vremenskiPrikaz()
    {
        Upit u = Katalog::upit(QStringLiteral("QPromet_Robe"));
        // Substring(...,12,5) takes characters 12 to 16 of a YYYY-MM-DD HH:MM:SS stamp, the hour
        // and minute, and compares them as text with the bounds.
        u.setLine(6, QStringLiteral("WHERE ((Substring(zaduzenje.UNETO,12,5)>=:D1) And (Substring(zaduzenje.UNETO,12,5)<=:D2))"));
        // The third argument binds the bound as text although the parameter is declared as a
        // date-time, so the comparison stays text against text.
        u.postavi(QStringLiteral("D1"), QStringLiteral("11:00"), TipParametra::Tekst);
        u.postavi(QStringLiteral("D2"), QStringLiteral("12:00"), TipParametra::Tekst);
        // Only bill 102 was entered at 12:00 (12:00:05); its three items give 3 rows.
        QCOMPARE(u.otvori(db).brojRedova(), 3);
        u.postavi(QStringLiteral("D2"), QStringLiteral("11:59"), TipParametra::Tekst);
        // "12:00" sorts after "11:59", so the same bill now falls outside and nothing is left.
        QCOMPARE(u.otvori(db).brojRedova(), 0);
    }

    // A repeated column name gets "_1": both columns read.
    void ponovljenaImena_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QVariantMap>("parametri");
        QTest::addColumn<QString>("prva");
        QTest::addColumn<QVariant>("prvaVrednost");
        QTest::addColumn<QString>("druga");
        QTest::addColumn<QVariant>("drugaVrednost");
        // KONOBAR is the item's staff number and konobar_1 the staff name joined in; the two names
        // differ only in case and still count as a repeat.
        QTest::newRow("waiter id and name") << "QRacunStavkeSTORNO" << QVariantMap{{"BD", 102}}
            << "KONOBAR" << QVariant(1) << "konobar_1" << QVariant(QStringLiteral("Marko"));
        QTest::newRow("bill and staff row") << "QGotovinskiRacun" << QVariantMap{{"D", "2024"}}
            << "BrojDokumenta" << QVariant(102) << "rbr_1" << QVariant(1);
        QTest::newRow("recipe and article unit") << "Qnormativ1" << QVariantMap{{"SF", 2}}
            << "JM" << QVariant(QStringLiteral("g")) << "JM_1" << QVariant(QStringLiteral("Kg"));
    }
    void ponovljenaImena()
    {
        QFETCH(QString, ime);
        QFETCH(QVariantMap, parametri);
        QFETCH(QString, prva);
        QFETCH(QVariant, prvaVrednost);
        QFETCH(QString, druga);
        QFETCH(QVariant, drugaVrednost);
        const Upit u = otvoren(ime, parametri);
        // A row must exist, or vrednost would have nothing to read.
        QVERIFY(u.skup().brojRedova() > 0);
        // Both sides are compared as text, so an integer expectation matches whatever numeric type
        // the driver hands back.
        QCOMPARE(u.vrednost(prva).toString(), prvaVrednost.toString());
        QCOMPARE(u.vrednost(druga).toString(), drugaVrednost.toString());
    }

    // Computed text columns: NULL parts, the 17-character time stamp, the
    // tax number as text.
    void tekstovi_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QVariantMap>("parametri");
        QTest::addColumn<QString>("trazi");       // locate column
        QTest::addColumn<QVariant>("vrednost");   // locate value
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<QVariant>("ocekivano");  // null: NULL, reads as empty text
        // Bill 102's partner has a post code and a town, joined with one space.
        QTest::newRow("town and post code") << "QRacunSTORNO" << QVariantMap{{"S", 0}} << "BrojDokumenta"
            << QVariant(102) << "PGRAD" << QVariant(QStringLiteral("11000 Beograd"));
        // Bill 103's partner has no town, and the computed column comes out NULL rather than the
        // post code alone.
        QTest::newRow("town missing") << "QRacunSTORNO" << QVariantMap{{"S", 0}} << "BrojDokumenta"
            << QVariant(103) << "PGRAD" << QVariant();
        // Bill 104 has no partner at all, and the column is NULL too.
        QTest::newRow("no partner") << "QIzdatiRacun" << QVariantMap() << "BrojDokumenta"
            << QVariant(104) << "PGRAD" << QVariant();
        // No locate column: the check reads the row the set is on after opening.
        QTest::newRow("company tax number missing") << "Qfirma" << QVariantMap() << QString() << QVariant()
            << "PIB" << QVariant();
        // The stamp is cut to its first 17 characters, ending with the minutes and their colon;
        // the seconds are dropped.
        QTest::newRow("deletion time stamp") << "Qzaduzenjestavkedelete" << QVariantMap() << "Artikal"
            << QVariant(QStringLiteral("Kafa")) << "DAT_VREME" << QVariant(QStringLiteral("2024-03-01 12:34:"));
        // The label is prefixed to the partner's tax number, whose leading zero stays because it
        // is carried as text.
        QTest::newRow("invoice tax number") << "QqrGotRac" << QVariantMap{{"Broj", 102}} << QString() << QVariant()
            << "PIB" << QVariant(QStringLiteral("PIB : 012345678"));
    }
    void tekstovi()
    {
        QFETCH(QString, ime);
        QFETCH(QVariantMap, parametri);
        QFETCH(QString, trazi);
        QFETCH(QVariant, vrednost);
        QFETCH(QString, kolona);
        QFETCH(QVariant, ocekivano);
        Upit u = otvoren(ime, parametri);
        QVERIFY(u.skup().brojRedova() > 0);
        // Moves the set onto the row whose locate column holds the locate value; the check fails
        // if there is no such row.
        if (!trazi.isEmpty())
            QVERIFY(u.skup().nadji(trazi, vrednost));
        QVERIFY(u.skup().imaKolonu(kolona));
        const QVariant v = u.vrednost(kolona);
        if (ocekivano.isValid()) {
            QCOMPARE(v.toString(), ocekivano.toString());
        } else {
            QVERIFY(v.isNull());
            QCOMPARE(v.toString(), QString());
        }
    }

    // An empty sum is NULL and reads as 0.
    void prazanZbir()
    {
        const Upit u = otvoren(QStringLiteral("QGridUkupno"), {{"Broj", 999}, {"T", 1}});
        QCOMPARE(u.skup().brojRedova(), 1);
        QVERIFY(u.vrednost(QStringLiteral("UKUPNO")).isNull());
        QCOMPARE(u.vrednost(QStringLiteral("UKUPNO")).toDouble(), 0.0);
    }

    // Base + VAT = gross on every row and in the totals.
    void pdv_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QVariantMap>("parametri");
        QTest::addColumn<double>("pdv18");  // expected VAT of the standard rate, summed over rows
        // The standard-rate items of bill 102 total 520 gross; with 20 % included, 520 / 1.2 ≈
        // 433.33 is the base and 520 − 433.33 ≈ 86.67 the VAT.
        QTest::newRow("invoice lines") << "QqrGotRac" << QVariantMap{{"Broj", 102}} << 520.0 - 520.0 / 1.2;
        QTest::newRow("invoice totals") << "QqrGotRac_UK" << QVariantMap{{"Broj", 102}} << 520.0 - 520.0 / 1.2;
        // Pro-forma 7 has two coffees at 120: 240 gross, 240 / 1.2 = 200 base, 40 VAT.
        QTest::newRow("pro-forma lines") << "QqrPREDRac" << QVariantMap{{"Broj", 7}, {"G", "2024"}} << 40.0;
    }
    void pdv()
    {
        QFETCH(QString, ime);
        QFETCH(QVariantMap, parametri);
        QFETCH(double, pdv18);
        Upit u = otvoren(ime, parametri);
        Skup& s = u.skup();
        QVERIFY(s.brojRedova() > 0);
        // On every row, for each of the three rate suffixes, base + VAT must equal gross within
        // 1e-6; a NULL reads as 0 on all three sides.
        for (s.prvi(); !s.kraj(); s.sledeci()) {
            for (const char* stopa : {"18", "8", "0"}) {
                const QString x = QString::fromLatin1(stopa);
                const double osnovica = s.vrednost(QStringLiteral("osnovica") + x).toDouble();
                const double porez = s.vrednost(QStringLiteral("PDV") + x).toDouble();
                const double naknada = s.vrednost(QStringLiteral("NAKNADA") + x).toDouble();
                QVERIFY2(qAbs(osnovica + porez - naknada) < 1e-6, qPrintable(x));
            }
        }
        // The standard-rate VAT summed over all rows must equal the figure from the data row.
        QVERIFY(qAbs(s.zbir(QStringLiteral("PDV18")) - pdv18) < 1e-6);
        // Nothing at rate 0 carries tax.
        QCOMPARE(s.zbir(QStringLiteral("PDV0")), 0.0);
    }

    // The stock card runs in date order from 0, whatever order the
    // movements were entered in.
    void kartica()
    {
        // SR = 1 selects article 1, whose three movements were inserted out of date order.
        Upit u = otvoren(QStringLiteral("QLagerPromet1"), {{"SR", 1}});
        QStringList redovi;
        Skup& s = u.skup();
        for (s.prvi(); !s.kraj(); s.sledeci())
            redovi << s.vrednost(QStringLiteral("DATUM_P")).toString() + QLatin1Char('=')
                          + QString::number(s.vrednost(QStringLiteral("LAGER")).toDouble());
        // Sorted by date and running from 0: +5 gives 5, +10 gives 15, −3 gives 12.
        QCOMPARE(redovi, QStringList({"28.02.2024=5", "01.03.2024=15", "02.03.2024=12"}));
    }

    // Staff codes: a removed staff member (code "0", indikator 1) is never
    // found.
    void vozac_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("nadjen");
        QTest::newRow("driver") << "QVozac" << "22" << "Pera";
        // The waiter's code is accepted by QVozac too.
        QTest::newRow("waiter as driver") << "QVozac" << "11" << "Marko";
        // Code "0" belongs to the removed staff row 3, with indikator 1: no row.
        QTest::newRow("removed") << "QVozac" << "0" << "";
        QTest::newRow("drivers only: driver") << "QVozaci" << "22" << "Pera";
        QTest::newRow("drivers only: removed") << "QVozaci" << "0" << "";
        QTest::newRow("waiters: removed") << "QKonobar" << "0" << "";
    }
    void vozac()
    {
        QFETCH(QString, ime);
        QFETCH(QString, kod);
        QFETCH(QString, nadjen);
        const Upit u = otvoren(ime, {{"L", kod}});
        // Exactly one row for a code that should be found, none otherwise.
        QCOMPARE(u.skup().brojRedova(), nadjen.isEmpty() ? 0 : 1);
        // With no row, vrednost is expected to read as empty text, which the removed cases compare
        // against.
        QCOMPARE(u.vrednost(QStringLiteral("konobar")).toString(), nadjen);
    }

    // The CSV export's rows, read on the client.
    void robaCsv()
    {
        // The window over the entry times of the sales.
        const Upit u = otvoren(QStringLiteral("Q_Roba_CSV"), {{"D1", POCETAK}, {"D2", KRAJ}});
        // The names and order of the export's columns are fixed.
        QCOMPARE(u.skup().kolone(), QStringList({"Sifra_artikla", "Naziv", "Cena", "Prodata_kolicina",
                                                  "Vrednost", "VrstaArtikli"}));
        // The single row is article 4: its sales at both bounds count 1 + 3 = 4, while the 100
        // sold one second after the end stay out.
        QCOMPARE(u.skup().brojRedova(), 1);
        QCOMPARE(u.vrednost(QStringLiteral("Prodata_kolicina")).toDouble(), 4.0);
    }

    // Every master-detail pair: the master gives the columns the detail's
    // parameters are taken from, and the detail runs for the master's row.
    void masterDetalj_data()
    {
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("detalj");
        // One data row per link, tagged "master > detail".
        for (const MasterDetalj::Veza& v : MasterDetalj::veze()) {
            QTest::newRow(qPrintable(v.master + QStringLiteral(" > ") + v.detalj)) << v.master << v.detalj;
            // Every trigger name of a link must list that very link: contains compares addresses,
            // so detaljiOd and veze() have to hand out the same Veza objects, not copies.
            for (const QString& o : v.okidaci)
                QVERIFY(MasterDetalj::detaljiOd(o).contains(&v));
        }
    }
    void masterDetalj()
    {
        QFETCH(QString, master);
        QFETCH(QString, detalj);
        Upit m = Katalog::upit(master);
        // The master is opened with probe values, so it may hold many rows or none.
        for (const ParametarUpita& p : m.parametri())
            m.postavi(p.ime, probna(p));
        m.otvori(db);
        // nadji gives a pointer, null when no link joins the two names.
        const MasterDetalj::Veza* v = MasterDetalj::nadji(master, detalj);
        QVERIFY(v);
        // Each detail parameter names the master column it is read from; a missing column fails
        // with that column's name.
        for (const MasterDetalj::Parametar& p : v->parametri)
            QVERIFY2(m.skup().imaKolonu(p.kolona), qPrintable(p.kolona));
        Upit d = Katalog::upit(detalj);
        QVariantMap odEkrana;
        // The parameters the screen supplies instead of the master, all given the window start
        // here.
        for (const QString& ime : v->odEkrana)
            odEkrana.insert(ime, POCETAK);
        if (m.skup().prazan()) {
            // No current row: the detail stays closed.
            MasterDetalj::osvezi(db, m, d, odEkrana);
            QVERIFY(!d.otvoren());
            return;
        }
        // With a current row the detail is filled and left open.
        MasterDetalj::osvezi(db, m, d, odEkrana);
        QVERIFY(d.otvoren());
    }

    // Moving along the issued bills lists the items of the bill under the cursor.
    void stavkeIzdatogRacuna()
    {
        Upit m = otvoren(QStringLiteral("QIzdatiRacun"), {});
        Upit d = Katalog::upit(QStringLiteral("QIzdatiRacunStavke"));
        // At least two bills, so moving the cursor actually changes the detail.
        QVERIFY(m.skup().brojRedova() >= 2);
        for (int red = 0; red < m.skup().brojRedova(); ++red) {
            // Each move is followed by osvezi, which rebinds the detail to the bill under the
            // cursor.
            m.skup().idiNa(red);
            MasterDetalj::osvezi(db, m, d);
            const int broj = m.vrednost(QStringLiteral("BrojDokumenta")).toInt();
            // The item count is read straight from the table, independent of the catalogue texts.
            const int ocekivano = Baza::vrednost(db, QStringLiteral(
                "SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = :B"), {{"B", broj}}).toInt();
            QCOMPARE(d.skup().brojRedova(), ocekivano);
            // Every detail row must also belong to that bill.
            for (int i = 0; i < d.skup().brojRedova(); ++i)
                QCOMPARE(d.skup().vrednost(i, QStringLiteral("BrojDokumenta")).toInt(), broj);
        }
        // No link pairs a query with itself, and osvezi throws std::out_of_range for that pairing.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, MasterDetalj::osvezi(db, m, m));
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstKatalog)
#include "tst_katalog.moc"
