// The issued-bills list: its pages, orders and searches (IzdatiRacuniPosao::racuni).
//
// Each order offered has a key of `zaduzenje` whose entries run in that
// order (the bill's row last, as every secondary key of InnoDB carries it),
// so a page is a range of that key after the last row shown, read no
// further than the page.  The waiter's and the partner's name are another
// table's: their order is read a name at a time, each name's bills by the
// bill's pointing column's key in the order of their rows.
//
// A search (and "Na čekanju") is first narrowed to a condition on a key's
// column: the waiters whose name holds the text, the days whose date holds
// it, the ranges of totals whose text begins with it, the bills with an
// amount on hold.  What nothing can match reads no bill at all.  When the
// narrowed rows are few (pragSuzenja) the page is read through that key and
// sorted by the server (a few thousand rows at most); else the order's key
// is read and the search filters its rows, which then match often enough
// that a page comes soon.  The exact condition of the search (the text as
// the screen shows it) always filters too, so the narrowing only has to
// hold every row that matches.

#include "kod/posao/dokumenti/izdati_racuni_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/formati.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace IzdatiRacuniPosao {

namespace {

// How a list's pages are read; kept in its Nastavak from the first page.
enum Nacin { Prvi = 0, Uzak = 1, Sirok = 2 };

// An order of the list.
struct Red {
    QStringList izrazi;   // the columns sorted by; zaduzenje.RBR after them
    QString kljuc;        // the key whose entries run in this order
    // Sorted by the name of another table's row: the bill's column that
    // points to it, the name's expression in the list and that table.
    QString veza, ime, tabela, id, imeTabele;
};

std::optional<Red> redZa(const QString& kolona)
{
    const auto po = [](const char* kolone, const char* kljuc) {
        Red r;
        for (const QString& c : QString::fromLatin1(kolone).split(u','))
            r.izrazi << QStringLiteral("zaduzenje.") + c;
        r.kljuc = QString::fromLatin1(kljuc);
        return r;
    };
    const auto poImenu = [](const char* veza, const char* ime, const char* tabela, const char* id,
                            const char* imeTabele, const char* kljuc) {
        Red r;
        r.veza = QStringLiteral("zaduzenje.") + QString::fromLatin1(veza);
        r.ime = QString::fromLatin1(ime);
        r.tabela = QString::fromLatin1(tabela);
        r.id = QString::fromLatin1(id);
        r.imeTabele = QString::fromLatin1(imeTabele);
        r.kljuc = QString::fromLatin1(kljuc);
        return r;
    };
    const QString c = kolona.toLower();
    if (c.isEmpty() || c == u"rbr") {
        Red r;
        r.kljuc = QStringLiteral("PRIMARY");
        return r;
    }
    if (c == u"brojdokumenta")
        return po("BrojDokumenta", "ix_zaduzenje_broj");
    // The date as the key ix_zaduzenje_datum runs: the day, then the time.
    if (c == u"datumdokumenta" || c == u"vremedokumenta" || c == u"datum_p" || c == u"dat")
        return po("DatumDokumenta,VremeDokumenta,Storno,NaCekanju,BrojDokumenta", "ix_zaduzenje_datum");
    if (c == u"ukupno" || c == u"uk_p")
        return po("Ukupno", "ix_zaduzenje_ukupno");
    if (c == u"kes")
        return po("Kes", "ix_zaduzenje_kes");
    if (c == u"kartica")
        return po("Kartica", "ix_zaduzenje_kartica");
    if (c == u"cek")
        return po("Cek", "ix_zaduzenje_cek");
    if (c == u"nacekanju")
        return po("NaCekanju", "ix_zaduzenje_cekanje");
    if (c == u"izdato_kol")
        return po("IZDATO_KOL", "ix_zaduzenje_izdato");
    if (c == u"sto")
        return po("STO,Naplaceno", "ix_zaduzenje_sto");
    if (c == u"konobar")
        return poImenu("RacunNaplatio", "konobar.konobar", "konobar", "rbr", "konobar", "ix_zaduzenje_naplatio");
    if (c == u"imekomintenta" || c == u"ime_p")
        return poImenu("SifraKomintenta", "partneri.ImeKomintenta", "partneri", "SifraKomintenta", "ImeKomintenta",
                       "ix_zaduzenje_komintent");
    return std::nullopt;
}

// The names a statement's column `kolona` lists for `zaduzenje` (its keys,
// its columns), lower case, read once per connection and database: the
// structure changes only with the schema step.
const QSet<QString>& imena(const QSqlDatabase& db, const QString& sql, int kolona)
{
    static QMutex brava;
    static QHash<QString, QSet<QString>> procitana;   // by statement, connection and database
    const QString kod = sql + u'/' + db.connectionName() + u'/' + db.databaseName();
    QMutexLocker zakljucano(&brava);
    auto it = procitana.find(kod);
    if (it == procitana.end()) {
        QSet<QString> n;
        QSqlQuery q = Baza::izvrsi(db, sql);
        while (q.next())
            n.insert(q.value(kolona).toString().toLower());
        it = procitana.insert(kod, n);
    }
    return *it;
}

// " FORCE INDEX (kljuc)" when `zaduzenje` has that key, else nothing: a
// database upgraded without running the schema step yet lacks the newer
// keys, and a key named but not there would fail the read (the server then
// reads as it sees fit).
QString kroz(const QSqlDatabase& db, const QString& kljuc)
{
    if (kljuc.isEmpty())
        return {};
    return imena(db, QStringLiteral("SHOW INDEX FROM zaduzenje"), 2).contains(kljuc.toLower())
        ? QStringLiteral(" FORCE INDEX (%1)").arg(kljuc)
        : QString();
}

// An order no key serves: the list's column `kolona` as an expression, the
// bill's own columns checked against the table.  None for a column the
// list does not have.
std::optional<Red> redBezKljuca(const QSqlDatabase& db, const QString& kolona)
{
    static const QHash<QString, QString> izvan = {
        {QStringLiteral("pgrad"), QStringLiteral("CONCAT(partneri.PBroj, ' ', partneri.Grad)")},
        {QStringLiteral("opis_mesta"), QStringLiteral("konobar.Opis_mesta")},
        {QStringLiteral("indikator"), QStringLiteral("konobar.Indikator")},
        // The waiter's row, named after the bill's own (a repeated name).
        {QStringLiteral("rbr_1"), QStringLiteral("konobar.rbr")},
    };
    const QString c = kolona.toLower();
    Red r;
    if (izvan.contains(c))
        r.izrazi << izvan.value(c);
    else if (imena(db, QStringLiteral("SHOW COLUMNS FROM zaduzenje"), 0).contains(c))
        r.izrazi << QStringLiteral("zaduzenje.`%1`").arg(c);
    else
        return std::nullopt;
    return r;
}

// The filters of a list.
struct Filter {
    QStringList uslovi;   // every row's conditions ("and ...")
    QVariantMap v;        // their values
    bool nista = false;   // nothing can match: no bill is read
    QString uzi;          // the narrowing: a condition on the column of key `kljucUzi`
    QString kljucUzi;
};

QString datum(const QDate& d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString broj(double x)
{
    return QString::number(x, 'g', 17);
}

// The days between the first and the last bill whose date ("dd.MM.yyyy")
// holds the text, as ranges of days; empty when none does.
QString daniSa(const QSqlDatabase& db, const QString& tekst)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT MIN(DatumDokumenta), MAX(DatumDokumenta) FROM zaduzenje"));
    if (!q.next() || q.value(0).isNull())
        return {};
    const QDate prvi = q.value(0).toDate(), poslednji = q.value(1).toDate();
    QStringList opsezi;
    QDate od;
    for (QDate d = prvi; d <= poslednji.addDays(1); d = d.addDays(1)) {
        const bool ima = d <= poslednji && d.toString(QStringLiteral("dd.MM.yyyy")).contains(tekst);
        if (ima && !od.isValid())
            od = d;
        if (!ima && od.isValid()) {
            opsezi << QStringLiteral("zaduzenje.DatumDokumenta BETWEEN %1 AND %2").arg(datum(od), datum(d.addDays(-1)));
            od = QDate();
        }
    }
    return opsezi.isEmpty() ? QString() : QStringLiteral("(") + opsezi.join(QStringLiteral(" OR ")) + u')';
}

// The totals whose text (as CAST(... AS CHAR) writes them) begins with
// the text, as ranges of the total (a little wider: the exact condition
// filters too); empty when none can.
QString ukupnaSa(const QSqlDatabase& db, const QString& tekst)
{
    static const QRegularExpression oblik(QStringLiteral("^-?[0-9]*(\\.[0-9]*)?$"));
    if (!oblik.match(tekst).hasMatch())
        return {};
    const bool minus = tekst.startsWith(u'-');
    const QString t = minus ? tekst.mid(1) : tekst;
    if (t.isEmpty())
        return QStringLiteral("zaduzenje.Ukupno < 0");
    QList<std::pair<double, double>> opsezi;   // of the absolute value: [od, do)
    const int tacka = int(t.indexOf(u'.'));
    const QString ceo = tacka < 0 ? t : t.left(tacka);
    if (ceo.isEmpty() || (ceo.size() > 1 && ceo.startsWith(u'0')))
        return {};
    if (tacka >= 0) {
        const double od = t.toDouble();
        opsezi.append({od, od + std::pow(10.0, -double(t.size() - tacka - 1))});
    } else if (ceo == u"0") {
        opsezi.append({0, 1});
    } else {
        const double najvise = Baza::vrednost(db, QStringLiteral(
            "SELECT GREATEST(COALESCE(MAX(Ukupno), 0), -COALESCE(MIN(Ukupno), 0)) FROM zaduzenje")).toDouble();
        const double d = ceo.toDouble();
        for (double m = 1; d * m <= najvise && m < 1e18; m *= 10)
            opsezi.append({d * m, (d + 1) * m});
    }
    if (opsezi.isEmpty())
        return {};
    QStringList u;
    for (const auto& [od, doo] : opsezi) {
        const double e = 1e-9 * std::max(1.0, doo);
        u << (minus ? QStringLiteral("(zaduzenje.Ukupno > %1 AND zaduzenje.Ukupno <= %2)").arg(broj(-doo - e), broj(-od + e))
                    : QStringLiteral("(zaduzenje.Ukupno >= %1 AND zaduzenje.Ukupno < %2)").arg(broj(od - e), broj(doo + e)));
    }
    return QStringLiteral("(") + u.join(QStringLiteral(" OR ")) + u')';
}

Filter filter(const QSqlDatabase& db, const Pregled& p)
{
    Filter f;
    if (p.bezNule)
        f.uslovi << QStringLiteral("and zaduzenje.Ukupno <> 0");
    if (p.naCekanju) {
        f.uslovi << QStringLiteral("and zaduzenje.NaCekanju <> 0");
        f.uzi = QStringLiteral("zaduzenje.NaCekanju <> 0");
        f.kljucUzi = QStringLiteral("ix_zaduzenje_cekanje");
    }
    const Pregled::Pretraga pretraga = p.tekst.isEmpty() ? Pregled::Pretraga::Nema : p.pretraga;
    if (pretraga == Pregled::Pretraga::Nema)
        return f;
    // The typed text literally, compared as the characters shown (case
    // counts), as a filter of the shown rows would.
    QString uzorak = p.tekst;
    uzorak.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
    QString uzi, kljuc;
    if (pretraga == Pregled::Pretraga::Datum) {
        uzi = daniSa(db, p.tekst);
        kljuc = QStringLiteral("ix_zaduzenje_datum");
        f.uslovi << QStringLiteral(
            "and BINARY DATE_FORMAT(zaduzenje.DatumDokumenta,'%d.%m.%Y') LIKE BINARY :PT ESCAPE '!'");
        f.v.insert(QStringLiteral("PT"), u'%' + uzorak + u'%');
    } else if (pretraga == Pregled::Pretraga::Ukupno) {
        uzi = ukupnaSa(db, p.tekst);
        kljuc = QStringLiteral("ix_zaduzenje_ukupno");
        f.uslovi << QStringLiteral("and BINARY CAST(zaduzenje.Ukupno AS CHAR) LIKE BINARY :PT ESCAPE '!'");
        f.v.insert(QStringLiteral("PT"), uzorak + u'%');
    } else {
        // The waiters are few: those whose name holds the text as a search
        // typed by touch finds it (any case, č ć đ š ž by their plain
        // letters), by their rows.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT rbr, konobar FROM konobar ORDER BY rbr"));
        QStringList rbr;
        while (q.next())
            if (Formati::sadrzi(q.value(1).toString(), p.tekst))
                rbr << QString::number(q.value(0).toInt());
        if (!rbr.isEmpty())
            uzi = QStringLiteral("zaduzenje.RacunNaplatio IN (%1)").arg(rbr.join(u','));
        kljuc = QStringLiteral("ix_zaduzenje_naplatio");
    }
    if (uzi.isEmpty()) {
        f.nista = true;
        return f;
    }
    f.uslovi << QStringLiteral("and ") + uzi;
    if (f.uzi.isEmpty()) {
        f.uzi = uzi;
        f.kljucUzi = kljuc;
    }
    return f;
}

// The rows after (`rbr`, `vrednosti`) in the order of `izrazi` then the
// bill's row, each ascending or each descending (NULL first ascending, as
// the server sorts it): the comparison spelled out column by column, so
// the order's key reads it as ranges.
QString posle(const QStringList& izrazi, bool opadajuce, const QVariantList& vrednosti, int rbr, QVariantMap& v)
{
    QStringList ili, jednako;
    for (int i = 0; i < izrazi.size(); ++i) {
        const QString& e = izrazi.at(i);
        const QVariant x = vrednosti.value(i);
        const QString ime = QStringLiteral("K%1").arg(i);
        QString dalje;
        if (x.isNull()) {
            if (!opadajuce)
                dalje = e + QStringLiteral(" IS NOT NULL");
        } else {
            v.insert(ime, x);
            dalje = opadajuce ? QStringLiteral("(%1 < :%2 OR %1 IS NULL)").arg(e, ime)
                              : QStringLiteral("%1 > :%2").arg(e, ime);
        }
        if (!dalje.isEmpty())
            ili << QStringLiteral("(") + (jednako + QStringList{dalje}).join(QStringLiteral(" AND ")) + u')';
        jednako << (x.isNull() ? e + QStringLiteral(" IS NULL") : QStringLiteral("%1 = :%2").arg(e, ime));
    }
    v.insert(QStringLiteral("KR"), rbr);
    ili << QStringLiteral("(") + (jednako + QStringList{QStringLiteral("zaduzenje.RBR %1 :KR").arg(opadajuce ? QStringLiteral("<") : QStringLiteral(">"))})
                                     .join(QStringLiteral(" AND ")) + u')';
    return QStringLiteral("and (") + ili.join(QStringLiteral(" OR ")) + u')';
}

// The list's statement: the rows of the filters and `dodatno`, through the
// key `kljuc` when one is named, in the order and limit `red`; after the
// columns the screen shows come the generation, the bill's row and
// `skrivene` (what the next page starts after).
QString upit(const QSqlDatabase& db, const Filter& f, const QString& kljuc, const QString& dodatno,
             const QString& red, const QStringList& skrivene)
{
    Upit u = Katalog::upit(QStringLiteral("QIzdatiRacun"));
    QString kolone = u.linija(4) + QStringLiteral(", ") + NaplataDnevnik::KOLONA_GENERACIJE
        + QStringLiteral(" AS QM_GENERACIJA, zaduzenje.RBR AS QM_RBR");
    for (int i = 0; i < skrivene.size(); ++i)
        kolone += QStringLiteral(", %1 AS QM_K%2").arg(skrivene.at(i)).arg(i);
    u.setLine(4, kolone);
    if (const QString k = kroz(db, kljuc); !k.isEmpty())
        u.setLine(5, u.linija(5).replace(QStringLiteral("From (zaduzenje "), QStringLiteral("From (zaduzenje") + k + u' '));
    u.setLine(8, f.uslovi.join(u' ') + u' ' + dodatno);
    u.setLine(9, red);
    return u.sql();
}

Skup citaj(const QSqlDatabase& db, const QString& sql, const QVariantMap& v)
{
    QSqlQuery q = Baza::izvrsi(db, sql, v);
    return Skup::izUpita(q);
}

// The order by another table's name, a name at a time: the bills of each
// name (or of none: a pointer to no row or to a row without a name) in
// the order of their rows, by the pointing column's key.  `treba` rows
// at most.
Skup poImenima(const QSqlDatabase& db, const Filter& f, const Red& red, bool opadajuce, const Nastavak& posle,
               int treba)
{
    // The values the bills point with (the key read a value at a time).
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT DISTINCT %1 FROM zaduzenje").arg(red.veza));
    bool bezVeze = false;
    QList<int> korisceni;
    while (q.next()) {
        if (q.value(0).isNull())
            bezVeze = true;
        else
            korisceni << q.value(0).toInt();
    }
    // Those with a name, grouped by equal names in the names' order.
    QList<QList<QVariant>> grupe;
    QSet<int> imenovani;
    if (!korisceni.isEmpty()) {
        QStringList lista;
        for (int k : std::as_const(korisceni))
            lista << QString::number(k);
        QSqlQuery n = Baza::izvrsi(db, QStringLiteral(
            "SELECT %1, DENSE_RANK() OVER (ORDER BY %2) FROM %3 WHERE %2 IS NOT NULL AND %1 IN (%4) ORDER BY %2, %1")
            .arg(red.id, red.imeTabele, red.tabela, lista.join(u',')));
        int rang = 0;
        while (n.next()) {
            if (n.value(1).toInt() != rang) {
                rang = n.value(1).toInt();
                grupe.append(QList<QVariant>());
            }
            grupe.last() << n.value(0).toInt();
            imenovani.insert(n.value(0).toInt());
        }
    }
    QList<QVariant> bezImena;
    if (bezVeze)
        bezImena << QVariant();
    for (int k : std::as_const(korisceni))
        if (!imenovani.contains(k))
            bezImena << k;
    // No name sorts first, as NULL does.
    if (!bezImena.isEmpty())
        grupe.prepend(bezImena);
    if (opadajuce)
        std::reverse(grupe.begin(), grupe.end());

    int prva = 0;
    if (!posle.prazan()) {
        const QVariant v = posle.kljuc.value(0);
        for (int i = 0; i < grupe.size(); ++i)
            for (const QVariant& g : grupe.at(i))
                if (g.isNull() == v.isNull() && (g.isNull() || g.toInt() == v.toInt()))
                    prva = i;
    }
    const QString smer = opadajuce ? QStringLiteral("DESC") : QStringLiteral("ASC");
    Skup r;
    for (int i = prva; i < grupe.size() && r.brojRedova() < treba; ++i) {
        QVariantMap v = f.v;
        QString granica;
        if (i == prva && !posle.prazan()) {
            granica = QStringLiteral(" and zaduzenje.RBR %1 :KR").arg(opadajuce ? QStringLiteral("<") : QStringLiteral(">"));
            v.insert(QStringLiteral("KR"), posle.rbr);
        }
        const QString limit = QStringLiteral("Order by zaduzenje.RBR %1 LIMIT %2").arg(smer).arg(treba - r.brojRedova());
        QStringList delovi;
        for (const QVariant& g : grupe.at(i)) {
            const QString uslov = g.isNull() ? QStringLiteral("and %1 IS NULL").arg(red.veza)
                                             : QStringLiteral("and %1 = %2").arg(red.veza).arg(g.toInt());
            delovi << upit(db, f, red.kljuc, uslov + granica, limit, {red.veza});
        }
        const QString sql = delovi.size() == 1
            ? delovi.first()
            : QStringLiteral("(") + delovi.join(QStringLiteral(") UNION ALL (")) + QStringLiteral(") ORDER BY QM_RBR %1 LIMIT %2")
                  .arg(smer).arg(treba - r.brojRedova());
        const Skup s = citaj(db, sql, v);
        if (r.kolone().isEmpty())
            r = s;
        else
            r.dodaj(s);
    }
    if (r.kolone().isEmpty())
        r = citaj(db, upit(db, f, {}, QStringLiteral("and FALSE"), {}, {red.veza}), f.v);
    return r;
}

} // namespace

