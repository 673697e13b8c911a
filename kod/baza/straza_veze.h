#pragma once
// Whether the server answers, asked on a thread and a connection of its
// own, so a silent network (a cable pulled beyond the switch, a path that
// never answers) holds that thread and never the GUI thread.  It asks by
// itself every few seconds, so a screen shows a silent server within
// seconds of its silence and stops within seconds of its answer (radi(),
// which never waits); the idle till's keep-alive (TDM::odrziVezu) asks here
// first and touches its own connections only once the server has just
// answered.

#include "kod/baza/baza.h"

#include <memory>

class StrazaVeze {
public:
    // How often it asks by itself: while the server answers, and after a
    // question it did not answer.
    static constexpr int PERIOD_MS = 3000;
    static constexpr int PERIOD_BEZ_VEZE_MS = 1000;
    // A question under way this long counts as unanswered.
    static constexpr int TISINA_MS = 2000;

    // Asks on a connection to the server and database `p` names, opened
    // under `ime` (a name no keep-alive walks) with `p`'s bound on an
    // answer: opened and asked at once, then every `periodMs` (0: only when
    // asked), opened again after a failure (one the server dropped at once,
    // asked again).
    StrazaVeze(const PostavkeVeze& p, const QString& ime, int periodMs = PERIOD_MS);
    // Stops the thread: waits for its question under way at most
    // CEKANJE_KRAJA ms, then leaves it to end by its bound.
    ~StrazaVeze();
    StrazaVeze(const StrazaVeze&) = delete;
    StrazaVeze& operator=(const StrazaVeze&) = delete;

    // Asks the server now and waits `ms` at most: true when it answered
    // within them.  A question still under way (the network silent) is
    // not asked again; the answer then is false.
    bool odgovara(int ms);

    // What the questions so far say, without asking or waiting: false once
    // the last one went unanswered or one has been under way TISINA_MS;
    // true before the first answer.
    bool radi() const;

    static constexpr int CEKANJE_KRAJA = 1000;

private:
    struct Stanje;
    std::shared_ptr<Stanje> m_s;
};
