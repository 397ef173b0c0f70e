#pragma once

#include <QString>
#include <ostream>

// Lets GoogleTest print Qt texts in failure messages (QStringList prints through this too).
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
