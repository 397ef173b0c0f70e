#pragma once

#include "platform/ui/dbcontrols/FieldBinding.h"

#include <QLabel>

// A read-only display of a field's value as text, following the current record. The text is
// shown as it is, never read as markup.
class TDBText : public QLabel, public FieldBinding {
    Q_OBJECT

public:
    explicit TDBText(QWidget* parent = nullptr);

protected:
    void DataChange() override;
};
