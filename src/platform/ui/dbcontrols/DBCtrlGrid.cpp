#include "platform/ui/dbcontrols/DBCtrlGrid.h"

#include "platform/dataset/TDataSet.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/Variants.h"
#include "platform/ui/Guard.h"
#include "platform/ui/dbcontrols/FieldBinding.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

namespace {

// The text a data-aware control would show for a value.
QString ValueText(const QVariant& value) { return variants::toText(value); }

void PaintComboBox(QPainter& painter, const QComboBox& combo, const QRect& rect, const QString& text) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.rect = rect;
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.editable = false;
    option.frame = true;
    option.currentText = text;
    combo.style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, &combo);
    combo.style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, &combo);
}

void PaintLineEdit(QPainter& painter, const QLineEdit& edit, const QRect& rect, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = rect;
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= QStyle::State_Sunken;
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    option.midLineWidth = 0;
    edit.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &edit);
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).adjusted(2, 0, -2, 0);
    painter.setPen(edit.palette().color(QPalette::Text));
    painter.setFont(edit.font());
    painter.drawText(contents, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, contents.width()));
}

// The line around the grid.
constexpr int Border = 1;

// The direct child of `panel` that holds `widget`, or null.
QWidget* PanelChildOf(QWidget* panel, QWidget* widget) {
    while (widget && widget->parentWidget() != panel)
        widget = widget->parentWidget();
    return widget;
}

}  // namespace

TDBCtrlGrid::TDBCtrlGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::ClickFocus);
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("Panel"));
    panel_->setAutoFillBackground(true);
    QPalette colours = panel_->palette();
    colours.setColor(QPalette::Window, palette().color(QPalette::Highlight).lighter(185));
    panel_->setPalette(colours);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int top) { ScrollTo(top); });
    RecordsChanged();
}

void TDBCtrlGrid::setDataSource(TDataSource* source) {
    Disconnect();
    source_ = source;
    Connect();
    topRow_ = 0;
    RecordsChanged();
}

void TDBCtrlGrid::Connect() {
    if (!source_)
        return;
    TDataSource* source = source_;
    const auto records = [this] { RecordsChanged(); };
    const auto picture = [this] { update(); };
    connections_ = {
        connect(source, &TDataSource::dataSetChanged, this, [this] {
            topRow_ = 0;
            RecordsChanged();
        }),
        connect(source, &TDataSource::rowsFetched, this, records),
        connect(source, &TDataSource::rowInserted, this, records),
        connect(source, &TDataSource::rowRemoved, this, records),
        connect(source, &TDataSource::currentRowChanged, this, records),
        connect(source, &TDataSource::rowChanged, this, picture),
        connect(source, &TDataSource::fieldChanged, this, picture),
        connect(source, &QObject::destroyed, this, records),
    };
}

void TDBCtrlGrid::Disconnect() {
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
}

void TDBCtrlGrid::SetRowCount(int rows) {
    rowCount_ = qMax(1, rows);
    RecordsChanged();
}

int TDBCtrlGrid::PanelHeight() const { return (height() - 2 * Border) / rowCount_; }

int TDBCtrlGrid::PanelWidth() const { return width() - 2 * Border - scrollBar_->sizeHint().width(); }

int TDBCtrlGrid::RecordCount() const {
    const TDataSet* dataSet = source_ ? source_->DataSet() : nullptr;
    return dataSet && dataSet->Active() ? dataSet->RowCount() : 0;
}

int TDBCtrlGrid::CurrentRow() const {
    const TDataSet* dataSet = source_ ? source_->DataSet() : nullptr;
    return dataSet && dataSet->Active() ? dataSet->CurrentRow() : -1;
}

int TDBCtrlGrid::PlaceOf(int row) const {
    const int place = row - topRow_;
    return row >= 0 && place >= 0 && place < rowCount_ ? place : -1;
}

QRect TDBCtrlGrid::PlaceRect(int place) const {
    return {Border, Border + place * PanelHeight(), PanelWidth(), PanelHeight()};
}

void TDBCtrlGrid::RecordsChanged() {
    KeepCurrentInView();
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setRange(0, qMax(0, RecordCount() - rowCount_));
    scrollBar_->setPageStep(rowCount_);
    scrollBar_->setValue(topRow_);
    PlacePanel();
    update();
}

