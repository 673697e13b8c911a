#pragma once
// The export of one business day's takings to the outside accounting
// service (Infosys): the day's totals and bills for the export screen, the
// sold articles of the chosen kind, the request text with its checksum, the
// HTTP post and the reading of the answer into the numbered log, and the
// two mails the screen sends afterwards (the takings to the agency, the
// error log to support).
//
// The request.  The `data` document is fixed text with the values between
// its pieces; inside it, the member `databaseattachment` carries the
// attachment (the tables det_doc and det_plac) as a JSON string, and the
// request carries the data document as a JSON string in its member `data`.
// Every value is written as a JSON string value (escaped), so a quote or a
// backslash in a bar code or a business unit cannot break the text.  The
// checksum is the MD5 of the data document, req_id and the key shared with
// the service.  The form body is percent-encoded, so "+01:00" and every
// other character reach the service as they were hashed.
//
// The service's user, password, client and key are settings of the
// settings file (API_KORISNIK, API_LOZINKA, API_KLIJENT, API_KLJUC; the
// service's own values when missing).  They go only into the request; no
// log line and no message shows them.

#include "platforma/skup.h"
#include "kod/posao/kraj_dana/poslovni_dan.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <functional>
#include <optional>

namespace ApiIzvozPosao {

// ---------------------------------------------------------------------------
// Settings.

struct Postavke {
    QString korisnik = QStringLiteral("info");
    QString lozinka = QStringLiteral("qzvk");
    QString klijent = QStringLiteral("DEMO");
    QString kljuc = QStringLiteral("k7q2m9x4t1w8r5p3z6n0b2v7c4l9h1");
    // Support's address for the error log (API_EMAIL_PODRSKA).
    QString podrska = QStringLiteral("podrska@quelmari.rs");
};
// The settings from the settings file at `iniPutanja` (missing keys: the
// defaults above).
Postavke procitajPostavke(const QString& iniPutanja);

// The port and path of the service.
inline constexpr int PORT = 31000;
// "http://<host>:31000/api"; invalid when `host` is no plain host name or
// address (a path, a user or a port in it).
QUrl adresa(const QString& host);

// ---------------------------------------------------------------------------
// The day.

struct Dan {
    bool ucitan = false;          // false for a business-day setting that names no window
    double total = 0, gotovina = 0, kartica = 0, cek = 0;   // all tills
    double artikal = 0, proizvod = 0;   // sales of kind 1 and kind 2
    Skup fakture;                 // SifraKomintenta, ImeKomintenta, PIB, BrVirman, Cek
    Skup cekovi;                  // Cek
};
// The day `dan` by R_VREME.  Throws BazaGreska.
Dan ucitajDan(const QSqlDatabase& db, const QDate& dan, const QString& radnoVreme);

// What is exported.
enum class Vrsta { Restoran = 1, Maloprodaja = 2 };
inline QString vrstaPrometa(Vrsta v) { return v == Vrsta::Restoran ? QStringLiteral("4905") : QStringLiteral("4904"); }
inline QString cifraObjekta(Vrsta v) { return v == Vrsta::Restoran ? QStringLiteral("4") : QStringLiteral("5"); }

// One row to send, as the grid shows it.
struct Red {
    QString barkod, naziv, prodato, cena, vrednost, grupa;
};
// The VAT group code of a movement's tariff: 3 "0101", 4 "0000", 0 or 1
// "2000", otherwise empty.
QString grupa(int tarifa);
// The sold articles of the kind in the day's window; none for a setting
// that names no window.  Throws BazaGreska.
std::optional<QVector<Red>> prodato(const QSqlDatabase& db, const QDate& dan, const QString& radnoVreme, Vrsta v);
// The sum of the rows' values, in para, as "0.00".
QString ukupno(const QVector<Red>& redovi);

// ---------------------------------------------------------------------------
// The request.

struct Ulaz {
    QDate dan;
    QString sediste;      // Label1
    QString objekat;      // Label5: "4" or "5"
    QString jedinica;     // Label4: the business unit
    QString vrstaProm;    // "4905" / "4904"
    QVector<Red> redovi;
    QString ukupno;       // uk_artikli / uk_proizvodi
    QDateTime sada;       // the clock's "now"
    Postavke postavke;
};

struct Zahtev {
    QString podaci;       // the data document
    QString sessionId, reqId, checksum;
    QString dokument;     // the request document (the form field `json`)
    QString prikaz;       // the same with the password masked, for the screen
};
Zahtev napravi(const Ulaz& u);
// The form body: "json=" and the document percent-encoded (UTF-8).
QByteArray teloForme(const QString& dokument);
// A text as a JSON string value, quotes included.
QString jsonTekst(const QString& s);

// ---------------------------------------------------------------------------
// The log and the post.

// The numbered export log (Memo1): a numbered line carries the next number
// before its text; the numbers go on until the day is loaded again.
struct Dnevnik {
    int broj = 0;
    QStringList linije;
    void numerisano(const QString& tekst);
    void dodaj(const QString& tekst) { linije << tekst; }
    void ocisti() { broj = 0; linije.clear(); }
    QString tekst() const { return linije.join(QLatin1Char('\n')); }
};

struct Ishod {
    bool poslato = false;     // the service took the data ("ok")
    bool odbijeno = false;    // the service answered and refused them
    QString greska;           // a network or answer failure (logged), else empty
};
// Posts the body to `url` and logs the answer.  Never throws; a network
// failure, a time-out and an answer that is not a JSON object with
// `error_state` are logged and give neither `poslato` nor `odbijeno`.
Ishod posalji(const QUrl& url, const QByteArray& telo, Vrsta v, Dnevnik& dnevnik, int najduzeMs = 30000);

// ---------------------------------------------------------------------------
// The mails.  The screen hands each one, fully built, to its sender.

struct Pismo {
    QString ime;          // the script's name: "Prodati_Artikli" or "Greska_Api"
    QString primalac;
    QString naslov;
    QString telo;         // the body's lines joined by "\n"
};
using SlanjePisma = std::function<void(const Pismo& pismo)>;

// What the takings mail shows from the screen.
struct Presek {
    QDate dan;
    QString firma;        // company name
    QString jedinica;     // Label4
    QString primalac;     // Label20
    QString total, gotovina, kartica, cek;   // FloatSpinEdit1 to 4 as shown
};
// The takings mail: the day's sales (06:00 to 06:00) and transfer bills
// read from `db`.  Throws BazaGreska.
Pismo pismoPreseka(const QSqlDatabase& db, const Presek& p);

struct Greska {
    QDate dan;
    QString firma, sediste, objekat, jedinica;
    QString dnevnik;      // the whole log
    QString podrska;      // recipient
};
Pismo pismoGreske(const Greska& g);

// The agency's address (firma.firma_email_agencija): read, and replaced as
// typed (an empty text stores an empty address).
QString emailAgencije(const QSqlDatabase& db);
bool promeniEmailAgencije(const QSqlDatabase& db, const QString& adresa);
inline const QString PORUKA_IZMENA = QStringLiteral("Izmena nije izvrsen. Pozovite tehničku podršku");

// Texts.
inline const QString PORUKA_NIJE_IZABRANO =
    QStringLiteral("Odaberite da li saljete artikli ili proizvode za izabrani datum.");
inline const QString PORUKA_NEMA_PODATAKA = QStringLiteral("Ne postoje podaci za slanje, za izabrani datum.");
inline const QString PORUKA_NEMA_API = QStringLiteral("Nemate ukljucene Api u programu");
inline const QString PORUKA_ADRESA = QStringLiteral("Adresa servisa nije ispravna.");

} // namespace ApiIzvozPosao
