#include "platform/ui/ModalService.h"

#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"

#include <QEventLoop>

static ModalScript& InstalledScript() {
    static ModalScript script;
    return script;
}

ModalScript InstallModalScript(ModalScript script) {
    return std::exchange(InstalledScript(), std::move(script));
}

void RunModal(TForm& form) {
    // A copy: the script may install another one while it runs.
    if (const ModalScript script = InstalledScript()) {
        script(form);
        return;
    }
    QEventLoop loop;
    QObject::connect(&form, &TForm::Hidden, &loop, &QEventLoop::quit);
    QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
}

bool ModalFormsAreAnswered() { return InstalledScript() || SomebodyCanSeeTheScreen(); }
