#pragma once

#include <QWidget>

class QLabel;
class TImageList;
class TQuery;

// The status line under the list: how many of the listed checks (of the listed vehicles, in
// the latest-per-vehicle mode) are overdue, due soon and in order, each beside the lamp the
// grid shows for it. One aggregate query counts them over the list's own text and binds as
// they stand after the search, so it counts what the list shows, filter included, without
// reading the grid's rows.
class DueSummary : public QWidget {
    Q_OBJECT

public:
    // `lamps` holds the list's red, yellow and green lamps at 0, 1 and 2.
    DueSummary(const TImageList& lamps, QWidget* parent);

    // Counts the rows of `list`, an open list query; `vehicles` names them as vehicles.
    void Count(const TQuery& list, bool vehicles);
    // Takes a row the list no longer shows off its count, by its next-action lamp (1 in
    // order, 2 due soon, 3 overdue).
    void CountOut(const QVariant& nextAction);

    int Overdue() const { return overdue_; }
    int DueSoon() const { return dueSoon_; }
    int InOrder() const { return inOrder_; }
    QString Text() const;

private:
    void Show();

    TQuery* query_;
    QLabel* title_;
    QLabel* counts_[3];
    int overdue_ = 0;
    int dueSoon_ = 0;
    int inOrder_ = 0;
    bool vehicles_ = false;
};
