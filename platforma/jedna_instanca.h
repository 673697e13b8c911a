#pragma once
// One run of the program per workstation: a lock file in the data folder
// (Lotvar.lock), held from the start until the process ends.  A second
// start while it is held shows no window (its caller says on the standard
// error that the program runs) -- unless the run that holds
// it is closing (what it still does at the end, on a silent network,
// waits for the server a while): then it says why, so a start in those
// seconds is not left without an answer.  A lock left by a crashed run is
// taken over (its process is gone).

#include "platforma/javljanje.h"

#include <QString>

#include <memory>

class QLockFile;

class JednaInstanca {
public:
    // The lock file and the closing mark in `folder`.
    explicit JednaInstanca(const QString& folder);
    ~JednaInstanca();
    JednaInstanca(const JednaInstanca&) = delete;
    JednaInstanca& operator=(const JednaInstanca&) = delete;

    // Takes the lock: true when this run is the one.  False when another
    // holds it; when that one is closing, `javljanje` is told why first.
    bool uzmi(const Javljanje& javljanje);
    // This run closes (its windows are gone, its last work under way): a
    // start from now on is told to wait a moment.  The mark goes with the
    // lock.
    void zatvara();

    static const QString PORUKA_ZATVARA;
    // What a second start says where it was started from (a terminal).
    static const QString PORUKA_RADI;

private:
    QString m_oznaka;
    std::unique_ptr<QLockFile> m_brava;
    bool m_drzi = false;
};
