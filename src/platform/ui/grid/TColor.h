#pragma once

#include <QColor>
#include <QtGlobal>

// A colour number as the screens' style settings store it: 0x00BBGGRR, red in the low
// byte. A value with the high byte set names a system colour, which the screens of this
// system never use; it converts to the invalid QColor, so the default palette applies.
using TColor = qint32;

QColor TColorToQColor(TColor color);
