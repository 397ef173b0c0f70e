#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/ModalService.h"

#include <QString>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

// Drives modal forms for the time of its scope instead of waiting in a nested loop:
//   ScriptedModals modals;
//   modals.Expect<TF_Record>([](TF_Record& form) { QTest::keyClick(form.B_Grava, Qt::Key_Space); });
//   record->ShowModal();
// Each ShowModal takes the next script, in the order the forms are shown (a script that
// opens a further modal form hands it to the next script). When a script returns with its
// form still open, ShowModal closes it. The test fails on a modal form with no script left
// (ShowModal then closes it, mrCancel), on a form of another class than the script expects,
// and on scripts still queued when the scope ends.
class ScriptedModals {
public:
    ScriptedModals();
    ~ScriptedModals();
    ScriptedModals(const ScriptedModals&) = delete;
    ScriptedModals& operator=(const ScriptedModals&) = delete;

    template <class T = TForm, class Script>
    ScriptedModals& Expect(Script script);

    // How many forms were shown modally in this scope.
    int Shown() const { return shown_; }

private:
    void Drive(TForm& form);

    std::deque<std::function<void(TForm&)>> scripts_;
    int shown_ = 0;
    ModalScript previous_;
};

template <class T, class Script>
ScriptedModals& ScriptedModals::Expect(Script script) {
    scripts_.push_back([script = std::move(script)](TForm& form) mutable {
        T* expected = dynamic_cast<T*>(&form);
        if (!expected) {
            ADD_FAILURE() << "modal form is a " << form.metaObject()->className() << ", the script expects a "
                          << typeid(T).name();
            return;
        }
        script(*expected);
    });
    return *this;
}
