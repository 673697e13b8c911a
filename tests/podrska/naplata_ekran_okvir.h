#pragma once
// The payment screen's tests' floor: bill 15 on table 3 (Racun15) of
// waiter Marko, the driver Pera, till 1 with its gateway folder, the
// operator passwords and the screen's settings (hold, VIP card, web
// surcharge, delivery), and the screen opened for the current scope.  A
// test program is a QObject that also derives from NaplataEkranOkvir and
// calls pripremi() from its initTestCase and pocni() from its init.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

class QPushButton;
class TFNaplata;

class NaplataEkranOkvir {
protected:
    static constexpr int RACUN = 15;       // the open bill
    static constexpr int STO = 3;          // its table
    static constexpr int POSLEDNJI = 20;   // broj.Zadyzenje before
    static constexpr int KONOBAR = 1;
    static constexpr int VOZAC = 2;
    // round 1: beer 3 × 150, whisky 2 × 300, pizza 2 × 800 (2650)
    // round 2: beer 2 × 160, service 1 × 200, flour 1 × 100 (620)
    // round 3: coffee 1 × 120, beer 1.25 × 150 (307.50)
    static constexpr double UKUPNO = 3577.5;

    void pripremi();
    void pocni();

    QSqlDatabase db;
    QTemporaryDir m_dir;
    QString m_fk;

    // The first column of the first row: as read, as an int, in para.
    QVariant vrednost(const QString& sql);
    int broj(const QString& sql);
    qint64 pare(const QString& sql);

    // The payment screen as "Naplata" shows it for the current scope.
    TFNaplata* ekran();

    static void tapni(QPushButton* b);

    // The files in the gateway folder, by name.
    QStringList fajlovi() const;
};
