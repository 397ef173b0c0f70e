#include "MinimalList.h"

#include "NativeListQuery.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <stdexcept>

namespace bench {

QSqlDatabase MinimalList::Open(const QString& databaseFile) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QUuid::createUuid().toString());
    database.setDatabaseName(databaseFile);
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!database.open())
        throw std::runtime_error(database.lastError().text().toStdString());
    return database;
}

MinimalList::MinimalList(QSqlDatabase database) : database_(std::move(database)) {
    setModel(&model_);
    resize(1100, 640);
}

void MinimalList::Search(int company, int mode) {
    QSqlQuery query(database_);
    if (!query.prepare(QString::fromUtf8(nativeListQuery())))
        throw std::runtime_error(query.lastError().text().toStdString());
    query.bindValue(QStringLiteral(":CODIGO_EMPRESA"), company);
    query.bindValue(QStringLiteral(":ULTIMA_PLACA"), mode);
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
    model_.setQuery(std::move(query));
}

void MinimalList::ShowUntilPainted() {
    painted_ = false;
    show();
    WaitForPaint();
}

void MinimalList::SearchUntilPainted(int company, int mode) {
    painted_ = false;
    Search(company, mode);
    WaitForPaint();
}

bool MinimalList::viewportEvent(QEvent* event) {
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Paint && model_.rowCount() > 0)
        painted_ = true;
    return handled;
}

void MinimalList::WaitForPaint() {
    while (!painted_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace bench
