#include "kod/posao/servis/prvi_start.h"

#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_posao.h"
#include "kod/posao/servis/demo_kuca.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/ljudi/prijava_posao.h"
#include "kod/posao/servis/servis_posao.h"
#include "kod/uredjaj/int_raster/int_raster.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "platforma/ceo_fajl.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace PrviStart {

namespace {

const QString KONEKCIJA = QStringLiteral("prvi_start");

bool procitajServer(const QString& folder, PocetnaPodesavanja::Veza* v, QString* greska)
{
    QFile port(folder + QStringLiteral("/port"));
    QFile konto(folder + QStringLiteral("/konto"));
    if (!port.open(QIODevice::ReadOnly) || !konto.open(QIODevice::ReadOnly)) {
        *greska = QStringLiteral("U folderu %1 nema podataka o serveru baze (port, konto).").arg(folder);
        return false;
    }
    bool ok = false;
    v->port = QString::fromUtf8(port.readAll()).trimmed().toInt(&ok);
    const QStringList nalog = QString::fromUtf8(konto.readAll()).split(QLatin1Char('\n'));
    v->korisnik = nalog.value(0).trimmed();
    v->lozinka = nalog.value(1).trimmed();
    if (!ok || v->port <= 0 || v->port > 65535 || v->korisnik.isEmpty()) {
        *greska = QStringLiteral("Podaci o serveru baze u folderu %1 nisu ispravni.").arg(folder);
        return false;
    }
    v->host = QStringLiteral("127.0.0.1");
    return true;
}

// Written whole or not at all, readable by its owner only.
bool sacuvajTajno(const QString& putanja, const QStringList& linije, QString* greska)
{
    const QByteArray bajtovi = (linije.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    CeoFajl::Opcije o;
    o.dozvole = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QString razlog;
    if (!CeoFajl::upisi(putanja, bajtovi, &razlog, o)) {
        *greska = QStringLiteral("Ne mogu da sačuvam %1: %2").arg(putanja, razlog);
        return false;
    }
    return true;
}

Rezultat uBazi(const QSqlDatabase& db, const Zahtev& z, DemoKuca::Rezultat* kuca)
{
    Rezultat r;
    Shema::napravi(db);
    const auto identiteti = PrijavaPosao::napraviIdentitete(db);
    if (z.demo) {
        *kuca = DemoKuca::posadi(db, z.brojKase);
        if (!kuca->ishod) {
            r.greska = kuca->ishod.poruka + QStringLiteral("\n") + kuca->ishod.greska;
            return r;
        }
    } else {
        // A real site: the tables, lobbies, panels, buttons and groups the
        // screens then edit.
        const DemoKuca::Isporuka isporuka = DemoKuca::posadiIsporuceno(db);
        if (!isporuka.ishod) {
            r.greska = isporuka.ishod.poruka + QStringLiteral("\n") + isporuka.ishod.greska;
            return r;
        }
    }
    // The till's counter row, for an empty database too: without it no
    // device file can be numbered.
    const Baza::Ishod kasa = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        Brojaci::registrujKasu(db, z.brojKase);
    });
    if (!kasa) {
        r.greska = kasa.poruka + QStringLiteral("\n") + kasa.greska;
        return r;
    }
    // "Podešavanja" asks for the service password: a new database gets one.
    QString servis;
    if (!ServisPosao::imaLozinku(db)) {
        servis = Lozinke::nova();
        const Baza::Ishod s = ServisPosao::promeniLozinku(db, servis, servis);
        if (!s) {
            r.greska = s.poruka + QStringLiteral("\n") + s.greska;
            return r;
        }
    }
    for (const auto& [ime, lozinka] : identiteti)
        r.poruke << QStringLiteral("Prijava \"%1\", lozinka: %2").arg(ime, lozinka);
    if (!servis.isEmpty())
        r.poruke << QStringLiteral("Lozinka za servis (Podešavanja): %1").arg(servis);
    if (kuca->posadjeno) {
        r.poruke << QStringLiteral("Lozinka za brisanje stavki: %1").arg(kuca->lozinkaBrisanja);
        for (const DemoKuca::Osoba& o : kuca->osoblje)
            r.poruke << QStringLiteral("Šifra %1 %2: %3")
                            .arg(o.vozac ? QStringLiteral("vozača") : QStringLiteral("konobara"), o.ime, o.sifra);
        r.poruke << QStringLiteral("VIP kartica: %1 (%2)").arg(kuca->vipKartica, kuca->vipIme);
    }
    r.ok = true;
    return r;
}

} // namespace

QString tajniFajl()
{
    return Putanje::podaci() + QStringLiteral("/prva_prijava.txt");
}

