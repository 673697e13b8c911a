/*
 * Reads the business day's till totals, sold articles and bills paid by transfer through catalogue
 * queries opened on the given database, and turns them into mail letters (MailSkripta::Pismo) or a
 * report output. For the sold-articles mail, posaljiProdato optionally writes the CSV attachment
 * with napisiCsv, loads the day with ucitajProdato, lays out the body with teloProdatog and hands
 * the letter to MailSkripta::posalji. The other letters (sifarnik, lager, brisanja, predlog) only
 * build the letter and leave sending to the caller. Queries filtered by a sales window put
 * PoslovniDan::uslovPrometa on a numbered query line and then bind the window with
 * PoslovniDan::postaviPromet, so both steps go together.
 */
#include "kod/posao/veze/email_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/skup_model.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/kraj_dana/pregledi_posao.h"
#include "kod/posao/kraj_dana/poslovni_dan.h"
#include "platforma/ceo_fajl.h"
#include "platforma/formati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>

namespace EmailPosao {

namespace {

// The rule of 69 underscores that separates the sections of the sold-articles body.
const QString PRAVILO = QString(69, u'_');

// Reads the row at the set's current position, so callers must place it first with prvi and
// sledeci.
QString polje(const Skup& s, const char* kolona)
{
    return SkupModel::tekst(s.vrednost(s.tekuci(), QString::fromLatin1(kolona)));
}

// A NULL value counts as 0.0, so sums over empty columns print 0.00 instead of failing.
double broj(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// One value of the CSV file: texts in double quotes, a quote or backslash
// inside escaped; NULL as \N; a line break inside a value a blank.
QString csvVrednost(const QVariant& v)
{
    // An invalid QVariant is written the same as NULL.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\\N");
    const int tip = v.typeId();
    // Only strings and byte arrays are quoted; numbers, dates and other types go through
    // SkupModel::tekst unquoted.
    if (tip == QMetaType::QString || tip == QMetaType::QByteArray) {
        QString t = v.toString();
        // Backslashes are doubled before quotes are escaped; in the other order the backslash
        // added before a quote would be doubled as well. Example: the text Say 12" becomes "Say
        // 12\"".
        t.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        // Line breaks and tabs become blanks, so each row stays on one line of the file.
        for (QChar& c : t)
            if (c == u'\r' || c == u'\n' || c == u'\t')
                c = u' ';
        return u'"' + t + u'"';
    }
    return SkupModel::tekst(v);
}

// Always four lines in the order total, cash, card, cheque; teloProdatog relies on index 0 being
// the total when it lays out till 2.
QStringList presek(const Presek& p)
{
    return {QStringLiteral("Ukupno : ") + p.ukupno, QStringLiteral("Gotovina : ") + p.gotovina,
            QStringLiteral("Kartica : ") + p.kartica, QStringLiteral("Cek : ") + p.cek};
}

} // namespace

// The condition from PoslovniDan::uslovPrometa replaces query line linija, and postaviPromet then
// binds the window p; the optional vrste line is set before them.
Skup prodato(const QSqlDatabase& db, const char* upit, int linija, const PoslovniDan::Prozor& p, const Linija& vrste)
{
    Upit u = Katalog::upit(QString::fromLatin1(upit));
    // The default vrste has broj 0 and leaves the query's lines as they are.
    if (vrste.broj > 0)
        u.setLine(vrste.broj, vrste.tekst);
    u.setLine(linija, QStringLiteral("WHere (") + PoslovniDan::uslovPrometa() + QStringLiteral(")"));
    PoslovniDan::postaviPromet(u, p);
    u.postavi(QStringLiteral("T"), 200);
    u.postavi(QStringLiteral("R"), 0);
    return u.otvori(db);
}

Prekidac prekidac(const QString& saljiEmail)
{
    // An empty result from daNe maps to Nista; otherwise true gives Ukljucen and false gives
    // Iskljucen.
    const auto d = daNe(saljiEmail);
    if (!d)
        return Prekidac::Nista;
    return *d ? Prekidac::Ukljucen : Prekidac::Iskljucen;
}

QString iznos(const QVariant& v)
{
    // Two decimals with no grouping: 1250.5 gives 1250.50, and NULL gives 0.00.
    return QString::number(broj(v), 'f', 2);
}

Presek izSkupa(const Skup& s)
{
    Presek p;
    // An empty set keeps the defaults, all 0.00; otherwise only the first row is read.
    if (s.prazan())
        return p;
    p.ukupno = iznos(s.vrednost(0, QStringLiteral("TOTALNO")));
    p.gotovina = iznos(s.vrednost(0, QStringLiteral("GOT")));
    p.kartica = iznos(s.vrednost(0, QStringLiteral("KART")));
    p.cek = iznos(s.vrednost(0, QStringLiteral("CEKK")));
    return p;
}

std::optional<Presek> ucitajKasu(const QSqlDatabase& db, const QDate& dan, const QString& radnoVreme, int kasa)
{
    // A setting that yields no window returns no result rather than zeros, so a bad setting can be
    // told apart from a day without bills.
    const auto prozor = PoslovniDan::prozor(dan, radnoVreme);
    if (!prozor)
        return std::nullopt;
    Upit u = Katalog::upit(QStringLiteral("Q_QKonobariSVIUkupno"));
    PoslovniDan::postaviRacune(u, 4, *prozor);
    // BrK selects the till; ucitajSveKase uses a different query that has no such parameter.
    u.postavi(QStringLiteral("BrK"), kasa);
    return izSkupa(u.otvori(db));
}

std::optional<Presek> ucitajSveKase(const QSqlDatabase& db, const QDate& dan, const QString& radnoVreme)
{
    const auto prozor = PoslovniDan::prozor(dan, radnoVreme);
    if (!prozor)
        return std::nullopt;
    Upit u = Katalog::upit(QStringLiteral("QKonobariSVIUkupno"));
    PoslovniDan::postaviRacune(u, 4, *prozor);
    return izSkupa(u.otvori(db));
}

bool imaVezu()
{
    // True at the first interface that is up, running, not loopback and has at least one address;
    // with no such interface the result is false.
    const auto sve = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : sve) {
        const auto f = i.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning)
            && !f.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

QString zbir(const QString& a, const QString& b, const QString& c)
{
    // The amounts are summed as the qint64 values from Formati::uPare rather than as doubles.
    // Example: "1.10", "" and "abc" give "1.10", because only the first parses.
    qint64 pare = 0;
    for (const QString* t : {&a, &b, &c}) {
        bool ok = false;
        const double v = Formati::broj(*t, &ok);
        if (ok)
            pare += Formati::uPare(v);
    }
    return QString::number(Formati::izPara(pare), 'f', 2);
}

QString adresaAgencije(const QSqlDatabase& db)
{
    // LIMIT 1 reads the first company row, whereas the update in promeniAdresuAgencije has no
    // WHERE and sets every row.
    return Baza::vrednost(db, QStringLiteral("SELECT firma_email_agencija FROM firma LIMIT 1")).toString();
}

QString adresaFirme(const QSqlDatabase& db)
{
    return Baza::vrednost(db, QStringLiteral("SELECT firma_email FROM firma LIMIT 1")).toString();
}

Baza::Ishod promeniAdresuAgencije(const QSqlDatabase& db, const QString& adresa, const QString& porukaGreske)
{
    // Baza::akcija runs the update and reports a failure with porukaGreske.
    return Baza::akcija(db, porukaGreske, [&] {
        Baza::izvrsi(db, QStringLiteral("update firma set firma_email_agencija = :firma_email_agencija"),
                     {{QStringLiteral("firma_email_agencija"), adresa}});
    });
}

Prodato ucitajProdato(const QSqlDatabase& db, const QDate& dan)
{
    // The sold sections always use PoslovniDan::odSest(dan), not the working-time window the till
    // totals use.
    const PoslovniDan::Prozor p = PoslovniDan::odSest(dan);
    Prodato r;
    r.dan = dan;
    r.roba = prodato(db, "QProdatoROBA", 5, p);
    r.sp = prodato(db, "QProdatoSP", 5, p);
    r.robaUk = prodato(db, "QProdatoROBA_UK", 3, p);
    r.spUk = prodato(db, "QProdatoSP_UK", 3, p);
    // Transfer bills are filtered only by the date D, not by the sales window.
    Upit v = Katalog::upit(QStringLiteral("Q_Vriman_email"));
    v.postavi(QStringLiteral("D"), dan);
    r.virmani = v.otvori(db);
    return r;
}

QStringList redoviVirmana(const Skup& virmani)
{
    QStringList l;
    // Walks a local copy, because the argument is const and moving the cursor needs a non-const
    // set.
    Skup s = virmani;
    for (s.prvi(); !s.kraj(); s.sledeci())
        l << QStringLiteral("    - ") + polje(s, "SifraKomintenta") + u' ' + polje(s, "ImeKomintenta")
                 + QStringLiteral(", Broj racuna:") + polje(s, "BrVirman") + QStringLiteral(", Iznos:")
                 + polje(s, "Cek");
    return l;
}

QString ukupnoProdato(const Prodato& p)
{
    // Each total is the first row's Vrednost, and an empty set or NULL counts 0. Example: 120.5
    // and an empty spUk give Formati::opsti(120.5).
    const double roba = p.robaUk.prazan() ? 0.0 : broj(p.robaUk.vrednost(0, QStringLiteral("Vrednost")));
    const double sp = p.spUk.prazan() ? 0.0 : broj(p.spUk.vrednost(0, QStringLiteral("Vrednost")));
    return Formati::opsti(roba + sp);
}

QString naslovProdatog(const QDate& dan, const QString& firma)
{
    return QStringLiteral("Pregled prometa artikala na dan : ") + Formati::datum(dan) + QStringLiteral(" - ") + firma
           + QStringLiteral(" - ");
}

QStringList teloProdatog(const Prodato& p, const QString& firma, const Presek& kasa1,
                         const std::optional<Presek>& kasa2, const std::optional<Presek>& kasa3)
{
    const QString datum = Formati::datum(p.dan);
    QStringList l;
    l << QString() << QStringLiteral("Promet na dan : ") + datum << firma << QString() << QString();
    // Appends one line per row of a section; vrednost is the label written before the row's value.
    auto artikli = [&l](const Skup& skup, const char* vrednost) {
        Skup s = skup;
        for (s.prvi(); !s.kraj(); s.sledeci())
            l << QStringLiteral("    -") + polje(s, "SifraRobe") + u' ' + polje(s, "Naziv")
                     + QStringLiteral(" - kolicina:") + polje(s, "PRODATO") + QStringLiteral(", cena:")
                     + polje(s, "Cena") + QString::fromLatin1(vrednost) + polje(s, "Vrednost");
    };
    // An empty totals set leaves the text after the label empty, while ukupnoProdato shows 0 for
    // the same case.
    auto ukupno = [](const Skup& s) {
        return s.prazan() ? QString() : SkupModel::tekst(s.vrednost(0, QStringLiteral("Vrednost")));
    };
    l << QStringLiteral("1. Artikli : ");
    artikli(p.roba, ", vrednost:");
    l << QStringLiteral("ukupno za artikle : ") + ukupno(p.robaUk) << QString();
    l << QStringLiteral("2. Sopstveni proizvod : ");
    artikli(p.sp, ", crednost:");
    l << QStringLiteral("ukupno za sopstveni proizvod : ") + ukupno(p.spUk) << QString();
    // The grand total is computed again from both totals through ukupnoProdato.
    l << QStringLiteral("UKUPNO : ") + ukupnoProdato(p) << QString() << QString() << PRAVILO << QString();
    l << QStringLiteral("Presek stanja : ") << QString();
    l << presek(kasa1);
    if (kasa2) {
        l << QString() << PRAVILO << QString() << QStringLiteral("Presek stanja (kasa br. 2) : ") << QString();
        const QStringList r = presek(*kasa2);
        // Till 2 gets a blank line after its total: r.at(0), a blank, then the other three lines.
        l << r.at(0) << QString() << r.mid(1);
    }
    if (kasa3) {
        l << QString() << PRAVILO << QString() << QStringLiteral("Presek stanja (kasa br. 3) : ") << QString();
        l << presek(*kasa3);
    }
    l << QString() << PRAVILO << QString() << QStringLiteral("Izdati virmanski racuni na dan : ") + datum
      << QString();
    // The transfer-bill lines close the body; with no rows the heading stays with nothing under
    // it.
    l << redoviVirmana(p.virmani);
    return l;
}

QString putanjaCsv()
{
    // A fixed name in the script folder, so each send overwrites the previous file.
    return MailSkripta::folder() + QStringLiteral("/prodati_artikli.csv");
}

bool napisiCsv(const QSqlDatabase& db, const QDate& dan, const QString& putanja, QString* greska)
{
    Upit u = Katalog::upit(QStringLiteral("Q_Roba_CSV"));
    u.setLine(7, QStringLiteral("WHere (") + PoslovniDan::uslovPrometa() + QStringLiteral(")"));
    PoslovniDan::postaviPromet(u, PoslovniDan::odSest(dan));
    const Skup& s = u.otvori(db);
    QByteArray bajtovi;
    // Writes every row and column in query order with no header line, each row joined by commas,
    // UTF-8 encoded and ended with a newline. Example: the text Kafa followed by a NULL gives
    // "Kafa",\N.
    for (int red = 0; red < s.brojRedova(); ++red) {
        QStringList polja;
        for (int k = 0; k < s.kolone().size(); ++k)
            polja << csvVrednost(s.vrednost(red, k));
        bajtovi += polja.join(u',').toUtf8() + '\n';
    }
    // The folder is created first; if that fails, the write below fails and reports it.
    QDir().mkpath(QFileInfo(putanja).absolutePath());
    // The mail carries it: whole on the disk, or the sending stops here.
    QString g;
    // The path and the reason from CeoFajl::upisi go into greska when the caller passed one; the
    // result is false either way.
    if (!CeoFajl::upisi(putanja, bajtovi, &g)) {
        if (greska)
            *greska = QStringLiteral("Fajl %1 nije moguće napisati: %2").arg(putanja, g);
        return false;
    }
    return true;
}

MailSkripta::Rezultat posaljiProdato(const QSqlDatabase& db, const Slanje& s, const MailSkripta::Nalog& nalog)
{
    MailSkripta::Pismo pismo;
    pismo.ime = QStringLiteral("Prodati_Artikli");
    pismo.primalac = s.primalac;
    pismo.naslov = naslovProdatog(s.dan, s.firma);
    // With csv set, the file is written before the body is read; if writing fails, no mail is
    // started and the Rezultat carries only the error.
    if (s.csv) {
        const QString csv = putanjaCsv();
        // Removing the file first means that no earlier file stays in the folder after a failed
        // write.
        QFile::remove(csv);
        QString greska;
        if (!napisiCsv(db, s.dan, csv, &greska)) {
            MailSkripta::Rezultat r;
            r.greska = greska;
            return r;
        }
        // A non-empty prilog makes MailSkripta build the script form with an attachment.
        pismo.prilog = csv;
    }
    pismo.telo = teloProdatog(ucitajProdato(db, s.dan), s.firma, s.kasa1, s.kasa2, s.kasa3);
    return MailSkripta::posalji(pismo, nalog);
}

Skup virmani(const QSqlDatabase& db, const QDate& dan)
{
    Upit u = Katalog::upit(QStringLiteral("Q_Vriman_email1"));
    // Filtered only by the date D.
    u.postavi(QStringLiteral("D"), dan);
    return u.otvori(db);
}

IzvestajiPosao::Izlaz knjigaRacuna(const QSqlDatabase& db, const QDate& od, const QDate& doDana)
{
    // Builds a window over whole days: od at 00:00 up to, but not including, 00:00 of the day
    // after doDana. Example: the 1st to the 3rd covers the 1st at 00:00 up to the 4th at 00:00.
    PoslovniDan::Prozor p;
    p.dan = od;
    p.od = QDateTime(od, QTime(0, 0));
    p.doIskljucivo = QDateTime(doDana.addDays(1), QTime(0, 0));
    Upit u = Katalog::upit(QStringLiteral("Q_LR_IZDAT_racuni"));
    u.setLine(18, QStringLiteral("WHere (") + PoslovniDan::uslovPrometa() + QStringLiteral(")"));
    PoslovniDan::postaviPromet(u, p);
    u.postavi(QStringLiteral("T"), 200);
    u.postavi(QStringLiteral("TT"), 222);
    u.postavi(QStringLiteral("R"), 0);
    // Output for the LR_Knjiga_IZDAT_rac template, with the query's rows as the main set and both
    // dates as variables.
    IzvestajiPosao::Izlaz i;
    i.sablon = QStringLiteral("LR_Knjiga_IZDAT_rac");
    i.skupovi[QStringLiteral("Q_LR_IZDAT_racuni")] = u.otvori(db);
    i.glavni = QStringLiteral("Q_LR_IZDAT_racuni");
    i.promenljive[QStringLiteral("DAT_IZDAT_RAC_1")] = Formati::datum(od);
    i.promenljive[QStringLiteral("DAT_IZDAT_RAC_2")] = Formati::datum(doDana);
    return i;
}

// ---------------------------------------------------------------------------

QString kolona(const QString& tekst, int n)
{
    // Pads with n blanks, then cuts to n. Example: Kafa with 6 gives "Kafa  ", and Espresso with 4
    // gives "Espr"; an n of 0 gives an empty text.
    return (tekst + QString(n, u' ')).left(n);
}

MailSkripta::Pismo sifarnik(const QSqlDatabase& db, const QString& firma, const QString& primalac, const QDate& danas)
{
    Upit u = Katalog::upit(QStringLiteral("Qartikli_email"));
    Skup s = u.otvori(db);
    MailSkripta::Pismo p;
    p.ime = QStringLiteral("Sifarnik_Artikli");
    p.primalac = primalac;
    p.naslov = QStringLiteral("Sifarnik artikala - ") + firma + QStringLiteral(" - ");
    p.telo << QString() << QStringLiteral("Sifarnik artikala - ") + firma << Formati::datum(danas) << QString()
           << QString();
    // The columns have fixed widths 4, 20, 4, 5 and 20, with one blank only after the number, so a
    // value that fills its width runs into the next column.
    for (s.prvi(); !s.kraj(); s.sledeci())
        p.telo << QStringLiteral("    - ") + kolona(polje(s, "rbr"), 4) + u' ' + kolona(polje(s, "Naziv"), 20)
                      + kolona(polje(s, "JM"), 4) + kolona(Formati::opsti(broj(s.vrednost(QStringLiteral("UsluznaKolicina")))), 5)
                      + kolona(Formati::opsti(broj(s.vrednost(QStringLiteral("MPCena")))), 20);
    p.telo << QString();
    return p;
}

MailSkripta::Pismo lager(const QSqlDatabase& db, int vrsta, const QDate& dan, const QString& firma,
                         const QString& primalac)
{
    static const char* const naslovi[] = {"Lager artikala - ", "Lager sirovina - ", "Lager ostalo - "};
    // A vrsta outside 0..2 is clamped, so -1 gives articles and 5 gives other, and the index into
    // naslovi stays in range.
    const int v = qBound(0, vrsta, 2);
    Skup s = PreglediPosao::lagerNaDan(db, v, dan);
    const QString naslov = QString::fromLatin1(naslovi[v]);
    MailSkripta::Pismo p;
    p.ime = QStringLiteral("Lager");
    p.primalac = primalac;
    p.naslov = naslov + firma + QStringLiteral(" - ");
    p.telo << QString() << naslov + firma << Formati::datum(dan) << QString() << QString();
    // The six leading blanks match the "    - " prefix of the data rows, and the widths 7, 20, 7,
    // 10, 10, 10 match those below.
    p.telo << QString(6, u' ') + kolona(QStringLiteral("Sifra"), 7) + u' ' + kolona(QStringLiteral("Naziv"), 20)
                  + kolona(QStringLiteral("JM"), 7) + kolona(QStringLiteral("Na stanju"), 10)
                  + kolona(QStringLiteral("MP Cena"), 10) + kolona(QStringLiteral("Vrednost"), 10);
    p.telo << QString();
    // Formats the named numeric column of the current row and fits it to width 10; NULL counts 0.
    auto broj10 = [&s](const char* k) { return kolona(Formati::opsti(broj(s.vrednost(QString::fromLatin1(k)))), 10); };
    for (s.prvi(); !s.kraj(); s.sledeci())
        p.telo << QStringLiteral("    - ") + kolona(polje(s, "rbr"), 7) + u' ' + kolona(polje(s, "Naziv"), 20)
                      + kolona(polje(s, "JM"), 7) + broj10("LAGER") + broj10("MPCena") + broj10("VREDNOST");
    p.telo << QString();
    return p;
}

MailSkripta::Pismo brisanja(const Skup& log, const QString& firma, const QString& primalac, const QDate& danas)
{
    MailSkripta::Pismo p;
    p.ime = QStringLiteral("Brisanja");
    p.primalac = primalac;
    p.naslov = QStringLiteral("Pregled storno operatera - ") + firma;
    p.telo << QString() << firma + QStringLiteral(" - Pregled storno operatera - ") + Formati::datum(danas)
           << QString() << QString();
    Skup s = log;
    for (s.prvi(); !s.kraj(); s.sledeci()) {
        // Log rows with an empty article text are left out of the body.
        if (polje(s, "Artikal").isEmpty())
            continue;
        p.telo << QStringLiteral(" - ") + polje(s, "Artikal") + QStringLiteral(" // ") + polje(s, "Konobar_Obrisao")
                      + QStringLiteral(" // ") + polje(s, "Kolicina") + QStringLiteral(" // ") + polje(s, "DAT_VREME");
    }
    return p;
}

MailSkripta::Pismo predlog(const QString& firma, const QString& tekst, const QDate& danas)
{
    MailSkripta::Pismo p;
    p.ime = QStringLiteral("Predlog_Primedba");
    // The recipient is always MailSkripta::ADRESA_PREDLOGA, whatever the caller's settings.
    p.primalac = MailSkripta::ADRESA_PREDLOGA;
    p.naslov = QStringLiteral("Predlozi i primedbe - ") + firma + QStringLiteral(" - ");
    p.telo << QString() << QStringLiteral("Predlozi i primedbe - ") + firma << Formati::datum(danas) << QString()
           << QString();
    QString t = tekst;
    // Turns CRLF into a single break first and then a lone CR, so every kind of line break splits
    // once; the other order would turn CRLF into two breaks and an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    p.telo << t.split(u'\n');
    p.telo << QString();
    return p;
}

} // namespace EmailPosao
