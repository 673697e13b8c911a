// Reading a file to restore a statement at a time (bekap_provera.h): the
// check and the sending of the rows both read it so, never the whole file
// at once.

#include "kod/posao/servis/bekap_provera.h"
#include "kod/posao/servis/bekap_znakovi.h"

#include <QIODevice>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace BekapPosao::Provera {

qsizetype detalj::najvecaNaredba = qsizetype(64) << 20;
qsizetype detalj::najveciBafer = 0;

namespace {

// The dump tool's first line since MariaDB 10.11.8: read by its own client
// only, a comment for the server.
const char* const PESAK = "/*M!999999\\- enable the sandbox mode */";

// Whether `s` holds the word `w` (lower case) at `i`, in any letter case.
bool reciNa(const QByteArray& s, qsizetype i, const char* w)
{
    const qsizetype d = qsizetype(std::strlen(w));
    if (i + d > s.size())
        return false;
    for (qsizetype k = 0; k < d; ++k)
        if (std::tolower(static_cast<unsigned char>(s.at(i + k))) != w[k])
            return false;
    return true;
}

// What a read adds at least (the buffer then grows by what it holds, so a
// long statement is looked at again a few times only).
constexpr qsizetype CITANJE = qsizetype(1) << 20;

} // namespace

Citanje::Citanje(QIODevice& f, qint64 od) : m_f(f), m_pomak(od)
{
    if (!m_f.seek(od))
        odbij(QStringLiteral("fajl se ne može pročitati (%1)").arg(m_f.errorString()));
}

bool Citanje::sledeca(QByteArray* tekst, Naredba* n)
{
    for (;;) {
        try {
            return skeniraj(tekst, n);
        } catch (const Jos&) {
            dopuni();
        }
    }
}

// What was read before the search's start goes; then the file is read on,
// as much as the buffer keeps (at least CITANJE), never past the longest
// statement.
void Citanje::dopuni()
{
    const qsizetype ostatak = m_b.size() - m_i;
    if (m_i > 0) {
        std::memmove(m_b.data(), m_b.constData() + m_i, size_t(ostatak));
        m_b.truncate(ostatak);
        m_pomak += m_i;
        m_i = 0;
    }
    const qsizetype koliko = std::min(std::max(CITANJE, ostatak), detalj::najvecaNaredba - ostatak);
    if (koliko <= 0)
        odbij(QStringLiteral("naredba u liniji %1 je duža od %2 MB")
                  .arg(m_linija)
                  .arg(QString::number(double(detalj::najvecaNaredba) / (1 << 20), 'g', 3)));
    if (m_b.capacity() < ostatak + koliko)
        m_b.reserve(ostatak + koliko);
    m_b.resize(ostatak + koliko);
    const qint64 r = m_f.read(m_b.data() + ostatak, koliko);
    if (r < 0)
        odbij(QStringLiteral("fajl se ne može pročitati (%1)").arg(m_f.errorString()));
    m_b.truncate(ostatak + qsizetype(r));
    m_kraj = r < koliko || m_f.atEnd();
    detalj::najveciBafer = std::max(detalj::najveciBafer, m_b.capacity());
}

// From m_i: the comments, blanks and DELIMITER lines before the next
// statement (each taken for good once whole), then the statement.  Throws
// Jos where the buffer ends before what it reads does (and the file goes
// on): sledeca reads on and looks again from where it had got.
bool Citanje::skeniraj(QByteArray* tekst, Naredba* d)
{
    const QByteArray& s = m_b;
    const qsizetype n = s.size();
    // What a look ahead takes at most: the sandbox line, "delimiter ",
    // a comment's marker, the delimiter.
    const qsizetype zapas = std::max<qsizetype>(64, m_granica.size() + 1);
    const auto jos = [&](qsizetype i) {
        if (!m_kraj && n - i < zapas)
            throw Jos{};
    };
    qsizetype i = m_i;
    int linija = m_linija;
    const auto doKrajaKomentara = [&](qsizetype od) {
        const qsizetype k = s.indexOf("*/", od);
        if (k < 0) {
            if (!m_kraj)
                throw Jos{};
            odbij(QStringLiteral("fajl se prekida usred komentara (linija %1)").arg(linija));
        }
        linija += int(std::count(s.constData() + i, s.constData() + k, '\n'));
        i = k + 2;
    };
    const auto doKrajaLinije = [&] {
        while (i < n && s.at(i) != '\n')
            ++i;
        if (i >= n && !m_kraj)
            throw Jos{};
    };
    for (;;) {
        jos(i);
        if (i >= n)
            break;
        const char c = s.at(i);
        if (razmak(c)) {
            linija += c == '\n';
            ++i;
        } else if (komentarLinije(s, i)) {
            doKrajaLinije();
        } else if (na(s, i, PESAK)) {
            i += qsizetype(std::strlen(PESAK));
        } else if (na(s, i, "/*") && izvrsniKomentar(s, i) == 0) {
            doKrajaKomentara(i + 2);
        } else if (reciNa(s, i, "delimiter") && i + 9 < n && (s.at(i + 9) == ' ' || s.at(i + 9) == '\t')) {
            const qsizetype od = i;
            doKrajaLinije();
            qsizetype k = od + 9;
            while (k < i && (s.at(k) == ' ' || s.at(k) == '\t'))
                ++k;
            qsizetype kraj = k;
            while (kraj < i && !razmak(s.at(kraj)))
                ++kraj;
            m_granica = s.mid(k, kraj - k);
            if (m_granica.isEmpty() || m_granica.contains('\\') || m_granica.contains('\'')
                || m_granica.contains('"') || m_granica.contains('`'))
                odbij(QStringLiteral("naredba DELIMITER u liniji %1 nije kao u backup-u").arg(linija));
        } else {
            break;
        }
        m_i = i;
        m_linija = linija;
    }
    if (i >= n)
        return false;
    const QByteArray& granica = m_granica;
    const qsizetype od = i;
    const int pocetak = linija;
    const bool blok = granica != ";";
    char navodnik = 0;
    bool izvrsni = false;
    bool imaIzvrsni = false;
    for (; i < n; ++i) {
        jos(i);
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
        } else if (c == granica.at(0) && na(s, i, granica.constData())) {
            if (izvrsni)
                odbij(linijaNaredbe(pocetak) + QStringLiteral(" ima \"%1\" u komentaru").arg(QString::fromUtf8(granica)));
            break;
        }
    }
    if (i >= n) {
        if (!m_kraj)
            throw Jos{};
        odbij(QStringLiteral("fajl se prekida usred naredbe (linija %1)").arg(pocetak));
    }
    *d = Naredba{m_pomak + od, i - od, pocetak, imaIzvrsni};
    d->blok = blok;
    *tekst = s.mid(od, i - od);
    i += granica.size();
    m_i = i;
    m_linija = linija;
    return true;
}

} // namespace BekapPosao::Provera
