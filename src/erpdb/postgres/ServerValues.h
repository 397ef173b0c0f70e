#pragma once

#include "platform/dataset/db/Connection.h"

#include <QByteArray>
#include <QVariant>

typedef unsigned int Oid;
typedef struct pg_result PGresult;

namespace erpdb::postgres {

// One bound value as the server takes it: the type, the bytes and whether they are binary.
// A null value, the empty string and empty bytes all go as NULL, as Oracle stores them.
struct ServerParameter {
    Oid type = 0;  // 0 lets the server infer the type from where the value is used
    QByteArray bytes;
    bool null = true;
    bool binary = false;
};
ServerParameter serverParameterOf(const QVariant& value);

// A field of a result row in the server's text form, read as the system's value: numbers as
// qlonglong (whole numbers, numeric ones too) or double, texts as QString (the empty one as
// NULL), bytea as QByteArray and timestamps and dates as a zone-free QDateTime.
QVariant valueOf(Oid type, const char* text, int length);

// The column's name (unquoted lower-case names reported in upper case, as Oracle does),
// type and declared width.
db::Column columnOf(const PGresult* result, int index);

}  // namespace erpdb::postgres
