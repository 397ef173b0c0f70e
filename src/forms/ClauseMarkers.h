#pragma once

#include <QString>
#include <QStringList>

// The marker lines of a query whose filter and sort are rewritten at run time: the lines from
// the WHERE marker up to the ORDER BY marker are the replaceable filter, the ORDER BY marker
// and the lines after it the replaceable sort.
inline constexpr QLatin1String WhereMarker("/* Clausula WHERE */");
inline constexpr QLatin1String OrderByMarker("/* Clausula ORDER BY */");

// The index of the last line containing `marker`, -1 when none does.
int LastLineWith(const QStringList& lines, const QString& marker);

// Whether the replaceable filter holds a condition: a line after the WHERE marker, before the
// ORDER BY marker, that is not blank.
bool HasFilter(const QStringList& lines);
// The text without the condition of its replaceable filter; both markers stay.
QStringList WithoutFilter(const QStringList& lines);
