// Restore of a backup.  A restore replaces the whole database with the
// file's rows or changes nothing:
//
// 1. The file is checked before anything is touched: first the dump tool's
//    header and its closing line in a bounded head and tail (a file cut
//    anywhere lacks the closing line), then every statement
//    (bekap_provera.cpp) as the server will read it.  The file is read a
//    statement at a time (Provera::Citanje), here and when its rows are
//    sent: the memory a restore takes does not grow with the file.
// 2. A backup contributes rows, never structure.  The scratch database
//    beside the live one is made by the program's own schema step: its
//    tables, keys and columns as the program makes them, without triggers
//    (a table with a trigger cannot move to another database -- RENAME
//    TABLE refuses it; the triggers are made after the swap) and without
//    seeded rows.  The file's rows are then sent on a
//    connection of its own
//    whose default database is the scratch one, opened with the program's
//    session, local files off, one statement per call: each INSERT rebuilt
//    from what the check read, into the columns the file's definition
//    names (a column an older dump lacks takes the schema's default), and
//    the dump's own session statements.  Nothing of the file creates,
//    alters or drops anything.  The scratch names hold a "#", which no user
//    types into a database's name (`<db>_#vracanje`, `<db>_#stari`; the
//    program's account may make `<db>_...` databases), and they are made
//    with a comment that marks them as a restore's.
// 3. What came in is compared: each table with as many rows as the file
//    holds (a table an older version's file lacks stays empty: for a table
//    of kept sums, its kind is counted anew before the swap,
//    Provera::neobavezneTabele).  The rows of
//    the running tills' state are not the file's: the live ones are copied
//    in (Provera::tabeleKasa); each device file counter is the larger of
//    the file's and the live one (spojiBrojace).  A table whose counter or largest key leaves
//    its key column no room for the next row, or a document counter of
//    `broj` no room for the next document, is refused (proveriMesto).
//    Then each kind of kept sums is checked (Shema::celiZbiroviFajla): the
//    program's own backup dumps the sums, their changes and the rows in one
//    snapshot, so a kind whose tables and columns are all in the file, whose
//    mark is not among the file's (a backup taken while it was counted) and
//    whose sums' totals equal the rows' is whole and is kept as it came.
//    Every other kind is counted anew there and then (Shema::izbrojRadnu),
//    a plain count with nothing beside it: what is swapped in has every
//    sum whole, and no till reads a house whose sums are being counted.
// 4. Only then is it swapped in as one step: one RENAME TABLE moves every
//    live table into `<db>_#stari` and every restored one into the live
//    database (all or none).  The triggers cannot move between databases,
//    so the live ones are dropped right before the swap and made again
//    after it (Shema::obnoviOkidace) -- also when the swap fails.  Before a
//    trigger is dropped both databases get the mark that the triggers are
//    down (Shema::BEZ_OKIDACA), under the kinds' count locks; it is
//    deleted once they are back, under those locks and before the tills
//    are let go.  While it stands every action refuses, also after a
//    restore killed from there on (its locks free): a running till's look
//    makes the triggers again and deletes it (BrojanjePozadina, woken by
//    the first action refused).  So nothing is ever written while a
//    trigger is missing, and no sum is counted after a restore: the live
//    sums stay as they were, the ones swapped in are whole from before the
//    swap.  The swap waits a few seconds at most for another till's open
//    transaction.
//
// From its start (the user's confirmation), before the file's check, until
// its triggers are back after the swap, the restore holds the other tills
// off (bekap_brava.h): it waits for their actions under way to end, and
// every action that begins meanwhile is refused with a message that names
// the restore, so nothing a till was told was saved is dropped by the swap.
// The restore's lock lives in a table of its own that the swap
// leaves where it is.  The documents' generation goes past both the file's
// and the live one (novaGeneracija), so what a till read before the restore
// (a list, a payment screen, its journal's lines) counts as stale.
//
// On any refusal or failure the scratch databases this restore made are
// dropped and the message names what was wrong and says that the database
// did not change.  A restore killed at any point leaves its marked scratch
// databases: the next one, under the restore lock (no other restore runs),
// drops them -- the old tables only once the live database has every
// table -- and gives the live database its triggers again; the start does
// the latter too (Shema::proveriOkidace).

#include "kod/posao/servis/bekap_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_brava.h"
#include "kod/posao/servis/bekap_provera.h"
#include "platforma/fajl_spolja.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>

#include <algorithm>
#include <limits>
#include <optional>

