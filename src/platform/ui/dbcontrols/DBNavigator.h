#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class QToolButton;
class TDataSource;

enum TNavigateBtn { nbInsert, nbDelete };

class TDataSet;

// What a navigator button does to `dataSet`: insert a record before the current one, or
// delete the current one; nothing when the dataset is closed, or empty for a delete. The
// keys of the data-aware grids run the same.
void PerformNavigateAction(TDataSet* dataSet, TNavigateBtn button);

// The small button bar that inserts a record before the current one and deletes the current
// one, without asking. Each button is enabled only while its action can run: the dataset is
// open and modifiable, and for delete, not empty.
class TDBNavigator : public QWidget {
    Q_OBJECT

public:
    explicit TDBNavigator(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return source_; }
    void setDataSource(TDataSource* source);

    QToolButton* Button(TNavigateBtn button) const { return button == nbInsert ? insert_ : delete_; }
    // Performs the button's action, as a click does; an error goes to the caller.
    void BtnClick(TNavigateBtn button);

private:
    QToolButton* AddButton(TNavigateBtn button, const QString& hint);
    void UpdateButtons();

    QPointer<TDataSource> source_;
    QList<QMetaObject::Connection> connections_;
    QToolButton* insert_;
    QToolButton* delete_;
};