void TDBCtrlGrid::ScrollTo(int top) {
    top = qBound(0, top, qMax(0, RecordCount() - rowCount_));
    if (top == topRow_)
        return;
    topRow_ = top;
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setValue(topRow_);
    PlacePanel();
    update();
}

void TDBCtrlGrid::KeepCurrentInView() {
    const int current = CurrentRow();
    if (current >= 0 && current < topRow_)
        topRow_ = current;
    else if (current >= topRow_ + rowCount_)
        topRow_ = current - rowCount_ + 1;
    topRow_ = qBound(0, topRow_, qMax(0, RecordCount() - rowCount_));
}

// The panel edits the current record; with no record it waits in the first place, where
// typing starts the first one.
void TDBCtrlGrid::PlacePanel() {
    const int current = CurrentRow();
    const int place = current >= 0 ? PlaceOf(current) : 0;
    panel_->setVisible(place >= 0);
    if (place >= 0)
        panel_->setGeometry(PlaceRect(place));
}

void TDBCtrlGrid::resizeEvent(QResizeEvent*) {
    const int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - Border - barWidth, Border, barWidth, height() - 2 * Border);
    PlacePanel();
}

void TDBCtrlGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const int records = RecordCount();
    const int current = CurrentRow();
    for (int place = 0; place < rowCount_; ++place) {
        const QRect area = PlaceRect(place);
        const int row = topRow_ + place;
        if (row < records && row != current)
            PaintRecord(painter, row, area);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(area.bottomLeft(), area.bottomRight());
    }
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TDBCtrlGrid::PaintRecord(QPainter& painter, int row, const QRect& place) const {
    const TDataSet* dataSet = source_->DataSet();
    for (QWidget* control : panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isHidden())
            continue;
        const QRect rect = control->geometry().translated(place.topLeft());
        const auto* bound = dynamic_cast<const FieldBinding*>(control);
        if (!bound) {
            control->render(&painter, rect.topLeft(), QRegion(), QWidget::DrawChildren);
            continue;
        }
        const QString text = bound->Field() ? ValueText(dataSet->RowValue(row, bound->Field()->Index())) : QString();
        if (const auto* combo = qobject_cast<const QComboBox*>(control))
            PaintComboBox(painter, *combo, rect, text);
        else if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            PaintLineEdit(painter, *edit, rect, text);
    }
}

void TDBCtrlGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int place = PanelHeight() > 0 ? (at.y() - Border) / PanelHeight() : -1;
    if (event->button() == Qt::LeftButton && at.x() >= Border && at.x() < Border + PanelWidth() && at.y() >= Border &&
        place >= 0 && place < rowCount_)
        SelectPlace(place, at);
    QWidget::mousePressEvent(event);
}

void TDBCtrlGrid::SelectPlace(int place, const QPoint& at) {
    const int row = topRow_ + place;
    if (row >= RecordCount() || row == CurrentRow())
        return;
    RunGuarded(this, [&] {
        setFocus(Qt::MouseFocusReason);  // the control being left ends its editing first
        source_->DataSet()->MoveTo(row);
        const QRect area = panel_->geometry();
        QWidget* control = PanelChildOf(panel_, panel_->childAt(at - area.topLeft()));
        if (control && area.contains(at) && (control->focusPolicy() & Qt::ClickFocus))
            control->setFocus(Qt::MouseFocusReason);
    });
}

void TDBCtrlGrid::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        ScrollTo(topRow_ - steps);
    event->accept();
}

void TDBCtrlGrid::NavigateByKey(TNavigateBtn button) {
    TDataSet* dataSet = source_ ? source_->DataSet() : nullptr;
    if (dataSet && dataSet->CanModify())
        RunGuarded(this, [&] { PerformNavigateAction(dataSet, button); });
}

void TDBCtrlGrid::keyPressEvent(QKeyEvent* event) {
    const int records = RecordCount();
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Down: step = 1; break;
    case Qt::Key_PageUp: step = -rowCount_; break;
    case Qt::Key_PageDown: step = rowCount_; break;
    case Qt::Key_Insert:
    case Qt::Key_Delete: NavigateByKey(event->key() == Qt::Key_Insert ? nbInsert : nbDelete); return;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
    const int row = qBound(0, CurrentRow() + step, records - 1);
    if (records > 0 && row != CurrentRow())
        RunGuarded(this, [&] { source_->DataSet()->MoveTo(row); });
}
