#pragma once

#include "platform/core/Exception.h"

// Something the host was pointed at cannot be used: a file that is not a database of this
// system, a plug-in that does not load or lacks an export. The host says so in one line
// and ends with status 2, having changed nothing.
class UnusableInput : public Exception {
public:
    using Exception::Exception;
};
