/*
 * Decides on each check whether this till must flip the shared happy-hour flag and reprice the
 * articles, and lets the window be edited. proveri reads the demo row through procitaj and tests
 * the clock with uOknu. Only on an edge does it run one transaction, in which a guarded flag
 * update decides which till rewrites the prices. The remaining functions format the caption and
 * parse typed times for promeniOkno.
 */
#include "kod/posao/roba/happy_hour_posao.h"

#include "kod/baza/baza.h"

#include <QSqlQuery>

namespace HappyHourPosao {

bool uOknu(const QTime& od, const QTime& do_, const QTime& sada)
{
    if (!od.isValid() || !do_.isValid() || !sada.isValid())
        return false;
    // In an ordinary window such as 17:00–19:00, 18:00 and both ends are inside. In a window
    // across midnight such as 22:00–02:00, 23:00 passes the first test, 01:00 passes the second
    // and 12:00 passes neither.
    if (od <= do_)
        return od <= sada && sada <= do_;
    return sada >= od || sada <= do_;
}

Okno procitaj(const QSqlDatabase& db, bool zakljucaj)
{
    // Only the first demo row is read. FOR UPDATE is appended only when a lock is asked for.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT HappyHour, HappyFrom, HappyTo FROM demo LIMIT 1")
                                       + (zakljucaj ? QStringLiteral(" FOR UPDATE") : QString()));
    Okno o;
    if (!q.next())
        return o;
    o.postoji = true;
    o.happyHour = q.value(0).toInt();
    const auto vreme = [&](int i) {
        const QVariant v = q.value(i);
        if (v.isNull())
            return QTime();
        const QTime t = v.toTime();
        // The column may come back as a time or as text. Text is parsed as HH:mm:ss, so a value
        // without seconds gives an invalid time.
        return t.isValid() ? t : QTime::fromString(v.toString(), QStringLiteral("HH:mm:ss"));
    };
    o.od = vreme(1);
    o.do_ = vreme(2);
    return o;
}

QString natpis(const QString& od, const QString& do_)
{
    return QStringLiteral("   Happy hour : ") + od + QStringLiteral(" - ") + do_;
}

QString natpis(const Okno& o)
{
    return natpis(o.od.toString(QStringLiteral("HH:mm")), o.do_.toString(QStringLiteral("HH:mm")));
}

Provera proveri(const QSqlDatabase& db, bool ukljuceno, const QTime& sada)
{
    Provera r;
    try {
        r.okno = procitaj(db);
    } catch (const BazaGreska&) {
        // Nothing is known and nothing switched: the next check reads again.
        return r;
    }
    // happyCene reflects the flag as read, even when this till then switches nothing.
    r.happyCene = r.okno.happyHour == 1;
    // A till with the feature off switches nothing: the tills that have it
    // on keep the prices, whatever the flag says.
    if (!r.okno.postoji || !ukljuceno)
        return r;
    r.uOknu = uOknu(r.okno.od, r.okno.do_, sada);
    // An edge is the clock and the flag disagreeing: inside the window with flag 0 starts, and
    // outside with flag 1 ends.
    const bool pocetak = r.uOknu && r.okno.happyHour == 0;
    const bool kraj = !r.uOknu && r.okno.happyHour == 1;
    if (!pocetak && !kraj)
        return r;

    // The flag first, guarded: the till whose update finds it already
    // switched leaves the prices to the one that switched it.
    bool prebaceno = false;
    const Baza::Ishod i = Baza::akcija(db, pocetak ? PORUKA_GRESKA_POCETAK : PORUKA_GRESKA_KRAJ, [&] {
        prebaceno = false;
        const QSqlQuery q = Baza::izvrsi(db, pocetak
            ? QStringLiteral("UPDATE demo SET HappyHour = 1 WHERE HappyHour = 0")
            : QStringLiteral("UPDATE demo SET HappyHour = 0 WHERE HappyHour = 1"));
        // Zero changed rows means another till flipped the flag first, so the prices are left
        // alone and prebaceno stays false.
        if (Baza::promenjeno(q) == 0)
            return;
        if (pocetak)
            Baza::izvrsi(db, QStringLiteral(
                "UPDATE artikli SET MPCena = ROUND(CAST(CenaHappy AS DECIMAL(14,4)), 2) WHERE CenaHappy <> 0"));
        else
            Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET MPCena = CenaDnevna"));
        prebaceno = true;
    });
    if (!i) {
        r.ok = false;
        r.poruka = i.poruka;
        return r;
    }
    // After a successful transaction, the prices in force follow the edge seen, whichever till
    // flipped them.
    r.happyCene = pocetak;
    if (prebaceno) {
        r.promena = pocetak ? Promena::Pocetak : Promena::Kraj;
        r.poruka = pocetak ? PORUKA_POCEO : PORUKA_ZAVRSEN;
    }
    return r;
}

QTime vremeIzTeksta(const QString& tekst)
{
    // The on-screen keyboard has no colon: "17.30" and "1730" are taken too.
    QString t = tekst.trimmed();
    t.replace(u'.', u':');
    // "17.30" becomes "17:30" and "1730" becomes "17:30". A three-digit "730" gets no colon and
    // fails the H:mm parse.
    if (t.size() == 4 && !t.contains(u':'))
        t.insert(2, u':');
    return QTime::fromString(t, QStringLiteral("H:mm"));
}

Baza::Ishod promeniOkno(const QSqlDatabase& db, const QString& od, const QString& do_)
{
    const QTime f = vremeIzTeksta(od);
    const QTime t = vremeIzTeksta(do_);
    // When either time fails to parse, no transaction is opened and only the message is filled in.
    if (!f.isValid() || !t.isValid()) {
        Baza::Ishod i;
        i.poruka = Baza::PORUKA_PROMENA;
        return i;
    }
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // With no WHERE, every demo row gets the window. Times are stored as HH:mm:ss text, the
        // form procitaj falls back to parsing.
        Baza::izvrsi(db, QStringLiteral("UPDATE demo SET HappyFrom = :F, HappyTo = :T"),
                     {{QStringLiteral("F"), f.toString(QStringLiteral("HH:mm:ss"))},
                      {QStringLiteral("T"), t.toString(QStringLiteral("HH:mm:ss"))}});
    });
}

} // namespace HappyHourPosao
