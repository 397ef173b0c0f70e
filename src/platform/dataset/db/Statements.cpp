#include "Connection.h"

namespace db {
namespace {

std::unique_ptr<Statement> executed(Connection& connection, const QString& sql, const QVariantMap& binds) {
    auto statement = connection.prepare(sql);
    for (auto it = binds.constBegin(); it != binds.constEnd(); ++it) statement->bind(it.key(), it.value());
    statement->execute();
    return statement;
}

}  // namespace

void execute(Connection& connection, const QString& sql, const QVariantMap& binds) {
    const auto statement = executed(connection, sql, binds);
    while (statement->next()) {
    }
}

QVariant scalar(Connection& connection, const QString& sql, const QVariantMap& binds) {
    const auto statement = executed(connection, sql, binds);
    return statement->next() ? statement->value(0) : QVariant();
}

}  // namespace db
