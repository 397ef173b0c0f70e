#pragma once

#include "TField.h"

#include <memory>
#include <vector>

// The fields of an open dataset in result-column order. Names are compared without case.
class TFields {
public:
    int Count() const { return int(fields_.size()); }
    TField* operator[](int index) const { return fields_.at(index).get(); }

    TField* FindField(const QString& name) const;
    // Raises EDatabaseError naming the field when there is none of that name.
    TField* FieldByName(const QString& name) const;

    void Add(std::unique_ptr<TField> field) { fields_.push_back(std::move(field)); }
    void Clear() { fields_.clear(); }

private:
    std::vector<std::unique_ptr<TField>> fields_;
};
