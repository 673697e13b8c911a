#pragma once
// Till 1 in a process of its own (the test program run again with an
// argument of its own) that pays bill 15 (podrska/racun15.h) and stops at a
// chosen point of its last payment until it is killed: what a till that
// died in the middle of a payment leaves to the other tills.  A program
// that uses it hands such a run to radi() from its main.

#include "kod/posao/naplata/naplata_posao.h"

#include <QObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace KasaKojaPada {

// Where the till stops: right before the rename that delivers its receipt
// file (its journal written), right after that rename, after the delivery
// just before the commit, and after the commit before its journal line
// goes.
inline const QStringList TACKE{QStringLiteral("preImenovanja"), QStringLiteral("posleImenovanja"),
                               QStringLiteral("posleIsporuke"), QStringLiteral("posleUpisa")};

// What the journal tests of two tills share: the path root (under `dir`)
// and the clock of this process, and the connections of till 1 (the test's
// database made anew) and till 2.
void otvori(const QTemporaryDir& dir, QSqlDatabase& db1, QSqlDatabase& db2);
// Each test's start: the database emptied, then tills 1 and 2, table 3
// holding bill 15, the bill counter at 20 (generation 0), waiter 1
// "Marko"; empty folders under `dir`: the tills' data folders dom1 and dom2,
// their gateway folders fk1 and fk2.  False when a folder could not be
// made.  Throws BazaGreska.
bool pocni(const QTemporaryDir& dir, const QSqlDatabase& db);

// Whether this run of the program is the till (its arguments say so).
bool jeste(int argc, char** argv);
// The till's run: never returns while it stands at its point.
int radi(int argc, char** argv);

// Starts till 1 (its data folder `dom`, gateway folder `fk`, the path root
// of this process) paying bill 15 on the family `tipKase` by the payments
// `placanja` ("C" the whole bill, "T2" round 2, "P" the split part, comma
// separated; "!" after one: its connection is lost right after the
// delivery, so it is not recorded; the gateway takes each delivery but the
// last), and waits until it stands at `tacka` of the last one.  False (with
// the reason logged) when it did not get there.  `bezgotovinski`: in
// cashless mode, HCP's bill printed in place of the receipt, each print a
// line in stampano(dom) (the program's QGuiApplication prints it).
bool zaustavi(QProcess& dete, const QString& dom, const QString& fk, const QString& tacka,
              const QString& tipKase = QStringLiteral("2"), const QString& placanja = QStringLiteral("C"),
              bool bezgotovinski = false);
// The prints of the cashless till with the data folder `dom`, a line each.
QString stampano(const QString& dom);

// A cash payment of bill 15 at till `k` into the gateway folder `fk`: the
// whole bill of HCP.
NaplataPosao::Zahtev zahtevKase(int k, const QString& fk);
// The same on the family `tipKase` for the part `deo` (as placanja names
// it), its amount as the payment screen reads it.
NaplataPosao::Zahtev zahtevDela(const QSqlDatabase& db, int k, const QString& fk, const QString& tipKase,
                                const QString& deo);

// The gateway takes the files delivered into `fk`.
void gatewayUzima(const QString& fk);

// How the receipts `navodi` not recorded ("RAC_100001.xml na kasi 1: ceo
// račun, iznos 3,577.50") are told to a till that opens bill `racun`
// (none: empty).
QString upozorenje(int racun, const QStringList& navodi);
// Till 1's receipt of the whole bill 15 that left while the till died.
inline const QString NAVOD_CEO_RACUN = QStringLiteral("RAC_100001.xml na kasi 1: ceo račun, iznos 3,577.50");

// What the journal tests of two tills keep: the connections of till 1 and
// till 2, a folder of their own, and the tills' folders under it.
class Test : public QObject {
protected:
    QSqlDatabase db1, db2;   // till 1's and till 2's connections
    QTemporaryDir m_dir;

    // This process acts as till `k` (its data folder).
    void kasa(int k);
    // Till `k`'s data folder and gateway folder.
    QString dom(int k) const;
    QString fk(int k) const;
    // A number read on till 1's connection.
    int broj(const QString& sql);
};

} // namespace KasaKojaPada
