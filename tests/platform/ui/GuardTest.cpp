#include "platform/ui/Guard.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

struct Report {
    QObject* sender;
    QString message;
    int errorCode;  // -1 when the error is not a database error
};

class GuardTest : public GuiTest {
protected:
    void SetUp() override {
        Application->OnException = [this](QObject* sender, const Exception& e) {
            const auto* database = dynamic_cast<const EDatabaseError*>(&e);
            reports.push_back({sender, e.Message(), database ? database->ErrorCode() : -1});
        };
    }

    std::vector<Report> reports;
};

TEST_F(GuardTest, ErrorInATimerHandlerReachesTheHandlerAndTheLoopRunsOn) {
    QEventLoop loop;
    QTimer failing;
    QTimer later;
    failing.setSingleShot(true);
    later.setSingleShot(true);
    bool laterFired = false;
    QObject::connect(&failing, &QTimer::timeout, &failing, Guarded(&failing, [] {
        throw EDatabaseError(QStringLiteral("ORA-00001: unique constraint violated"), 1);
    }));
    QObject::connect(&later, &QTimer::timeout, &loop, Guarded(&later, [&] {
        laterFired = true;
        loop.quit();
    }));
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
    failing.start(0);
    later.start(20);

    EXPECT_EQ(loop.exec(), 0) << "the loop did not end through the second timer";
    EXPECT_TRUE(laterFired);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].sender, &failing);
    EXPECT_EQ(reports[0].message, "ORA-00001: unique constraint violated");
    EXPECT_EQ(reports[0].errorCode, 1) << "the handler must see the error's own type";
}

TEST_F(GuardTest, AbortInAClickedHandlerReachesNothingAndTheButtonWorksAgain) {
    QPushButton button;
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, &button, Guarded(&button, [&] {
        ++clicks;
        Abort();
    }));
    ScriptedMessages noBoxes;

    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);

    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(reports.empty());
}

TEST_F(GuardTest, PassesTheSignalArgumentsTheHandlerTakes) {
    QLineEdit edit;
    QString seen;
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, Guarded(&edit, [&](const QString& text) { seen = text; }));
    edit.setText(QStringLiteral("ABC1234"));
    EXPECT_EQ(seen, "ABC1234");
}

struct RouteCase {
    const char* name;
    std::function<void()> raise;
    const char* reported;  // null: nothing reported
};

class HandleExceptionRoutes : public GuardTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(HandleExceptionRoutes, ToTheInstalledHandler) {
    try {
        GetParam().raise();
    } catch (...) {
        Application->HandleException(nullptr);
    }
    if (!GetParam().reported) {
        EXPECT_TRUE(reports.empty());
        return;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, GetParam().reported);
}

TEST_P(HandleExceptionRoutes, ToOneErrorBoxWithoutAHandler) {
    Application->OnException = nullptr;
    ScriptedMessages msgs(GetParam().reported ? std::initializer_list<int>{mrOk} : std::initializer_list<int>{});
    try {
        GetParam().raise();
    } catch (...) {
        Application->HandleException(nullptr);
    }
    if (!GetParam().reported)
        return;  // msgs fails the test on any box
    ASSERT_EQ(msgs.Requests().size(), 1u);
    EXPECT_EQ(msgs.Requests()[0].Text, GetParam().reported);
    EXPECT_EQ(msgs.Requests()[0].Type, mtError);
    EXPECT_EQ(msgs.Requests()[0].Buttons, TMsgDlgButtons(mbOK));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, HandleExceptionRoutes,
    ::testing::Values(RouteCase{"Abort", [] { Abort(); }, nullptr},
                      RouteCase{"Exception", [] { throw EConvertError(QStringLiteral("'abc' não é número")); },
                                "'abc' não é número"},
                      RouteCase{"StdException", [] { throw std::runtime_error("disk full"); }, "disk full"},
                      RouteCase{"Other", [] { throw 42; }, "Unknown error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuardTest, AFailingHandlerFallsBackToTheErrorBox) {
    Application->OnException = [](QObject*, const Exception&) { throw Exception(QStringLiteral("ORA-03113: end-of-file")); };
    ScriptedMessages msgs({mrOk});
    RunGuarded(nullptr, [] { throw Exception(QStringLiteral("first")); });
    EXPECT_EQ(msgs.Texts(), QStringList{"ORA-03113: end-of-file"});
}

TEST_F(GuardTest, AnAbortingHandlerShowsNothing) {
    Application->OnException = [](QObject*, const Exception&) { Abort(); };
    ScriptedMessages noBoxes;
    EXPECT_FALSE(RunGuarded(nullptr, [] { throw Exception(QStringLiteral("shown by the handler itself")); }));
}

}  // namespace
