#include "kod/baza/akcija.h"

#include "kod/baza/baza.h"

#include <QRandomGenerator>
#include <QThread>

namespace Baza {

namespace {

// The action running on this thread: whether it may still be run again.
thread_local bool* t_ponovljivo = nullptr;

} // namespace

QString porukaPromenjen(const QString& posledica)
{
    return QStringLiteral("Račun ovog stola je u međuvremenu promenjen na drugoj kasi "
                          "(naplaćen, prebačen, spojen ili obrisan).\r\n")
        + posledica;
}

void nepovratno()
{
    if (t_ponovljivo)
        *t_ponovljivo = false;
}

Ishod akcija(const QSqlDatabase& db, const QString& porukaGreske, const std::function<void()>& posao)
{
    Ishod r;
    bool ponovljivo = true;
    bool* const prethodno = t_ponovljivo;
    t_ponovljivo = &ponovljivo;
    struct Vrati {
        bool* p;
        ~Vrati() { t_ponovljivo = p; }
    } vrati{prethodno};

    for (int pokusaj = 1;; ++pokusaj) {
        try {
            Transakcija t(db);
            posao();
            t.commit();
            r.ok = true;
            return r;
        } catch (const Odbijanje& o) {
            r.odbijeno = true;
            r.poruka = o.poruka;
            r.naslov = o.naslov;
            return r;
        } catch (const BazaGreska& e) {
            if (e.zakljucavanje() && ponovljivo && pokusaj < POKUSAJA) {
                // Whoever held the rows is finishing; give it a moment, and
                // do not wake up in step with the other loser.
                QThread::msleep(QRandomGenerator::global()->bounded(10, NAJDUZA_PAUZA_MS / (POKUSAJA - pokusaj)));
                continue;
            }
            qWarning("Quelmari: %s", qPrintable(e.poruka()));
            r.zakljucano = e.zakljucavanje();
            r.poruka = r.zakljucano ? PORUKA_ZAKLJUCANO : porukaGreske;
            r.greska = e.poruka();
            return r;
        } catch (const std::exception& e) {
            r.greska = QString::fromUtf8(e.what());
            qWarning("Quelmari: %s", qPrintable(r.greska));
            r.poruka = porukaGreske;
            return r;
        }
    }
}

} // namespace Baza
