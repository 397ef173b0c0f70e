#include "EngineFixture.h"

#include <QFile>

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

EngineFixture::EngineFixture() {
    erpdb::EngineOptions options;
    options.path = path();
    options.create = true;
    connection_ = erpdb::EmbeddedConnection::open(options);
}

std::unique_ptr<erpdb::EmbeddedConnection> EngineFixture::connect(const QString& user) const {
    erpdb::EngineOptions options;
    options.path = path();
    options.user = user;
    return erpdb::EmbeddedConnection::open(options);
}

void EngineFixture::exec(erpdb::EmbeddedConnection& connection, const QString& sql, const QVariantMap& binds) {
    const auto statement = connection.prepare(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it) statement->bind(it.key(), it.value());
    statement->execute();
    while (statement->next()) {
    }
}

QVariant EngineFixture::scalar(erpdb::EmbeddedConnection& connection, const QString& sql, const QVariantMap& binds) {
    const auto statement = connection.prepare(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it) statement->bind(it.key(), it.value());
    statement->execute();
    return statement->next() ? statement->value(0) : QVariant();
}

QString EngineFixture::errorOf(const QString& sql, const QVariantMap& binds) {
    try {
        exec(sql, binds);
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    ADD_FAILURE() << "no error from: " << sql.toStdString();
    return {};
}
