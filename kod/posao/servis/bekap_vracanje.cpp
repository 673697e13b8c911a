// Restore of a backup.  A restore replaces the whole database with the
// file's contents or changes nothing:
//
// 1. The file is checked whole before anything is touched: the dump tool's
//    header and its closing line (a file cut anywhere lacks it), valid
//    UTF-8, every statement of a form the backup's own dump writes (session
//    SET of a few known variables, DROP TABLE IF EXISTS, CREATE TABLE with
//    plain options, LOCK/UNLOCK TABLES, ALTER TABLE ... DISABLE/ENABLE
//    KEYS, INSERT INTO ... VALUES of literals only), no name of another
//    database, no file read, no client command.  Every table of the schema
//    must be in it.
// 2. It is replayed on a connection of its own into a scratch database
//    beside the live one (`<db>_vracanje`; the program's account may make
//    `<db>_...` databases), so the dump's session statements and table
//    locks never reach the till's connection.
// 3. What came in is compared: the file's tables and no other, plain
//    tables of a local engine, each with as many rows as the file holds.
// 4. Only then is it swapped in as one step: one RENAME TABLE moves every
//    live table into `<db>_stari` and every restored one into the live
//    database (all or none).  The triggers of the stock balance and the
//    time view cannot move between databases, so they are dropped right
//    before the swap and made again after it with their sums counted anew
//    (Shema::obnoviOkidace) -- also when the swap fails.
//
// On any refusal or failure the scratch databases are dropped and the
// message names what was wrong and says that the database did not change.

#include "kod/posao/servis/bekap_posao.h"

#include "kod/baza/shema.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace BekapPosao {

