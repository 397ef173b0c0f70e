/*
 * Counts the dataset's records and paints the number under each shown column that has a summary.
 * Resets, insertions and removals in the model queue a recount, while header changes and scrolling
 * only repaint, because painting reads the section positions from the header each time. The
 * summaries differ in format but share one count.
 */
#include "TcxGridFooter.h"

#include "DataSetModel.h"
#include "TcxGridTableView.h"
#include "platform/core/Conversions.h"
#include "platform/dataset/TDataSet.h"
#include "platform/ui/Guard.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFrame>

TcxGridFooter::TcxGridFooter(TcxGridTableView* view) : QWidget(view->parentWidget()), view_(view) {
    setObjectName(view->objectName() + QStringLiteral("Footer"));
    setFixedHeight(view->verticalHeader()->defaultSectionSize() + 6);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    DataSetModel* model = view->dataSetModel();
    connect(model, &QAbstractItemModel::modelReset, this, &TcxGridFooter::recountLater);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TcxGridFooter::recountLater);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TcxGridFooter::recountLater);
    QHeaderView* header = view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(view->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, qOverload<>(&QWidget::update));
    // The first count is queued as well, so the footer shows a count of 0 until the event loop
    // runs it.
    recountLater();
}

void TcxGridFooter::AddCount(TcxGridColumn* column, const QString& format) {
    summaries_.append({column, format});
    update();
}

QString TcxGridFooter::Text(const TcxGridColumn* column) const {
    // When a column has several summaries, the first one added is returned.
    for (const Summary& summary : summaries_)
        if (summary.column == column) return FormatFloat(summary.format, count_);
    return {};
}

// Reading the rest of the result while the model is still announcing a change would change
// it under the view, so the count waits for the event loop.
void TcxGridFooter::recountLater() {
    // One queued call serves a burst of changes: three insertions in a row lead to one recount.
    if (std::exchange(recountPending_, true)) return;
    // The footer is the context object of the queued call, so Qt drops the call if the footer is
    // destroyed first.
    QMetaObject::invokeMethod(this, [this] { RunGuarded(view_, [this] { recount(); }); }, Qt::QueuedConnection);
}

void TcxGridFooter::recount() {
    // Cleared before counting, so that a change announced while the records are read can queue
    // another recount instead of being ignored.
    recountPending_ = false;
    TDataSet* dataSet = view_->DataSet();
    count_ = dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
    update();
}

void TcxGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QHeaderView* header = view_->horizontalHeader();
    // Sections are placed in the view's viewport; the footer stands beside the view.
    const int origin = view_->viewport()->mapTo(window(), QPoint()).x() - mapTo(window(), QPoint()).x();
    for (const Summary& summary : summaries_) {
        // A destroyed column leaves a null pointer and a hidden one is not found; both give -1 and
        // are skipped.
        const int section = summary.column ? view_->VisibleColumnIndex(summary.column) : -1;
        if (section < 0) continue;
        // With origin 2, a section at position 100 and 80 wide gives a cell at x 103 and 78 wide,
        // one pixel free on either side.
        const QRect cell(origin + header->sectionViewportPosition(section) + 1, 2, header->sectionSize(section) - 2, height() - 4);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = cell;
        frame.lineWidth = 1;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, FormatFloat(summary.format, count_));
    }
}