namespace BekapPosao {

std::function<void(const QString&)> detalj::tackaVracanja;

using namespace Provera;

namespace {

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

// The tables of `baza` a restore swaps: all but the restore's lock, which
// stays where the tills wait on it.
QStringList tabeleBaze(const QSqlDatabase& v, const QString& baza)
{
    QSqlQuery q = izvrsi(v, QStringLiteral("SELECT TABLE_NAME, TABLE_TYPE, ENGINE FROM information_schema.TABLES"
                                           " WHERE TABLE_SCHEMA = %1 ORDER BY TABLE_NAME")
                                .arg(tekst(v, baza)));
    QStringList r;
    while (q.next())
        if (q.value(1).toString() == QLatin1String("BASE TABLE")
            && masine().contains(q.value(2).toString().toLower().toUtf8())
            && q.value(0).toString().compare(Baza::TABELA_VRACANJA, Qt::CaseInsensitive) != 0)
            r << q.value(0).toString().toLower();
    return r;
}

QStringList okidaciBaze(const QSqlDatabase& v, const QString& baza)
{
    QSqlQuery q = izvrsi(v, QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS"
                                           " WHERE TRIGGER_SCHEMA = %1").arg(tekst(v, baza)));
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Whether the database `baza` exists, and whether it is a restore's (made
// with oznakaVracanja()).
bool imaBazu(const QSqlDatabase& v, const QString& baza, bool* nasa = nullptr)
{
    QSqlQuery q = izvrsi(v, QStringLiteral("SELECT SCHEMA_COMMENT FROM information_schema.SCHEMATA"
                                           " WHERE SCHEMA_NAME = %1").arg(tekst(v, baza)));
    if (!q.next())
        return false;
    if (nasa)
        *nasa = q.value(0).toString() == oznakaVracanja();
    return true;
}

QString porukaTudjeBaze(const QString& baza)
{
    return QStringLiteral("baza %1 već postoji (ostala od prekinutog vraćanja?); neka je administrator baze pregleda"
                          " i ukloni").arg(ime(baza));
}

// Makes the scratch database `baza`, marked as a restore's; refused when it
// exists: it is not this restore's to replace.
void napraviBazu(const QSqlDatabase& v, const QString& baza)
{
    if (imaBazu(v, baza))
        odbij(porukaTudjeBaze(baza));
    izvrsi(v, QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci COMMENT %2")
                  .arg(ime(baza), tekst(v, oznakaVracanja())));
}

// The leftovers of a restore that was killed, cleared under the restore
// lock (no other restore runs): its scratch database; its old tables once
// the live database has every table of the schema (a swap is one step, so
// then they are the old ones), and the live database's triggers made again
// (a restore killed right before or after its swap leaves it without
// them).  A database of these names not marked as a restore's is left
// alone and refuses the restore.
void ocistiOstatke(const QSqlDatabase& v, const QString& ziva, const QString& radna, const QString& stara)
{
    bool nasa = false;
    bool bilo = false;
    if (imaBazu(v, radna, &nasa)) {
        if (!nasa)
            odbij(porukaTudjeBaze(radna));
        izvrsi(v, QStringLiteral("DROP DATABASE %1").arg(ime(radna)));
        bilo = true;
    }
    if (imaBazu(v, stara, &nasa)) {
        if (!nasa)
            odbij(porukaTudjeBaze(stara));
        const QStringList zive = tabeleBaze(v, ziva);
        QStringList nema;
        for (const QString& t : Shema::imenaTabela())
            if (!zive.contains(t.toLower()) && t.compare(Baza::TABELA_VRACANJA, Qt::CaseInsensitive) != 0)
                nema << t;
        if (!nema.isEmpty())
            odbij(QStringLiteral("baza %1 ostala je od prekinutog vraćanja, a bazi %2 nedostaju tabele %3;"
                                 " neka administrator baze vrati te tabele iz %1")
                      .arg(ime(stara), ime(ziva), nema.join(QStringLiteral(", "))));
        izvrsi(v, QStringLiteral("DROP DATABASE %1").arg(ime(stara)));
        bilo = true;
    }
    // The triggers: where the killed restore's mark that they were down
    // stands, nothing was written since and none is counted; otherwise the
    // counts they call for are left marked, done after the restore with the
    // tills selling.
    const bool celi = Shema::bezOkidaca(v);
    if (bilo || celi) {
        Shema::obnoviOkidace(v, {}, true, celi);
        if (celi)
            Shema::skiniBezOkidaca(v);
    }
}

// The name of the server lock one restore of `baza` holds (the server
// takes at most 64 characters).
QString imeBrave(const QString& baza) { return (QStringLiteral("quelmari-vracanje:") + baza).left(64); }

PostavkeVeze postavke(const QSqlDatabase& db)
{
    // Without a bound on an answer: the restore's statements run long.
    PostavkeVeze p = Baza::postavke(db);
    p.cekanje = 0;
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

// The largest value a key column of the type takes (DATA_TYPE).
qint64 granicaKljuca(const QString& tip, bool bezZnaka)
{
    static const QHash<QString, std::pair<qint64, qint64>> granice{
        {QStringLiteral("tinyint"), {127, 255}},
        {QStringLiteral("smallint"), {32767, 65535}},
        {QStringLiteral("mediumint"), {8388607, 16777215}},
        {QStringLiteral("int"), {2147483647, 4294967295}},
        {QStringLiteral("bigint"), {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()}},
    };
    const auto g = granice.value(tip, {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()});
    return bezZnaka ? g.second : g.first;
}

// The longest statement of the file against the longest the server takes
// (max_allowed_packet): a longer one makes the server drop the connection
// as it arrives, the restore failing only after a long wait ("Server has
// gone away").  Refused at the check, naming the server's limit.  A row
// statement goes to the server with its columns named (naredbaZaServer):
// counted with room for them.
void proveriPaket(const QSqlDatabase& v, const Plan& plan)
{
    constexpr qint64 KOLONE = qint64(64) << 10;
    QSqlQuery q = izvrsi(v, QStringLiteral("SELECT @@max_allowed_packet"));
    const qint64 paket = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    if (paket <= 0)
        return;
    for (const Naredba& n : plan.naredbe)
        if (n.uloga != Uloga::Preskoci && n.duzina + (n.uloga == Uloga::Redovi ? KOLONE : 0) > paket)
            odbij(linijaNaredbe(n.linija)
                  + QStringLiteral(" je duža nego što server baze prima (max_allowed_packet = %1 MB)")
                        .arg(QString::number(double(paket) / (1 << 20), 'g', 3)));
}

// A document counter of `broj` whose next document would not fit its
// column: every new bill (or invoice, receipt, ...) would fail.  A counter
// takes one number a document (Brojaci::sledeciBroj); a bank-transfer
// invoice is numbered one past the number it takes (fakture_posao).
void proveriBrojace(const QSqlDatabase& u)
{
    QSqlQuery q = izvrsi(u, QStringLiteral(
        "SELECT COLUMN_NAME, DATA_TYPE, COLUMN_TYPE LIKE '%unsigned%' FROM information_schema.COLUMNS"
        " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'broj'"
        " AND DATA_TYPE IN ('tinyint', 'smallint', 'mediumint', 'int', 'bigint') ORDER BY ORDINAL_POSITION"));
    QList<std::pair<QString, qint64>> kolone;
    while (q.next())
        kolone.append({q.value(0).toString(), granicaKljuca(q.value(1).toString().toLower(), q.value(2).toBool())});
    q.finish();
    const QString faktura = Brojaci::kolona(BrojDokumenta::Faktura);
    for (const auto& [kolona, granica] : kolone) {
        QSqlQuery m = izvrsi(u, QStringLiteral("SELECT MAX(%1) FROM broj").arg(ime(kolona)));
        if (!m.next() || m.value(0).isNull())
            continue;
        const qint64 vrednost = m.value(0).toLongLong();
        const qint64 korak = kolona.compare(faktura, Qt::CaseInsensitive) == 0 ? 2 : 1;
        if (vrednost > granica - korak)
            odbij(QStringLiteral("tabela broj nema mesta za sledeći dokument: brojač %1 u fajlu je %2 (sledeći"
                                 " dokument je %3), a kolona %1 prima najviše %4")
                      .arg(kolona).arg(vrednost).arg(vrednost + korak).arg(granica));
    }
}

// A table whose next key (its counter, or its largest key and one) would
// be the last its key column takes has no room for its next rows: after at
// most one more bill or item every one would fail.  Refused, naming the
// table, before the counters are set and anything is swapped; so is a
// document counter without room (proveriBrojace).
void proveriMesto(const QSqlDatabase& u, const Plan& plan)
{
    QSqlQuery q = izvrsi(u, QStringLiteral(
        "SELECT LOWER(TABLE_NAME), COLUMN_NAME, DATA_TYPE, COLUMN_TYPE LIKE '%unsigned%' FROM information_schema.COLUMNS"
        " WHERE TABLE_SCHEMA = DATABASE() AND EXTRA LIKE '%auto_increment%' ORDER BY TABLE_NAME"));
    struct Kljuc {
        QString tabela, kolona;
        qint64 granica;
    };
    QList<Kljuc> kljucevi;
    while (q.next())
        kljucevi.append({q.value(0).toString(), q.value(1).toString(),
                         granicaKljuca(q.value(2).toString().toLower(), q.value(3).toBool())});
    q.finish();
    for (const Kljuc& k : kljucevi) {
        const auto nema = [&k](const QString& zasto) {
            odbij(QStringLiteral("tabela %1 nema mesta za sledeći red: %2, a kolona %3 prima najviše %4")
                      .arg(k.tabela, zasto, k.kolona).arg(k.granica));
        };
        const qint64 brojac = plan.brojaci.value(k.tabela.toUtf8(), 0);
        if (brojac >= k.granica)
            nema(QStringLiteral("brojač u fajlu je %1").arg(brojac));
        QSqlQuery m = izvrsi(u, QStringLiteral("SELECT MAX(%1) FROM %2").arg(ime(k.kolona), ime(k.tabela)));
        if (m.next() && !m.value(0).isNull() && m.value(0).toLongLong() >= k.granica - 1)
            nema(QStringLiteral("red u fajlu ima ključ %1").arg(m.value(0).toLongLong()));
    }
    proveriBrojace(u);
}

// The name of the table the rows of `sql` ("INSERT INTO `t` (...") go into.
QString tabelaUnosa(const QString& sql)
{
    static const QString OD = QStringLiteral("INSERT INTO `");
    if (!sql.startsWith(OD))
        return QString();
    const qsizetype kraj = sql.indexOf(QStringLiteral("` ("), OD.size());
    return kraj < 0 ? QString() : sql.mid(OD.size(), kraj - OD.size()).replace(QStringLiteral("``"), QStringLiteral("`"));
}

// One statement of the file to the scratch database; a failure refuses the
// file, naming the statement's line.  Two rows of a table with one key:
// the dump's session turns unique checks off, so the server's load of an
// empty table finds them only at the commit and says no more than "Got
// error 1 "Operation not permitted" during COMMIT" (the statement's rows
// are all rolled back); the statement is sent once more with the checks
// on, and the server names the key and its value.
void posalji(const QSqlDatabase& u, const Naredba& n, const QString& sql)
{
    QSqlQuery q(u);
    if (q.exec(sql))
        return;
    QSqlError greska = q.lastError();
    if (greska.nativeErrorCode() == QLatin1String("1180")) {
        izvrsi(u, QStringLiteral("SET @qm_jedinstveni = @@UNIQUE_CHECKS, UNIQUE_CHECKS = 1"));
        QSqlQuery p(u);
        const bool prosla = p.exec(sql);
        if (!prosla)
            greska = p.lastError();
        izvrsi(u, QStringLiteral("SET UNIQUE_CHECKS = @qm_jedinstveni"));
        if (prosla)
            return;
    }
    static const QRegularExpression DUPLIKAT(QStringLiteral("^Duplicate entry '(.*)' for key '([^']*)'$"));
    const QRegularExpressionMatch m = DUPLIKAT.match(greska.databaseText());
    if (greska.nativeErrorCode() == QLatin1String("1062") && m.hasMatch())
        odbij(QStringLiteral("u tabeli %1 dva reda imaju isti ključ %2 (%3); %4 nije izvršena")
                  .arg(tabelaUnosa(sql), m.captured(2), m.captured(1), linijaNaredbe(n.linija)));
    odbij(linijaNaredbe(n.linija) + QStringLiteral(" nije izvršena (%1)").arg(greska.databaseText()));
}

// The stages a restore tells, each with its measure: the part of the
// file read, told when its whole percent grows.
class Faze {
public:
    Faze(const Napredak& napredak, qint64 velicina) : m_napredak(napredak), m_velicina(std::max<qint64>(velicina, 1)) {}
    void faza(const char* opis, bool meri)
    {
        m_faza = QString::fromUtf8(opis);
        m_procenat = meri ? 0 : -1;
        if (m_napredak)
            m_napredak(m_faza, m_procenat);
    }
    void procitano(qint64 bajtova)
    {
        const int p = int(std::min<qint64>(100, bajtova * 100 / m_velicina));
        if (p > m_procenat && m_napredak)
            m_napredak(m_faza, p);
        m_procenat = std::max(m_procenat, p);
    }
    // The schema step's own stages, and how far a count of kept sums is.
    Shema::Korak korak()
    {
        return [this](const QString& opis, int procenat) {
            m_faza = opis;
            m_procenat = procenat;
            if (m_napredak)
                m_napredak(opis, procenat);
        };
    }

private:
    const Napredak& m_napredak;
    const qint64 m_velicina;
    QString m_faza;
    int m_procenat = -1;
};

QString porukaPromenjen() { return QStringLiteral("fajl je promenjen posle provere"); }

// The scratch database `radna` made by the schema step, and the checked
// file's rows sent into it on a connection of its own (see the top of
// this file): the file read again a statement at a time from `od`, each
// the statement the check read there.
void ponovi(const PostavkeVeze& veza, const QString& radna, QIODevice& f, qint64 od, qint64 velicinaProvere,
            const Plan& plan, Faze& faze)
{
    const Veza naziv(imeVeze("fajl"));
    const Baza::VezaVracanja svoja(naziv.ime);
    QSqlDatabase u = otvoriVezuPonavljanja(naziv.ime, veza, radna);
    Shema::napraviTabele(u, faze.korak());
    faze.faza("redovi iz fajla", true);
    Citanje citanje(f, od);
    QCryptographicHash otisak(QCryptographicHash::Sha256);
    QByteArray tekst;
    Naredba n;
    qsizetype k = 0;
    while (citanje.sledeca(&tekst, &n)) {
        if (k >= plan.naredbe.size() || plan.naredbe.at(k).od != n.od || plan.naredbe.at(k).duzina != n.duzina
            || plan.naredbe.at(k).izvrsni != n.izvrsni || plan.naredbe.at(k).blok != n.blok)
            odbij(porukaPromenjen());
        n.uloga = plan.naredbe.at(k++).uloga;
        otisak.addData(tekst);
        const QByteArray sql = naredbaZaServer(tekst, n, plan);
        if (!sql.isEmpty())
            posalji(u, n, QString::fromUtf8(sql));
        faze.procitano(citanje.procitano());
    }
    if (k != plan.naredbe.size() || otisak.result() != plan.otisak || f.size() != velicinaProvere)
        odbij(porukaPromenjen());
    proveriMesto(u, plan);
    // A file made before the receipts' journal kept its items a row each:
    // its open intents get them, or no bill would be warned of them (none
    // of them has its rows, whatever its mark says).
    if (!plan.tabele.contains("naplata_dnevnik_stavke")) {
        izvrsi(u, QStringLiteral("UPDATE naplata_dnevnik SET PoStavkama = 0 WHERE Naplacen = 0"));
        Shema::stavkeDnevnika(u);
    }
    for (auto b = plan.brojaci.cbegin(); b != plan.brojaci.cend(); ++b)
        izvrsi(u, QStringLiteral("ALTER TABLE %1 AUTO_INCREMENT = %2").arg(ime(QString::fromUtf8(b.key()))).arg(b.value()));
}

// The live rows of `tabela` into the scratch database's (empty: the file's
// were skipped), by the live table's columns, which the schema step made
// in the scratch one too.  Nothing when the live database lacks the table.
// With `vece`, the file's rows are there too: a live row of the same key
// takes the larger of the two in each of those columns.
void prenesiZive(const QSqlDatabase& v, const QString& ziva, const QString& radna, const QString& tabela,
                 const QStringList& vece = {})
{
    QSqlQuery q = izvrsi(v, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS"
                                           " WHERE TABLE_SCHEMA = %1 AND TABLE_NAME = %2 ORDER BY ORDINAL_POSITION")
                                .arg(tekst(v, ziva), tekst(v, tabela)));
    QStringList kolone;
    while (q.next())
        kolone << ime(q.value(0).toString());
    if (kolone.isEmpty())
        return;
    const QString k = kolone.join(QLatin1Char(','));
    QStringList veca;
    for (const QString& c : vece)
        if (kolone.contains(ime(c), Qt::CaseInsensitive))
            veca << QStringLiteral("%2.%3.%1 = GREATEST(COALESCE(%2.%3.%1, VALUES(%1)), COALESCE(VALUES(%1), %2.%3.%1))")
                        .arg(ime(c), ime(radna), ime(tabela));
    izvrsi(v, QStringLiteral("INSERT INTO %1.%3 (%4) SELECT %4 FROM %2.%3").arg(ime(radna), ime(ziva), ime(tabela), k)
                  + (veca.isEmpty() ? QString() : QStringLiteral(" ON DUPLICATE KEY UPDATE ") + veca.join(QStringLiteral(", "))));
}

// The device file counters (`cmd`, a row a till): each the larger of the
// file's and the live one, so no file name or bon number a gateway got
// before the backup was made (on a new server the file's are all there
// are) or after it is handed out again.  A till only one of them knows
// keeps its row.
void spojiBrojace(const QSqlDatabase& v, const QString& ziva, const QString& radna)
{
    QStringList brojaci;
    for (const BrojacUredjaja b : {BrojacUredjaja::HCPArt, BrojacUredjaja::HCPRac, BrojacUredjaja::HCPKom,
                                   BrojacUredjaja::HCPTxt, BrojacUredjaja::BrojCMD, BrojacUredjaja::BrojCMDServis,
                                   BrojacUredjaja::EIBon})
        brojaci << Brojaci::kolona(b);
    prenesiZive(v, ziva, radna, QStringLiteral("cmd"), brojaci);
}

// The documents' generation past both the file's and the live one: every
// list, screen and journal line read before the restore is of another
// generation (as after a reset of the documents) and is refused or ignored,
// whatever document now has its number.  Under the restore's lock (no till
// writes the live one meanwhile).  A live database without the documents'
// counters (a new server, none of the program's tables yet) has no
// generation: it counts as none.
void novaGeneracija(const QSqlDatabase& v, const QString& ziva, const QString& radna)
{
    QSqlQuery t = izvrsi(v, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES"
                                           " WHERE TABLE_SCHEMA = %1 AND TABLE_NAME = 'broj'").arg(tekst(v, ziva)));
    const bool ziviBroj = t.next() && t.value(0).toLongLong() > 0;
    t.finish();
    const QString zivaGeneracija = ziviBroj
        ? QStringLiteral("(SELECT COALESCE(MAX(Generacija), 0) FROM %1.broj)").arg(ime(ziva))
        : QStringLiteral("0");
    const QString izraz = QStringLiteral("GREATEST(%1, (SELECT COALESCE(MAX(Generacija), 0) FROM %2.broj)) + 1")
                              .arg(zivaGeneracija, ime(radna));
    QSqlQuery q = izvrsi(v, QStringLiteral("SELECT %1, (SELECT COUNT(*) FROM %2.broj)").arg(izraz, ime(radna)));
    if (!q.next())
        return;
    const qint64 generacija = q.value(0).toLongLong();
    const bool imaRed = q.value(1).toLongLong() > 0;
    q.finish();
    izvrsi(v, (imaRed ? QStringLiteral("UPDATE %1.broj SET Generacija = %2")
                      : QStringLiteral("INSERT INTO %1.broj (Generacija) VALUES (%2)"))
                  .arg(ime(radna)).arg(generacija));
}

// The kept sums made whole in the scratch database `radna`, which nothing
// else writes, on a connection of the restore's: a kind the file brought
// whole (Shema::celiZbiroviFajla) is kept as it came, every other one is
// counted anew there (Shema::izbrojRadnu), how far told as the stage
// "brojanje zbirova".
void zbiroviRadne(const PostavkeVeze& veza, const QString& radna, const Plan& plan, Faze& faze)
{
    QHash<QString, QStringList> tabele;
    for (const QByteArray& t : plan.tabele) {
        QStringList& kolone = tabele[QString::fromUtf8(t)];
        for (const QByteArray& k : plan.kolone.value(t))
            kolone << QString::fromUtf8(k);
    }
    const Veza naziv(imeVeze("zbirovi"));
    const Baza::VezaVracanja svoja(naziv.ime);
    const QSqlDatabase db = otvoriVezuPonavljanja(naziv.ime, veza, radna);
    const QStringList cele = Shema::celiZbiroviFajla(db, tabele);
    QStringList broje;
    for (const QString& v : Shema::vrsteZbirova())
        if (!cele.contains(v))
            broje << v;
    const Shema::Korak korak = faze.korak();
    Shema::izbrojRadnu(db, broje, [&](int procenat) { korak(QStringLiteral("brojanje zbirova"), procenat); });
    // Every kind whole now: the file's marks (a backup taken while a count
    // ran) would have the tills count it again after the swap.
    izvrsi(db, QStringLiteral("DELETE FROM zbirovi_brojanje"));
}

QString porukaZakljucano()
{
    return QStringLiteral("druga kasa upravo radi sa bazom (otvoren račun ili izveštaj), pa zamena nije mogla da"
                          " sačeka; pokušajte ponovo kada kase završe");
}

} // namespace

