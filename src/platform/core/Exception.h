#pragma once

#include <QString>
#include <exception>
#include <string>
#include <utility>

// The error types of the whole system. Every error the system raises on purpose is an
// Exception; the event binding of platform/ui turns any of them into a report (or, for
// EAbort, into nothing) before it could reach Qt's event loop.

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// The silent abort: a screen raises it after it has shown its own message; it ends the
// current command and nobody reports it.
class EAbort : public Exception {
public:
    EAbort();
};

// An error of the database server, carrying the server's own text (for the embedded
// engine an Oracle-style "ORA-nnnnn: ..." text). ErrorCode is the number after "ORA-",
// or 0 when the text has none.
class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(QString serverText, int errorCode = 0);
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

// A value that cannot be converted to the type asked for ("abc" read as a number).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Raises the silent abort.
[[noreturn]] void Abort();

// Runs `step` and answers the text of the error it raised, empty when it ran to its end: for
// callers that report an error themselves rather than raise it on.
template <class Step>
QString ErrorTextOf(Step&& step) noexcept {
    try {
        std::forward<Step>(step)();
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}
