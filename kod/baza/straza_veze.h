#pragma once
// Whether the server answers, asked on a thread and a connection of its
// own, so a silent network (a cable pulled beyond the switch, a path that
// never answers) holds that thread and never the GUI thread: the idle
// till's keep-alive (TDM::odrziVezu) asks here first and touches its own
// connections only once the server has just answered.

#include "kod/baza/baza.h"

#include <memory>

class StrazaVeze {
public:
    // Asks on a connection to the server and database `p` names, opened
    // under `ime` (a name no keep-alive walks) with `p`'s bound on an
    // answer: opened and asked at once, opened again after a failure (one
    // the server dropped at once, asked again).
    StrazaVeze(const PostavkeVeze& p, const QString& ime);
    // Stops the thread: waits for its question under way at most
    // CEKANJE_KRAJA ms, then leaves it to end by its bound.
    ~StrazaVeze();
    StrazaVeze(const StrazaVeze&) = delete;
    StrazaVeze& operator=(const StrazaVeze&) = delete;

    // Asks the server now and waits `ms` at most: true when it answered
    // within them.  A question still under way (the network silent) is
    // not asked again; the answer then is false.
    bool odgovara(int ms);

    static constexpr int CEKANJE_KRAJA = 1000;

private:
    struct Stanje;
    std::shared_ptr<Stanje> m_s;
};
