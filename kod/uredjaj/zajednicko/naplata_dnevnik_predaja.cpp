// The journal's lines handed over from a thread of its own (posaljiKasnije).

#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"

#include "kod/baza/baza.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace NaplataDnevnik {

namespace {

struct Predaja {
    std::mutex m;
    std::condition_variable cv;
    bool radi = false;       // a thread is handing over
    bool kraj = false;       // the program ends
    bool opet = false;       // asked again while it ran
    bool gotovo = true;      // the thread has ended
    std::thread nit;
};

Predaja& predaja()
{
    // Left to the end of the program: the thread may outlive every static.
    static auto* p = new Predaja;
    return *p;
}

// At the program's end the thread is told to stop and waited for a moment
// (it waits on the network by its short bound at most); then left behind.
void zaustavi()
{
    Predaja& p = predaja();
    std::unique_lock l(p.m);
    p.kraj = true;
    p.cv.notify_all();
    const bool gotovo = p.cv.wait_for(l, std::chrono::milliseconds(1000), [&p] { return p.gotovo; });
    l.unlock();
    if (p.nit.joinable()) {
        if (gotovo)
            p.nit.join();
        else
            p.nit.detach();
    }
}

void radi(PostavkeVeze postavke)
{
    Predaja& p = predaja();
    const QString ime = QStringLiteral("naplata-dnevnik-predaja");
    Baza::naSvojojNiti(ime, true);
    {
        QSqlDatabase veza;
        std::unique_lock l(p.m);
        while (!p.kraj) {
            p.opet = false;
            l.unlock();
            bool predato = false;
            try {
                if (!veza.isOpen())
                    veza = Baza::otvori(ime, postavke);
                QString greska;
                predato = posalji(veza, &greska);
                if (!predato)
                    qWarning("Quelmari: dnevnik naplate nije predat bazi: %s", qPrintable(greska));
            } catch (const BazaGreska& e) {
                if (veza.isValid())
                    veza.close();
            }
            l.lock();
            if (predato && !p.opet)
                break;
            p.cv.wait_for(l, std::chrono::milliseconds(PREDAJA_MS), [&p] { return p.kraj; });
        }
        l.unlock();
        if (veza.isValid())
            veza.close();
    }
    QSqlDatabase::removeDatabase(ime);
    Baza::naSvojojNiti(ime, false);
    std::lock_guard l(p.m);
    p.radi = false;
    p.gotovo = true;
    p.cv.notify_all();
}

} // namespace

void posaljiKasnije(const QSqlDatabase& db)
{
    Predaja& p = predaja();
    std::lock_guard l(p.m);
    if (p.kraj)
        return;
    if (p.radi) {
        p.opet = true;
        return;
    }
    static const bool prijavljeno = [] {
        qAddPostRoutine(zaustavi);
        return true;
    }();
    Q_UNUSED(prijavljeno);
    if (p.nit.joinable())
        p.nit.join();   // ended (gotovo) before
    PostavkeVeze postavke = Baza::postavke(db);
    // A short bound: a silent server holds this thread a few seconds at a time.
    postavke.cekanje = 2;
    p.radi = true;
    p.gotovo = false;
    p.nit = std::thread(radi, postavke);
}

} // namespace NaplataDnevnik
