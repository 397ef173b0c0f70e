/*
 * Turns the change signals of a data source into the insert, remove, data and reset signals of a
 * Qt table model, and answers the views' reads straight from the dataset. rows_ is the count the
 * views have been told of, and it changes only between a begin call and its end call. While
 * resetting_ is set the other change handlers stand aside, because the end of the reset reads the
 * row count, current row and fields afresh. following_ spans resets, insertions and removals, and
 * holds back fetching. fetchMore only asks the dataset for rows; they are announced through
 * onRowsFetched.
 */
#include "DataSetModel.h"

#include "TcxCustomEditProperties.h"
#include "platform/dataset/TDataSet.h"
#include "platform/dataset/TDataSource.h"
#include "platform/ui/Guard.h"

#include <QIcon>
#include <QScopedValueRollback>

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

TDataSet* DataSetModel::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

void DataSetModel::setDataSource(TDataSource* source) {
    if (source == source_) return;
    // The reset opens before the source is swapped, so views hear of it while the old rows still
    // stand. If a reset is already open this call does nothing, and endFollowingReset below closes
    // it with the new source's rows.
    beginFollowingReset();
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    connectSource();
    endFollowingReset();
}

void DataSetModel::connectSource() {
    if (!source_) return;
    TDataSource* s = source_;
    connect(s, &TDataSource::dataSetAboutToChange, this, &DataSetModel::beginFollowingReset);
    connect(s, &TDataSource::dataSetChanged, this, &DataSetModel::endFollowingReset);
    connect(s, &TDataSource::rowsFetched, this, &DataSetModel::onRowsFetched);
    connect(s, &TDataSource::rowAboutToBeInserted, this, &DataSetModel::onRowAboutToBeInserted);
    connect(s, &TDataSource::rowInserted, this, &DataSetModel::onRowInserted);
    connect(s, &TDataSource::rowAboutToBeRemoved, this, &DataSetModel::onRowAboutToBeRemoved);
    connect(s, &TDataSource::rowRemoved, this, &DataSetModel::onRowRemoved);
    connect(s, &TDataSource::rowChanged, this, &DataSetModel::onRowChanged);
    connect(s, &TDataSource::fieldChanged, this, [this](TField* field) { onFieldChanged(field->Index()); });
    connect(s, &TDataSource::currentRowChanged, this, &DataSetModel::onCurrentRowChanged);
    connect(s, &TDataSource::stateChanged, this, &DataSetModel::onStateChanged);
    // A data source that goes away leaves nothing to show.
    connect(s, &QObject::destroyed, this, [this] {
        // source_ is a QPointer and already reads null when destroyed is emitted, so the reset
        // ends with no rows and unbound columns. If a reset was open, the first call does nothing
        // and the second closes it.
        beginFollowingReset();
        endFollowingReset();
    });
}

// ---- following the dataset

void DataSetModel::beginFollowingReset() {
    // A source switched off between the two halves of a change announces the whole change
    // again when it is switched on.
    if (resetting_) return;
    following_ = resetting_ = true;
    beginResetModel();
}

void DataSetModel::endFollowingReset() {
    if (!resetting_) return;
    TDataSet* dataSet = DataSet();
    rows_ = dataSet ? dataSet->RowCount() : 0;
    indicatorRow_ = dataSet && dataSet->CurrentRow() < rows_ ? dataSet->CurrentRow() : -1;
    // resetting_ is still true here, so columns set by a listener are only stored, and bindFields
    // then looks up their fields once.
    emit fieldsRebuilt();
    bindFields();
    // Cleared before endResetModel so that changes arriving from modelReset listeners are handled
    // again. following_ stays set until those listeners are done, which keeps the view from moving
    // the dataset or fetching meanwhile.
    resetting_ = false;
    endResetModel();
    following_ = false;
}

void DataSetModel::onRowsFetched(int first, int last) {
    if (resetting_) return;
    const QScopedValueRollback following(following_, true);
    beginInsertRows({}, first, last);
    // New rows join at the end: with 100 rows known, first 100 and last 149 make rows_ 150.
    rows_ = last + 1;
    endInsertRows();
}

void DataSetModel::onRowAboutToBeInserted(int row) {
    if (resetting_) return;
    following_ = true;
    beginInsertRows({}, row, row);
}

void DataSetModel::onRowInserted(int row) {
    if (resetting_) return;
    ++rows_;
    // The marker stays with its record: at row 5, an insertion at row 3 or 5 moves it to 6, one at
    // row 6 leaves it.
    if (indicatorRow_ >= row) ++indicatorRow_;
    endInsertRows();
    following_ = false;
}

void DataSetModel::onRowAboutToBeRemoved(int row) {
    if (resetting_) return;
    following_ = true;
    beginRemoveRows({}, row, row);
}

void DataSetModel::onRowRemoved(int row) {
    if (resetting_) return;
    --rows_;
    // With the marker at row 5, removing row 5 leaves no marker until the dataset reports a new
    // current row; removing row 3 moves it to 4.
    if (indicatorRow_ == row)
        indicatorRow_ = -1;
    else if (indicatorRow_ > row)
        --indicatorRow_;
    endRemoveRows();
    following_ = false;
}

