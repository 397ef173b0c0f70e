// Oracle's date functions over day numbers.
#include "DateFormat.h"
#include "FunctionCall.h"
#include "erpdb/Session.h"

namespace erpdb {

namespace {

Value dateText(const Arguments& a) {
    const auto date = a.date(0);
    return date ? formatDate(*date, a.session().dateFormat) : Value();
}

Value toCharDate(const Arguments& a) {
    const auto date = a.date(0);
    const auto format = a.text(1);
    return date && format ? formatDate(*date, *format) : Value();
}

// Without a format, or with a NULL one, the text is read in the session's date format.
Value toDate(const Arguments& a) {
    const auto text = a.text(0);
    if (!text)
        return {};
    const auto format = a.count() > 1 ? a.text(1) : std::nullopt;
    return parseDate(*text, format.value_or(a.session().dateFormat), a.session());
}

Value truncDate(const Arguments& a) {
    const auto date = a.date(0);
    return date ? truncatedToDay(*date) : Value();
}

Value sysdate(const Arguments& a) { return serverNow(a.session()); }

constexpr FunctionDefinition kFunctions[] = {
    {"ora_date_text", 1, 1, true, entryPoint<dateText>},
    {"ora_to_char_date", 2, 2, true, entryPoint<toCharDate>},
    {"ora_to_date", 1, 2, true, entryPoint<toDate>},
    {"ora_trunc_date", 1, 1, true, entryPoint<truncDate>},
    {"ora_sysdate", 0, 0, false, entryPoint<sysdate>},
};

}  // namespace

std::span<const FunctionDefinition> dateFunctions() { return kFunctions; }

}  // namespace erpdb
