#include "TDataSet.h"

#include "TDataSource.h"
#include "Variants.h"
#include "platform/core/Exception.h"

#include <QScopeGuard>
#include <algorithm>
#include <limits>

namespace {

TFieldType fieldTypeOf(db::ColumnType type) {
    switch (type) {
    case db::ColumnType::Number: return ftFloat;
    case db::ColumnType::Text: return ftString;
    case db::ColumnType::Date: return ftDateTime;
    case db::ColumnType::Clob: return ftMemo;
    case db::ColumnType::Blob: return ftBlob;
    case db::ColumnType::Unknown: break;
    }
    return ftUnknown;
}

// A column whose type the server did not report takes the kind of its first value.
TFieldType guessFieldType(const std::vector<QList<QVariant>>& rows, int column) {
    for (const QList<QVariant>& row : rows) {
        const TFieldType type = variants::typeOf(row.value(column));
        if (type == ftInteger) return ftFloat;
        if (type != ftUnknown) return type;
    }
    return ftString;
}

TUpdateKind updateKindOf(TUpdateStatus status) {
    switch (status) {
    case usInserted: return ukInsert;
    case usDeleted: return ukDelete;
    default: return ukModify;
    }
}

bool sameDateTime(const QVariant& a, const QVariant& b) {
    return datetime::toQDateTime(variants::toDateTime(a)) == datetime::toQDateTime(variants::toDateTime(b));
}

bool keyMatches(const TField& field, const QVariant& stored, const QVariant& wanted, TLocateOptions options) {
    if (variants::isNull(wanted)) return stored.isNull();
    if (stored.isNull()) return false;
    switch (field.DataType()) {
    case ftFloat:
    case ftInteger:
        return variants::toFloat(stored) == variants::toFloat(wanted);
    case ftDateTime:
        return sameDateTime(stored, wanted);
    default: {
        const Qt::CaseSensitivity cs = options & loCaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString text = variants::toText(stored);
        const QString key = variants::toText(wanted);
        return options & loPartialKey ? text.startsWith(key, cs) : text.compare(key, cs) == 0;
    }
    }
}

}  // namespace

template <typename Signal, typename... Args>
void TDataSet::notify(Signal signal, Args... args) {
    for (const QPointer<TDataSource>& source : QList(sources_))
        if (source && source->Enabled()) (source.data()->*signal)(args...);
}

// Tells the data sources that everything they show is about to change, and that it has.
class TDataSet::ResetScope {
public:
    explicit ResetScope(TDataSet& dataSet) : dataSet_(dataSet) { dataSet_.notify(&TDataSource::dataSetAboutToChange); }
    ~ResetScope() { dataSet_.notify(&TDataSource::dataSetChanged); }
    ResetScope(const ResetScope&) = delete;
    ResetScope& operator=(const ResetScope&) = delete;

private:
    TDataSet& dataSet_;
};

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

TDataSet::~TDataSet() = default;

void TDataSet::Destroying() {
    destroying_ = true;
    for (const QPointer<TDataSource>& source : QList(sources_))
        if (source) source->setDataSet(nullptr);
    Close();
}

// ---- opening and closing

void TDataSet::Open() {
    if (Active()) return;
    fire(BeforeOpen);
    {
        ResetScope reset(*this);
        activate();
    }
    fire(AfterOpen);
    if (!IsEmpty()) fire(AfterScroll);
}

void TDataSet::Close() {
    if (!Active()) return;
    if (!destroying_) fire(BeforeClose);
    {
        ResetScope reset(*this);
        deactivate();
    }
    if (!destroying_) fire(AfterClose);
}

void TDataSet::activate() {
    const QList<db::Column> columns = OpenCursor();
    cursorOpen_ = true;
    try {
        std::vector<QList<QVariant>> firstRows = readRows(chunkSize_);
        createFields(columns, firstRows);
        appendRows(std::move(firstRows));
    } catch (...) {
        deactivate();
        throw;
    }
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    setState(dsBrowse);
}

