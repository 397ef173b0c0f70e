#include "support/ScriptedModals.h"

ScriptedModals::ScriptedModals() : previous_(InstallModalScript([this](TForm& form) { Drive(form); })) {}

ScriptedModals::~ScriptedModals() {
    InstallModalScript(std::move(previous_));
    if (!scripts_.empty())
        ADD_FAILURE() << scripts_.size() << " modal form script(s) never used";
}

void ScriptedModals::Drive(TForm& form) {
    ++shown_;
    if (scripts_.empty()) {
        ADD_FAILURE() << "unexpected modal form " << form.metaObject()->className() << " \""
                      << form.Caption().toStdString() << '"';
        return;
    }
    auto script = std::move(scripts_.front());
    scripts_.pop_front();
    script(form);
}
