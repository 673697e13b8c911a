// Entry of the program: one instance per workstation, forced formats,
// splash, then the login form, the data module and the sales screen.

#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/pokretanje_prodaje.h"
#include "kod/ekrani/ljudi/kod_prijava.h"
#include "kod/ekrani/zajednicko/kod_splash.h"
#include "kod/ekrani/zajednicko/stil_dodira.h"
#include "kod/baza/shema.h"
#include "kod/posao/ljudi/prijava_posao.h"
#include "kod/posao/servis/prvi_start.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/uredjaj/zajednicko/zauzece_foldera.h"
#include "platforma/lokal.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/ini.h"
#include "platforma/jedna_instanca.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace {

struct Argumenti {
    QString home;
    bool pripremiBazu = false;
    QString prviStart;      // the private server's folder: the first start of this till
    bool prazna = false;    // with prviStart: no demo house
    QString baza = QStringLiteral("lotvar");
};

Argumenti procitajArgumente(int argc, char** argv)
{
    Argumenti a;
    a.home = qEnvironmentVariable("QUELMARI_HOME");
    for (int i = 1; i < argc; ++i) {
        const QString s = QString::fromLocal8Bit(argv[i]);
        if (s == QLatin1String("--home") && i + 1 < argc)
            a.home = QString::fromLocal8Bit(argv[++i]);
        else if (s.startsWith(QLatin1String("--home=")))
            a.home = s.mid(7);
        else if (s == QLatin1String("--pripremi-bazu"))
            a.pripremiBazu = true;
        else if (s == QLatin1String("--prvi-start") && i + 1 < argc)
            a.prviStart = QString::fromLocal8Bit(argv[++i]);
        else if (s == QLatin1String("--prazna"))
            a.prazna = true;
        else if (s == QLatin1String("--baza") && i + 1 < argc)
            a.baza = QString::fromLocal8Bit(argv[++i]);
    }
    if (a.home.isEmpty())
        a.home = QDir::currentPath();
    return a;
}

void postaviFoldere(const QString& home)
{
    Putanje::postaviPodatke(QDir(home).absolutePath());
    const IniFajl ini(Putanje::iniFajl());
    const QString koren = ini.procitaj(QStringLiteral("WIN_KOREN"), QStringLiteral("txt")).trimmed();
    if (!koren.isEmpty())
        Putanje::postaviKoren(koren);
}

// Creates the missing tables of the database the settings file names.
int pripremiBazu(int argc, char** argv, const Argumenti& a)
{
    QCoreApplication app(argc, argv);
    postaviFoldere(a.home);
    const IniFajl ini(Putanje::iniFajl());
    if (!ini.postoji()) {
        std::fprintf(stderr, "Datoteka %s ne postoji.\n", qPrintable(Putanje::iniFajl()));
        return 1;
    }
    PostavkeVeze p;
    QString greska;
    if (!TDM::procitajPostavke(ini, &p, &greska)) {
        std::fprintf(stderr, "%s\n", qPrintable(greska));
        return 1;
    }
    try {
        const QSqlDatabase db = Baza::otvori(QStringLiteral("priprema"), p);
        // A line per stage as it begins, and how far a count of kept sums
        // is: on a large house one takes minutes (the tills sell meanwhile).
        Shema::napravi(db, [](const QString& opis, int procenat) {
            if (procenat < 0)
                std::fprintf(stderr, "Baza: %s...\n", qPrintable(opis));
            else
                std::fprintf(stderr, "Baza: %s %d%%\n", qPrintable(opis), procenat);
            std::fflush(stderr);
        });
        // The first start of a new database: tell its login passwords once.
        const auto nove = PrijavaPosao::napraviIdentitete(db);
        for (const auto& [ime, lozinka] : nove)
            std::printf("Nova prijava \"%s\", lozinka: %s (promenite je posle prve prijave)\n",
                        qPrintable(ime), qPrintable(lozinka));
    } catch (const BazaGreska& e) {
        std::fprintf(stderr, "Baza %s na %s:%d: %s\n", qPrintable(p.baza), qPrintable(p.host), p.port,
                     qPrintable(e.poruka()));
        return 1;
    }
    return 0;
}

