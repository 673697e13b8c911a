/*
 * Builds INT Raster command records, each a record number, the fixed POCETAK prefix and its
 * fields, and delivers them as racun.inp through a work file whose time is not kept. racun checks
 * the device type from the first character of tipKase and the operator password that izPodesavanja
 * reads from the ini file, maps tariffs to VAT groups, and then writes a 107 record per row, a 48
 * record with the password, a 52 record per row, a 51 record, a 53 record per non-zero payment and
 * a 56 record. Reports and zavrsetak are short record lists delivered through isporuciKomandu.
 */
#include "kod/uredjaj/int_raster/int_raster.h"

#include "platforma/formati.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"

#include <algorithm>

namespace IntRaster {

namespace {

// zapis(56) gives "56,1,______,_,__;".
const QString POCETAK = QStringLiteral(",1,______,_,__;");

QString zapis(int broj, const QString& polja = QString())
{
    return QString::number(broj) + POCETAK + polja;
}

QString iznos(qint64 pare)
{
    return Formati::opsti(Formati::izPara(pare));
}

bool samoCifre(const QString& t, int n)
{
    // Exact length and ASCII digits only: for n 4, "0042" passes, while "12a4" and "123" fail.
    return t.size() == n && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The delivered file has the time of its delivery, not the work file's.
UredjajFajl::Opcije bezVremena()
{
    UredjajFajl::Opcije o;
    o.cekanje = UredjajFajl::CEKANJE_STALNO;
    o.zadrziVreme = false;
    return o;
}

} // namespace

bool ispravnaLozinka(QChar tip, const QString& lozinka)
{
    // Type '6' needs one digit; any other type, in practice '8', needs four.
    return samoCifre(lozinka, tip == u'6' ? 1 : 4);
}

QString porukaLozinke(QChar tip)
{
    return QStringLiteral("Lozinka operatera za %1 mora imati %2.")
        .arg(tip == u'6' ? QStringLiteral("INT Raster") : QStringLiteral("INT Raster FP 600"),
             tip == u'6' ? QStringLiteral("jednu cifru") : QStringLiteral("četiri cifre"));
}

Uredjaj izPodesavanja(const QString& tipKase)
{
    Uredjaj u;
    u.tipKase = tipKase;
    // A tipKase beginning with '8' reads the FP 600 section, any other reads the INT section; the
    // value is trimmed of surrounding blanks.
    const QString sekcija = tipKase.startsWith(u'8') ? LOZINKA_FP600 : LOZINKA_INT;
    u.lozinka = IniFajl(Putanje::iniFajl()).procitaj(sekcija, QStringLiteral("txt")).trimmed();
    return u;
}

SadrzajFajla racun(const QList<HcpStavka>& stavke, const HcpPlacanje& placanje, const Uredjaj& uredjaj,
                   Izvor izvor)
{
    SadrzajFajla r;
    // An empty tipKase gives a null character and is refused below.
    const QChar tip = uredjaj.tipKase.isEmpty() ? QChar() : uredjaj.tipKase.at(0);
    if (tip != u'6' && tip != u'8') {
        r.greska = QStringLiteral("Fiskalni račun nije izdat: uređaj \"%1\" nije INT Raster.").arg(uredjaj.tipKase);
        return r;
    }
    if (!ispravnaLozinka(tip, uredjaj.lozinka)) {
        r.greska = QStringLiteral("Fiskalni račun nije izdat: lozinka operatera za %1 mora imati %2 "
                                  "(podešavanje %3 u Lotvar.ini).")
                       .arg(tip == u'6' ? QStringLiteral("INT Raster") : QStringLiteral("INT Raster FP 600"),
                            tip == u'6' ? QStringLiteral("jednu cifru") : QStringLiteral("četiri cifre"),
                            tip == u'6' ? LOZINKA_INT : LOZINKA_FP600);
        return r;
    }

    // Tariff 1 maps to group 1 for a reissued receipt and to group 2 otherwise.
    const QMap<QChar, QString> tabela{{u'0', QStringLiteral("1")},
                                      {u'1', izvor == Izvor::Reizdavanje ? QStringLiteral("1") : QStringLiteral("2")},
                                      {u'3', QStringLiteral("4")},
                                      {u'4', QStringLiteral("5")}};
    const QStringList grupe = KomandniFajl::grupePdv(stavke, tabela, &r.greska);
    if (!r.ok())
        return r;

    QStringList l;
    for (qsizetype i = 0; i < stavke.size(); ++i) {
        const HcpStavka& s = stavke.at(i);
        const QString sifra = QString::number(s.sifra);
        // The name field holds the code, a blank and the name, cut to NAZIV together: code 15
        // "Kafa" gives "15 Kafa".
        l << zapis(107, QStringLiteral("4;%1;%2;%3;%4;1;[NB];0;0;")
                            .arg(grupe.at(i), sifra, Formati::opsti(s.cena),
                                 KomandniFajl::skrati(sifra + u' ' + s.naziv, NAZIV)));
    }
    l << zapis(48, QStringLiteral("1;%1;1;").arg(uredjaj.lozinka));
    // Quantities go in a second pass over the rows in the same order as the 107 records.
    for (const HcpStavka& s : stavke)
        l << zapis(52, QStringLiteral("%1;%2;").arg(QString::number(s.sifra), Formati::opsti(s.kolicina)));
    l << zapis(51);
    // Cheque and card have no ";" after the amount.
    if (placanje.gotovina != 0)
        l << zapis(53, QStringLiteral("0;") + iznos(placanje.gotovina) + u';');
    if (placanje.cek != 0)
        l << zapis(53, QStringLiteral("1;") + iznos(placanje.cek));
    if (placanje.kartica != 0)
        l << zapis(53, QStringLiteral("2;") + iznos(placanje.kartica));
    l << zapis(56);
    r.bajtovi = UredjajFajl::linije(l);
    return r;
}

QByteArray zavrsetak()
{
    // Both records carry no fields after the prefix.
    return UredjajFajl::linije({zapis(53), zapis(56)});
}

QByteArray xIzvestaj()
{
    return UredjajFajl::linije({zapis(350, QStringLiteral("[E1];"))});
}

QByteArray zIzvestaj()
{
    return UredjajFajl::linije({zapis(69, QStringLiteral("0;"))});
}

Isporuka isporuciRacun(const QSqlDatabase& /*db*/, int /*brojKase*/, const QString& ciljniFolder,
                       const QList<HcpStavka>& stavke, const HcpPlacanje& placanje, const Uredjaj& uredjaj,
                       Izvor izvor)
{
    const SadrzajFajla s = racun(stavke, placanje, uredjaj, izvor);
    if (!s.ok()) {
        Isporuka r;
        r.ime = IME;
        r.greska = s.greska;
        return r;
    }
    // Receipts and commands go through separate work files, RADNI_RACUN and RADNA_KOMANDA.
    return UredjajFajl::napisiStalno(IME, ciljniFolder, s.bajtovi, bezVremena(), QString(), RADNI_RACUN);
}

Isporuka isporuciKomandu(const QString& ciljniFolder, const QByteArray& sadrzaj)
{
    return UredjajFajl::napisiStalno(IME, ciljniFolder, sadrzaj, bezVremena(), QString(), RADNA_KOMANDA);
}

} // namespace IntRaster
