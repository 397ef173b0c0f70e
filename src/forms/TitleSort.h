#pragma once

#include "platform/ui/Screen.h"

#include <QString>

class TColumn;
class TQuery;

// Sorting a query by a column title: the query's SQL text carries its replaceable sort at
// the end, after the marker line "/* Clausula ORDER BY */", preceded somewhere by the marker
// line "/* Clausula WHERE */" of its replaceable filter. A sort replaces everything from the
// last ORDER BY marker on, adds the markers a text lacks, and opens the query again.

// When the WHERE marker line is added to a text.
enum class WhereMarkerRule {
    WhenTextLacksIt,        // only when no line of the text carries the WHERE marker
    WhenNoOrderByMarker,    // whenever no ORDER BY marker was found, WHERE marker or not
};

// "ORDER BY "<field>"" with the field name as a quoted identifier (inner quotes doubled),
// followed by " " and the direction when one is given.
QString OrderByLine(const QString& fieldName, const QString& direction = {});

// Rewrites the sort of the query to `orderByLine` and opens it, under the busy cursor
// given, which is restored however it ends. An error of the reopening reaches the caller.
void SortQuery(TQuery& query, const QString& orderByLine, WhereMarkerRule rule, TCursor cursor = crSQLWait);

// Sorts the query behind a grid ascending by one of its columns; nothing for a grid whose
// dataset is not a query.
void SortByColumnTitle(const TColumn& column, WhereMarkerRule rule);
