#include "TUpdateSQL.h"

#include "TQuery.h"
#include "platform/core/Exception.h"

TUpdateSQL::TUpdateSQL(QObject* owner) : QObject(owner) {
    for (auto& statement : statements_) statement = std::make_unique<TQuery>();
}

TUpdateSQL::~TUpdateSQL() {
    if (dataSet_ && dataSet_->UpdateObject() == this) dataSet_->setUpdateObject(nullptr);
}

TSQLStrings& TUpdateSQL::SQL(TUpdateKind kind) { return statements_.at(kind)->SQL(); }

void TUpdateSQL::Apply(TUpdateKind kind) {
    TQuery& statement = *statements_.at(kind);
    if (IsCommentOnly(statement.SQL().Text())) return;
    if (!dataSet_) throw EDatabaseError(QStringLiteral("The update object has no dataset"));
    statement.setDatabaseName(dataSet_->DatabaseName());
    for (int i = 0; i < statement.ParamCount(); ++i) {
        TParam& param = statement.Params()[i];
        param.setValue(valueFor(param.Name()));
    }
    statement.ExecSQL();
    if (statement.RowsAffected() == 0)
        throw EDatabaseError(QStringLiteral("Update failed: the record was changed or deleted by another user"));
}

QVariant TUpdateSQL::valueFor(const QString& paramName) const {
    static const QString oldPrefix = QStringLiteral("OLD_");
    if (paramName.startsWith(oldPrefix, Qt::CaseInsensitive))
        if (const TField* field = dataSet_->FindField(paramName.mid(oldPrefix.size()))) return field->OldValue();
    if (const TField* field = dataSet_->FindField(paramName)) return field->Value();
    throw EDatabaseError(QStringLiteral("Parameter '%1' names no field of the dataset").arg(paramName));
}
