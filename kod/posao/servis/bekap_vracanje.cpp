// Restore of a backup.  A restore replaces the whole database with the
// file's contents or changes nothing:
//
// 1. The file is checked before anything is touched: first the dump tool's
//    header and its closing line in a bounded head and tail (a file cut
//    anywhere lacks the closing line), then every statement
//    (bekap_provera.cpp) as the server will read it.
// 2. It is replayed into a scratch database beside the live one, on a
//    connection of its own whose default database is the scratch one:
//    opened with the program's session (utf8mb4, its sql_mode), local files
//    off, one statement per call -- each statement the check saw is sent
//    alone and nothing after a ";" can run.  The check refuses any name of
//    another database (a qualified name, USE), so the replay reaches the
//    scratch database only.  The scratch names hold a "#", which no user
//    types into a database's name (`<db>_#vracanje`, `<db>_#stari`; the
//    program's account may make `<db>_...` databases); when one exists the
//    restore is refused, and only what this restore made is dropped.
// 3. What came in is compared: the file's tables and no other, plain
//    tables of a local engine, each with as many rows as the file holds and
//    the columns the live table has -- a column an older dump lacks is
//    added with the schema's own definition (as the schema upgrade adds
//    it); a column the program does not know refuses the file.
// 4. Only then is it swapped in as one step: one RENAME TABLE moves every
//    live table into `<db>_#stari` and every restored one into the live
//    database (all or none).  The triggers of the stock balance and the
//    time view cannot move between databases, so they are dropped right
//    before the swap and made again after it with their sums counted anew
//    (Shema::obnoviOkidace) -- also when the swap fails.  The swap waits a
//    few seconds at most for another till's open transaction.
//
// On any refusal or failure the scratch databases this restore made are
// dropped and the message names what was wrong and says that the database
// did not change.

#include "kod/posao/servis/bekap_posao.h"

#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_provera.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace BekapPosao {

using namespace Provera;

