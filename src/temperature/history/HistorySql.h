#pragma once

#include <QStringList>

// The SQL texts of the list screen's drift mark and due summary, each a list of lines like
// the screens' own texts.
namespace HistorySql {

// The deviations of company :codigo_empresa's checks that have one, newest first
// (CODIGO_EQUIPAMENTO, DESVIO), from the company's index alone: what the drift mark judges
// (drift::LatestDeviations).
QStringList companyDeviations();

// The rows of a list that a clerk must act on, with their next-action lamp
// (ID_EQUIPAMENTO_CTL_TEMPERATURA, STATUS_ICONE_ACAO): the latest check of each vehicle in
// service. A check a later one has replaced, or of a vehicle taken out of service, asks for
// nothing. `list` is a list query's text without its sort, whose binds the caller gives as
// they stand for the list. At most one row a vehicle.
QStringList dueChecks(const QStringList& list);

}  // namespace HistorySql