void TDataSet::deactivate() {
    CloseCursor();
    cursorOpen_ = false;
    fetched_ = 0;
    rows_.clear();
    cache_.Clear();
    fields_.Clear();
    current_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    editBackup_.clear();
    setState(dsInactive);
}

void TDataSet::createFields(const QList<db::Column>& columns, const std::vector<QList<QVariant>>& firstRows) {
    for (int i = 0; i < columns.size(); ++i) {
        const db::Column& column = columns[i];
        TFieldType type = fieldTypeOf(column.type);
        if (type == ftUnknown) type = guessFieldType(firstRows, i);
        fields_.Add(std::make_unique<TField>(this, i, column.name, type, type == ftString ? column.size : 0));
    }
}

// ---- fetching

std::vector<QList<QVariant>> TDataSet::readRows(int count) {
    std::vector<QList<QVariant>> rows;
    QList<QVariant> values;
    while (cursorOpen_ && int(rows.size()) < count) {
        if (FetchRow(values))
            rows.push_back(values);
        else
            cursorOpen_ = false;
    }
    return rows;
}

void TDataSet::appendRows(std::vector<QList<QVariant>> rows) {
    rows_.reserve(rows_.size() + rows.size());
    for (QList<QVariant>& values : rows) {
        for (int i = 0; i < values.size() && i < fields_.Count(); ++i)
            values[i] = variants::coerce(values[i], fields_[i]->DataType());
        auto row = std::make_shared<DataRow>();
        row->original = values;
        row->values = std::move(values);
        row->fetchOrder = fetched_++;
        rows_.push_back(std::move(row));
    }
}

int TDataSet::FetchMore(int count) {
    if (!cursorOpen_) return 0;
    const int first = RowCount();
    appendRows(readRows(count));
    const int added = RowCount() - first;
    if (added > 0) notify(&TDataSource::rowsFetched, first, RowCount() - 1);
    return added;
}

void TDataSet::fetchAll() { FetchMore(std::numeric_limits<int>::max()); }

QVariant TDataSet::RowValue(int row, int field) const {
    if (row < 0 || row >= RowCount()) return QVariant();
    return rows_[row]->values.value(field);
}

// ---- navigation

void TDataSet::scrollTo(int row, bool bof, bool eof) {
    current_ = row;
    bof_ = bof;
    eof_ = eof;
    clearBlobModified();
    if (controlsDisabled_ == 0)
        notify(&TDataSource::currentRowChanged, current_);
    if (current_ >= 0) fire(AfterScroll);
}

void TDataSet::DisableControls() {
    if (controlsDisabled_++ == 0)
        rowControlsShow_ = current_;
}

void TDataSet::EnableControls() {
    if (controlsDisabled_ == 0 || --controlsDisabled_ > 0 || current_ == rowControlsShow_)
        return;
    notify(&TDataSource::currentRowChanged, current_);
}

void TDataSet::First() {
    checkBrowseMode();
    scrollTo(IsEmpty() ? -1 : 0, true, IsEmpty());
}

void TDataSet::Next() {
    checkBrowseMode();
    if (current_ + 1 >= RowCount()) FetchMore(chunkSize_);
    if (current_ + 1 < RowCount())
        scrollTo(current_ + 1, false, false);
    else
        eof_ = true;
}

void TDataSet::Prior() {
    checkBrowseMode();
    if (current_ > 0)
        scrollTo(current_ - 1, false, false);
    else
        bof_ = true;
}

void TDataSet::Last() {
    checkBrowseMode();
    fetchAll();
    scrollTo(RowCount() - 1, IsEmpty(), true);
}

