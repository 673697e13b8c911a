// The check of a file to restore (bekap_vracanje.cpp): what the server will
// read, statement by statement, before anything is touched.
//
// The file is split at the semicolons outside quotes and comments exactly as
// the server splits it when its session is the program's own (utf8mb4, no
// NO_BACKSLASH_ESCAPES, no ANSI_QUOTES) -- the restore's connection has
// that session and runs one statement per call.  Each statement must be of
// a form the backup's own dump writes: the dump tool's session statements
// byte for byte, DROP TABLE IF EXISTS, CREATE TABLE with plain options,
// LOCK/UNLOCK TABLES, ALTER TABLE ... DISABLE/ENABLE KEYS as the dump
// writes it, INSERT INTO ... VALUES of literals only; no name of another
// database, no file read, no client command.  Every table of the schema
// must be in it.

#include "kod/posao/servis/bekap_provera.h"

#include "kod/baza/shema.h"

#include <QIODevice>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace BekapPosao::Provera {

void odbij(const QString& razlog) { throw Odbijanje{razlog}; }

QString linijaNaredbe(int linija) { return QStringLiteral("naredba u liniji %1").arg(linija); }

const QSet<QByteArray>& masine()
{
    static const QSet<QByteArray> s{"innodb", "aria", "myisam", "memory"};
    return s;
}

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

// "-- " (two dashes and a blank, a control character or the end) or "#":
// a comment to the line end, as the server reads it.
bool komentarLinije(const QByteArray& s, qsizetype i)
{
    if (s.at(i) == '#')
        return true;
    if (s.at(i) != '-' || i + 1 >= s.size() || s.at(i + 1) != '-')
        return false;
    if (i + 2 == s.size())
        return true;
    const auto c = static_cast<unsigned char>(s.at(i + 2));
    return razmak(char(c)) || c < 0x20 || c == 0x7f;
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
        bool imaIzvrsni = false;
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
                    imaIzvrsni = true;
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
        r.append(Naredba{od, i - od, pocetak, imaIzvrsni});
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

const QSet<QByteArray>& opcijeTabele()
{
    static const QSet<QByteArray> s{"engine", "auto_increment", "default", "charset", "character", "set",
                                    "collate", "comment", "row_format", "page_checksum", "transactional",
                                    "stats_persistent", "stats_auto_recalc", "stats_sample_pages", "key_block_size",
                                    "pack_keys", "checksum", "min_rows", "max_rows", "avg_row_length",
                                    "delay_key_write"};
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
// `izvrsni`: it holds a comment whose text the server runs (or skips, when
// its version is above the server's): then it must be one of the dump's own
// statements of that kind, byte for byte.
void proveri(const QByteArray& tekst, int linija, bool izvrsni, Plan& plan)
{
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
    if (c.rec("set")) {
        if (izvrsni && podesavanjaDumpa().contains(tekst))
            return;
        nije(QStringLiteral(" nije naredba backup-a (backup tako ne podešava vezu)"));
    }
    if (izvrsni) {
        if (kljuceviDumpa(tekst))
            return;
        nije(QStringLiteral(" nije naredba backup-a (komentar koji server izvršava)"));
    }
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

// Every statement of the file (without a byte-order mark) checked: UTF-8,
// the dump's forms, every table of the schema.
Plan proveriFajl(const QByteArray& s)
{
    Plan plan;
    plan.naredbe = podeli(s);
    for (const Naredba& n : plan.naredbe)
        proveri(s.mid(n.od, n.duzina), n.linija, n.izvrsni, plan);
    QStringList nema;
    for (const QString& t : Shema::imenaTabela())
        if (!plan.tabele.contains(t.toLower().toUtf8()))
            nema << t;
    if (!nema.isEmpty())
        odbij(QStringLiteral("u fajlu nema tabela %1").arg(nema.join(QStringLiteral(", "))));
    return plan;
}

} // namespace BekapPosao::Provera
