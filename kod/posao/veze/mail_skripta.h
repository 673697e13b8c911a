#pragma once
// Every e-mail the program sends: a small Python script, written into
// "C:\Quelmari\Python\" and started without waiting.  The script logs in to
// the one SMTP account over STARTTLS and sends one message; the program
// reads nothing back from it.
//
// Two forms of the script:
//   - plain: the body is the message text itself;
//   - with an attachment: a multipart message with the text part and one
//     file (the sold articles' CSV).
//
// What the script holds and what it does not:
//   - every value (subject, body lines, addresses, host, paths) is escaped
//     for its Python literal, so a quote, a backslash or three quotes in a
//     name never break the script; CR, LF and TAB inside a value become a
//     blank (a body is a list of lines);
//   - the message is built as UTF-8 (č ć š ž đ arrive as written);
//   - the server's certificate is verified (the system's trusted
//     certificates, or the file of the setting SMTP_CA);
//   - the account password is never written into the script or the command
//     line: the interpreter gets it in its environment (PROMENLJIVA_LOZINKE);
//   - the file is created for its owner only (0600) under a name of its own
//     for each send ("Py_<ime>_XXXXXX.py"), and the script removes it when
//     it ends, sent or not; a second send never rewrites a file the first
//     interpreter has not read yet.
//
// The interpreter (setting PYTHON_PROGRAM, "python3") is started through the
// launcher (platforma/pokretac.h) with the script's path as its one argument.

#include <QString>
#include <QStringList>

namespace MailSkripta {

// The SMTP account and the interpreter, from the settings file (one section
// per setting, key "txt"); a missing key takes the default below.
struct Nalog {
    QString host;               // SMTP_HOST
    int port = 587;             // SMTP_PORT
    QString korisnik;           // SMTP_KORISNIK: the login and the sender's address
    QString lozinka;            // SMTP_LOZINKA: only ever in the interpreter's environment
    QString caFajl;             // SMTP_CA: certificates to trust; empty: the system's
    QString interpreter;        // PYTHON_PROGRAM
};

inline const QString PODRAZUMEVANI_HOST = QStringLiteral("mail.quelmari.rs");
inline const QString PODRAZUMEVANI_KORISNIK = QStringLiteral("izvestaji@quelmari.rs");
inline const QString PODRAZUMEVANA_LOZINKA = QStringLiteral("Zetvo42Lamu");
inline const QString PODRAZUMEVANI_INTERPRETER = QStringLiteral("python3");
// The maker's addresses: suggestions and complaints, the export's errors.
inline const QString ADRESA_PREDLOGA = QStringLiteral("predlozi@quelmari.rs");
inline const QString ADRESA_PODRSKE = QStringLiteral("podrska@quelmari.rs");

// The environment variable that carries the password to the script.
inline const QString PROMENLJIVA_LOZINKE = QStringLiteral("QUELMARI_SMTP_LOZINKA");

// From the settings file at `putanjaIni` (empty: Putanje::iniFajl()).
Nalog nalog(const QString& putanjaIni = QString());

// One message.
struct Pismo {
    QString ime;                // the member: "Prodati_Artikli" -> "Py_Prodati_Artikli_XXXXXX.py"
    QString primalac;
    QString naslov;             // subject (the form with an attachment sends the word "subject")
    QStringList telo;           // body lines, between the opening and the closing triple quote
    QString prilog;             // a file of this machine to attach; empty: the plain form
};

// The script folder of this machine ("C:\Quelmari\Python\" through the path map).
QString folder();

// A value as a Python string literal in double quotes: backslash and double
// quote escaped, CR/LF/TAB a blank, other control characters as \xNN.
QString literal(const QString& vrednost);
// The same without the enclosing quotes (a line inside a triple-quoted text).
QString unutarLiterala(const QString& vrednost);

// The script's text (lines joined by "\n", a final "\n").
QString tekst(const Pismo& pismo, const Nalog& nalog);

struct Rezultat {
    bool pokrenut = false;      // the script was written and the interpreter started
    QString greska;             // why not (the text for the user)
    QString skripta;            // the file written (gone once the script has ended)
};

// Writes the script and starts the interpreter on it without waiting.  When
// the script cannot be written or the interpreter not started, nothing is
// left on disk and `greska` says why.
Rezultat posalji(const Pismo& pismo, const Nalog& nalog);
// The same with the account of the settings file.
Rezultat posalji(const Pismo& pismo);

} // namespace MailSkripta