void TDataSet::MoveTo(int row) {
    checkActive();
    // Leaving a new record that was never written removes it and shifts the rows after it,
    // so hold on to the target row itself rather than to its number.
    const DataRowPtr target = row >= 0 && row < RowCount() ? rows_[row] : nullptr;
    checkBrowseMode();
    if (target && (row >= RowCount() || rows_[row] != target)) {
        const auto found = std::find(rows_.begin(), rows_.end(), target);
        if (found != rows_.end())
            row = int(found - rows_.begin());
    }
    while (row >= RowCount() && CanFetchMore()) FetchMore(chunkSize_);
    if (row < 0 || row >= RowCount())
        throw EDatabaseError(QStringLiteral("Row %1 is out of range").arg(row));
    scrollTo(row, false, false);
}

int TDataSet::RecordCount() {
    checkActive();
    fetchAll();
    return RowCount();
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
    checkBrowseMode();
    QList<TField*> keys;
    for (const QString& name : keyFields.split(u';', Qt::SkipEmptyParts)) keys.append(FieldByName(name.trimmed()));
    const QVariantList values = keys.size() == 1 ? QVariantList{keyValues} : keyValues.toList();
    if (values.size() != keys.size())
        throw EDatabaseError(QStringLiteral("Locate needs one value for each of the fields %1").arg(keyFields));
    for (int row = 0; row < RowCount() || FetchMore(chunkSize_) > 0; ++row) {
        bool match = true;
        for (int k = 0; k < keys.size() && match; ++k)
            match = keyMatches(*keys[k], rows_[row]->values[keys[k]->Index()], values[k], options);
        if (match) {
            scrollTo(row, false, false);
            return true;
        }
    }
    return false;
}

// ---- editing

