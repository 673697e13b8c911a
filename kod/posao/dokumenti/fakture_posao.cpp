/*
 * Lists bills for invoicing, turns one into a cash or bank-transfer invoice, corrects it, and
 * prints it. The list, line and total queries come from catalog templates whose numbered lines are
 * replaced by mode and status before they run. izdaj and izmeni check the typed fields first, then
 * change zaduzenje (and, for a bank transfer, uplate) inside one Baza::akcija, whose outcome comes
 * back as ok or a message. Amounts are turned into whole para by uPare, and VAT is taken as gross
 * less base so the printed parts add up. The same rows feed the A4 or slip report through
 * pripremiIzvestaj and the fiscal-printer text through hcpTekst and napisiHcp.
 */
#include "kod/posao/dokumenti/fakture_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/katalog.h"
#include "kod/posao/zajednicko/izdati_racun.h"
#include "kod/uredjaj/hcp/hcp_tekst.h"
#include "platforma/formati.h"
#include "platforma/izvestaj.h"

#include <cmath>

namespace FakturePosao {

namespace {

// Any mode other than Virman, including an invalid one, picks the cash column.
QString kolonaBroja(int mod)
{
    return mod == Virman ? QStringLiteral("BrVirman") : QStringLiteral("BrGotovinski");
}

// A fiscal receipt number as typed: digits only, within the column's INT.
bool brojIsecka(const QString& tekst, int* broj)
{
    // Nine digits at most keep the value below 1,000,000,000, inside a 32-bit int, so toInt cannot
    // overflow; empty, signed or inner-spaced text such as "12 3" is refused and *broj is left
    // unchanged.
    const QString t = tekst.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (const QChar c : t) {
        if (!c.isDigit())
            return false;
    }
    *broj = t.toInt();
    return true;
}

// Text that does not parse, or parses to 0 or less, is refused; *sifra still receives toInt's
// result, 0 on a parse failure.
bool sifraPartnera(const QString& tekst, int* sifra)
{
    bool ok = false;
    *sifra = tekst.trimmed().toInt(&ok);
    return ok && *sifra > 0;
}

// Para back to dinars for printing, e.g. 1667 becomes 16.67 formatted by Formati::opsti.
QString iznos(qint64 pare)
{
    return Formati::opsti(double(pare) / 100.0);
}

// A missing or NULL field gives an empty string, floating values go through Formati::opsti, dates
// and date-times print as dd.MM.yyyy with any time dropped, and everything else uses
// QVariant::toString.
QString polje(const Skup& s, int red, const char* kolona)
{
    const QVariant v = s.vrednost(red, QString::fromLatin1(kolona));
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Formati::opsti(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    default:
        return v.toString();
    }
}

// A missing, NULL or non-numeric field reads as 0.0.
double broj(const Skup& s, int red, const char* kolona)
{
    return s.vrednost(red, QString::fromLatin1(kolona)).toDouble();
}

} // namespace

// Divides by 0.01 rather than multiplying by 100; std::nearbyint rounds in the current
// floating-point mode, which under the default is to nearest with halves to even.
qint64 uPare(double v)
{
    return qint64(std::nearbyint(v / 0.01));
}

Skup racuni(const QSqlDatabase& db, int mod, bool izdati, const QString& godina)
{
    Upit u = Katalog::upit(QStringLiteral("QGotovinskiRacun"));
    const QString k = kolonaBroja(mod);
    u.setLine(4, mod == Virman ? QStringLiteral("WHere Storno = 0 and Ukupno <> 0 and Cek <> 0")
                               : QStringLiteral("WHere Storno = 0 and Ukupno <> 0 and Cek = 0"));
    u.setLine(5, QStringLiteral("and %1 %2 0").arg(k, izdati ? QStringLiteral("<>") : QStringLiteral("=")));
    u.setLine(7, izdati ? QStringLiteral("Order by zaduzenje.%1").arg(k) : QStringLiteral("Order by zaduzenje.rbr"));
    u.postavi(QStringLiteral("D"), godina);
    return u.otvori(db);
}

Skup stavke(const QSqlDatabase& db, int brojDokumenta)
{
    Upit u = Katalog::upit(QStringLiteral("QGotovinskiRacunStavke"));
    u.postavi(QStringLiteral("BD"), brojDokumenta);
    return u.otvori(db);
}

Skup tekuciRacuni(const QSqlDatabase& db)
{
    Upit u = Katalog::upit(QStringLiteral("Qfirmatekrac"));
    return u.otvori(db);
}

// A NULL or missing value in the mode's number column gives 0, read as not issued.
int brojFakture(const Skup& racuni, int red, int mod)
{
    return racuni.vrednost(red, kolonaBroja(mod)).toInt();
}

// Checks run in order and stop at the first failure: an unknown mode returns not ok with no text,
// while a missing bill, partner or receipt number sets only status, before anything is written.
RezultatIzdavanja izdaj(const QSqlDatabase& db, const Izdavanje& z)
{
    RezultatIzdavanja r;
    if (z.mod != Gotovinski && z.mod != Virman)
        return r;
    if (z.brojDokumenta <= 0) {
        r.status = PORUKA_NEMA_RACUNA;
        return r;
    }
    int sifra = 0;
    if (z.sifraPartnera.trimmed().isEmpty() || !sifraPartnera(z.sifraPartnera, &sifra)) {
        r.status = PORUKA_PARTNER;
        return r;
    }
    int isecak = 0;
    if (!brojIsecka(z.brojIsecka, &isecak)) {
        r.status = PORUKA_ISECAK;
        return r;
    }
    const QString k = kolonaBroja(z.mod);
    int dato = 0;
    // The lambda's writes form one action whose outcome, ok or a message, comes back in ishod; a
    // thrown Odbijanje carries the text to show.
    const Baza::Ishod ishod = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // The bill first (lock order: zaduzenje before broj).
        const QSqlQuery q = IzdatiRacun::zakljucaj(db, z.brojDokumenta, QStringLiteral("Cek, DatumDokumenta, %1").arg(k),
                                                   PORUKA_VEC_IZDAT);
        const QVariant cek = q.value(0);
        const QVariant datum = q.value(1);
        // A number already present in the mode's column (value 2 of the locked row) means the bill
        // was issued after the list was read, so the counter is not touched.
        if (q.value(2).toInt() != 0)
            throw Baza::Odbijanje{PORUKA_VEC_IZDAT, {}};
        int n = 0;
        // A bank-transfer invoice takes the Faktura counter's value plus one; the same n is
        // written to the bill and to the debt row's Dokument.
        if (z.mod == Gotovinski)
            n = Brojaci::sledeciBroj(db, BrojDokumenta::Gotovinski);
        else
            n = Brojaci::sledeciBroj(db, BrojDokumenta::Faktura) + 1;
        // The WHERE repeats the not-issued and not-cancelled test, so a row changed after the lock
        // read is not overwritten; TR and Banka are cut to 25 characters and the notes to 100.
        const QSqlQuery u = Baza::izvrsi(
            db,
            QStringLiteral("UPDATE zaduzenje SET %1 = :N, SifraKomintenta = :S, BrFiskalnogIsecka = :F, "
                           "DatumValute = :DV, TR = :TR, Banka = :BA, NAPOMENA = :N0, NAPOMENA1 = :N1, "
                           "NAPOMENA2 = :N2 WHERE BrojDokumenta = :B AND %1 = 0 AND Storno = 0")
                .arg(k),
            {{QStringLiteral("N"), n},
             {QStringLiteral("S"), sifra},
             {QStringLiteral("F"), isecak},
             {QStringLiteral("DV"), z.datumValute},
             {QStringLiteral("TR"), UredjajFajl::skrati(z.tr, 25)},
             {QStringLiteral("BA"), UredjajFajl::skrati(z.banka, 25)},
             {QStringLiteral("N0"), z.napomena.left(100)},
             {QStringLiteral("N1"), z.napomena1.left(100)},
             {QStringLiteral("N2"), z.napomena2.left(100)},
             {QStringLiteral("B"), z.brojDokumenta}});
        // Zero rows changed means the guard failed, and throwing inside the action refuses the
        // whole issue with PORUKA_VEC_IZDAT.
        if (Baza::promenjeno(u) < 1)
            throw Baza::Odbijanje{PORUKA_VEC_IZDAT, {}};
        // Only a bank transfer books a debt: the cheque amount and bill date read under the lock
        // become Dug and Datum, the due date becomes DatumPlacanja, and BrRac links the row to the
        // bill for later corrections.
        if (z.mod == Virman) {
            Baza::izvrsi(db,
                         QStringLiteral("INSERT INTO uplate (Kupac, Dug, Datum, DatumPlacanja, Dokument, BrRac) "
                                        "VALUES (:K, :D, :DA, :DP, :DOK, :BR)"),
                         {{QStringLiteral("K"), sifra},
                          {QStringLiteral("D"), cek.toDouble()},
                          {QStringLiteral("DA"), datum.toDate()},
                          {QStringLiteral("DP"), z.datumValute},
                          {QStringLiteral("DOK"), QString::number(n)},
                          {QStringLiteral("BR"), z.brojDokumenta}});
        }
        // Set last, so the number reaches the result only when the action succeeded.
        dato = n;
    });
    r.ok = ishod.ok;
    r.poruka = ishod.poruka;
    if (ishod.ok)
        r.broj = dato;
    return r;
}

