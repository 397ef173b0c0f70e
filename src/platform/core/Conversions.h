#pragma once

#include "DateTime.h"
#include <QString>

// Number and date texts under the process-wide format settings.

// The shortest general decimal form with up to 15 significant digits: fixed notation
// while the integer part has at most 15 digits and the value is at least 0.00001,
// scientific ("1E20", "1,5E-6") otherwise; trailing zeros dropped; the decimal
// separator of the format settings.
QString FloatToStr(double value);

// a - b as decimal numbers subtract, not binary ones: -16.3 - -17.2 is 0.9, not
// 0.8999999999999986. The difference has the decimals of the operand with more of them (each
// read in its shortest exact form); beyond 15 of them, the binary difference to 15
// significant digits.
double DecimalDifference(double a, double b);

// Reads a number written with the format settings' decimal separator (blanks around it
// allowed). Raises EConvertError for anything else.
double StrToFloat(const QString& text);
// A number in a display format such as "0.0 ºC", "#,##0.00" or "Total:,0": the zeros after
// the point give the decimals, a comma among or just before the digit places asks for
// thousands separators, the rest is written as it stands.
QString FormatFloat(const QString& format, double value);
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToInt(const QString& text, int& value);

// Dates with the short date format and date separator of the format settings.
QString DateToStr(TDateTime value);
QString DateTimeToStr(TDateTime value);  // date, and "hh:mm:ss" when the time is not midnight
// Raises EConvertError when the text is not a valid date in the short date format.
TDateTime StrToDate(const QString& text);
