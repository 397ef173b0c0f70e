#include "forms/Permissoes.h"

#include "platform/dataset/TQuery.h"

#include <memory>

namespace {

const char* const PermissionQuery =
    "SELECT NVL(talix.pkg_talix.get_NO_INSERT,0) NO_INSERT, NVL(talix.pkg_talix.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(talix.pkg_talix.get_NO_DELETE,0) NO_DELETE from DUAL";

bool Denies(const TQuery& query, const char* flag) {
    return query.FieldByName(QLatin1String(flag))->AsInteger() == 1;
}

}  // namespace

TPermissoes LePermissoes(QObject* owner) {
    auto query = std::make_unique<TQuery>(owner);
    query->setDatabaseName(QStringLiteral("Data_Base"));
    query->SQL().Add(QLatin1String(PermissionQuery));
    query->Open();
    return {Denies(*query, "NO_INSERT"), Denies(*query, "NO_UPDATE"), Denies(*query, "NO_DELETE")};
}
