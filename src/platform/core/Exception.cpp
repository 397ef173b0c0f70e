#include "Exception.h"

Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted")) {}

EDatabaseError::EDatabaseError(QString serverText, int errorCode)
    : Exception(std::move(serverText)), errorCode_(errorCode) {}

void Abort() { throw EAbort(); }
