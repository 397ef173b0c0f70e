#include "TFields.h"

#include "platform/core/Exception.h"

TField* TFields::FindField(const QString& name) const {
    for (const auto& field : fields_)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0) return field.get();
    return nullptr;
}

TField* TFields::FieldByName(const QString& name) const {
    if (TField* field = FindField(name)) return field;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}
