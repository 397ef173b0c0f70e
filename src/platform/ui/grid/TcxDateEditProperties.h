#pragma once

#include "TcxCustomEditProperties.h"

// A date column: the day in the short date format of the format settings, no time.
class TcxDateEditProperties : public TcxCustomEditProperties {
public:
    QString DisplayText(const QVariant& value, TFieldType type) const override;
};