void TDataSet::checkActive() const {
    if (!Active()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::checkCanModify() const {
    if (!CanModify()) throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

// Controls write what the user typed first, so a change still in an edit box counts.
void TDataSet::checkBrowseMode() {
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    notify(&TDataSource::updateRecord);
    modified_ ? Post() : Cancel();
}

void TDataSet::Insert() { beginInsertAppend(false); }

void TDataSet::Append() { beginInsertAppend(true); }

void TDataSet::beginInsertAppend(bool atEnd) {
    checkActive();
    checkCanModify();
    checkBrowseMode();
    fire(BeforeInsert);
    if (atEnd) fetchAll();
    insertNewRow(atEnd ? RowCount() : qMax(current_, 0));
    fire(OnNewRecord);
    fire(AfterInsert);
    fire(AfterScroll);
}

void TDataSet::insertNewRow(int index) {
    auto row = std::make_shared<DataRow>();
    row->values = row->original = QList<QVariant>(fields_.Count());
    notify(&TDataSource::rowAboutToBeInserted, index);
    rows_.insert(rows_.begin() + index, std::move(row));
    notify(&TDataSource::rowInserted, index);
    current_ = index;
    bof_ = eof_ = false;
    clearBlobModified();
    notify(&TDataSource::currentRowChanged, current_);
    modified_ = false;
    setState(dsInsert);
}

void TDataSet::Edit() {
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    checkCanModify();
    if (IsEmpty()) {
        Insert();
        return;
    }
    fire(BeforeEdit);
    editBackup_ = rows_[current_]->values;
    modified_ = false;
    setState(dsEdit);
    fire(AfterEdit);
}

void TDataSet::Post() {
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    notify(&TDataSource::updateRecord);
    fire(BeforePost);
    const DataRowPtr row = rows_[current_];
    if (cachedUpdates_ && state_ == dsInsert) {
        cache_.RecordInsert(row);
    } else if (cachedUpdates_) {
        cache_.RecordModify(row);
    } else {
        ApplyRowUpdate(state_ == dsInsert ? ukInsert : ukModify);
        row->original = row->values;
    }
    endEdit();
    notify(&TDataSource::rowChanged, current_);
    fire(AfterPost);
}

void TDataSet::Cancel() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    fire(BeforeCancel);
    if (state_ == dsInsert)
        removeCurrentRow();
    else
        restoreEditedRow();
    endEdit();
    fire(AfterCancel);
}

void TDataSet::Delete() {
    checkActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    checkCanModify();
    if (IsEmpty()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    fire(BeforeDelete);
    if (state_ == dsEdit) {
        restoreEditedRow();
        endEdit();
    }
    if (cachedUpdates_)
        cache_.RecordDelete(rows_[current_]);
    else
        ApplyRowUpdate(ukDelete);
    removeCurrentRow();
    fire(AfterDelete);
    if (!IsEmpty()) fire(AfterScroll);
}

void TDataSet::removeCurrentRow() {
    const int index = current_;
    notify(&TDataSource::rowAboutToBeRemoved, index);
    rows_.erase(rows_.begin() + index);
    notify(&TDataSource::rowRemoved, index);
    current_ = qMin(index, RowCount() - 1);
    bof_ = eof_ = IsEmpty();
    clearBlobModified();
    notify(&TDataSource::currentRowChanged, current_);
}

void TDataSet::restoreEditedRow() {
    rows_[current_]->values = editBackup_;
    notify(&TDataSource::rowChanged, current_);
}

void TDataSet::endEdit() {
    editBackup_.clear();
    modified_ = false;
    clearBlobModified();
    setState(dsBrowse);
}

// ---- values through the fields

DataRow* TDataSet::activeRow() const {
    if (applyRow_) return applyRow_;
    return current_ >= 0 ? rows_[current_].get() : nullptr;
}

QVariant TDataSet::ActiveValue(int field) const {
    const DataRow* row = activeRow();
    return row ? row->values.value(field) : QVariant();
}

QVariant TDataSet::ActiveOldValue(int field) const {
    const DataRow* row = activeRow();
    return row ? row->original.value(field) : QVariant();
}

void TDataSet::SetActiveValue(int field, const QVariant& value) {
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    rows_[current_]->values[field] = value;
    modified_ = true;
    TField* target = fields_[field];
    if (target->IsBlob()) target->modified_ = true;
    notify(&TDataSource::fieldChanged, target);
}

void TDataSet::clearBlobModified() {
    for (int i = 0; i < fields_.Count(); ++i) fields_[i]->modified_ = false;
}

// ---- cached updates

void TDataSet::setCachedUpdates(bool cached) {
    if (cached == cachedUpdates_) return;
    if (!cached) CancelUpdates();
    cachedUpdates_ = cached;
}

TUpdateStatus TDataSet::UpdateStatus() const {
    const DataRow* row = activeRow();
    return row ? row->status : usUnmodified;
}

void TDataSet::ApplyRowUpdate(TUpdateKind) {
    throw EDatabaseError(QStringLiteral("Cannot apply updates: the dataset has no update object"));
}

void TDataSet::ApplyUpdates() {
    if (!Active()) return;
    checkBrowseMode();
    for (const DataRowPtr& row : cache_.Rows()) {
        applyRow_ = row.get();
        const auto restore = qScopeGuard([this] { applyRow_ = nullptr; });
        ApplyRowUpdate(updateKindOf(row->status));
    }
}

void TDataSet::CommitUpdates() { cache_.Commit(); }

void TDataSet::CancelUpdates() {
    if (!Active()) return;
    Cancel();
    if (!cache_.Pending()) return;
    ResetScope reset(*this);
    const DataRow* wasCurrent = activeRow();
    cache_.Cancel(rows_);
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [&](const DataRowPtr& row) { return row.get() == wasCurrent; });
    current_ = found != rows_.end() ? int(found - rows_.begin()) : qMin(current_, RowCount() - 1);
    bof_ = eof_ = IsEmpty();
}

// ---- state and notifications

void TDataSet::setState(TDataSetState state) {
    if (state == state_) return;
    state_ = state;
    notify(&TDataSource::stateChanged, state_);
}

void TDataSet::fire(const Event& event) {
    if (event) event(this);
}

void TDataSet::addSource(TDataSource* source) { sources_.append(source); }

void TDataSet::removeSource(TDataSource* source) { sources_.removeAll(source); }
