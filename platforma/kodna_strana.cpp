/*
 * Converts Windows-1250 bytes to text through a fixed table for the upper half, and reduces text
 * to what that code page can print. zaUredjaj() composes the text first, keeps control characters
 * and characters the code page holds, transliterates Serbian Cyrillic through a second table, and
 * otherwise falls back to a canonical decomposition's base letter; anything still unmatched is
 * dropped.
 */
#include "platforma/kodna_strana.h"

#include <QChar>
#include <QList>

namespace KodnaStrana {

namespace {

// Bytes 0x80..0xFF.
const char16_t kWin1250[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Serbian Cyrillic (U+0402..U+045F) in Latin letters; empty: none.
const char* const CIRILICA[] = {
    // 0x0400..0x040F
    "", "", "Đ", "", "", "", "", "", "J", "Lj", "Nj", "Ć", "", "", "", "Dž",
    // 0x0410..0x042F
    "A", "B", "V", "G", "D", "E", "Ž", "Z", "I", "J", "K", "L", "M", "N", "O", "P",
    "R", "S", "T", "U", "F", "H", "C", "Č", "Š", "", "", "", "", "", "", "",
    // 0x0430..0x044F
    "a", "b", "v", "g", "d", "e", "ž", "z", "i", "j", "k", "l", "m", "n", "o", "p",
    "r", "s", "t", "u", "f", "h", "c", "č", "š", "", "", "", "", "", "", "",
    // 0x0450..0x045F
    "", "", "đ", "", "", "", "", "", "j", "lj", "nj", "ć", "", "", "", "dž",
};

} // namespace

QString izWindows1250(const QByteArray& bajtovi)
{
    QString s;
    s.reserve(bajtovi.size());
    for (char c : bajtovi) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes below 0x80 are the same code points; each higher byte indexes the table at b -
        // 0x80, so byte 0x80 reads entry 0.
        s.append(b < 0x80 ? QChar(b) : QChar(kWin1250[b - 0x80]));
    }
    return s;
}

bool uWindows1250(char32_t c)
{
    // ASCII counts only from space to tilde: control codes and DEL are refused.
    if (c < 0x80)
        return c >= 0x20 && c != 0x7F;
    // The table's own placeholder U+FFFD must not match, and nothing past 16 bits can be in a
    // char16_t table.
    if (c == 0xFFFD || c > 0xFFFF)
        return false;
    for (char16_t z : kWin1250)
        if (z == c)
            return true;
    return false;
}

QString zaUredjaj(const QString& tekst)
{
    QString r;
    r.reserve(tekst.size());
    // A letter typed as its base and a combining mark (c + caron) is the
    // code page's one letter (č), not a base letter with its mark dropped.
    for (const char32_t c : tekst.normalized(QString::NormalizationForm_C).toUcs4()) {
        // The char16_t cast is exact here: accepted characters are at most 0xFFFF, and control
        // characters all lie in the basic plane.
        if (QChar::category(c) == QChar::Other_Control || uWindows1250(c)) {
            r += QChar(char16_t(c));
            continue;
        }
        if (c >= 0x0400 && c <= 0x045F) {
            // An empty entry appends nothing, so Cyrillic letters without a Latin form vanish.
            r += QString::fromUtf8(CIRILICA[c - 0x0400]);
            continue;
        }
        // A letter with a mark the code page lacks: its letter alone.
        const QString rastavljeno = QChar::decomposition(c);
        // Only canonical decompositions are used, so compatibility forms are not split; the first
        // code point is the base letter, kept only when the code page holds it.
        if (!rastavljeno.isEmpty() && QChar::decompositionTag(c) == QChar::Canonical) {
            const char32_t osnova = rastavljeno.toUcs4().value(0);
            if (uWindows1250(osnova))
                r += QChar(char16_t(osnova));
        }
    }
    return r;
}

} // namespace KodnaStrana
