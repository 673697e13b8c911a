/*
 * Assembles one business day's export to the outside accounting service, plus the two mails and
 * the agency address that go with it. ucitajDan reads the day's totals and bills for the screen.
 * prodato turns the sold articles of one kind into grid rows, and ukupno sums them. napravi builds
 * the request with its MD5 checksum from those rows and the settings, teloForme wraps it as a form
 * body, and posalji posts it and writes the answer into the numbered Dnevnik. Database reads go
 * through Baza and Katalog and may throw BazaGreska, while posalji reports every failure in its
 * Ishod instead.
 */
#include "kod/posao/veze/api_izvoz_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/upit.h"
#include "platforma/formati.h"
#include "platforma/ini.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace ApiIzvozPosao {

namespace {

// Used only for the warnings posalji writes when the service gives no answer or an answer it
// cannot read.
Q_LOGGING_CATEGORY(lcApi, "quelmari.api")

QString tekstPolja(const QVariant& v)
{
    // A null field gives empty text rather than "0"; doubles go through Formati::opsti so amounts
    // look like the rest of the screen, and every other type uses its own toString.
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Formati::opsti(v.toDouble());
    default:
        return v.toString();
    }
}

// The kind's name as it stands in the log lines "Podaci iz … (nisu) poslati"; any value other than
// Restoran counts as retail.
QString nazivVrste(Vrsta v)
{
    return v == Vrsta::Restoran ? QStringLiteral("restorana") : QStringLiteral("maloprodaje");
}

} // namespace

// ---------------------------------------------------------------------------

Postavke procitajPostavke(const QString& iniPutanja)
{
    // Each setting lives in a section named after it, under the key "txt"; the current member
    // value is the fallback, so a missing key keeps the default from Postavke.
    const IniFajl ini(iniPutanja);
    Postavke p;
    const auto txt = [&ini](const char* sekcija, const QString& podrazumevano) {
        return ini.procitaj(QString::fromLatin1(sekcija), QStringLiteral("txt"), podrazumevano);
    };
    p.korisnik = txt("API_KORISNIK", p.korisnik);
    p.lozinka = txt("API_LOZINKA", p.lozinka);
    p.klijent = txt("API_KLIJENT", p.klijent);
    p.kljuc = txt("API_KLJUC", p.kljuc);
    p.podrska = txt("API_EMAIL_PODRSKA", p.podrska);
    return p;
}

QUrl adresa(const QString& host)
{
    const QString h = host.trimmed();
    QUrl u;
    if (h.isEmpty())
        return u;
    u.setScheme(QStringLiteral("http"));
    u.setHost(h, QUrl::StrictMode);
    if (u.host().isEmpty() || h.contains(QLatin1Char('@')) || h.contains(QLatin1Char('/')))
        return QUrl();
    u.setPort(PORT);
    u.setPath(QStringLiteral("/api"));
    return u.isValid() ? u : QUrl();
}

// ---------------------------------------------------------------------------

