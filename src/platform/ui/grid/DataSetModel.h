#pragma once

#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/TDataSet.h"
#include "platform/dataset/TDataSource.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class TcxCustomEditProperties;

// The rows of a dataset, seen through a data source, as a read-only table for Qt's views.
//
// Large results stay cheap: rowCount() answers the rows announced so far in O(1), and the
// view asks for more through canFetchMore()/fetchMore(), which read one chunk of the
// dataset (FetchChunkSize rows). Every change of the dataset arrives as one model signal:
// one insertion per chunk read, one per record inserted or removed, one dataChanged per
// posted record, a reset when the dataset opens, closes, or is replaced. Fields are looked
// up again at each reset, since the dataset builds new ones at every open.
//
// The vertical header marks the current record: "▶" while browsing, "*" while inserting,
// "I" while editing.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Column {
        QString fieldName;
        QString caption;
        Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // How the value is shown; null shows it as its field type says.
        const TcxCustomEditProperties* properties = nullptr;
        // The image of a row when the properties give none (TcxGridColumn::RowImage).
        std::function<QIcon(int row)> rowImage;
    };

    explicit DataSetModel(QObject* parent = nullptr);

    TDataSource* DataSource() const { return source_; }
    void setDataSource(TDataSource* source);
    // The data source's dataset, or null.
    TDataSet* DataSet() const;

    const QList<Column>& columns() const { return columns_; }
    // Replaces the columns. The same fields in the same order only repaint (new captions,
    // alignments or properties); other fields reset the model.
    void setColumns(QList<Column> columns);

    // The dataset's current record as a row of this model; -1 when there is none.
    int currentRow() const { return indicatorRow_; }
    // Whether the model is in the middle of following a change of the dataset (between a
    // begin and an end signal); views must not move the dataset then.
    bool following() const { return following_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // Reads one chunk; an error of the server goes to the application's error handler.
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The dataset's fields were rebuilt (it opened, closed or was replaced). Emitted inside
    // the model's reset, so a listener may replace the columns with no second reset.
    void fieldsRebuilt();
    // The dataset's current record moved to `row` (-1: none).
    void currentRowChanged(int row);

private:
    struct Binding {
        int field = -1;  // index in the dataset's fields, -1 when it has none of that name
        TFieldType type = ftUnknown;
    };

    void connectSource();
    void beginFollowingReset();
    void endFollowingReset();
    void onRowsFetched(int first, int last);
    void onRowAboutToBeInserted(int row);
    void onRowInserted(int row);
    void onRowAboutToBeRemoved(int row);
    void onRowRemoved(int row);
    void onRowChanged(int row);
    void onFieldChanged(int fieldIndex);
    void onCurrentRowChanged(int row);
    void onStateChanged();
    void bindFields();
    void updateIndicator(int row);
    QString indicatorText() const;
    QVariant cellValue(const QModelIndex& index) const;
    const TcxCustomEditProperties& propertiesOf(int column) const;

    QPointer<TDataSource> source_;
    QList<Column> columns_;
    QList<Binding> bindings_;
    int rows_ = 0;             // rows announced to the views
    int indicatorRow_ = -1;    // the row whose header shows the marker
    bool following_ = false;
    bool resetting_ = false;
};
