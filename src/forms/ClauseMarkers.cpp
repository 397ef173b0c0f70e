#include "forms/ClauseMarkers.h"

int LastLineWith(const QStringList& lines, const QString& marker) {
    for (int line = int(lines.size()) - 1; line >= 0; --line)
        if (lines[line].contains(marker))
            return line;
    return -1;
}