namespace {

// Seconds the swap waits for a table another till holds.
constexpr int CEKANJE_ZAKLJUCANOG = 4;

QString ime(const QString& s)
{
    QString r = s;
    return QLatin1Char('`') + r.replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

// A statement on one of the restore's own connections, never run again: a
// reopened connection would not have the session the restore set.
QSqlQuery izvrsi(const QSqlDatabase& v, const QString& sql)
{
    QSqlQuery q(v);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        Baza::baci(q.lastError(), sql);
    return q;
}

QString tekst(const QSqlDatabase& v, const QString& s) { return Baza::detalj::literal(v, s); }

QStringList tabeleBaze(const QSqlDatabase& v, const QString& baza, QStringList* drugo = nullptr)
{
    QSqlQuery q = izvrsi(v, QStringLiteral("SELECT TABLE_NAME, TABLE_TYPE, ENGINE FROM information_schema.TABLES"
                                           " WHERE TABLE_SCHEMA = %1 ORDER BY TABLE_NAME")
                                .arg(tekst(v, baza)));
    QStringList r;
    while (q.next()) {
        const QString t = q.value(0).toString().toLower();
        if (q.value(1).toString() == QLatin1String("BASE TABLE")
            && masine().contains(q.value(2).toString().toLower().toUtf8()))
            r << t;
        else if (drugo)
            *drugo << t;
    }
    return r;
}

// The columns of every table of `baza`, lower case, by table.
QHash<QString, QStringList> koloneBaze(const QSqlDatabase& v, const QString& baza)
{
    QSqlQuery q = izvrsi(v, QStringLiteral("SELECT LOWER(TABLE_NAME), COLUMN_NAME FROM information_schema.COLUMNS"
                                           " WHERE TABLE_SCHEMA = %1 ORDER BY TABLE_NAME, ORDINAL_POSITION")
                                .arg(tekst(v, baza)));
    QHash<QString, QStringList> r;
    while (q.next())
        r[q.value(0).toString()] << q.value(1).toString();
    return r;
}

bool imaBazu(const QSqlDatabase& v, const QString& baza)
{
    QSqlQuery q = izvrsi(v, QStringLiteral("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = %1")
                                .arg(tekst(v, baza)));
    return q.next();
}

// Makes the scratch database `baza`, refused when it exists: it is not this
// restore's to replace.
void napraviBazu(const QSqlDatabase& v, const QString& baza)
{
    if (imaBazu(v, baza))
        odbij(QStringLiteral("baza %1 već postoji (ostala od prekinutog vraćanja?); neka je administrator baze pregleda"
                             " i ukloni").arg(ime(baza)));
    izvrsi(v, QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(ime(baza)));
}

// The restored tables brought to the live tables' columns: a column the
// file lacks (an older dump) is added as the schema defines it; a column
// the live table does not have refuses the file.
void uskladiKolone(const QSqlDatabase& v, const QString& ziva, const QString& radna, const QStringList& tabele)
{
    const QHash<QString, QStringList> zive = koloneBaze(v, ziva);
    const QHash<QString, QStringList> dosle = koloneBaze(v, radna);
    for (const QString& t : tabele) {
        if (!zive.contains(t))
            continue;
        const QStringList& z = zive.value(t);
        const QStringList& d = dosle.value(t);
        QStringList visak;
        for (const QString& k : d)
            if (!z.contains(k, Qt::CaseInsensitive))
                visak << k;
        if (!visak.isEmpty())
            odbij(QStringLiteral("tabela %1 u fajlu ima kolone koje ovaj program ne poznaje (%2)")
                      .arg(t, visak.join(QStringLiteral(", "))));
        for (const QString& k : z) {
            if (d.contains(k, Qt::CaseInsensitive))
                continue;
            QString definicija;
            try {
                definicija = Shema::kolona(t, k);
            } catch (const BazaGreska&) {
                odbij(QStringLiteral("tabeli %1 u fajlu nedostaje kolona %2").arg(t, k));
            }
            izvrsi(v, QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3").arg(ime(radna), ime(t), definicija));
        }
    }
}

// The name of the server lock one restore of `baza` holds (the server
// takes at most 64 characters).
QString brava(const QString& baza) { return (QStringLiteral("quelmari-vracanje:") + baza).left(64); }

PostavkeVeze postavke(const QSqlDatabase& db)
{
    PostavkeVeze p;
    p.host = db.hostName();
    p.port = db.port();
    p.baza = db.databaseName();
    p.korisnik = db.userName();
    p.lozinka = db.password();
    return p;
}

// The restore's connections, each under a name of its own (a restore may
// run on any thread).
QString imeVeze(const char* uloga)
{
    static QAtomicInteger<quint64> broj;
    return QStringLiteral("vracanje-%1-%2").arg(QLatin1String(uloga)).arg(++broj);
}

// A connection's name, closed and removed when the restore leaves it
// (declared before the connection's handle, so it goes last).
struct Veza {
    explicit Veza(const QString& i) : ime(i) {}
    ~Veza()
    {
        if (QSqlDatabase::contains(ime)) {
            QSqlDatabase::database(ime, false).close();
            QSqlDatabase::removeDatabase(ime);
        }
    }
    Veza(const Veza&) = delete;
    Veza& operator=(const Veza&) = delete;
    const QString ime;
};

// Replays the checked file into the scratch database `radna` on a connection
// of its own (see the top of this file).
void ponovi(const PostavkeVeze& veza, const QString& radna, const QByteArray& s, const Plan& plan)
{
    PostavkeVeze p = veza;
    p.baza = radna;
    const Veza naziv(imeVeze("fajl"));
    QSqlDatabase u = Baza::otvori(naziv.ime, p);
    Baza::jednaNaredba(u);
    for (const Naredba& n : plan.naredbe) {
        QSqlQuery q(u);
        if (!q.exec(QString::fromUtf8(s.mid(n.od, n.duzina))))
            odbij(linijaNaredbe(n.linija) + QStringLiteral(" nije izvršena (%1)").arg(q.lastError().databaseText()));
    }
}

QString porukaZakljucano()
{
    return QStringLiteral("druga kasa upravo radi sa bazom (otvoren račun ili izveštaj), pa zamena nije mogla da"
                          " sačeka; pokušajte ponovo kada kase završe");
}

} // namespace

bool jeDump(const QString& fajl)
{
    QFile f(fajl);
    return f.open(QIODevice::ReadOnly) && zaglavlje(f.read(4096));
}

QString bazaDumpa(const QString& fajl)
{
    QFile f(fajl);
    return f.open(QIODevice::ReadOnly) ? bazaZaglavlja(f.read(4096)) : QString();
}

QString pitanjeVracanja(const QString& fajl, const QString& baza)
{
    QString t = QStringLiteral("Vratiti bazu iz backup-a \"%1\"? Sve sadašnje promene biće zamenjene.").arg(fajl);
    const QString izvor = bazaDumpa(fajl);
    if (!izvor.isEmpty() && izvor.compare(baza, Qt::CaseInsensitive) != 0)
        t = QStringLiteral("Backup je napravljen iz baze \"%1\", a ne iz baze \"%2\". ").arg(izvor, baza) + t;
    return t;
}

QString imeBraveVracanja(const QString& baza) { return brava(baza); }

Rezultat vrati(const QSqlDatabase& db, const QString& fajl) { return vrati(postavke(db), fajl); }

Rezultat vrati(const PostavkeVeze& veza, const QString& fajl)
{
    Rezultat r;
    r.fajl = fajl;
    const auto neuspeh = [&](const QString& razlog) {
        r.ok = false;
        r.greska = QStringLiteral("Backup \"%1\" nije vraćen: %2. Baza nije promenjena.")
                       .arg(QFileInfo(fajl).fileName(), razlog);
        return r;
    };
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly))
        return neuspeh(QStringLiteral("fajl se ne može pročitati (%1)").arg(f.errorString()));
    Plan plan;
    QByteArray s;
    try {
        const qsizetype preskoci = proveriKrajeve(f);
        // The file as it lies on the disk, not copied into memory.
        const qint64 velicina = f.size();
        const uchar* mapa = f.map(0, velicina);
        if (!mapa)
            return neuspeh(QStringLiteral("fajl se ne može pročitati (%1)").arg(f.errorString()));
        s = QByteArray::fromRawData(reinterpret_cast<const char*>(mapa) + preskoci, velicina - preskoci);
        plan = proveriFajl(s);
    } catch (const Odbijanje& o) {
        return neuspeh(o.razlog);
    }

