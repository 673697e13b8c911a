#pragma once
// What a restore does about the other tills (bekap_vracanje.cpp).
//
// While a restore runs, no other till's write may be taken and then lost
// with the swap: the restore holds the restore's lock (the row of
// `brava_vracanja`, see Baza::akcija) for update from its start (before
// the file is checked) until it has ended, on a connection of its own kept
// by a thread of its own.  Taking it waits for the actions under way at
// the other tills to end; from then on every action of another till waits
// a moment and is refused with Baza::PORUKA_VRACANJE.  The connection states every few
// seconds that it lives, so a restore that dies silently (a till powered
// off) lets the tills go within the server's limit for a transaction left
// idle (ZIVOT seconds).

#include "kod/baza/baza.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace BekapPosao {

// Seconds a restore waits for the actions under way at the other tills to
// end before it begins; then it is refused.
constexpr int CEKANJE_KASA = 15;
// Seconds the server keeps the lock's session without a word from it.
constexpr int ZIVOT = 30;

class BravaVracanja {
public:
    // Takes the lock on a connection of its own to `veza` (its table and
    // row made first where the database lacks them).  Throws
    // Provera::Odbijanje when the other tills' actions did not end within
    // CEKANJE_KASA seconds, BazaGreska when the connection failed.
    explicit BravaVracanja(const PostavkeVeze& veza);
    // Lets the lock go (rolled back, the connection closed).
    ~BravaVracanja();
    BravaVracanja(const BravaVracanja&) = delete;
    BravaVracanja& operator=(const BravaVracanja&) = delete;

    // Whether the lock is still held: its connection asked now.  False once
    // its session was lost (the other tills may have written since).
    bool drzi();

    struct Stanje;

private:
    std::shared_ptr<Stanje> m;
};

// What the confirmation of a restore says about the tills connected to the
// database now: the running tills the folder claims know (this one left
// out) and the other computers connected, or that there is none, and that
// their writes are held off while the restore runs.  Throws BazaGreska.
QString povezaneKase(const QSqlDatabase& db);

namespace detalj {
// Told the server's id of the lock's session once it holds the lock (from
// the lock's thread); tests end that session.  Empty otherwise.
extern std::function<void(qint64 sesija)> sesijaBrave;
} // namespace detalj

} // namespace BekapPosao
