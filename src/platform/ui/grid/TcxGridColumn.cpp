/*
 * Holds the settings of one grid column and reports changes to its view. The setters, and those of
 * the binding and position objects, end in changed(), which rebuilds the view's columns; a sort
 * order only moves the header's mark.
 */
#include "TcxGridColumn.h"

#include "TcxGridTableView.h"
#include "platform/dataset/TDataSet.h"

void TcxGridItemDBDataBinding::setFieldName(const QString& name) {
    fieldName_ = name;
    column_->changed();
}

TField* TcxGridItemDBDataBinding::Field() const {
    const TDataSet* dataSet = column_->GridView()->DataSet();
    // Looked up anew at each call, so another field name or dataset takes effect at once.
    return dataSet ? dataSet->FindField(fieldName_) : nullptr;
}

void TcxGridBandedColumnPosition::setBandIndex(int index) {
    bandIndex_ = index;
    column_->changed();
}

void TcxGridBandedColumnPosition::setColIndex(int index) {
    colIndex_ = index;
    column_->changed();
}

TcxGridColumn::TcxGridColumn(TcxGridTableView* view) : QObject(view), view_(view) {
    // This already triggers a rebuild, but the column is not in the view's list until CreateColumn
    // appends it, so that rebuild passes it over.
    adoptProperties(std::make_unique<TcxCustomEditProperties>());
}

TcxGridColumn::~TcxGridColumn() { view_->columnDestroyed(this); }

int TcxGridColumn::Index() const { return int(view_->columns_.indexOf(this)); }

void TcxGridColumn::setCaption(const QString& caption) {
    caption_ = caption;
    changed();
}

void TcxGridColumn::setWidth(int width) {
    if (width == width_) return;  // a layout of the whole view saved
    width_ = width;
    changed();
}

void TcxGridColumn::setVisible(bool visible) {
    visible_ = visible;
    changed();
}

void TcxGridColumn::setSortOrder(TcxDataSortOrder order) {
    sortOrder_ = order;
    view_->showSortOrder();
}

void TcxGridColumn::setHeaderAlignmentHorz(TAlignment alignment) {
    headerAlignment_ = alignment;
    changed();
}

void TcxGridColumn::setRowImage(TRowImage rowImage) {
    rowImage_ = std::move(rowImage);
    changed();
}

void TcxGridColumn::adoptProperties(std::unique_ptr<TcxCustomEditProperties> properties) {
    properties->column_ = this;
    // The previous properties are destroyed here, which ends the use of pointers to them.
    properties_ = std::move(properties);
    changed();
}

void TcxGridColumn::changed() { view_->rebuildColumns(); }
