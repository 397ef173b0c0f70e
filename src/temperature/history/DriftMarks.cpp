/*
 * Marks the rows of drifting vehicles in a grid column with a small icon. A search replaces the
 * set of drifting vehicles: it runs one query, feeds the rows in order to the drift rule and keeps
 * the vehicle codes that come back. Painting runs no query, as the column's row-image callback
 * looks the row's vehicle up in that set. The set also decides the widths of the column and its
 * band, so it has to be final before they are set.
 */
#include "temperature/history/DriftMarks.h"

#include "platform/dataset/TField.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/Variants.h"
#include "platform/ui/grid/TcxGridBands.h"
#include "platform/ui/grid/TcxGridColumn.h"
#include "temperature/history/DriftRule.h"
#include "temperature/history/HistorySql.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr QLatin1String Vehicle("CODIGO_EQUIPAMENTO");
constexpr int MarkRoom = 20;  // the 16-pixel mark and the gap after it

}  // namespace

DriftMarks::DriftMarks(QObject* owner, TDataSet& list, TcxGridColumn& column, TcxGridBand& band)
    : list_(list),
      column_(column),
      band_(band),
      columnWidth_(column.Width()),
      bandWidth_(band.Width()),
      query_(new TQuery(owner)) {
    query_->setObjectName(QStringLiteral("Q_VeiculosDeriva"));
    query_->setDatabaseName(QStringLiteral("Data_Base"));
    query_->SQL().Assign(HistorySql::companyDeviations());
    // The callback holds this object's address, so the object must stay in place for as long as
    // the column may call it.
    column.setRowImage([this](int row) { return RowImage(row); });
}

// The rule is judged here, on the company's deviations read newest first from its index: the
// engine's Oracle has no analytic functions to number each vehicle's checks, and counting each
// check's later checks in SQL instead cost several times the read.
void DriftMarks::Search(const QVariant& company) {
    vehicles_.clear();  // no marks of another company should the question fail
    if (!variants::isNull(company)) {
        query_->Close();
        query_->ParamByName(QStringLiteral("codigo_empresa")).setValue(company);
        query_->Open();
        drift::LatestDeviations latest;
        const TField* vehicle = query_->FieldByName(Vehicle);
        const TField* deviation = query_->FieldByName(QStringLiteral("DESVIO"));
        // Rows go in as the query sorts them, since the rule takes the first deviations of a
        // vehicle as its newest.
        for (query_->First(); !query_->Eof(); query_->Next())
            latest.Add(vehicle->Value().toLongLong(), deviation->AsFloat());
        query_->Close();
        vehicles_ = latest.Drifting(drift::ConfiguredThresholds());
    }
    MakeRoomForMarks();
}

void DriftMarks::MakeRoomForMarks() {
    // Widths start from the designed ones, not the current ones, so repeated searches don't add
    // up: a designed 100 is 120 while there are marks and 100 again once there are none.
    const int room = vehicles_.isEmpty() ? 0 : MarkRoom;
    band_.setWidth(bandWidth_ + room);
    column_.setWidth(columnWidth_ + room);
}

bool DriftMarks::Drifts(const QVariant& vehicle) const {
    return !variants::isNull(vehicle) && vehicles_.contains(vehicle.toLongLong());
}

QIcon DriftMarks::RowImage(int row) const {
    if (vehicles_.isEmpty())
        return {};
    const TField* vehicle = list_.FindField(Vehicle);
    return vehicle && Drifts(list_.RowValue(row, vehicle->Index())) ? Icon() : QIcon();
}

QIcon DriftMarks::Icon() {
    // Drawn at the first call and shared by later ones; a pixmap needs the GUI application to
    // exist by then.
    static const QIcon icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath triangle;
        triangle.moveTo(8, 1.5);
        triangle.lineTo(15, 14.5);
        triangle.lineTo(1, 14.5);
        triangle.closeSubpath();
        painter.setPen(QPen(QColor(0x9a, 0x52, 0x00), 1.0));
        painter.setBrush(QColor(0xf2, 0x8c, 0x1c));
        painter.drawPath(triangle);
        painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        painter.drawPoint(QPointF(8, 12.2));
        return QIcon(pixmap);
    }();
    return icon;
}
