// Oracle's meaning of the expressions the plug-in's statements use, as the engine must
// give it: every expected value is what an Oracle server answers.
#include "ConformanceFixture.h"

using namespace conformance;

namespace {

struct Case {
    QString statement;
    QString expected;
    Binds binds = {};
};

}  // namespace

class OracleSemantics : public Conformance {
protected:
    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(value(c.statement, c.binds), c.expected) << c.statement.toStdString();
    }
};

TEST_F(OracleSemantics, EmptyTextIsNull) {
    expectAll({
        {"select nvl('', 'x') from dual", "x"},
        {"select case when '' is null then 'null' else 'not null' end from dual", "null"},
        {"select count(*) from dual where '' = ''", "0"},
        {"select nvl(:v, 'x') from dual", "x", {{"v", QStringLiteral("")}}},
        {"select case when :v is null then 'null' else 'not null' end from dual", "null", {{"v", QStringLiteral("")}}},
        {"select nvl(substr('abc', 5), 'x') from dual", "x"},
        {"select nvl(replace('abc', 'abc', ''), 'x') from dual", "x"},
        {"select nvl(rpad('a', 0), 'x') from dual", "x"},
        {"select '' from dual", "<null>"},
    });
}

TEST_F(OracleSemantics, ConcatenationSkipsNullAndWritesNumbersInDefaultForm) {
    expectAll({
        {"select 'a' || null || 'b' from dual", "ab"},
        {"select null || null from dual", "<null>"},
        {"select 'n=' || 7 from dual", "n=7"},
        {"select 1 || 2 from dual", "12"},
        {"select .5 || '' from dual", ".5"},
        {"select -.5 || '' from dual", "-.5"},
        {"select 0.50 || '' from dual", ".5"},
        {"select -1.25 || '' from dual", "-1.25"},
        {"select 7 / 2 || '' from dual", "3.5"},
        {"select 1 / 4 || '' from dual", ".25"},
        {"select 0.1 + 0.2 || '' from dual", ".3"},
        {"select 7.3 - 7 || '' from dual", ".3"},
        {"select 100 * 3 || '' from dual", "300"},
        {"select 0 || '' from dual", "0"},
        {"select to_char(.5) from dual", ".5"},
        {"select 'x' || :t from dual", "x0", {{"t", -0.0}}},
        {"select 'x' || :t from dual", "x-17.5", {{"t", -17.5}}},
        {"select 7 / 2 from dual", "3.5"},
    });
}

TEST_F(OracleSemantics, LongConcatenationChainsKeepEveryPartInOrder) {
    // One chain of 250 parts, a NULL and a number among them: longer than one call takes.
    QStringList parts;
    QString expected;
    for (int i = 0; i < 250; ++i) {
        parts << (i % 50 == 7 ? QStringLiteral("null") : i % 10 == 3 ? QString::number(i) : QStringLiteral("'%1,'").arg(i));
        expected += i % 50 == 7 ? QString() : i % 10 == 3 ? QString::number(i) : QStringLiteral("%1,").arg(i);
    }
    expectAll({{QStringLiteral("select ") + parts.join(QStringLiteral(" || ")) + QStringLiteral(" from dual"), expected}});
}

TEST_F(OracleSemantics, ConcatenationBindsLikeAdditionLeftToRight) {
    expectAll({
        {"select 3 - 1 || '0' from dual", "20"},
        {"select '1' || 2 + 3 from dual", "15"},
        {"select '5' || 2 * 3 from dual", "56"},
        {"select 2 * 3 || 'x' from dual", "6x"},
        {"select -1 || 'x' from dual", "-1x"},
    });
}