// Unlike izdaj, an unknown mode or missing bill returns not ok with no text, and only a partner
// failure fills status.
RezultatIzdavanja izmeni(const QSqlDatabase& db, const Izmena& z)
{
    RezultatIzdavanja r;
    if ((z.mod != Gotovinski && z.mod != Virman) || z.brojDokumenta <= 0)
        return r;
    int sifra = 0;
    if (z.sifraPartnera.trimmed().isEmpty() || !sifraPartnera(z.sifraPartnera, &sifra)) {
        r.status = PORUKA_PARTNER;
        return r;
    }
    // The receipt number is corrected as typed; an empty field stores 0.
    // Only a text that is no number is not written (the column holds one).
    int isecak = 0;
    if (!z.brojIsecka.trimmed().isEmpty() && !brojIsecka(z.brojIsecka, &isecak)) {
        r.poruka = PORUKA_IZMENA;
        return r;
    }
    const QString k = kolonaBroja(z.mod);
    // The due date follows the mode: a bank transfer stores the chosen payment date, a cash
    // invoice the turnover date.
    const QDate valuta = z.mod == Virman ? z.datumPlacanja : z.datumPrometa;
    const Baza::Ishod ishod = Baza::akcija(db, PORUKA_IZMENA, [&] {
        // The update applies only while the mode's number column is non-zero, so a bill never
        // issued in this mode stays untouched; the receipt number is overwritten, with 0 when the
        // field was left empty.
        const QSqlQuery u = Baza::izvrsi(
            db,
            QStringLiteral("UPDATE zaduzenje SET SifraKomintenta = :S, BrFiskalnogIsecka = :F, "
                           "DatumDokumenta = :DD, DatumValute = :DV, NAPOMENA = :N0, NAPOMENA1 = :N1, "
                           "NAPOMENA2 = :N2 WHERE BrojDokumenta = :B AND %1 <> 0")
                .arg(k),
            {{QStringLiteral("S"), sifra},
             {QStringLiteral("F"), isecak},
             {QStringLiteral("DD"), z.datumPrometa},
             {QStringLiteral("DV"), valuta},
             {QStringLiteral("N0"), z.napomena.left(100)},
             {QStringLiteral("N1"), z.napomena1.left(100)},
             {QStringLiteral("N2"), z.napomena2.left(100)},
             {QStringLiteral("B"), z.brojDokumenta}});
        // No row matched: the refusal carries an empty text, so the caller gets not ok with
        // nothing to show.
        if (Baza::promenjeno(u) < 1)
            throw Baza::Odbijanje{QString(), {}};
        // The debt rows linked by BrRac follow the new partner, turnover date and payment date;
        // their Dug amount stays as issued.
        if (z.mod == Virman) {
            Baza::izvrsi(db,
                         QStringLiteral("UPDATE uplate SET Kupac = :K, Datum = :D, DatumPlacanja = :DP "
                                        "WHERE BrRac = :BR"),
                         {{QStringLiteral("K"), sifra},
                          {QStringLiteral("D"), z.datumPrometa},
                          {QStringLiteral("DP"), z.datumPlacanja},
                          {QStringLiteral("BR"), z.brojDokumenta}});
        }
    });
    r.ok = ishod.ok;
    r.poruka = ishod.poruka;
    return r;
}

