#pragma once
// While an instance lives, the calling thread obeys file permissions as an
// ordinary user does, root included: the capabilities that let root read,
// write and search past the permission bits are dropped from the thread's
// effective set and given back when it goes.  So a test of an unreadable
// file or a folder nobody may write runs the same under root (CI) as under
// a developer's own account.

#include <QString>

class PravaKorisnika {
public:
    PravaKorisnika();
    ~PravaKorisnika();
    PravaKorisnika(const PravaKorisnika&) = delete;
    PravaKorisnika& operator=(const PravaKorisnika&) = delete;

    // False when the capabilities could not be dropped; greska() says why.
    bool ok() const { return m_greska.isEmpty(); }
    const QString& greska() const { return m_greska; }

private:
    quint32 m_efektivne[2] = {0, 0};
    bool m_spusteno = false;
    QString m_greska;
};
