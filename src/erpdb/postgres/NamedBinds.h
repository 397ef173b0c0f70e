#pragma once

#include <QString>
#include <QStringList>

namespace erpdb::postgres {

// A statement whose :name binds are written $1, $2, ... as the server takes them.
struct NumberedBinds {
    QString text;
    QStringList names;  // names[i] is the bind written $(i + 1), upper case
};

// Turns every :name into $n; one name (compared without case) is one number however often
// it occurs. Quoted strings, quoted identifiers, dollar-quoted bodies, comments and ::
// casts are copied as they are.
NumberedBinds numberedBinds(const QString& sql);

}  // namespace erpdb::postgres
