#pragma once

#include <QString>

// What the session hand-off left behind, one fact a line: the parameters of Database1
// (indented, secret values masked), whether it is connected, the active language, whether
// an exception handler is installed, the application's main form, which library-wide
// objects exist, how many temperature check screens are alive and which one
// F_AfericaoTemperaturaVeicular names.
QString SessionReport();
