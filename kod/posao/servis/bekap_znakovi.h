#pragma once
// The characters of a file to restore as the server reads them, shared by
// the reader that splits it (bekap_citanje.cpp) and the check that reads
// each statement's words (bekap_provera.cpp); nothing else includes it.

#include <QByteArray>

#include <cstring>

namespace BekapPosao::Provera {

inline bool razmak(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

inline bool deoImena(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
        || static_cast<unsigned char>(c) >= 0x80;
}

inline bool cifra(char c) { return c >= '0' && c <= '9'; }

// Whether `s` holds `t` at `i` (without copying).
inline bool na(const QByteArray& s, qsizetype i, const char* t)
{
    const qsizetype d = qsizetype(std::strlen(t));
    return i + d <= s.size() && std::memcmp(s.constData() + i, t, size_t(d)) == 0;
}

// "-- " (two dashes and a blank, a control character or the end) or "#":
// a comment to the line end, as the server reads it.
inline bool komentarLinije(const QByteArray& s, qsizetype i)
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
inline qsizetype izvrsniKomentar(const QByteArray& s, qsizetype i)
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

} // namespace BekapPosao::Provera
