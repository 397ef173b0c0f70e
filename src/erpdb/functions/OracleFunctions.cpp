#include "OracleFunctions.h"

#include "FunctionCall.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace erpdb {

void registerOracleFunctions(sqlite3* db, Session* session) {
    for (const auto table : {textFunctions(), numberFunctions(), dateFunctions(), sessionFunctions(),
                             mathFunctions()}) {
        for (const FunctionDefinition& f : table) {
            const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
            const bool anyNumber = f.maxArguments < 0;
            for (int arguments = anyNumber ? -1 : f.minArguments; arguments <= (anyNumber ? -1 : f.maxArguments);
                 ++arguments) {
                if (sqlite3_create_function_v2(db, f.name, arguments, flags, session, f.entry,
                                               nullptr, nullptr, nullptr) != SQLITE_OK)
                    throw std::runtime_error(std::string("cannot register ") + f.name + ": " +
                                             sqlite3_errmsg(db));
            }
        }
    }
    for (const AggregateDefinition& f : numberAggregates()) {
        if (sqlite3_create_function_v2(db, f.name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, session, nullptr, f.step,
                                       f.final, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("cannot register ") + f.name + ": " + sqlite3_errmsg(db));
    }
}

}  // namespace erpdb
