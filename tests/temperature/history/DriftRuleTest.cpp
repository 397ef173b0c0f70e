// The drift rule at its thresholds: the pure function, and the server's reading of the same
// rule for the list's mark, which must agree with it case by case.
#include "temperature/history/DriftRule.h"
#include "temperature/history/DriftingVehicles.h"
#include "temperature/support/TemperatureDatabase.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each row feeds both the pure function and the database read, so a new case has to hold for both.
// Rows that leave out the thresholds use the defaults.
struct Case {
    const char* what;
    std::vector<double> deviations;  // oldest first
    bool meanAbove;
    bool slopeAbove;
    drift::Thresholds thresholds = {};
};

// Defaults: mean of the last 3 above 1 ºC, slope over the last 5 above 0.5 ºC per check.
const Case Cases[] = {
    {"no checks", {}, false, false},
    {"two large deviations are too few for either window", {5, 5}, false, false},
    {"a mean of exactly 1 is not above it", {1, 1, 1}, false, false},
    {"a decimal mean of 1 is not above it either", {0.9, 1.1, 1.0}, false, false},
    {"just above 1", {1, 1, 1.01}, true, false},
    {"the sign plays no part in the mean", {-1.2, 1.2, -0.9}, true, false},
    {"only the last three make the mean", {9, 0.5, 0.5, 0.5}, false, false},
    {"a slope of exactly 0.5 is not above it", {-1, -0.5, 0, 0.5, 1}, false, false},
    {"a decimal slope of 0.5 is not above it", {-0.7, -0.2, 0.3, 0.8, 1.3}, false, false},
    {"a slope just above 0.5", {-1, -0.5, 0, 0.5, 1.01}, false, true},
    {"a falling deviation drifts as well", {1, 0.5, 0, -0.5, -1.01}, false, true},
    {"only the last five make the slope", {-5, -1, -0.5, 0, 0.5, 1}, false, false},
    {"both at once", {0, 0.8, 1.6, 2.4, 3.2}, true, true},
    {"thresholds of the installation", {0, 0.2, 0.4, 0.6, 0.8}, false, true, {2.0, 0.1}},
    {"a large steady deviation is no slope", {3, 3, 3, 3, 3}, true, false},
};

TEST(DriftRule, JudgesEachWindowAtItsThreshold) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const drift::Verdict verdict = drift::Judge(c.deviations, c.thresholds);
        // A window with too few checks has no value at all, rather than a mean or slope of what
        // there is: {5, 5} leaves both empty and nothing is marked.
        EXPECT_EQ(verdict.meanDeviation.has_value(), c.deviations.size() >= 3);
        EXPECT_EQ(verdict.slopePerCheck.has_value(), c.deviations.size() >= 5);
        EXPECT_EQ(verdict.meanAbove, c.meanAbove);
        EXPECT_EQ(verdict.slopeAbove, c.slopeAbove);
        EXPECT_EQ(verdict.Drifting(), c.meanAbove || c.slopeAbove);
    }
}

TEST(DriftRule, AnswersTheMeanAndTheSlopeItJudged) {
    // The slope is the least-squares line through five evenly spaced checks. Their places count as
    // -2, -1, 0, 1 and 2, so the middle one drops out and the divisor is 4 + 1 + 0 + 1 + 4 = 10:
    // (3.4 + 1.1 + 0.3 - 0.8) / 10 = 0.4.
    const drift::Verdict verdict = drift::Judge({0.4, -0.3, 0.5, 1.1, 1.7}, {});
    EXPECT_DOUBLE_EQ(*verdict.meanDeviation, 1.1);   // (0.5 + 1.1 + 1.7) / 3
    EXPECT_DOUBLE_EQ(*verdict.slopePerCheck, 0.4);   // (2 * 1.7 + 1.1 - -0.3 - 2 * 0.4) / 10
}

// The settings come from the environment, else the INI file; a bad value names its setting.
class DriftSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // Points at a file that does not exist yet in a fresh folder, so a test starts from the
        // defaults whatever the machine has configured.
        qputenv("TALIX_SETTINGS", QFile::encodeName(folder.filePath(QStringLiteral("talix.ini"))));
        TearDownVariables();
    }
    // The environment belongs to the whole process, so a value left behind would reach the tests
    // that run afterwards.
    void TearDown() override {
        TearDownVariables();
        qunsetenv("TALIX_SETTINGS");
    }
    static void TearDownVariables() {
        qunsetenv("TALIX_DRIFT_MEAN_DEVIATION");
        qunsetenv("TALIX_DRIFT_SLOPE");
    }

    QTemporaryDir folder;
};

