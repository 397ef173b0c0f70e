#include "platform/ui/MessageDialogs.h"

#include "platform/ui/Screen.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QMessageBox>
#include <array>
#include <cstdio>
#include <utility>

namespace {

struct ButtonMapping {
    TMsgDlgBtn button;
    QMessageBox::StandardButton standard;
    TModalResult result;
};

constexpr std::array<ButtonMapping, 7> kButtons{{
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
}};

MessageScript& InstalledScript() {
    static MessageScript script;
    return script;
}

QString CaptionOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return QStringLiteral("Aviso");
    case mtError: return QStringLiteral("Erro");
    case mtInformation: return QStringLiteral("Informação");
    case mtConfirmation: return QStringLiteral("Confirmação");
    case mtCustom: break;
    }
    return Application->Title();
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

TMsgDlgType TypeOfFlags(int flags) {
    switch (flags & 0xF0) {
    case MB_ICONERROR: return mtError;
    case MB_ICONQUESTION: return mtConfirmation;
    case MB_ICONWARNING: return mtWarning;
    case MB_ICONINFORMATION: return mtInformation;
    default: return mtCustom;
    }
}

TMsgDlgButtons ButtonsOfFlags(int flags) {
    switch (flags & 0x0F) {
    case MB_OKCANCEL: return mbOK | mbCancel;
    case MB_YESNOCANCEL: return mbYes | mbNo | mbCancel;
    case MB_YESNO: return mbYes | mbNo;
    default: return mbOK;
    }
}

int ShowRealBox(const TMessageRequest& request) {
    QMessageBox::StandardButtons standard;
    for (const ButtonMapping& mapping : kButtons)
        if (request.Buttons.testFlag(mapping.button))
            standard |= mapping.standard;
    QMessageBox box(IconOf(request.Type), request.Caption, request.Text, standard,
                    QApplication::activeWindow());
    const int pressed = box.exec();
    for (const ButtonMapping& mapping : kButtons)
        if (pressed == mapping.standard)
            return mapping.result;
    return mrCancel;
}

// On a platform without a screen nobody could ever press a button, and a modal box would wait
// for ever: the text goes to standard error and the box answers the most cautious of its
// buttons (Cancel, else No, else OK).
int AnswerWithoutAPerson(const TMessageRequest& request) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(request.Caption), qPrintable(request.Text));
    if (request.Buttons.testFlag(mbCancel)) return mrCancel;
    if (request.Buttons.testFlag(mbNo)) return mrNo;
    return mrOk;
}

}  // namespace

MessageScript InstallMessageScript(MessageScript script) {
    return std::exchange(InstalledScript(), std::move(script));
}

int ShowMessageRequest(const TMessageRequest& request) {
    // A copy: the script may install another one while it runs.
    if (const MessageScript script = InstalledScript())
        return script(request);
    return SomebodyCanSeeTheScreen() ? ShowRealBox(request) : AnswerWithoutAPerson(request);
}

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return ShowMessageRequest({text, CaptionOf(type), type, buttons});
}

void ShowMessage(const QString& text) {
    ShowMessageRequest({text, Application->Title(), mtCustom, mbOK});
}

int ShowMessageBox(const QString& text, const QString& caption, int flags) {
    return ShowMessageRequest({text, caption, TypeOfFlags(flags), ButtonsOfFlags(flags)});
}
