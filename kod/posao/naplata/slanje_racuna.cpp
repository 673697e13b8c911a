#include "kod/posao/naplata/slanje_racuna.h"

#include "kod/baza/baza.h"

#include <QSqlQuery>

namespace SlanjeRacuna {

std::function<void()> posleIsporuke;

bool pogledaj(const QSqlDatabase& db, int racun, const Potvrda& potvrdi)
{
    if (!potvrdi)
        return true;
    const QString upozorenje = NaplataDnevnik::upozorenje(db, racun);
    return upozorenje.isEmpty() || potvrdi(upozorenje);
}

Slanje::Slanje(const QSqlDatabase& db) : m_db(db) {}

void Slanje::namera(const Namera& n)
{
    // A run of the action before anything left: what an earlier run read is gone.
    if (!m_poslato && !m_dnevnik.ok())
        m_namera = n;
    else if (m_poslato)
        m_drugaNamera = n.racun != m_namera.racun || n.sadrzaj.stavke != m_namera.sadrzaj.stavke;
}

bool Slanje::otvori(const QString& artikli, const QString& fajl, const QString& privremeni, QString* greska)
{
    // A delivery tried again: its intent is written already.
    if (m_dnevnik.ok())
        return true;
    const Namera& n = m_namera;
    m_dnevnik = NaplataDnevnik::otvori(m_db, n.racun, n.sto, n.brojKase, artikli, fajl, privremeni, n.kada,
                                       n.generacija, n.sadrzaj, greska);
    return m_dnevnik.ok();
}

IsporukaRacuna Slanje::posalji(const std::function<IsporukaRacuna()>& isporuci, const QString& unapred)
{
    // A receipt handed to the gateway is never issued twice.
    Baza::nepovratno();
    if (m_poslato) {
        // The action run again after a lock conflict that followed the
        // delivery: the receipt that left is recorded, not sent again.
        if (m_drugaNamera)
            throw Baza::Odbijanje{
                QStringLiteral("Fiskalni račun %1 je izdat, a račun se u međuvremenu promenio na drugoj kasi: "
                               "naplata nije upisana.").arg(m_isporuka.racun.ime), {}};
        Baza::ponovljivoPriZastoju();
        return m_isporuka;
    }
    IsporukaRacuna r;
    if (!unapred.isEmpty()) {
        QString greska;
        if (!otvori(QString(), unapred, QString(), &greska)) {
            r.racun.ime = unapred;
            r.racun.greska = greska;
            return r;
        }
        r = isporuci();
    } else {
        QString artikli;
        const UredjajFajl::StrazaIsporuke straza([&](const QString& ime, const QString& privremeni, QString* greska) {
            if (ime.startsWith(UredjajFajl::HcpArt.prefiks)) {
                artikli = ime;
                return true;
            }
            return otvori(artikli, ime, privremeni, greska);
        });
        r = isporuci();
    }
    m_isporuka = r;
    m_poslato = r.ok() && m_dnevnik.ok();
    // The rest of the action may run again after a lock conflict: its runs
    // know the receipt left.
    if (m_poslato)
        Baza::ponovljivoPriZastoju();
    if (r.ok() && posleIsporuke)
        posleIsporuke();
    return r;
}

void Slanje::zatvori(int broj)
{
    m_broj = broj;
    NaplataDnevnik::razresiUBazi(m_db, m_namera.racun, broj, m_namera.sadrzaj.stavke);
}

void Slanje::odustani()
{
    NaplataDnevnik::odustani(m_db, m_dnevnik);
    m_dnevnik = {};
}

bool Slanje::zadrzi(const QString& razlog, QString* greska)
{
    return NaplataDnevnik::zadrzi(m_db, m_dnevnik, razlog, greska);
}

void Slanje::upisano(int broj)
{
    NaplataDnevnik::ukloni(m_dnevnik);
    QString greska;
    if (!m_namera.sadrzaj.stavke.isEmpty()
        && !NaplataDnevnik::upisiNaplacen(m_namera.racun, broj, m_namera.sadrzaj.stavke, m_namera.kada, &greska))
        qWarning("Quelmari: dnevnik naplate: %s", qPrintable(greska));
}

Kraj Slanje::zavrsi(const Baza::Ishod& ishod, const QString& razlog)
{
    if (ishod.ok) {
        upisano(m_broj);
        return Kraj::Upisano;
    }
    if (!m_poslato) {
        odustani();
        return ishod.neizvesno ? Kraj::Neizvesno : Kraj::NijeUradjeno;
    }
    if (ishod.neizvesno) {
        // The commit's answer was lost: the commit closed this delivery's
        // intent, or nothing of the action is there.
        try {
            QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral("SELECT Naplacen FROM naplata_dnevnik WHERE rbr = :R"),
                                       {{QStringLiteral("R"), m_dnevnik.rbr}});
            if (q.next() && q.value(0).toInt() != 0) {
                upisano(m_broj);
                return Kraj::Upisano;
            }
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: namera posle prekinute veze: %s", qPrintable(e.poruka()));
            QString greska;
            if (!zadrzi(razlog.isEmpty() ? ishod.greska : razlog, &greska))
                qWarning("Quelmari: dnevnik naplate: %s", qPrintable(greska));
            return Kraj::Neizvesno;
        }
    }
    QString greska;
    const QString zasto = !razlog.isEmpty() ? razlog : ishod.odbijeno || ishod.greska.isEmpty() ? ishod.poruka
                                                                                               : ishod.greska;
    if (!zadrzi(zasto, &greska))
        qWarning("Quelmari: dnevnik naplate: %s", qPrintable(greska));
    return Kraj::NeEvidentirano;
}

} // namespace SlanjeRacuna
