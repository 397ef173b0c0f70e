#pragma once

#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>

namespace bench {

// The list screen's yardstick: what a developer writes with Qt's own SQL classes in a few
// lines. A QSqlQueryModel over the hand-written native list statement (the same 47 columns
// and rows as the list query, bench/erpdb/ListQueryYardstick.h) in a plain QTableView. Nothing
// else: no lamps, marks, summary or bounds.
class MinimalList : public QTableView {
public:
    // A connection of Qt's own to the file, read only, under a name of its own.
    static QSqlDatabase Open(const QString& databaseFile);

    // Over an open connection, as the screen is over the host's.
    explicit MinimalList(QSqlDatabase database);

    // Asks for the company's list: 1 the latest check of each vehicle, 0 every check. The
    // model reads its first chunk of rows as it is set.
    void Search(int company, int mode);
    // Shows the window and waits for its first paint with rows.
    void ShowUntilPainted();
    // Searches again while shown and waits for the paint of the new rows.
    void SearchUntilPainted(int company, int mode);

    int RowsRead() const { return model_.rowCount(); }

private:
    bool viewportEvent(QEvent* event) override;
    void WaitForPaint();

    QSqlDatabase database_;
    QSqlQueryModel model_;
    bool painted_ = false;
};

}  // namespace bench
