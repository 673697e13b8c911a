/*
 * Keeps a query's SQL as a list of lines, together with its named parameters, and runs that text
 * on a connection. Text comes in through the constructors, postaviTekst, dodajLiniju and setLine,
 * and sql() joins the lines and strips trailing semicolons. A parameter is reached by name through
 * poznat, which adds an untyped entry the first time a name from the current text is set. At run
 * time pripremi replaces each name with the driver's literal for the value after zaVezivanje has
 * converted it by type, and executes the result as one text statement. otvori keeps the rows in
 * m_skup, while izvrsi returns the count of rows touched.
 */
#include "kod/baza/upit.h"

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"

#include <QDateTime>
#include <QSqlError>
#include <stdexcept>

namespace {

// The text forms a converted Datum, Vreme or DatumVreme value takes before the driver turns it
// into a literal.
const QString FORMAT_DATUM = QStringLiteral("yyyy-MM-dd");
const QString FORMAT_VREME = QStringLiteral("HH:mm:ss");
const QString FORMAT_DATUM_VREME = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// Every '\r' is dropped before splitting, so CRLF text gives the same lines as LF text; an empty
// string gives one empty line.
QStringList podeli(const QString& sql)
{
    QString tekst = sql;
    tekst.remove(QLatin1Char('\r'));
    return tekst.split(QLatin1Char('\n'));
}

// The text as sent: lines joined, a trailing ';' (and what follows it of
// blanks and empty lines) dropped.
QString spoji(const QStringList& linije)
{
    QString sql = linije.join(QLatin1Char('\n'));
    // Loops so that repeated semicolons all go: "a;; \n" trims to "a;;", chops to "a;", trims,
    // chops to "a", then returns.
    for (;;) {
        int kraj = int(sql.size());
        while (kraj > 0 && sql.at(kraj - 1).isSpace())
            --kraj;
        sql.truncate(kraj);
        if (!sql.endsWith(QLatin1Char(';')))
            return sql;
        sql.chop(1);
    }
}

// Always throws a BazaGreska that names the parameter, the value's text and the kind that was
// expected; zaVezivanje calls it for every failed conversion.
[[noreturn]] void neMoze(const QString& ime, const QVariant& v, const char* sta)
{
    throw BazaGreska(QStringLiteral("Parametar %1: vrednost \"%2\" nije %3.")
                         .arg(ime, v.toString(), QString::fromUtf8(sta)));
}

// A date and/or time from text in the server's form ("yyyy-MM-dd",
// "yyyy-MM-dd HH:mm:ss[.zzz]", with 'T' as well) or the program's form
// ("dd.MM.yyyy[ HH:mm:ss]").
QDateTime izTeksta(const QString& s)
{
    const QString t = s.trimmed();
    static const char* const formati[] = {
        "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
        "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd",
        "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy",
    };
    // Formats are tried from the most detailed down, and the first one that parses wins. When a
    // format gives no valid date-time, the same format is tried as a date alone, and such a date
    // becomes the start of that day.
    for (const char* f : formati) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
        const QDate samo = QDate::fromString(t, QString::fromLatin1(f));
        if (samo.isValid())
            return samo.startOfDay();
    }
    // No format matched: the invalid QDateTime makes zaVezivanje throw.
    return {};
}

QTime vremeIzTeksta(const QString& s)
{
    const QString t = s.trimmed();
    // Clock-only forms are tried first. Text that carries a date as well falls through to
    // izTeksta, and only its time is kept.
    for (const char* f : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        const QTime v = QTime::fromString(t, QString::fromLatin1(f));
        if (v.isValid())
            return v;
    }
    // If izTeksta fails too, the time of its invalid result is invalid, and the caller reports an
    // error.
    return izTeksta(t).time();
}

// Ceo and Realan refuse values of these three types outright, and Tekst sends them through the
// untyped path.
bool vremenski(int t)
{
    return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
}

// Both QString and QByteArray count as text, so either one can be parsed as a number, a date or a
// time.
bool jeTekst(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

} // namespace

Upit::Upit(QString ime, QStringList linije, QVector<ParametarUpita> parametri)
    : m_ime(std::move(ime)), m_linije(std::move(linije)), m_parametri(std::move(parametri))
{
}

// A scratch query has no name and no declared parameters. Its names become known from the text as
// they are set.
Upit::Upit(const QString& sql) : m_linije(podeli(sql))
{
}

QString Upit::linija(int n) const
{
    // n is 1-based. A three-line query accepts 1..3, which maps to index n-1.
    if (n < 1 || n > brojLinija())
        throw std::out_of_range(QStringLiteral("Upit %1 nema liniju %2 (ima %3).")
                                    .arg(m_ime).arg(n).arg(brojLinija()).toStdString());
    return m_linije.at(n - 1);
}

