/*
 * Builds the database the grid tests read and finds the points they click. The constructor opens
 * the connection, hands it to the named TDatabase, then creates and fills the tables; queries made
 * later reach it by that name alone.
 */
#include "GridTest.h"

#include <QAbstractItemView>
#include <QHeaderView>

GridTest::GridTest() {
    connection_ = erpdb::EmbeddedConnection::open({dir_.filePath(QStringLiteral("grid.db")), QStringLiteral("TALIX_DEMO"), 0, true});
    database_ = std::make_unique<TDatabase>();
    database_->setDatabaseName(QStringLiteral("Data_Base"));
    database_->setHandle(connection_.get());

    exec(QStringLiteral("create table checks (id number(10) primary key, plate varchar2(8), temperature number(6, 2), "
                        "checked date, icon number(1))"));
    // The array has checkCount entries, so the rows and the constant in the header must change
    // together. Tests also rely on single values, such as the nulls of record 4.
    const char* rows[checkCount] = {
        "1, 'AAA1111', 36.5, to_date('05/03/2024 14:30', 'DD/MM/YYYY HH24:MI'), 0",
        "2, 'BBB2222', -18, to_date('06/03/2024', 'DD/MM/YYYY'), 2",
        "3, 'CCC3333', 4.25, to_date('07/03/2024 08:15', 'DD/MM/YYYY HH24:MI'), 1",
        "4, 'DDD4444', null, null, null",
        "5, 'EEE5555', 0, to_date('08/03/2024', 'DD/MM/YYYY'), 2",
        "6, 'FFF6666', 12, to_date('09/03/2024', 'DD/MM/YYYY'), 0",
        "7, 'GGG7777', 7.5, to_date('10/03/2024', 'DD/MM/YYYY'), 3",
        "8, 'HHH8888', 3, to_date('11/03/2024', 'DD/MM/YYYY'), 2",
    };
    for (const char* row : rows) exec(QStringLiteral("insert into checks values (%1)").arg(QLatin1String(row)));

    exec(QStringLiteral("create table digits (n number(1))"));
    for (int n = 0; n < 10; ++n) exec(QStringLiteral("insert into digits values (%1)").arg(n));
}

// The TDatabase goes first because it was given the raw handle of connection_.
GridTest::~GridTest() { database_.reset(); }

void GridTest::exec(const QString& sql) { connection_->prepare(sql)->execute(); }

std::unique_ptr<TQuery> GridTest::query(const QString& sql) {
    auto result = std::make_unique<TQuery>();
    result->setDatabaseName(QStringLiteral("Data_Base"));
    result->SQL().setText(sql);
    return result;
}

// The point is in viewport coordinates, so clicks must be sent to the view's viewport.
QPoint cellCentre(const QAbstractItemView& view, int row, int column) {
    return view.visualRect(view.model()->index(row, column)).center();
}

// Centres the point between top and the header's lower edge: with top 20 and height 60, y is 40.
QPoint titleCentre(const QHeaderView& header, int section, int top) {
    return {header.sectionViewportPosition(section) + header.sectionSize(section) / 2, (top + header.height()) / 2};
}
