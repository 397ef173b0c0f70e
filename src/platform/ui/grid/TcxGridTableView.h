#pragma once

#include "DataSetTableView.h"
#include "TcxGridColumn.h"
#include "TcxGridFooter.h"
#include "TcxGridStyleSheet.h"

#include <QList>
#include <QPointer>
#include <functional>

class TDataSet;
class TDataSource;
class TcxGridTableView;

// The data side of a view: the data source it shows.
class TcxGridDBDataController {
public:
    explicit TcxGridDBDataController(TcxGridTableView* view) : view_(view) {}
    TDataSource* DataSource() const;
    void setDataSource(TDataSource* source);
    TDataSet* DataSet() const;

private:
    TcxGridTableView* view_;
};

// The user's side of a view: the focused column (the column of the current cell).
class TcxGridTableController {
public:
    explicit TcxGridTableController(TcxGridTableView* view) : view_(view) {}
    // Null when the view shows no column.
    TcxGridColumn* FocusedColumn() const;
    void setFocusedColumn(TcxGridColumn* column);

private:
    TcxGridTableView* view_;
};

// The view never changes data; the flags say so for screens that state it.
struct TcxGridOptionsData {
    bool Editing = false;
    bool Inserting = false;
    bool Deleting = false;
};

// A grid view: declared columns over a data source, shown in a TcxGrid. Columns with
// ColumnAutoWidth share the whole width in proportion to their widths; otherwise each has
// its own width. Every view here is bound to data, so the data controller lives here.
class TcxGridTableView : public DataSetTableView {
    Q_OBJECT

public:
    ~TcxGridTableView() override;

    QString Name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }

    TcxGridDBDataController* DataController() { return &dataController_; }
    TcxGridTableController* Controller() { return &controller_; }
    TcxGridOptionsData& OptionsData() { return optionsData_; }

    int ColumnCount() const { return int(columns_.size()); }
    TcxGridColumn* Columns(int index) const { return columns_.at(index); }
    TcxGridColumn* CreateColumn();
    // Changes of the columns and bands between BeginUpdate and EndUpdate (nested calls count)
    // are laid out once, at the end: a form making forty columns lays its grid out once, not
    // at every property of every column. Until then the view shows the columns as they were.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    // The columns shown, in the order they appear from left to right.
    int VisibleColumnCount() const { return int(shown_.size()); }
    TcxGridColumn* VisibleColumns(int index) const { return shown_.at(index); }

    // The place of a shown column from the left (0-based), -1 when it is not shown.
    int VisibleColumnIndex(const TcxGridColumn* column) const { return sectionOf(column); }

    // The footer row with the summaries, made and shown on first use; null until then.
    TcxGridFooter* Footer();
    TcxGridFooter* FindFooter() const { return footer_; }

    bool ColumnAutoWidth() const { return columnAutoWidth_; }
    void setColumnAutoWidth(bool on);

    const TcxGridStyleSheet& Styles() const { return styles_; }
    void setStyles(const TcxGridStyleSheet& styles);

    std::function<void(TcxGridTableView* view, TcxGridColumn* column)> OnColumnHeaderClick;

protected:
    explicit TcxGridTableView(QWidget* parent);

    // The columns to show, left to right: the visible ones in their order.
    virtual QList<TcxGridColumn*> columnsInDisplayOrder() const;
    // The widths the shown columns ask for, before ColumnAutoWidth fits them to the view.
    virtual QList<int> designWidths() const;
    // Anything about the columns changed: what they show, their order, their widths.
    void rebuildColumns();
    // The widths scaled to add up to `total`, each rounded so that no pixel is lost.
    static QList<int> fittedWidths(const QList<int>& widths, int total);

    void TitleClick(int section) override;
    void applyColumnLayout() override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class TcxGridColumn;
    friend class TcxGridTableController;
    void columnDestroyed(TcxGridColumn* column);
    void applyStyles();
    void showSortOrder();
    int sectionOf(const TcxGridColumn* column) const { return int(shown_.indexOf(column)); }

    TcxGridDBDataController dataController_{this};
    TcxGridTableController controller_{this};
    TcxGridOptionsData optionsData_;
    QList<TcxGridColumn*> columns_;
    QList<TcxGridColumn*> shown_;
    bool columnAutoWidth_ = false;
    int updating_ = 0;
    bool rebuildPending_ = false;
    TcxGridStyleSheet styles_;
    QPointer<TcxGridFooter> footer_;
};
