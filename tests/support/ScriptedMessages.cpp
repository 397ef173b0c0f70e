#include "support/ScriptedMessages.h"

#include "platform/ui/Form.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

std::optional<TMsgDlgBtn> ButtonOf(int result) {
    switch (result) {
    case mrYes: return mbYes;
    case mrNo: return mbNo;
    case mrOk: return mbOK;
    case mrCancel: return mbCancel;
    case mrAbort: return mbAbort;
    case mrRetry: return mbRetry;
    case mrIgnore: return mbIgnore;
    default: return std::nullopt;
    }
}

// What Esc would answer.
int CancellingAnswer(TMsgDlgButtons buttons) {
    if (buttons.testFlag(mbCancel))
        return mrCancel;
    if (buttons.testFlag(mbNo))
        return mrNo;
    return mrOk;
}

}  // namespace

ScriptedMessages::ScriptedMessages(std::initializer_list<int> answers)
    : answers_(answers), previous_(InstallMessageScript([this](const TMessageRequest& r) { return Respond(r); })) {}

ScriptedMessages::~ScriptedMessages() {
    InstallMessageScript(std::move(previous_));
    if (!answers_.empty())
        ADD_FAILURE() << answers_.size() << " scripted message box answer(s) never used";
}

QStringList ScriptedMessages::Texts() const {
    QStringList texts;
    for (const TMessageRequest& request : requests_)
        texts.append(request.Text);
    return texts;
}

int ScriptedMessages::Respond(const TMessageRequest& request) {
    requests_.push_back(request);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box: \"" << request.Text.toStdString() << '"';
        return CancellingAnswer(request.Buttons);
    }
    const int answer = answers_.front();
    answers_.pop_front();
    const std::optional<TMsgDlgBtn> button = ButtonOf(answer);
    if (!button || !request.Buttons.testFlag(*button))
        ADD_FAILURE() << "scripted answer " << answer << " is not a button of the box \""
                      << request.Text.toStdString() << '"';
    return answer;
}
