#include "FormatSettings.h"

#include <QLocale>

namespace {

// Qt writes the system's short date as e.g. "M/d/yy" or "dd.MM.yyyy"; the settings keep
// only day, month and year letters in lower case and one separator character.
QChar separatorOf(const QString& qtFormat) {
    for (QChar c : qtFormat)
        if (!c.isLetter()) return c;
    return u'/';
}

QString shortDateFormatOf(const QString& qtFormat, QChar separator) {
    QString result;
    for (QChar c : qtFormat) {
        const QChar lower = c.toLower();
        if (lower == u'd' || lower == u'm' || lower == u'y')
            result += lower;
        else if (c == separator)
            result += u'/';
    }
    return result.isEmpty() ? QStringLiteral("dd/mm/yyyy") : result;
}

TFormatSettings fromSystem() {
    const QLocale locale = QLocale::system();
    TFormatSettings settings;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    if (decimal.size() == 1) settings.DecimalSeparator = decimal.front();
    if (group.size() == 1) settings.ThousandSeparator = group.front();
    const QString qtFormat = locale.dateFormat(QLocale::ShortFormat);
    settings.DateSeparator = separatorOf(qtFormat);
    settings.ShortDateFormat = shortDateFormatOf(qtFormat, settings.DateSeparator);
    return settings;
}

}  // namespace

TFormatSettings& FormatSettings() {
    static TFormatSettings settings = fromSystem();
    return settings;
}

void LoadFormatSettingsFromSystem() { FormatSettings() = fromSystem(); }
