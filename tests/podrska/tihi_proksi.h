#pragma once
// A TCP relay between a test's till and its database server that can fall
// silent: while silent nothing passes either way and no connection is
// closed -- a server that hangs, or a network cut without a reset.  When it
// speaks again the connections that met the silence are cut (their clients
// gave them up; the server's side too unless told otherwise) and new ones
// pass as before.  It runs on a thread of its
// own, so the till's waiting on the test's thread does not stop it.

#include "kod/baza/baza.h"
#include "podrska/testbaza.h"

#include <QtGlobal>

#include <memory>

class QThread;
class TihiProksiRadnik;

class TihiProksi {
public:
    // Relays to 127.0.0.1:`cilj`.
    explicit TihiProksi(quint16 cilj);
    ~TihiProksi();
    TihiProksi(const TihiProksi&) = delete;
    TihiProksi& operator=(const TihiProksi&) = delete;

    // The port the tills connect to (0: the relay could not listen).
    quint16 port() const { return m_port; }
    // The test server's connection settings (TestBaza::veza) with the relay
    // in between.  Inline: the settlement benchmark relays its own server.
    PostavkeVeze postavke() const
    {
        PostavkeVeze p = TestBaza::veza();
        p.host = QStringLiteral("127.0.0.1");
        p.port = m_port;
        return p;
    }
    // Falls silent, or speaks again.  With `serverCuje` false the server's
    // side of the connections that met the silence stays open and hears
    // nothing more: a network cut the server never learnt of, whose
    // sessions it keeps until its own limit ends them.
    void utisaj(bool tiho, bool serverCuje = true);

private:
    std::unique_ptr<QThread> m_nit;
    TihiProksiRadnik* m_radnik = nullptr;
    quint16 m_port = 0;
};
