// The check of a file to restore (bekap_vracanje.cpp): the forms a file
// may hold and what becomes of each are in bekap_provera.h.

#include "kod/posao/servis/bekap_provera.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_znakovi.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

namespace BekapPosao::Provera {

void odbij(const QString& razlog) { throw Odbijanje{razlog}; }

QString linijaNaredbe(int linija) { return QStringLiteral("naredba u liniji %1").arg(linija); }

const QSet<QByteArray>& masine()
{
    static const QSet<QByteArray> s{"innodb", "aria", "myisam", "memory"};
    return s;
}

const QSet<QByteArray>& neobavezneTabele()
{
    static const QSet<QByteArray> s{
        // The kept sums and the changes waiting to be folded into them: a
        // kind of them the file lacks a table or a column of (an older
        // version's), or whose totals differ from the rows', is counted
        // anew from the movements, bills and items before the swap; a kind
        // the file brought whole is kept (Shema::celiZbiroviFajla).
        "lager_stanje", "kartica_robe", "kartica_mesec", "kartica_godina", "kartica_promene",
        "prodaja_minut", "prodaja_sat", "prodaja_dan", "prodaja_mesec", "promet_stolova",
        "promet_stolova_robe", "promet_stolova_robe_mesec", "promet_stola_stavke", "promet_stola_stavke_mesec",
        "promet_operatera", "prodaja_promene", "prodaja_racuni_promene",
        // The marks of counts of those sums under way: a kind the file
        // marks is counted anew (a file without them, every kind); the
        // restore marks its own.
        "zbirovi_brojanje",
        // The receipts delivered, kept for their repeat: without them a
        // bill paid before is refused a repeat ("not issued here"), never
        // sent a receipt built anew.
        "isporuceni_racun",
        // The journal of receipts whose bill the database did not record:
        // a journal, not the bills; the tills' own files keep their lines.
        "naplata_dnevnik",
        // Its rows per item: made from the journal's own rows after the
        // rows come in (Shema::stavkeDnevnika), when a file made before
        // them lacks them.
        "naplata_dnevnik_stavke",
        // The gateway folders' claims: the running tills' (tabeleKasa).
        "zauzece_foldera",
        // The deletion log's archive: a file without it was made before the
        // schema had it, when a site whose log was never reset had none.
        "zaduzenjestavkedelete_arhiva",
        // The restore's lock: no restore takes or swaps it (tabeleKasa).
        "brava_vracanja",
    };
    return s;
}

const QList<QByteArray>& tabeleKasa()
{
    // A claim of another moment names a till renumbered since or one that
    // no longer runs: it would refuse a running till's deliveries, and no
    // till would give it up.  (The device file counters come from both the
    // file and the live database: bekap_vracanje.cpp, spojiBrojace.)
    static const QList<QByteArray> l{"zauzece_foldera"};
    return l;
}

namespace {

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
        } else if ((c == 'x' || c == 'X' || c == 'b' || c == 'B') && i + 1 < n && s.at(i + 1) == '\'') {
            // x'4142' and b'0101', the quote right after the letter: a hex or
            // bit literal, as the server reads it (with a blank between, the
            // letter is a name, and the statement is not the dump's).  A
            // character other than its digits before the closing quote, or
            // an odd number of hex digits, and the server refuses it: read
            // as a sign that no form takes.
            const qsizetype od = i;
            const bool heks = c == 'x' || c == 'X';
            i += 2;
            while (i < n && (heks ? std::isxdigit(static_cast<unsigned char>(s.at(i))) != 0
                                  : (s.at(i) == '0' || s.at(i) == '1')))
                ++i;
            if (i < n && s.at(i) == '\'' && (!heks || (i - od) % 2 == 0)) {
                ++i;
                r.append({Vrsta::Tekst, s.mid(od, i - od)});
            } else {
                i = od + 2;
                r.append({Vrsta::Znak, s.mid(od, 2)});
            }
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
            // (Only "0x" and a hex digit start a hex literal: "0X1F" and
            // "0x" alone are names.)
            bool ime = false;
            if (na(s, i, "0x")) {
                i += 2;
                while (i < n && std::isxdigit(static_cast<unsigned char>(s.at(i))))
                    ++i;
                ime = i == od + 2;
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
            // "1abc" is a name to the server; so is ".1s" after a name
            // ("arhiva.1s": a table of another database), read as "." and
            // the name.
            const bool rec = ime || (i < n && deoImena(s.at(i)));
            if (rec && c == '.') {
                r.append({Vrsta::Znak, QByteArray(1, '.')});
                i = od + 1;
                continue;
            }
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

// The session statements the dump tool writes, byte for byte: the
// restore's connection starts with the program's own session (utf8mb4, a
// sql_mode without NO_BACKSLASH_ESCAPES or ANSI_QUOTES) and these only set
// the dump's own values or put back what they kept, so the server reads
// every later statement as the check did.  Anything else that sets the
// session is refused: a different character set or sql_mode would make the
// server end a text where the check does not.
const QSet<QByteArray>& podesavanjaDumpa()
{
    static const QSet<QByteArray> s{
        "/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */",
        "/*!40101 SET @OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS */",
        "/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */",
        "/*!40101 SET NAMES utf8mb4 */",
        "/*!40101 SET NAMES utf8 */",
        "/*!50503 SET NAMES utf8mb4 */",
        "/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE */",
        "/*!40103 SET TIME_ZONE='+00:00' */",
        "/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */",
        "/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */",
        "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */",
        "/*M!100616 SET @OLD_NOTE_VERBOSITY=@@NOTE_VERBOSITY, NOTE_VERBOSITY=0 */",
        "/*!40111 SET @OLD_SQL_NOTES=@@SQL_NOTES, SQL_NOTES=0 */",
        "/*!40101 SET @saved_cs_client     = @@character_set_client */",
        "/*!40101 SET character_set_client = utf8mb4 */",
        "/*!40101 SET character_set_client = utf8 */",
        "/*!50503 SET character_set_client = utf8mb4 */",
        "/*!40101 SET character_set_client = @saved_cs_client */",
        "/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */",
        "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */",
        "/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */",
        "/*!40014 SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS */",
        "/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */",
        "/*!40101 SET CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS */",
        "/*!40101 SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION */",
        "/*M!100616 SET NOTE_VERBOSITY=@OLD_NOTE_VERBOSITY */",
        "/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */",
    };
    return s;
}

// "/*!40000 ALTER TABLE `t` DISABLE KEYS */" (or ENABLE), as the dump
// writes it around a table's rows.
bool kljuceviDumpa(const QByteArray& t)
{
    static const QByteArray od = "/*!40000 ALTER TABLE `";
    for (const char* kraj : {"` DISABLE KEYS */", "` ENABLE KEYS */"}) {
        if (!t.startsWith(od) || !t.endsWith(kraj))
            continue;
        const QByteArray ime = t.mid(od.size(), t.size() - od.size() - qsizetype(std::strlen(kraj)));
        return !ime.isEmpty() && !ime.contains('`');
    }
    return false;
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

// The words that start a key, not a column, in CREATE TABLE's parentheses.
const QSet<QByteArray>& kljucneReci()
{
    static const QSet<QByteArray> s{"primary", "key", "index", "unique", "constraint", "foreign", "check",
                                    "fulltext", "spatial", "period", "vector"};
    return s;
}

// The variables the dump tool's trigger and routine blocks set and put
// back ("/*!50003 SET @saved_sql_mode = @@sql_mode */").
const QSet<QByteArray>& promenljiveBloka()
{
    static const QSet<QByteArray> s{"@saved_cs_client", "@saved_cs_results", "@saved_col_connection",
                                    "@saved_sql_mode", "character_set_client", "character_set_results",
                                    "collation_connection", "sql_mode"};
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
    // literal (one token: x'41'), a text with its character set
    // ("_binary '...'").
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
        if (r.startsWith('_') && m_i + 1 < m_t.size()
            && m_t.at(m_i + 1).vrsta == Vrsta::Tekst) {
            m_i += 2;
            return true;
        }
        return false;
    }
    int polozaj() const { return m_i; }
    void vrati(int i) { m_i = i; }
    const Token& at(int i) const { return m_t.at(i); }

private:
    const QList<Token>& m_t;
    int m_i = 0;
};

using Nije = std::function<void(const QString&)>;

QByteArray imeZaServer(const QByteArray& ime)
{
    QByteArray r = ime;
    return '`' + r.replace('`', "``") + '`';
}

// The columns of `kolone` the schema's table `tabela` does not know refuse
// the file, named.
void poznateKolone(const QByteArray& tabela, const QList<QByteArray>& kolone)
{
    QStringList nepoznate;
    for (const QByteArray& k : kolone) {
        try {
            Shema::kolona(QString::fromUtf8(tabela), QString::fromUtf8(k));
        } catch (const BazaGreska&) {
            nepoznate << QString::fromUtf8(k);
        }
    }
    if (!nepoznate.isEmpty())
        odbij(QStringLiteral("tabela %1 u fajlu ima kolone koje ovaj program ne poznaje (%2)")
                  .arg(QString::fromUtf8(tabela), nepoznate.join(QStringLiteral(", "))));
}

// CREATE TABLE `t` (...) after "CREATE TABLE": the table must be one the
// schema knows; of its parentheses only the columns' names and order are
// read (each column's first word; keys are passed over), nothing else of
// it counts.
void tabela(Citac& c, Plan& plan, const Nije& nije)
{
    QByteArray ime;
    if (!c.ime(&ime) || !c.znak('('))
        nije(QStringLiteral(" nije naredba backup-a"));
    if (!Shema::imenaTabela().contains(QString::fromUtf8(ime), Qt::CaseInsensitive))
        odbij(QStringLiteral("u fajlu je tabela %1 koju ovaj program ne poznaje").arg(QString::fromUtf8(ime)));
    if (plan.tabele.contains(ime))
        nije(QStringLiteral(" pravi tabelu koja već postoji"));
    QList<QByteArray> kolone;
    for (;;) {
        const Token* p = c.tren();
        if (!p)
            nije(QStringLiteral(" nije naredba backup-a"));
        if (p->vrsta == Vrsta::Ime || (p->vrsta == Vrsta::Rec && !kljucneReci().contains(p->tekst.toLower()))) {
            if (p->tekst.isEmpty())
                nije(QStringLiteral(" nije naredba backup-a"));
            for (const QByteArray& k : kolone)
                if (k.compare(p->tekst, Qt::CaseInsensitive) == 0)
                    nije(QStringLiteral(" ima kolonu dva puta"));
            kolone << p->tekst;
        }
        // To the item's end: a comma or the closing parenthesis outside
        // the item's own parentheses.
        for (int dubina = 0;; c.vrati(c.polozaj() + 1)) {
            const Token* t = c.tren();
            if (!t)
                nije(QStringLiteral(" nije naredba backup-a"));
            if (t->vrsta != Vrsta::Znak)
                continue;
            if (t->tekst == "(")
                ++dubina;
            else if (t->tekst == ")" && dubina-- == 0)
                break;
            else if (t->tekst == "," && dubina == 0)
                break;
        }
        if (c.znak(')'))
            break;
        c.znak(',');
    }
    poznateKolone(ime, kolone);
    // The table's next AUTO_INCREMENT value, kept (a plain number only).
    while (!c.kraj()) {
        if (c.rec("auto_increment")) {
            c.znak('=');
            const Token* b = c.tren();
            if (b && b->vrsta == Vrsta::Broj && std::all_of(b->tekst.cbegin(), b->tekst.cend(), cifra))
                plan.brojaci.insert(ime, b->tekst.toLongLong());
        } else {
            c.vrati(c.polozaj() + 1);
        }
    }
    plan.tabele.append(ime);
    plan.kolone.insert(ime, kolone);
    plan.redova.insert(ime, 0);
}

// INSERT INTO `t` [(columns)] VALUES (literal, ...), ... after "INSERT":
// rows of a table the file made, each with a value for every column named.
// The statement for the server, built from what was read, into `sql` when
// given.  Returns the rows, the table's name into `ime`.
qint64 unos(Citac& c, const Plan& plan, const Nije& nije, QByteArray* sql, QByteArray* tabela = nullptr)
{
    QByteArray ime;
    if (!c.rec("into") || !c.ime(&ime))
        nije(QStringLiteral(" nije naredba backup-a"));
    if (!plan.tabele.contains(ime))
        nije(QStringLiteral(" unosi u tabelu koju fajl ne pravi"));
    QList<QByteArray> kolone = plan.kolone.value(ime);
    if (c.znak('(')) {
        kolone.clear();
        do {
            const Token* p = c.tren();
            if (!p || (p->vrsta != Vrsta::Ime && p->vrsta != Vrsta::Rec) || p->tekst.isEmpty())
                nije(QStringLiteral(" nije naredba backup-a"));
            kolone << p->tekst;
            c.vrati(c.polozaj() + 1);
        } while (c.znak(','));
        if (!c.znak(')'))
            nije(QStringLiteral(" nije naredba backup-a"));
        poznateKolone(ime, kolone);
    }
    if (!c.rec("values"))
        nije(QStringLiteral(" nije naredba backup-a"));
    if (sql) {
        QList<QByteArray> imena;
        for (const QByteArray& k : kolone)
            imena << imeZaServer(k);
        *sql = "INSERT INTO " + imeZaServer(ime) + " (" + imena.join(',') + ") VALUES ";
    }
    qint64 redovi = 0;
    do {
        if (!c.znak('('))
            nije(QStringLiteral(" unosi nešto drugo osim vrednosti"));
        if (sql)
            *sql += redovi ? ",(" : "(";
        qsizetype vrednosti = 0;
        do {
            const int od = c.polozaj();
            if (!c.literal())
                nije(QStringLiteral(" unosi nešto drugo osim vrednosti"));
            if (sql) {
                if (vrednosti)
                    *sql += ',';
                // The words of one value apart, as the file has them
                // ("_binary 'a'", "- 5"): run together a character set
                // and a hex literal would be one name.
                for (int k = od; k < c.polozaj(); ++k)
                    *sql += (k > od ? " " : "") + c.at(k).tekst;
            }
            ++vrednosti;
        } while (c.znak(','));
        if (!c.znak(')'))
            nije(QStringLiteral(" unosi nešto drugo osim vrednosti"));
        if (vrednosti != kolone.size())
            nije(QStringLiteral(" unosi red sa %1 vrednosti u %2 kolona").arg(vrednosti).arg(kolone.size()));
        if (sql)
            *sql += ')';
        ++redovi;
    } while (c.znak(','));
    if (!c.kraj())
        nije(QStringLiteral(" nije naredba backup-a"));
    if (tabela)
        *tabela = ime;
    return redovi;
}

// A statement of the dump tool's trigger and routine blocks, skipped: the
// trigger or routine itself (between DELIMITER lines), the session values
// the block sets and puts back, the routine's DROP ... IF EXISTS.
bool izBloka(const QByteArray& tekst, const QList<Token>& t, const Naredba& n)
{
    const auto rec = [&t](qsizetype i, const char* r) {
        return i < t.size() && t.at(i).vrsta == Vrsta::Rec && t.at(i).tekst.toLower() == r;
    };
    if (n.blok) {
        if (!rec(0, "create"))
            return false;
        for (qsizetype i = 1; i < t.size() && i < 10; ++i) {
            if (rec(i, "trigger") || rec(i, "procedure") || rec(i, "function"))
                return true;
            if (t.at(i).vrsta == Vrsta::Znak && t.at(i).tekst == "(")
                return false;
        }
        return false;
    }
    if (!n.izvrsni || !tekst.trimmed().endsWith("*/"))
        return false;
    if (tekst.startsWith("/*!50003 SET ") && t.size() == 4 && t.at(2).vrsta == Vrsta::Znak && t.at(2).tekst == "="
        && promenljiveBloka().contains(t.at(1).tekst.toLower()) && t.at(3).vrsta != Vrsta::Znak
        && t.at(3).vrsta != Vrsta::Ime && !t.at(3).tekst.contains('.'))
        return true;
    return (tekst.startsWith("/*!50003 DROP ") || tekst.startsWith("/*!50032 DROP ")) && t.size() == 5
        && (rec(1, "procedure") || rec(1, "function") || rec(1, "trigger")) && rec(2, "if") && rec(3, "exists")
        && (t.at(4).vrsta == Vrsta::Ime || t.at(4).vrsta == Vrsta::Rec);
}

// One statement against the forms of the dump; adds what it makes to
// `plan` and says what becomes of it.  A statement that holds a comment
// whose text the server runs (or skips, when its version is above the
// server's) must be one of the dump's own statements of that kind, byte
// for byte.
Uloga proveri(const QByteArray& tekst, const Naredba& n, Plan& plan)
{
    const int linija = n.linija;
    {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString probni = utf8(tekst);
        Q_UNUSED(probni);
        if (utf8.hasError())
            odbij(linijaNaredbe(linija) + QStringLiteral(" nije tekst u UTF-8"));
    }
    // The dump writes a zero byte as "\0"; the server's reading of a bare
    // one is not this check's.
    if (tekst.contains('\0'))
        odbij(linijaNaredbe(linija) + QStringLiteral(" nije naredba backup-a (bajt 0)"));
    const QList<Token> t = tokeni(tekst);
    const QString prikaz = QString::fromUtf8(tekst.simplified().left(80));
    const Nije nije = [&](const QString& zasto) { odbij(linijaNaredbe(linija) + zasto + QStringLiteral(": ") + prikaz); };
    if (izBloka(tekst, t, n))
        return Uloga::Preskoci;
    if (n.blok)
        nije(QStringLiteral(" nije naredba backup-a"));
    if (!t.isEmpty() && t.first().vrsta == Vrsta::Rec && t.first().tekst.toLower() == "load")
        nije(QStringLiteral(" učitava fajl (LOAD DATA)"));
    for (const Token& k : t) {
        if ((k.vrsta == Vrsta::Znak && k.tekst == ".")
            || ((k.vrsta == Vrsta::Promenljiva || k.vrsta == Vrsta::Rec) && k.tekst.contains('.')))
            nije(QStringLiteral(" imenuje drugu bazu"));
        if (k.vrsta == Vrsta::Rec && zabranjeneReci().contains(k.tekst.toLower()))
            nije(QStringLiteral(" nije naredba backup-a"));
    }
    Citac c(t);
    QByteArray ime;
    if (c.rec("set")) {
        if (n.izvrsni && podesavanjaDumpa().contains(tekst))
            return Uloga::Sesija;
        nije(QStringLiteral(" nije naredba backup-a (backup tako ne podešava vezu)"));
    }
    if (n.izvrsni) {
        if (kljuceviDumpa(tekst))
            return Uloga::Preskoci;
        nije(QStringLiteral(" nije naredba backup-a (komentar koji server izvršava)"));
    }
    if (c.rec("drop")) {
        if (c.rec("table") && c.rec("if") && c.rec("exists")) {
            do {
                if (!c.ime(&ime))
                    break;
                if (plan.tabele.contains(ime))
                    nije(QStringLiteral(" briše tabelu koju je fajl već napravio"));
            } while (c.znak(','));
            if (c.kraj())
                return Uloga::Preskoci;
        }
    } else if (c.rec("create")) {
        if (c.rec("table")) {
            tabela(c, plan, nije);
            return Uloga::Preskoci;
        }
    } else if (c.rec("lock")) {
        if (c.rec("tables")) {
            do {
                if (!c.ime(&ime) || !c.rec("write"))
                    break;
            } while (c.znak(','));
            if (c.kraj())
                return Uloga::Preskoci;
        }
    } else if (c.rec("unlock")) {
        if (c.rec("tables") && c.kraj())
            return Uloga::Preskoci;
    } else if (c.rec("alter")) {
        if (c.rec("table") && c.ime(&ime) && (c.rec("disable") || c.rec("enable")) && c.rec("keys") && c.kraj())
            return Uloga::Preskoci;
    } else if (c.rec("insert")) {
        const qint64 redovi = unos(c, plan, nije, nullptr, &ime);
        if (tabeleKasa().contains(ime) || ime == Baza::TABELA_VRACANJA.toUtf8())
            return Uloga::Preskoci;
        plan.redova[ime] += redovi;
        return Uloga::Redovi;
    }
    nije(QStringLiteral(" nije naredba backup-a"));
    return Uloga::Preskoci;
}

} // namespace

namespace {

// How much of the file's head and tail is read for the header and the
// closing line: the dump tool writes both within a few hundred bytes.
constexpr qint64 KRAJ_FAJLA = 4096;

// The first lines of `pocetak` (after a byte-order mark).
QList<QByteArray> prveLinije(const QByteArray& pocetak)
{
    return pocetak.mid(bom(pocetak)).split('\n').mid(0, 3);
}

bool linijaZaglavlja(const QByteArray& l)
{
    return l.startsWith("-- MariaDB dump") || l.startsWith("-- MySQL dump");
}

} // namespace

qsizetype bom(const QByteArray& pocetak)
{
    return pocetak.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

bool zaglavlje(const QByteArray& pocetak)
{
    const QList<QByteArray> l = prveLinije(pocetak);
    return std::any_of(l.cbegin(), l.cend(), linijaZaglavlja);
}

QString bazaZaglavlja(const QByteArray& pocetak)
{
    if (!zaglavlje(pocetak))
        return QString();
    for (const QByteArray& l : pocetak.mid(bom(pocetak)).split('\n').mid(0, 8)) {
        const qsizetype i = l.indexOf("Database: ");
        if (l.startsWith("-- Host: ") && i > 0)
            return QString::fromUtf8(l.mid(i + 10).trimmed());
    }
    return QString();
}

qsizetype proveriKrajeve(QIODevice& f)
{
    const qint64 velicina = f.size();
    if (velicina <= 0)
        odbij(QStringLiteral("fajl je prazan"));
    f.seek(0);
    const QByteArray pocetak = f.read(KRAJ_FAJLA);
    if (!zaglavlje(pocetak))
        odbij(QStringLiteral("to nije backup ovog programa (nema zaglavlja \"-- MariaDB dump\")"));
    f.seek(std::max<qint64>(0, velicina - KRAJ_FAJLA));
    QByteArray kraj = f.read(KRAJ_FAJLA);
    while (!kraj.isEmpty() && razmak(kraj.back()))
        kraj.chop(1);
    if (!kraj.mid(kraj.lastIndexOf('\n') + 1).startsWith("-- Dump completed"))
        odbij(QStringLiteral("fajl nije ceo, nema završne linije \"-- Dump completed\""));
    return bom(pocetak);
}

// Every statement of the file checked as it is read: UTF-8, the dump's
// forms, every table of the schema but those it may lack.
Plan proveriFajl(QIODevice& f, qint64 od, const std::function<void(qint64)>& procitano)
{
    Plan plan;
    Citanje citanje(f, od);
    QCryptographicHash otisak(QCryptographicHash::Sha256);
    QByteArray tekst;
    Naredba n;
    while (citanje.sledeca(&tekst, &n)) {
        n.uloga = proveri(tekst, n, plan);
        plan.naredbe.append(n);
        otisak.addData(tekst);
        if (procitano)
            procitano(citanje.procitano());
    }
    plan.otisak = otisak.result();
    QStringList nema;
    for (const QString& t : Shema::imenaTabela()) {
        const QByteArray ime = t.toLower().toUtf8();
        if (!plan.tabele.contains(ime) && !neobavezneTabele().contains(ime))
            nema << t;
    }
    if (!nema.isEmpty())
        odbij(QStringLiteral("u fajlu nema tabela %1").arg(nema.join(QStringLiteral(", "))));
    return plan;
}

QByteArray naredbaZaServer(const QByteArray& tekst, const Naredba& n, const Plan& plan)
{
    if (n.uloga == Uloga::Sesija) {
        if (!podesavanjaDumpa().contains(tekst))
            odbij(linijaNaredbe(n.linija) + QStringLiteral(" nije ista kao kad je fajl proveren"));
        // The rows go into the schema's columns, which may be narrower than
        // the file's: the program's strict mode stays, so a value that does
        // not fit refuses the file rather than being cut.
        if (tekst == "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */")
            return "SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE=CONCAT(@@SQL_MODE, ',NO_AUTO_VALUE_ON_ZERO')";
        return tekst;
    }
    if (n.uloga != Uloga::Redovi)
        return QByteArray();
    const QList<Token> t = tokeni(tekst);
    Citac c(t);
    c.rec("insert");
    QByteArray sql;
    sql.reserve(tekst.size() + 256);
    unos(c, plan, [&](const QString& zasto) { odbij(linijaNaredbe(n.linija) + zasto); }, &sql);
    return sql;
}

} // namespace BekapPosao::Provera
