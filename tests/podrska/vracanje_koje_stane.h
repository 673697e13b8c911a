#pragma once
// A restore in a process of its own that stops at a chosen point until it
// is killed, beside a till running on the full house: what the tests of a
// killed restore share (tst_vracanje_prekid, tst_vracanje_prekid_prodaja).

#include "kod/baza/brojanje_pozadina.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/prodaja_kase.h"
#include "podrska/testbaza.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <memory>

namespace VracanjeKojeStane {

// The argument that makes a test program a restore that stops at a point
// until it is killed.
inline const char* const ARGUMENT = "--vracanje-koje-stane";

// The test program's main runs this first: with ARGUMENT (the point, the
// file) it is that restore and never returns; otherwise nothing.
void detePoArgumentima(int argc, char** argv);

// The tests' base: the house, its backup, a till on it, the restore that stops.
class Test : public KucaBekapa::Test {
protected:
    // A till's background count that looks every 300 ms while a test runs.
    struct KratkiPogledi {
        KratkiPogledi() { BrojanjePozadina::PERIODA_MS = BrojanjePozadina::BUDJENJE_MS = 300; }
        ~KratkiPogledi()
        {
            BrojanjePozadina::PERIODA_MS = 30000;
            BrojanjePozadina::BUDJENJE_MS = 3000;
        }
    };
    // The slices of counts of kept sums this process runs while the object
    // lives (Shema::detalj::kriskaBrojanja).
    struct Kriske {
        std::atomic<int> broj{0};
        Kriske() { Shema::detalj::kriskaBrojanja = [this](const QString&, qint64) { ++broj; }; }
        ~Kriske() { Shema::detalj::kriskaBrojanja = {}; }
    };
    // The restore stopped at its point ended there: killed, or with
    // `utihne` frozen (its till powered off: its sessions silent, never
    // closed) and killed when the object goes.
    struct KrajVracanja {
        QProcess& dete;
        KrajVracanja(QProcess& d, bool utihne) : dete(d)
        {
            if (utihne)
                ::kill(pid_t(dete.processId()), SIGSTOP);
            else
                ubij();
        }
        ~KrajVracanja() { ubij(); }
        void ubij()
        {
            dete.kill();
            dete.waitForFinished();
        }
    };
    // The full house made ready to sell, its backup, and a till running on
    // it: what the tests of a killed restore beside a till share.  With
    // `oznacen` the backup is taken while every kind of kept sums is marked
    // (bekapUzBrojanje), so the restore counts every kind before its swap:
    // the tests kill it in that count too.  Without, the file's kept sums
    // are whole: the restore counts none.
    struct Prodaja {
        QString fk;
        int konobar = 0;
        QStringList okidaci;
        QString fajl;
        std::unique_ptr<TDM> kasa;
    };
    void kasaNaKuci(Prodaja& p, const QString& bekapKuce, bool oznacen = true)
    {
        napuniKucu();
        racuniKuce();
        Shema::saberiKarticu(m_db);
        p.fk = m_dir.filePath(QStringLiteral("fk_prodaja"));
        p.konobar = ProdajaKase::pripremi(m_db, p.fk);
        p.okidaci = okidaci(TestBaza::imeBaze());
        p.fajl = oznacen ? bekapUzBrojanje(bekapKuce) : bekap(bekapKuce);
        const QString ini = m_dir.filePath(QStringLiteral("start"));
        QDir().mkpath(ini);
        TestBaza::upisiIni(ini);
        p.kasa = std::make_unique<TDM>();
        QString greska;
        QVERIFY2(p.kasa->DataModuleCreate(ini + QStringLiteral("/Lotvar.ini"), &greska), qPrintable(greska));
        QVERIFY(p.kasa->cekajBrojanje());
    }
    // The restore of `fajl` in a process of its own that stops at `tacka`:
    // what it said once it stopped (or ended).
    static QByteArray vracanjeStaje(QProcess& dete, const QString& tacka, const QString& fajl)
    {
        dete.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dete.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ARGUMENT), tacka, fajl});
        QByteArray izlaz;
        if (!dete.waitForStarted())
            return izlaz;
        QDeadlineTimer rok(120000);
        while (!izlaz.contains("\n") && dete.state() == QProcess::Running && !rok.hasExpired()) {
            dete.waitForReadyRead(100);
            izlaz += dete.readAllStandardOutput();
        }
        return izlaz;
    }

    // A restore of the house stopped at `tacka` and killed there while two
    // tills take orders and settle, each on a thread and connection of its
    // own (with `prodajeUzVracanje` their orders go through beside the
    // stopped restore, its triggers being back): once the running till has
    // looked, every trigger is there, no mark is left and every kept sum is
    // a plain count's.
    // With `utihne` the restore's process is frozen there rather than
    // killed (its till powered off: its sessions silent, never closed).
    void ubijenoUzProdaju(const QString& tacka, bool prodajeUzVracanje, bool utihne = false);
};

} // namespace VracanjeKojeStane
