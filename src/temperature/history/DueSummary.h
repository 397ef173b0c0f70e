#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;
class TImageList;
class TQuery;

// The status line under the list: how many of the listed checks a clerk must act on are
// overdue, due soon and in order, each beside the lamp the grid shows for it. Only the latest
// check of a vehicle in service counts: one a later check replaced, or of a vehicle taken out
// of service, asks for nothing (the grid's own lamps still show them). One query over the
// list's own text and binds as they stand after the search answers the counted checks (at
// most one a vehicle), so the line follows what the list shows, filter included, without
// reading the grid's rows. At its right end the line says when a filter narrows the list,
// with a button that asks for it to be cleared.
class DueSummary : public QWidget {
    Q_OBJECT

public:
    // `lamps` holds the list's red, yellow and green lamps at 0, 1 and 2.
    DueSummary(const TImageList& lamps, QWidget* parent);

    // Counts the rows of `list`, an open list query; `vehicles` names them as vehicles.
    void Count(const TQuery& list, bool vehicles);
    // Takes a check the list no longer shows off its count, if it was counted.
    void CountOut(const QVariant& check);

    int Overdue() const { return overdue_; }
    int DueSoon() const { return dueSoon_; }
    int InOrder() const { return inOrder_; }
    QString Text() const;

    // Shows or hides the filter's notice and its button.
    void ShowFilter(bool active);
    bool FilterShown() const;
    QPushButton* LimpaFiltro;

signals:
    // The user asked for the filter to be cleared.
    void clearFilterRequested();

private:
    void Show();
    // Adds `step` to the count of the next-action lamp (1 in order, 2 due soon, 3 overdue).
    void Tally(int nextAction, int step);

    TQuery* query_;
    QLabel* title_;
    QLabel* lamps_[3];
    QLabel* counts_[3];
    QLabel* filter_;
    QHash<qlonglong, int> counted_;  // check -> its next-action lamp
    int overdue_ = 0;
    int dueSoon_ = 0;
    int inOrder_ = 0;
    bool vehicles_ = false;
};