TEST_F(OracleSemantics, NumberFormatWithSignPositionAndOverflow) {
    expectAll({
        {"select to_char(1, '09') from dual", " 01"},
        {"select to_char(12, '09') from dual", " 12"},
        {"select to_char(0, '09') from dual", " 00"},
        {"select to_char(-5, '09') from dual", "-05"},
        {"select to_char(100, '09') from dual", "###"},
        {"select '(' || to_char(7, '09') || ') ' || 'X' from dual", "( 07) X"},
        {"select to_char(7) from dual", "7"},
    });
}

TEST_F(OracleSemantics, DatesTextsArithmeticAndTruncation) {
    const QString stamp = QStringLiteral("to_date('05/03/2024 17:08:09', 'DD/MM/YYYY HH24:MI:SS')");
    expectAll({
        {"select to_char(" + stamp + ", 'HH24:mi:ss') from dual", "17:08:09"},
        {"select to_char(" + stamp + ", 'DD/MM/YYYY') from dual", "05/03/2024"},
        {"select to_char(" + stamp + ", 'DD/MM/YYYY HH24:MI:SS') from dual", "05/03/2024 17:08:09"},
        {"select to_char(to_date('05/03/2024 07:08:09', 'DD/MM/YYYY HH24:MI:SS'), 'HH24:mi:ss') from dual", "07:08:09"},
        {"select " + stamp + " from dual", "05/03/2024 17:08:09"},
        {"select trunc(" + stamp + ") from dual", "05/03/2024 00:00:00"},
        {"select " + stamp + " + 1.5 from dual", "07/03/2024 05:08:09"},
        {"select " + stamp + " - 1 from dual", "04/03/2024 17:08:09"},
        {"select trunc(" + stamp + ") + 30 from dual", "04/04/2024 00:00:00"},
        {"select to_date('06/03/2024', 'DD/MM/YYYY') - to_date('05/03/2024 12:00:00', 'DD/MM/YYYY HH24:MI:SS') from dual", ".5"},
        {"select to_date('28/02/2024', 'DD/MM/YYYY') + 1 from dual", "29/02/2024 00:00:00"},
        {"select to_date('01/01/1800', 'DD/MM/YYYY') + 1 from dual", "02/01/1800 00:00:00"},
        // Punctuation in the text need not be the punctuation of the format.
        {"select to_date('01/02/2024', 'DD-MM-YYYY') from dual", "01/02/2024 00:00:00"},
        {"select trunc(sysdate) from dual", day(0)},
        {"select trunc(sysdate) - 3 from dual", day(-3)},
        {"select to_char(trunc(sysdate), 'HH24:mi:ss') from dual", "00:00:00"},
    });
}

TEST_F(OracleSemantics, DatesKeepEverySecondThroughStorageArithmeticAndText) {
    // One stamp for every minute of a day, spread from 1900 to 2108, each with its own second.
    const auto insert = conn->prepare(QStringLiteral("insert into talix_fis.inconsistencia_contabilizacao (chave, data)"
                                                     " values (:chave, :data)"));
    QStringList expected;
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const QDate date = QDate(1900, 1, 1).addDays(minute * 53);
        const QDateTime stamp(date, QTime(minute / 60, minute % 60, (minute * 7) % 60), Qt::UTC);
        insert->bind(QStringLiteral("chave"), minute);
        insert->bind(QStringLiteral("data"), stamp);
        insert->execute();
        const QString text = stamp.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        expected << QStringLiteral("%1|%2|%2|%3 00:00:00|%4")
                        .arg(minute)
                        .arg(text, date.addDays(1).toString(QStringLiteral("dd/MM/yyyy")),
                             stamp.time().toString(QStringLiteral("HH:mm:ss")));
    }
    const QStringList actual = rows(QStringLiteral(
        "select chave, data, to_char(data, 'DD/MM/YYYY HH24:MI:SS'), trunc(data) + 1, to_char(data, 'HH24:mi:ss')"
        " from talix_fis.inconsistencia_contabilizacao order by chave"));
    ASSERT_EQ(actual.size(), expected.size());
    int mismatches = 0;
    for (int i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i] && ++mismatches <= 5)
            ADD_FAILURE() << "expected " << expected[i].toStdString() << " got " << actual[i].toStdString();
    EXPECT_EQ(mismatches, 0);
}

