#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "erpdb/sql/OracleType.h"

namespace erpdb::sql {

// A table or view: its name as the catalogue knows it and its columns in order. A global
// temporary table's rows are private to the session that wrote them.
struct RelationInfo {
    QString name;
    QList<ColumnInfo> columns;
    bool temporary = false;
};

// A function of one argument that reads the row of `table` whose primary key `key` is
// the argument and answers from that row's `columns` alone. `rowForm` is the target
// database's function that answers the same from the key and those columns' values.
struct RowLookup {
    QString table;  // full Oracle name
    QString key;
    QStringList columns;
    QString rowForm;
};

// A server function or procedure of a schema or package.
struct RoutineInfo {
    enum Kind { Function, Procedure };
    Kind kind = Function;
    QString name;
    OracleType result;  // a function's result type
    std::optional<RowLookup> lookup = std::nullopt;
};

// What the translator asks about the database's objects. The engine answers from its
// own catalogue. Names come as written in the statement, upper case unless quoted,
// parts joined by '.' ("TALIX_FRO.EQUIPAMENTO", "TALIX.PKG_TALIX.GET_EMPRESA"); an
// answer carries the object's full name, which may differ (a name without schema).
class Catalogue {
public:
    virtual ~Catalogue() = default;

    virtual std::optional<RelationInfo> relation(const QString& name) const = 0;
    virtual std::optional<RoutineInfo> routine(const QString& name) const = 0;
    // The full name of the sequence, if there is one by this name.
    virtual std::optional<QString> sequence(const QString& name) const = 0;
};

// The object a statement's name means among objects keyed by full upper-case name: a name
// with its schema as it stands; a bare name also finds the one object of any schema that
// carries it, as a public synonym would.
template <typename Object>
const Object* findObject(const QHash<QString, Object>& objects, const QString& name) {
    const QString key = name.toUpper();
    if (const auto it = objects.constFind(key); it != objects.constEnd())
        return &*it;
    if (key.contains(u'.'))
        return nullptr;
    const Object* found = nullptr;
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        if (!it.key().endsWith(u'.' + key))
            continue;
        if (found)
            return nullptr;  // ambiguous without a schema
        found = &*it;
    }
    return found;
}

}  // namespace erpdb::sql
