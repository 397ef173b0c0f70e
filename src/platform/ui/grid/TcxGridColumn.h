#pragma once

#include "TcxCustomEditProperties.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class TField;
class TcxGridTableView;
class TcxGridColumn;

enum TcxDataSortOrder { soNone, soAscending, soDescending };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// The field a grid column shows.
class TcxGridItemDBDataBinding {
public:
    explicit TcxGridItemDBDataBinding(TcxGridColumn* column) : column_(column) {}

    const QString& FieldName() const { return fieldName_; }
    void setFieldName(const QString& name);
    // The field of the view's open dataset; null while it is closed or has no such field.
    TField* Field() const;

private:
    TcxGridColumn* column_;
    QString fieldName_;
};

// Where a column stands in a banded view: its band and its place inside the band. Views
// without bands ignore it.
class TcxGridBandedColumnPosition {
public:
    explicit TcxGridBandedColumnPosition(TcxGridColumn* column) : column_(column) {}

    int BandIndex() const { return bandIndex_; }
    void setBandIndex(int index);
    int ColIndex() const { return colIndex_; }
    void setColIndex(int index);

private:
    TcxGridColumn* column_;
    int bandIndex_ = 0;
    int colIndex_ = 0;
};

// One column of a grid view. It is a QObject child of its view, so a form finds it by name
// among its components.
class TcxGridColumn : public QObject {
    Q_OBJECT

public:
    ~TcxGridColumn() override;

    TcxGridTableView* GridView() const { return view_; }
    QString Name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    // The position among the view's columns, hidden ones included.
    int Index() const;

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);

    TcxGridItemDBDataBinding* DataBinding() { return &dataBinding_; }
    const TcxGridItemDBDataBinding* DataBinding() const { return &dataBinding_; }
    TcxGridBandedColumnPosition* Position() { return &position_; }
    const TcxGridBandedColumnPosition* Position() const { return &position_; }

    int Width() const { return width_; }
    void setWidth(int width);

    bool Visible() const { return visible_; }
    void setVisible(bool visible);

    // Shown by the header's sort mark; the view itself does not reorder rows.
    TcxDataSortOrder SortOrder() const { return sortOrder_; }
    void setSortOrder(TcxDataSortOrder order);

    TAlignment HeaderAlignmentHorz() const { return headerAlignment_; }
    void setHeaderAlignmentHorz(TAlignment alignment);

    // An image per row that the row's own value cannot give (a mark the form worked out
    // elsewhere), shown before the cell's text; asked for at each paint of a cell whose
    // properties show no image. No function, or a null icon, shows none.
    using TRowImage = std::function<QIcon(int row)>;
    const TRowImage& RowImage() const { return rowImage_; }
    void setRowImage(TRowImage rowImage);

    // How the column shows its values; plain text until another kind is chosen.
    TcxCustomEditProperties* Properties() const { return properties_.get(); }
    // Replaces the properties by new ones of kind P and returns them for setting up.
    template <class P>
    P* SetPropertiesClass();

private:
    friend class TcxGridTableView;
    friend class TcxGridItemDBDataBinding;
    friend class TcxGridBandedColumnPosition;
    friend class TcxCustomEditProperties;
    explicit TcxGridColumn(TcxGridTableView* view);
    void adoptProperties(std::unique_ptr<TcxCustomEditProperties> properties);
    // Anything the view shows of the column changed.
    void changed();

    TcxGridTableView* view_;
    QString caption_;
    TcxGridItemDBDataBinding dataBinding_{this};
    TcxGridBandedColumnPosition position_{this};
    int width_ = 64;
    bool visible_ = true;
    TcxDataSortOrder sortOrder_ = soNone;
    TAlignment headerAlignment_ = taLeftJustify;
    std::unique_ptr<TcxCustomEditProperties> properties_;
    TRowImage rowImage_;
};

template <class P>
P* TcxGridColumn::SetPropertiesClass() {
    auto properties = std::make_unique<P>();
    P* result = properties.get();
    adoptProperties(std::move(properties));
    return result;
}
