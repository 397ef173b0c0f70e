#include "forms/ClauseMarkers.h"

const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

int LastLineWith(const QStringList& lines, const QString& marker) {
    for (int line = int(lines.size()) - 1; line >= 0; --line)
        if (lines[line].contains(marker))
            return line;
    return -1;
}
