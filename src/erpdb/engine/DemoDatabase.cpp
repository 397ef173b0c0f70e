#include "DemoDatabase.h"

#include "DatabaseFiles.h"
#include "EmbeddedConnection.h"
#include "ScaleDemo.h"
#include "ServerObjects.h"
#include "erpdb/schema/DemoSchema.h"

namespace erpdb {
namespace {

void fillDemoData(EmbeddedConnection& connection) {
    connection.runScript(demoScript());
    const auto logo = connection.prepare(demoLogoStatement());
    logo->bind(QStringLiteral("LOGOTIPO"), demoLogo());
    logo->execute();
}

void fill(EmbeddedConnection& connection, const DemoSecrets& secrets, int generatedChecks) {
    connection.startTransaction();
    connection.runScript(schemaScript());
    createEngineObjects(connection.handle());
    connection.setRolePassword(QStringLiteral("TALIX_USER"), secrets.rolePassword);
    connection.setUserPassword(secrets.user, secrets.userPassword);
    if (generatedChecks > 0)
        writeScaleDemo(connection, generatedChecks, secrets.user);
    else
        fillDemoData(connection);
    connection.commit();
}

// The old story's head office, without the vehicles the present one added.
bool tellsTheOldStory(EmbeddedConnection& connection) {
    return db::scalar(connection, QStringLiteral("SELECT COUNT(*) FROM TALIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1 "
                                             "AND RAZAO_SOCIAL = 'FRIGORÍFICO SERRA AZUL LTDA'")).toInt() == 1 &&
           db::scalar(connection, QStringLiteral("SELECT COUNT(*) FROM TALIX_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 115"))
                   .toInt() == 0;
}

constexpr int kOldDemoChecks = 19;
const QString kChecks = QStringLiteral("TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA");

struct StoredCheck {
    QStringList columns;
    QVariantList values;
};

QList<StoredCheck> usersChecks(EmbeddedConnection& connection) {
    const auto statement = connection.prepare(QStringLiteral("SELECT * FROM %1 WHERE ID_EQUIPAMENTO_CTL_TEMPERATURA > %2 "
                                                             "ORDER BY ID_EQUIPAMENTO_CTL_TEMPERATURA")
                                                  .arg(kChecks)
                                                  .arg(kOldDemoChecks));
    statement->execute();
    QList<StoredCheck> checks;
    while (statement->next()) {
        StoredCheck check;
        for (int i = 0; i < statement->columnCount(); ++i) {
            check.columns << statement->column(i).name;
            check.values << statement->value(i);
        }
        checks << check;
    }
    return checks;
}

// Children before their parents.
void removeDemoRows(EmbeddedConnection& connection) {
    for (const char* table : {"TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA", "TALIX_VEN.PARAMETRO_EQUIPAMENTO", "TALIX_FRO.EQUIPAMENTO",
                              "TALIX_FRO.PROPRIETARIO", "TALIX_VEN.TRANSPORTADORA", "TALIX_RH.FUNCIONARIO",
                              "TALIX_VEN.PARAMETROS", "TALIX.EMPRESA_USUARIO", "TALIX.PERMISSAO_USUARIO", "TALIX_FIS.EMPRESA"})
        connection.prepare(QStringLiteral("DELETE FROM ") + QLatin1String(table))->execute();
}

void addAfterTheDemo(EmbeddedConnection& connection, const StoredCheck& check) {
    QStringList binds;
    for (const QString& column : check.columns)
        binds << u':' + column;
    binds.first() = QStringLiteral("TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA.NEXTVAL");  // the check number
    const auto insert = connection.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(kChecks, check.columns.join(u','), binds.join(u',')));
    for (int i = 1; i < check.columns.size(); ++i)
        insert->bind(check.columns[i], check.values[i]);
    insert->execute();
}

}  // namespace

bool renewOldDemoData(EmbeddedConnection& connection) {
    if (!tellsTheOldStory(connection))
        return false;
    connection.startTransaction();
    try {
        const QList<StoredCheck> kept = usersChecks(connection);
        removeDemoRows(connection);
        fillDemoData(connection);
        for (const StoredCheck& check : kept)
            addAfterTheDemo(connection, check);
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
    return true;
}

bool createDemoDatabase(const QString& path, const DemoSecrets& secrets, int generatedChecks) {
    return createDatabaseOnce(path, [&](const QString& newFile) {
        EngineOptions options;
        options.path = newFile;
        options.user = secrets.user;
        options.create = true;
        const auto connection = EmbeddedConnection::open(options);
        fill(*connection, secrets, generatedChecks);
    });
}

}  // namespace erpdb
