/*
 * Maps pad numbers to the columns of the single `notes` row and reads or saves them. A save runs
 * in Baza::akcija, locks the row and compares it with the text the till remembers before writing.
 */
#include "kod/posao/raspored/beleske_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"

#include <QSqlQuery>

namespace BeleskePosao {

namespace {

QString kolona(int n)
{
    static const char* const imena[BROJ] = {"note1", "note2", "note3"};
    // n outside 1..BROJ throws std::out_of_range, not BazaGreska. The SQL only ever receives one
    // of these three names.
    if (n < 1 || n > BROJ)
        throw std::out_of_range("beleska");
    return QString::fromLatin1(imena[n - 1]);
}

} // namespace

std::array<QString, BROJ> ucitaj(const QSqlDatabase& db)
{
    std::array<QString, BROJ> t;
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("Select note1, note2, note3 from notes LIMIT 1"));
    // Without a row, all three texts stay empty.
    if (q.next())
        for (int i = 0; i < BROJ; ++i)
            t[std::size_t(i)] = q.value(i).toString();
    return t;
}

QString procitaj(const QSqlDatabase& db, int n)
{
    return Baza::vrednost(db, QStringLiteral("Select %1 from notes LIMIT 1").arg(kolona(n))).toString();
}

Rezultat sacuvaj(const QSqlDatabase& db, int n, const QString& procitano, const QString& novi)
{
    Rezultat r;
    const QString k = kolona(n);
    const Baza::Ishod i = Baza::akcija(db, PORUKA_GRESKA, [&] {
        // Cleared at the start of the body, so nothing from an earlier run of it remains.
        r = Rezultat{};
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT %1 FROM notes LIMIT 1 FOR UPDATE").arg(k));
        if (!q.next()) {
            // The single row is missing: the text would go nowhere.
            Baza::izvrsi(db, QStringLiteral("INSERT INTO notes (%1) VALUES (:T)").arg(k), {{QStringLiteral("T"), novi}});
            r.tekst = novi;
            return;
        }
        const QString sada = q.value(0).toString();
        // A row that already holds `novi` is also written. Example: another till typed the very
        // same text.
        if (sada != procitano && sada != novi) {
            r.novija = true;
            r.tekst = sada;
            return;
        }
        Baza::izvrsi(db, QStringLiteral("update notes set %1 = :T").arg(k), {{QStringLiteral("T"), novi}});
        r.tekst = novi;
    });
    // On failure every field is reset and only `greska` is set, so `ok` is false.
    if (!i.ok) {
        r = Rezultat{};
        r.greska = i.poruka;
        return r;
    }
    // `ok` holds after an insert or an update, and is false only when a newer text was found.
    r.ok = !r.novija;
    return r;
}

} // namespace BeleskePosao
