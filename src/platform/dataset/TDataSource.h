#pragma once

#include "DataSetTypes.h"
#include "TDataSet.h"

#include <QObject>
#include <QPointer>

class TField;

// Links a dataset to the grids and data-aware controls that show it. They read the
// dataset directly and follow its changes through these signals; a disabled source stays
// silent, and says the whole picture changed when it is enabled again.
//
// Row numbers are 0-based indexes into the rows the dataset holds (TDataSet::RowValue).
class TDataSource : public QObject {
    Q_OBJECT

public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void setDataSet(TDataSet* dataSet);
    TDataSetState State() const;
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

signals:
    // Opened, closed, relinked, or every row replaced: read everything again.
    void dataSetAboutToChange();
    void dataSetChanged();
    // Rows [first, last] were read from the server and added at the end; one signal per read.
    void rowsFetched(int first, int last);
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    // The values of one row were posted or restored.
    void rowChanged(int row);
    // A field of the current record was written.
    void fieldChanged(TField* field);
    void currentRowChanged(int row);
    void stateChanged(TDataSetState state);
    // The current record is about to be posted: controls write the text they hold now.
    void updateRecord();

private:
    QPointer<TDataSet> dataSet_;
    bool enabled_ = true;
};
