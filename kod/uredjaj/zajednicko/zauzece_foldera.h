#pragma once
// Two tills must not deliver into one gateway folder: their counters are
// their own, so both would write KOM_100001.xml, RAC_100001.xml ... and a
// gateway that takes files quickly would get each name twice (its answers,
// named after the file, mixed between the tills) without any name ever
// being found taken.  Each till therefore claims the gateway folders it
// delivers into with a small file `quelmari.kasa` naming its till number
// and machine, and delivers only into a folder it has claimed: another
// till's claim (another number, or the same number on another computer)
// refuses every delivery there with the warning's text, until the settings
// name another folder.  At start the till reads the claim of its folder and
// warns when another till holds it (leaving that claim alone), otherwise
// claims it; before each delivery it reads the claim again, reports a clash
// once per folder and refuses the delivery.  A claim file that is gone (the
// gateway or the day close took it) is written again by the next delivery,
// and a till that ends gives its claims up.  Without a till set (tests of
// the writers, tools) nothing is read or written.
//
// A gateway that takes every file of its folder takes the claim file too;
// the claim is therefore kept in the database as well (`zauzece_foldera`,
// by computer and folder as that computer sees it, on the till's second
// connection): where the file is missing, the database's claim decides, so
// a second till on the folder stays refused whatever became of the file.
// A database that cannot be reached leaves the file alone to decide.
//
// A claim lasts as long as its till runs: each till holds a named lock of
// the server (GET_LOCK, by computer and till number) that the server lets
// go when the session ends.  That session is a connection of the till's
// own, kept by a thread of its own: the thread keeps the session from its
// timer and takes the lock again in every session that connection opens
// (after a server restart, a network cut, a session the server ended), and
// a delivery asks for the lock when the till does not hold it, so a living
// till keeps its device.  Only that thread ever waits for a silent network:
// the till's window goes on answering, and the user meets the outage at a
// delivery.  The session ends within TISINA seconds of the till falling
// silent (killed, powered off, its cable pulled: the server's idle limit of
// that session, which the thread's timer keeps well within).  A claim, in
// the file or in the database, whose till's lock is free is of a till that
// is gone: the next till given the folder claims it (its row stays, naming
// the holder, for the service screen).

#include "platforma/javljanje.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace ZauzeceFoldera {

// The claim file's name in a gateway folder.
inline const QString IME = QStringLiteral("quelmari.kasa");

// Seconds the server keeps the session that holds a till's lock without a
// statement from it: a till powered off or cut from the network (no close
// reaches the server) lets its folders go that long after it fell silent.
// The running till keeps its session from a timer, well within the limit.
inline constexpr int TISINA = 60;

// This program's till (0: none, nothing is checked; every lock of a till
// set before is let go), where a clash found during a delivery is reported,
// and the connection whose database keeps the claims (none: the files alone;
// used from its own thread only), with the limit of its lock's session in
// seconds (tests shorten it).  A till set before on another number or
// database keeps its lock until the till is set to none or odjavi.
void postaviKasu(int brojKase, const Javljanje& javljanje = {}, const QSqlDatabase& db = QSqlDatabase(),
                 int tisina = TISINA);

// At start: the folder `ciljniFolder` (a Windows path through the path map,
// or a path of this machine) claimed for this till.  The warning when
// another till holds it (its claim stays); empty otherwise (also when the
// folder is missing: the delivery reports that).
QString prijavi(const QString& ciljniFolder);

// Before a delivery into `folder` (a path of this machine): empty when this
// till may deliver there (its own claim, or none: then it claims the folder);
// otherwise the warning, reported through the javljanje of postaviKasu once
// per folder, and the delivery is refused with it.
QString proveri(const QString& folder);

// Right before a file leaves for `folder` (a path of this machine), after
// proveri() let it go: empty when the session that held this till's lock
// then holds it still (one statement on the till's second connection, with
// its bound), so no other till can have taken the folder meanwhile.  A lock
// lost since (the session ended by the server) is taken back only where it
// is free and the folder's claim read again as proveri() reads it: the
// warning when another till has it now, and the delivery is refused; so
// it is, with its reason, when the lock is not free to take back (another
// session holds it), and when another session held the lock as proveri()
// asked for it (this till run a second time).  Without a till, a database
// or a lock: empty (the files alone decide).
QString potvrdi(const QString& folder);

// At the end: the claims this till holds are given up, and its lock.  A
// silent server holds it a few seconds at most: what did not reach the
// server is of a till whose lock the server lets go with that session
// (TISINA), so the next till given the folder takes it.
void odjavi();

// Called on the lock's thread each time the lock is taken, with the
// connection whose session holds it; as it is when the till is set.  Tests
// read that session there.  Empty in the program.
extern std::function<void(const QSqlDatabase&)> posleBrave;

// For the service screen: who holds the folder `ciljniFolder` (as the
// settings name it) on this computer, as the database keeps it, and whether
// that till is still on; "Folder ne drži nijedna kasa." when none does.
// Throws BazaGreska.
QString drzi(const QSqlDatabase& db, const QString& ciljniFolder);

// The tills running now as the database knows them: each claim whose
// till's lock is held, by computer and till number (in till order), this
// program's own till marked.  Throws BazaGreska.
struct Kasa {
    QString racunar;
    int broj = 0;
    bool ova = false;
};
QList<Kasa> kaseURadu(const QSqlDatabase& db);

} // namespace ZauzeceFoldera
