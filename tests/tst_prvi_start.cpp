// The first start of a till: the settings file it writes, the demo house in
// a new database and what a waiter can do on it, the empty database for a
// real site, and that nothing happens twice or to a database with data.

#include "kod/ekrani/sala/racun/panel_racuna.h"
#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/katalog.h"
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/ekrani/dokumenti/kod_fizdatiracun.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/sala/paneli/mapa_stolova.h"
#include "kod/posao/servis/demo_kuca.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/dokumenti/izdati_racuni_posao.h"
#include "kod/posao/kraj_dana/zaduzenje_konobara_posao.h"
#include "kod/posao/ljudi/osoblje_posao.h"
#include "kod/posao/naplata/cekanje_posao.h"
#include "kod/posao/raspored/raspored_posao.h"
#include "kod/posao/sala/dugmad_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/ljudi/prijava_posao.h"
#include "kod/posao/servis/prvi_start.h"
#include "kod/posao/servis/servis_posao.h"
#include "kod/posao/sala/sank_posao.h"
#include "kod/posao/ljudi/sifra_posao.h"
#include "kod/posao/sala/storno_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "kod/uredjaj/int_raster/int_raster.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "platforma/ekran/poruke.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/modalno.h"
#include "podrska/sala.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Read and written by its owner, nobody else has any right on it.
bool samoVlasnik(const QString& put)
{
    const QFileDevice::Permissions p = QFile::permissions(put);
    const QFileDevice::Permissions drugi = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (p & drugi) == 0 && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner)
        && !(p & QFileDevice::ExeOwner);
}

PrviStart::Zahtev zahtev(bool demo = true)
{
    PrviStart::Zahtev z;
    z.serverFolder = TestBaza::folderServera();
    z.baza = TestBaza::imeBaze();
    z.demo = demo;
    return z;
}

// "Šifra konobara Ana: 1234" -> "1234"
QString sifra(const QStringList& poruke, const QString& ime)
{
    const QRegularExpression re(QStringLiteral("^Šifra (konobara|vozača) %1: (\\d+)$").arg(ime));
    for (const QString& p : poruke)
        if (const auto m = re.match(p); m.hasMatch())
            return m.captured(2);
    return QString();
}

QString vrednostPoruke(const QStringList& poruke, const QString& pocetak)
{
    for (const QString& p : poruke)
        if (p.startsWith(pocetak))
            return p.mid(pocetak.size());
    return QString();
}

// Ana's "Jelen 0.5" on table `sto` of till `kasa`.
UnosPosao::Rezultat jelen(const QSqlDatabase& db, const SifraPosao::Osoba& ana, int sto, int kasa)
{
    UnosPosao::Zahtev z;
    z.sto = sto;
    z.kasa = kasa;
    z.konobar = ana.rbr;
    z.imeKonobara = ana.ime;
    z.lager = UnosPosao::proveraIzPodesavanja(PODESAVANJA().IDEMINUS_POM);
    z.dugme = Sala::dugmeArtikla(db, QStringLiteral("Jelen 0.5"));
    return UnosPosao::unesi(db, z);
}

// "Šank" for bill `racun` as the settings say: what the tickets' run told,
// or "-" when it did not go through.
QString sank(const QSqlDatabase& db, int racun)
{
    QStringList javljeno;
    SankPosao::Stampa stampa;
    stampa.stampaj = [](Izvestaj&, const SankPosao::Stampac&, int) { return false; };
    stampa.uredi = [](Izvestaj&) {};
    stampa.javi = [&javljeno](Poruka::Vrsta, const QString& t) { javljeno << t; };
    const SankPosao::Ishod s = SankPosao::posalji(db, racun, SankPosao::Postavke::izPrograma(), stampa);
    return s.ok && s.proizvedeno ? javljeno.join(u'\n') : QStringLiteral("-") + javljeno.join(u'\n');
}

} // namespace

class TestPrviStart : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    std::unique_ptr<QTemporaryDir> dom;

    // A new data folder and a new, empty database.
    void novaKasa()
    {
        dom = std::make_unique<QTemporaryDir>();
        QVERIFY(dom->isValid());
        Putanje::postaviPodatke(dom->path());
        Putanje::postaviKoren(QString());
        db = TestBaza::otvori();
        QVERIFY(DemoKuca::prazna(db));
    }

