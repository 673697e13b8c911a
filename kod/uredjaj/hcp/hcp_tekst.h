#pragma once
// The HCP text document "TXT_<n>.xml": a non-fiscal text that the HCP fiscal
// printer prints as one slip (tickets, pre-bills, delivery slips, back-office
// reports, the partner invoice).  Every writer of such a text builds it here
// and writes it with UredjajFajl::napisi(db, kasa, UredjajFajl::HcpTxt,
// folder, bajtovi).
//
// File lines (each followed by CR LF):
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <NEFISKALNI_TEKST>
//   <DATA TXT="
//   the text lines, each exactly `sirina` characters
//   the closing line
//   </NEFISKALNI_TEKST>
// The text attribute thus begins with a line break and holds the lines.
//
// Line rules: a line is its text cut to the width or padded with blanks on
// the right; widths count characters as the slip shows them (č is one), and
// a cut never splits a letter.  Line breaks and tabs in the text become
// blanks, and & < > " are escaped after the line is measured.

#include <QByteArray>
#include <QString>
#include <QStringList>

// How the text ends.
enum class HcpZatvaranje {
    Navodnik,          // `"/>`: the text ends after its last line (pre-bills, delivery slips, day reports)
    NavodnikDopunjen,  // `"/>` padded with blanks to the width (bar and kitchen tickets, operator turnover)
    Tacka,             // `."/>`: the slip ends with a line holding a dot (documents for "C:\HCP\To_FP\")
};

class HcpTekst {
public:
    // Widths of the slip printer setting `NEFISKALNI` (compared as a whole
    // text): "0" 31, "1" and "4" 33, "2" 19.  Any other value gives 33.
    static constexpr int SIRINA = 33;
    static int sirinaZa(const QString& nefiskalni);

    explicit HcpTekst(int sirina = SIRINA);
    int sirina() const { return m_sirina; }

    // A text line, cut or padded to the width.
    HcpTekst& red(const QString& tekst);
    // A line of blanks, a rule of underscores.
    HcpTekst& prazan();
    HcpTekst& crta();
    // A line cut to the width but not padded (the pre-bill's last line).
    HcpTekst& redBezDopune(const QString& tekst);
    // The text lines so far, escaped, as they go into the file.
    const QStringList& redovi() const { return m_redovi; }

    // The whole file.
    QByteArray bajtovi(HcpZatvaranje zatvaranje) const;

    // The same in one call: every text of `redovi` as a line of `sirina`.
    static QByteArray dokument(const QStringList& redovi, int sirina, HcpZatvaranje zatvaranje);

private:
    int m_sirina;
    QStringList m_redovi;
};