// The first start on the private server: database, demo house, folders,
// the first passwords and codes (printed last) and the settings file.
int prviStart(int argc, char** argv, const Argumenti& a)
{
    QCoreApplication app(argc, argv);
    postaviFoldere(a.home);
    PrviStart::Zahtev z;
    z.serverFolder = a.prviStart;
    z.baza = a.baza;
    z.demo = !a.prazna;
    const PrviStart::Rezultat r = PrviStart::pokreni(z);
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.greska));
        return 1;
    }
    std::printf("Podešavanja: %s\n", qPrintable(Putanje::iniFajl()));
    std::printf("%s\n", r.posadjeno ? "Baza ima demo kuću: dva lobija, 20 stolova, 4 konobara, 30 artikala."
                                     : "Baza je bez demo podataka.");
    if (QFileInfo::exists(PrviStart::tajniFajl()))
        std::printf("Lozinke i šifre su sačuvane u %s (samo za vlasnika):\n", qPrintable(PrviStart::tajniFajl()));
    for (const QString& s : r.poruke)
        std::printf("  %s\n", qPrintable(s));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Argumenti a = procitajArgumente(argc, argv);
    if (!a.prviStart.isEmpty())
        return prviStart(argc, argv, a);
    if (a.pripremiBazu)
        return pripremiBazu(argc, argv, a);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quelmari"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quelmari"));
    StilDodira::primeni();
    postaviFoldere(a.home);

    // One instance per workstation: a second start shows no window (told
    // why when the run that holds the lock is closing); whoever started it
    // from a terminal reads why it ended.  A lock left by a crashed run is
    // taken over (its process is gone).
    QDir().mkpath(Putanje::podaci());
    JednaInstanca jedna(Putanje::podaci());
    if (!jedna.uzmi(Poruke::javljanje())) {
        std::fprintf(stderr, "%s\n", qPrintable(JednaInstanca::PORUKA_RADI));
        return 0;
    }

    int rezultat = 0;
    {
        std::unique_ptr<TFSplash> splash(new TFSplash);
        FSplash = splash.get();
        splash->show();
        splash->repaint();
        QApplication::processEvents();

        Lokal::nametni();

        std::unique_ptr<TFPrijava> prijava(new TFPrijava);
        FPrijava = prijava.get();
        std::unique_ptr<TDM> dm(new TDM);
        QString greska;
        // What the start must finish in the database before the till sells
        // (a schema brought to this version, triggers a killed restore left
        // missing) shows on the splash as it goes; a count of kept sums a
        // killed till left goes on beside the selling (the log tells it).
        if (!dm->DataModuleCreate(Putanje::iniFajl(), &greska,
                                  [](const IniFajl& ini) { return procitajPriStartu(ini, PODESAVANJA()); },
                                  [&splash](const QString& opis, int procenat) {
                                      splash->napredak(opis, procenat);
                                  })) {
            splash->close();
            Poruke::greska(greska);
            FSplash = nullptr;
            return 1;
        }
        // The login form shows first and answers every key; the sales
        // screen is made when the login is confirmed.
        PokretanjeProdaje pokretanje(prijava.get());
        prijava->show();
        prijava->repaint();
        QApplication::processEvents();
        // The till claims its gateway folder at start, under the number and
        // folder its settings file gives (as the sales screen reads them).
        // Another till delivering into this till's folder: told now and at
        // the first clash (from whichever thread delivers).
        {
            Podesavanja p = PODESAVANJA();
            ucitajDatoteku(p, Putanje::iniFajl());
            const int kasa = p.datotekaProcitana ? p.BROJKASA.toInt() : 0;
            ZauzeceFoldera::postaviKasu(kasa,
                                        [](Poruka::Vrsta, const QString& tekst) {
                QMetaObject::invokeMethod(qApp, [tekst] { Poruke::upozori(tekst); }, Qt::QueuedConnection);
            }, dm->veza());
            const QString u = ZauzeceFoldera::prijavi(p.PUTANJA_FK);
            if (!u.isEmpty())
                Poruke::upozori(u);
            // What a payment killed midway left in this till's journal, and
            // in its gateway folder when the folder is its own, is put right
            // before the first payment.
            if (kasa > 0)
                NaplataDnevnik::oporavi(dm->veza(), kasa, u.isEmpty() ? p.PUTANJA_FK : QString());
        }
        rezultat = app.exec();
        // What is left may wait for a silent server a while: a start
        // meanwhile is told so.
        jedna.zatvara();
        // The gateway folders this till claimed are free for another.
        ZauzeceFoldera::odjavi();

        splash->close();
        FSplash = nullptr;
        FRacun = nullptr;
        FPrijava = nullptr;
    }
    return rezultat;
}
