/*
 * Reads back what a soak run left behind so a test can set the bills in the database beside the
 * receipt and article files. Both file readers pick lines out with regular expressions and add
 * them into maps keyed by (article, price in para), and procitajKnjige builds the same keys from
 * the bill and item tables, so the two sides compare map to map. isto and broj compare and print
 * quantities without double rounding noise. A file that cannot be opened gives an empty or default
 * result rather than an error.
 */
#include "podrska/soak_knjige.h"

#include "kod/baza/baza.h"
#include "platforma/formati.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace Soak {

bool isto(double a, double b)
{
    // The tolerance is relative, with an absolute floor of 1e-6: for 1000 and 1000.0005 it is
    // about 0.002, so they count as equal; for 0 and 5e-7 the floor applies, so they are equal
    // too.
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a) + std::fabs(b));
}

QString broj(double v)
{
    // Rounding to six decimals before formatting hides double noise, e.g. 0.1 + 0.2 prints as 0.3.
    return Formati::opsti(std::round(v * 1e6) / 1e6);
}

QStringList redovi(const QSqlDatabase& db, const QString& sql, const QVariantMap& p)
{
    QStringList r;
    QSqlQuery q = Baza::izvrsi(db, sql, p);
    // The column count is read once from the result's record and used for every row.
    const int kolona = q.record().count();
    while (q.next()) {
        QStringList k;
        for (int i = 0; i < kolona; ++i)
            k << q.value(i).toString();
        r << k.join(QStringLiteral(" | "));
    }
    return r;
}

QStringList redovi(const QSqlDatabase& db, std::initializer_list<QString> upiti)
{
    QStringList r;
    for (const QString& sql : upiti)
        r += redovi(db, sql);
    return r;
}

Isecak procitajIsecak(const QString& putanja)
{
    Isecak r;
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    static const QRegularExpression STAVKA(QStringLiteral("<DATA BCR=\"(\\d+)\" PRC=\"([^\"]*)\" AMN=\"([^\"]*)\""));
    static const QRegularExpression PLACANJE(QStringLiteral("<DATA PAY=\"(.)\" AMN=\"([^\"]*)\""));
    // Set only once the file opened, so a caller can tell a missing file from an empty receipt.
    r.procitan = true;
    for (const QByteArray& red : f.readAll().split('\n')) {
        const QString t = QString::fromUtf8(red);
        if (const auto m = STAVKA.match(t); m.hasMatch()) {
            const qint64 cena = Formati::uPare(m.captured(2).toDouble());
            const double kolicina = m.captured(3).toDouble();
            // Lines with the same article and price add their quantities, e.g. 1.5 and 0.5 of
            // article 5 at 120.00 give 2.0 under one key.
            r.stavke[{m.captured(1).toInt(), cena}] += kolicina;
            // Each line's amount is rounded to para on its own before summing, the same way
            // procitajKnjige sums zbirStavki.
            r.zbir += Formati::uPare(Formati::izPara(cena) * kolicina);
        } else if (const auto m = PLACANJE.match(t); m.hasMatch()) {
            const qint64 iznos = Formati::uPare(m.captured(2).toDouble());
            (m.captured(1) == u"G" ? r.gotovina : m.captured(1) == u"K" ? r.kartica : r.cek) += iznos;
        }
    }
    return r;
}

QMap<int, qint64> procitajArtikle(const QString& putanja)
{
    QMap<int, qint64> r;
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    static const QRegularExpression RED(QStringLiteral("PLU=\"(-?\\d+)\".*BCR=\"(-?\\d+)\" PRC=\"(\\d+)\""));
    for (const QByteArray& red : f.readAll().split('\n')) {
        const auto m = RED.match(QString::fromUtf8(red));
        if (m.hasMatch())
            r.insert(m.captured(1) != u"-1" ? m.captured(1).toInt() : m.captured(2).toInt(), m.captured(3).toLongLong());
    }
    return r;
}

QMap<int, RacunKnjige> procitajKnjige(const QSqlDatabase& db)
{
    QMap<int, RacunKnjige> racuni;
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT BrojDokumenta, STO, SOBA_OPIS, Naplaceno, Ukupno, Kes, Kartica, Cek, NaCekanju,"
        " TIMESTAMP(DatumDokumenta, VremeDokumenta), KucnaDostava, Vozac, VIP, Vozac_Kusur FROM zaduzenje"));
    while (q.next()) {
        RacunKnjige r;
        r.broj = q.value(0).toInt();
        r.sto = q.value(1).toInt();
        r.soba = q.value(2).toInt();
        r.naplacen = q.value(3).toInt() != 0;
        r.ukupno = Formati::uPare(q.value(4).toDouble());
        r.kes = Formati::uPare(q.value(5).toDouble());
        r.kartica = Formati::uPare(q.value(6).toDouble());
        r.cek = Formati::uPare(q.value(7).toDouble());
        r.naCekanju = Formati::uPare(q.value(8).toDouble());
        r.vreme = q.value(9).toDateTime();
        r.kucna = q.value(10).toInt();
        r.vozac = q.value(11).toInt();
        r.vip = q.value(12).toInt();
        r.vozacKusur = Formati::uPare(q.value(13).toDouble());
        racuni.insert(r.broj, r);   // a number twice is its own rule's fault
    }
    // Items are read in a second pass, after every bill is in the map.
    q = Baza::izvrsi(db, QStringLiteral("SELECT BrojDokumenta, SifraRobe, Cena, Kolicina FROM zaduzenjestavke"));
    while (q.next()) {
        auto it = racuni.find(q.value(0).toInt());
        // An item whose bill number is not among the bills is skipped.
        if (it == racuni.end())
            continue;
        const double cena = q.value(2).toDouble(), kolicina = q.value(3).toDouble();
        it->stavke[{q.value(1).toInt(), Formati::uPare(cena)}] += kolicina;
        it->zbirStavki += Formati::uPare(cena * kolicina);
        ++it->brojStavki;
    }
    return racuni;
}

} // namespace Soak
