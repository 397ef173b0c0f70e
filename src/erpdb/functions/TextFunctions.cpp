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
        throw OracleError(argumentOutOfRangeText);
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

// TRIM(s), or TRIM(s, character, side) for TRIM(LEADING c FROM s): side 1 is leading,
// 2 trailing, 3 both; the character must be one.
Value trim(const Arguments& a) {
    if (a.count() == 1)
        return trimmed(a, true, true);
    const auto set = a.text(1);
    if (set && charactersOf(*set).size() != 1)
        throw OracleError("ORA-30001: trim set should have only one character");
    const qint64 side = a.count() > 2 ? a.integer(2).value_or(3) : 3;
    return trimmed(a, side != 2, side != 1);
}

Value ltrim(const Arguments& a) { return trimmed(a, true, false); }
Value rtrim(const Arguments& a) { return trimmed(a, false, true); }

// Words are runs of letters and digits: each starts upper case, the rest is lower case.
Value initcap(const Arguments& a) {
    const auto text = a.text(0);
    if (!text)
        return {};
    Characters characters = charactersOf(*text);
    bool inWord = false;
    for (char32_t& c : characters) {
        c = inWord ? lowerOf(c) : upperOf(c);
        inWord = QChar::isLetterOrNumber(c);
    }
    return textOf(characters);
}

// Each character of `from` becomes the character at its place in `to`, or goes when
// `to` is shorter; the first place of a repeated character counts.
Value translate(const Arguments& a) {
    const auto text = a.text(0);
    const auto from = a.text(1);
    const auto to = a.text(2);
    if (!text || !from || !to)
        return {};
    const Characters sought = charactersOf(*from);
    const Characters replacements = charactersOf(*to);
    Characters result;
    for (const char32_t c : charactersOf(*text)) {
        const auto place = sought.find(c);
        if (place == Characters::npos)
            result += c;
        else if (place < replacements.size())
            result += replacements[place];
    }
    return textOf(result);
}

// The database character set is UTF-8: a character's code is its UTF-8 bytes read as
// one number, as Oracle answers for a UTF-8 database (ASCII('ç') is 50087).
Value ascii(const Arguments& a) {
    const auto text = a.text(0);
    if (!text)
        return {};
    const QByteArray bytes = textOf(charactersOf(*text).substr(0, 1)).toUtf8();
    qint64 code = 0;
    for (const char byte : bytes)
        code = code * 256 + quint8(byte);
    return code;
}

// The character whose UTF-8 bytes make the number; a number that is no character of
// UTF-8 is refused rather than answered with broken text.
Value chr(const Arguments& a) {
    const auto code = a.integer(0);
    if (!code)
        return {};
    if (*code < 0 || *code > 0xFFFFFFFF)
        throw OracleError(argumentOutOfRangeText);
    QByteArray bytes;
    for (qint64 rest = *code; rest > 0; rest /= 256)
        bytes.prepend(char(rest % 256));
    if (bytes.isEmpty())
        bytes.append('\0');
    const QString text = QString::fromUtf8(bytes);
    if (charactersOf(text).size() != 1 || text.toUtf8() != bytes)
        throw OracleError(argumentOutOfRangeText);
    return text;
}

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
    {"ora_trim", 1, 3, true, entryPoint<trim>},
    {"ora_ltrim", 1, 2, true, entryPoint<ltrim>},
    {"ora_rtrim", 1, 2, true, entryPoint<rtrim>},
    {"ora_initcap", 1, 1, true, entryPoint<initcap>},
    {"ora_translate", 3, 3, true, entryPoint<translate>},
    {"ora_ascii", 1, 1, true, entryPoint<ascii>},
    {"ora_chr", 1, 1, true, entryPoint<chr>},
};

}  // namespace

std::span<const FunctionDefinition> textFunctions() { return kFunctions; }

}  // namespace erpdb
