/*
 * Checks what the plug-in library sets up when it loads, what DBSync adds, and what LibExit takes
 * down again. The fixture tests drive the exports and then read the resulting state through
 * Report(), which gives named facts, the connection parameters and the full text. Order matters in
 * them: the handler and the connection appear only after DBSync, and LibExit clears the globals.
 * One test inspects the library file's symbols with nm instead, and the last one looks for the
 * loaded dialogs among the application's own widgets.
 */
#include "PluginFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Fact names as Report() spells them. The same list is checked for "created" after loading and for
// "none" after LibExit, so a name added here must satisfy both.
const QStringList kGlobals{QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("F_PesquisaGlobal2"),
                           QStringLiteral("F_PesquisaGlobal"), QStringLiteral("F_Erro"),
                           QStringLiteral("DataModule_Library")};

// Keeps the text before the first '=', so "PASSWORD=****" gives "PASSWORD". A line without '='
// comes back whole.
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
    // List equality also fixes the order and the number of parameters. Values are left out here
    // because some, such as the database path, depend on the test setup.
    EXPECT_EQ(NamesOf(report.params),
              (QStringList{"SERVER NAME", "NET PROTOCOL", "OPEN MODE", "SCHEMA CACHE SIZE", "LANGDRIVER", "SQLQRYMODE",
                           "SQLPASSTHRU MODE", "SCHEMA CACHE TIME", "MAX ROWS", "BATCH COUNT", "ENABLE SCHEMA CACHE",
                           "SCHEMA CACHE DIR", "ENABLE BCD", "ENABLE INTEGERS", "LIST SYNONYMS", "ROWSET SIZE",
                           "BLOBS TO CACHE", "BLOB SIZE", "USER NAME", "PASSWORD", "DEFAULT COMPANY"}));
    EXPECT_TRUE(report.params.contains(QStringLiteral("SERVER NAME=") + DatabasePath()));
    EXPECT_TRUE(report.params.contains(QStringLiteral("PASSWORD=****")));
    // Searches the whole report, not just the parameters, so the password may not show up in any
    // other line either.
    EXPECT_FALSE(report.text.contains(QLatin1String(TestSettings::kAccountPassword)));
}

TEST_F(LibraryLifecycle, DBSyncInstallsTheErrorDialogAndAttachesTheHostsSession) {
    DBSync();
    const SessionView report = Report();
    EXPECT_EQ(report.Fact(QStringLiteral("Exception handler")), QStringLiteral("installed"));
    EXPECT_EQ(report.Fact(QStringLiteral("Database1 connected")), QStringLiteral("yes"));
}

TEST_F(LibraryLifecycle, LibExitClearsEveryGlobalAndTheExceptionHandler) {
    // The handler is already "none" after loading, so without this call the last check would pass
    // even if LibExit cleared nothing.
    DBSync();
    LibExit();
    const SessionView report = Report();
    for (const QString& global : kGlobals)
        EXPECT_EQ(report.Fact(global), QStringLiteral("none")) << global.toStdString();
    EXPECT_EQ(report.Fact(QStringLiteral("Exception handler")), QStringLiteral("none"));
    // The fixture calls LibExit once more as it unloads: a second call must be harmless.
}

TEST_F(LibraryLifecycle, AnErrorStopsAtTheExportAndIsReportedOnStandardErrorBeforeAHandlerExists) {
    // With the globals gone, DBSync has to fail, and no handler is installed to show the error.
    LibExit();
    testing::internal::CaptureStderr();
    DBSync();
    const std::string error = testing::internal::GetCapturedStderr();
    // rfind with position 0 can match only at the start, so this is a prefix test: the message
    // must open with the export's name.
    EXPECT_EQ(error.rfind("DBSync: ", 0), 0u) << error;
    EXPECT_EQ(Report().Fact(QStringLiteral("Exception handler")), QStringLiteral("none"));
}

// The plug-in's start-up runs when the library loads, in the middle of the loader's work: a
// unit whose globals are built by code at load time may not have run yet when start-up reaches
// it. So no unit of ours may have such globals; Qt's compiled-in resources only register data.
TEST(PluginLoading, NoUnitOfThePluginBuildsGlobalsByCodeAtLoadTime) {
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral(TALIX_PLUGIN_PATH)});
    ASSERT_TRUE(nm.waitForFinished(60000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    const QString symbols = QString::fromUtf8(nm.readAllStandardOutput());
    QStringList units;
    // GCC and Clang give this prefix to the function that runs a unit's load-time initialisers.
    // The capture keeps the rest: "_GLOBAL__sub_I_Foo.cpp" yields "Foo.cpp", while a rest starting
    // with "qrc_" is skipped.
    for (const auto& match : QRegularExpression(QStringLiteral("_GLOBAL__sub_I_(\\S+)")).globalMatch(symbols))
        if (!match.captured(1).startsWith(QLatin1String("qrc_")))
            units << match.captured(1);
    // A stripped library would leave the list empty and let the next check pass, so a symbol known
    // to exist must be found first.
    ASSERT_TRUE(symbols.contains(QLatin1String("StartOnLoad"))) << "the symbols were stripped: nothing was checked";
    EXPECT_TRUE(units.isEmpty()) << "built at load time: " << units.join(u' ').toStdString();
}

// The pick-list dialogs are built by the start-up itself: their search operators must be
// there, or no search in the real program can run.
TEST_F(LibraryLifecycle, TheLookupDialogsBuiltAtLoadOfferTheirSearchOperators) {
    // Order counts: the two dialogs offer the same nine operators but start with different ones.
    const QList<std::pair<const char*, QStringList>> dialogs{
        {"TF_PesquisaGlobal5", {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}},
        {"TF_PesquisaGlobal2", {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}},
    };
    for (const auto& [dialogClass, operators] : dialogs) {
        QWidget* dialog = nullptr;
        // topLevelWidgets() includes hidden windows, so the dialogs need not be shown. inherits()
        // compares class names at run time, which spares the test the plug-in's headers.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits(dialogClass))
                dialog = widget;
        // ASSERT leaves the test at once, which keeps the findChild call below from running on a
        // null pointer.
        ASSERT_NE(dialog, nullptr) << dialogClass << " was not created at load";
        const auto* box = dialog->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
        ASSERT_NE(box, nullptr) << dialogClass;
        QStringList offered;
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        EXPECT_EQ(offered, operators) << dialogClass;
    }
}

}  // namespace