Rezultat pokreni(const Zahtev& z)
{
    Rezultat r;
    if (QFileInfo::exists(Putanje::iniFajl())) {
        r.greska = QStringLiteral("Datoteka %1 već postoji: baza koju ona imenuje se ne menja.")
                       .arg(Putanje::iniFajl());
        return r;
    }
    PocetnaPodesavanja::Veza veza;
    veza.baza = z.baza;
    if (!procitajServer(z.serverFolder, &veza, &r.greska))
        return r;

    PostavkeVeze p;
    p.host = veza.host;
    p.port = veza.port;
    p.baza = veza.baza;
    p.korisnik = veza.korisnik;
    p.lozinka = veza.lozinka;
    DemoKuca::Rezultat kuca;
    try {
        QSqlDatabase db = Baza::otvori(KONEKCIJA, p);
        const Rezultat b = uBazi(db, z, &kuca);
        db.close();
        if (!b.ok) {
            QSqlDatabase::removeDatabase(KONEKCIJA);
            r.greska = b.greska;
            return r;
        }
        r.poruke = b.poruke;
    } catch (const BazaGreska& e) {
        r.greska = QStringLiteral("Baza %1 na %2:%3: %4").arg(p.baza, p.host).arg(p.port).arg(e.poruka());
        return r;
    }
    QSqlDatabase::removeDatabase(KONEKCIJA);
    r.posadjeno = kuca.posadjeno;

    // The folders the settings name, and the device files' work folder.
    for (const PocetnaPodesavanja::Vrednost& f : PocetnaPodesavanja::folderi()) {
        const QString folder = Putanje::mapirajFolder(f.vrednost);
        const bool novi = !folder.isEmpty() && !QFileInfo::exists(folder);
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            r.greska = QStringLiteral("Ne mogu da napravim folder %1 (%2).").arg(folder, f.sekcija);
            return r;
        }
        // The backups hold personal data: their folder is this user's.
        if (novi && f.sekcija == QLatin1String("Putanja_BU"))
            QFile::setPermissions(folder, BekapPosao::FOLDER_VLASNIKA);
    }
    if (!QDir().mkpath(UredjajFajl::radniFolder()) || !QDir().mkpath(Putanje::mapirajFolder(
                                                         QStringLiteral("C:\\Quelmari\\IMAGES\\")))) {
        r.greska = QStringLiteral("Ne mogu da napravim radne foldere pod %1.").arg(Putanje::koren());
        return r;
    }
    if (r.posadjeno
        && !DemoKuca::napraviSlikePartnera(Putanje::mapirajFolder(QStringLiteral("C:\\Quelmari\\IMAGES\\")),
                                           &r.greska))
        return r;

    // What nobody can read again: kept for its owner.  A database that had
    // its identities and house already leaves the earlier file as it is.
    if (!r.poruke.isEmpty()) {
        QStringList tajno{QStringLiteral("Quelmari: prve lozinke i šifre (promenite lozinke posle prve prijave)")};
        tajno << r.poruke;
        if (!sacuvajTajno(tajniFajl(), tajno, &r.greska))
            return r;
    } else {
        r.poruke << QStringLiteral("Baza %1 već ima korisnike i podatke; ništa nije dodato.").arg(p.baza);
        if (QFileInfo::exists(tajniFajl()))
            r.poruke << QStringLiteral("Ranije lozinke su u %1").arg(tajniFajl());
    }

    // Last the settings file: while it is missing, the next start does all
    // of this again.
    IniFajl ini(Putanje::iniFajl());
    if (r.posadjeno)
        DemoKuca::upisiRaspored(ini);
    // The INT Raster and FP 600 operator passwords, so a till switched to
    // either family issues receipts; the service screen sets the device's own.
    ini.upisi(IntRaster::LOZINKA_INT, QStringLiteral("txt"), IntRaster::POCETNA_LOZINKA_INT);
    ini.upisi(IntRaster::LOZINKA_FP600, QStringLiteral("txt"), IntRaster::POCETNA_LOZINKA_FP600);
    // A real site's lobbies are not the demo's "Sala" and "Bašta": they
    // keep the program's own captions until the site names them.
    QHash<QString, QString> zamene;
    if (!r.posadjeno) {
        zamene.insert(QStringLiteral("LOUNGE1"), QStringLiteral("Lounge 1"));
        zamene.insert(QStringLiteral("LOUNGE2"), QStringLiteral("Lounge 2"));
    }
    if (!PocetnaPodesavanja::napisi(ini, veza, z.brojKase, &r.greska, zamene))
        return r;
    r.ok = true;
    return r;
}

} // namespace PrviStart
