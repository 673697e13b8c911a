#pragma once
// The work of the report e-mail page of the end-of-day screen: each till's
// totals of the business day (the cut the manager reports), the agency's
// address, the sold-articles mail with its body and its optional CSV file.
// The mail itself goes out through MailSkripta.
//
// The sold articles are read for the day 06:00 to 06:00 whatever R_VREME
// says (the window is half-open, PoslovniDan::odSest); the till totals by
// the business day of R_VREME.  The CSV file is written here, on this
// machine, from the rows the server returns.

#include "kod/baza/akcija.h"
#include "platforma/skup.h"
#include "kod/posao/kraj_dana/izvestaji_posao.h"
#include "kod/posao/veze/mail_skripta.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace EmailPosao {

// Texts the user reads.
inline const QString PORUKA_ISKLJUCEN = QStringLiteral("Servis za slanje email-a nije ukljucen.");
inline const QString PORUKA_ADRESA = QStringLiteral("Izmena nije izvrsen. Pozovite tehničku podršku");
// The stock page's change of the same address (its text trimmed first).
inline const QString PORUKA_ADRESA_LAGER = QStringLiteral("Izmena nije izvrsena. Pozovite tehničku podršku");

// The mail switch SALJI_EMAIL by its first character: "1" sends, "0" refuses
// with PORUKA_ISKLJUCEN, anything else (empty included) does nothing.
enum class Prekidac { Ukljucen, Iskljucen, Nista };
Prekidac prekidac(const QString& saljiEmail);

// A till's cut as the page shows it: amounts with two decimals, no
// grouping ("1250.50"); a day without bills "0.00".
struct Presek {
    QString ukupno = QStringLiteral("0.00");
    QString gotovina = QStringLiteral("0.00");
    QString kartica = QStringLiteral("0.00");
    QString cek = QStringLiteral("0.00");
};
QString iznos(const QVariant& v);
// TOTALNO, GOT, KART, CEKK of the first row (QKonobariSVIUkupno, Q_QKonobariSVIUkupno).
Presek izSkupa(const Skup& s);
// The totals of till `kasa` for the business day `dan` under R_VREME
// (Q_QKonobariSVIUkupno); none for a setting that names no window.
// Throws BazaGreska.
std::optional<Presek> ucitajKasu(const QSqlDatabase& db, const QDate& dan, const QString& radnoVreme, int kasa);
// The same over every till (QKonobariSVIUkupno).
std::optional<Presek> ucitajSveKase(const QSqlDatabase& db, const QDate& dan, const QString& radnoVreme);
// Whether this machine has a network connection other than the loopback.
bool imaVezu();
// The sum of three typed amounts ("" and text that is no number count 0),
// two decimals.
QString zbir(const QString& a, const QString& b, const QString& c);

// Addresses of the company row: the agency's (firma_email_agencija) and its
// own (firma_email).  Throw BazaGreska.
QString adresaAgencije(const QSqlDatabase& db);
QString adresaFirme(const QSqlDatabase& db);
// Stores the agency's address as given (one action); failure PORUKA_ADRESA.
Baza::Ishod promeniAdresuAgencije(const QSqlDatabase& db, const QString& adresa,
                                  const QString& porukaGreske = PORUKA_ADRESA);

// One section of the day's sales ("QProdatoROBA" and its kin; the window
// goes on line `linija`: 5 in the lists, 3 in the totals): sales (T 200), no house accounts, the half-open
// window `p`; `vrste`, when given, replaces a line (the kinds of article).
// Throws BazaGreska.
struct Linija {
    int broj = 0;
    QString tekst;
};
Skup prodato(const QSqlDatabase& db, const char* upit, int linija, const PoslovniDan::Prozor& p,
             const Linija& vrste = {});

