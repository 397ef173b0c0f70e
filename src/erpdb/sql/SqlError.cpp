#include "erpdb/sql/SqlError.h"

#include "platform/core/Exception.h"

namespace erpdb::sql {

namespace {

const char* standardText(OraCode code) {
    switch (code) {
    case OraCode::InvalidStatement: return "invalid SQL statement";
    case OraCode::InvalidCreate: return "invalid CREATE command";
    case OraCode::InvalidDatatype: return "invalid datatype";
    case OraCode::InvalidTableName: return "invalid table name";
    case OraCode::InvalidIdentifier: return "invalid identifier";
    case OraCode::MissingKeyword: return "missing keyword";
    case OraCode::MissingLeftParenthesis: return "missing left parenthesis";
    case OraCode::MissingRightParenthesis: return "missing right parenthesis";
    case OraCode::InvalidArgumentCount: return "invalid number of arguments";
    case OraCode::LengthTooLong: return "specified length too long for its datatype";
    case OraCode::InvalidCharacter: return "invalid character";
    case OraCode::TooManyValues: return "too many values";
    case OraCode::AmbiguousColumn: return "column ambiguously defined";
    case OraCode::InvalidRelationalOperator: return "invalid relational operator";
    case OraCode::UnexpectedEnd: return "unexpected end of SQL command";
    case OraCode::FromNotFound: return "FROM keyword not found where expected";
    case OraCode::MissingIntoKeyword: return "missing INTO keyword";
    case OraCode::MissingValuesKeyword: return "missing VALUES keyword";
    case OraCode::MissingEqualSign: return "missing equal sign";
    case OraCode::MissingSelectKeyword: return "missing SELECT keyword";
    case OraCode::ImproperlyEnded: return "SQL command not properly ended";
    case OraCode::MissingExpression: return "missing expression";
    case OraCode::TableMissing: return "table or view does not exist";
    case OraCode::NotEnoughValues: return "not enough values";
    case OraCode::DuplicateColumnName: return "duplicate column name";
    case OraCode::DropOption: return "invalid DROP option";
    case OraCode::AmbiguousSelectName: return "ambiguous column naming in select list";
    case OraCode::ExpressionNeedsAlias: return "must name this expression with a column alias";
    case OraCode::IdentifierTooLong: return "identifier is too long";
    case OraCode::BindInDefinition: return "bind variables not allowed for data definition operations";
    case OraCode::TemporaryTableReference: return "attempt to create referential integrity constraint on temporary table";
    case OraCode::OuterJoinCycle: return "two tables cannot be outer-joined to each other";
    case OraCode::OuterJoinTwoTables: return "a predicate may reference only one outer-joined table";
    case OraCode::OuterJoinCorrelation: return "an outer join cannot be specified on a correlation column";
    case OraCode::OuterJoinInOr: return "outer join operator (+) not allowed in operand of OR or IN";
    case OraCode::PrecisionOutOfRange: return "numeric precision specifier is out of range (1 to 38)";
    case OraCode::ScaleOutOfRange: return "numeric scale specifier is out of range (-84 to 127)";
    case OraCode::MissingDoubleQuote: return "missing double quote in identifier";
    case OraCode::ZeroLengthIdentifier: return "illegal zero-length identifier";
    case OraCode::CommentNotTerminated: return "comment not properly terminated";
    case OraCode::InvalidBindName: return "invalid host/bind variable name";
    case OraCode::StringNotTerminated: return "quoted string not properly terminated";
    case OraCode::ViewColumnCount: return "invalid number of column names specified";
    case OraCode::OrderByPosition: return "ORDER BY item must be the number of a SELECT-list expression";
    case OraCode::SetColumnCount: return "query block has incorrect number of result columns";
    case OraCode::TooManyListItems: return "maximum number of expressions in a list is 1000";
    case OraCode::BadPrecisionSpecifier: return "bad precision specifier";
    case OraCode::OuterJoinSubquery: return "a column may not be outer-joined to a subquery";
    case OraCode::ReferencingColumnCount: return "number of referencing columns must match referenced columns";
    case OraCode::SequenceMissing: return "sequence does not exist";
    case OraCode::SequenceIncrement: return "INCREMENT must be a non-zero integer";
    case OraCode::SequenceMinMax: return "MINVALUE must be less than MAXVALUE";
    case OraCode::SequenceStartBelowMin: return "START WITH cannot be less than MINVALUE";
    case OraCode::SequenceStartAboveMax: return "START WITH cannot be more than MAXVALUE";
    case OraCode::SequenceCache: return "the number of values to CACHE must be greater than 1";
    case OraCode::PlSql: return "PL/SQL: statement ignored";
    case OraCode::OuterJoinWithAnsi: return "old style outer join (+) cannot be used with ANSI joins";
    case OraCode::OuterJoinNotAllowed: return "outer join operator (+) is not allowed here";
    case OraCode::DistinctNotAllowed: return "DISTINCT option not allowed for this function";
    case OraCode::InconsistentDatatypes: return "inconsistent datatypes";
    case OraCode::InvalidExtractField: return "invalid extract field for extract source";
    }
    return "invalid SQL statement";
}

}  // namespace

void raise(OraCode code, const SourcePos* pos, const QString& near) {
    raiseText(code, QString::fromLatin1(standardText(code)), pos, near);
}

void raiseText(OraCode code, const QString& message, const SourcePos* pos, const QString& near) {
    const int number = static_cast<int>(code);
    QString text = QStringLiteral("ORA-%1: %2").arg(number, 5, 10, QLatin1Char('0')).arg(message);
    if (pos)
        text += QStringLiteral(" at line %1, column %2").arg(pos->line).arg(pos->column);
    if (!near.isEmpty())
        text += QStringLiteral(" near '%1'").arg(near.left(40));
    throw EDatabaseError(text, number);
}

}  // namespace erpdb::sql
