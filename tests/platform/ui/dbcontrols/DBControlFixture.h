#pragma once

#include "MemoryDataSet.h"
#include "platform/dataset/TDataSource.h"
#include "platform/ui/Form.h"
#include "support/FormatSettingsScope.h"
#include "support/GuiTest.h"

#include <QStringList>
#include <QVBoxLayout>
#include <memory>

// A shown, active form to put controls on, bound to an open dataset of checks:
//   ID  NAME     AMOUNT  NOTES         DAY         KIND
//   1   "Alpha"  10.5    "first note"  02/01/2026  1
//   2   "Beta"   null    null          null        2
// under the Brazilian format settings, with every error that reaches the application's
// handler recorded in `errors`.
class DBControlFixture : public GuiTest {
protected:
    explicit DBControlFixture(bool editable = true);
    void SetUp() override;
    void TearDown() override;

    // A control of class T on the form, bound to `field` of the checks.
    template <class T>
    T* Add(const QString& field) {
        T* control = Add<T>();
        control->setDataSource(&source);
        control->setDataField(field);
        return control;
    }
    template <class T>
    T* Add() {
        T* control = new T(form.get());
        form->layout()->addWidget(control);
        return control;
    }
    // Gives `control` the focus the way a click would, with its window active.
    static void Focus(QWidget* control);
    QVariant Value(const QString& field) const { return data.FieldByName(field)->Value(); }

    FormatSettingsScope brazilian;
    MemoryDataSet data;
    TDataSource source;
    std::unique_ptr<TForm> form;
    QStringList errors;
};
