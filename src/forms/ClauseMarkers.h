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