bool redosled(const QString& kolona)
{
    return !kolona.isEmpty() && redZa(kolona).has_value();
}

bool sortira(const QSqlDatabase& db, const QString& kolona)
{
    return redosled(kolona) || (!kolona.isEmpty() && redBezKljuca(db, kolona).has_value());
}

Strana racuni(const QSqlDatabase& db, const Pregled& p, const Nastavak& posleReda, int koliko)
{
    std::optional<Red> izbor = redZa(p.kolona);
    // A column no key serves sorts only rows few enough for the server to
    // sort them at once: those of a narrow search, or a young house's all.
    const bool bezKljuca = !izbor && !p.kolona.isEmpty() && (izbor = redBezKljuca(db, p.kolona)).has_value();
    const Red red = izbor ? *izbor : *redZa(QString());
    // The newest first: the rows backwards.
    const bool opadajuce = p.kolona.isEmpty() || !izbor ? true : p.opadajuce;
    const QString smer = opadajuce ? QStringLiteral("DESC") : QStringLiteral("ASC");
    Filter f = filter(db, p);
    int nacin = posleReda.nacin;
    if (f.nista) {
        nacin = Sirok;
    } else if (nacin == Prvi) {
        const QString uzi = f.uzi.isEmpty() && bezKljuca ? QStringLiteral("TRUE") : f.uzi;
        nacin = !uzi.isEmpty()
                    && Baza::vrednost(db, QStringLiteral(
                           "SELECT COUNT(*) FROM (SELECT 1 FROM zaduzenje%1 WHERE %2 LIMIT %3) AS t")
                           .arg(kroz(db, f.kljucUzi), uzi).arg(pragSuzenja + 1)).toInt() <= pragSuzenja
                    ? Uzak
                    : Sirok;
        if (bezKljuca && nacin == Sirok) {
            Strana r;
            r.suzi = true;
            r.generacija = NaplataDnevnik::generacija(db);
            return r;
        }
    }

    Skup s;
    const QStringList izrazi = red.veza.isEmpty() ? red.izrazi : QStringList{red.ime};
    if (f.nista) {
        s = citaj(db, upit(db, f, {}, QStringLiteral("and FALSE"), {}, izrazi), f.v);
    } else if (nacin == Sirok && !red.veza.isEmpty()) {
        s = poImenima(db, f, red, opadajuce, posleReda, koliko + 1);
    } else {
        QVariantMap v = f.v;
        const QString dalje = posleReda.prazan() ? QString() : posle(izrazi, opadajuce, posleReda.kljuc, posleReda.rbr, v);
        QStringList redosled;
        for (const QString& e : izrazi)
            redosled << e + u' ' + smer;
        redosled << QStringLiteral("zaduzenje.RBR ") + smer;
        s = citaj(db, upit(db, f, nacin == Uzak ? f.kljucUzi : red.kljuc, dalje,
                           QStringLiteral("Order by %1 LIMIT %2").arg(redosled.join(QStringLiteral(", "))).arg(koliko + 1),
                           izrazi), v);
    }

    // The shown columns, then the generation, the row and the order's values.
    const int skrivenih = 2 + int(s.kolone().size() - s.kolona(QStringLiteral("QM_RBR")) - 1);
    const int shown = int(s.kolone().size()) - skrivenih;
    Strana r;
    r.jos = s.brojRedova() > koliko;
    r.generacija = s.prazan() ? NaplataDnevnik::generacija(db) : s.vrednost(0, shown).toInt();
    QVector<QVector<QVariant>> redovi;
    const int n = std::min(koliko, s.brojRedova());
    for (int i = 0; i < n; ++i)
        redovi << s.red(i).mid(0, shown);
    r.racuni = Skup(s.kolone().mid(0, shown), redovi);
    r.nastavak.nacin = nacin;
    if (n > 0) {
        const QVector<QVariant>& zadnji = s.red(n - 1);
        r.nastavak.rbr = zadnji.at(shown + 1).toInt();
        for (int i = shown + 2; i < zadnji.size(); ++i)
            r.nastavak.kljuc << zadnji.at(i);
    } else {
        r.nastavak = posleReda;
    }
    return r;
}

} // namespace IzdatiRacuniPosao
