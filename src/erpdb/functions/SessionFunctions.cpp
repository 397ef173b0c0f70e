// The functions that answer from the session: its user and its sequences.
#include "FunctionCall.h"
#include "OracleError.h"
#include "erpdb/Session.h"

namespace erpdb {

namespace {

Value user(const Arguments& a) { return a.session().user; }

Value sequenceValue(const Arguments& a, const std::function<qint64(const QString&)>& hook) {
    const auto name = a.text(0);
    if (!name || !hook)
        throw OracleError("ORA-02289: sequence does not exist");
    return hook(*name);
}

Value nextValue(const Arguments& a) { return sequenceValue(a, a.session().nextValue); }
Value currentValue(const Arguments& a) { return sequenceValue(a, a.session().currentValue); }

constexpr FunctionDefinition kFunctions[] = {
    {"ora_user", 0, 0, true, entryPoint<user>},
    {"ora_nextval", 1, 1, false, entryPoint<nextValue>},
    {"ora_currval", 1, 1, false, entryPoint<currentValue>},
};

}  // namespace

std::span<const FunctionDefinition> sessionFunctions() { return kFunctions; }

}  // namespace erpdb
