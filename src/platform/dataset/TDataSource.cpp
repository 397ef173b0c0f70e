#include "TDataSource.h"

#include "TDataSet.h"

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

TDataSource::~TDataSource() {
    if (dataSet_) dataSet_->removeSource(this);
}

void TDataSource::setDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (enabled_) emit dataSetAboutToChange();
    if (dataSet_) dataSet_->removeSource(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->addSource(this);
    if (enabled_) emit dataSetChanged();
}

TDataSetState TDataSource::State() const { return dataSet_ ? dataSet_->State() : dsInactive; }

void TDataSource::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled_) {
        emit dataSetAboutToChange();
        emit dataSetChanged();
    }
}
