/*
 * Reads and writes the single company row of `firma`, the bank accounts in `firmatekrac`, and the
 * till's registration in `cmd`. ucitaj reads every field with NULL turned into an empty text.
 * zaUpis brings typed and loaded values to their stored form. sacuvaj compares the two stored
 * forms, so only the columns that really changed reach the UPDATE, and registers the till inside
 * the same action. The account functions each run one statement inside Baza::akcija.
 */
#include "kod/posao/servis/firma_posao.h"

#include "kod/baza/baza.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

namespace FirmaPosao {

namespace {

// The column name of field `i`, taken from KOLONE; `i` must lie in 0..BROJ_POLJA-1.
QString kolona(int i)
{
    return QString::fromLatin1(KOLONE[size_t(i)].ime);
}

// The PIB (Edit8) and the registration number (Edit9) are stored trimmed.
bool seSkracuje(int i)
{
    // Indices 6 and 7 are firma_pib and firma_matbroj in KOLONE.
    return i == 6 || i == 7;
}

// Duplicate entry for a unique key.
constexpr int DUPLIKAT = 1062;

} // namespace

Podaci ucitaj(const QSqlDatabase& db)
{
    QStringList kolone;
    // COALESCE makes a NULL column read as "", so an empty field and a NULL column compare equal
    // in sacuvaj.
    for (int i = 0; i < BROJ_POLJA; ++i)
        kolone << QStringLiteral("COALESCE(%1, '')").arg(kolona(i));
    QSqlQuery q = Baza::izvrsi(
        db, QStringLiteral("SELECT %1, COALESCE(firma_sisPDV, 0) FROM firma LIMIT 1").arg(kolone.join(u", ")));
    Podaci p;
    if (q.next()) {
        for (int i = 0; i < BROJ_POLJA; ++i)
            p.polja[size_t(i)] = q.value(i).toString();
        // The VAT flag is read after the ten fields; with no row it stays 0.
        p.sisPDV = q.value(BROJ_POLJA).toInt();
    }
    return p;
}

Podaci zaUpis(const Podaci& uneto)
{
    Podaci p = uneto;
    for (int i = 0; i < BROJ_POLJA; ++i) {
        QString& t = p.polja[size_t(i)];
        if (seSkracuje(i))
            t = t.trimmed();
        // Each text is cut to its column's width: a postal code typed as "110000" is stored as
        // "11000" (width 5).
        t = t.left(KOLONE[size_t(i)].duzina);
    }
    return p;
}

int prviPrazan(const Podaci& p)
{
    for (int i = 0; i < BROJ_POLJA; ++i)
        if (!porukaPraznog(i).isEmpty() && p.polja[size_t(i)].trimmed().isEmpty())
            return i;
    return -1;
}

QString porukaPraznog(int i)
{
    static const char* const poruke[BROJ_POLJA] = {
        "Unesite naziv korisnika",       "Unesite ulicu i broj",    "Unesite poštanski broj",
        "Unesite grad",                  "Unesite telefon korisnika", "Unesite email korisnika",
        "Unesite PIB korisnika",         "Unesite matični broj korisnika", nullptr,
        "Unesite ime vlasnika",
    };
    // An index out of range or a null entry gives an empty text, which prviPrazan takes as "not
    // required".
    if (i < 0 || i >= BROJ_POLJA || !poruke[i])
        return {};
    return QString::fromUtf8(poruke[i]);
}

bool registrovana(const QSqlDatabase& db, int brojKase)
{
    return Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM cmd WHERE Broj_Kase=:BK"),
                          {{QStringLiteral("BK"), brojKase}})
               .toInt()
        > 0;
}

Baza::Ishod sacuvaj(const QSqlDatabase& db, const Podaci& ucitano, const Podaci& uneto,
                    const QString& brojKase)
{
    bool ispravan = false;
    const int kasa = brojKase.trimmed().toInt(&ispravan);
    // "0", "11" or "abc" are refused here, before the database is touched.
    if (!ispravan || kasa < 1 || kasa > 10) {
        Baza::Ishod r;
        r.odbijeno = true;
        r.poruka = PORUKA_BROJ_KASE;
        return r;
    }
    // Both sides are normalised first. A PIB that differs only by surrounding spaces, or a text
    // that differs only past its column's width, is then not a change.
    const Podaci staro = zaUpis(ucitano);
    const Podaci novo = zaUpis(uneto);
    QString poruka = Baza::PORUKA_PROMENA;
    return Baza::akcija(db, poruka, [&] {
        poruka = Baza::PORUKA_PROMENA;
        QStringList dodele;
        QVariantMap vrednosti;
        for (int i = 0; i < BROJ_POLJA; ++i) {
            if (novo.polja[size_t(i)] == staro.polja[size_t(i)])
                continue;
            dodele << QStringLiteral("%1=:P%2").arg(kolona(i)).arg(i);
            vrednosti.insert(QStringLiteral("P%1").arg(i), novo.polja[size_t(i)]);
        }
        if (!dodele.isEmpty()) {
            // `firma` holds one row; a database that lost it gets it back.
            const QSqlQuery u = Baza::izvrsi(db, QStringLiteral("UPDATE firma SET ") + dodele.join(u", "),
                                             vrednosti);
            // No row was updated, so the row is inserted. Every field is bound, including the
            // unchanged ones, so the new row holds the whole screen.
            if (Baza::promenjeno(u) == 0) {
                QStringList kolone, imena;
                for (int i = 0; i < BROJ_POLJA; ++i) {
                    kolone << kolona(i);
                    imena << QStringLiteral(":P%1").arg(i);
                    vrednosti.insert(QStringLiteral("P%1").arg(i), novo.polja[size_t(i)]);
                }
                Baza::izvrsi(db,
                             QStringLiteral("INSERT INTO firma (%1) VALUES (%2)")
                                 .arg(kolone.join(u", "), imena.join(u", ")),
                             vrednosti);
            }
        }
        // A till that already has its `cmd` row needs nothing more.
        if (registrovana(db, kasa))
            return;
        try {
            Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (:BK)"),
                         {{QStringLiteral("BK"), kasa}});
        } catch (const BazaGreska& e) {
            // 1062 means another till inserted the same number between the check and this insert.
            // The refusal ends the whole action, company changes included.
            if (e.kod() == DUPLIKAT)
                throw Baza::Odbijanje{PORUKA_KASA_ZAUZETA.arg(kasa), {}};
            throw;
        }
    });
}

QVector<Racun> racuni(const QSqlDatabase& db)
{
    QSqlQuery q = Baza::izvrsi(
        db, QStringLiteral("SELECT rbr, COALESCE(Banka, ''), COALESCE(TEKUCIRACUN, '') FROM firmatekrac ORDER BY rbr"));
    QVector<Racun> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return r;
}

Baza::Ishod dodajRacun(const QSqlDatabase& db, const QString& banka, const QString& racun)
{
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // Both texts are cut to 30 characters before insert.
        Baza::izvrsi(db, QStringLiteral("INSERT INTO firmatekrac (Banka, TEKUCIRACUN) values(:Banka, :TEKUCIRACUN)"),
                     {{QStringLiteral("Banka"), banka.left(30)}, {QStringLiteral("TEKUCIRACUN"), racun.left(30)}});
    });
}

Baza::Ishod obrisiRacun(const QSqlDatabase& db, int rbr)
{
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        Baza::izvrsi(db, QStringLiteral("DELETE FROM firmatekrac Where rbr = :RB"), {{QStringLiteral("RB"), rbr}});
    });
}

} // namespace FirmaPosao
