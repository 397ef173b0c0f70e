#pragma once

#include "platform/ui/dbcontrols/DBNavigator.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class QScrollBar;
class TDataSource;

// A grid of panels, one record each, stacked RowCount high, with a scroll bar for the rest.
// The form lays out the controls of one record once, in Panel(), bound to the grid's data
// source: the panel stands at the current record's place and its controls edit that record,
// while the other places show pictures of the same controls with their own record's values
// (an edit box or a drop-down list drawn with the value's text; other controls as they are).
//
// A click on another record's place makes that record the current one (the record being
// edited is posted first, as any move does) and puts the focus on the control under the
// click. Up and Down, and Page Up and Page Down, that the focused control leaves alone (an
// edit box does) move to the record above or below, or a page of places further. The wheel
// and the scroll bar scroll; the current record stays in view when it moves. Insert, and
// Delete that the focused control leaves alone (a drop-down list does, an edit box does not),
// insert and delete a record as a navigator's buttons do.
class TDBCtrlGrid : public QWidget {
    Q_OBJECT

public:
    explicit TDBCtrlGrid(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return source_; }
    void setDataSource(TDataSource* source);

    int RowCount() const { return rowCount_; }  // panels shown at once
    void SetRowCount(int rows);
    int PanelHeight() const;
    int PanelWidth() const;
    // Where the form puts the controls of one record, at fixed positions.
    QWidget* Panel() const { return panel_; }
    // The record shown in the first place, 0-based.
    int TopRow() const { return topRow_; }
    // The place (0-based, from the top) where a record shows, -1 when it is out of view.
    int PlaceOf(int row) const;
    // The rectangle of a place, in the grid's coordinates.
    QRect PlaceRect(int place) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int RecordCount() const;
    int CurrentRow() const;
    void Connect();
    void Disconnect();
    void RecordsChanged();
    void ScrollTo(int top);
    void KeepCurrentInView();
    void PlacePanel();
    void PaintRecord(QPainter& painter, int row, const QRect& place) const;
    void SelectPlace(int place, const QPoint& at);
    void NavigateByKey(TNavigateBtn button);

    QPointer<TDataSource> source_;
    QList<QMetaObject::Connection> connections_;
    QWidget* panel_;
    QScrollBar* scrollBar_;
    int rowCount_ = 3;
    int topRow_ = 0;
};
