#pragma once

#include <QString>

#include "erpdb/sql/SourcePos.h"

namespace erpdb::sql {

// Oracle error numbers the translator raises. Each is what the server itself says for
// the same mistake, so a screen or an admin sees the familiar text.
enum class OraCode {
    InvalidStatement = 900,
    InvalidCreate = 901,
    InvalidDatatype = 902,
    InvalidTableName = 903,
    InvalidIdentifier = 904,
    MissingKeyword = 905,
    MissingLeftParenthesis = 906,
    MissingRightParenthesis = 907,
    InvalidArgumentCount = 909,
    LengthTooLong = 910,
    InvalidCharacter = 911,
    TooManyValues = 913,
    AmbiguousColumn = 918,
    InvalidRelationalOperator = 920,
    UnexpectedEnd = 921,
    FromNotFound = 923,
    MissingIntoKeyword = 925,
    MissingValuesKeyword = 926,
    MissingEqualSign = 927,
    MissingSelectKeyword = 928,
    ImproperlyEnded = 933,
    MissingExpression = 936,
    TableMissing = 942,
    NotEnoughValues = 947,
    DuplicateColumnName = 957,
    AmbiguousSelectName = 960,
    ExpressionNeedsAlias = 998,
    DropOption = 950,
    IdentifierTooLong = 972,
    BindInDefinition = 1027,
    OuterJoinCycle = 1416,
    OuterJoinTwoTables = 1468,
    OuterJoinCorrelation = 1705,
    OuterJoinInOr = 1719,
    PrecisionOutOfRange = 1727,
    ScaleOutOfRange = 1728,
    MissingDoubleQuote = 1740,
    ZeroLengthIdentifier = 1741,
    CommentNotTerminated = 1742,
    InvalidBindName = 1745,
    StringNotTerminated = 1756,
    ViewColumnCount = 1730,
    OrderByPosition = 1785,
    SetColumnCount = 1789,
    TooManyListItems = 1795,
    BadPrecisionSpecifier = 1899,
    OuterJoinSubquery = 1799,
    ReferencingColumnCount = 2256,
    SequenceMissing = 2289,
    SequenceIncrement = 4002,
    SequenceMinMax = 4004,
    SequenceStartBelowMin = 4006,
    SequenceStartAboveMax = 4008,
    SequenceCache = 4010,
    PlSql = 6550,
    TemporaryTableReference = 14455,
    OuterJoinWithAnsi = 25156,
    OuterJoinNotAllowed = 30563,
    DistinctNotAllowed = 30482,
    InconsistentDatatypes = 932,
    InvalidExtractField = 30076,
};

// Raises EDatabaseError with "ORA-nnnnn: <Oracle's standard message>", followed by
// " at line L, column C" when a position is given and " near 'token'" when a token is.
[[noreturn]] void raise(OraCode code, const SourcePos* pos = nullptr, const QString& near = {});

// The same with a message of its own, for texts that name an object
// ("\"EQ1\".\"PLACA\": invalid identifier").
[[noreturn]] void raiseText(OraCode code, const QString& message, const SourcePos* pos = nullptr,
                            const QString& near = {});

}  // namespace erpdb::sql
