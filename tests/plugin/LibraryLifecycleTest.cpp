#include "PluginFixture.h"

#include <gtest/gtest.h>

namespace {

const QStringList kGlobals{QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("F_PesquisaGlobal2"),
                           QStringLiteral("F_PesquisaGlobal"), QStringLiteral("F_Erro"),
                           QStringLiteral("DataModule_Library")};

QStringList NamesOf(const QStringList& params) {
    QStringList names;
    for (const QString& line : params)
        names << line.section(u'=', 0, 0);
    return names;
}

using LibraryLifecycle = PluginTest;

TEST_F(LibraryLifecycle, LoadingCreatesTheDialogsAndTheDataModuleWithItsDefaultConnection) {
    const SessionView report = Report();
    for (const QString& global : kGlobals)
        EXPECT_EQ(report.Fact(global), QStringLiteral("created")) << global.toStdString();
    EXPECT_EQ(report.Fact(QStringLiteral("Exception handler")), QStringLiteral("none"));
    EXPECT_EQ(report.Fact(QStringLiteral("Main form")), QStringLiteral("none")) << "a dialog took the screen's place";
    EXPECT_EQ(report.Fact(QStringLiteral("Database1 connected")), QStringLiteral("no"));
    EXPECT_EQ(report.Language(), 1);
    EXPECT_EQ(NamesOf(report.params),
              (QStringList{"SERVER NAME", "NET PROTOCOL", "OPEN MODE", "SCHEMA CACHE SIZE", "LANGDRIVER", "SQLQRYMODE",
                           "SQLPASSTHRU MODE", "SCHEMA CACHE TIME", "MAX ROWS", "BATCH COUNT", "ENABLE SCHEMA CACHE",
                           "SCHEMA CACHE DIR", "ENABLE BCD", "ENABLE INTEGERS", "LIST SYNONYMS", "ROWSET SIZE",
                           "BLOBS TO CACHE", "BLOB SIZE", "USER NAME", "PASSWORD", "DEFAULT COMPANY"}));
    EXPECT_TRUE(report.params.contains(QStringLiteral("SERVER NAME=") + DatabasePath()));
    EXPECT_TRUE(report.params.contains(QStringLiteral("PASSWORD=****")));
    EXPECT_FALSE(report.text.contains(QLatin1String(TestSettings::kAccountPassword)));
}

TEST_F(LibraryLifecycle, DBSyncInstallsTheErrorDialogAndAttachesTheHostsSession) {
    DBSync();
    const SessionView report = Report();
    EXPECT_EQ(report.Fact(QStringLiteral("Exception handler")), QStringLiteral("installed"));
    EXPECT_EQ(report.Fact(QStringLiteral("Database1 connected")), QStringLiteral("yes"));
}

TEST_F(LibraryLifecycle, LibExitClearsEveryGlobalAndTheExceptionHandler) {
    DBSync();
    LibExit();
    const SessionView report = Report();
    for (const QString& global : kGlobals)
        EXPECT_EQ(report.Fact(global), QStringLiteral("none")) << global.toStdString();
    EXPECT_EQ(report.Fact(QStringLiteral("Exception handler")), QStringLiteral("none"));
    // The fixture calls LibExit once more as it unloads: a second call must be harmless.
}

TEST_F(LibraryLifecycle, AnErrorStopsAtTheExportAndIsReportedOnStandardErrorBeforeAHandlerExists) {
    LibExit();
    testing::internal::CaptureStderr();
    DBSync();
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error.rfind("DBSync: ", 0), 0u) << error;
    EXPECT_EQ(Report().Fact(QStringLiteral("Exception handler")), QStringLiteral("none"));
}

}  // namespace
