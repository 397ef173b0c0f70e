#pragma once

#include <QIcon>
#include <QSet>
#include <QVariant>
#include <QVariantList>

class QObject;
class TDataSet;
class TQuery;
class TcxGridColumn;

// The list's mark for the vehicles whose cooling unit drifts: one query asks the server which
// vehicles of the searched company drift, and the column given shows a small icon before the
// text of those vehicles' rows. Nothing is read from the grid's rows but the vehicle of each
// row painted. The answer depends on the company's checks alone, not on the search: a search
// first reads a one-row fingerprint of those checks (cheap, on the company's index) and asks
// again only when it, the company or the thresholds changed, whoever changed the checks.
class DriftMarks {
public:
    // `owner` owns the query; `list` is the dataset the column's view shows.
    DriftMarks(QObject* owner, TDataSet& list, TcxGridColumn& column);

    // Asks for the drifting vehicles of `company` with the configured thresholds, unless the
    // answer kept is for the same company, thresholds and checks.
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
    TQuery* fingerprint_;
    QVariantList kept_;  // company, thresholds and fingerprint of the answer in vehicles_
};
