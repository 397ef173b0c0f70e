#pragma once

#include <QString>

class TDBGrid;
class TField;

// One column of a TDBGrid: the field it shows, its title, width and visibility.
class TColumn {
public:
    TColumn(TDBGrid* grid, int index);
    TColumn(const TColumn&) = delete;
    TColumn& operator=(const TColumn&) = delete;

    TDBGrid* Grid() const { return grid_; }
    int Index() const { return index_; }

    const QString& FieldName() const { return fieldName_; }
    void setFieldName(const QString& name);
    // The field of the grid's open dataset; null while it is closed or has no such field.
    TField* Field() const;

    // The title caption; the field name until one is set.
    QString Title() const { return title_.isNull() ? fieldName_ : title_; }
    void setTitle(const QString& caption);

    // In pixels. Until one is set, a width fitting the field's kind and size and the title.
    int Width() const;
    void setWidth(int width);

    bool Visible() const { return visible_; }
    void setVisible(bool visible);

private:
    friend class TDBGrid;
    int defaultWidth() const;

    TDBGrid* grid_;
    int index_;
    QString fieldName_;
    QString title_;
    int width_ = -1;  // -1: the default width
    bool visible_ = true;
};
