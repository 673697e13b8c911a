// The sales screen's speed on a full-sized house: 200 tables (half of them
// with open bills), 1,680 defined article buttons with pictures, 2,000
// articles and a year of paid bills.
//
//   bench_prodaja <folder with Lotvar.ini> [runs]
//
// The settings file names the server and an EMPTY scratch database: the
// benchmark fills it (and leaves the data there) and measures.  Pictures go
// under the folder's Windows root.  Reports the median and the slowest run of:
//   start-up   - the sales screen created and shown with the table map
//   sto        - tap on an occupied table to its bill read for the view
//   artikal    - article tap to item inserted and the bill view read again
//   mapa       - recolouring the whole table map

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/kod_fracun.h"
#include "kod/posao/otvoreni_sto.h"
#include "kod/baza/shema.h"
#include "kod/posao/unos_posao.h"
#include "kod/ekrani/dugmad_artikala.h"
#include "platforma/ini.h"
#include "platforma/lokal.h"
#include "platforma/putanje.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int STOLOVA = 200, ARTIKALA = 2000, DUGMADI = 1680, DANA = 365, RACUNA_DNEVNO = 150;

int greska(const QString& tekst)
{
    std::fprintf(stderr, "bench_prodaja: %s\n", qPrintable(tekst));
    return 1;
}

// A sequence 1..n for INSERT ... SELECT.
QString niz(int n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

void napuni(const QSqlDatabase& db)
{
    Baza::izvrsi(db, QStringLiteral("SET SESSION max_recursive_iterations = 10000000"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka, Opis_mesta, Indikator) VALUES "
                                    "(1, 'Ana', '1111', 'Konobar', 0), (2, 'Marko', '2222', 'Konobar', 0)"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, SankKuhinja, UsluznaKolicina, JM, PDV, Tarifa, MPCena, NabCena, Kolicina_Lager, Aktivan) ") + niz(ARTIKALA) + QStringLiteral("SELECT i, CONCAT('Artikal ', i), 1, 1 + i % 3, 1, 'Kom', 20, 3, 100 + i % 400, 50, 100000, 1 FROM n"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) ") + niz(DUGMADI) + QStringLiteral("SELECT i, CONCAT('Art ', i), 1 + (i - 1) % %1 FROM n").arg(ARTIKALA));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO pice (Broj, Pice) ") + niz(24) + QStringLiteral("SELECT i, CONCAT('Pice ', i) FROM n"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO hrana (Broj, Hrana) ") + niz(24) + QStringLiteral("SELECT i, CONCAT('Hrana ', i) FROM n"));
    // A year of paid bills, five items each, and their turnover.
    const int racuna = DANA * RACUNA_DNEVNO;
    Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, Ukupno, Kes, Naplaceno, RacunIzdao, RacunNaplatio, STO, Tura) ") + niz(racuna) + QStringLiteral("SELECT i, CURDATE() - INTERVAL (1 + i DIV %1) DAY, SEC_TO_TIME(36000 + (i % %1) * 200), 1, 1000, 1000, 1, 1 + i % 2, 1 + i % 2, 1 + i % %2, 1 FROM n")
                             .arg(RACUNA_DNEVNO).arg(STOLOVA));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, ImeRobe, Tarifa, PDV, Sank, Naplaceno, KONOBAR, STO, Tura) ") + niz(racuna * 5) + QStringLiteral("SELECT 1 + (i - 1) DIV 5, 1 + i % %1, 1, 200, 200, CONCAT('Artikal ', 1 + i % %1), '3', 20, 1, 1, 1, 1, 1 FROM n").arg(ARTIKALA));
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO promet (DatumDok, BrDok, TipDok, UsluznaKolicina, IzlazKol, SifraRobe, Cena, Kasa, VremeUneto) "
        "SELECT z.DatumDokumenta, s.BrojDokumenta, 200, 1, s.Kolicina, s.SifraRobe, s.Cena, 1, "
        "TIMESTAMP(z.DatumDokumenta, z.VremeDokumenta) FROM zaduzenjestavke s "
        "JOIN zaduzenje z ON z.BrojDokumenta = s.BrojDokumenta"));
    // Tables: every odd one has an open bill of eight items in two rounds.
    Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun, Prikazi) ") + niz(STOLOVA) + QStringLiteral("SELECT i, IF(i % 2 = 1, %1 + i, 0), 1 FROM n").arg(racuna));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura) ") + niz(STOLOVA) + QStringLiteral("SELECT %1 + i, CURDATE(), CURTIME(), 1, 1, i, 2 FROM n WHERE i % 2 = 1").arg(racuna));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, ImeRobe, Tarifa, PDV, KONOBAR, STO, Tura) ") + niz(STOLOVA * 8) + QStringLiteral("SELECT %1 + 1 + (i - 1) DIV 8, 1 + i % %2, 1, 150, 150, CONCAT('Artikal ', 1 + i % %2), '3', 20, 1, 1 + (i - 1) DIV 8, 1 + (i % 2) FROM n WHERE ((i - 1) DIV 8) % 2 = 0")
                             .arg(racuna).arg(ARTIKALA));
    Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = %1").arg(racuna + STOLOVA + 1));

    QDir().mkpath(Putanje::mapirajFolder(QStringLiteral("C:\\Quelmari\\IMAGES\\")));
    QImage slika(96, 64, QImage::Format_RGB32);
    slika.fill(QColor(200, 120, 40));
    const QString prva = DugmadMapa::slikaDugmeta(1);
    slika.save(prva);
    for (int d = 2; d <= DUGMADI; ++d)
        QFile::copy(prva, DugmadMapa::slikaDugmeta(d));
}

