#pragma once
// The counts of kept sums a till takes up while it sells, on a thread and
// connections of their own, from its start until it closes: a count the
// start left to do (Shema::pripremiOkidace answered that one waits), and
// every count that comes to wait later -- a mark no till's lock holds (a
// till killed while it counted, a count of its own cut off) or a trigger
// missing -- and the triggers a restore killed after it dropped them left
// missing (made again, nothing counted: Shema::BEZ_OKIDACA).  It
// looks every PERIODA_MS (two short reads), and again after BUDJENJE_MS
// when something went wrong: a lost connection is reopened, a lock another
// till holds waited for, and the count tried again until it is done or
// the till closes.  Shema::dovrsiBrojanja counts a slice at a time.

#include "kod/baza/baza.h"

#include <atomic>
#include <memory>

class BrojanjePozadina {
public:
    // Starts looking, at once, through connections to the server and
    // database `p` names: `ime` + "_provera" with the till's bound for the
    // looks, and for a count `ime` opened without a bound on an answer (a
    // slice may take longer on a big house), closed again when it is done.
    // The names are this object's alone (no other thread uses them).
    BrojanjePozadina(const PostavkeVeze& p, const QString& ime);
    // Stops the count before its next slice and waits for its thread to
    // end; a slice still under way after CEKANJE_KRAJA ms (a part's read of
    // a big house's rows, or one stuck on a silent network) has its
    // connections' sockets shut, which ends it at once.  No thread or connection of it outlives the object.  A count
    // stopped keeps its mark: the next start (or another till) counts that
    // kind again.
    ~BrojanjePozadina();
    BrojanjePozadina(const BrojanjePozadina&) = delete;
    BrojanjePozadina& operator=(const BrojanjePozadina&) = delete;

    // Waits until a look found nothing waiting (every count it took up
    // done): true; false when it was stopped first.
    bool cekaj();
    // Looks now rather than at the end of the period.
    void probudi();
    // Every till's of this process (an action refused because a restore's
    // triggers are down: the look makes them again).
    static void probudiSve();

    // Tests make them short.
    static inline std::atomic<int> CEKANJE_KRAJA{1000};
    static inline std::atomic<int> PERIODA_MS{30000};
    static inline std::atomic<int> BUDJENJE_MS{3000};

    struct Stanje;

private:
    std::shared_ptr<Stanje> m_s;
};