Dan ucitajDan(const QSqlDatabase& db, const QDate& dan, const QString& radnoVreme)
{
    // The bill lists are picked by the calendar date alone, so they are filled even when
    // radnoVreme names no window and the function returns early with ucitan still false.
    Dan d;
    const QVariantMap dne{{QStringLiteral("D"), dan}};
    QSqlQuery f = Baza::izvrsi(db, QStringLiteral(
        "Select zaduzenje.SifraKomintenta, partneri.ImeKomintenta, partneri.PIB, zaduzenje.BrVirman, zaduzenje.Cek "
        "From zaduzenje Left Join partneri On zaduzenje.SifraKomintenta = partneri.SifraKomintenta "
        "WHere zaduzenje.Storno = 0 and zaduzenje.DatumDokumenta = :D and zaduzenje.Cek <> 0 "
        "and zaduzenje.SifraKomintenta is not NULL Order by zaduzenje.BrojDokumenta"), dne);
    d.fakture = Skup::izUpita(f);
    QSqlQuery c = Baza::izvrsi(db, QStringLiteral(
        "Select zaduzenje.Cek From zaduzenje "
        "WHere zaduzenje.Storno = 0 and zaduzenje.DatumDokumenta = :D and zaduzenje.Cek <> 0 "
        "and zaduzenje.SifraKomintenta is NULL Order by zaduzenje.BrojDokumenta"), dne);
    d.cekovi = Skup::izUpita(c);

    const auto p = PoslovniDan::prozor(dan, radnoVreme);
    if (!p)
        return d;
    // Till totals come from the catalogue query over the window's bills; only its first row is
    // read, and each column becomes 0 when it is null.
    Upit ukupno = Katalog::upit(QStringLiteral("QKonobariSVIUkupno"));
    PoslovniDan::postaviRacune(ukupno, 4, *p);
    const Skup& u = ukupno.otvori(db);
    d.total = u.vrednost(0, QStringLiteral("TOTALNO")).toDouble();
    d.gotovina = u.vrednost(0, QStringLiteral("GOT")).toDouble();
    d.kartica = u.vrednost(0, QStringLiteral("KART")).toDouble();
    d.cek = u.vrednost(0, QStringLiteral("CEKK")).toDouble();

    // One SELECT with two sub-queries, %1 the window condition and %2 the article kind, counting
    // only sales (TipDok 200) without representation. The second sub-query uses the parameter
    // names D3 and D4 so the two conditions do not share placeholders, which is why postaviPromet
    // runs twice with the same window. A sum over no rows is NULL and reads as 0.
    const QString deo = QStringLiteral(
        "(Select ROUND(SUM(Promet.IzlazKol * Promet.Cena), 2) From Promet Inner Join artikli On Promet.SifraRobe = artikli.rbr "
        "WHere %1 and Promet.TipDok = 200 and artikli.VrstaArtikli = %2 and Promet.Reprezentacija = 0)");
    Upit uk(QStringLiteral("Select ") + deo.arg(PoslovniDan::uslovPrometa(), QStringLiteral("1"))
            + QStringLiteral(" as artikal, ")
            + deo.arg(PoslovniDan::uslovPrometa(QStringLiteral("D3"), QStringLiteral("D4")), QStringLiteral("2"))
            + QStringLiteral(" as proizvod"));
    PoslovniDan::postaviPromet(uk, *p);
    PoslovniDan::postaviPromet(uk, *p, QStringLiteral("D3"), QStringLiteral("D4"));
    const Skup& s = uk.otvori(db);
    d.artikal = s.vrednost(0, QStringLiteral("artikal")).toDouble();
    d.proizvod = s.vrednost(0, QStringLiteral("proizvod")).toDouble();
    d.ucitan = true;
    return d;
}

QString grupa(int tarifa)
{
    switch (tarifa) {
    case 3: return QStringLiteral("0101");
    case 4: return QStringLiteral("0000");
    case 0:
    case 1: return QStringLiteral("2000");
    // An unknown tariff gives an empty group, which napravi then sends as an empty "tarifa"
    // string.
    default: return QString();
    }
}

