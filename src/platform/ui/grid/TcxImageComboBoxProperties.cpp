#include "TcxImageComboBoxProperties.h"

#include "TImageList.h"
#include "platform/dataset/Variants.h"

namespace {

bool isNumber(const QVariant& value) {
    const auto type = variants::typeOf(value);
    return type == ftFloat || type == ftInteger;
}

bool sameValue(const QVariant& a, const QVariant& b) {
    if (variants::isNull(a) || variants::isNull(b)) return variants::isNull(a) && variants::isNull(b);
    if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
    return variants::toText(a) == variants::toText(b);
}

}  // namespace

void TcxImageComboBoxProperties::setImages(TImageList* images) {
    images_ = images;
    Changed();
}

void TcxImageComboBoxProperties::AddItem(const QVariant& value, int imageIndex) {
    items_.append({value, imageIndex});
    Changed();
}

int TcxImageComboBoxProperties::ImageIndexOf(const QVariant& value) const {
    for (const TcxImageComboBoxItem& item : items_)
        if (sameValue(item.Value, value)) return item.ImageIndex;
    return -1;
}

QString TcxImageComboBoxProperties::DisplayText(const QVariant&, TFieldType) const { return {}; }

QIcon TcxImageComboBoxProperties::Image(const QVariant& value) const {
    return images_ ? images_->Image(ImageIndexOf(value)) : QIcon();
}

Qt::Alignment TcxImageComboBoxProperties::Alignment(TFieldType) const { return Qt::AlignCenter; }