struct Merenje {
    QList<double> ms;
    void dodaj(const QElapsedTimer& t) { ms << t.nsecsElapsed() / 1e6; }
    void ispisi(const char* ime, double cilj) const
    {
        QList<double> s = ms;
        std::sort(s.begin(), s.end());
        const double med = s.isEmpty() ? 0 : s.at(s.size() / 2);
        std::printf("%-10s median %7.2f ms  max %7.2f ms  (target %.0f ms, %lld runs)\n", ime, med,
                    s.isEmpty() ? 0 : s.last(), cilj, static_cast<long long>(s.size()));
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc < 2)
        return greska(QStringLiteral("usage: bench_prodaja <folder with Lotvar.ini> [runs]"));
    const int puta = argc > 2 ? std::max(1, atoi(argv[2])) : 30;
    Putanje::postaviPodatke(QString::fromLocal8Bit(argv[1]));
    Lokal::nametni();

    QString poruka;
    {
        PostavkeVeze pv;
        if (!TDM::procitajPostavke(IniFajl(Putanje::iniFajl()), &pv, &poruka))
            return greska(poruka);
        try {
            Shema::napravi(Baza::otvori(QStringLiteral("shema"), pv));
        } catch (const BazaGreska& e) {
            return greska(e.poruka());
        }
    }
    TDM dm;
    if (!dm.DataModuleCreate(Putanje::iniFajl(), &poruka))
        return greska(poruka);
    QSqlDatabase db = dm.veza();
    try {
        Shema::napravi(db);
        if (Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenje")).toInt() > 0)
            return greska(QStringLiteral("the database is not empty"));
        QElapsedTimer t;
        t.start();
        napuni(db);
        std::printf("data: %d tables, %d buttons, %d articles, %d paid bills (%lld ms)\n", STOLOVA, DUGMADI,
                    ARTIKALA, DANA * RACUNA_DNEVNO, static_cast<long long>(t.elapsed()));

        Sesija sesija{QStringLiteral("administrator"), 1, true};
        Merenje start, sto, artikal, mapa;
        {
            QElapsedTimer m;
            m.start();
            auto* racun = new TFRacun;
            FRacun = racun;
            racun->pokreni(sesija);
            QApplication::processEvents();
            start.dodaj(m);
            for (int i = 0; i < puta; ++i) {
                m.restart();
                racun->OBOJISTOLOVE();
                mapa.dodaj(m);
            }
            racun->close();
            delete racun;
            FRacun = nullptr;
        }
        OtvoreniSto::PregledRacuna pregled;
        for (int i = 0; i < puta; ++i) {
            const int sro = 1 + 2 * (i % (STOLOVA / 2));
            QElapsedTimer m;
            m.start();
            const auto s = OtvoreniSto::procitaj(db, sro);
            pregled.ucitaj(db, s ? s->racun : 0);
            sto.dodaj(m);

            UnosPosao::Zahtev z;
            z.sto = sro;
            z.racun = s ? s->racun : 0;
            z.kasa = 1;
            z.konobar = 1;
            z.imeKonobara = QStringLiteral("Ana");
            z.dugme = 1 + i % DUGMADI;
            m.restart();
            const UnosPosao::Rezultat r = UnosPosao::unesi(db, z);
            pregled.ucitaj(db, r.racun);
            artikal.dodaj(m);
            if (!r.ok)
                return greska(QStringLiteral("article tap refused: %1").arg(r.poruka));
        }
        start.ispisi("start-up", 1500);
        sto.ispisi("sto", 30);
        artikal.ispisi("artikal", 20);
        mapa.ispisi("mapa", 15);
    } catch (const BazaGreska& e) {
        return greska(e.poruka());
    }
    return 0;
}
