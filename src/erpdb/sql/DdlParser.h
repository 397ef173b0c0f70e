#pragma once

#include "erpdb/sql/Parser.h"

namespace erpdb::sql {

// CREATE TABLE / INDEX / SEQUENCE / VIEW and DROP, on the statement parser's tokens.
class DdlParser {
public:
    explicit DdlParser(Parser& parser) : parser_(parser), tokens_(parser.tokens()) {}

    Statement parseCreate();
    Statement parseDrop();

private:
    Statement parseCreateTable(bool temporary);
    void parseOnCommitPreserveRows();
    void parseTableElement(CreateTableStatement& table);
    void parseColumnDefinition(CreateTableStatement& table);
    bool parseColumnConstraint(CreateTableStatement& table, ColumnDefinition& column);
    ConstraintDefinition parseTableConstraint();
    void parseReferences(ConstraintDefinition& constraint);
    ExprPtr parseCheckCondition();
    QString parseConstraintName();
    OracleType parseDataType();
    OracleType parseNumberType();
    int parseLength(int maximum);
    Statement parseCreateIndex(bool unique);
    Statement parseCreateSequence();
    Statement parseCreateView(bool orReplace);
    qint64 parseInteger();
    QString parseObjectName();

    Parser& parser_;
    TokenStream& tokens_;
};

}  // namespace erpdb::sql
