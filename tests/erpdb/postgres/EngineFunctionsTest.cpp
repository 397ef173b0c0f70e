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
    void expectAll(std::initializer_list<OracleAnswer> answers) { expectAll(std::span<const OracleAnswer>(answers.begin(), answers.size())); }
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

// Where the embedded engine holds 15 significant digits, the server holds Oracle's 40.
TEST_F(EngineFunctions, DivisionKeepsFortySignificantDigits) {
    expectAll({
        {"@div(7, 2)", "3.5"},
        {"@div(6, 3)", "2"},
        {"@div(-6, 4)", "-1.5"},
        {"@num_text(@div(1, 3))", ".3333333333333333333333333333333333333333"},
        {"@num_text(@div(-2, 3))", "-.6666666666666666666666666666666666666667"},
        {"@num_text(@div(200, 3))", "66.66666666666666666666666666666666666667"},
        {"@num_text(@div(10, 4))", "2.5"},
        // rounding that carries into a new digit, either sign; a quotient far below one
        {"@num_text(@div(99999999999999999999999999999999999999995, 10))", "1E+40"},
        {"@num_text(@div(-99999999999999999999999999999999999999995, 10))", "-1E+40"},
        {"@num_text(@div(1, 30000000000000000000000))", "3.333333333333333333333333333333333333333E-23"},
        // a quotient of a quotient, and a day difference divided again
        {"@num_text(@div(@div(1, 3) * 100, 7))", "4.761904761904761904761904761904761904761"},
        {"@num_text(@div(@date_diff({check}, {check} - interval '36 hours') * 100, 7))", "21.42857142857142857142857142857142857143"},
        {"@div(1, 0)", "error: ORA-01476: divisor is equal to zero"},
        {"@div(NULL, 0)", "<null>"},
        {"@div(1, NULL)", "<null>"},
        {"@mod(7, 3)", "1"},
        {"@mod(-7, 3)", "-1"},
        {"@mod(7.5, 2)", "1.5"},
        {"@mod(7, 0)", "7"},
        {"@mod(NULL, 2)", "<null>"},
        {"@greatest(1, 2.5, 2)", "2.5"},
        {"@least('b', 'a', 'c')", "a"},
        {"@greatest(1, NULL, 2)", "<null>"},
        {"@least(timestamp '2024-03-05 00:00:00', NULL)", "<null>"},
    });
}

// The masks the ERP's screens and reports use, in both of its settings.
TEST_F(EngineFunctions, TheErpsMasksInBothSettings) {
    const std::initializer_list<OracleAnswer> shared = {
        {"@to_char_date({check}, 'DD/MM/YYYY HH24:MI')", "05/03/2024 14:07"},
        {"@to_char_date({check}, 'HH24:MI')", "14:07"},
        {"@to_char_date(NULL, 'HH24:MI')", "<null>"},
        {"@num_text(7)", "7"},
    };
    expectAll(shared);
    expectAll({
        {"@to_char_num(1234.5, 'FM999G990D00')", "1,234.50"},
        {"@to_char_num(-0.5, 'FM999G990D00')", "-0.50"},
        {"@to_char_num(0, 'FM999G990D00')", "0.00"},
        {"@date_text({check})", "05-MAR-24"},
        {"@num_text(-12.5)", "-12.5"},
        {"@to_number('-12.5')", "-12.5"},
        {READ_BACK("@to_date('05-MAR-24', NULL)"), "2024-03-05 00:00:00"},
    });
    useBrazilianSettings();
    expectAll(shared);
    expectAll({
        {"@to_char_num(1234.5, 'FM999G990D00')", "1.234,50"},
        {"@to_char_num(-0.5, 'FM999G990D00')", "-0,50"},
        {"@to_char_num(1234.5, '999G990D00')", "   1.234,50"},
        {"@date_text({check})", "05/03/2024"},
        {"@num_text(-12.5)", "-12,5"},
        {"@to_number('-12,5')", "-12.5"},
        {"@to_number('1.234,5', '9G999D9')", "1234.5"},
        {READ_BACK("@to_date('05/03/2024', NULL)"), "2024-03-05 00:00:00"},
    });
}

TEST_F(EngineFunctions, ToNumberWithAFormatReadsWhatTheFormatAllows) {
    expectAll({
        {"@to_number('1,234.50', '9G999D99')", "1234.5"},
        {"@to_number('-5', '99')", "-5"},
        {"@to_number('5-', '99MI')", "-5"},
        {"@to_number('+5', 'S99')", "5"},
        {"@to_number('123', '99')", "error: ORA-01722: invalid number"},
        {"@to_number('1.234', '9D99')", "error: ORA-01722: invalid number"},
        {"@to_number('5', 'S99')", "error: ORA-01722: invalid number"},
        {"@to_number('5', '9X')", "error: ORA-01481: invalid number format model"},
        {"@to_number(NULL, '99')", "<null>"},
        {"@to_number(7.25)", "7.25"},
    });
}

