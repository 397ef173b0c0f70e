#pragma once

#include <gtest/gtest.h>

// Base fixture of GUI tests. After each test it checks that nothing was left over: no
// top-level window (forms freed, released ones included) and no override cursor. It then
// removes what it found, so one leaking test does not break the next, and clears the
// application's exception handler. A derived fixture that holds widgets must free them in
// its own TearDown before calling this one (members die only after TearDown).
class GuiTest : public ::testing::Test {
protected:
    void TearDown() override;
};

// Runs the pending deferred deletions and queued calls (Release, deleteLater).
void ProcessPendingEvents();
