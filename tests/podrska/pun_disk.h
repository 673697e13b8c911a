#pragma once
// A full disk at a step of a whole-file write (CeoFajl), through the
// writer's seam: what a test of a file the program relies on goes through.

#include "platforma/ceo_fajl.h"

#include <QString>

#include <cerrno>
#include <cstring>

namespace PunDisk {

// Every step a whole-file write checks.
inline constexpr CeoFajl::Korak KORACI[] = {CeoFajl::Korak::Upis, CeoFajl::Korak::Praznjenje,
                                            CeoFajl::Korak::Sinhronizacija};

// The system's reason a full disk gives.
inline QString razlog()
{
    return QString::fromLocal8Bit(std::strerror(ENOSPC));
}

// While it lives, step `korak` of every whole-file write fails as on a full disk.
class Kvar {
public:
    explicit Kvar(CeoFajl::Korak korak)
    {
        CeoFajl::kvar = [korak](CeoFajl::Korak k, const QString&) { return k == korak ? ENOSPC : 0; };
    }
    ~Kvar() { CeoFajl::kvar = nullptr; }
    Kvar(const Kvar&) = delete;
    Kvar& operator=(const Kvar&) = delete;
};

} // namespace PunDisk
