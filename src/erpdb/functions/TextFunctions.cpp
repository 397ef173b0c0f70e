// Oracle's character functions. They count characters, not bytes or UTF-16 units, and
// treat '' as NULL on the way in and on the way out.
#include "FunctionCall.h"
#include "OracleError.h"

#include <algorithm>
#include <string>

namespace erpdb {

namespace {

using Characters = std::u32string;

Characters charactersOf(const QString& text) { return text.toStdU32String(); }
QString textOf(const Characters& characters) { return QString::fromStdU32String(characters); }

// Oracle maps each character on its own, so the length never changes ('ß' stays 'ß').
QString mappedCase(const QString& text, char32_t (*map)(char32_t)) {
    Characters characters = charactersOf(text);
    std::transform(characters.begin(), characters.end(), characters.begin(), map);
    return textOf(characters);
}

char32_t upperOf(char32_t c) { return QChar::toUpper(c); }
char32_t lowerOf(char32_t c) { return QChar::toLower(c); }

Value upper(const Arguments& a) {
    const auto text = a.text(0);
    return text ? mappedCase(*text, upperOf) : Value();
}

Value lower(const Arguments& a) {
    const auto text = a.text(0);
    return text ? mappedCase(*text, lowerOf) : Value();
}

// a || b || ...: NULL counts as empty. Runs once per row for every chain of a list, so
// it joins the UTF-8 bytes SQLite holds and never makes a QString of a text.
Value concat(const Arguments& a) {
    std::string result;
    for (int i = 0; i < a.count(); ++i)
        a.appendText(i, result);
    return result;
}

Value length(const Arguments& a) {
    const auto text = a.text(0);
    return text ? Value(qint64(charactersOf(*text).size())) : Value();
}

// Position 0 counts as 1; a negative position counts from the end.
Value substr(const Arguments& a) {
    const auto text = a.text(0);
    const auto position = a.integer(1);
    if (!text || !position)
        return {};
    const Characters characters = charactersOf(*text);
    const auto size = qint64(characters.size());
    qint64 start = *position == 0 ? 1 : *position;
    if (start < 0)
        start += size + 1;
    if (start < 1 || start > size)
        return {};
    qint64 count = size - start + 1;
    if (a.count() > 2) {
        const auto length = a.integer(2);
        if (!length || *length < 1)
            return {};
        count = std::min(count, *length);
    }
    return textOf(characters.substr(std::size_t(start - 1), std::size_t(count)));
}

bool matchesAt(const Characters& text, const Characters& sought, qint64 index) {
    return text.compare(std::size_t(index), sought.size(), sought) == 0;
}

// A positive position searches forward from it, a negative one backward from that many
// characters before the end; matches may overlap.
qint64 occurrenceIndex(const Characters& text, const Characters& sought, qint64 position,
                       qint64 occurrence) {
    const qint64 lastStart = qint64(text.size()) - qint64(sought.size());
    if (position > 0) {
        for (qint64 i = position - 1; i <= lastStart; ++i)
            if (matchesAt(text, sought, i) && --occurrence == 0)
                return i + 1;
    } else if (position < 0) {
        for (qint64 i = std::min(lastStart, qint64(text.size()) + position); i >= 0; --i)
            if (matchesAt(text, sought, i) && --occurrence == 0)
                return i + 1;
    }
    return 0;
}

Value instr(const Arguments& a) {
    const auto text = a.text(0);
    const auto sought = a.text(1);
    const auto position = a.count() > 2 ? a.integer(2) : qint64(1);
    const auto occurrence = a.count() > 3 ? a.integer(3) : qint64(1);
    if (!text || !sought || !position || !occurrence)
        return {};
    if (*occurrence < 1)
        throw OracleError("ORA-01428: argument is out of range");
    return occurrenceIndex(charactersOf(*text), charactersOf(*sought), *position, *occurrence);
}

// A NULL or missing replacement removes what is sought; a NULL sought keeps the text.
Value replace(const Arguments& a) {
    auto text = a.text(0);
    if (!text)
        return {};
    const auto sought = a.text(1);
    if (!sought)
        return *text;
    const QString replacement = a.count() > 2 ? a.text(2).value_or(QString()) : QString();
    return text->replace(*sought, replacement);
}

// The longest text Oracle's VARCHAR2 holds; a wider pad would only waste memory.
constexpr qint64 kLongestText = 32767;

Value pad(const Arguments& a, bool onTheLeft) {
    const auto text = a.text(0);
    const auto width = a.integer(1);
    const auto filler = a.count() > 2 ? a.text(2) : QStringLiteral(" ");
    if (!text || !width || !filler || *width < 1)
        return {};
    const auto size = std::size_t(std::min(*width, kLongestText));
    const Characters characters = charactersOf(*text);
    if (characters.size() >= size)
        return textOf(characters.substr(0, size));
    const Characters fill = charactersOf(*filler);
    Characters padding;
    while (padding.size() + characters.size() < size)
        padding += fill;
    padding.resize(size - characters.size());
    return textOf(onTheLeft ? padding + characters : characters + padding);
}

Value rpad(const Arguments& a) { return pad(a, false); }
Value lpad(const Arguments& a) { return pad(a, true); }

// Removes the characters of a set (blanks unless given) from either end.
Value trimmed(const Arguments& a, bool leading, bool trailing) {
    const auto text = a.text(0);
    const auto set = a.count() > 1 ? a.text(1) : QStringLiteral(" ");
    if (!text || !set)
        return {};
    const Characters characters = charactersOf(*text);
    const Characters removed = charactersOf(*set);
    const auto begin = leading ? characters.find_first_not_of(removed) : 0;
    if (begin == Characters::npos)
        return {};
    const auto end = trailing ? characters.find_last_not_of(removed) + 1 : characters.size();
    return textOf(characters.substr(begin, end - begin));
}

Value trim(const Arguments& a) { return trimmed(a, true, true); }
Value ltrim(const Arguments& a) { return trimmed(a, true, false); }
Value rtrim(const Arguments& a) { return trimmed(a, false, true); }

constexpr FunctionDefinition kFunctions[] = {
    {"ora_concat", 2, -1, true, entryPoint<concat>},
    {"ora_upper", 1, 1, true, entryPoint<upper>},
    {"ora_lower", 1, 1, true, entryPoint<lower>},
    {"ora_length", 1, 1, true, entryPoint<length>},
    {"ora_substr", 2, 3, true, entryPoint<substr>},
    {"ora_instr", 2, 4, true, entryPoint<instr>},
    {"ora_replace", 2, 3, true, entryPoint<replace>},
    {"ora_rpad", 2, 3, true, entryPoint<rpad>},
    {"ora_lpad", 2, 3, true, entryPoint<lpad>},
    {"ora_trim", 1, 1, true, entryPoint<trim>},
    {"ora_ltrim", 1, 2, true, entryPoint<ltrim>},
    {"ora_rtrim", 1, 2, true, entryPoint<rtrim>},
};

}  // namespace

std::span<const FunctionDefinition> textFunctions() { return kFunctions; }

}  // namespace erpdb
