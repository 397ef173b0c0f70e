#include "forms/ClauseMarkers.h"

#include <utility>

int LastLineWith(const QStringList& lines, const QString& marker) {
    for (int line = int(lines.size()) - 1; line >= 0; --line)
        if (lines[line].contains(marker))
            return line;
    return -1;
}

namespace {

// The lines of the replaceable filter after its marker line: [first, last).
std::pair<int, int> FilterLines(const QStringList& lines) {
    const int where = LastLineWith(lines, WhereMarker);
    if (where < 0)
        return {0, 0};
    const int orderBy = LastLineWith(lines, OrderByMarker);
    return {where + 1, orderBy > where ? orderBy : int(lines.size())};
}

}  // namespace

bool HasFilter(const QStringList& lines) {
    const auto [first, last] = FilterLines(lines);
    for (int line = first; line < last; ++line)
        if (!lines[line].trimmed().isEmpty())
            return true;
    return false;
}

QStringList WithoutFilter(const QStringList& lines) {
    const auto [first, last] = FilterLines(lines);
    return lines.mid(0, first) + lines.mid(last);
}
