#pragma once

#include <QString>
#include <stdexcept>

namespace erpdb {

// An error with Oracle's own text, "ORA-nnnnn: message". The SQL functions throw it and
// hand the text to SQLite as the statement's error; the session's hooks throw it to fail
// a statement the same way. The text never carries a value the statement was given.
class OracleError : public std::runtime_error {
public:
    explicit OracleError(const char* text) : std::runtime_error(text) {}
    explicit OracleError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Texts raised by the functions and, for the same failures, by every driver.
inline constexpr const char* invalidNumberText = "ORA-01722: invalid number";
inline constexpr const char* divisorIsZeroText = "ORA-01476: divisor is equal to zero";
inline constexpr const char* argumentOutOfRangeText = "ORA-01428: argument is out of range";

}  // namespace erpdb
