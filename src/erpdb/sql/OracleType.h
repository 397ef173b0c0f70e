#pragma once

#include <QString>

namespace erpdb::sql {

// The Oracle type of a column or an expression, as far as the translator knows it.
// size is the text width in characters (0 when unknown or not text); precision and
// scale are those of a declared NUMBER(p, s) (0 and 0 when not declared).
struct OracleType {
    enum Kind { Unknown, Number, Varchar2, Char, Date, Clob, Blob };

    Kind kind = Unknown;
    int size = 0;
    int precision = 0;
    int scale = 0;

    static OracleType number() { return {Number}; }
    static OracleType varchar2(int size) { return {Varchar2, size}; }
    static OracleType date() { return {Date}; }

    bool isText() const { return kind == Varchar2 || kind == Char || kind == Clob; }
    bool isKnown() const { return kind != Unknown; }

    // The declaration as Oracle writes it: "NUMBER(10,2)", "VARCHAR2(60)", "DATE".
    QString declaration() const;

    bool operator==(const OracleType&) const = default;
};

// The width Oracle gives a number turned into text without a format.
inline constexpr int kNumberTextWidth = 40;
// The widest VARCHAR2 in SQL.
inline constexpr int kMaxVarchar2 = 4000;

}  // namespace erpdb::sql

namespace erpdb::sql {

// A named column with its type: a column of a table or view, or a result column.
struct ColumnInfo {
    QString name;
    OracleType type;

    bool operator==(const ColumnInfo&) const = default;
};

}  // namespace erpdb::sql
