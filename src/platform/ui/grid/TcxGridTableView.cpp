/*
 * Keeps the columns of a view and turns them into what the model and the header show. Column
 * changes arrive at rebuildColumns, which picks the shown columns, hands their specs to the model
 * and has the widths applied; BeginUpdate holds this back until the matching EndUpdate. The list
 * columns_ has the columns in creation order, while shown_ has those displayed, left to right, so
 * a position in shown_ is also a header section.
 */
#include "TcxGridTableView.h"

#include "DataSetModel.h"
#include "TcxGrid.h"
#include "TcxGridFooter.h"

#include <QEvent>
#include <QHeaderView>
#include <numeric>
#include <utility>

namespace {

Qt::Alignment alignmentOf(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignCenter;
    case taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

QList<int> TcxGridTableView::fittedWidths(const QList<int>& widths, int total) {
    const qint64 designed = std::accumulate(widths.begin(), widths.end(), qint64(0));
    // Nothing to share out or no room to fill leaves the widths as they are, and keeps the
    // division below from dividing by zero.
    if (designed <= 0 || total <= 0) return widths;
    QList<int> result;
    qint64 sum = 0;
    int placed = 0;
    for (const int width : widths) {
        sum += width;
        // The running right edge is rounded, not each width, so rounding errors do not add up.
        // Widths 50, 50, 50 fitted to 100 have edges at 33, 67 and 100, which gives 33, 34 and 33.
        const int edge = int((sum * total + designed / 2) / designed);
        result.append(edge - placed);
        placed = edge;
    }
    return result;
}

// ---- controllers

TDataSource* TcxGridDBDataController::DataSource() const { return view_->DataSource(); }

void TcxGridDBDataController::setDataSource(TDataSource* source) { view_->setDataSource(source); }

TDataSet* TcxGridDBDataController::DataSet() const { return view_->DataSet(); }

TcxGridColumn* TcxGridTableController::FocusedColumn() const {
    const int section = view_->currentSection();
    return section >= 0 && section < view_->VisibleColumnCount() ? view_->VisibleColumns(section) : nullptr;
}

void TcxGridTableController::setFocusedColumn(TcxGridColumn* column) {
    const int section = view_->sectionOf(column);
    // A column that is not shown has section -1 and leaves the focus where it is.
    if (section >= 0) view_->setCurrentSection(section);
}

// ---- the view

TcxGridTableView::TcxGridTableView(QWidget* parent) : DataSetTableView(parent) {
    setSelectionBehavior(SelectRows);
    verticalHeader()->hide();
}

TcxGridTableView::~TcxGridTableView() {
    shown_.clear();
    // The list is emptied before the columns are deleted, because each column's destructor calls
    // columnDestroyed, which then finds nothing to remove and starts no rebuild. Left to the
    // QObject destructor, the columns would call into a view whose members are already gone.
    qDeleteAll(std::exchange(columns_, {}));
}

TcxGridFooter* TcxGridTableView::Footer() {
    if (!footer_) {
        footer_ = new TcxGridFooter(this);
        // A view that is not yet in a TcxGrid gets its footer placed when setActiveView shows it.
        if (auto* grid = qobject_cast<TcxGrid*>(parentWidget())) grid->placeFooter(this);
    }
    return footer_;
}

TcxGridColumn* TcxGridTableView::CreateColumn() {
    auto* column = new TcxGridColumn(this);
    columns_.append(column);
    rebuildColumns();
    return column;
}

void TcxGridTableView::columnDestroyed(TcxGridColumn* column) {
    if (columns_.removeOne(column)) rebuildColumns();
}

QList<TcxGridColumn*> TcxGridTableView::columnsInDisplayOrder() const {
    QList<TcxGridColumn*> result;
    for (TcxGridColumn* column : columns_)
        if (column->Visible()) result.append(column);
    return result;
}

QList<int> TcxGridTableView::designWidths() const {
    QList<int> widths;
    for (const TcxGridColumn* column : shown_) widths.append(column->Width());
    return widths;
}

void TcxGridTableView::EndUpdate() {
    // Only the outermost call rebuilds, and only if a change asked for it meanwhile; a call
    // without a BeginUpdate does nothing.
    if (updating_ > 0 && --updating_ == 0 && std::exchange(rebuildPending_, false))
        rebuildColumns();
}

void TcxGridTableView::rebuildColumns() {
    if (updating_ > 0) {
        rebuildPending_ = true;
        return;
    }
    shown_ = columnsInDisplayOrder();
    QList<DataSetModel::Column> specs;
    for (const TcxGridColumn* column : shown_)
        specs.append({column->DataBinding()->FieldName(), column->Caption(), alignmentOf(column->HeaderAlignmentHorz()),
                      column->Properties(), column->RowImage()});
    dataSetModel()->setColumns(std::move(specs));
    if (!dataSetModel()->following()) applyColumnLayout();
}

void TcxGridTableView::applyColumnLayout() {
    QList<int> widths = designWidths();
    if (columnAutoWidth_) widths = fittedWidths(widths, viewport()->width());
    // The model may have fewer columns than there are widths, so the loop stops at the shorter of
    // the two.
    for (int section = 0; section < widths.size() && section < dataSetModel()->columnCount(); ++section)
        horizontalHeader()->resizeSection(section, widths[section]);
    // The shown columns may have moved to other sections, so the mark is placed again.
    showSortOrder();
}

void TcxGridTableView::setColumnAutoWidth(bool on) {
    columnAutoWidth_ = on;
    // Fixed sections keep the user from dragging widths that the next fitting would overwrite.
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Fixed : QHeaderView::Interactive);
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    applyColumnLayout();
}

bool TcxGridTableView::viewportEvent(QEvent* event) {
    const bool result = DataSetTableView::viewportEvent(event);
    // The shares depend on the viewport's width. They are worked out from the columns' own Width,
    // not from the current sections, so repeated resizing does not pile up rounding.
    if (event->type() == QEvent::Resize && columnAutoWidth_) applyColumnLayout();
    return result;
}

void TcxGridTableView::showSortOrder() {
    QHeaderView* header = horizontalHeader();
    // The header has a single mark, so the leftmost shown column with a sort order gets it.
    for (int section = 0; section < shown_.size(); ++section) {
        const TcxDataSortOrder order = shown_[section]->SortOrder();
        if (order == soNone) continue;
        header->setSortIndicatorShown(true);
        header->setSortIndicator(section, order == soAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
        return;
    }
    header->setSortIndicatorShown(false);
}

void TcxGridTableView::TitleClick(int section) {
    // The header turns its sort mark on a click; the columns' sort orders decide it here.
    showSortOrder();
    // The handler runs after the mark is restored, so a sort order it sets is what the header
    // shows in the end.
    if (OnColumnHeaderClick && section < shown_.size()) OnColumnHeaderClick(this, shown_[section]);
}

// ---- look

void TcxGridTableView::setStyles(const TcxGridStyleSheet& styles) {
    styles_ = styles;
    applyStyles();
    // Needed beyond the widths: a banded view passes its band colour and font to the header in
    // this step.
    applyColumnLayout();
}

void TcxGridTableView::applyStyles() {
    // Starting from the current palette lets an invalid colour keep what an earlier style set.
    QPalette colours = palette();
    const auto setIfValid = [](QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
        if (colour.isValid()) palette.setColor(role, colour);
    };
    setIfValid(colours, QPalette::Base, styles_.Content);
    setIfValid(colours, QPalette::AlternateBase, styles_.ContentAlternate);
    setIfValid(colours, QPalette::Highlight, styles_.Selection);
    setIfValid(colours, QPalette::HighlightedText, styles_.SelectionText);
    setPalette(colours);
    // The alternate colour is the exception: leaving it invalid turns striping off, even if an
    // earlier style had turned it on.
    setAlternatingRowColors(styles_.ContentAlternate.isValid());
    if (styles_.ContentFont) setFont(*styles_.ContentFont);

    QPalette headerColours = horizontalHeader()->palette();
    setIfValid(headerColours, QPalette::Button, styles_.Header);
    setIfValid(headerColours, QPalette::Window, styles_.Header);
    horizontalHeader()->setPalette(headerColours);
}
