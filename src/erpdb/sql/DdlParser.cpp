#include "erpdb/sql/DdlParser.h"

namespace erpdb::sql {

namespace {

constexpr int kMaxNumberPrecision = 38;
constexpr int kMaxChar = 2000;

}  // namespace

QString DdlParser::parseObjectName() { return joinName(parser_.parseDottedName(OraCode::InvalidTableName)); }

Statement DdlParser::parseCreate() {
    tokens_.take();
    bool orReplace = false;
    if (tokens_.acceptKeyword("OR")) {
        tokens_.expectKeyword("REPLACE", OraCode::MissingKeyword);
        orReplace = true;
    }
    if (!tokens_.acceptKeyword("FORCE"))
        tokens_.acceptKeyword("NOFORCE");
    if (tokens_.atKeyword("VIEW"))
        return parseCreateView(orReplace);
    if (orReplace)
        tokens_.fail(OraCode::InvalidCreate);
    if (tokens_.acceptKeyword("TABLE"))
        return parseCreateTable(false);
    if (tokens_.acceptKeyword("GLOBAL")) {
        tokens_.expectKeyword("TEMPORARY", OraCode::InvalidCreate);
        tokens_.expectKeyword("TABLE", OraCode::MissingKeyword);
        return parseCreateTable(true);
    }
    if (tokens_.acceptKeyword("UNIQUE")) {
        tokens_.expectKeyword("INDEX", OraCode::MissingKeyword);
        return parseCreateIndex(true);
    }
    if (tokens_.acceptKeyword("INDEX"))
        return parseCreateIndex(false);
    if (tokens_.acceptKeyword("SEQUENCE"))
        return parseCreateSequence();
    tokens_.fail(OraCode::InvalidCreate);
}

Statement DdlParser::parseDrop() {
    tokens_.take();
    DropStatement drop;
    if (tokens_.acceptKeyword("TABLE"))
        drop.object = ObjectKind::Table;
    else if (tokens_.acceptKeyword("SEQUENCE"))
        drop.object = ObjectKind::Sequence;
    else if (tokens_.acceptKeyword("VIEW"))
        drop.object = ObjectKind::View;
    else if (tokens_.acceptKeyword("INDEX"))
        drop.object = ObjectKind::Index;
    else
        tokens_.fail(OraCode::DropOption);
    drop.pos = tokens_.peek().pos;
    drop.name = parseObjectName();
    if (drop.object == ObjectKind::Table) {
        if (tokens_.acceptKeyword("CASCADE")) {
            tokens_.expectKeyword("CONSTRAINTS", OraCode::MissingKeyword);
            drop.cascadeConstraints = true;
        }
        tokens_.acceptKeyword("PURGE");
    }
    return {std::move(drop)};
}

// ---------------------------------------------------------------- tables

Statement DdlParser::parseCreateTable(bool temporary) {
    CreateTableStatement table;
    table.pos = tokens_.peek().pos;
    table.temporary = temporary;
    table.name = parseObjectName();
    tokens_.expect(TokenKind::LeftParen, OraCode::MissingLeftParenthesis);
    do {
        parseTableElement(table);
    } while (tokens_.accept(TokenKind::Comma));
    tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    if (temporary) {
        for (const ConstraintDefinition& constraint : table.constraints)
            if (constraint.kind == ConstraintDefinition::ForeignKey)
                raise(OraCode::TemporaryTableReference, &constraint.pos);
        parseOnCommitPreserveRows();
    }
    return {std::move(table)};
}

// A session's rows of a global temporary table stay until the session ends. Rows that go
// at each commit (ON COMMIT DELETE ROWS, also what a table without the clause does) are
// refused rather than kept.
void DdlParser::parseOnCommitPreserveRows() {
    const SourcePos pos = tokens_.peek().pos;
    const bool preserve = tokens_.acceptKeyword("ON") && tokens_.acceptKeyword("COMMIT") &&
                          tokens_.acceptKeyword("PRESERVE") && tokens_.acceptKeyword("ROWS");
    if (!preserve)
        raiseText(OraCode::InvalidStatement,
                  QStringLiteral("invalid SQL statement (a temporary table needs ON COMMIT PRESERVE ROWS)"), &pos);
}

void DdlParser::parseTableElement(CreateTableStatement& table) {
    const Token& token = tokens_.peek();
    const bool constraint = token.isKeyword("CONSTRAINT") || token.isKeyword("PRIMARY") ||
                            token.isKeyword("UNIQUE") || token.isKeyword("FOREIGN") ||
                            token.isKeyword("CHECK");
    if (constraint)
        table.constraints.push_back(parseTableConstraint());
    else
        parseColumnDefinition(table);
}

void DdlParser::parseColumnDefinition(CreateTableStatement& table) {
    ColumnDefinition column;
    column.column.pos = tokens_.peek().pos;
    column.column.name = parser_.parseIdentifier(OraCode::InvalidIdentifier);
    column.type = parseDataType();
    while (parseColumnConstraint(table, column)) {
    }
    table.columns.push_back(std::move(column));
}

// One clause after a column's type; false when there is none left.
bool DdlParser::parseColumnConstraint(CreateTableStatement& table, ColumnDefinition& column) {
    if (tokens_.acceptKeyword("DEFAULT")) {
        column.defaultValue = parser_.parseValue();
        return true;
    }
    ConstraintDefinition constraint;
    constraint.pos = tokens_.peek().pos;
    constraint.name = parseConstraintName();
    constraint.columns.push_back(column.column);
    if (tokens_.acceptKeyword("NOT")) {
        tokens_.expectKeyword("NULL", OraCode::MissingKeyword);
        column.notNull = true;
        return true;
    }
    if (tokens_.acceptKeyword("NULL"))
        return true;
    if (tokens_.acceptKeyword("PRIMARY")) {
        tokens_.expectKeyword("KEY", OraCode::MissingKeyword);
        constraint.kind = ConstraintDefinition::PrimaryKey;
    } else if (tokens_.acceptKeyword("UNIQUE")) {
        constraint.kind = ConstraintDefinition::Unique;
    } else if (tokens_.atKeyword("REFERENCES")) {
        constraint.kind = ConstraintDefinition::ForeignKey;
        parseReferences(constraint);
    } else if (tokens_.atKeyword("CHECK")) {
        constraint.kind = ConstraintDefinition::Check;
        constraint.columns.clear();
        constraint.check = parseCheckCondition();
    } else if (!constraint.name.isEmpty()) {
        tokens_.fail(OraCode::MissingKeyword);
    } else {
        return false;
    }
    table.constraints.push_back(std::move(constraint));
    return true;
}

QString DdlParser::parseConstraintName() {
    if (!tokens_.acceptKeyword("CONSTRAINT"))
        return QString();
    return parseObjectName();
}

ConstraintDefinition DdlParser::parseTableConstraint() {
    ConstraintDefinition constraint;
    constraint.pos = tokens_.peek().pos;
    constraint.name = parseConstraintName();
    if (tokens_.acceptKeyword("PRIMARY")) {
        tokens_.expectKeyword("KEY", OraCode::MissingKeyword);
        constraint.kind = ConstraintDefinition::PrimaryKey;
        constraint.columns = parser_.parseColumnList();
    } else if (tokens_.acceptKeyword("UNIQUE")) {
        constraint.kind = ConstraintDefinition::Unique;
        constraint.columns = parser_.parseColumnList();
    } else if (tokens_.acceptKeyword("FOREIGN")) {
        tokens_.expectKeyword("KEY", OraCode::MissingKeyword);
        constraint.kind = ConstraintDefinition::ForeignKey;
        constraint.columns = parser_.parseColumnList();
        parseReferences(constraint);
    } else if (tokens_.atKeyword("CHECK")) {
        constraint.kind = ConstraintDefinition::Check;
        constraint.check = parseCheckCondition();
    } else {
        tokens_.fail(OraCode::MissingKeyword);
    }
    return constraint;
}

void DdlParser::parseReferences(ConstraintDefinition& constraint) {
    tokens_.expectKeyword("REFERENCES", OraCode::MissingKeyword);
    constraint.referencedTable = parseObjectName();
    if (tokens_.at(TokenKind::LeftParen))
        constraint.referencedColumns = parser_.parseColumnList();
    if (tokens_.acceptKeyword("ON")) {
        tokens_.expectKeyword("DELETE", OraCode::MissingKeyword);
        if (tokens_.acceptKeyword("CASCADE")) {
            constraint.onDelete = OnDelete::Cascade;
        } else {
            tokens_.expectKeyword("SET", OraCode::MissingKeyword);
            tokens_.expectKeyword("NULL", OraCode::MissingKeyword);
            constraint.onDelete = OnDelete::SetNull;
        }
    }
}

ExprPtr DdlParser::parseCheckCondition() {
    tokens_.take();
    tokens_.expect(TokenKind::LeftParen, OraCode::MissingLeftParenthesis);
    ExprPtr condition = parser_.parseCondition();
    tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    return condition;
}

// ---------------------------------------------------------------- types

OracleType DdlParser::parseDataType() {
    const Token token = tokens_.peek();
    if (!token.is(TokenKind::Identifier) || token.quoted)
        tokens_.fail(OraCode::InvalidDatatype);
    tokens_.take();
    const QString& name = token.text;
    if (name == u"NUMBER")
        return parseNumberType();
    if (name == u"INTEGER" || name == u"INT" || name == u"SMALLINT")
        return {OracleType::Number, 0, kMaxNumberPrecision, 0};
    if (name == u"DECIMAL" || name == u"NUMERIC" || name == u"FLOAT")
        return parseNumberType();
    if (name == u"VARCHAR2" || name == u"VARCHAR" || name == u"NVARCHAR2") {
        if (!tokens_.at(TokenKind::LeftParen))
            tokens_.fail(OraCode::MissingLeftParenthesis);
        return OracleType::varchar2(parseLength(kMaxVarchar2));
    }
    if (name == u"CHAR" || name == u"NCHAR")
        return {OracleType::Char, tokens_.at(TokenKind::LeftParen) ? parseLength(kMaxChar) : 1};
    if (name == u"DATE")
        return OracleType::date();
    if (name == u"CLOB" || name == u"NCLOB")
        return {OracleType::Clob};
    if (name == u"BLOB")
        return {OracleType::Blob};
    tokens_.failAt(OraCode::InvalidDatatype, token);
}

OracleType DdlParser::parseNumberType() {
    OracleType type = OracleType::number();
    if (!tokens_.accept(TokenKind::LeftParen))
        return type;
    const Token precision = tokens_.peek();
    type.precision = tokens_.accept(TokenKind::Star) ? kMaxNumberPrecision : static_cast<int>(parseInteger());
    if (type.precision < 1 || type.precision > kMaxNumberPrecision)
        tokens_.failAt(OraCode::PrecisionOutOfRange, precision);
    if (tokens_.accept(TokenKind::Comma)) {
        const Token scale = tokens_.peek();
        const qint64 value = parseInteger();
        if (value < -84 || value > 127)
            tokens_.failAt(OraCode::ScaleOutOfRange, scale);
        type.scale = static_cast<int>(value);
    }
    tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    return type;
}

// (n [BYTE | CHAR])
int DdlParser::parseLength(int maximum) {
    tokens_.expect(TokenKind::LeftParen, OraCode::MissingLeftParenthesis);
    const Token token = tokens_.peek();
    const qint64 length = parseInteger();
    if (length < 1 || length > maximum)
        tokens_.failAt(OraCode::LengthTooLong, token);
    if (!tokens_.acceptKeyword("BYTE"))
        tokens_.acceptKeyword("CHAR");
    tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    return static_cast<int>(length);
}

qint64 DdlParser::parseInteger() {
    const bool negative = tokens_.accept(TokenKind::Minus);
    const Token token = tokens_.peek();
    bool ok = false;
    const qint64 value = token.is(TokenKind::Number) ? token.text.toLongLong(&ok) : 0;
    if (!ok)
        tokens_.fail(OraCode::InvalidStatement);
    tokens_.take();
    return negative ? -value : value;
}

// ---------------------------------------------------------------- index, sequence, view

Statement DdlParser::parseCreateIndex(bool unique) {
    CreateIndexStatement index;
    index.unique = unique;
    index.name = parseObjectName();
    tokens_.expectKeyword("ON", OraCode::MissingKeyword);
    index.table = std::make_unique<Source>();
    index.table->pos = tokens_.peek().pos;
    index.table->name = parseObjectName();
    tokens_.expect(TokenKind::LeftParen, OraCode::MissingLeftParenthesis);
    do {
        IndexKey key;
        key.expr = parser_.parseValue();
        key.descending = tokens_.acceptKeyword("DESC");
        if (!key.descending)
            tokens_.acceptKeyword("ASC");
        index.keys.push_back(std::move(key));
    } while (tokens_.accept(TokenKind::Comma));
    tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    return {std::move(index)};
}

Statement DdlParser::parseCreateSequence() {
    CreateSequenceStatement sequence;
    sequence.name = parseObjectName();
    SequenceSettings& settings = sequence.settings;
    std::optional<qint64> start, minValue, maxValue;
    const SourcePos pos = tokens_.peek().pos;
    for (;;) {
        if (tokens_.acceptKeyword("START")) {
            tokens_.expectKeyword("WITH", OraCode::MissingKeyword);
            start = parseInteger();
        } else if (tokens_.acceptKeyword("INCREMENT")) {
            tokens_.expectKeyword("BY", OraCode::MissingKeyword);
            settings.increment = parseInteger();
        } else if (tokens_.acceptKeyword("MINVALUE")) {
            minValue = parseInteger();
        } else if (tokens_.acceptKeyword("MAXVALUE")) {
            maxValue = parseInteger();
        } else if (tokens_.acceptKeyword("CACHE")) {
            const Token token = tokens_.peek();
            settings.cache = static_cast<int>(parseInteger());
            if (settings.cache < 2)
                tokens_.failAt(OraCode::SequenceCache, token);
        } else if (tokens_.acceptKeyword("NOCACHE")) {
            settings.cache = 0;
        } else if (tokens_.acceptKeyword("CYCLE")) {
            settings.cycle = true;
        } else if (tokens_.acceptKeyword("NOCYCLE")) {
            settings.cycle = false;
        } else if (!(tokens_.acceptKeyword("NOMINVALUE") || tokens_.acceptKeyword("NOMAXVALUE") ||
                     tokens_.acceptKeyword("ORDER") || tokens_.acceptKeyword("NOORDER"))) {
            break;
        }
    }
    if (settings.increment == 0)
        raise(OraCode::SequenceIncrement, &pos);
    const bool ascending = settings.increment > 0;
    settings.minValue = minValue.value_or(ascending ? 1 : std::numeric_limits<qint64>::min());
    settings.maxValue = maxValue.value_or(ascending ? std::numeric_limits<qint64>::max() : -1);
    if (settings.minValue >= settings.maxValue)
        raise(OraCode::SequenceMinMax, &pos);
    settings.start = start.value_or(ascending ? settings.minValue : settings.maxValue);
    if (settings.start < settings.minValue)
        raise(OraCode::SequenceStartBelowMin, &pos);
    if (settings.start > settings.maxValue)
        raise(OraCode::SequenceStartAboveMax, &pos);
    return {std::move(sequence)};
}

Statement DdlParser::parseCreateView(bool orReplace) {
    tokens_.take();
    CreateViewStatement view;
    view.orReplace = orReplace;
    view.name = parseObjectName();
    if (tokens_.at(TokenKind::LeftParen))
        view.columnNames = parser_.parseColumnList();
    tokens_.expectKeyword("AS", OraCode::MissingKeyword);
    view.query = parser_.parseQuery();
    if (tokens_.acceptKeyword("WITH")) {
        tokens_.expectKeyword("READ", OraCode::MissingKeyword);
        tokens_.expectKeyword("ONLY", OraCode::MissingKeyword);
    }
    return {std::move(view)};
}

}  // namespace erpdb::sql
