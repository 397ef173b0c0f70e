#include "forms/CriteriaSet.h"

#include "platform/dataset/TQuery.h"
#include "platform/dataset/TUpdateSQL.h"

namespace {

const QStringList& CriteriaSql() {
    static const QStringList list = {
        QStringLiteral("select  rpad(' ',2) conector, "),
        QStringLiteral("           rpad(' ',30) campo,"),
        QStringLiteral("           rpad(' ',15) operador,"),
        QStringLiteral("           rpad(' ',40) valor1,"),
        QStringLiteral("           rpad(' ',40) valor2"),
        QStringLiteral("    from dual"),
        QStringLiteral("where 1 = 0"),
    };
    return list;
}

}  // namespace

void SetUpCriteriaSet(TQuery& query, TUpdateSQL& updates, const QString& databaseName) {
    updates.ModifySQL().Add(QStringLiteral("/* inserido para permitir alterar */"));
    updates.InsertSQL().Add(QStringLiteral("/* inserido para permitir inserir */"));
    updates.DeleteSQL().Add(QStringLiteral("/* inserido para permitir excluir */"));
    query.setDatabaseName(databaseName);
    query.setCachedUpdates(true);
    query.setUpdateObject(&updates);
    query.SQL().Assign(CriteriaSql());
}
