#pragma once
// The settlement tests' floor: bill 15 on table 3 (Racun15) with its
// gateway folders, printing recorder and payment screen, and what the tests
// read back of it (turnover, stock, open items, files).  A test program is a
// QObject that also derives from NaplataOkvir and calls pripremi() from its
// initTestCase and pocni() from its init.

#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/sank_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

class TFNaplata;

// The request to repeat the receipt of bill `racun`, settled by `z`: its
// till, family, gateway folder and amounts.
NaplataPosao::Ponavljanje ponavljanje(int racun, const NaplataPosao::Zahtev& z);

class NaplataOkvir {
protected:
    // The bill's items (RBR in insertion order):
    //  round 1: 1 beer 3 × 150, 2 whisky 2 × 300, 3 pizza 2 × 800
    //  round 2: 4 beer 2 × 160, 5 service 1 × 200, 6 flour sold directly 1 × 100
    //  round 3: 7 coffee 1 × 120, 8 beer 1.25 × 150 (187.50)
    static constexpr int RACUN = 15;       // the open bill
    static constexpr int STO = 3;          // its table
    static constexpr int POSLEDNJI = 20;   // broj.Zadyzenje before the payment
    static constexpr int KONOBAR = 1;
    // Articles.
    static constexpr int PIVO = 1, VISKI = 2, PICA = 3, BRASNO = 4, SIR = 5, USLUGA = 6, KAFA = 7;

    using Ishod = NaplataPosao::Ishod;
    using Zahtev = NaplataPosao::Zahtev;

    // The test program's initTestCase: the till's folders, clock and
    // database.
    void pripremi();
    // The test program's init: an empty database with bill 15 on table 3,
    // free table 4, tills 1 and 2, empty gateway folders, no journal and no
    // settings file, the payment screen's settings.
    void pocni();

    // A promet row as the tests compare it.
    static QString red(int tip, int sifra, double ulaz, double izlaz, double nab, double knjig, double cena);
    static QStringList sortirano(QStringList l);
    // An expected file under tests/golden.
    static QByteArray ocekivano(const QString& ime);
    static QByteArray procitaj(const QString& put);

    QSqlDatabase db;
    QTemporaryDir m_dir;
    QString m_fk;        // gateway folder of till 1
    QString m_fk2;       // gateway folder of till 2
    QStringList m_stampano;   // template@printer: text of each bill printed

    SankPosao::Stampa stampa(bool uspeh = true);

    int broj(const QString& sql, const QVariantMap& p = {});

    QStringList fajlovi(const QString& folder) const;

    QMap<int, double> lager();

    QStringList promet(int brDok);

    // Items of a bill still open (RBR).
    QList<int> otvoreneStavke(int racun);

    void oznaci(const QList<int>& rbr);

    Zahtev zahtev(Opseg opseg, int tura, double ukupno, double kartica = 0);

    // Nothing of the bill changed: still open on its table with every item,
    // no turnover, the stock and the bill counter as seeded.
    void nistaNijePromenjeno(const QMap<int, double>& lagerPre);

    // The INT Raster and FP 600 operator passwords in the settings file.
    void lozinkeOperatera();

    // A file put into the gateway folder by someone else (the gateway has
    // not taken it).
    void tudjiFajl(const QString& ime);

    // Why a file was not delivered while one of its name waits in the
    // gateway folder.
    QString zauzeto(const QString& ime) const;

    // Bill 16 on table 4: one item (coffee unless said otherwise).
    void racun16(double cena, double kolicina = 1, const QString& tarifa = QStringLiteral("3"), int artikal = KAFA);

    // The settings and sales-screen state the payment screen reads.
    void podesi();

    // The payment screen as "Naplata" shows it for the current scope.
    TFNaplata* ekran();
};
