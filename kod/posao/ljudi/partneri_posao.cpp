/*
 * Reads and writes the partner register: the list and one partner's fields, and saving the entry
 * form as a new or changed row. It also turns a list row into the picker's result and capitalises
 * typed letters. A save runs inside Baza::akcija, and every failure, refusal or not, is reported
 * as a database error.
 */
#include "kod/posao/ljudi/partneri_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"

namespace PartneriPosao {

using StranaUnosa::Mod;
using StranaUnosa::Rezultat;

Skup spisak(const QSqlDatabase& db)
{
    Upit q = Katalog::upit(QStringLiteral("Qpartneri"));
    return q.otvori(db);
}

Izbor izbor(const Skup& s, int red)
{
    Izbor i;
    // Fields are read by column name, so they do not depend on the column order of Qpartneri.
    i.sifra = s.vrednost(red, QStringLiteral("SifraKomintenta")).toInt();
    i.ime = s.vrednost(red, QStringLiteral("ImeKomintenta")).toString();
    i.adresaP = s.vrednost(red, QStringLiteral("ADRESA_P")).toString();
    i.pibP = s.vrednost(red, QStringLiteral("PIB_P")).toString();
    i.sisPdv = s.vrednost(red, QStringLiteral("SisPDV")).toInt();
    return i;
}

std::optional<Podaci> procitaj(const QSqlDatabase& db, int sifra)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT ImeKomintenta, adresa, PBroj, Grad, telefon, email, PIB, napomena, MatBr"
        " FROM partneri WHERE SifraKomintenta = :S"), {{QStringLiteral("S"), sifra}});
    if (!q.next())
        return std::nullopt;
    auto t = [&q](int i) { return q.value(i).toString(); };
    // The SELECT's column order must match the field order of Podaci, since the values are taken
    // by position.
    return Podaci{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)};
}

Rezultat sacuvaj(const QSqlDatabase& db, Mod mod, int sifra, const Podaci& p)
{
    if (mod == Mod::Nista)
        return StranaUnosa::odbij(StranaUnosa::PORUKA_BEZ_MODA, QStringLiteral("DBGrid4"));
    // A name of only blanks passes this check, unlike the staff code check.
    if (p.ime.isEmpty())
        return StranaUnosa::odbij(PORUKA_BEZ_NAZIVA, QStringLiteral("Edit6"));
    const QVariantMap v{
        {QStringLiteral("ImeKomintenta_P"), p.ime}, {QStringLiteral("adresa_P"), p.adresa},
        {QStringLiteral("Grad_P"), p.grad}, {QStringLiteral("Zemlja_P"), QStringLiteral("Srbija")},
        {QStringLiteral("PBroj_P"), p.pbroj}, {QStringLiteral("telefon_P"), p.telefon},
        {QStringLiteral("napomena_P"), p.napomena}, {QStringLiteral("PIB_P"), p.pib},
        {QStringLiteral("MatBr"), p.matbr}, {QStringLiteral("email_P"), p.email}};
    Rezultat r;
    const Baza::Ishod ishod = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        if (mod == Mod::Unos) {
            QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "insert into partneri (ImeKomintenta,adresa,Grad,Zemlja,PBroj,telefon,napomena,PIB,MatBr, email)"
                "values (:ImeKomintenta_P,:adresa_P,:Grad_P,:Zemlja_P,:PBroj_P,:telefon_P,:napomena_P,:PIB_P,"
                " :MatBr, :email_P)"), v);
            r.kljuc = q.lastInsertId().toInt();
        } else {
            QVariantMap w = v;
            w.insert(QStringLiteral("S"), sifra);
            QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "UPDATE partneri SET ImeKomintenta=:ImeKomintenta_P,adresa=:adresa_P,Grad=:Grad_P,"
                "Zemlja=:Zemlja_P,PBroj=:PBroj_P,telefon=:telefon_P,napomena=:napomena_P,PIB=:PIB_P,"
                " MatBr=:MatBr, email=:email_P Where SifraKomintenta = :S"), w);
            // A partner deleted meanwhile is not written again under its old code.
            if (Baza::promenjeno(q) != 1)
                throw Baza::Odbijanje{Baza::PORUKA_PROMENA, {}};
            r.kljuc = sifra;
        }
    });
    r.ok = ishod.ok;
    if (ishod.ok) {
        r.poruka = mod == Mod::Unos ? PORUKA_UNET : PORUKA_IZMENJEN;
    } else {
        r.poruka = ishod.poruka;
        r.greskaBaze = true;
    }
    return r;
}

QString velikoSlovo(const QString& tekstPre, const QString& znak)
{
    // Only a single ASCII letter a–z is raised, so "ć" or a pasted text stay as typed. "s" after
    // "Novi " becomes "S"; after "Novi" it stays "s".
    if (znak.size() == 1 && znak.at(0) >= u'a' && znak.at(0) <= u'z'
        && (tekstPre.isEmpty() || tekstPre.endsWith(u' ')))
        return znak.toUpper();
    return znak;
}

} // namespace PartneriPosao
