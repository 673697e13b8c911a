#pragma once
// A count of kept sums a start left to do (Shema::pripremiOkidace answered
// that one waits), done on a thread and a connection of its own while the
// till sells: Shema::dovrsiBrojanja, a slice at a time.

#include "kod/baza/baza.h"

#include <memory>

class BrojanjePozadina {
public:
    // Starts the count on a connection to the server and database `p`
    // names, opened under `ime` without a bound on an answer (a slice may
    // take longer on a big house).
    BrojanjePozadina(const PostavkeVeze& p, const QString& ime);
    // Stops the count before its next slice and waits for it to end, at
    // most CEKANJE_KRAJA ms (a slice stuck on a silent network is left to
    // the server, which ends the session).  A count stopped keeps its mark:
    // the next start counts that kind again.
    ~BrojanjePozadina();
    BrojanjePozadina(const BrojanjePozadina&) = delete;
    BrojanjePozadina& operator=(const BrojanjePozadina&) = delete;

    // Waits until the count has ended: true when every kind waiting was
    // counted (false: stopped, or failed, its reason in the log).
    bool cekaj();

    static constexpr int CEKANJE_KRAJA = 10000;

private:
    struct Stanje;
    std::shared_ptr<Stanje> m_s;
};