namespace {

bool razmak(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool deoImena(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
        || static_cast<unsigned char>(c) >= 0x80;
}

bool cifra(char c) { return c >= '0' && c <= '9'; }

// Whether `s` holds `t` at `i` (without copying).
bool na(const QByteArray& s, qsizetype i, const char* t)
{
    const qsizetype d = qsizetype(std::strlen(t));
    return i + d <= s.size() && std::memcmp(s.constData() + i, t, size_t(d)) == 0;
}

// "-- " (two dashes and a blank or the line end) or "#": a comment to the
// line end, as the server reads it.
bool komentarLinije(const QByteArray& s, qsizetype i)
{
    if (s.at(i) == '#')
        return true;
    return s.at(i) == '-' && i + 1 < s.size() && s.at(i + 1) == '-' && (i + 2 == s.size() || razmak(s.at(i + 2)));
}

// "/*!40101" or "/*M!100616": a comment whose text the server runs.  The
// length of the marker, 0 for any other place.
qsizetype izvrsniKomentar(const QByteArray& s, qsizetype i)
{
    if (s.at(i) != '/')
        return 0;
    qsizetype k;
    if (na(s, i, "/*!"))
        k = i + 3;
    else if (na(s, i, "/*M!"))
        k = i + 4;
    else
        return 0;
    while (k < s.size() && cifra(s.at(k)))
        ++k;
    return k - i;
}

// The dump tool's first line since MariaDB 10.11.8: read by its own client
// only, a comment for the server.
const char* const PESAK = "/*M!999999\\- enable the sandbox mode */";

struct Naredba {
    qsizetype od = 0;
    qsizetype duzina = 0;
    int linija = 0;
};

struct Odbijanje {
    QString razlog;
};

[[noreturn]] void odbij(const QString& razlog) { throw Odbijanje{razlog}; }

QString linijaNaredbe(int linija) { return QStringLiteral("naredba u liniji %1").arg(linija); }

// Splits the file at the semicolons outside quotes and comments.  Comments
// between statements are dropped; a file that ends inside a quote, a
// comment or a statement is refused.
QList<Naredba> podeli(const QByteArray& s)
{
    QList<Naredba> r;
    const qsizetype n = s.size();
    qsizetype i = 0;
    int linija = 1;
    const auto doKrajaKomentara = [&](qsizetype od) {
        const qsizetype k = s.indexOf("*/", od);
        if (k < 0)
            odbij(QStringLiteral("fajl se prekida usred komentara (linija %1)").arg(linija));
        linija += int(std::count(s.constData() + i, s.constData() + k, '\n'));
        i = k + 2;
    };
    for (;;) {
        while (i < n) {
            const char c = s.at(i);
            if (razmak(c)) {
                linija += c == '\n';
                ++i;
            } else if (komentarLinije(s, i)) {
                while (i < n && s.at(i) != '\n')
                    ++i;
            } else if (na(s, i, PESAK)) {
                i += qsizetype(std::strlen(PESAK));
            } else if (na(s, i, "/*") && izvrsniKomentar(s, i) == 0) {
                doKrajaKomentara(i + 2);
            } else {
                break;
            }
        }
        if (i >= n)
            return r;
        const qsizetype od = i;
        const int pocetak = linija;
        char navodnik = 0;
        bool izvrsni = false;
        for (; i < n; ++i) {
            const char c = s.at(i);
            linija += c == '\n';
            if (navodnik) {
                if (c == '\\' && navodnik != '`') {
                    ++i;
                    linija += i < n && s.at(i) == '\n';
                } else if (c == navodnik) {
                    if (i + 1 < n && s.at(i + 1) == navodnik)
                        ++i;
                    else
                        navodnik = 0;
                }
                continue;
            }
            if (c == '\'' || c == '"' || c == '`') {
                navodnik = c;
            } else if (komentarLinije(s, i)) {
                while (i + 1 < n && s.at(i + 1) != '\n')
                    ++i;
            } else if (c == '/' && i + 1 < n && s.at(i + 1) == '*') {
                if (const qsizetype m = izvrsniKomentar(s, i)) {
                    if (izvrsni)
                        odbij(linijaNaredbe(pocetak) + QStringLiteral(" ima komentar u komentaru"));
                    izvrsni = true;
                    i += m - 1;
                } else {
                    doKrajaKomentara(i + 2);
                    --i;
                }
            } else if (izvrsni && c == '*' && i + 1 < n && s.at(i + 1) == '/') {
                izvrsni = false;
                ++i;
            } else if (c == ';') {
                if (izvrsni)
                    odbij(linijaNaredbe(pocetak) + QStringLiteral(" ima \";\" u komentaru"));
                break;
            }
        }
        if (i >= n)
            odbij(QStringLiteral("fajl se prekida usred naredbe (linija %1)").arg(pocetak));
        r.append(Naredba{od, i - od, pocetak});
        ++i;
    }
}

// The words of a statement as the server reads them.
enum class Vrsta { Rec, Ime, Tekst, Broj, Promenljiva, Znak };
struct Token {
    Vrsta vrsta;
    QByteArray tekst;   // a word, a name without its backquotes, a sign; text and numbers as written
};

QList<Token> tokeni(const QByteArray& s)
{
    QList<Token> r;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = s.at(i);
        if (razmak(c)) {
            ++i;
        } else if (komentarLinije(s, i)) {
            while (i < n && s.at(i) != '\n')
                ++i;
        } else if (const qsizetype m = izvrsniKomentar(s, i)) {
            i += m;
        } else if (na(s, i, "/*")) {
            const qsizetype k = s.indexOf("*/", i + 2);
            i = k < 0 ? n : k + 2;
        } else if (na(s, i, "*/")) {
            i += 2;
        } else if (c == '\'' || c == '"') {
            const qsizetype od = i++;
            while (i < n) {
                if (s.at(i) == '\\') {
                    i += 2;
                } else if (s.at(i) == c) {
                    if (i + 1 < n && s.at(i + 1) == c)
                        i += 2;
                    else
                        break;
                } else {
                    ++i;
                }
            }
            i = std::min(i + 1, n);
            r.append({Vrsta::Tekst, s.mid(od, i - od)});
        } else if (c == '`') {
            QByteArray ime;
            for (++i; i < n; ++i) {
                if (s.at(i) == '`') {
                    if (i + 1 < n && s.at(i + 1) == '`') {
                        ime += '`';
                        ++i;
                        continue;
                    }
                    break;
                }
                ime += s.at(i);
            }
            ++i;
            r.append({Vrsta::Ime, ime});
        } else if (c == '@') {
            const qsizetype od = i++;
            while (i < n && (s.at(i) == '@' || s.at(i) == '.' || deoImena(s.at(i))))
                ++i;
            r.append({Vrsta::Promenljiva, s.mid(od, i - od)});
        } else if (cifra(c) || (c == '.' && i + 1 < n && cifra(s.at(i + 1)))) {
            const qsizetype od = i;
            if (na(s, i, "0x") || na(s, i, "0X")) {
                i += 2;
                while (i < n && std::isxdigit(static_cast<unsigned char>(s.at(i))))
                    ++i;
            } else {
                while (i < n && cifra(s.at(i)))
                    ++i;
                if (i < n && s.at(i) == '.')
                    for (++i; i < n && cifra(s.at(i));)
                        ++i;
                if (i + 1 < n && (s.at(i) == 'e' || s.at(i) == 'E')
                    && (cifra(s.at(i + 1)) || ((s.at(i + 1) == '-' || s.at(i + 1) == '+') && i + 2 < n && cifra(s.at(i + 2))))) {
                    i += 2;
                    while (i < n && cifra(s.at(i)))
                        ++i;
                }
            }
            // "1abc" is a name to the server.
            const bool rec = i < n && deoImena(s.at(i));
            while (i < n && deoImena(s.at(i)))
                ++i;
            r.append({rec ? Vrsta::Rec : Vrsta::Broj, s.mid(od, i - od)});
        } else if (deoImena(c)) {
            const qsizetype od = i;
            while (i < n && deoImena(s.at(i)))
                ++i;
            r.append({Vrsta::Rec, s.mid(od, i - od)});
        } else {
            r.append({Vrsta::Znak, QByteArray(1, c)});
            ++i;
        }
    }
    return r;
}

// The session variables the dump sets around its statements.
const QSet<QByteArray>& promenljiveSesije()
{
    static const QSet<QByteArray> s{"character_set_client", "character_set_results", "collation_connection",
                                    "time_zone", "unique_checks", "foreign_key_checks", "sql_mode",
                                    "sql_notes", "note_verbosity"};
    return s;
}

// Words that never stand in a statement of the dump: they read files or
// other tables, or put a table's data outside the database.
const QSet<QByteArray>& zabranjeneReci()
{
    static const QSet<QByteArray> s{"select", "load_file", "infile", "outfile", "dumpfile", "sleep", "benchmark",
                                    "directory", "connection", "union", "database", "schema", "use", "grant",
                                    "trigger", "procedure", "function", "event", "view"};
    return s;
}

const QSet<QByteArray>& opcijeTabele()
{
    static const QSet<QByteArray> s{"engine", "auto_increment", "default", "charset", "character", "set",
                                    "collate", "comment", "row_format", "page_checksum", "transactional",
                                    "stats_persistent", "stats_auto_recalc", "stats_sample_pages", "key_block_size",
                                    "pack_keys", "checksum", "min_rows", "max_rows", "avg_row_length",
                                    "delay_key_write"};
    return s;
}

const QSet<QByteArray>& masine()
{
    static const QSet<QByteArray> s{"innodb", "aria", "myisam", "memory"};
    return s;
}

// Reads the tokens of one statement against the forms of the dump.
class Citac {
public:
    explicit Citac(const QList<Token>& t) : m_t(t) {}
    bool kraj() const { return m_i >= m_t.size(); }
    const Token* tren() const { return kraj() ? nullptr : &m_t.at(m_i); }
    bool rec(const char* r)
    {
        if (kraj() || m_t.at(m_i).vrsta != Vrsta::Rec || m_t.at(m_i).tekst.toLower() != r)
            return false;
        ++m_i;
        return true;
    }
    bool znak(char z)
    {
        if (kraj() || m_t.at(m_i).vrsta != Vrsta::Znak || m_t.at(m_i).tekst.at(0) != z)
            return false;
        ++m_i;
        return true;
    }
    // A table's name (in backquotes or bare), lower case as the server keeps it.
    bool ime(QByteArray* ime)
    {
        if (kraj() || (m_t.at(m_i).vrsta != Vrsta::Ime && m_t.at(m_i).vrsta != Vrsta::Rec))
            return false;
        *ime = m_t.at(m_i++).tekst.toLower();
        return !ime->isEmpty();
    }
    // One literal: text, a number (with its sign), NULL, a hex or bit
    // literal, a text with its character set ("_binary '...'").
    bool literal()
    {
        if (znak('-') || znak('+'))
            return !kraj() && m_t.at(m_i++).vrsta == Vrsta::Broj;
        if (kraj())
            return false;
        const Token& t = m_t.at(m_i);
        if (t.vrsta == Vrsta::Tekst || t.vrsta == Vrsta::Broj) {
            ++m_i;
            return true;
        }
        if (t.vrsta != Vrsta::Rec)
            return false;
        const QByteArray r = t.tekst.toLower();
        if (r == "null" || r == "true" || r == "false") {
            ++m_i;
            return true;
        }
        if ((r.startsWith('_') || r == "x" || r == "b") && m_i + 1 < m_t.size()
            && m_t.at(m_i + 1).vrsta == Vrsta::Tekst) {
            m_i += 2;
            return true;
        }
        return false;
    }
    // The rest of the statement, whatever it holds (in parentheses: to the
    // matching one).
    bool zagrade()
    {
        if (!znak('('))
            return false;
        for (int dubina = 1; !kraj(); ++m_i) {
            const Token& t = m_t.at(m_i);
            if (t.vrsta == Vrsta::Znak && t.tekst == "(")
                ++dubina;
            else if (t.vrsta == Vrsta::Znak && t.tekst == ")" && --dubina == 0) {
                ++m_i;
                return true;
            }
        }
        return false;
    }
    int polozaj() const { return m_i; }
    void vrati(int i) { m_i = i; }

private:
    const QList<Token>& m_t;
    int m_i = 0;
};

// What a file holds after its check.
struct Plan {
    QList<Naredba> naredbe;
    QList<QByteArray> tabele;            // in the order the file makes them
    QHash<QByteArray, qint64> redova;    // rows the file puts in each
};

// "SET @a=@@b, SQL_MODE='...'" or "SET NAMES utf8mb4": user variables and
// the dump's session variables, one plain value each.
bool podesavanje(Citac& c)
{
    if (!c.rec("set"))
        return false;
    if (c.rec("names")) {
        const Token* t = c.tren();
        if (!t || (t->vrsta != Vrsta::Rec && t->vrsta != Vrsta::Tekst))
            return false;
        c.vrati(c.polozaj() + 1);
        if (c.rec("collate")) {
            t = c.tren();
            if (!t || (t->vrsta != Vrsta::Rec && t->vrsta != Vrsta::Tekst))
                return false;
            c.vrati(c.polozaj() + 1);
        }
        return c.kraj();
    }
    do {
        const Token* cilj = c.tren();
        if (!cilj)
            return false;
        const bool korisnicka = cilj->vrsta == Vrsta::Promenljiva && !cilj->tekst.startsWith("@@")
            && !cilj->tekst.contains('.');
        if (!korisnicka && !(cilj->vrsta == Vrsta::Rec && promenljiveSesije().contains(cilj->tekst.toLower())))
            return false;
        c.vrati(c.polozaj() + 1);
        if (!c.znak('='))
            return false;
        const Token* v = c.tren();
        if (!v || v->vrsta == Vrsta::Znak || v->vrsta == Vrsta::Ime)
            return false;
        c.vrati(c.polozaj() + 1);
    } while (c.znak(','));
    return c.kraj();
}

// The table options after CREATE TABLE's parentheses.
bool opcije(Citac& c)
{
    while (!c.kraj()) {
        const Token* t = c.tren();
        if (t->vrsta != Vrsta::Rec || !opcijeTabele().contains(t->tekst.toLower()))
            return false;
        const QByteArray ime = t->tekst.toLower();
        c.vrati(c.polozaj() + 1);
        if (ime == "default")
            continue;
        if (ime == "character" && !c.rec("set"))
            return false;
        c.znak('=');
        const Token* v = c.tren();
        if (!v || v->vrsta == Vrsta::Znak || v->vrsta == Vrsta::Ime || v->vrsta == Vrsta::Promenljiva)
            return false;
        if (ime == "engine" && !masine().contains(v->tekst.toLower()))
            return false;
        c.vrati(c.polozaj() + 1);
    }
    return true;
}

// One statement against the forms of the dump; adds what it makes to `plan`.
void proveri(const QByteArray& tekst, int linija, Plan& plan)
{
    {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString probni = utf8(tekst);
        Q_UNUSED(probni);
        if (utf8.hasError())
            odbij(linijaNaredbe(linija) + QStringLiteral(" nije tekst u UTF-8"));
    }
    const QList<Token> t = tokeni(tekst);
    const QString prikaz = QString::fromUtf8(tekst.simplified().left(80));
    const auto nije = [&](const QString& zasto) { odbij(linijaNaredbe(linija) + zasto + QStringLiteral(": ") + prikaz); };
    if (!t.isEmpty() && t.first().vrsta == Vrsta::Rec && t.first().tekst.toLower() == "load")
        nije(QStringLiteral(" učitava fajl (LOAD DATA)"));
    for (const Token& k : t) {
        if ((k.vrsta == Vrsta::Znak && k.tekst == ".") || (k.vrsta == Vrsta::Promenljiva && k.tekst.contains('.')))
            nije(QStringLiteral(" imenuje drugu bazu"));
        if (k.vrsta == Vrsta::Rec && zabranjeneReci().contains(k.tekst.toLower()))
            nije(QStringLiteral(" nije naredba backup-a"));
    }
    Citac c(t);
    QByteArray ime;
    if (podesavanje(c))
        return;
    c.vrati(0);
    if (c.rec("drop")) {
        if (c.rec("table") && c.rec("if") && c.rec("exists")) {
            do {
                if (!c.ime(&ime))
                    break;
                plan.tabele.removeAll(ime);
                plan.redova.remove(ime);
            } while (c.znak(','));
            if (c.kraj())
                return;
        }
    } else if (c.rec("create")) {
        if (c.rec("table") && c.ime(&ime) && c.zagrade() && opcije(c)) {
            if (plan.tabele.contains(ime))
                nije(QStringLiteral(" pravi tabelu koja već postoji"));
            plan.tabele.append(ime);
            plan.redova.insert(ime, 0);
            return;
        }
    } else if (c.rec("lock")) {
        if (c.rec("tables")) {
            do {
                if (!c.ime(&ime) || !c.rec("write"))
                    break;
            } while (c.znak(','));
            if (c.kraj())
                return;
        }
    } else if (c.rec("unlock")) {
        if (c.rec("tables") && c.kraj())
            return;
    } else if (c.rec("alter")) {
        if (c.rec("table") && c.ime(&ime) && (c.rec("disable") || c.rec("enable")) && c.rec("keys") && c.kraj())
            return;
    } else if (c.rec("insert")) {
        if (c.rec("into") && c.ime(&ime)) {
            if (!plan.tabele.contains(ime))
                nije(QStringLiteral(" unosi u tabelu koju fajl ne pravi"));
            const int kolone = c.polozaj();
            if (c.znak('(')) {
                QByteArray kolona;
                do {
                    if (!c.ime(&kolona))
                        nije(QStringLiteral(" nije naredba backup-a"));
                } while (c.znak(','));
                if (!c.znak(')'))
                    nije(QStringLiteral(" nije naredba backup-a"));
            } else {
                c.vrati(kolone);
            }
            if (c.rec("values")) {
                qint64 redovi = 0;
                do {
                    if (!c.znak('('))
                        nije(QStringLiteral(" unosi nešto drugo osim vrednosti"));
                    do {
                        if (!c.literal())
                            nije(QStringLiteral(" unosi nešto drugo osim vrednosti"));
                    } while (c.znak(','));
                    if (!c.znak(')'))
                        nije(QStringLiteral(" unosi nešto drugo osim vrednosti"));
                    ++redovi;
                } while (c.znak(','));
                if (c.kraj()) {
                    plan.redova[ime] += redovi;
                    return;
                }
            }
        }
    }
    nije(QStringLiteral(" nije naredba backup-a"));
}

// The whole file checked: header, closing line, UTF-8, every statement.
Plan proveriFajl(const QByteArray& s)
{
    if (s.isEmpty())
        odbij(QStringLiteral("fajl je prazan"));
    // The header within the first lines (after the sandbox line).
    {
        bool zaglavlje = false;
        qsizetype od = 0;
        for (int i = 0; i < 3 && od < s.size() && !zaglavlje; ++i) {
            qsizetype k = s.indexOf('\n', od);
            if (k < 0)
                k = s.size();
            const QByteArray l = s.mid(od, k - od);
            zaglavlje = l.startsWith("-- MariaDB dump") || l.startsWith("-- MySQL dump");
            od = k + 1;
        }
        if (!zaglavlje)
            odbij(QStringLiteral("to nije backup ovog programa (nema zaglavlja \"-- MariaDB dump\")"));
    }
    {
        qsizetype k = s.size();
        while (k > 0 && razmak(s.at(k - 1)))
            --k;
        const qsizetype od = s.lastIndexOf('\n', k - 1) + 1;
        if (!s.mid(od, k - od).startsWith("-- Dump completed"))
            odbij(QStringLiteral("fajl nije ceo, nema završne linije \"-- Dump completed\""));
    }
    Plan plan;
    plan.naredbe = podeli(s);
    for (const Naredba& n : plan.naredbe)
        proveri(s.mid(n.od, n.duzina), n.linija, plan);
    QStringList nema;
    for (const QString& t : Shema::imenaTabela())
        if (!plan.tabele.contains(t.toLower().toUtf8()))
            nema << t;
    if (!nema.isEmpty())
        odbij(QStringLiteral("u fajlu nema tabela %1").arg(nema.join(QStringLiteral(", "))));
    return plan;
}

QString ime(const QString& s)
{
    QString r = s;
    return QLatin1Char('`') + r.replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

// A statement on the restore's own connection, never run again: after a
// dropped connection its default database is not the scratch one.
QSqlQuery izvrsi(const QSqlDatabase& v, const QString& sql)
{
    QSqlQuery q(v);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        Baza::baci(q.lastError(), sql);
    return q;
}

QStringList tabeleBaze(const QSqlDatabase& v, const QString& baza, QStringList* drugo = nullptr)
{
    QSqlQuery q = izvrsi(v, QStringLiteral("SELECT TABLE_NAME, TABLE_TYPE, ENGINE FROM information_schema.TABLES"
                                           " WHERE TABLE_SCHEMA = %1 ORDER BY TABLE_NAME")
                                .arg(Baza::detalj::literal(v, baza)));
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

} // namespace

bool jeDump(const QString& fajl)
{
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    for (int i = 0; i < 3 && !f.atEnd(); ++i) {
        const QByteArray l = f.readLine();
        if (l.startsWith("-- MariaDB dump") || l.startsWith("-- MySQL dump"))
            return true;
    }
    return false;
}

Rezultat vrati(const QSqlDatabase& db, const QString& fajl)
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
    // The file as it lies on the disk, not copied into memory.
    const qint64 velicina = f.size();
    const uchar* mapa = velicina > 0 ? f.map(0, velicina) : nullptr;
    if (velicina > 0 && !mapa)
        return neuspeh(QStringLiteral("fajl se ne može pročitati (%1)").arg(f.errorString()));
    const QByteArray s = QByteArray::fromRawData(reinterpret_cast<const char*>(mapa), velicina);
    Plan plan;
    try {
        plan = proveriFajl(s);
    } catch (const Odbijanje& o) {
        return neuspeh(o.razlog);
    }

    const QString ziva = db.databaseName();
    const QString radna = ziva + QStringLiteral("_vracanje");
    const QString stara = ziva + QStringLiteral("_stari");
    const QString imeVeze = QStringLiteral("vracanje-%1").arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    QString razlog;
    bool zamenjeno = false;
    {
        QSqlDatabase v = QSqlDatabase::cloneDatabase(db, imeVeze);
        bool zakljucano = false;
        bool bezOkidaca = false;
        try {
            Baza::obnovi(v);
            izvrsi(v, QStringLiteral("SET SESSION lock_wait_timeout = 30"));
            // One restore of a database at a time.
            QSqlQuery l = izvrsi(v, QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(Baza::detalj::literal(v, radna)));
            zakljucano = l.next() && l.value(0).toInt() == 1;
            if (!zakljucano)
                throw Odbijanje{QStringLiteral("drugo vraćanje backup-a je u toku")};
            izvrsi(v, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ime(radna)));
            izvrsi(v, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ime(stara)));
            izvrsi(v, QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(ime(radna)));
            izvrsi(v, QStringLiteral("USE %1").arg(ime(radna)));
            for (const Naredba& n : plan.naredbe) {
                QSqlQuery q(v);
                if (!q.exec(QString::fromUtf8(s.mid(n.od, n.duzina))))
                    throw Odbijanje{linijaNaredbe(n.linija) + QStringLiteral(" nije izvršena (%1)")
                                                                   .arg(q.lastError().databaseText())};
            }
            izvrsi(v, QStringLiteral("UNLOCK TABLES"));
            izvrsi(v, QStringLiteral("USE %1").arg(ime(ziva)));

            // What came in: the file's tables and no other, each with its rows.
            QStringList drugo;
            const QStringList dosle = tabeleBaze(v, radna, &drugo);
            if (!drugo.isEmpty())
                throw Odbijanje{QStringLiteral("u fajlu su i tabele koje nisu obične (%1)").arg(drugo.join(QStringLiteral(", ")))};
            for (const QByteArray& t : plan.tabele) {
                const QString tabela = QString::fromUtf8(t);
                if (!dosle.contains(tabela))
                    throw Odbijanje{QStringLiteral("tabela %1 nije napravljena").arg(tabela)};
                QSqlQuery q = izvrsi(v, QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(ime(radna), ime(tabela)));
                const qint64 ima = q.next() ? q.value(0).toLongLong() : -1;
                if (ima != plan.redova.value(t))
                    throw Odbijanje{QStringLiteral("tabela %1 ima %2 redova, a fajl %3")
                                        .arg(tabela).arg(ima).arg(plan.redova.value(t))};
            }
            if (dosle.size() != plan.tabele.size())
                throw Odbijanje{QStringLiteral("tabele vraćene nisu one iz fajla")};

            // The swap: every live table out, every restored one in, in one
            // statement.
            izvrsi(v, QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(ime(stara)));
            QStringList okidaci;
            {
                QSqlQuery q = izvrsi(v, QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS"
                                                       " WHERE TRIGGER_SCHEMA = %1").arg(Baza::detalj::literal(v, ziva)));
                while (q.next())
                    okidaci << q.value(0).toString();
            }
            QStringList premestanja;
            for (const QString& t : tabeleBaze(v, ziva))
                premestanja << QStringLiteral("%1.%3 TO %2.%3").arg(ime(ziva), ime(stara), ime(t));
            for (const QString& t : dosle)
                premestanja << QStringLiteral("%1.%3 TO %2.%3").arg(ime(radna), ime(ziva), ime(t));
            bezOkidaca = !okidaci.isEmpty();
            for (const QString& o : okidaci)
                izvrsi(v, QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(ime(ziva), ime(o)));
            try {
                izvrsi(v, QStringLiteral("RENAME TABLE ") + premestanja.join(QStringLiteral(", ")));
            } catch (const BazaGreska& e) {
                throw Odbijanje{QStringLiteral("zamena tabela nije uspela (%1)").arg(e.poruka())};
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
        // scratch databases go.
        try {
            if (bezOkidaca) {
                izvrsi(v, QStringLiteral("USE %1").arg(ime(ziva)));
                Shema::obnoviOkidace(v);
            }
            if (zakljucano) {
                izvrsi(v, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ime(radna)));
                izvrsi(v, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ime(stara)));
                izvrsi(v, QStringLiteral("DO RELEASE_LOCK(%1)").arg(Baza::detalj::literal(v, radna)));
            }
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: posle vraćanja backup-a: %s", qPrintable(e.poruka()));
            if (razlog.isEmpty() && !zamenjeno)
                razlog = e.poruka();
        }
        v.close();
    }
    QSqlDatabase::removeDatabase(imeVeze);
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
