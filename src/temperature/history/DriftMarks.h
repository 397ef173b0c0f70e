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

// The list's mark for the vehicles whose cooling unit drifts: each search reads the searched
// company's deviations (a few thousand numbers, from the company's index alone) and judges
// them with the drift rule, and the column given shows a small icon before the text of the
// drifting vehicles' rows, whoever changed the checks. The mark is the list's addition, so it
// takes no room from the text: while any vehicle drifts, the column and its band grow by the
// mark's width. Nothing is read from the grid's rows but the vehicle of each row painted.
class DriftMarks {
public:
    // `owner` owns the query; `list` is the dataset the column's view shows; `band` holds the
    // column.
    DriftMarks(QObject* owner, TDataSet& list, TcxGridColumn& column, TcxGridBand& band);

    // Marks the drifting vehicles of `company` with the configured thresholds; none for no
    // company.
    void Search(const QVariant& company);
    bool Drifts(const QVariant& vehicle) const;
    const QSet<qlonglong>& Vehicles() const { return vehicles_; }

    // A small amber warning triangle, apart from the round lamps of the list.
    static QIcon Icon();

private:
    QIcon RowImage(int row) const;
    void MakeRoomForMarks();

    TDataSet& list_;
    TcxGridColumn& column_;
    TcxGridBand& band_;
    const int columnWidth_;  // as designed, without the mark
    const int bandWidth_;
    TQuery* query_;
    QSet<qlonglong> vehicles_;
};
