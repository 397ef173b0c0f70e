#include "forms/TitleSort.h"

#include "platform/dataset/SqlText.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/grid/TColumn.h"
#include "platform/ui/grid/TDBGrid.h"
#include "platform/ui/Screen.h"

namespace {

const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

int LastLineWith(const TSQLStrings& sql, const QString& marker) {
    for (int line = sql.Count() - 1; line >= 0; --line)
        if (sql[line].contains(marker))
            return line;
    return -1;
}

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
    const int orderBy = LastLineWith(sql, OrderByMarker);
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