void DataSetModel::onRowChanged(int row) {
    // Without columns the last column would be -1 and the index invalid, so there is nothing to
    // announce.
    if (resetting_ || row < 0 || row >= rows_ || columns_.isEmpty()) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataSetModel::onFieldChanged(int fieldIndex) {
    if (resetting_ || indicatorRow_ < 0) return;
    // A field change concerns the current record only. The loop does not stop at the first match,
    // since several columns may show the same field.
    for (int column = 0; column < bindings_.size(); ++column)
        if (bindings_[column].field == fieldIndex) emit dataChanged(index(indicatorRow_, column), index(indicatorRow_, column));
}

void DataSetModel::onCurrentRowChanged(int row) {
    if (resetting_) return;
    // A current row beyond those announced gets no marker, and listeners receive -1 for it as
    // well.
    updateIndicator(row < rows_ ? row : -1);
    emit currentRowChanged(indicatorRow_);
}

void DataSetModel::onStateChanged() {
    if (resetting_) return;
    // The row stays the same, but its marker text depends on the dataset's state, so the header
    // cell must be repainted.
    updateIndicator(indicatorRow_);
}

void DataSetModel::updateIndicator(int row) {
    const int old = indicatorRow_;
    indicatorRow_ = row;
    // The old marker row may lie outside the current count, so it is checked before its header is
    // repainted. When old and row are equal, only the next line emits.
    if (old >= 0 && old < rows_ && old != row) emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0) emit headerDataChanged(Qt::Vertical, row, row);
}

void DataSetModel::bindFields() {
    TDataSet* dataSet = DataSet();
    bindings_.clear();
    for (const Column& column : columns_) {
        const TField* field = dataSet ? dataSet->FindField(column.fieldName) : nullptr;
        // A column without a matching field still gets an entry, so bindings_ keeps the same
        // positions as columns_.
        bindings_.append(field ? Binding{field->Index(), field->DataType()} : Binding{});
    }
}

// ---- columns

void DataSetModel::setColumns(QList<Column> columns) {
    const auto sameField = [](const Column& a, const Column& b) {
        return a.fieldName.compare(b.fieldName, Qt::CaseInsensitive) == 0;
    };
    // Lengths are compared too, and case is ignored: "Plate" and "PLATE" count as the same field,
    // but a changed order does not.
    const bool sameFields = std::equal(columns.begin(), columns.end(), columns_.begin(), columns_.end(), sameField);
    if (resetting_) {
        columns_ = std::move(columns);  // bound when the reset ends
    } else if (!sameFields) {
        const QScopedValueRollback following(following_, true);
        beginResetModel();
        columns_ = std::move(columns);
        bindFields();
        endResetModel();
    } else {
        // The bindings stay valid here, because each position still shows the same field.
        columns_ = std::move(columns);
        if (columns_.isEmpty()) return;
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    }
}

// ---- reading

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

const TcxCustomEditProperties& DataSetModel::propertiesOf(int column) const {
    static const TcxCustomEditProperties plain;
    const TcxCustomEditProperties* properties = columns_[column].properties;
    // The properties are not owned, so they must live as long as a column points to them. Columns
    // without any share one plain instance.
    return properties ? *properties : plain;
}

QVariant DataSetModel::cellValue(const QModelIndex& index) const {
    // An unbound column has field -1 and yields an empty value without touching the dataset.
    const int field = bindings_[index.column()].field;
    return field >= 0 ? DataSet()->RowValue(index.row(), field) : QVariant();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const TcxCustomEditProperties& properties = propertiesOf(index.column());
    const TFieldType type = bindings_[index.column()].type;
    switch (role) {
    case Qt::DisplayRole:
        return properties.DisplayText(cellValue(index), type);
    case Qt::DecorationRole: {
        QIcon image = properties.Image(cellValue(index));
        const auto& rowImage = columns_[index.column()].rowImage;
        // The row's own image is asked for only when the properties give none for the value.
        if (image.isNull() && rowImage) image = rowImage(index.row());
        return image.isNull() ? QVariant() : QVariant(image);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(properties.Alignment(type));
    default:
        return {};
    }
}

QString DataSetModel::indicatorText() const {
    switch (DataSet() ? DataSet()->State() : dsInactive) {
    case dsInsert: return QStringLiteral("*");
    case dsEdit: return QStringLiteral("I");
    default: return QStringLiteral("\u25B6");
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount()) return {};
        if (role == Qt::DisplayRole) return columns_[section].caption;
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[section].headerAlignment);
        return {};
    }
    if (section < 0 || section >= rows_) return {};
    if (role == Qt::DisplayRole && section == indicatorRow_) return indicatorText();
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const {
    // Rows read through a switched-off source would never be announced, and rows read while
    // another change is being announced would interleave with it.
    const TDataSet* dataSet = DataSet();
    // DataSet() goes through source_, so a non-null dataset means source_ can be used here.
    return !parent.isValid() && !following_ && dataSet && source_->Enabled() && dataSet->CanFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    TDataSet* dataSet = DataSet();
    // No rows are counted here; rows_ grows when the source announces the rows read.
    RunGuarded(this, [dataSet] { dataSet->FetchMore(dataSet->FetchChunkSize()); });
}
