#pragma once

#include "Decimal.h"

#include <QString>
#include <QStringView>

namespace erpdb {

struct Session;

// TO_CHAR(number, format) with Oracle's number format elements 9, 0, D, G, '.', ',', the
// FM prefix and the sign elements S (first or last: '+' or '-') and MI (last: '-' or a
// blank). The text has one sign position before the first digit: a blank for a
// positive number, '-' for a negative one. A 9 prints a blank where the number has no
// digit yet; a 0 prints zeros from its position to the right; D and G are the session's
// decimal and group characters. The value is rounded half away from zero to the format's
// decimal places; when its whole part needs more digits than the format has, the text is
// a row of '#', one longer than the format. FM drops the blanks and the zeros that trail
// under a 9 after the decimal character. An element of any other kind raises ORA-01481.
QString formatNumber(const Decimal& value, QStringView format, const Session& session);

// TO_NUMBER(text, format): the text holds at most the format's digits on either side of
// its decimal character, group characters only among the whole digits, and the sign the
// format asks for (S: required, '+' or '-'; MI: a trailing '-'; otherwise a leading '-').
// Anything else raises ORA-01722; a format of other elements ORA-01481.
Decimal parseNumber(QStringView text, QStringView format, const Session& session);

}  // namespace erpdb