TEST_F(EngineFunctions, OtherTextFunctions) {
    expectAll({
        {"@trim('xxaxx', 'x', 1)", "axx"},
        {"@trim('xxaxx', 'x', 2)", "xxa"},
        {"@trim('xxaxx', 'x', 3)", "a"},
        {"@trim('xx', 'x', 3)", "<null>"},
        {"@trim('xxaxx', 'xa', 3)", "error: ORA-30001: trim set should have only one character"},
        {"@trim('xxa', NULL, 1)", "<null>"},
        {"@initcap('joão da SILVA-neto x2y')", "João Da Silva-Neto X2y"},
        {"@translate('ABC-1234', '-ABC', ' abc')", "abc 1234"},
        {"@translate('a-b', '-', 'x')", "axb"},
        {"@translate('--', '-', '-x')", "--"},
        {"@translate('abc', 'abc', NULL)", "<null>"},
        {"@ascii('A')", "65"},
        {"@ascii('ção')", "50087"},
        {"@ascii(NULL)", "<null>"},
        {"@chr(65)", "A"},
        {"@chr(50087)", "ç"},
        {"@chr(255)", "error: ORA-01428: argument is out of range"},
        {"@chr(-1)", "error: ORA-01428: argument is out of range"},
        {"@chr(NULL)", "<null>"},
        {"@upper(NULL)", "<null>"},
    });
}

TEST_F(EngineFunctions, DatesRoundTruncateAndCount) {
    expectAll({
        {"@trunc_date({check})", "2024-03-05 00:00:00"},
        {"@trunc_date({check}, 'MM')", "2024-03-01 00:00:00"},
        {"@trunc_date({check}, 'yyyy')", "2024-01-01 00:00:00"},
        {"@trunc_date({check}, 'Q')", "2024-01-01 00:00:00"},
        {"@trunc_date({check}, 'DAY')", "2024-03-03 00:00:00"},
        {"@trunc_date({check}, 'IW')", "2024-03-04 00:00:00"},
        {"@trunc_date({check}, 'WW')", "2024-03-04 00:00:00"},
        {"@trunc_date({check}, 'W')", "2024-03-01 00:00:00"},
        {"@trunc_date({check}, 'HH24')", "2024-03-05 14:00:00"},
        {"@trunc_date({check}, 'MI')", "2024-03-05 14:07:00"},
        {"@round_date({check})", "2024-03-06 00:00:00"},
        {"@round_date(timestamp '2024-03-05 11:59:59')", "2024-03-05 00:00:00"},
        {"@round_date({check}, 'MM')", "2024-03-01 00:00:00"},
        {"@round_date(timestamp '2024-03-16 00:00:00', 'MM')", "2024-04-01 00:00:00"},
        {"@round_date(timestamp '2024-07-01 00:00:00', 'YEAR')", "2025-01-01 00:00:00"},
        {"@round_date(timestamp '2024-02-16 00:00:00', 'Q')", "2024-04-01 00:00:00"},
        {"@round_date({check}, 'HH')", "2024-03-05 14:00:00"},
        {"@trunc_date({check}, 'XX')", "error: ORA-01899: bad precision specifier"},
        {"@trunc_date({check}, NULL)", "<null>"},
        {"@trunc_date(NULL)", "<null>"},
        {"@date_add({check}, 1)", "2024-03-06 14:07:09"},
        {"@date_add({check}, -0.5)", "2024-03-05 02:07:09"},
        {"@date_add(timestamp '2024-03-05 00:00:00', 1 / 3.0)", "2024-03-05 08:00:00"},
        {"@date_add({check}, NULL)", "<null>"},
        {"@date_diff({check}, timestamp '2024-03-04 14:07:09')", "1"},
        {"@date_diff(timestamp '2024-03-05 12:00:00', timestamp '2024-03-05 00:00:00')", "0.5"},
        {"@date_diff(timestamp '2024-03-01 00:00:00', timestamp '2024-02-01 00:00:00')", "29"},
        {"@add_months(timestamp '2024-01-31 10:00:00', 1)", "2024-02-29 10:00:00"},
        {"@add_months(timestamp '2024-02-29 10:00:00', 1)", "2024-03-31 10:00:00"},
        {"@add_months({check}, -12)", "2023-03-05 14:07:09"},
        {"@add_months({check}, 1.9)", "2024-04-05 14:07:09"},
        {"@add_months({check}, NULL)", "<null>"},
        {"@months_between(timestamp '2024-03-31 00:00:00', timestamp '2024-02-29 00:00:00')", "1"},
        {"@months_between(timestamp '2024-03-05 00:00:00', timestamp '2024-01-05 12:00:00')", "2"},
        {"@num_text(@months_between(timestamp '2024-02-03 00:00:00', timestamp '2024-01-02 00:00:00'))",
         "1.032258064516129032258064516129032258065"},
        {"@months_between(timestamp '2024-03-05 00:00:00', timestamp '2024-03-20 12:00:00')", "-0.5"},
        {"@last_day({check})", "2024-03-31 14:07:09"},
        {"@last_day(timestamp '2024-02-10 00:00:00')", "2024-02-29 00:00:00"},
        {"@extract_field('YEAR', {check})", "2024"},
        {"@extract_field('MONTH', {check})", "3"},
        {"@extract_field('DAY', {check})", "5"},
        {"@extract_field('HOUR', {check})", "error: ORA-30076: invalid extract field for extract source"},
        {"@extract_field('DAY', NULL)", "<null>"},
        {"@to_date(timestamp '2024-03-05 00:00:00', 'DD/MM/YYYY')", "2024-03-05 00:00:00"},
        // Written exactly in the screens' forms, read at once, errors still the reader's.
        {"@to_date(' 05/03/2024 14:07 ', 'DD/MM/YYYY HH24:MI')", "2024-03-05 14:07:00"},
        {"@to_date('05/03/2024 24:00', 'DD/MM/YYYY HH24:MI')", "error: ORA-01850: hour must be between 0 and 23"},
        {"@to_date('05/13/2024', 'DD/MM/YYYY')", "error: ORA-01843: not a valid month"},
        {"@to_date('2024-02-30 10:00:00', 'YYYY-MM-DD HH24:MI:SS')", "error: ORA-01839: date not valid for month specified"},
        {"@to_date('9999/12/31', 'YYYY/MM/DD')", "9999-12-31 00:00:00"},
    });
}

