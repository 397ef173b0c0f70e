#pragma once

#include <QString>

// What the session hand-off left behind, one fact a line: the parameters of Database1
// (indented, secret values masked), whether it is connected, the active language, whether
// an exception handler is installed, the application's main form, which library-wide
// objects exist and how often the screen was asked for.
QString SessionReport();