Skup linije(const QSqlDatabase& db, int brojDokumenta)
{
    Upit u = Katalog::upit(QStringLiteral("QqrGotRac"));
    u.postavi(QStringLiteral("Broj"), brojDokumenta);
    return u.otvori(db);
}

Skup ukupno(const QSqlDatabase& db, int brojDokumenta, int firmaPdv)
{
    Upit u = Katalog::upit(QStringLiteral("QqrGotRac_UK"));
    if (firmaPdv == 1 || firmaPdv == 2) {
        const QString t = firmaPdv == 1 ? QStringLiteral("'0'") : QStringLiteral("'1'");
        u.setLine(14, QStringLiteral("when %1 then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena) else 0 "
                                     "end as osnovica0, ")
                          .arg(t));
        u.setLine(23, QStringLiteral("when %1 then 0 else 0 end as PDV0, ").arg(t));
        u.setLine(32, QStringLiteral("when %1 then SUM(zaduzenjestavke.kolicina * zaduzenjestavke.Cena)  else 0 "
                                     "end as NAKNADA0, ")
                          .arg(t));
    }
    u.postavi(QStringLiteral("Broj"), brojDokumenta);
    return u.otvori(db);
}

Skup firma(const QSqlDatabase& db)
{
    Upit u = Katalog::upit(QStringLiteral("Qfirma"));
    return u.otvori(db);
}