QSqlDatabase otvoriVezuVracanja(const QString& naziv, const PostavkeVeze& veza)
{
    QSqlDatabase v = Baza::otvori(naziv, veza);
    // Another till's open transaction holds its tables: the swap gives up
    // after a few seconds rather than freeze the restore.
    izvrsi(v, QStringLiteral("SET SESSION lock_wait_timeout = %1, innodb_lock_wait_timeout = %1").arg(CEKANJE_ZAMENE));
    return v;
}

QSqlDatabase otvoriVezuPonavljanja(const QString& naziv, const PostavkeVeze& veza, const QString& baza)
{
    PostavkeVeze p = veza;
    p.baza = baza;
    QSqlDatabase u = Baza::otvori(naziv, p);
    Baza::jednaNaredba(u);
    return u;
}

bool jeDump(const QString& fajl)
{
    QFile f;
    return FajlSpolja::otvoriObican(f, fajl) && zaglavlje(f.read(4096));
}

QString bazaDumpa(const QString& fajl)
{
    QFile f;
    return FajlSpolja::otvoriObican(f, fajl) ? bazaZaglavlja(f.read(4096)) : QString();
}

QString pitanjeVracanja(const QString& fajl, const QString& baza)
{
    QString t = QStringLiteral("Vratiti bazu iz backup-a \"%1\"? Sve sadašnje promene biće zamenjene.").arg(fajl);
    const QString izvor = bazaDumpa(fajl);
    if (!izvor.isEmpty() && izvor.compare(baza, Qt::CaseInsensitive) != 0)
        t = QStringLiteral("Backup je napravljen iz baze \"%1\", a ne iz baze \"%2\". ").arg(izvor, baza) + t;
    return t;
}

