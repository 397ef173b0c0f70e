#pragma once

#include <QString>

// Text helpers with the rules the screens rely on.

// The text without the blanks and control characters (every character up to U+0020) at
// either end.
QString Trim(const QString& text);

// Only the letters a..z (A..Z) change case; accented letters and everything else stay as
// typed, so a word keeps the spelling the user gave it.
QString UpperCase(QString text);
QString LowerCase(QString text);
