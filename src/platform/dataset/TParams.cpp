#include "TParams.h"

#include "platform/core/Exception.h"

#include <algorithm>

TParam* TParams::FindParam(const QString& name) const {
    for (const auto& param : params_)
        if (param->Name().compare(name, Qt::CaseInsensitive) == 0) return param.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const {
    if (TParam* param = FindParam(name)) return *param;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void TParams::Rebuild(const QStringList& names) {
    std::vector<std::unique_ptr<TParam>> rebuilt;
    rebuilt.reserve(names.size());
    for (const QString& name : names) {
        auto kept = std::find_if(params_.begin(), params_.end(), [&](const auto& param) {
            return param && param->Name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (kept == params_.end()) {
            rebuilt.push_back(std::make_unique<TParam>(name));
        } else {
            (*kept)->name_ = name;
            rebuilt.push_back(std::move(*kept));
        }
    }
    params_ = std::move(rebuilt);
}
