#pragma once

#include "platform/ui/MessageDialogs.h"

#include <QStringList>
#include <deque>
#include <initializer_list>
#include <vector>

// Answers message boxes for the time of its scope instead of showing them:
//   ScriptedMessages msgs({mrYes});
//   ... code that asks ...
//   EXPECT_EQ(msgs.Texts(), QStringList{"Deseja excluir registro?"});
// Each box takes the next queued answer (a modal result). The test fails on a box with no
// answer left (that box is answered with its cancelling button), on an answer that is not
// one of the box's buttons, and on answers still queued when the scope ends.
class ScriptedMessages {
public:
    explicit ScriptedMessages(std::initializer_list<int> answers = {});
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void Answer(int result) { answers_.push_back(result); }

    const std::vector<TMessageRequest>& Requests() const { return requests_; }
    QStringList Texts() const;

private:
    int Respond(const TMessageRequest& request);

    std::deque<int> answers_;
    std::vector<TMessageRequest> requests_;
    MessageScript previous_;
};
