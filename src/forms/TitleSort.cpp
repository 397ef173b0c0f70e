#include "forms/TitleSort.h"

#include "forms/ClauseMarkers.h"
#include "platform/dataset/SqlText.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/grid/TColumn.h"
#include "platform/ui/grid/TDBGrid.h"
#include "platform/ui/Screen.h"

namespace {

void DeleteFrom(TSQLStrings& sql, int first) {
    while (sql.Count() > first)
        sql.Delete(sql.Count() - 1);
}

}  // namespace

QString OrderByLine(const QString& fieldName, const QString& direction) {
    QString line = QStringLiteral("ORDER BY ") + SqlQuotedIdentifier(fieldName);
    if (!direction.isEmpty())
        line += QLatin1Char(' ') + direction;
    return line;
}

void SortQuery(TQuery& query, const QString& orderByLine, WhereMarkerRule rule, TCursor cursor) {
    const CursorGuard busy(cursor);
    TSQLStrings& sql = query.SQL();
    const bool hadWhereMarker = sql.Text().contains(WhereMarker);
    const int orderBy = LastLineWith(sql.Lines(), OrderByMarker);
    if (orderBy >= 0)
        DeleteFrom(sql, orderBy);
    const bool addWhereMarker =
        rule == WhereMarkerRule::WhenTextLacksIt ? !hadWhereMarker : orderBy < 0;
    if (addWhereMarker)
        sql.Add(WhereMarker);
    sql.Add(OrderByMarker);
    sql.Add(orderByLine);
    query.Open();
}

void SortByColumnTitle(const TColumn& column, WhereMarkerRule rule) {
    const TDataSource* source = column.Grid()->DataSource();
    if (auto* query = qobject_cast<TQuery*>(source ? source->DataSet() : nullptr))
        SortQuery(*query, OrderByLine(column.FieldName()), rule);
}