TEST_F(EngineFunctions, NullInNullOut) {
    const char* calls[] = {
        "@num_text(NULL)", "@date_text(NULL)", "@to_char_date(NULL, 'DD')", "@to_date(NULL, 'DD')",
        "@to_date('', 'DD')", "@to_number(NULL, '99')", "@to_number('', '99')", "@round_date(NULL)",
        "@round_date({check}, NULL)", "@date_diff({check}, NULL)", "@date_diff(NULL, {check})",
        "@add_months(NULL, 1)", "@months_between({check}, NULL)", "@last_day(NULL)", "@extract_field(NULL, {check})",
        "@initcap(NULL)", "@initcap('')", "@lower('')", "@ltrim(NULL)", "@rtrim('ab', NULL)", "@trim('')",
        "@translate(NULL, 'a', 'b')", "@replace('', 'a')", "@substr('', 1)",
        "@instr('', 'a', 1, 1)", "@instr('abc', 'b', NULL)", "@instr('abc', 'b', 1, NULL)", "@lpad('', 3)",
        "@trunc_num(2.5, NULL)", "@round_num(NULL, 1)", "@mod(7, NULL)", "@div(NULL, NULL)",
    };
    for (const char* call : calls) EXPECT_EQ(eval(serverCall(call)), "<null>") << call;
}

TEST_F(EngineFunctions, SysdateIsTheStatementsLocalClockPlusTheOffsetInWholeSeconds) {
    set("clock_offset", "3600");
    const QDateTime before = QDateTime::currentDateTime().addSecs(3600);
    auto statement = db().prepare(QStringLiteral("SELECT talix_engine.sysdate(), talix_engine.sysdate() FROM generate_series(1, 3)"));
    statement->execute();
    ASSERT_TRUE(statement->next());
    const QDateTime sysdate = statement->value(0).toDateTime();
    const QDateTime after = QDateTime::currentDateTime().addSecs(3600);
    EXPECT_EQ(sysdate.time().msec(), 0);
    EXPECT_GE(sysdate.toSecsSinceEpoch(), before.toSecsSinceEpoch() - 1);
    EXPECT_LE(sysdate.toSecsSinceEpoch(), after.toSecsSinceEpoch());
    while (statement->next()) {
        EXPECT_EQ(statement->value(0), QVariant(sysdate));
        EXPECT_EQ(statement->value(1), QVariant(sysdate));
    }
}

// The functions a list calls on every row are single expressions the planner inlines into
// the statement, so no row pays for a function call.
TEST_F(EngineFunctions, PerRowFunctionsAreInlined) {
    const char* calls[] = {
        "talix_engine.num_text(n)",
        "talix_engine.div(n, 7)",
        "talix_engine.to_char_num(n, 'FM999G990D00')",
        "talix_engine.to_char_date(d, 'DD/MM/YYYY HH24:MI')",
        "talix_engine.trunc_date(d)",
        "talix_engine.substr(t, 2, 3)",
        "talix_engine.upper(t)",
        "talix_engine.rpad(t, 10)",
        "talix_engine.round_num(n, 2)",
    };
    exec(QStringLiteral("CREATE TABLE rows_ (n numeric, d timestamp, t text)"));
    for (const char* call : calls) {
        auto plan = db().prepare(QStringLiteral("EXPLAIN (VERBOSE) SELECT %1 FROM rows_").arg(QLatin1String(call)));
        plan->execute();
        QString text;
        while (plan->next()) text += plan->value(0).toString() + u'\n';
        const QString name = QString::fromLatin1(call).section(u'(', 0, 0);
        EXPECT_FALSE(text.contains(name)) << call << "\n" << text.toStdString();
    }
}

TEST_F(EngineFunctions, InstallingAgainChangesNothing) {
    erpdb::postgres::installEngineFunctions(db());
    EXPECT_EQ(eval("talix_engine.substr('abcdef', -3, 2)"), "de");
}

}  // namespace