// Appends three dinar columns to each row from iznosiLinije, with VAT as bruto less osnovica in
// para, so each row adds up exactly. E.g. quantity 1, price 100, tax 20: the base 83.333...
// becomes 8333 para, gross 10000, VAT 1667, printed as 83.33, 16.67 and 100.00.
Skup saIznosima(const Skup& l)
{
    QStringList kolone = l.kolone();
    kolone << QStringLiteral("OSNOVICA") << QStringLiteral("IZNOS_PDV") << QStringLiteral("IZNOS");
    QVector<QVector<QVariant>> redovi;
    for (int i = 0; i < l.brojRedova(); ++i) {
        const Iznosi iz = iznosiLinije(l, i);
        QVector<QVariant> red = l.red(i);
        red << double(iz.osnovica) / 100.0 << double(iz.bruto - iz.osnovica) / 100.0 << double(iz.bruto) / 100.0;
        redovi << red;
    }
    return Skup(kolone, redovi);
}

// The price includes VAT, so the base divides it by 1 + rate/100 before multiplying by the
// quantity; base and gross are rounded separately by uPare.
Iznosi iznosiLinije(const Skup& l, int red)
{
    const double q = broj(l, red, "kolicina1");
    const double c = broj(l, red, "Cena");
    const double p = broj(l, red, "POREZ");
    return Iznosi{uPare(q * (c / (1 + p / 100))), uPare(q * c)};
}

