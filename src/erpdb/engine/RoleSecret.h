#pragma once

#include <QByteArray>
#include <QString>

namespace erpdb {

// A role password as the database keeps it: a random salt and an iterated SHA-256 of
// salt and password. The password itself is never stored, logged or put in an error.
struct RoleSecret {
    QByteArray salt;
    QByteArray hash;

    static RoleSecret fromPassword(const QString& password);
    bool matches(const QString& password) const;
};

}  // namespace erpdb
