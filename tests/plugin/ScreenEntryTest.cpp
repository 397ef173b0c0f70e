#include "PluginFixture.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// The list screens the plug-in shows, seen from the host's side of the shared Qt.
QList<QWidget*> VisibleScreens() {
    QList<QWidget*> screens;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qstrcmp(window->metaObject()->className(), "TF_AfericaoTemperaturaVeicular") == 0)
            screens << window;
    return screens;
}

QString Address(const QWidget* window) { return QStringLiteral("0x%1").arg(quintptr(window), 0, 16); }

// A host session as the ERP prepares it, on company 1; the server's clock runs off the local
// one by the number of seconds a test sets.
class ScreenEntry : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        Exec(QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY \"%1\"").arg(QLatin1String(TestSettings::kRolePassword)));
        Exec(QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"));
        Exec(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(1); END;"));
        DBSync();
    }
    void SetServerClockOffset(qint64 seconds) { host().session().clockOffsetSeconds = seconds; }

    // Opens the screen modally, as a person would see it: a screen that shows is closed at
    // once. Answers whether one showed, and what went to standard error (where a message box
    // goes without a display).
    std::pair<bool, QString> OpenModalAndClose() {
        bool shown = false;
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [&] {
            for (QWidget* screen : VisibleScreens()) {
                shown = true;
                screen->close();
            }
        });
        person.start(10);
        testing::internal::CaptureStderr();
        OpenScreen(true);
        return {shown, QString::fromStdString(testing::internal::GetCapturedStderr())};
    }
};

TEST_F(ScreenEntry, AModalScreenOpensOnlyWithinThreeHoursOfTheServerClockAndIsFreedAfterwards) {
    const struct {
        const char* title;
        qint64 offset;
        bool opens;
    } cases[] = {
        {"server exactly 3 hours ahead", 3 * 3600, true},
        {"server 3 hours and 1 second ahead", 3 * 3600 + 1, false},
        {"server exactly 3 hours behind", -3 * 3600, true},
        {"server 3 hours and 1 second behind", -3 * 3600 - 1, false},
        {"clocks agree", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SetServerClockOffset(c.offset);
        const auto [shown, messages] = OpenModalAndClose();
        EXPECT_EQ(shown, c.opens);
        EXPECT_EQ(messages.contains(kWarning), !c.opens) << messages.toStdString();
        const SessionView report = Report();
        EXPECT_EQ(report.Fact(QStringLiteral("Temperature screens")), QStringLiteral("0")) << "the modal screen was not freed";
        EXPECT_EQ(report.Fact(QStringLiteral("F_AfericaoTemperaturaVeicular")), QStringLiteral("none"));
    }
}

// Each modeless call makes a further screen, whatever the clocks say; the global names the
// newest; LibExit frees them all.
TEST_F(ScreenEntry, ModelessScreensOpenWithoutTheClockCheckAndLiveUntilLibExit) {
    SetServerClockOffset(24 * 3600);
    testing::internal::CaptureStderr();
    OpenScreen(false);
    const QList<QWidget*> first = VisibleScreens();
    OpenScreen(false);
    const QString messages = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_FALSE(messages.contains(kWarning)) << messages.toStdString();

    QList<QWidget*> both = VisibleScreens();
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(both.size(), 2);
    both.removeOne(first.first());
    SessionView report = Report();
    EXPECT_EQ(report.Fact(QStringLiteral("Temperature screens")), QStringLiteral("2"));
    EXPECT_EQ(report.Fact(QStringLiteral("F_AfericaoTemperaturaVeicular")), Address(both.first()));
    EXPECT_EQ(report.Fact(QStringLiteral("Main form")), QStringLiteral("TF_AfericaoTemperaturaVeicular"));

    LibExit();
    report = Report();
    EXPECT_EQ(report.Fact(QStringLiteral("Temperature screens")), QStringLiteral("0"));
    EXPECT_EQ(report.Fact(QStringLiteral("F_AfericaoTemperaturaVeicular")), QStringLiteral("none"));
}

}  // namespace

// A host that hands over a company the user may not work with gets nothing of it from the
// work done without the screen.
TEST_F(ScreenEntry, WorkWithoutTheScreenRefusesACompanyTheUserMayNotWorkWith) {
    Exec(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(4); END;"));
    const qlonglong check =
        Scalar(QStringLiteral("select max(id_equipamento_ctl_temperatura) from talix_fro.equipamento_ctl_temperatura "
                              "where codigo_empresa = 4"))
            .toLongLong();
    ASSERT_GT(check, 0) << "the demo has checks of company 4";
    QTemporaryDir folder;
    char message[512] = {};
    const auto exportList = Export<ListExportFunction>("TalixListExport");
    EXPECT_EQ(exportList(folder.filePath(QStringLiteral("l.csv")).toUtf8().constData(), true, nullptr, message, sizeof message), -1);
    EXPECT_STREQ(message, "the user TALIX_DEMO may not work with company 4");
    const auto certificate = Export<CertificateFunction>("TalixCertificatePdf");
    EXPECT_EQ(certificate(check, true, folder.filePath(QStringLiteral("c.pdf")).toUtf8().constData(), message, sizeof message),
              TalixCertificateFailed);
    EXPECT_STREQ(message, "the user TALIX_DEMO may not work with company 4");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}
