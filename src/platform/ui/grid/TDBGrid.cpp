/*
 * Keeps a list of columns in step with the model and the header. A dataset change rebuilds
 * undeclared columns inside the model's reset, and the layout follows once the reset ends; other
 * column changes are laid out at once. Widths dragged by the user flow back into the columns.
 */
#include "TDBGrid.h"

#include "DataSetModel.h"
#include "platform/dataset/TDataSet.h"

#include <QHeaderView>
#include <QScopedValueRollback>

TDBGrid::TDBGrid(QWidget* parent) : DataSetTableView(parent), columns_(this) {
    connect(dataSetModel(), &DataSetModel::fieldsRebuilt, this, &TDBGrid::rebuildFieldColumns);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TDBGrid::userResizedColumn);
    verticalHeader()->setFixedWidth(verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("\u25B6")) + 8);
    setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgTitleClick);
}

TDBGrid::~TDBGrid() = default;

int TDBGrid::FieldCount() const {
    int shown = 0;
    for (int i = 0; i < columns_.Count(); ++i) shown += columns_[i]->Visible() ? 1 : 0;
    return shown;
}

// With no current record, or when the column is hidden or out of range, the index is only
// remembered and the current cell stays put.
void TDBGrid::setSelectedIndex(int index) { setCurrentSection(index); }

TField* TDBGrid::SelectedField() const {
    const int index = SelectedIndex();
    return index >= 0 && index < columns_.Count() ? columns_[index]->Field() : nullptr;
}

void TDBGrid::setOptions(TDBGridOptions options) {
    options_ = options;
    horizontalHeader()->setVisible(options & dgTitles);
    verticalHeader()->setVisible(options & dgIndicator);
    horizontalHeader()->setSectionResizeMode(options & dgColumnResize ? QHeaderView::Interactive : QHeaderView::Fixed);
    setShowGrid(options & (dgColLines | dgRowLines));
    setTabKeyNavigation(options & dgTabs);
    setSelectionBehavior(options & dgRowSelect ? SelectRows : SelectItems);
}

void TDBGrid::TitleClick(int section) {
    if ((options_ & dgTitleClick) && OnTitleClick && section < columns_.Count()) OnTitleClick(columns_[section]);
}

// ---- columns

void TDBGrid::rebuildFieldColumns() {
    if (!columns_.Declared()) {
        columns_.clearColumns();
        // fieldName_ is written directly because setFieldName would call columnsChanged for every
        // field; one call below covers them all.
        if (TDataSet* dataSet = DataSet())
            for (int i = 0; i < dataSet->FieldCount(); ++i) columns_.append()->fieldName_ = dataSet->Fields()[i]->FieldName();
    }
    columnsChanged();
}

void TDBGrid::columnsChanged() {
    QList<DataSetModel::Column> specs;
    for (int i = 0; i < columns_.Count(); ++i) specs.append({columns_[i]->FieldName(), columns_[i]->Title()});
    dataSetModel()->setColumns(std::move(specs));
    // Inside a reset the header has not caught up yet; the reset lays the columns out.
    if (!dataSetModel()->following()) applyColumnLayout();
}

void TDBGrid::applyColumnLayout() {
    // Hiding and resizing sections emit sectionResized. Without this flag userResizedColumn would
    // store a default width as if the user had chosen it, and the column would stop adapting to
    // its field and title.
    const QScopedValueRollback applying(applyingLayout_, true);
    for (int i = 0; i < columns_.Count() && i < dataSetModel()->columnCount(); ++i) {
        setColumnHidden(i, !columns_[i]->Visible());
        horizontalHeader()->resizeSection(i, columns_[i]->Width());
    }
}

void TDBGrid::userResizedColumn(int section, int, int newSize) {
    if (applyingLayout_ || section >= columns_.Count() || isColumnHidden(section) || newSize <= 0) return;
    // Stored directly, since setWidth would lay out all columns again in the middle of a drag.
    columns_[section]->width_ = newSize;
}
