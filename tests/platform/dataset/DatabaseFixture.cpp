#include "DatabaseFixture.h"

#include "platform/core/Exception.h"

DatabaseFixture::DatabaseFixture() {
    connection_ = std::make_unique<SqliteConnection>(databasePath());
    database_ = std::make_unique<TDatabase>();
    database_->setDatabaseName(QStringLiteral("Data_Base"));
    database_->setHandle(connection_.get());
    db::registerDriver(QStringLiteral("SQLITE"), [](const QStringList& params) -> std::unique_ptr<db::Connection> {
        for (const QString& line : params)
            if (line.startsWith(QStringLiteral("PATH="))) return std::make_unique<SqliteConnection>(line.mid(5));
        throw EDatabaseError(QStringLiteral("PATH missing"));
    });
}

DatabaseFixture::~DatabaseFixture() {
    db::unregisterDriver(QStringLiteral("SQLITE"));
    database_.reset();
}

std::unique_ptr<TQuery> DatabaseFixture::query(const QString& sql) {
    auto result = std::make_unique<TQuery>();
    result->setDatabaseName(QStringLiteral("Data_Base"));
    result->SQL().setText(sql);
    return result;
}

std::unique_ptr<TQuery> DatabaseFixture::openQuery(const QString& sql) {
    auto result = query(sql);
    result->Open();
    return result;
}
