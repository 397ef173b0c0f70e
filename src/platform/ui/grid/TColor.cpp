/*
 * Unpacks a colour number byte by byte; 0x000000FF gives pure red.
 */
#include "TColor.h"

QColor TColorToQColor(TColor color) {
    const auto bits = quint32(color);
    if (bits & 0xFF000000u) return {};
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}
