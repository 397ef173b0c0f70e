#pragma once

#include "platform/core/FormatSettings.h"

// Sets the process-wide format settings for one test and puts the previous ones back.
class FormatSettingsScope {
public:
    explicit FormatSettingsScope(QChar decimal = u',', QChar thousand = u'.', QChar date = u'/',
                                 QString shortDate = QStringLiteral("dd/mm/yyyy"))
        : saved_(FormatSettings()) {
        FormatSettings().DecimalSeparator = decimal;
        FormatSettings().ThousandSeparator = thousand;
        FormatSettings().DateSeparator = date;
        FormatSettings().ShortDateFormat = std::move(shortDate);
    }
    ~FormatSettingsScope() { FormatSettings() = saved_; }
    FormatSettingsScope(const FormatSettingsScope&) = delete;
    FormatSettingsScope& operator=(const FormatSettingsScope&) = delete;

private:
    TFormatSettings saved_;
};
