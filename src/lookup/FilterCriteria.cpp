#include "lookup/FilterCriteria.h"

#include "forms/ClauseMarkers.h"
#include "platform/core/Conversions.h"
#include "platform/core/FormatSettings.h"
#include "platform/dataset/SqlText.h"
#include "platform/dataset/TDataSet.h"
#include "platform/dataset/TField.h"

#include <QDate>

namespace {

constexpr QLatin1String Operators[] = {
    QLatin1String("CONTENDO"), QLatin1String("DENTRO"), QLatin1String("DIFERENTE"), QLatin1String("ENTRE"),
    QLatin1String("FINALIZADO"), QLatin1String("IGUAL"), QLatin1String("INICIADO"), QLatin1String("MAIOR"),
    QLatin1String("MAIOR IGUAL"), QLatin1String("MENOR"), QLatin1String("MENOR IGUAL"),
    QLatin1String("NULO"),
};

[[noreturn]] void Refuse(const QString& why) { throw ERefusedCriterion(why); }

// Leading and trailing blanks and control characters go; what is left may hold neither a
// control character (a line break would split the criterion's line) nor a marker line's
// text (a later filter or sort would cut the statement there).
QString CleanValue(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= u' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= u' ')
        --last;
    const QString value = text.mid(first, last - first);
    for (const QChar c : value)
        if (c.category() == QChar::Other_Control)
            Refuse(QStringLiteral("control character in a value"));
    if (value.contains(WhereMarker) || value.contains(OrderByMarker))
        Refuse(QStringLiteral("clause marker in a value"));
    return value;
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// An optional sign, digits, and optionally a point followed by digits, starting at `at`;
// returns the position after it, or -1.
qsizetype ScanNumber(const QString& text, qsizetype at) {
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    const qsizetype digits = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    if (at == digits)
        return -1;
    if (at < text.size() && text[at] == u'.') {
        const qsizetype fraction = ++at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        if (at == fraction)
            return -1;
    }
    return at;
}

// A text in single quotes, each quote inside it doubled, starting at `at`; returns the
// position after it, or -1.
qsizetype ScanQuotedText(const QString& text, qsizetype at) {
    if (at >= text.size() || text[at] != u'\'')
        return -1;
    for (++at; at < text.size(); ++at) {
        if (text[at] != u'\'')
            continue;
        if (at + 1 < text.size() && text[at + 1] == u'\'')
            ++at;
        else
            return at + 1;
    }
    return -1;
}

QString NumberText(const QString& text) {
    if (ScanNumber(text, 0) != text.size())
        Refuse(QStringLiteral("not a number: ") + text);
    return text;
}

QString DateLiteral(const QString& text) {
    QDate date;
    try {
        date = datetime::toDate(StrToDate(text));
    } catch (const EConvertError&) {
        throw EInvalidCriterionDate(text);
    }
    const auto digits = [](int number, int width) { return QString::number(number).rightJustified(width, u'0'); };
    const QChar separator = FormatSettings().DateSeparator;
    const QString written =
        digits(date.day(), 2) + separator + digits(date.month(), 2) + separator + digits(date.year(), 4);
    return QStringLiteral("TO_DATE(") + SqlStringLiteral(written) + QStringLiteral(", 'DD-MM-YYYY')");
}

// The value as a literal of the field's type; only a plain text field takes text, only a
// date-time field a date, and every other type a number.
QString Literal(const TField& field, const QString& text) {
    switch (field.DataType()) {
    case ftString: return SqlStringLiteral(text);
    case ftDateTime: return DateLiteral(text);
    default: return NumberText(text);
    }
}

// The LIKE pattern: the typed text found as typed, so its own % and _ are escaped. Fields
// other than text take the pattern as their literal, which a date or number refuses.
QString LikePattern(const TField& field, const QString& before, const QString& value, const QString& after) {
    if (field.DataType() != ftString)
        return Literal(field, before + value + after);
    if (!value.contains(u'%') && !value.contains(u'_'))
        return SqlStringLiteral(before + value + after);
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return SqlStringLiteral(before + escaped + after) + QStringLiteral(" ESCAPE '\\'");
}

// Numbers and quoted texts separated by commas, blanks allowed around each.
QString ListText(const QString& text) {
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && text[at] == u' ')
            ++at;
    };
    for (;;) {
        skipBlanks();
        at = at < text.size() && text[at] == u'\'' ? ScanQuotedText(text, at) : ScanNumber(text, at);
        if (at < 0)
            Refuse(QStringLiteral("not a list: ") + text);
        skipBlanks();
        if (at == text.size())
            return text;
        if (text[at] != u',')
            Refuse(QStringLiteral("not a list: ") + text);
        ++at;
    }
}

QString ConnectorWord(const QString& conector) {
    if (conector == u"E")
        return QStringLiteral("AND");
    if (conector == u"OU")
        return QStringLiteral("OR");
    Refuse(QStringLiteral("unknown connector: ") + conector);
}

struct OperatorText {
    QString sql;
    QString value;
};

// The values are cleaned only where the operator uses them.
OperatorText OperatorAndValue(const QString& item, const TField& field, const FilterCriterion& criterion) {
    const auto value1 = [&] { return CleanValue(criterion.Valor1); };
    const auto literal1 = [&] { return Literal(field, value1()); };
    if (item == u"IGUAL") return {QStringLiteral("="), literal1()};
    if (item == u"DIFERENTE") return {QStringLiteral("<>"), literal1()};
    if (item == u"MAIOR") return {QStringLiteral(">"), literal1()};
    if (item == u"MAIOR IGUAL") return {QStringLiteral(">="), literal1()};
    if (item == u"MENOR") return {QStringLiteral("<"), literal1()};
    if (item == u"MENOR IGUAL") return {QStringLiteral("<="), literal1()};
    if (item == u"CONTENDO") return {QStringLiteral("LIKE"), LikePattern(field, QStringLiteral("%"), value1(), QStringLiteral("%"))};
    if (item == u"INICIADO") return {QStringLiteral("LIKE"), LikePattern(field, {}, value1(), QStringLiteral("%"))};
    if (item == u"FINALIZADO") return {QStringLiteral("LIKE"), LikePattern(field, QStringLiteral("%"), value1(), {})};
    if (item == u"ENTRE")
        return {QStringLiteral("BETWEEN"),
                literal1() + QStringLiteral(" AND ") + Literal(field, CleanValue(criterion.Valor2))};
    if (item == u"DENTRO") return {QStringLiteral("IN"), QLatin1Char('(') + ListText(value1()) + QLatin1Char(')')};
    if (item == u"NULO") return {QStringLiteral("IS NULL"), {}};
    Refuse(QStringLiteral("unknown operator: ") + item);
}

}  // namespace

const QStringList& FilterOperators() {
    static const QStringList operators(std::begin(Operators), std::end(Operators));
    return operators;
}

QString CriterionLine(const FilterCriterion& criterion, bool first, const TDataSet& table) {
    const QString campo = criterion.Campo.trimmed();
    const TField& field = *table.FieldByName(campo);
    const QString connector = first ? QString() : ConnectorWord(criterion.Conector.trimmed());
    const OperatorText op = OperatorAndValue(criterion.Operador.trimmed(), field, criterion);
    return connector + QStringLiteral("  ") + SqlQuotedIdentifier(campo) + QLatin1Char(' ') + op.sql + QLatin1Char(' ') +
           op.value;
}
