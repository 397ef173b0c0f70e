#pragma once

#include "TcxCustomEditProperties.h"

#include <QList>
#include <QPointer>
#include <QVariant>

class TImageList;

// One value of an image combo and the image it shows.
struct TcxImageComboBoxItem {
    QVariant Value;
    int ImageIndex = -1;
};

// A column that shows, for each value it knows, an image of an image list, centred, and no
// text; a value without an item shows nothing. Numbers match by value (a field's 2.0 is the
// item 2), other values by their text.
class TcxImageComboBoxProperties : public TcxCustomEditProperties {
public:
    TImageList* Images() const { return images_; }
    void setImages(TImageList* images);

    const QList<TcxImageComboBoxItem>& Items() const { return items_; }
    void AddItem(const QVariant& value, int imageIndex);
    // The image index for `value`; -1 when no item has that value.
    int ImageIndexOf(const QVariant& value) const;

    QString DisplayText(const QVariant& value, TFieldType type) const override;
    QIcon Image(const QVariant& value) const override;
    Qt::Alignment Alignment(TFieldType type) const override;

private:
    QPointer<TImageList> images_;
    QList<TcxImageComboBoxItem> items_;
};
