#include "platform/report/DataPipeline.h"

#include "platform/dataset/TDataSet.h"

namespace report {

bool TDataPipeline::Open() const { return DataSet && DataSet->Active(); }

bool TDataPipeline::MoveToRow(int row) const {
    if (!Open() || row < 0) return false;
    while (row >= DataSet->RowCount() && DataSet->CanFetchMore())
        if (DataSet->FetchMore(DataSet->FetchChunkSize()) == 0) break;
    if (row >= DataSet->RowCount()) return false;
    DataSet->MoveTo(row);
    return true;
}

}  // namespace report
