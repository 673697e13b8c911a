#pragma once
// The settings file (Lotvar.ini and its kind) read and written the way the
// Windows program did it:
//  - section and key names are compared without regard to case;
//  - values are literal text: a backslash is an ordinary character, and
//    there is no quoting and no inline comment (`a=x;y` reads "x;y");
//  - blanks around names and values are trimmed;
//  - the first of two equal sections (or of two equal keys in a section)
//    wins; the later one is kept in the file but never read or written;
//  - lines that are neither a section nor a key (comments, stray text) and
//    the order of everything are kept when the file is saved again.
// QSettings is not used: it would read `C:\...` as escapes and re-sort the
// file.
//
// Reading accepts CR LF, LF and CR line ends alike and a UTF-8 byte-order
// mark; a file whose bytes are not valid UTF-8 is read as Windows-1250 (what
// the old program's workstations wrote).  NUL bytes at either end of a line
// are dropped; one inside a line's text (a name or a value) makes the whole
// file unreadable, as does UTF-16.  Saving always writes UTF-8 without a
// mark, with the line end the file used first.

#include <QHash>
#include <QString>
#include <QStringList>

class IniFajl {
public:
    // Loads the file when it exists.  A missing file gives an empty one that
    // sacuvaj() creates.
    explicit IniFajl(const QString& putanja);

    // Whether the file existed and was read (true again after a save).
    bool postoji() const { return m_postoji; }
    // Why a file that exists was not read (it cannot be opened, it is past
    // FajlSpolja::NAJVISE, it is UTF-16, a line has a NUL inside its text);
    // empty when it was read or is
    // missing.  Such a file reads as empty and is never saved over.
    QString greskaCitanja() const { return m_greskaCitanja; }
    QString putanja() const { return m_putanja; }

    // The value of `kljuc` in `sekcija`; `podrazumevano` when the section or
    // the key is absent.  A key present with nothing after "=" reads "".
    QString procitaj(const QString& sekcija, const QString& kljuc,
                     const QString& podrazumevano = QString()) const;

    // Changes the copy in memory: the first matching key gets the new value in
    // its own line; a missing key is added after the last key of its section;
    // a missing section is added at the end of the file.  CR and LF inside the
    // value become blanks (one value is one line).
    void upisi(const QString& sekcija, const QString& kljuc, const QString& vrednost);

    // Writes the whole file at once (a temporary file renamed over the old
    // one), mode 0600.  false, with the reason in `greska`, when it cannot.
    bool sacuvaj(QString* greska = nullptr);

    // Section names as written in the file, in file order, each once.
    QStringList sekcije() const;
    bool imaSekciju(const QString& sekcija) const;

private:
    struct Sekcija {
        QString ime;                  // as written in the file
        int zaglavlje = -1;           // line of "[name]"
        int poslednjiKljuc = -1;      // line of the last key (or the header)
        QHash<QString, int> kljucevi; // folded key name -> line of its first occurrence
    };

    void indeksiraj();
    const Sekcija* nadji(const QString& sekcija) const;

    QString m_putanja;
    QStringList m_linije;             // the file's lines without line ends
    QStringList m_redSekcija;         // folded names of m_sekcije, in file order
    QHash<QString, Sekcija> m_sekcije;
    QString m_krajReda;
    QString m_greskaCitanja;          // set when the file exists but could not be read
    bool m_postoji = false;
};
