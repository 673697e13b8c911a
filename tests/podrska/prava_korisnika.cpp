/*
 * For the lifetime of the object, removes from the thread's effective capability set the
 * capabilities that bypass file permissions, and restores them in the destructor. The constructor
 * reads the sets with capget, saves the effective masks, clears the bypass bits and writes them
 * back with capset. The destructor restores only when m_spusteno shows that something was actually
 * removed.
 */
#include "prava_korisnika.h"

#include <cerrno>
#include <cstring>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Stanje {
    __user_cap_header_struct zaglavlje;
    // Version 3 of the capability interface uses two 32-bit data words per set.
    __user_cap_data_struct podaci[2];
};

bool procitaj(Stanje& s)
{
    std::memset(&s, 0, sizeof s);
    s.zaglavlje.version = _LINUX_CAPABILITY_VERSION_3;
    s.zaglavlje.pid = 0;
    return ::syscall(SYS_capget, &s.zaglavlje, s.podaci) == 0;
}

bool upisi(Stanje& s)
{
    s.zaglavlje.version = _LINUX_CAPABILITY_VERSION_3;
    s.zaglavlje.pid = 0;
    return ::syscall(SYS_capset, &s.zaglavlje, s.podaci) == 0;
}

// All three capabilities are numbered below 32, so they are all in the first word, podaci[0].
constexpr quint32 ZAOBILAZENJE = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

} // namespace

PravaKorisnika::PravaKorisnika()
{
    Stanje s;
    if (!procitaj(s)) {
        m_greska = QStringLiteral("capget: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_efektivne[0] = s.podaci[0].effective;
    m_efektivne[1] = s.podaci[1].effective;
    // When none of the three bits is set there is nothing to remove; m_spusteno stays false, so
    // the destructor restores nothing.
    if ((s.podaci[0].effective & ZAOBILAZENJE) == 0)
        return;  // an ordinary user, or root without them already
    s.podaci[0].effective &= ~ZAOBILAZENJE;
    if (!upisi(s)) {
        m_greska = QStringLiteral("capset: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_spusteno = true;
}

PravaKorisnika::~PravaKorisnika()
{
    if (!m_spusteno)
        return;
    Stanje s;
    if (!procitaj(s))
        return;
    // Only the effective masks are put back, into a freshly read state, so the permitted and
    // inheritable sets are written back as they are now.
    s.podaci[0].effective = m_efektivne[0];
    s.podaci[1].effective = m_efektivne[1];
    upisi(s);
}
