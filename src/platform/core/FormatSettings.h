#pragma once

#include <QChar>
#include <QString>

// Process-wide format settings: the separators and the short date format every
// conversion between numbers or dates and text uses unless told otherwise. They start
// from the system locale; tests and the start-up code set them explicitly.
struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    // Day, month and year letters as the system writes them: "dd/mm/yyyy", where each
    // '/' stands for DateSeparator.
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
};

TFormatSettings& FormatSettings();
// Resets the process-wide settings to what the system locale says.
void LoadFormatSettingsFromSystem();
