#pragma once

#include <QStringList>

// The SQL texts of the list screen's drift mark and due summary, each a list of lines like
// the screens' own texts.
namespace HistorySql {

// The vehicles of company :codigo_empresa whose cooling unit drifts (drift::Judge, computed
// by the server): one column, CODIGO_EQUIPAMENTO. The checks without a deviation do not
// count; :limite_desvio_medio and :limite_inclinacao are the two thresholds.
QStringList driftingVehicles();

// How many rows of a list are overdue, due soon and in order (VENCIDAS, A_VENCER, EM_DIA),
// counted by the server over `list`, a list query's text without its sort, whose binds the
// caller gives as they stand for the list.
// What the drifting vehicles of a company depend on, summed up in one row: how many of its
// checks have a deviation, the newest check, and the deviations weighted by check number.
// Binds: codigo_empresa.
QStringList driftFingerprint();

QStringList dueSummary(const QStringList& list);

}  // namespace HistorySql