void Upit::setLine(int n, const QString& tekst)
{
    // The check throws before the write, so an out-of-range n leaves the lines unchanged.
    linija(n);  // range check
    m_linije[n - 1] = tekst;
}

QString Upit::sql() const
{
    return spoji(m_linije);
}

void Upit::postaviTekst(const QString& sql)
{
    // Only the lines change. m_parametri keeps its entries and values, so a value set under a name
    // binds again if the new text uses that name.
    m_linije = podeli(sql);
}

void Upit::dodajLiniju(const QString& tekst)
{
    m_linije.append(tekst);
}

QStringList Upit::imenaUTekstu() const
{
    QStringList sva;
    // zameniImena is used here only to visit each name. The "?" it returns and the rewritten text
    // are thrown away.
    Baza::detalj::zameniImena(sql(), [&sva](const QString& ime) {
        sva.append(ime);
        return QStringLiteral("?");
    });
    // Duplicates are dropped without regard to case, and the first spelling is kept: ":Od ... :od"
    // yields just "Od".
    QStringList imena;
    for (const QString& ime : sva)
        if (!imena.contains(ime, Qt::CaseInsensitive))
            imena.append(ime);
    return imena;
}

ParametarUpita* Upit::nadjiParametar(const QString& ime)
{
    // Linear, case-insensitive search. The pointer points into m_parametri and is no longer valid
    // after poznat appends.
    for (ParametarUpita& p : m_parametri)
        if (p.ime.compare(ime, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const ParametarUpita* Upit::nadjiParametar(const QString& ime) const
{
    // The const overload reaches the shared lookup through the cast. Nothing is modified.
    return const_cast<Upit*>(this)->nadjiParametar(ime);
}

ParametarUpita& Upit::poznat(const QString& ime)
{
    // A leading ':' is accepted, so ":Od" and "Od" reach the same parameter.
    const QString cisto = ime.startsWith(QLatin1Char(':')) ? ime.mid(1) : ime;
    if (ParametarUpita* p = nadjiParametar(cisto))
        return *p;
    // A name that is neither declared nor in the current text throws instead of creating an entry.
    if (!imenaUTekstu().contains(cisto, Qt::CaseInsensitive))
        throw std::out_of_range(QStringLiteral("Upit %1 nema parametar %2.")
                                    .arg(m_ime, cisto).toStdString());
    // The first use of a name that appears only in the text adds it untyped with a null value. The
    // append may move the vector, which is why references from param() last only until the next
    // addition.
    m_parametri.append(ParametarUpita{cisto, TipParametra::Netipiziran, QVariant()});
    return m_parametri.last();
}

QVariant& Upit::param(const QString& ime)
{
    return poznat(ime).vrednost;
}

void Upit::postavi(const QString& ime, const QVariant& vrednost)
{
    // The parameter keeps its existing type, so a declared Datum still converts the new value as a
    // date.
    poznat(ime).vrednost = vrednost;
}

void Upit::postavi(const QString& ime, const QVariant& vrednost, TipParametra kao)
{
    ParametarUpita& p = poznat(ime);
    p.vrednost = vrednost;
    // The new type stays for later runs, including values set afterwards through the two-argument
    // postavi.
    p.tip = kao;
}

TipParametra Upit::tip(const QString& ime) const
{
    // The name is looked up as given, without stripping a ':'. An unknown name reports Netipiziran
    // instead of throwing.
    const ParametarUpita* p = nadjiParametar(ime);
    return p ? p->tip : TipParametra::Netipiziran;
}

QVariant Upit::zaVezivanje(const QString& ime, TipParametra tip, const QVariant& v)
{
    // A null or invalid value binds NULL whatever the type, so a value that was never set never
    // reaches a conversion error.
    if (!v.isValid() || v.isNull())
        return QVariant();
    const int t = v.typeId();
    switch (tip) {
    // An untyped date, date-time or time runs again under its matching type, so it gets the same
    // text form. A bool becomes 1 or 0.
    case TipParametra::Netipiziran:
        if (t == QMetaType::QDate)
            return zaVezivanje(ime, TipParametra::Datum, v);
        if (t == QMetaType::QDateTime)
            return zaVezivanje(ime, TipParametra::DatumVreme, v);
        if (t == QMetaType::QTime)
            return zaVezivanje(ime, TipParametra::Vreme, v);
        if (t == QMetaType::Bool)
            return QVariant(qlonglong(v.toBool() ? 1 : 0));
        return v;
    case TipParametra::Ceo:
    case TipParametra::Realan: {
        const bool ceo = tip == TipParametra::Ceo;
        // Date and time values are refused as numbers. Text is trimmed first, so " 42 " converts
        // to 42 while "4x" fails.
        bool ok = !vremenski(t);
        QVariant x;
        if (ok) {
            const QVariant izvor = jeTekst(v) ? QVariant(v.toString().trimmed()) : v;
            x = ceo ? QVariant(izvor.toLongLong(&ok)) : QVariant(izvor.toDouble(&ok));
        }
        if (!ok)
            neMoze(ime, v, ceo ? "ceo broj" : "broj");
        return x;
    }
    case TipParametra::Tekst:
        // A date or time given to a Tekst parameter is formatted through the untyped path as its
        // own kind, not by QVariant::toString.
        if (vremenski(t))
            return zaVezivanje(ime, TipParametra::Netipiziran, v);
        return QVariant(v.toString());
    case TipParametra::Datum:
    case TipParametra::Vreme:
    case TipParametra::DatumVreme: {
        // A time alone on a fixed day, so that one check serves all three.
        const QDate dan(2000, 1, 1);
        const bool vreme = tip == TipParametra::Vreme;
        QDateTime d;
        // The source is chosen by type. A QDateTime serves all three kinds, and the Datum format
        // drops its time. A QDate serves Datum and DatumVreme, and a QTime or text serves Vreme.
        // For the other two kinds, text goes through izTeksta. Anything else leaves d invalid,
        // which throws.
        if (t == QMetaType::QDateTime)
            d = v.toDateTime();
        else if (t == QMetaType::QDate && !vreme)
            d = v.toDate().startOfDay();
        else if (vreme && (t == QMetaType::QTime || jeTekst(v))) {
            const QTime x = t == QMetaType::QTime ? v.toTime() : vremeIzTeksta(v.toString());
            if (x.isValid())
                d = QDateTime(dan, x);
        } else if (jeTekst(v) && !vreme)
            d = izTeksta(v.toString());
        if (!d.isValid())
            neMoze(ime, v, vreme ? "vreme" : tip == TipParametra::Datum ? "datum" : "datum i vreme");
        // For example, "dd.MM.yyyy HH:mm" text given to a Datum parameter keeps only the
        // yyyy-MM-dd part.
        return QVariant(d.toString(vreme ? FORMAT_VREME : tip == TipParametra::Datum ? FORMAT_DATUM : FORMAT_DATUM_VREME));
    }
    }
    // Reached only when tip holds a value outside the enumerators; the value then passes through
    // unchanged.
    return v;
}

QSqlQuery Upit::pripremi(const QSqlDatabase& db, const QString& tekst) const
{
    // One text statement: the values go in as the driver writes them.
    const QString izvrsni = Baza::detalj::zameniImena(tekst, [&](const QString& ime) {
        // A name in the text with no entry binds NULL. p->ime is passed so that errors use the
        // stored spelling.
        const ParametarUpita* p = nadjiParametar(ime);
        return Baza::detalj::literal(db, p ? zaVezivanje(p->ime, p->tip, p->vrednost) : QVariant());
    });
    QSqlQuery q(db);
    // The result is read once, from front to back.
    q.setForwardOnly(true);
    // The error goes to Baza::baci together with the text before substitution.
    if (!q.exec(izvrsni))
        Baza::baci(q.lastError(), tekst);
    return q;
}

Skup& Upit::otvori(const QSqlDatabase& db)
{
    // The previous dataset and flag are cleared first, so a read that throws leaves the query
    // closed.
    zatvori();
    // A read outside an action runs once more on a connection the server
    // dropped (reopened first).
    // Kept sums a count has not made whole yet are read from their rows
    // (Shema::CitanjeZbirova).
    m_skup = Baza::procitaj(db, sql(), [&] {
        // procitaj may run this lambda twice, and each run substitutes the values afresh.
        QSqlQuery q = pripremi(db, Shema::citanjeZbirova(db, sql()));
        return Skup::izUpita(q);
    });
    // The cursor is put on the first row before the query is marked open.
    m_skup.prvi();
    m_otvoren = true;
    return m_skup;
}

int Upit::izvrsi(const QSqlDatabase& db)
{
    zatvori();
    // Uses the same retry wrapper as otvori. Baza::promenjeno turns the finished query into the
    // count.
    return Baza::procitaj(db, sql(), [&] { return Baza::promenjeno(pripremi(db, sql())); });
}

void Upit::zatvori()
{
    m_skup = Skup();
    m_otvoren = false;
}