TEST_F(DriftSettings, DefaultsTheFileAndTheEnvironment) {
    EXPECT_EQ(drift::ConfiguredThresholds().meanDeviation, 1.0);
    EXPECT_EQ(drift::ConfiguredThresholds().slopePerCheck, 0.5);

    QSettings file(folder.filePath(QStringLiteral("talix.ini")), QSettings::IniFormat);
    file.setValue(QStringLiteral("temperature/drift_mean_deviation"), QStringLiteral("1.5"));
    file.setValue(QStringLiteral("temperature/drift_slope"), QStringLiteral("0.75"));
    // Puts the values on disk now; otherwise they could wait until `file` is destroyed, after the
    // reads below.
    file.sync();
    EXPECT_EQ(drift::ConfiguredThresholds().meanDeviation, 1.5);
    EXPECT_EQ(drift::ConfiguredThresholds().slopePerCheck, 0.75);

    // The blanks around the number are accepted. 0.25 differs from both the default 0.5 and the
    // file's 0.75, so the result shows which source was used.
    qputenv("TALIX_DRIFT_SLOPE", " 0.25 ");
    EXPECT_EQ(drift::ConfiguredThresholds().slopePerCheck, 0.25) << "the environment wins";
}

TEST_F(DriftSettings, RefusesWhatIsNoPositiveNumberNamingTheSetting) {
    // A decimal comma, the zero boundary, a negative, plain text and infinity.
    for (const char* bad : {"0,5", "0", "-1", "abc", "inf"}) {
        qputenv("TALIX_DRIFT_SLOPE", bad);
        try {
            drift::ConfiguredThresholds();
            ADD_FAILURE() << bad << " was taken";
        } catch (const Exception& error) {
            // The bad value came from the environment variable, yet the message names the setting
            // by its INI key.
            EXPECT_TRUE(error.Message().contains(QStringLiteral("temperature/drift_slope"))) << error.what();
        }
    }
}

// The vehicle 104 has no checks in the fixture: each case gives it its deviations in company
// 1, then a check without a deviation and a check of company 2 with a large one, newest of
// all, which the read must both pass over.
class CompanyDeviations : public ::testing::Test {
protected:
    void GiveVehicleTheCase(const std::vector<double>& deviations) {
        // One database serves all the cases of the loop, so the checks of the previous case have
        // to go first.
        db.exec(QStringLiteral("delete talix_fro.equipamento_ctl_temperatura where codigo_equipamento = 104"));
        for (double deviation : deviations)
            AddCheck(1, deviation);
        // An empty QVariant stores a null deviation. Taken as 0 it would push a real deviation out
        // of the window: {1, 1, 1.01} would no longer be above 1.
        AddCheck(1, QVariant());
        // If this were counted, {1, 1, 1} would become (1 + 1 + 50) / 3, about 17.3, and mark the
        // vehicle.
        AddCheck(2, 50.0);
    }
    void AddCheck(int company, const QVariant& deviation) {
        // The checks share one date and may share the same second, so the growing sequence number
        // is what reliably tells older from newer.
        db.exec(QStringLiteral(
                    "insert into talix_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, "
                    "codigo_equipamento, tipo_equipamento, data_conferencia, sequencial_transportadora, "
                    "data_hora_finalizacao, temperatura_veiculo, desvio) values "
                    "(talix_fro.sq_equipamento_ctl_temperatura.nextval, :empresa, 104, 1, trunc(sysdate), 1, sysdate, "
                    "-16, :desvio)"),
                {{QStringLiteral("empresa"), company}, {QStringLiteral("desvio"), deviation}});
    }
    TemperatureDatabase db;
};

TEST_F(CompanyDeviations, MarkExactlyTheVehiclesTheRuleJudgesDrifting) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        GiveVehicleTheCase(c.deviations);
        const bool drifting = drift::Judge(c.deviations, c.thresholds).Drifting();
        // The whole list is compared, so this also fails if another vehicle of company 1 is
        // marked.
        EXPECT_EQ(DriftingVehicles(db.engine(), 1, c.thresholds), drifting ? QList<int>{104} : QList<int>{});
    }
}

}  // namespace
