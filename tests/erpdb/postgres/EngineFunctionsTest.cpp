#include "PostgresFixture.h"

#include "erpdb/functions/OracleAnswers.h"
#include "erpdb/postgres/EngineFunctions.h"

#include <QDateTime>
#include <span>

namespace {

// The server functions in native SQL through the raw driver. Results read as a query's
// output: "<null>", numbers as the driver gives them, "error: " and the Oracle text.
class EngineFunctions : public PostgresFixture {
protected:
    void SetUp() override {
        PostgresFixture::SetUp();
        static bool installed = false;
        if (!installed) erpdb::postgres::installEngineFunctions(db());
        installed = true;
    }

    void set(const char* name, const char* value) {
        exec(QStringLiteral("SELECT set_config('talix.%1', :value, false)").arg(QLatin1String(name)), {{"value", value}});
    }

    void useBrazilianSettings() {
        set("decimal_separator", ",");
        set("group_separator", ".");
        set("date_format", "DD/MM/YYYY");
    }

    std::string eval(const std::string& expression) {
        try {
            const QVariant value = scalar(QStringLiteral("SELECT ") + QString::fromStdString(expression));
            if (value.isNull()) return "<null>";
            if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15).toStdString();
            if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
            return value.toString().toStdString();
        } catch (const EDatabaseError& error) {
            return "error: " + error.Message().toStdString();
        }
    }

    // The shared answers, the calls written with the server's functions and the check's
    // date as a timestamp.
    static std::string serverCall(const std::string& sharedCall) {
        std::string call;
        for (const char c : sharedCall) call += c == '@' ? std::string("talix_engine.") : std::string(1, c);
        const std::string check = "{check}";
        for (auto at = call.find(check); at != std::string::npos; at = call.find(check))
            call.replace(at, check.size(), "timestamp '2024-03-05 14:07:09'");
        return call;
    }

    void expectAll(std::span<const OracleAnswer> answers) {
        for (const OracleAnswer& answer : answers) EXPECT_EQ(eval(serverCall(answer.call)), answer.expected) << serverCall(answer.call);
    }
};

TEST_F(EngineFunctions, TextFunctionsGiveOraclesAnswers) {
    for (const auto answers : {std::span<const OracleAnswer>(kCaseAnswers), std::span<const OracleAnswer>(kSubstrAnswers),
                               std::span<const OracleAnswer>(kInstrAnswers), std::span<const OracleAnswer>(kReplaceAnswers),
                               std::span<const OracleAnswer>(kPadAnswers), std::span<const OracleAnswer>(kTrimAnswers),
                               std::span<const OracleAnswer>(kLengthAnswers)})
        expectAll(answers);
}

TEST_F(EngineFunctions, NumberTextAndFormatsGiveOraclesAnswers) {
    for (const auto answers : {std::span<const OracleAnswer>(kNumberTextAnswers), std::span<const OracleAnswer>(kToCharSignAnswers),
                               std::span<const OracleAnswer>(kToCharPlacesAnswers), std::span<const OracleAnswer>(kToCharSeparatorAnswers),
                               std::span<const OracleAnswer>(kToCharFillModeAnswers), std::span<const OracleAnswer>(kToCharInvalidAnswers),
                               std::span<const OracleAnswer>(kToNumberAnswers), std::span<const OracleAnswer>(kRoundTruncAnswers)})
        expectAll(answers);
}

TEST_F(EngineFunctions, BrazilianSettingsUseTheDecimalCommaAndTheGroupDot) {
    useBrazilianSettings();
    for (const auto answers : {std::span<const OracleAnswer>(kBrazilianNumberTextAnswers),
                               std::span<const OracleAnswer>(kBrazilianToCharSeparatorAnswers),
                               std::span<const OracleAnswer>(kBrazilianToNumberAnswers)})
        expectAll(answers);
}

TEST_F(EngineFunctions, DateFormatsGiveOraclesAnswers) {
    for (const auto answers : {std::span<const OracleAnswer>(kToCharDateAnswers), std::span<const OracleAnswer>(kToCharDateInvalidAnswers),
                               std::span<const OracleAnswer>(kToDateAnswers), std::span<const OracleAnswer>(kToDateErrorAnswers)})
        expectAll(answers);
}

}  // namespace
