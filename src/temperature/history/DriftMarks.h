#pragma once

#include <QIcon>
#include <QSet>
#include <QVariant>
#include <QVariantList>

class QObject;
class TDataSet;
class TQuery;
class TcxGridBand;
class TcxGridColumn;
namespace drift {
struct Thresholds;
}

// The list's mark for the vehicles whose cooling unit drifts: one query asks the server which
// vehicles of the searched company drift, and the column given shows a small icon before the
// text of those vehicles' rows. The mark is the list's addition, so it takes no room from the
// text: while any vehicle drifts, the column and its band grow by the mark's width. Nothing is read from the grid's rows but the vehicle of each
// row painted. The answer depends on the company's checks alone, not on the search: a search
// first reads a one-row fingerprint of those checks (cheap, on the company's index) and asks
// again only when it, the company or the thresholds changed, whoever changed the checks. The
// last answer outlives the screen, so reopening the list costs the fingerprint alone too.
class DriftMarks {
public:
    // `owner` owns the query; `list` is the dataset the column's view shows; `band` holds the
    // column.
    DriftMarks(QObject* owner, TDataSet& list, TcxGridColumn& column, TcxGridBand& band);

    // Asks for the drifting vehicles of `company` with the configured thresholds, unless the
    // answer kept is for the same company, thresholds and checks.
    void Search(const QVariant& company);
    bool Drifts(const QVariant& vehicle) const;
    const QSet<qlonglong>& Vehicles() const { return vehicles_; }

    // A small amber warning triangle, apart from the round lamps of the list.
    static QIcon Icon();

private:
    QSet<qlonglong> AskDriftingVehicles(const QVariant& company, const drift::Thresholds& thresholds);
    QIcon RowImage(int row) const;
    void MakeRoomForMarks();

    TDataSet& list_;
    TcxGridColumn& column_;
    TcxGridBand& band_;
    const int columnWidth_;  // as designed, without the mark
    const int bandWidth_;
    TQuery* query_;
    QSet<qlonglong> vehicles_;
    TQuery* fingerprint_;
};