    const QString ziva = veza.baza;
    const QString radna = ziva + QStringLiteral("_#vracanje");
    const QString stara = ziva + QStringLiteral("_#stari");
    QString razlog;
    bool zamenjeno = false;
    {
        const Veza naziv(imeVeze("zamena"));
        QSqlDatabase v;
        bool zakljucano = false;
        bool radnaNapravljena = false;
        bool staraNapravljena = false;
        bool bezOkidaca = false;
        try {
            v = Baza::otvori(naziv.ime, veza);
            // Another till's open transaction holds its tables: the swap
            // gives up after a few seconds rather than freeze the restore.
            izvrsi(v, QStringLiteral("SET SESSION lock_wait_timeout = %1, innodb_lock_wait_timeout = %1")
                          .arg(CEKANJE_ZAKLJUCANOG));
            // One restore of a database at a time.
            QSqlQuery l = izvrsi(v, QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(tekst(v, brava(ziva))));
            zakljucano = l.next() && l.value(0).toInt() == 1;
            if (!zakljucano)
                odbij(QStringLiteral("drugo vraćanje backup-a je u toku"));
            napraviBazu(v, radna);
            radnaNapravljena = true;
            ponovi(veza, radna, s, plan);

            // What came in: the file's tables and no other, each with its
            // rows and the live table's columns.
            QStringList drugo;
            const QStringList dosle = tabeleBaze(v, radna, &drugo);
            if (!drugo.isEmpty())
                odbij(QStringLiteral("u fajlu su i tabele koje nisu obične (%1)").arg(drugo.join(QStringLiteral(", "))));
            for (const QByteArray& t : plan.tabele) {
                const QString tabela = QString::fromUtf8(t);
                if (!dosle.contains(tabela))
                    odbij(QStringLiteral("tabela %1 nije napravljena").arg(tabela));
                QSqlQuery q = izvrsi(v, QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(ime(radna), ime(tabela)));
                const qint64 ima = q.next() ? q.value(0).toLongLong() : -1;
                if (ima != plan.redova.value(t))
                    odbij(QStringLiteral("tabela %1 ima %2 redova, a fajl %3").arg(tabela).arg(ima).arg(plan.redova.value(t)));
            }
            if (dosle.size() != plan.tabele.size())
                odbij(QStringLiteral("tabele vraćene nisu one iz fajla"));
            uskladiKolone(v, ziva, radna, dosle);

            // The swap: every live table out, every restored one in, in one
            // statement.
            napraviBazu(v, stara);
            staraNapravljena = true;
            QStringList okidaci;
            {
                QSqlQuery q = izvrsi(v, QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS"
                                                       " WHERE TRIGGER_SCHEMA = %1").arg(tekst(v, ziva)));
                while (q.next())
                    okidaci << q.value(0).toString();
            }
            QStringList premestanja;
            for (const QString& t : tabeleBaze(v, ziva))
                premestanja << QStringLiteral("%1.%3 TO %2.%3").arg(ime(ziva), ime(stara), ime(t));
            for (const QString& t : dosle)
                premestanja << QStringLiteral("%1.%3 TO %2.%3").arg(ime(radna), ime(ziva), ime(t));
            bezOkidaca = !okidaci.isEmpty();
            try {
                for (const QString& o : okidaci)
                    izvrsi(v, QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(ime(ziva), ime(o)));
                izvrsi(v, QStringLiteral("RENAME TABLE ") + premestanja.join(QStringLiteral(", ")));
            } catch (const BazaGreska& e) {
                odbij(e.zakljucavanje() ? porukaZakljucano()
                                        : QStringLiteral("zamena tabela nije uspela (%1)").arg(e.poruka()));
            }
            zamenjeno = true;
            bezOkidaca = false;
            Shema::obnoviOkidace(v);
        } catch (const Odbijanje& o) {
            razlog = o.razlog;
        } catch (const BazaGreska& e) {
            razlog = e.poruka();
        }
        // The live tables get back their triggers (a swap that failed), the
        // scratch databases this restore made go.
        try {
            if (bezOkidaca)
                Shema::obnoviOkidace(v);
            if (radnaNapravljena)
                izvrsi(v, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ime(radna)));
            if (staraNapravljena)
                izvrsi(v, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ime(stara)));
            if (zakljucano)
                izvrsi(v, QStringLiteral("DO RELEASE_LOCK(%1)").arg(tekst(v, brava(ziva))));
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: posle vraćanja backup-a: %s", qPrintable(e.poruka()));
            if (razlog.isEmpty() && !zamenjeno)
                razlog = e.poruka();
        }
    }
    if (zamenjeno && !razlog.isEmpty()) {
        // The data is the file's; only the triggers' set-up failed.
        qWarning("Quelmari: okidači posle vraćanja backup-a: %s", qPrintable(razlog));
        r.ok = false;
        r.greska = QStringLiteral("Backup je vraćen, ali stanje zaliha nije ponovo sabrano (%1).").arg(razlog);
        return r;
    }
    if (!zamenjeno)
        return neuspeh(razlog.isEmpty() ? QStringLiteral("nepoznata greška") : razlog);
    r.ok = true;
    return r;
}

} // namespace BekapPosao