// Returns nullopt when the setting names no window, which differs from an empty vector, meaning a
// window with no sales.
std::optional<QVector<Red>> prodato(const QSqlDatabase& db, const QDate& dan, const QString& radnoVreme, Vrsta v)
{
    const auto p = PoslovniDan::prozor(dan, radnoVreme);
    if (!p)
        return std::nullopt;
    // Groups by price as well as article, so one article sold at two prices gives two rows;
    // MAX(Tarifa) picks a single tariff for each group.
    Upit u(QStringLiteral(
        "Select SUM(Promet.IzlazKol) as PRODATO, SUM(Promet.IzlazKol) as PRODATO_usl_kol,\n"
        "ROUND(SUM(Promet.IzlazKol * Promet.Cena), 2) as Vrednost, Promet.Cena, Promet.SifraRobe,\n"
        "artikli.barkod, artikli.Naziv, MAX(Promet.Tarifa) as Tarifa\n"
        "From Promet Inner Join artikli On Promet.SifraRobe = artikli.rbr\n"
        "WHere ") + PoslovniDan::uslovPrometa() + QStringLiteral("\n"
        "and Promet.TipDok = 200 and artikli.VrstaArtikli = :VA\n"
        "and Reprezentacija = 0\n"
        "Group by Promet.Cena, Promet.SifraRobe, artikli.Naziv, artikli.barkod, Promet.UsluznaKolicina, artikli.VrstaArtikli\n"
        "Order by artikli.VrstaArtikli, Promet.SifraRobe"));
    PoslovniDan::postaviPromet(u, *p);
    // The enum's value is bound as the article kind: Restoran 1, Maloprodaja 2.
    u.postavi(QStringLiteral("VA"), int(v), TipParametra::Ceo);
    const Skup& s = u.otvori(db);
    QVector<Red> r;
    for (int i = 0; i < s.brojRedova(); ++i) {
        Red red;
        red.barkod = s.vrednost(i, QStringLiteral("barkod")).toString();
        red.naziv = s.vrednost(i, QStringLiteral("Naziv")).toString();
        // The numbers are stored already formatted because napravi writes prodato and cena into
        // the request as raw number text.
        red.prodato = Formati::opsti(s.vrednost(i, QStringLiteral("PRODATO")).toDouble());
        red.cena = Formati::opsti(s.vrednost(i, QStringLiteral("Cena")).toDouble());
        red.vrednost = Formati::opsti(s.vrednost(i, QStringLiteral("Vrednost")).toDouble());
        const QVariant t = s.vrednost(i, QStringLiteral("Tarifa"));
        red.grupa = t.isNull() ? QString() : grupa(t.toInt());
        r << red;
    }
    return r;
}

QString ukupno(const QVector<Red>& redovi)
{
    // The total is summed in whole para so that float drift cannot creep in: "10.10" and "20.20"
    // give 1010 + 2020 = 3030, shown as "30.30". No rows give "0.00".
    qint64 pare = 0;
    for (const Red& r : redovi)
        pare += Formati::uPare(Formati::broj(r.vrednost));
    return QString::number(Formati::izPara(pare), 'f', 2);
}

// ---------------------------------------------------------------------------

QString jsonTekst(const QString& s)
{
    // Serialising a one-element array gets Qt's escaping for free; cutting the brackets off leaves
    // the quoted string, so a"b becomes "a\"b" with its quotes.
    const QByteArray niz = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    // "[\"...\"]"
    return QString::fromUtf8(niz.mid(1, niz.size() - 2));
}

