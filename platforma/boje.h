#pragma once
// Colours as the settings and the database keep them.

#include <QColor>

namespace Boje {

// The colour of a value written in blue-green-red byte order (0xBBGGRR),
// the way Windows stores a colour.
inline QColor izBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace Boje
