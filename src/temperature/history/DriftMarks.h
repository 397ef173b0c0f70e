#pragma once

#include <QIcon>
#include <QSet>
#include <QVariant>

class QObject;
class TDataSet;
class TQuery;
class TcxGridColumn;

// The list's mark for the vehicles whose cooling unit drifts: after each search one query
// asks the server which vehicles of the searched company drift, and the column given shows a
// small icon before the text of those vehicles' rows. Nothing is read from the grid's rows
// but the vehicle of each row painted.
class DriftMarks {
public:
    // `owner` owns the query; `list` is the dataset the column's view shows.
    DriftMarks(QObject* owner, TDataSet& list, TcxGridColumn& column);

    // Asks for the drifting vehicles of `company` with the configured thresholds.
    void Search(const QVariant& company);
    bool Drifts(const QVariant& vehicle) const;
    const QSet<qlonglong>& Vehicles() const { return vehicles_; }

    // A small amber warning triangle, apart from the round lamps of the list.
    static QIcon Icon();

private:
    QIcon RowImage(int row) const;

    TDataSet& list_;
    TQuery* query_;
    QSet<qlonglong> vehicles_;
};