TEST_F(OracleSemantics, DateMeetingTextUsesTheSessionsDateFormat) {
    const QString stamp = QStringLiteral("to_date('05/03/2024 17:08:09', 'DD/MM/YYYY HH24:MI:SS')");
    EXPECT_EQ(value("select 'D=' || " + stamp + " from dual"), "D=05-MAR-24");
    exec(QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(value("select 'D=' || " + stamp + " from dual"), "D=05/03/2024");
    EXPECT_EQ(value(QStringLiteral("select to_date('06/03/2024') from dual")), "06/03/2024 00:00:00");
}

TEST_F(OracleSemantics, DateExpressionsAreDateColumns) {
    const auto statement = conn->prepare(QStringLiteral(
        "select trunc(sysdate) + 30 a, sysdate b, to_char(sysdate, 'DD/MM/YYYY') c, sysdate - sysdate d from dual"));
    statement->execute();
    QList<db::ColumnType> types;
    for (int i = 0; i < statement->columnCount(); ++i) types << statement->column(i).type;
    EXPECT_EQ(types, QList<db::ColumnType>({db::ColumnType::Date, db::ColumnType::Date, db::ColumnType::Text,
                                            db::ColumnType::Number}));
}

TEST_F(OracleSemantics, DecodeMatchesNullWithNullAndEvaluatesOnlyWhatItNeeds) {
    expectAll({
        {"select decode(null, null, 'null', 'other') from dual", "null"},
        {"select decode(1, null, 'null', 'other') from dual", "other"},
        {"select decode(2, 1, 'Carreta', 2, 'Truk', 'Outros') from dual", "Truk"},
        {"select decode(3, 1, 'Carreta', 2, 'Truk', 'Outros') from dual", "Outros"},
        {"select decode(3, 1, 'Carreta') from dual", "<null>"},
        {"select decode(:p, null, 'all', :p) from dual", "all", {{"p", QVariant()}}},
        {"select decode(:p, null, 'all', :p) from dual", "ABC", {{"p", QStringLiteral("ABC")}}},
        // Once a search value matched, later search values and results are not evaluated.
        {"select decode(1, 1, 'ok', 1 / 0, 'never') from dual", "ok"},
        {"select decode(1, 1, 'ok', 2, 1 / 0) from dual", "ok"},
    });
}

TEST_F(OracleSemantics, TextFunctions) {
    expectAll({
        {"select nvl(null, 3) from dual", "3"},
        {"select nvl(2, 3) from dual", "2"},
        {"select substr('abcdef', 2, 3) from dual", "bcd"},
        {"select substr('abcdef', -2) from dual", "ef"},
        {"select substr('abcdef', 0, 2) from dual", "ab"},
        {"select substr('ação', 2, 2) from dual", "çã"},
        {"select substr('ÁÉÍÓÚ', 01, 3) from dual", "ÁÉÍ"},
        {"select replace('IYK-3482', '-', ' ') from dual", "IYK 3482"},
        {"select replace('a-b-c', '-') from dual", "abc"},
        {"select replace('abc', null, 'x') from dual", "abc"},
        {"select '[' || rpad(' ', 3) || ']' from dual", "[   ]"},
        {"select rpad('ab', 5, '*') from dual", "ab***"},
        {"select rpad('abcdef', 3) from dual", "abc"},
        {"select length(rpad(' ', 40)) from dual", "40"},
        {"select upper('ação é útil') from dual", "AÇÃO É ÚTIL"},
        {"select lower('AÇÃO É ÚTIL') from dual", "ação é útil"},
    });
}

TEST_F(OracleSemantics, LikeTellsUpperFromLowerCase) {
    expectAll({
        {"select count(*) from dual where 'abc' like 'A%'", "0"},
        {"select count(*) from dual where 'Abc' like 'A%'", "1"},
        {"select count(*) from dual where 'AÇÃO' like '%ç%'", "0"},
        {"select count(*) from dual where 'AÇÃO' like '%Ç%'", "1"},
        {"select count(*) from dual where 'abc' like 'a_c'", "1"},
        {"select count(*) from dual where '*BDE*X' like '*BDE*%'", "1"},
    });
}

TEST_F(OracleSemantics, ResultColumnNames) {
    const Outcome outcome = run(QStringLiteral(
        "select 1 a, 2 \"b\", 3 \"Descrição\", dummy, d.dummy \"Dummy\", 4 as Codigo_Empresa from dual d"));
    EXPECT_EQ(outcome.columns, QStringList({"A", "b", "Descrição", "DUMMY", "Dummy", "CODIGO_EMPRESA"}));
    EXPECT_EQ(outcome.rows, QStringList({"1|2|3|X|X|4"}));
    EXPECT_EQ(run(QStringLiteral("select x.* from (select 1 \"Código\", 2 codigo from dual) x")).columns,
              QStringList({"Código", "CODIGO"}));
    EXPECT_EQ(value(QStringLiteral("select \"Descrição\" from (select 'x' \"Descrição\" from dual)")), "x");
}

TEST_F(OracleSemantics, QuotedNamesAreNamesNeverStrings) {
    EXPECT_EQ(value(QStringLiteral("select \"DUMMY\" from dual")), "X");
    EXPECT_EQ(oraCode(QStringLiteral("select \"dummy\" from dual")), 904);
    EXPECT_EQ(oraCode(QStringLiteral("select \"DUMMYX\" from dual")), 904);
    EXPECT_EQ(oraCode(QStringLiteral("select 1 from dual where dummy = \"X\"")), 904);
    EXPECT_EQ(oraCode(QStringLiteral("select \"Descricao\" from (select 'x' \"Descrição\" from dual)")), 904);
}

TEST_F(OracleSemantics, SequencesMoveOnAndAreNotRolledBack) {
    exec(QStringLiteral("CREATE SEQUENCE TALIX.SQ_TESTE START WITH 10 INCREMENT BY 5"));
    const QString next = QStringLiteral("select talix.sq_teste.nextval from dual");
    EXPECT_EQ(value(next), "10");
    EXPECT_EQ(value(next), "15");
    EXPECT_EQ(value(QStringLiteral("select talix.sq_teste.currval from dual")), "15");

    conn->startTransaction();
    EXPECT_EQ(value(next), "20");
    conn->rollback();
    EXPECT_EQ(value(next), "25");
}

TEST_F(OracleSemantics, NumberColumnWithoutScaleStoresWholeNumbers) {
    exec(QStringLiteral("insert into talix_fis.empresa (codigo_empresa, razao_social) values (5.4, 'A')"));
    exec(QStringLiteral("insert into talix_fis.empresa (codigo_empresa, razao_social) values (:c, 'B')"), {{"c", 6.5}});
    EXPECT_EQ(rows(QStringLiteral("select codigo_empresa, razao_social from talix_fis.empresa order by 1")),
              QStringList({"5|A", "7|B"}));
}

TEST_F(OracleSemantics, NumericSettingsOfTheSessionDecideDecimalCharacter) {
    exec(QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"));
    expectAll({
        {"select .5 || '' from dual", ",5"},
        {"select -1.25 || ' ºC' from dual", "-1,25 ºC"},
        {"select to_char(2.5) from dual", "2,5"},
        {"select 7 || '' from dual", "7"},
        {"select 2.5 from dual", "2.5"},  // a number column is no text
        {"select '2,5' + 1 from dual", "3.5"},
        {"select to_number('1001') from dual", "1001"},
    });
    EXPECT_EQ(oraCode(QStringLiteral("select to_number('2.5') from dual")), 1722);
}