// The sold articles of the day and the day's bills paid by transfer.
struct Prodato {
    QDate dan;
    Skup roba, sp, robaUk, spUk;   // QProdatoROBA, QProdatoSP and their totals
    Skup virmani;                  // Q_Vriman_email
};
// Throws BazaGreska.
Prodato ucitajProdato(const QSqlDatabase& db, const QDate& dan);
// "    - " + partner code + " " + name + ", Broj racuna:" + number + ", Iznos:" + amount, per row.
QStringList redoviVirmana(const Skup& virmani);
// The general float text of the sum of the two totals (empty totals count 0).
QString ukupnoProdato(const Prodato& p);

// "Pregled prometa artikala na dan : " + date + " - " + company + " - ".
QString naslovProdatog(const QDate& dan, const QString& firma);
// The body of the sold-articles mail; kasa2 and kasa3 only when their
// panels are shown.
QStringList teloProdatog(const Prodato& p, const QString& firma, const Presek& kasa1,
                         const std::optional<Presek>& kasa2, const std::optional<Presek>& kasa3);

// "prodati_artikli.csv" in the script folder.
QString putanjaCsv();
// Writes the day's sold articles (Q_Roba_CSV) into `putanja`: no header, one
// line per article and price, fields separated by ",", texts in double
// quotes (a quote or backslash inside escaped with a backslash), NULL as
// \N, "\n" after each line.  false with the reason in `greska`.  Throws BazaGreska.
bool napisiCsv(const QSqlDatabase& db, const QDate& dan, const QString& putanja, QString* greska = nullptr);

// "Pošalji" of the page: reads the day, writes the CSV when asked, builds
// the mail (with the CSV: the form with an attachment) and starts it.
struct Slanje {
    QDate dan;
    QString firma;
    QString primalac;
    Presek kasa1;
    std::optional<Presek> kasa2, kasa3;
    bool csv = false;
};
// Throws BazaGreska.
MailSkripta::Rezultat posaljiProdato(const QSqlDatabase& db, const Slanje& s, const MailSkripta::Nalog& nalog);

// "Knjiga računa": the day's bills paid by transfer (Q_Vriman_email1) and
// the book of issued invoices from `od` to `doDana`, both whole days
// (LR_Knjiga_IZDAT_rac: the day's takings, kind 200, and the invoices for
// services, kind 222, without staff meals).  Throw BazaGreska.
Skup virmani(const QSqlDatabase& db, const QDate& dan);
IzvestajiPosao::Izlaz knjigaRacuna(const QSqlDatabase& db, const QDate& od, const QDate& doDana);

// ---------------------------------------------------------------------------
// The other report mails, ready for MailSkripta::posalji.  `danas` is the
// date the body shows (Sat::danas()).

// A text padded with blanks or cut to `n` characters.
QString kolona(const QString& tekst, int n);

// The active article list (Qartikli_email), "Py_Sifarnik_Artikli": from the
// stock page to the agency's address, from the sales screen to EMAIL_AGEN_POM.
// Throws BazaGreska.
MailSkripta::Pismo sifarnik(const QSqlDatabase& db, const QString& firma, const QString& primalac, const QDate& danas);
// The stock list of kind `vrsta` (0 articles, 1 raw materials, 2 other) at
// `dan`, "Py_Lager".  Throws BazaGreska.
MailSkripta::Pismo lager(const QSqlDatabase& db, int vrsta, const QDate& dan, const QString& firma,
                         const QString& primalac);
// The deletion log as the review grid holds it (Artikal, Konobar_Obrisao,
// Kolicina, DAT_VREME; rows without an article skipped), "Py_Brisanja", to
// the company's own address; `firma` is firma_naziv.
MailSkripta::Pismo brisanja(const Skup& log, const QString& firma, const QString& primalac, const QDate& danas);
// The sales screen's suggestion or complaint (the memo's text, line by
// line), "Py_Predlog_Primedba", to the maker's address.
MailSkripta::Pismo predlog(const QString& firma, const QString& tekst, const QDate& danas);

} // namespace EmailPosao
