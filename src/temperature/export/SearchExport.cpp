#include "temperature/export/SearchExport.h"

#include "data/U_Global_Library.h"
#include "platform/core/Strings.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/TSession.h"
#include "temperature/TemperatureCheckSql.h"
#include "temperature/export/ListExport.h"

qint64 ExportaAfericoes(const QString& path, bool todas, const QString& placa) {
    TQuery lista;
    lista.setDatabaseName(QStringLiteral("Data_Base"));
    lista.SQL().Assign(TemperatureCheckSql::listQuery());
    const bool umaPlaca = !Trim(placa).isEmpty();
    AtivaDesativaFiltros(lista, {TemperatureCheckSql::checkFilter}, false);
    AtivaDesativaFiltros(lista, {TemperatureCheckSql::plateFilter}, umaPlaca);
    if (umaPlaca) lista.ParamByName(QStringLiteral("PLACA")).setAsString(placa);
    lista.ParamByName(QStringLiteral("codigo_empresa")).setValue(PermittedSessionCompany());
    lista.ParamByName(QStringLiteral("ultima_placa")).setAsInteger(todas ? 0 : 1);
    db::Connection* connection = Session()->OpenDatabase(lista.DatabaseName())->Handle();
    return *ExportList(*connection, lista, path);
}
