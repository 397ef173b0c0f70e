#pragma once

#include "platform/ui/Form.h"

#include <QTableView>
#include <functional>

class DataSetModel;
class TDataSet;
class TDataSource;

// What the grids of this system share: a read-only table over a data source's dataset,
// rows read a chunk at a time as the user scrolls, every row of one fixed height, column
// widths set rather than measured, and the view's current row and the dataset's current
// record following each other both ways (a click or an arrow key moves the dataset; the
// dataset moving moves the view). Cells are never edited here.
//
// Every handler a user triggers (double click, key, title click) runs inside the event
// guard: an error goes to the application's handler and the view keeps working.
class DataSetTableView : public QTableView {
    Q_OBJECT

public:
    explicit DataSetTableView(QWidget* parent = nullptr);
    ~DataSetTableView() override;

    TDataSource* DataSource() const;
    void setDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    DataSetModel* dataSetModel() const { return model_; }

    TNotifyEvent OnDblClick;
    // Before the view handles a key; setting `key` to 0 swallows it.
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    // Sets up a column header (the view's own, or one a derived view brings): clickable
    // titles that neither select a column nor move the current row, and no sizing of a
    // column to its contents.
    void setColumnHeader(QHeaderView* header);

    // The model column of the current cell, or the one last current while there is none.
    int currentSection() const { return currentSection_; }
    void setCurrentSection(int section);

    // A click on the title of a model column; runs inside the guard.
    virtual void TitleClick(int section) = 0;
    // The columns changed after a reset or a change of the columns: widths, hidden ones.
    virtual void applyColumnLayout() {}

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void followAfterEachReset();
    void followDataSet(int row);
    int firstShownSection(int preferred) const;
    void applyRowHeight();

    DataSetModel* model_;
    QMetaObject::Connection resetConnection_;
    int currentSection_ = 0;
    bool followingDataSet_ = false;
};