// Builds three layers of text. The attachment is written by hand, then placed as one JSON string
// inside the data document, and the data document is placed as one JSON string inside the request,
// so the attachment ends up escaped twice.
Zahtev napravi(const Ulaz& u)
{
    // The attachment: the tables det_doc and det_plac.  Its member lists and
    // counts are the service's fixed text.
    QString a;
    a += QStringLiteral("{\"count\": 2,\"_class_name\":\"Tapidatabaseattachment\",\"items\":[{\"fields\":{\"count\": 7,"
                        "\"_class_name\":\"Tapitablefields\",");
    a += QStringLiteral("\"items\":[{\"name\":\"rbr_stavke\",\"type\":\"C\"},{\"name\":\"id_artikla\",\"type\":\"C\"},"
                        "{\"name\":\"tarifa\",\"type\":\"C\"},{\"name\":\"sif_psts\",\"type\":\"C\"},"
                        "{\"name\":\"kolicina\",\"type\":\"N\"},{\"name\":\"pr_cena\",\"type\":\"N\"},"
                        "{\"name\":\"iznos\",\"type\":\"N\"}]},");
    a += QStringLiteral("\"rows\":{\"count\": 3,\"_class_name\":\"Tapitablerows\",\"items\":[");
    for (int i = 0; i < u.redovi.size(); ++i) {
        const Red& r = u.redovi.at(i);
        a += i == 0 ? QStringLiteral("{") : QStringLiteral(",{");
        // Row numbers are zero-padded to four digits: the first row is "0001" and the twelfth is
        // "0012".
        a += QStringLiteral("\"rbr_stavke\":\"%1\",").arg(i + 1, 4, 10, QLatin1Char('0'));
        a += QStringLiteral("\"id_artikla\":") + jsonTekst(r.barkod.trimmed()) + QStringLiteral(",");
        a += QStringLiteral("\"tarifa\":") + jsonTekst(r.grupa.trimmed()) + QStringLiteral(",");
        a += QStringLiteral("\"kolicina\": ") + r.prodato.trimmed() + QStringLiteral(",");
        a += QStringLiteral("\"pr_cena\": ") + r.cena.trimmed() + QStringLiteral(",}");
    }
    a += QStringLiteral("]},\"table_name\":\"det_doc\"},");
    a += QStringLiteral("{\"fields\": {\"count\": 5,\"_class_name\":\"Tapitablefields\",\"items\":[{\"name\":\"id_nacplac\","
                        "\"type\":\"C\"},{\"name\":\"iznos\",\"type\":\"N\"},{\"name\":\"opis\",\"type\":\"C\"},"
                        "{\"name\":\"pib_kupca\",\"type\":\"C\"},{\"name\":\"dokument\",\"type\":\"C\"}]},"
                        "\"rows\":{\"count\": 2,\"_class_name\":\"Tapitablerows\",\"items\": [{\"id_nacplac\":\"01\","
                        "\"iznos\": ");
    // The total goes in unquoted, so it must already be number text like the "0.00" that ukupno
    // produces.
    a += u.ukupno.trimmed();
    a += QStringLiteral("}]},\"table_name\":\"det_plac\"}]}\r\n");

    Zahtev z;
    // The document number is the day's month and day followed by the seat, so seat "12" on a day
    // in March gives "03dd12".
    const QString brDok = u.dan.toString(QStringLiteral("MMdd")) + u.sediste;
    // The date comes from the business day but the time from the clock, and the offset "+01:00" is
    // fixed whatever the season.
    const QString vreme = u.sada.time().toString(QStringLiteral("HH:mm:ss"));
    QString d;
    d += QStringLiteral("{\"br_dok\":") + jsonTekst(brDok) + QStringLiteral(",");
    d += QStringLiteral("\"databaseattachment\":") + jsonTekst(a) + QStringLiteral(",");
    d += QStringLiteral("\"database_format\":\"PLAIN_OBJ\",");
    d += QStringLiteral("\"datum\":")
        + jsonTekst(u.dan.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T") + vreme + QStringLiteral("+01:00"))
        + QStringLiteral(",");
    // The object id is the trimmed object digit followed by the first three characters of the
    // business unit: "4" and "ABCD" give "4ABC".
    d += QStringLiteral("\"fields\":\"*\",\"id_obj\":") + jsonTekst(u.objekat.trimmed() + u.jedinica.left(3))
        + QStringLiteral(",");
    d += QStringLiteral("\"id_psts\":\"1000\",\"ins_update\":\"I\",\"result_database_format\":\"PLAIN_OBJ\",");
    d += QStringLiteral("\"vrsta_prom\":") + jsonTekst(u.vrstaProm) + QStringLiteral(",");
    d += QStringLiteral("\"_class_name\":\"Tapiterovik_save_pazarstrukturaparams\"}");
    z.podaci = d;

    // Both ids come from the clock's second. Two requests built within the same second share
    // sessionId and reqId, and reqId is the first 11 hex digits of sessionId's MD5.
    z.sessionId = u.sada.time().toString(QStringLiteral("HHmmss"));
    z.reqId = QString::fromLatin1(
        QCryptographicHash::hash(z.sessionId.toUtf8(), QCryptographicHash::Md5).toHex().left(11));
    // The service has to hash exactly these bytes, data document then reqId then key, so the data
    // text must reach it unchanged; teloForme's encoding keeps it intact.
    z.checksum = QString::fromLatin1(
        QCryptographicHash::hash((d + z.reqId + u.postavke.kljuc).toUtf8(), QCryptographicHash::Md5).toHex());

    const QString crlf = QStringLiteral("\r\n");
    // The two documents differ only in the password, so the masked prikaz shows exactly what was
    // sent apart from that value. The CRLF line breaks between members are part of the fixed text.
    const auto dokument = [&](const QString& lozinka) {
        QString r = QStringLiteral("{\"app_option\": \"terovik_save_pazarstruktura\",\"data\": ") + jsonTekst(d)
            + QStringLiteral(",");
        r += crlf + QStringLiteral("\"req_id\": ") + jsonTekst(z.reqId) + QStringLiteral(",");
        r += crlf + QStringLiteral("\"instance_id\": \"\",");
        r += crlf + QStringLiteral("\"password\": ") + jsonTekst(lozinka) + QStringLiteral(",");
        r += crlf + QStringLiteral("\"session_id\": ") + jsonTekst(z.sessionId) + QStringLiteral(",");
        r += crlf + QStringLiteral("\"username\": ") + jsonTekst(u.postavke.korisnik) + QStringLiteral(",");
        r += crlf + QStringLiteral("\"pozicija\": \"01\",");
        r += crlf + QStringLiteral("\"client_id\": ") + jsonTekst(u.postavke.klijent) + QStringLiteral(",");
        r += crlf + QStringLiteral("\"checksum\": ") + jsonTekst(z.checksum) + QStringLiteral("}");
        return r;
    };
    z.dokument = dokument(u.postavke.lozinka);
    z.prikaz = dokument(QStringLiteral("********"));
    return z;
}

QByteArray teloForme(const QString& dokument)
{
    // Every character outside the unreserved set is encoded, so '+' in "+01:00" travels as %2B and
    // is not read back as a space by form decoding.
    return QByteArrayLiteral("json=") + QUrl::toPercentEncoding(dokument);
}

// ---------------------------------------------------------------------------

void Dnevnik::numerisano(const QString& tekst)
{
    // The number is put straight in front of the text, so callers start the text with ". ": the
    // third numbered line reads "3. Api - ok". Only ocisti resets the count; dodaj leaves it
    // alone.
    ++broj;
    linije << QString::number(broj) + tekst;
}

Ishod posalji(const QUrl& url, const QByteArray& telo, Vrsta v, Dnevnik& dnevnik, int najduzeMs)
{
    Ishod ishod;
    // The closing line written after every failure below.
    const QString nisu = QStringLiteral(". Podaci iz %1 nisu poslati").arg(nazivVrste(v));
    if (!url.isValid()) {
        ishod.greska = PORUKA_ADRESA;
        dnevnik.numerisano(QStringLiteral(". ") + PORUKA_ADRESA);
        dnevnik.numerisano(nisu);
        return ishod;
    }

    // The call blocks in a local event loop until the reply finishes, so it needs a thread where
    // an event loop may run. The transfer timeout aborts a stalled transfer with an error, so
    // finished still arrives and the loop ends.
    QNetworkAccessManager nam;
    QNetworkRequest zahtev(url);
    zahtev.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    zahtev.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    zahtev.setTransferTimeout(najduzeMs);
    QNetworkReply* odgovor = nam.post(zahtev, telo);
    // A reply that is already finished would never emit finished again, and waiting for it would
    // hang.
    if (!odgovor->isFinished()) {
        QEventLoop petlja;
        QObject::connect(odgovor, &QNetworkReply::finished, &petlja, &QEventLoop::quit);
        petlja.exec();
    }
    // Status, body and error text are taken before the reply is released.
    const QVariant status = odgovor->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray sadrzaj = odgovor->readAll();
    const QString greskaMreze = odgovor->errorString();
    odgovor->deleteLater();

    // No HTTP status means no answer at all, such as a refused connection, an unknown host or a
    // timeout; only greska is set.
    if (!status.isValid()) {
        qCWarning(lcApi) << "export: no answer from" << url.host() << greskaMreze;
        ishod.greska = QStringLiteral("Servis se ne javlja: ") + greskaMreze;
        dnevnik.numerisano(QStringLiteral(". ") + ishod.greska);
        dnevnik.numerisano(nisu);
        return ishod;
    }
    // The status is only logged. The outcome depends on the body, so a 404 that carries a valid
    // error_state is still read as an answer.
    switch (status.toInt()) {
    case 200: dnevnik.numerisano(QStringLiteral(". Api - ok")); break;
    case 404: dnevnik.numerisano(QStringLiteral(". Api - nije prosao")); break;
    case 405: dnevnik.numerisano(QStringLiteral(". ERROR 405 - URL nije ispravan")); break;
    default: break;
    }

    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(sadrzaj, &pe);
    const QJsonObject o = doc.object();
    // Any body that is not a JSON object with a string error_state is a failure with greska set,
    // leaving both poslato and odbijeno false.
    if (pe.error != QJsonParseError::NoError || !doc.isObject() || !o.value(QStringLiteral("error_state")).isString()) {
        qCWarning(lcApi) << "export: answer is not the service's JSON, status" << status.toInt()
                         << (pe.error != QJsonParseError::NoError ? pe.errorString() : QStringLiteral("no error_state"));
        ishod.greska = QStringLiteral("Odgovor servisa nije ispravan (status %1).").arg(status.toInt());
        dnevnik.dodaj(QString());
        dnevnik.numerisano(QStringLiteral(". ") + ishod.greska);
        dnevnik.numerisano(nisu);
        return ishod;
    }

    dnevnik.dodaj(QString());
    dnevnik.numerisano(QStringLiteral(". ____________Odgovor____________"));
    // Any error_state other than "ok" counts as a refusal: odbijeno is set and greska stays empty.
    // For the checksum message the service's extra error text and session id are logged too.
    if (o.value(QStringLiteral("error_state")).toString() != QLatin1String("ok")) {
        const QString poruka = o.value(QStringLiteral("error_message")).toString();
        dnevnik.dodaj(QStringLiteral(" -a- error"));
        dnevnik.dodaj(poruka);
        if (poruka == QLatin1String("Ceksum upita nije ispravan!")) {
            dnevnik.dodaj(QStringLiteral(" -b- error message"));
            dnevnik.dodaj(o.value(QStringLiteral("result_error_message")).toString());
            dnevnik.dodaj(QStringLiteral(" -c- sesion ID"));
            dnevnik.dodaj(o.value(QStringLiteral("session_id")).toString());
        }
        dnevnik.dodaj(QStringLiteral("______________Odgovor____________"));
        dnevnik.dodaj(QString());
        dnevnik.numerisano(nisu);
        ishod.odbijeno = true;
        return ishod;
    }
    dnevnik.dodaj(QStringLiteral(" -a- error : ok"));
    dnevnik.dodaj(QStringLiteral("______________Odgovor____________"));
    dnevnik.dodaj(QString());
    dnevnik.numerisano(QStringLiteral(". Podaci iz %1 su poslati").arg(nazivVrste(v)));
    ishod.poslato = true;
    return ishod;
}

// ---------------------------------------------------------------------------

Pismo pismoPreseka(const QSqlDatabase& db, const Presek& p)
{
    const PoslovniDan::Prozor prozor = PoslovniDan::odSest(p.dan);
    double ukupnoProdato = 0;
    for (const char* ime : {"QProdatoROBA_UK", "QProdatoSP_UK"}) {
        Upit u = Katalog::upit(QString::fromLatin1(ime));
        u.setLine(3, QStringLiteral("WHere (") + PoslovniDan::uslovPrometa() + QStringLiteral(")"));
        PoslovniDan::postaviPromet(u, prozor);
        u.postavi(QStringLiteral("T"), 200);
        u.postavi(QStringLiteral("R"), 0);
        ukupnoProdato += u.otvori(db).vrednost(0, QStringLiteral("Vrednost")).toDouble();
    }
    // The transfer bills are read by the calendar date.
    Upit virmani = Katalog::upit(QStringLiteral("Q_Vriman_email"));
    virmani.postavi(QStringLiteral("D"), p.dan);
    const Skup& v = virmani.otvori(db);

    const QString datum = Formati::datum(p.dan);
    QStringList l;
    // The four till figures are the screen's texts as shown and are not recomputed here.
    l << QString() << QStringLiteral("Terovik - ") + p.jedinica << QStringLiteral("Promet na dan : ") + datum << p.firma
      << QString() << QString() << QStringLiteral("UKUPNO : ") + Formati::opsti(ukupnoProdato) << QString()
      << QString(38, QLatin1Char('_')) << QString() << QStringLiteral("Presek stanja : ") << QString()
      << QStringLiteral("Ukupno : ") + p.total << QStringLiteral("Gotovina : ") + p.gotovina
      << QStringLiteral("Kartica : ") + p.kartica << QStringLiteral("Cek : ") + p.cek << QString()
      << QString(36, QLatin1Char('_')) << QString() << QStringLiteral("Izdati virmanski racuni na dan : ") + datum
      << QString();
    // One line for each transfer bill; a null field shows as empty text.
    for (int i = 0; i < v.brojRedova(); ++i)
        l << QStringLiteral("    - ") + tekstPolja(v.vrednost(i, QStringLiteral("SifraKomintenta"))) + QStringLiteral(" ")
                + tekstPolja(v.vrednost(i, QStringLiteral("ImeKomintenta"))) + QStringLiteral(", Broj racuna:")
                + tekstPolja(v.vrednost(i, QStringLiteral("BrVirman"))) + QStringLiteral(", Iznos:")
                + tekstPolja(v.vrednost(i, QStringLiteral("Cek")));
    Pismo m;
    m.ime = QStringLiteral("Prodati_Artikli");
    m.primalac = p.primalac;
    m.naslov = QStringLiteral("Pregled prometa artikala na dan : ") + datum + QStringLiteral(" - ") + p.firma
        + QStringLiteral(" - ");
    m.telo = l.join(QLatin1Char('\n'));
    return m;
}

Pismo pismoGreske(const Greska& g)
{
    const QString datum = Formati::datum(g.dan);
    // The label joins company, seat, object and unit with '-', and one more '-' follows the unit.
    const QString oznaka = g.firma + QStringLiteral("-") + g.sediste + QStringLiteral("-") + g.objekat
        + QStringLiteral("-") + g.jedinica + QStringLiteral("-");
    Pismo m;
    m.ime = QStringLiteral("Greska_Api");
    m.primalac = g.podrska;
    m.naslov = QStringLiteral("Greska pri slanju podataka za : ") + datum + QStringLiteral(" - ") + oznaka;
    QStringList l;
    // The whole log goes in as a single list entry, with its own line breaks kept inside it.
    l << QString() << QString() << QString() << oznaka << datum
      << QStringLiteral("///////////////// opis greska //////////////////////////////")
      << QStringLiteral("   -") + g.dnevnik + QStringLiteral(" - ")
      << QStringLiteral("///////////////// OPIS GRESKE //////////////////////////////");
    m.telo = l.join(QLatin1Char('\n'));
    return m;
}

QString emailAgencije(const QSqlDatabase& db)
{
    // Reads the address from the first firma row; it is empty when the table has no rows.
    return Baza::vrednost(db, QStringLiteral("SELECT firma_email_agencija FROM firma LIMIT 1")).toString();
}

bool promeniEmailAgencije(const QSqlDatabase& db, const QString& adresa)
{
    // The update has no WHERE, so every firma row gets the address. It runs inside Baza::akcija
    // with PORUKA_IZMENA, and its result is returned as a bool.
    return bool(Baza::akcija(db, PORUKA_IZMENA, [&] {
        Baza::izvrsi(db, QStringLiteral("update firma set firma_email_agencija = :firma_email_agencija"),
                     {{QStringLiteral("firma_email_agencija"), adresa}});
    }));
}

} // namespace ApiIzvozPosao