QString imeBraveVracanja(const QString& baza) { return imeBrave(baza); }

QString oznakaVracanja() { return QStringLiteral("quelmari: vracanje backup-a"); }

Rezultat vrati(const QSqlDatabase& db, const QString& fajl, const Napredak& napredak)
{
    return vrati(postavke(db), fajl, napredak);
}

Rezultat vrati(const PostavkeVeze& veza, const QString& fajl, const Napredak& napredak)
{
    Rezultat r;
    r.fajl = fajl;
    const auto neuspeh = [&](const QString& razlog) {
        r.ok = false;
        r.greska = QStringLiteral("Backup \"%1\" nije vraćen: %2. Baza nije promenjena.")
                       .arg(QFileInfo(fajl).fileName(), razlog);
        return r;
    };
    QFile f;
    if (QString g; !FajlSpolja::otvoriObican(f, fajl, &g))
        return neuspeh(g);
    // The file restored is the file checked to its last byte: its ends were
    // checked at this size, and a file that grew or shrank while it was
    // read (for its check, or for its rows) is refused.
    const qint64 velicina = f.size();
    Plan plan;
    Faze faze(napredak, velicina);
    qsizetype preskoci = 0;

    const QString ziva = veza.baza;
    const QString radna = ziva + QStringLiteral("_#vracanje");
    const QString stara = ziva + QStringLiteral("_#stari");
    QString razlog;
    bool zamenjeno = false;
    {
        const Veza naziv(imeVeze("zamena"));
        const Baza::VezaVracanja svoja(naziv.ime);
        QSqlDatabase v;
        std::optional<BravaVracanja> brava;
        bool zakljucano = false;
        bool radnaNapravljena = false;
        bool staraNapravljena = false;
        bool bezOkidaca = false;
        bool oznacenoBez = false;
        bool brojanja = false;
        try {
            v = otvoriVezuVracanja(naziv.ime, veza);
            // One restore of a database at a time.
            QSqlQuery l = izvrsi(v, QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(tekst(v, imeBrave(ziva))));
            zakljucano = l.next() && l.value(0).toInt() == 1;
            if (!zakljucano)
                odbij(QStringLiteral("drugo vraćanje backup-a je u toku"));
            // The other tills held off from the user's confirmation to the
            // end (bekap_brava.h): the file's check too, or what a till
            // saved while the file was read would be dropped by the swap.
            faze.faza("čekanje da kase završe upis", false);
            brava.emplace(veza);
            preskoci = proveriKrajeve(f);
            faze.faza("provera fajla", true);
            plan = proveriFajl(f, preskoci, [&faze](qint64 bajtova) { faze.procitano(bajtova); });
            if (f.size() != velicina)
                odbij(QStringLiteral("fajl je promenjen dok je proveravan"));
            proveriPaket(v, plan);
            ocistiOstatke(v, ziva, radna, stara);
            napraviBazu(v, radna);
            radnaNapravljena = true;
            ponovi(veza, radna, f, preskoci, velicina, plan, faze);

            // What came in: each of the file's tables with its rows.
            faze.faza("provera redova", false);
            const QStringList dosle = tabeleBaze(v, radna);
            for (const QByteArray& t : plan.tabele) {
                const QString tabela = QString::fromUtf8(t);
                if (tabela == Baza::TABELA_VRACANJA)
                    continue;   // its rows skipped, the table never swapped
                if (!dosle.contains(tabela))
                    odbij(QStringLiteral("tabela %1 nije napravljena").arg(tabela));
                QSqlQuery q = izvrsi(v, QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(ime(radna), ime(tabela)));
                const qint64 ima = q.next() ? q.value(0).toLongLong() : -1;
                if (ima != plan.redova.value(t))
                    odbij(QStringLiteral("tabela %1 ima %2 redova, a fajl %3").arg(tabela).arg(ima).arg(plan.redova.value(t)));
            }

            // The running tills' state is the live database's, not the
            // file's (tabeleKasa).
            for (const QByteArray& t : tabeleKasa())
                prenesiZive(v, ziva, radna, QString::fromUtf8(t));
            spojiBrojace(v, ziva, radna);
            novaGeneracija(v, ziva, radna);

            // The kept sums: those the file brought whole kept, the others
            // counted anew, in the scratch database, which nothing else
            // writes -- the tills meet no count after the swap.
            faze.faza("provera zbirova", false);
            zbiroviRadne(veza, radna, plan, faze);

            // The swap: every live table out, every restored one in, in one
            // statement.
            faze.faza("zamena tabela", false);
            napraviBazu(v, stara);
            staraNapravljena = true;
            const QStringList okidaci = okidaciBaze(v, ziva);
            QStringList premestanja;
            const QStringList zive = tabeleBaze(v, ziva);
            for (const QString& t : zive)
                premestanja << QStringLiteral("%1.%3 TO %2.%3").arg(ime(ziva), ime(stara), ime(t));
            for (const QString& t : dosle)
                premestanja << QStringLiteral("%1.%3 TO %2.%3").arg(ime(radna), ime(ziva), ime(t));
            // Nothing another till wrote may be left behind by the swap.
            if (!brava->drzi())
                odbij(QStringLiteral("veza koja je držala druge kase van baze je prekinuta"));
            // The kept sums: before a trigger goes, both databases get the
            // mark that the triggers are down (Shema::BEZ_OKIDACA), under
            // every kind's count lock (no till counts what is about to be
            // replaced); it goes once the triggers are back, before the
            // locks.  Killed from here on, the restore leaves it with the
            // locks free: every till's action refuses until a running
            // till's look has made the triggers again and deleted it, so
            // nothing is written past a sum and nothing is counted (the
            // live sums as they were, the restored ones whole from before
            // the swap).  (A count under way at another till gives way
            // between two of its slices once it sees this restore's lock.)
            // From here on this session holds what keeps every till from
            // writing (the kinds' locks under the mark), and it is never
            // idle but for a moment between two statements: a restore that
            // goes silent (its till powered off) lets the locks go within
            // ZIVOT seconds, as its lock's session does, and a running
            // till's look then makes the triggers again.
            izvrsi(v, QStringLiteral("SET SESSION wait_timeout = %1").arg(ZIVOT));
            if (!Shema::zauzmiBrojanja(v, CEKANJE_KASA))
                odbij(QStringLiteral("zbirovi se upravo broje na drugoj kasi"));
            brojanja = true;
            // A new server's database has no marks' table (nor triggers,
            // nor sums): only the restored one is marked.
            if (zive.contains(QStringLiteral("zbirovi_brojanje"), Qt::CaseInsensitive)) {
                Shema::oznaciBezOkidaca(v, ziva);
                oznacenoBez = true;
            }
            Shema::oznaciBezOkidaca(v, radna);
            bezOkidaca = !okidaci.isEmpty();
            try {
                for (const QString& o : okidaci)
                    izvrsi(v, QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(ime(ziva), ime(o)));
                if (BekapPosao::detalj::tackaVracanja)
                    BekapPosao::detalj::tackaVracanja(QStringLiteral("okidaci obrisani"));
                izvrsi(v, QStringLiteral("RENAME TABLE ") + premestanja.join(QStringLiteral(", ")));
            } catch (const BazaGreska& e) {
                odbij(e.zakljucavanje() ? porukaZakljucano()
                                        : QStringLiteral("zamena tabela nije uspela (%1)").arg(e.poruka()));
            }
            zamenjeno = true;
            bezOkidaca = false;
            oznacenoBez = false;
            if (BekapPosao::detalj::tackaVracanja)
                BekapPosao::detalj::tackaVracanja(QStringLiteral("tabele zamenjene"));
            // The triggers, each under the lock of its kind taken before the
            // drop; the sums swapped in are whole: nothing marked, nothing
            // counted.  Then the mark that they were down goes (it came in
            // with the scratch database), still under the kinds' locks and
            // before the tills are let go.  Killed before this, the restore
            // leaves the mark to a running till's look.
            Shema::obnoviOkidace(v, {}, true, true);
            if (BekapPosao::detalj::tackaVracanja)
                BekapPosao::detalj::tackaVracanja(QStringLiteral("okidaci napravljeni"));
            Shema::skiniBezOkidaca(v);
            brava.reset();
            Shema::pustiBrojanja(v);
            brojanja = false;
            if (BekapPosao::detalj::tackaVracanja)
                BekapPosao::detalj::tackaVracanja(QStringLiteral("zbirovi izbrojani"));
        } catch (const Odbijanje& o) {
            razlog = o.razlog;
        } catch (const BazaGreska& e) {
            razlog = e.poruka();
        }
        // The live tables get back their triggers (a swap that failed), the
        // scratch databases this restore made go.
        try {
            // Nothing was written since the mark: the live sums as they were.
            if (bezOkidaca || oznacenoBez)
                Shema::obnoviOkidace(v, {}, true, true);
            if (oznacenoBez)
                Shema::skiniBezOkidaca(v);
            if (radnaNapravljena)
                izvrsi(v, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ime(radna)));
            if (staraNapravljena)
                izvrsi(v, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ime(stara)));
            brava.reset();
            if (brojanja)
                Shema::pustiBrojanja(v);
            // What a failed restore left marked (its marks, a killed one's
            // leftovers) counted with the tills selling.
            if (!zamenjeno && v.isOpen())
                Shema::dovrsiBrojanja(v);
            if (zakljucano)
                izvrsi(v, QStringLiteral("DO RELEASE_LOCK(%1)").arg(tekst(v, imeBrave(ziva))));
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