private slots:
    // The file holds every section of the settings table with the key the
    // table reads it by, the connection to the private server, and reads
    // back through the loader with the chosen values.
    void podesavanjaSuPotpuna()
    {
        novaKasa();
        const PrviStart::Rezultat r = PrviStart::pokreni(zahtev());
        QVERIFY2(r.ok, qPrintable(r.greska));

        const QString put = Putanje::iniFajl();
        QVERIFY(samoVlasnik(put));
        QFile f(put);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bajtovi = f.readAll();
        QCOMPARE(bajtovi.count('\n'), bajtovi.count("\r\n"));

        const IniFajl ini(put);
        const QString NEMA = QStringLiteral("\uFFFF");
        for (const TabelaPodesavanja::Red& red : TabelaPodesavanja::redovi()) {
            const QString sek = QString::fromLatin1(red.sekcija);
            QVERIFY2(ini.procitaj(sek, TabelaPodesavanja::imeKljuca(red.kljuc), NEMA) != NEMA, red.sekcija);
        }

        Podesavanja p;
        QVERIFY(ucitajDatoteku(p, put));
        const struct { const char* ime; QString Podesavanja::*polje; const char* vrednost; } ocekivano[] = {
            {"TipKase", &Podesavanja::TIPKASA, "2"},
            {"NE_FIS_ISEC", &Podesavanja::NEFISKALNI, "1"},
            {"PutanjaFK", &Podesavanja::PUTANJA_FK, "C:\\HCP\\To_FP\\"},
            {"BrojKase", &Podesavanja::BROJKASA, "1"},
            {"IDEMINUS", &Podesavanja::IDEMINUS_POM, "1"},
            {"ISTI_KONOBAR", &Podesavanja::ISTI_KONOBAR_POM, "1"},
            {"OveriBrisanje", &Podesavanja::BRISANJE_POM, "1"},
            {"VIP_KARTICA", &Podesavanja::VIP_KARTICA_POM, "1"},
            {"DOSTAVA", &Podesavanja::DOSTAVA_POM, "1"},
            {"LOUNGE2", &Podesavanja::LOUNGE2_POM, "Bašta"},
            {"R_VREME", &Podesavanja::RADNO_VREME, "2"},
            {"hostpc", &Podesavanja::HOSTPOM, "127.0.0.1"},
            {"DG_SERVIS", &Podesavanja::P_DG_SERVIS, "0"},
            {"DG_REZERV", &Podesavanja::P_DG_REZERV, "1"},
        };
        for (const auto& o : ocekivano)
            QVERIFY2(p.*o.polje == QString::fromUtf8(o.vrednost), o.ime);
        QCOMPARE(nazivUredjaja(p.TIPKASA), QStringLiteral("HCP"));
        QCOMPARE(UnosPosao::proveraIzPodesavanja(p.IDEMINUS_POM), UnosPosao::ProveraLagera::Proveri);

        PostavkeVeze veza;
        QString greska;
        QVERIFY2(TDM::procitajPostavke(ini, &veza, &greska), qPrintable(greska));
        const PostavkeVeze test = TestBaza::veza();
        QCOMPARE(veza.port, test.port);
        QCOMPARE(veza.baza, test.baza);
        QCOMPARE(veza.korisnik, test.korisnik);
        QCOMPARE(veza.lozinka, test.lozinka);

        // The folders the settings name, and the device files' work folder.
        QVERIFY(QFileInfo(Putanje::mapirajFolder(p.PUTANJA_FK)).isDir());
        const QString bekap = Putanje::mapirajFolder(ini.procitaj(QStringLiteral("Putanja_BU"), QStringLiteral("txt")));
        QVERIFY(QFileInfo(bekap).isDir());
        // The backups hold personal data: their folder is the owner's only.
        QCOMPARE(QFile::permissions(bekap) & (QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        QVERIFY(QFileInfo(UredjajFajl::radniFolder()).isDir());

        // A till switched to INT Raster or FP 600 has an operator password
        // of the family's shape, so its receipts are not refused.
        for (const QString tip : {QStringLiteral("6"), QStringLiteral("8")}) {
            const IntRaster::Uredjaj u = IntRaster::izPodesavanja(tip);
            QVERIFY2(IntRaster::ispravnaLozinka(tip.at(0), u.lozinka), qPrintable(tip));
        }

        // The welcome panel's four partner pictures, drawn for the house.
        const QDir slike(Putanje::mapirajFolder(QStringLiteral("C:\\Quelmari\\IMAGES\\")));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(QImage(slike.filePath(QStringLiteral("partner%1.png").arg(i))).size(), QSize(200, 120));
        // A site's own picture stays as it is.
        QFile svoja(slike.filePath(QStringLiteral("partner2.png")));
        QVERIFY(svoja.remove());
        QImage mala(10, 10, QImage::Format_RGB32);
        mala.fill(Qt::red);
        QVERIFY(mala.save(svoja.fileName(), "PNG"));
        QVERIFY(QFile::remove(slike.filePath(QStringLiteral("partner3.png"))));
        QString greskaSlike;
        QVERIFY(DemoKuca::napraviSlikePartnera(slike.path(), &greskaSlike));
        QCOMPARE(QImage(svoja.fileName()).size(), QSize(10, 10));
        QCOMPARE(QImage(slike.filePath(QStringLiteral("partner3.png"))).size(), QSize(200, 120));
    }

    // The passwords and codes: in a file only its owner reads, and they work.
    void lozinkeISifre()
    {
        novaKasa();
        const PrviStart::Rezultat r = PrviStart::pokreni(zahtev());
        QVERIFY2(r.ok, qPrintable(r.greska));
        QVERIFY(r.posadjeno);

        QVERIFY(samoVlasnik(PrviStart::tajniFajl()));
        QFile f(PrviStart::tajniFajl());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList uFajlu = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& p : r.poruke)
            QVERIFY2(uFajlu.contains(p), qPrintable(p));

        for (const char* ime : {"administrator", "konobar"}) {
            const QString lozinka = vrednostPoruke(r.poruke, QStringLiteral("Prijava \"%1\", lozinka: ").arg(QLatin1String(ime)));
            QVERIFY2(!lozinka.isEmpty(), ime);
            QCOMPARE(PrijavaPosao::proveri(db, QLatin1String(ime), lozinka).ishod, PrijavaPosao::Ishod::Prijavljen);
        }
        const QString brisanje = vrednostPoruke(r.poruke, QStringLiteral("Lozinka za brisanje stavki: "));
        QVERIFY(!brisanje.isEmpty());
        QVERIFY(Sala::tekst(db, QStringLiteral("SELECT BrisanjeStavke FROM password")).startsWith(u"pbkdf2$"));
        QVERIFY(StornoPosao::proveriLozinku(db, brisanje));
        QVERIFY(!StornoPosao::proveriLozinku(db, brisanje + QLatin1Char('1')));

        // "Podešavanja" opens with the service password it printed, stored hashed.
        const QString servis = vrednostPoruke(r.poruke, QStringLiteral("Lozinka za servis (Podešavanja): "));
        QCOMPARE(servis.size(), 6);
        QVERIFY(Sala::tekst(db, QStringLiteral("SELECT Servis FROM password")).startsWith(u"pbkdf2$"));
        QVERIFY(ServisPosao::proveriLozinku(db, servis));
        QVERIFY(!ServisPosao::proveriLozinku(db, servis + QLatin1Char('1')));

        // Every waiter and driver has a code of their own that finds them.
        QSet<QString> sifre;
        for (const char* ime : {"Ana", "Bojan", "Milica", "Stefan", "Marko", "Nikola"}) {
            const QString s = sifra(r.poruke, QString::fromUtf8(ime));
            QVERIFY2(!s.isEmpty(), ime);
            sifre.insert(s);
            const auto o = SifraPosao::nadji(db, s);
            QVERIFY2(o && o->ime == QLatin1String(ime), ime);
        }
        QCOMPARE(sifre.size(), 6);
        QVERIFY(SifraPosao::nadji(db, QStringLiteral("999"))->vozac());
        QCOMPARE(vrednostPoruke(r.poruke, QStringLiteral("VIP kartica: ")), QStringLiteral("7001 (Petar Petrović)"));
    }

    // The house the sales screen uses: the map of two lobbies, a waiter's
    // claim, an article button with the stock check, "Šank" to the gateway.
    void konobarRadiNaDemoKuci()
    {
        novaKasa();
        const PrviStart::Rezultat r = PrviStart::pokreni(zahtev());
        QVERIFY2(r.ok, qPrintable(r.greska));
        Podesavanja& p = PODESAVANJA();
        QVERIFY(ucitajDatoteku(p, Putanje::iniFajl()));

        // The map: 20 tables in the lobbies "Sala" and "Bašta", each placed
        // by the settings file, none over another, all on a 1000 x 600 floor.
        const QVector<Mapa::StanjeStola> stolovi = Mapa::ucitaj(db, Sat::danas());
        QCOMPARE(stolovi.size(), 20);
        QMap<int, int> poLobiju;
        const IniFajl ini(Putanje::iniFajl());
        QVector<QRect> mesta;
        for (const Mapa::StanjeStola& s : stolovi) {
            ++poLobiju[s.prikazi];
            QVERIFY(!s.zauzet());
            const QRect m = Mapa::polozaj(ini, QStringLiteral("S%1").arg(s.sro), QRect());
            QVERIFY2(m.width() >= 80 && m.height() >= 80, qPrintable(QString::number(s.sro)));
            QVERIFY(QRect(0, 0, 1000, 600).contains(m));
            for (const QRect& d : std::as_const(mesta))
                QVERIFY2(!d.intersects(m), qPrintable(QString::number(s.sro)));
            mesta.append(m);
        }
        QCOMPARE(poLobiju, (QMap<int, int>{{1, 12}, {2, 8}}));
        Upit lobiji = Katalog::upit(QStringLiteral("QSto_LOBI"));
        const Skup& l = lobiji.otvori(db);
        QCOMPARE(l.brojRedova(), 2);
        QCOMPARE(l.vrednost(0, QStringLiteral("Opis")).toString(), QStringLiteral("Sala"));
        QCOMPARE(l.vrednost(1, QStringLiteral("Opis")).toString(), QStringLiteral("Bašta"));

        // Every article of the house sells at its own price after happy
        // hour and on weekend prices too: its daily and weekend prices are
        // its retail price.
        QCOMPARE(Baza::vrednost(db, QStringLiteral(
                     "SELECT COUNT(*) FROM artikli WHERE VrstaArtikli <> 3"
                     " AND (CenaDnevna <> MPCena OR CenaVikend <> MPCena OR MPCena = 0)")).toInt(),
                 0);

        // The drinks card and the menu have their groups and buttons.
        QCOMPARE(DugmadPosao::grupe(db, DugmadMapa::Karta::Pice).first(), QStringLiteral("Topli napici"));
        QCOMPARE(DugmadPosao::grupe(db, DugmadMapa::Karta::Hrana).first(), QStringLiteral("Roštilj"));
        QCOMPARE(DugmadPosao::ucitaj(db).size(), 24);

        // Ana claims table 3 with her code.
        const auto ana = SifraPosao::nadji(db, sifra(r.poruke, QStringLiteral("Ana")));
        QVERIFY(ana);
        QCOMPARE(SifraPosao::istiKonobar(p.ISTI_KONOBAR_POM, *ana, SifraPosao::drzalac(db, 3)),
                 SifraPosao::Pravilo::Dozvoljeno);

        UnosPosao::Zahtev z;
        z.sto = 3;
        z.kasa = p.BROJKASA.toInt();
        z.konobar = ana->rbr;
        z.imeKonobara = ana->ime;
        z.lager = UnosPosao::proveraIzPodesavanja(p.IDEMINUS_POM);
        // Goods, and an own product through its recipe.
        for (const char* naziv : {"Jelen 0.5", "Espresso", "Pljeskavica"}) {
            z.dugme = Sala::dugmeArtikla(db, QString::fromUtf8(naziv));
            QVERIFY2(z.dugme > 0, naziv);
            const UnosPosao::Rezultat u = UnosPosao::unesi(db, z);
            QVERIFY2(u.ok, qPrintable(u.poruka));
            z.racun = u.racun;
        }
        // The stock is real: 40 bottles of Jelen, one on the bill.
        z.dugme = Sala::dugmeArtikla(db, QStringLiteral("Jelen 0.5"));
        z.kolicina = QStringLiteral("40");
        const UnosPosao::Rezultat vise = UnosPosao::unesi(db, z);
        QVERIFY(!vise.ok);
        QCOMPARE(vise.poruka, QStringLiteral("Nemate dovoljnu količinu za : Jelen 0.5 - 41\r\n na lageru ima : 40"));
        QCOMPARE(SifraPosao::drzalac(db, 3)->rbr, ana->rbr);
        // Another waiter may not add to Ana's table.
        const auto bojan = SifraPosao::nadji(db, sifra(r.poruke, QStringLiteral("Bojan")));
        QCOMPARE(SifraPosao::istiKonobar(p.ISTI_KONOBAR_POM, *bojan, SifraPosao::drzalac(db, 3)),
                 SifraPosao::Pravilo::Odbijeno);

        // "Šank": text tickets for the fiscal printer in the gateway folder.
        STANJE().BROJKASA = p.BROJKASA;
        STANJE().KONOBAR = ana->ime;
        STANJE().BROJSTOLA = 3;
        QCOMPARE(sank(db, z.racun), QString());
        const QDir ulaz(Putanje::mapirajFolder(p.PUTANJA_FK));
        const QStringList tekstovi = ulaz.entryList({QStringLiteral("TXT_*.xml")}, QDir::Files);
        QCOMPARE(tekstovi.size(), 2);   // the kitchen's and the bar's
        QFile bar(ulaz.filePath(tekstovi.first()));
        QVERIFY(bar.open(QIODevice::ReadOnly));
        QVERIFY(bar.readAll().contains("NEFISKALNI_TEKST"));
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Sank = 0")), 0);
    }

    // A second till on the first start's database: its own settings file
    // (the first till's with BrojKase 2), the same database.  It registers
    // itself when it starts, with the counters a new till starts from, and
    // its first ticket goes out; a start again leaves its row as it is.
    void drugaKasa()
    {
        novaKasa();
        const PrviStart::Rezultat r = PrviStart::pokreni(zahtev());
        QVERIFY2(r.ok, qPrintable(r.greska));
        QTemporaryDir druga;
        QVERIFY(druga.isValid());
        const QString ini2 = druga.filePath(QStringLiteral("Lotvar.ini"));
        QVERIFY(QFile::copy(Putanje::iniFajl(), ini2));
        {
            IniFajl ini(ini2);
            ini.upisi(QStringLiteral("BrojKase"), QStringLiteral("txt"), QStringLiteral("2"));
            QVERIFY(ini.sacuvaj());
        }
        Putanje::postaviPodatke(druga.path());
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM cmd WHERE Broj_Kase = 2")), 0);
        const auto pokreni = [&ini2] {
            TDM dm;
            QString greska;
            const bool ok = dm.DataModuleCreate(ini2, &greska, [](const IniFajl& i) {
                return procitajPriStartu(i, PODESAVANJA());
            });
            return ok ? QString() : greska;
        };
        QCOMPARE(pokreni(), QString());
        QCOMPARE(Sala::tekst(db, QStringLiteral("SELECT CONCAT_WS('|', BrojCMD, HCPTxt, HCPRac, EIBon) FROM cmd"
                                                " WHERE Broj_Kase = 2")),
                 QStringLiteral("0|100000|100000|0"));

        Podesavanja& p = PODESAVANJA();
        QVERIFY(ucitajDatoteku(p, ini2));
        QCOMPARE(p.BROJKASA, QStringLiteral("2"));
        QVERIFY(QDir().mkpath(Putanje::mapirajFolder(p.PUTANJA_FK)));
        const auto ana = SifraPosao::nadji(db, sifra(r.poruke, QStringLiteral("Ana")));
        QVERIFY(ana);
        const UnosPosao::Rezultat u = jelen(db, *ana, 5, 2);
        QVERIFY2(u.ok, qPrintable(u.poruka));
        STANJE().BROJKASA = p.BROJKASA;
        STANJE().KONOBAR = ana->ime;
        STANJE().BROJSTOLA = 5;
        QCOMPARE(sank(db, u.racun), QString());
        QCOMPARE(QDir(Putanje::mapirajFolder(p.PUTANJA_FK)).entryList({QStringLiteral("TXT_*.xml")}, QDir::Files).size(),
                 1);
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT HCPTxt FROM cmd WHERE Broj_Kase = 2")), 100001);

        // Started again: its counters stay; till 1 keeps its row.
        QCOMPARE(pokreni(), QString());
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT HCPTxt FROM cmd WHERE Broj_Kase = 2")), 100001);
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM cmd")), 2);

        // Two new tills of one number starting at the same moment: one row,
        // neither start refused.
        QCOMPARE(Sala::naKasama(2, [](int, const QSqlDatabase& veza) { Brojaci::registrujKasu(veza, 3); }),
                 QStringList());
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM cmd WHERE Broj_Kase = 3")), 1);
    }

    // A house set up by the first start collects a bill it held, by touch
    // and without a code: the end-of-day screen offers a waiter "Izdati
    // računi", the held bill is the one chosen there, "Ponovi račun" and
    // its two questions take it in cash.
    void cekanjeNaplacenoNaEkranu()
    {
        novaKasa();
        const PrviStart::Rezultat r = PrviStart::pokreni(zahtev());
        QVERIFY2(r.ok, qPrintable(r.greska));
        Podesavanja& p = PODESAVANJA();
        QVERIFY(ucitajDatoteku(p, Putanje::iniFajl()));
        const auto ana = SifraPosao::nadji(db, sifra(r.poruke, QStringLiteral("Ana")));
        QVERIFY(ana);
        const UnosPosao::Rezultat unet = jelen(db, *ana, 4, 1);
        QVERIFY2(unet.ok, qPrintable(unet.poruka));
        CekanjePosao::Zahtev z;
        z.kod = 3;
        z.racun = unet.racun;
        z.sto = 4;
        z.kasa = 1;
        z.konobar = z.izdao = ana->rbr;
        z.iznos = Baza::vrednost(db, QStringLiteral("SELECT SUM(Kolicina * Cena) FROM zaduzenjestavke")).toDouble();
        const CekanjePosao::Rezultat c = CekanjePosao::stavi(db, z);
        QVERIFY2(c.ok, qPrintable(c.poruka));
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT NaCekanju > 0 FROM zaduzenje")), 1);

        TDM dm;
        dm.otvori(TestBaza::veza());
        Poruke::Snimac poruke;
        TFKrajDana f;
        FKrajDana = &f;
        f.pripremi(Sesija{QStringLiteral("konobar"), 0, true});
        f.show();
        QVERIFY(f.OPCIJA53->isVisible());
        QVERIFY(f.OPCIJA53->isEnabled());
        f.OPCIJA53->click();
        TFIzdatiRacun* i = TFIzdatiRacun::instanca();
        QVERIFY(i->isVisible());
        QCOMPARE(i->DBGrid4->model()->rowCount(), 1);
        i->OPCIJA13->click();
        QCOMPARE(poruke.tekstovi, (QStringList{IzdatiRacuniPosao::PITANJE, IzdatiRacuniPosao::PITANJE_CEKANJE}));
        QCOMPARE(Sala::tekst(db, QStringLiteral("SELECT CONCAT(Kes = :I, '|', NaCekanju) FROM zaduzenje"),
                             {{QStringLiteral("I"), z.iznos}}),
                 QStringLiteral("1|0"));
        i->GradBtn12->click();
        FKrajDana = nullptr;
    }

    // The same evening as a waiter lives it, through the sales screen:
    // table 3 on the map, Ana's code on the pop-up's keypad, three taps on
    // the drinks and food buttons, "Šank", back to the map.
    void konobarNaEkranu()
    {
        novaKasa();
        const PrviStart::Rezultat r = PrviStart::pokreni(zahtev());
        QVERIFY2(r.ok, qPrintable(r.greska));
        const QString anin = sifra(r.poruke, QStringLiteral("Ana"));
        QVERIFY(!anin.isEmpty());
        STANJE() = StanjeProdaje();
        TDM dm;
        dm.otvori(TestBaza::veza());
        Poruke::Snimac poruke;
        TFRacun f;
        FRacun = &f;
        f.pokreni(Sesija{QStringLiteral("konobar"), 0, true});
        QCOMPARE(f.Notebook1->currentWidget(), f.Stolovi);
        QCOMPARE(f.Lounge1->ploca(3)->natpis(), QStringLiteral("3"));

        bool iskakanje = false;
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<TFKONOBARIznesi*>(QApplication::activeModalWidget());
            if (!d)
                return;
            iskakanje = true;
            for (const QChar c : anin)
                d->findChild<QPushButton*>(Modalno::tasterSifre(c))->click();
            d->findChild<QPushButton*>(QStringLiteral("GradBtn9"))->click();   // "Zaduzi sto"
        });
        f.S1Click(3);
        QVERIFY(iskakanje);
        QCOMPARE(f.Notebook1->currentWidget(), f.Racuni);
        QCOMPARE(f.Panel9->KONOBAR->text(), QStringLiteral("Ana"));

        DugmadArtikala* dugmad = f.dugmad();
        QVERIFY(dugmad);
        for (const char* naziv : {"Espresso", "Jelen 0.5", "Pljeskavica"}) {
            const int d = Sala::dugmeArtikla(db, QString::fromUtf8(naziv));
            QVERIFY2(d > 0 && dugmad->dugmeWidget(d), naziv);
            dugmad->dugmeWidget(d)->click();
        }
        QVERIFY2(poruke.tekstovi.isEmpty(), qPrintable(poruke.tekstovi.join(u'|')));
        QCOMPARE(f.pregled().stavke().brojRedova(), 3);
        const int racun = Sala::broj(db, QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3"));
        QVERIFY(racun > 0);

        f.Panel9->OPCIJA12->click();   // "Šank"
        QVERIFY2(poruke.tekstovi.isEmpty(), qPrintable(poruke.tekstovi.join(u'|')));
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = :B"
                                               " AND Sank = 0"), {{QStringLiteral("B"), racun}}), 0);
        const QDir ulaz(Putanje::mapirajFolder(PODESAVANJA().PUTANJA_FK));
        QCOMPARE(ulaz.entryList({QStringLiteral("TXT_*.xml")}, QDir::Files).size(), 2);

        f.Panel9->OPCIJA5->click();    // "Vrati na stolove"
        QCOMPARE(f.Notebook1->currentWidget(), f.Stolovi);
        QCOMPARE(f.Lounge1->ploca(3)->natpis(), QStringLiteral("Ana"));
        FRacun = nullptr;
    }

    // Twice, or over a house that is there: nothing.
    void nistaDvaput()
    {
        novaKasa();
        PrviStart::Rezultat r = PrviStart::pokreni(zahtev());
        QVERIFY2(r.ok && r.posadjeno, qPrintable(r.greska));
        const QString upit = QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM sto) + (SELECT COUNT(*) FROM konobar) + (SELECT COUNT(*) FROM artikli)"
            " + (SELECT COUNT(*) FROM promet) + (SELECT COUNT(*) FROM dugme) + (SELECT COUNT(*) FROM cmd)");
        const int redova = Sala::broj(db, upit);
        QCOMPARE(redova, 20 + 11 + 30 + 25 + 24 + 1);

        const DemoKuca::Rezultat opet = DemoKuca::posadi(db, 1);
        QVERIFY(opet.ishod.ok);
        QVERIFY(!opet.posadjeno);
        QCOMPARE(Sala::broj(db, upit), redova);

        // The settings file is there: the database it names is never touched.
        const QByteArray ini = [] { QFile f(Putanje::iniFajl()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        r = PrviStart::pokreni(zahtev());
        QVERIFY(!r.ok);
        QCOMPARE(r.greska, QStringLiteral("Datoteka %1 već postoji: baza koju ona imenuje se ne menja.")
                               .arg(Putanje::iniFajl()));
        QFile f(Putanje::iniFajl());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ini);

        // A database with one waiter of its own gets no house.
        novaKasa();
        Sala::konobar(db, QStringLiteral("Vesna"), QStringLiteral("55"));
        QVERIFY(!DemoKuca::prazna(db));
        r = PrviStart::pokreni(zahtev());
        QVERIFY2(r.ok, qPrintable(r.greska));
        QVERIFY(!r.posadjeno);
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM konobar")), 1);
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM artikli")), 0);
        QVERIFY(!IniFajl(Putanje::iniFajl()).imaSekciju(QStringLiteral("S1")));
    }

    // An empty database for a real site: schema, identities, the till's
    // row and the rows of tables, lobbies, panels, buttons and groups a
    // delivered database has; the settings file complete all the same.
    void praznaBaza()
    {
        novaKasa();
        const PrviStart::Rezultat r = PrviStart::pokreni(zahtev(false));
        QVERIFY2(r.ok, qPrintable(r.greska));
        QVERIFY(!r.posadjeno);
        QCOMPARE(r.poruke.size(), 3);
        QVERIFY(r.poruke.at(0).startsWith(u"Prijava \"administrator\", lozinka: "));
        QVERIFY(ServisPosao::proveriLozinku(db, vrednostPoruke(r.poruke, QStringLiteral("Lozinka za servis (Podešavanja): "))));
        for (const char* t : {"artikli", "promet", "vip", "partneri"})
            QVERIFY2(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))) == 0, t);
        // The staff rows the demo has too: the default driver of deliveries
        // and the house accounts, kept out of the staff list.
        QCOMPARE(Sala::tekst(db, QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', rbr, konobar, lozinka, Indikator)"
                                                " ORDER BY rbr SEPARATOR ' / ') FROM konobar")),
                 QStringLiteral("5|Dostava|999|2 / 6|Račun kuće 100|0|1 / 7|Račun kuće 101|0|1"
                                " / 8|Račun kuće 102|0|1 / 9|Račun kuće 105|0|1"));
        QCOMPARE(OsobljePosao::spisak(db).brojRedova(), 1);
        // The rows the screens edit, as a delivered database has them: each
        // table numbered from 1 without gaps, nothing placed or named yet.
        const struct { const char* tabela; const char* broj; const char* ostalo; int n; } isporuceno[] = {
            {"sto", "Sro", "Racun = 0 AND Prikazi = 0 AND Rezervacija IS NULL", 200},
            {"lobi_opis", "prikazi", "opis = '0'", 10},
            {"sto_panel", "panel", "prikazi = 0", 50},
            {"dugme", "rbr", "Dugme = '' AND SifraArtikla = 0", 1680},
            {"pice", "Broj", "Pice = ''", 24},
            {"hrana", "Broj", "Hrana = ''", 24},
        };
        for (const auto& t : isporuceno) {
            const QString upit = QStringLiteral("SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT %2), '|', MIN(%2), '|', MAX(%2),"
                                                " '|', SUM(%3)) FROM %1")
                                     .arg(QLatin1String(t.tabela), QLatin1String(t.broj), QLatin1String(t.ostalo));
            QCOMPARE(Baza::vrednost(db, upit).toString(), QStringLiteral("%1|%1|1|%1|%1").arg(t.n));
        }
        // The screens' own writes find their rows: a lobby named, a table
        // put into it, a panel shown.
        QVERIFY(Raspored::opisLobija(db, 1, QStringLiteral("Sala")));
        QVERIFY(Raspored::uLobi(db, 7, 1));
        QCOMPARE(Raspored::lobiji(db).size(), 1);
        QCOMPARE(Raspored::lobiStolova(db).value(7), 1);
        QVERIFY(Raspored::prikaziPanel(db, 3, true));
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM sto_panel")), 50);
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM cmd WHERE Broj_Kase = 1")), 1);
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM pristup")), 2);
        const IniFajl ini(Putanje::iniFajl());
        QCOMPARE(ini.procitaj(QStringLiteral("TipKase"), QStringLiteral("rbr")), QStringLiteral("2"));
        QVERIFY(!ini.imaSekciju(QStringLiteral("S1")));
        QVERIFY(samoVlasnik(PrviStart::tajniFajl()));
        // Not the demo's lobby names.
        Podesavanja p;
        QVERIFY(ucitajDatoteku(p, Putanje::iniFajl()));
        QCOMPARE(p.LOUNGE1_NATPIS + u'|' + p.LOUNGE2_NATPIS, QStringLiteral("Lounge 1|Lounge 2"));
    }

    // A new site with nine waiters entered on the back office's staff page:
    // none takes a house account's row, so the hold panel offers the house
    // accounts by name and a bill put on account 100 and collected later is
    // in no waiter's takings.
    void praznaBazaRacuniKuce()
    {
        novaKasa();
        const PrviStart::Rezultat r = PrviStart::pokreni(zahtev(false));
        QVERIFY2(r.ok, qPrintable(r.greska));
        {
            TDM dm;
            dm.otvori(TestBaza::veza());
            Poruke::Snimac poruke;
            TFKrajDana f;
            FKrajDana = &f;
            f.pripremi(Sesija{QStringLiteral("administrator"), 1, true});
            f.show();
            f.GradBtn22->click();
            auto* strana = f.findChild<QWidget*>(QStringLiteral("Konobari_UNOS"));
            QVERIFY(strana);
            auto* ime = strana->findChild<QLineEdit*>(QStringLiteral("Edit14"));
            auto* kod = strana->findChild<QLineEdit*>(QStringLiteral("Edit15"));
            auto* poruka = strana->findChild<QLabel*>(QStringLiteral("Label108"));
            for (int k = 1; k <= 9; ++k) {
                strana->findChild<QPushButton*>(QStringLiteral("SpeedButton11"))->click();
                ime->setText(QStringLiteral("Konobar%1").arg(k));
                kod->setText(QString::number(1000 + k));
                strana->findChild<QPushButton*>(QStringLiteral("OPCIJA83"))->click();
                QCOMPARE(poruka->text(), QStringLiteral("Uneli ste novog konobara"));
            }
            FKrajDana = nullptr;
        }
        QList<int> redovi;
        for (int k = 1; k <= 9; ++k)
            redovi << Sala::broj(db, QStringLiteral("SELECT rbr FROM konobar WHERE konobar = 'Konobar%1'").arg(k));
        for (const int rbr : redovi)
            QVERIFY2(rbr < OsobljePosao::PRVI_RED_KUCE || rbr > OsobljePosao::POSLEDNJI_RED_KUCE,
                     qPrintable(QString::number(rbr)));
        QCOMPARE(CekanjePosao::naziviRacuna(db, QStringLiteral("Konobar1")),
                 QStringList({"Konobar1", "Račun kuće 100", "Račun kuće 101", "Račun kuće 102", "Račun kuće 105"}));

        // A bill of 1,000.00 on table 1, served by the first waiter, put on
        // account 100, then collected on the issued-bills screen.
        Sat::postavi(QDateTime(QDate(2026, 3, 14), QTime(21, 15, 30)));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, MPCena)"
                                        " VALUES (1, 'Pivo', 1, 1, 250)"));
        Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 1 WHERE Sro = 1"));
        Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = 1"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, BrKase, STO, Tura, RacunIzdao, Naplaceno)"
                                        " VALUES (1, 1, 1, 1, :K, 0)"), {{QStringLiteral("K"), redovi.first()}});
        Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena,"
                                        " Tura, STO, KONOBAR) VALUES (1, 1, 4, 250, 250, 1, 1, :K)"),
                     {{QStringLiteral("K"), redovi.first()}});
        CekanjePosao::Zahtev z;
        z.kod = Kod::Konto::Kuca100;
        z.opseg = Opseg::CeoRacun;
        z.racun = 1;
        z.sto = 1;
        z.kasa = 1;
        z.konobar = redovi.first();
        z.izdao = redovi.first();
        z.iznos = 1000;
        const CekanjePosao::Rezultat c = CekanjePosao::stavi(db, z);
        QVERIFY2(c.ok, qPrintable(c.poruka));
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT RacunNaplatio FROM zaduzenje WHERE BrojDokumenta = 1")),
                 OsobljePosao::PRVI_RED_KUCE);
        QVERIFY(IzdatiRacuniPosao::naplatiCekanje(db, 1, QStringLiteral("0"), Sat::sada()).ok);
        QCOMPARE(Sala::tekst(db, QStringLiteral("SELECT CONCAT(Kes, '|', NaCekanju) FROM zaduzenje WHERE BrojDokumenta = 1")),
                 QStringLiteral("1000|0"));
        for (int k = 1; k <= 9; ++k) {
            const auto t = ZaduzenjeKonobaraPosao::ucitaj(db, ZaduzenjeKonobaraPosao::Ko::Konobar,
                                                          QString::number(1000 + k), Sat::danas());
            QVERIFY(t);
            QCOMPARE(t->ukupno + t->gotovina + t->kartica + t->cek, 0.0);
        }
        Sat::postavi(QDateTime());
    }

    // The schema step of ./run on an existing database says each stage as
    // it begins (the kept sums of a large house take minutes).
    void pripremaBazePiseKorake()
    {
        novaKasa();
        const PrviStart::Rezultat r = PrviStart::pokreni(zahtev(false));
        QVERIFY2(r.ok, qPrintable(r.greska));
        QProcess lotvar;
        lotvar.start(TestBaza::lotvar(), {QStringLiteral("--home"), dom->path(), QStringLiteral("--pripremi-bazu")});
        QVERIFY(lotvar.waitForFinished(120000));
        const QString greske = QString::fromUtf8(lotvar.readAllStandardError());
        QCOMPARE(lotvar.exitCode(), 0);
        QCOMPARE(greske.split(u'\n', Qt::SkipEmptyParts),
                 QStringList({"Baza: tabele...", "Baza: indeksi i kolone...", "Baza: zbirovi stanja robe...",
                              "Baza: zbirovi prodaje...", "Baza: zbirovi kartice robe...", "Baza: početni redovi..."}));
    }

    // The program itself, as ./run starts it: the passwords and codes are
    // the last lines it prints.
    void programPrviStart()
    {
        novaKasa();
        QProcess lotvar;
        lotvar.start(TestBaza::lotvar(),
                     {QStringLiteral("--home"), dom->path(), QStringLiteral("--prvi-start"),
                      TestBaza::folderServera(), QStringLiteral("--baza"), TestBaza::imeBaze()});
        QVERIFY(lotvar.waitForFinished(120000));
        QCOMPARE(lotvar.exitCode(), 0);
        const QStringList linije = QString::fromUtf8(lotvar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QFile f(dom->path() + QStringLiteral("/prva_prijava.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList tajno = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts).mid(1);
        QCOMPARE(tajno.size(), 2 + 1 + 1 + 7 + 1);   // logins, service, deletion, waiters and drivers with "Dostava", VIP
        QCOMPARE(linije.mid(linije.size() - tajno.size()),
                 [&] { QStringList l; for (const QString& t : tajno) l << QStringLiteral("  ") + t; return l; }());
        QVERIFY(QFileInfo::exists(dom->path() + QStringLiteral("/Lotvar.ini")));
        QVERIFY(!DemoKuca::prazna(db));
    }
};

QTEST_MAIN(TestPrviStart)
#include "tst_prvi_start.moc"
