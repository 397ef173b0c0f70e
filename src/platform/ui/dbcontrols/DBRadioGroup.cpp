/*
 * Translates between field values and item positions: DataChange finds the item for the field's
 * value, and ItemPicked writes the value of the picked item.
 */
#include "platform/ui/dbcontrols/DBRadioGroup.h"

#include "platform/dataset/TField.h"
#include "platform/dataset/Variants.h"

namespace {

bool isNumber(const QVariant& value) {
    const TFieldType type = variants::typeOf(value);
    return type == ftFloat || type == ftInteger;
}

bool sameValue(const QVariant& a, const QVariant& b) {
    // An integer 2 thus matches an item value of 2.0, whatever their texts look like.
    if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
    return variants::toText(a) == variants::toText(b);
}

}  // namespace

TcxDBRadioGroup::TcxDBRadioGroup(QWidget* parent) : TcxRadioGroup(parent), FieldBinding(this) {}

void TcxDBRadioGroup::DataChange() { setItemIndex(ItemOf(Field() ? Field()->Value() : QVariant())); }

int TcxDBRadioGroup::ItemOf(const QVariant& value) const {
    if (variants::isNull(value)) return -1;
    for (int i = 0; i < ItemCount(); ++i)
        if (sameValue(ItemValue(i), value)) return i;
    return -1;
}

void TcxDBRadioGroup::ItemPicked(int index) {
    // The clicked button is already checked here, so a refusal or an error in BeginEdit leaves the
    // group showing the field.
    DataChange();  // the field's own item until the record may change
    if (!BeginEdit()) return;
    Field()->setValue(ItemValue(index));
    TcxRadioGroup::ItemPicked(index);
}
