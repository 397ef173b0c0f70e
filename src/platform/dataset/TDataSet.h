#pragma once

#include "DataRow.h"
#include "DataSetTypes.h"
#include "TFields.h"
#include "UpdateCache.h"
#include "db/Connection.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class TDataSource;

// The record set behind a query: open and closed states, fields, navigation, editing,
// cached updates, events, and the notifications grids and data-aware controls follow
// through TDataSource. Rows come from the cursor of the derived class on demand, a chunk
// at a time, so opening a large result reads only its first rows.
//
// An exception thrown by an event handler goes on to whoever called the operation.
class TDataSet : public QObject {
    Q_OBJECT

public:
    using Event = std::function<void(TDataSet*)>;

    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void setActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }

    TFields& Fields() { return fields_; }
    int FieldCount() const { return fields_.Count(); }
    TField* FindField(const QString& name) const { return fields_.FindField(name); }
    // Raises EDatabaseError naming the field when the dataset has none of that name.
    TField* FieldByName(const QString& name) const { return fields_.FieldByName(name); }

    // Moving through the records. Moving away from a record being edited posts it when a
    // field was written, and cancels it otherwise.
    void First();
    void Next();
    void Prior();
    void Last();
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return rows_.empty(); }
    int RecNo() const { return current_ + 1; }
    int RecordCount();  // reads the whole result first
    // Moves to the first record whose fields ("A;B") hold the values (one value, or a
    // QVariantList with one per field). Exact match unless the options say otherwise;
    // loPartialKey compares the start of texts. Returns false and stays put when none does.
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = {});

    // Rows for a grid, by 0-based index, without moving the current record.
    int RowCount() const { return int(rows_.size()); }  // rows held so far
    bool CanFetchMore() const { return cursorOpen_; }
    int FetchMore(int count);  // reads up to `count` more rows; returns how many came
    int FetchChunkSize() const { return chunkSize_; }
    void setFetchChunkSize(int rows) { chunkSize_ = qMax(1, rows); }
    QVariant RowValue(int row, int field) const;
    int CurrentRow() const { return current_; }  // -1 when there is none
    void MoveTo(int row);
    // While disabled (nested calls count), moving to another row is not shown by the dataset's
    // controls, a form's grid and editors: a report reading every row leaves them as they
    // are. Enabling again shows the row the dataset is on, once, when it is not the row it
    // was on when disabled.
    void DisableControls();
    void EnableControls();

    // Editing. A dataset accepts changes when CanModify() says so; otherwise Insert, Append,
    // Edit and Delete raise EDatabaseError.
    virtual bool CanModify() const { return cachedUpdates_; }
    void Insert();  // a new empty record before the current one
    void Append();  // a new empty record after the last one
    void Edit();    // on an empty dataset, inserts
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return modified_; }  // a field was written since Edit or Insert

    // Cached updates: Post and Delete keep the change here until ApplyUpdates runs the
    // update statements; CommitUpdates then forgets them, CancelUpdates undoes them.
    bool CachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool cached);
    bool UpdatesPending() const { return cache_.Pending(); }
    TUpdateStatus UpdateStatus() const;
    // Runs the statement of every cached row, in the order the rows were first changed. A
    // failure raises the server's error and leaves the cache and the rows as they were, so
    // a later ApplyUpdates tries again.
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();

    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, OnNewRecord;
    Event BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, AfterScroll;

protected:
    // The cursor of the derived class. OpenCursor runs the statement and returns the
    // columns of its result; FetchRow reads the next row, false at the end; CloseCursor
    // releases everything OpenCursor took.
    virtual QList<db::Column> OpenCursor() = 0;
    virtual bool FetchRow(QList<QVariant>& values) = 0;
    virtual void CloseCursor() = 0;
    // Writes the active record to the server; the fields read the row being applied.
    virtual void ApplyRowUpdate(TUpdateKind kind);

    // A derived class calls this first in its destructor: data sources let go, and the
    // dataset closes without running its events.
    void Destroying();

private:
    friend class TField;
    friend class TDataSource;
    class ResetScope;

    QVariant ActiveValue(int field) const;
    QVariant ActiveOldValue(int field) const;
    void SetActiveValue(int field, const QVariant& value);
    DataRow* activeRow() const;

    void activate();
    void deactivate();
    void createFields(const QList<db::Column>& columns, const std::vector<QList<QVariant>>& firstRows);
    std::vector<QList<QVariant>> readRows(int count);
    void appendRows(std::vector<QList<QVariant>> rows);
    void fetchAll();

    void checkActive() const;
    void checkCanModify() const;
    void checkBrowseMode();
    void scrollTo(int row, bool bof, bool eof);
    void beginInsertAppend(bool atEnd);
    void insertNewRow(int index);
    void removeCurrentRow();
    void restoreEditedRow();
    void endEdit();
    void setState(TDataSetState state);
    void clearBlobModified();
    void fire(const Event& event);

    void addSource(TDataSource* source);
    void removeSource(TDataSource* source);
    template <typename Signal, typename... Args>
    void notify(Signal signal, Args... args);

    TDataSetState state_ = dsInactive;
    TFields fields_;
    std::vector<DataRowPtr> rows_;
    UpdateCache cache_;
    int current_ = -1;
    int controlsDisabled_ = 0;
    int rowControlsShow_ = -1;  // while they are disabled
    bool bof_ = true;
    bool eof_ = true;
    bool cursorOpen_ = false;
    qint64 fetched_ = 0;
    int chunkSize_ = 100;
    bool cachedUpdates_ = false;
    bool modified_ = false;
    QList<QVariant> editBackup_;
    DataRow* applyRow_ = nullptr;
    bool destroying_ = false;
    QList<QPointer<TDataSource>> sources_;
};
