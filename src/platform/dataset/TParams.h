#pragma once

#include "TParam.h"

#include <QStringList>
#include <memory>
#include <vector>

// The parameters of a query, in the order their names first appear in the SQL text.
// Names are compared without case.
class TParams {
public:
    int Count() const { return int(params_.size()); }
    TParam& operator[](int index) { return *params_.at(index); }
    const TParam& operator[](int index) const { return *params_.at(index); }

    TParam* FindParam(const QString& name) const;
    // Raises EDatabaseError naming the parameter when there is none of that name.
    TParam& ParamByName(const QString& name) const;

    // Makes the list hold exactly `names`, in that order. A parameter whose name remains
    // keeps its object and value, so references to it stay good.
    void Rebuild(const QStringList& names);

private:
    std::vector<std::unique_ptr<TParam>> params_;
};
