#pragma once

#include "DataSetTableView.h"
#include "TDBGridColumns.h"

#include <QFlags>
#include <functional>

class TField;

enum TDBGridOption {
    dgTitles = 0x1,          // the row of column titles
    dgIndicator = 0x2,       // the narrow column marking the current record
    dgColumnResize = 0x4,    // the user may drag column borders
    dgColLines = 0x8,        // lines between columns (and rows: the view draws both or none)
    dgRowLines = 0x10,
    dgTabs = 0x20,           // Tab moves between cells instead of leaving the grid
    dgRowSelect = 0x40,      // the whole current row is highlighted
    dgTitleClick = 0x80,     // a click on a title runs OnTitleClick
    dgTitleHotTrack = 0x100, // the title under the mouse is highlighted
};
Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridOptions)

// The plain data grid: the rows of a data source's dataset, one column per field unless
// columns are declared. The grid never edits a cell; ReadOnly is a flag the screens set and
// restore, nothing more.
class TDBGrid : public DataSetTableView {
    Q_OBJECT

public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }
    // The number of columns shown (hidden ones not counted).
    int FieldCount() const;

    // The index in Columns() of the current column.
    int SelectedIndex() const { return currentSection(); }
    void setSelectedIndex(int index);
    // The field of the current column; null while the dataset is closed.
    TField* SelectedField() const;

    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    TDBGridOptions Options() const { return options_; }
    void setOptions(TDBGridOptions options);

    std::function<void(TColumn* column)> OnTitleClick;

protected:
    void TitleClick(int section) override;
    void applyColumnLayout() override;

private:
    friend class TColumn;
    friend class TDBGridColumns;
    void columnsChanged();
    void rebuildFieldColumns();
    void userResizedColumn(int section, int oldSize, int newSize);

    TDBGridColumns columns_;
    TDBGridOptions options_;
    bool readOnly_ = false;
    bool applyingLayout_ = false;
};
