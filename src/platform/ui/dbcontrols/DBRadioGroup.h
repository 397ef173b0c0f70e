#pragma once

#include "platform/ui/dbcontrols/FieldBinding.h"
#include "platform/ui/dbcontrols/RadioGroup.h"

// A radio group bound to a field: the checked item is the one whose value equals the field's
// value (numbers compare as numbers, anything else as text; none is checked for null or a
// value no item has). Picking an item writes its value to the field, getting the record into
// edit state first as the data-aware edit box does; when the dataset cannot be modified the
// pick is refused and the group shows the field's value again. OnClick runs after the write.
class TcxDBRadioGroup : public TcxRadioGroup, public FieldBinding {
    Q_OBJECT

public:
    explicit TcxDBRadioGroup(QWidget* parent = nullptr);

protected:
    void DataChange() override;
    void ItemPicked(int index) override;

private:
    int ItemOf(const QVariant& value) const;
};
