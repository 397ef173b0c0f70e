#include "DataSetTableView.h"

#include "DataSetModel.h"
#include "GridItemDelegate.h"
#include "platform/dataset/TDataSet.h"
#include "platform/dataset/TDataSource.h"
#include "platform/ui/Guard.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>

DataSetTableView::DataSetTableView(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this)) {
    setModel(model_);
    setItemDelegate(new GridItemDelegate(this));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    setColumnHeader(horizontalHeader());
    // Every row has the same height, so a hundred thousand rows cost no measuring.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    applyRowHeight();
    followAfterEachReset();
    connect(model_, &DataSetModel::currentRowChanged, this, &DataSetTableView::followDataSet);
}

DataSetTableView::~DataSetTableView() {
    // The model outlives this part of the object for a moment; it must not call back.
    disconnect(model_, nullptr, this, nullptr);
}

TDataSource* DataSetTableView::DataSource() const { return model_->DataSource(); }

void DataSetTableView::setDataSource(TDataSource* source) { model_->setDataSource(source); }

TDataSet* DataSetTableView::DataSet() const { return model_->DataSet(); }

void DataSetTableView::followAfterEachReset() {
    disconnect(resetConnection_);
    resetConnection_ = connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnLayout();
        followDataSet(model_->currentRow());
    });
}

void DataSetTableView::setColumnHeader(QHeaderView* header) {
    if (header != horizontalHeader()) {
        setHorizontalHeader(header);
        // A header clears the selection it shares with the view at every reset, so the view
        // must take up the dataset's current row after the new header has done so.
        followAfterEachReset();
    }
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    // A title click is a command of its own: it neither selects the column (which would
    // also move the current row) nor sizes the column to its contents.
    header->disconnect(SIGNAL(sectionPressed(int)), this);
    header->disconnect(SIGNAL(sectionEntered(int)), this);
    header->disconnect(SIGNAL(sectionHandleDoubleClicked(int)), this);
    connect(header, &QHeaderView::sectionClicked, this, Guarded(this, [this](int section) { TitleClick(section); }));
}

void DataSetTableView::applyRowHeight() {
    const int height = fontMetrics().height() + 4;
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

// ---- the current row, both ways

int DataSetTableView::firstShownSection(int preferred) const {
    const int count = model_->columnCount();
    if (preferred >= 0 && preferred < count && !isColumnHidden(preferred)) return preferred;
    for (int section = 0; section < count; ++section)
        if (!isColumnHidden(section)) return section;
    return -1;
}

void DataSetTableView::followDataSet(int row) {
    const QScopedValueRollback following(followingDataSet_, true);
    const int section = firstShownSection(currentSection_);
    setCurrentIndex(row >= 0 && section >= 0 ? model_->index(row, section) : QModelIndex());
}

void DataSetTableView::setCurrentSection(int section) {
    currentSection_ = section;
    const int row = model_->currentRow();
    if (row < 0 || firstShownSection(section) != section) return;
    const QScopedValueRollback following(followingDataSet_, true);
    setCurrentIndex(model_->index(row, section));
}

void DataSetTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid()) return;
    currentSection_ = current.column();
    if (followingDataSet_ || model_->following() || current.row() == model_->currentRow()) return;
    TDataSet* dataSet = model_->DataSet();
    const int row = current.row();
    // A record that cannot be left (a failing post) keeps the view where the dataset is.
    if (!RunGuarded(this, [dataSet, row] { dataSet->MoveTo(row); })) followDataSet(model_->currentRow());
}

// ---- user events

void DataSetTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    RunGuarded(this, [this] {
        if (OnDblClick) OnDblClick(this);
    });
}

void DataSetTableView::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    const bool handled = RunGuarded(this, [&] {
        if (OnKeyDown) OnKeyDown(this, key, event->modifiers());
    });
    if (handled && key != 0)
        QTableView::keyPressEvent(event);
    else
        event->accept();
}

void DataSetTableView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) applyRowHeight();
}