bool pripremiIzvestaj(Izvestaj& izvestaj, const QSqlDatabase& db, int mod, bool slip, int brojDokumenta,
                      QString* greska)
{
    // A bank-transfer invoice always uses the A4 template, whatever slip says; a cash invoice uses
    // the slip template only when slip is set.
    const QString sablon = mod == Virman ? SABLON_VIRMAN : (slip ? SABLON_GOTOVINSKI_SLIP : SABLON_GOTOVINSKI);
    // A template that does not load returns false with greska untouched.
    if (!izvestaj.ucitaj(sablon))
        return false;
    try {
        izvestaj.postaviSkup(QStringLiteral("QqrGotRac"), saIznosima(linije(db, brojDokumenta)));
        izvestaj.postaviSkup(QStringLiteral("Qfirma"), firma(db));
    } catch (const BazaGreska& e) {
        if (greska)
            *greska = Baza::porukaZa(e, Baza::PORUKA_PROMENA);
        return false;
    }
    return true;
}

// Builds the document top to bottom: company header, invoice number and dates from the first line
// row, partner block, one block per line, receipt number, three tax-class totals and the grand
// total from row 0 of uk, then fixed closing text and signature lines.
QByteArray hcpTekst(int mod, const Skup& f, const Skup& l, const Skup& uk, const QDate& danas)
{
    HcpTekst t(HcpTekst::SIRINA);
    t.red(polje(f, 0, "firma_naziv")).red(polje(f, 0, "PJ")).red(polje(f, 0, "firma_adresa"));
    t.red(polje(f, 0, "firma_pbroj") + QLatin1Char(' ') + polje(f, 0, "firma_grad"));
    t.red(QStringLiteral("Tel : ") + polje(f, 0, "firma_telefon"));
    t.red(QStringLiteral("Mat. br. : ") + polje(f, 0, "firma_matbroj"));
    t.red(QStringLiteral("PIB : ") + polje(f, 0, "firma_pib"));
    t.crta().prazan();
    if (mod == Virman)
        t.red(QStringLiteral("VIRMAN .Br. : ") + polje(l, 0, "BrVirman"));
    else
        t.red(QStringLiteral("GOTOVINSKI RAC.Br. : ") + polje(l, 0, "BrGotovinski"));
    t.prazan();
    t.red(QStringLiteral("Dat. izdavanja rac. : ") + danas.toString(QStringLiteral("dd.MM.yyyy")));
    t.red(QStringLiteral("Dat. prometa dobara : ") + polje(l, 0, "DatumDokumenta"));
    t.red(QStringLiteral("Dat. naplate : ") + polje(l, 0, "DatumValute"));
    t.red(QStringLiteral("TR : ") + polje(l, 0, "TR"));
    t.red(polje(l, 0, "Banka"));
    t.red(QStringLiteral("Mesto izdavanja racuna : "));
    t.red(polje(f, 0, "mesto"));
    t.prazan().crta().prazan();
    t.red(polje(l, 0, "ImeKomintenta"));
    t.red(polje(l, 0, "adresa"));
    t.red(polje(l, 0, "PBroj") + QLatin1Char(' ') + polje(l, 0, "Grad"));
    // The query gives the tax number already as "PIB : " and the number.
    QString pib = polje(l, 0, "PIB");
    // The prefix is added only when missing, so it never appears twice.
    if (!pib.startsWith(QStringLiteral("PIB : ")))
        pib.prepend(QStringLiteral("PIB : "));
    t.red(pib);
    t.prazan().crta().prazan();
    for (int i = 0; i < l.brojRedova(); ++i) {
        const double q = broj(l, i, "kolicina1");
        const double c = broj(l, i, "Cena");
        const double p = broj(l, i, "POREZ");
        // The slip prints the line's total unrounded, so its VAT is rounded
        // from the unrounded base, not taken as the difference of the two
        // rounded amounts the A4 invoice adds up.
        const double osnovica = q * (c / (1 + p / 100));
        t.red(QStringLiteral("-") + polje(l, i, "SifraRobe") + QLatin1Char(' ') + polje(l, i, "ImeRobe"));
        t.red(QStringLiteral("Kolicina :") + polje(l, i, "kolicina1"));
        t.red(QStringLiteral("MP cena :") + polje(l, i, "Cena"));
        t.red(QStringLiteral("Por.osnovica :") + iznos(uPare(osnovica)));
        t.red(QStringLiteral("Iznos PDV :") + iznos(uPare(q * c - osnovica)));
        // The line total is printed from the unrounded product, not from para.
        t.red(QStringLiteral("Uk. naknada :") + Formati::opsti(q * c));
        t.red(QStringLiteral("PDV :") + polje(l, i, "POREZ"));
        t.prazan();
    }
    t.crta().prazan();
    t.red(QStringLiteral("Br.fis.isecka : ") + polje(l, 0, "BrFiskalnogIsecka"));
    t.crta().prazan();
    // For one tax class, base and gross from the totals row are each rounded to para and VAT is
    // their difference, so the three printed amounts add up.
    const auto stopa = [&](const QString& naslov, const char* osn, const char* nakn) {
        const qint64 o = uPare(broj(uk, 0, osn));
        const qint64 n = uPare(broj(uk, 0, nakn));
        t.red(naslov);
        t.red(QStringLiteral("Osnovica : ") + iznos(o));
        t.red(QStringLiteral("Iznos PDV-a : ") + iznos(n - o));
        t.red(QStringLiteral("Ukupno : ") + iznos(n));
    };
    stopa(QStringLiteral("Ukupno stopa 0"), "osnovica0", "NAKNADA0");
    t.prazan();
    stopa(QStringLiteral("Ukupno opsta stopa"), "osnovica18", "NAKNADA18");
    t.prazan();
    stopa(QStringLiteral("Ukupno posebna stopa"), "osnovica8", "NAKNADA8");
    t.prazan().crta().prazan();
    // The amount due follows the same rule over the whole bill's base and gross totals.
    const qint64 osn = uPare(broj(uk, 0, "UK_OSN"));
    const qint64 sve = uPare(broj(uk, 0, "UK_UK"));
    t.red(QStringLiteral("Za placanje"));
    t.red(QStringLiteral("Osnovica : ") + iznos(osn));
    t.red(QStringLiteral("PDV : ") + iznos(sve - osn));
    t.red(QStringLiteral("UKUPNO : ") + iznos(sve));
    t.crta().prazan().prazan();
    // Fixed terms printed one row each, in this order.
    for (const char* s : {"Za prekoracenje valute", "zaracunava se zatezna", "kamata od 2% dnevno",
                          "koja se dodaje racunu u", "trenutku placanja. U slucaju", "spora nadlezan je Sud u",
                          "Selmorcu. Racun je radjen na", "racunaru i punovazan je bez", "overe i pecata. Sa gore",
                          "navedenim kupac je saglasan sa", "potpisivanjem racuna."})
        t.red(QString::fromLatin1(s));
    t.prazan().prazan().prazan();
    t.red(QStringLiteral("              M.P.               "));
    t.prazan().prazan().crta();
    t.red(QStringLiteral("IZDAO")).prazan().prazan().crta();
    t.red(QStringLiteral("PRIMIO")).prazan().prazan();
    // The closing form Tacka ends the document.
    return t.bajtovi(HcpZatvaranje::Tacka);
}

// All three reads finish before anything is written; a database error returns an Isporuka holding
// only the message, and no file is written.
Isporuka napisiHcp(const QSqlDatabase& db, int brojKase, int mod, int brojDokumenta, int firmaPdv,
                   const QDate& danas)
{
    QByteArray bajtovi;
    try {
        bajtovi = hcpTekst(mod, firma(db), linije(db, brojDokumenta), ukupno(db, brojDokumenta, firmaPdv), danas);
    } catch (const BazaGreska& e) {
        Isporuka r;
        r.greska = Baza::porukaZa(e, Baza::PORUKA_PROMENA);
        return r;
    }
    // The text goes through UredjajFajl::napisi with the till number, kind HcpTxt and the HCP
    // folder, and its result is returned as is.
    return UredjajFajl::napisi(db, brojKase, UredjajFajl::HcpTxt, FOLDER_HCP, bajtovi);
}

} // namespace FakturePosao
