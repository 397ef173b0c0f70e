#include "GlobalLibraryFixture.h"

#include "data/U_Global_Library.h"
#include "platform/dataset/TQuery.h"
#include "support/QtPrinters.h"
#include "temperature/TemperatureCheckSql.h"

namespace {

QStringList paramNames(const TQuery& query) {
    QStringList names;
    for (int i = 0; i < query.ParamCount(); ++i) names << query.Params()[i].Name();
    return names;
}

// The text of `lines` after switching `names`.
QString switched(const QString& text, const QStringList& names, bool on) {
    TQuery query;
    query.SQL().setText(text);
    AtivaDesativaFiltros(query, names, on);
    return query.SQL().Text();
}

QString line(const QString& text) { return text + QStringLiteral("\r\n"); }

}  // namespace

TEST(SubstituiTexto, ReplacesLeftToRightWithoutRescanning) {
    struct Case {
        const char *text, *old, *replacement, *expected;
    };
    const Case cases[] = {
        {"aaaa", "aa", "a", "aa"},
        {"aXbXc", "X", "XX", "aXXbXXc"},
        {"a:b::c", ":", "::", "a::b::::c"},
        {"::::", "::", ":", "::"},
        {":::", "::", ":", "::"},
        {"ABC", "b", "x", "ABC"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.text), QString::fromUtf8(c.old), QString::fromUtf8(c.replacement)),
                  QString::fromUtf8(c.expected))
            << c.text << " / " << c.old;
}

TEST(AtivaDesativaFiltros, SwitchesNamedFragmentsExactly) {
    struct Case {
        const char* what;
        QString text;
        QStringList names;
        bool on;
        QString expected;
    };
    const QStringList f{QStringLiteral("F")};
    const Case cases[] = {
        {"off", line(QStringLiteral("a /*F(I)*/ and x = :X /*F(F)*/ b")), f, false,
         line(QStringLiteral("a /*F(R) and x = ::X F(R)*/ b"))},
        {"on", line(QStringLiteral("a /*F(R) and x = ::X F(R)*/ b")), f, true,
         line(QStringLiteral("a /*F(I)*/ and x = :X /*F(F)*/ b"))},
        {"every occurrence", line(QStringLiteral("/*F(I)*/1/*F(F)*/ /*G(I)*/2/*G(F)*/ /*F(I)*/3/*F(F)*/")), f, false,
         line(QStringLiteral("/*F(R)1F(R)*/ /*G(I)*/2/*G(F)*/ /*F(R)3F(R)*/"))},
        {"over several lines", line(QStringLiteral("/*F(I)*/ and")) + line(QStringLiteral("x = :X /*F(F)*/")), f, false,
         line(QStringLiteral("/*F(R) and")) + line(QStringLiteral("x = ::X F(R)*/"))},
        {"names in the order given", line(QStringLiteral("/*F(I)*/ :A /*F(F)*/ /*G(R) ::B G(R)*/")),
         {QStringLiteral("G"), QStringLiteral("F")}, true,
         line(QStringLiteral("/*F(I)*/ :A /*F(F)*/ /*G(I)*/ :B /*G(F)*/"))},
        {"already removed", line(QStringLiteral("/*F(R) ::X F(R)*/")), f, false, line(QStringLiteral("/*F(R) ::X F(R)*/"))},
        {"already active", line(QStringLiteral("/*F(I)*/ :X /*F(F)*/")), f, true, line(QStringLiteral("/*F(I)*/ :X /*F(F)*/"))},
        {"other case", line(QStringLiteral("/*f(I)*/ :X /*f(F)*/")), f, false, line(QStringLiteral("/*f(I)*/ :X /*f(F)*/"))},
        {"blank inside", line(QStringLiteral("/* F(I)*/ :X /*F(F)*/")), f, false, line(QStringLiteral("/* F(I)*/ :X /*F(F)*/"))},
        {"name not there", line(QStringLiteral("/*F(I)*/ :X /*F(F)*/")), {QStringLiteral("F_")}, false,
         line(QStringLiteral("/*F(I)*/ :X /*F(F)*/"))},
        {"three colons on", line(QStringLiteral("/*F(R) a:::b F(R)*/")), f, true, line(QStringLiteral("/*F(I)*/ a::b /*F(F)*/"))},
    };
    for (const Case& c : cases) EXPECT_EQ(switched(c.text, c.names, c.on), c.expected) << c.what;
}

TEST(AtivaDesativaFiltros, OffThenOnRestoresTheText) {
    const QString text = line(QStringLiteral("select a from t")) +
                         line(QStringLiteral(" /*F(I)*/ and to_char(d, 'HH24:mi:ss') = :HORA")) +
                         line(QStringLiteral("   and b = 'x::y' and c = ':::' /*F(F)*/"));
    const QString off = switched(text, {QStringLiteral("F")}, false);
    EXPECT_EQ(off, line(QStringLiteral("select a from t")) +
                       line(QStringLiteral(" /*F(R) and to_char(d, 'HH24::mi::ss') = ::HORA")) +
                       line(QStringLiteral("   and b = 'x::::y' and c = '::::::' F(R)*/")));
    EXPECT_EQ(switched(off, {QStringLiteral("F")}, true), text);
}

// Texts the engine's rules do not cover. The closing marker is sought after the opening
// one, so a stray closing marker stays, and an opening with no closing after it stops the
// work on that name; the call ends either way.
TEST(AtivaDesativaFiltros, MalformedTextsEndAndKeepWhatDoesNotPair) {
    struct Case {
        const char* what;
        QString text;
        QString name;
        bool on;
        QString expected;
    };
    const Case cases[] = {
        {"closing before opening", line(QStringLiteral("/*F(F)*/ :A /*F(I)*/ :B /*F(F)*/")), QStringLiteral("F"), false,
         line(QStringLiteral("/*F(F)*/ :A /*F(R) ::B F(R)*/"))},
        {"opening without closing", line(QStringLiteral("/*F(I)*/ :A")), QStringLiteral("F"), false,
         line(QStringLiteral("/*F(I)*/ :A"))},
        {"closing without opening", line(QStringLiteral(":A /*F(F)*/")), QStringLiteral("F"), false,
         line(QStringLiteral(":A /*F(F)*/"))},
        {"second opening unpaired", line(QStringLiteral("/*F(I)*/ :A /*F(F)*/ /*F(I)*/ :B")), QStringLiteral("F"), false,
         line(QStringLiteral("/*F(R) ::A F(R)*/ /*F(I)*/ :B"))},
        {"removed closing inside a longer name's", line(QStringLiteral("/*F_PLACA(R) ::A F_PLACA(R)*/ /*PLACA(R) ::B PLACA(R)*/")),
         QStringLiteral("PLACA"), true,
         line(QStringLiteral("/*F_PLACA(R) ::A F_PLACA(R)*/ /*PLACA(I)*/ :B /*PLACA(F)*/"))},
        {"removed closing before its opening", line(QStringLiteral("F(R)*/ /*F(R) ::A")), QStringLiteral("F"), true,
         line(QStringLiteral("F(R)*/ /*F(R) ::A"))},
    };
    for (const Case& c : cases) EXPECT_EQ(switched(c.text, {c.name}, c.on), c.expected) << c.what;
}

// ---- the list query of the temperature checks

namespace {

const QString plateOn = QStringLiteral(
    "   /*F_PLACA(I)*/ AND EQ1.NUMERO_PLACA    = DECODE(:PLACA, NULL, EQ1.NUMERO_PLACA, :PLACA) /*F_PLACA(F)*/");
const QString plateOff = QStringLiteral(
    "   /*F_PLACA(R) AND EQ1.NUMERO_PLACA    = DECODE(::PLACA, NULL, EQ1.NUMERO_PLACA, ::PLACA) F_PLACA(R)*/");
const QString checkOn = QStringLiteral(
    "   /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(I)*/ AND ctl.id_equipamento_ctl_temperatura = "
    ":id_equipamento_ctl_temperatura /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(F)*/");
const QString checkOff = QStringLiteral(
    "   /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(R) AND ctl.id_equipamento_ctl_temperatura = "
    "::id_equipamento_ctl_temperatura F_ID_EQUIPAMENTO_CTL_TEMPERATURA(R)*/");

const QStringList bothFilters{QLatin1String(TemperatureCheckSql::checkFilter), QLatin1String(TemperatureCheckSql::plateFilter)};

// The stored list query with every line `from` replaced by `to`, counting the lines.
QStringList listQueryWith(std::initializer_list<std::pair<QString, QString>> changes) {
    QStringList lines = TemperatureCheckSql::listQuery();
    for (const auto& [from, to] : changes) {
        const qsizetype count = lines.count(from);
        EXPECT_EQ(count, 2) << "the filter stands once in each branch: " << from.toStdString();
        lines.replaceInStrings(from, to);
    }
    return lines;
}

class ListQueryFilters : public GlobalLibraryTest {
protected:
    ListQueryFilters() {
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().Assign(TemperatureCheckSql::listQuery());
    }

    // The check numbers of company 1 the query lists, all checks mode.
    QList<int> listedChecks() {
        query.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(1);
        query.ParamByName(QStringLiteral("ultima_placa")).setAsFloat(0);
        query.Open();
        QList<int> ids;
        for (; !query.Eof(); query.Next()) ids << query.FieldByName(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"))->AsInteger();
        return ids;
    }

    TQuery query;
};

}  // namespace

TEST_F(ListQueryFilters, SwitchingOffRemovesFourFragmentsAndTheirParameters) {
    ASSERT_EQ(paramNames(query), (QStringList{QStringLiteral("codigo_empresa"), QStringLiteral("ultima_placa"),
                                              QStringLiteral("PLACA"), QStringLiteral("id_equipamento_ctl_temperatura")}));
    query.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(1);

    AtivaDesativaFiltros(query, bothFilters, false);
    EXPECT_EQ(query.SQL().Lines(), listQueryWith({{plateOn, plateOff}, {checkOn, checkOff}}));
    EXPECT_EQ(paramNames(query), (QStringList{QStringLiteral("codigo_empresa"), QStringLiteral("ultima_placa")}));
    EXPECT_EQ(query.ParamByName(QStringLiteral("codigo_empresa")).AsFloat(), 1.0) << "a surviving parameter keeps its value";

    AtivaDesativaFiltros(query, {QLatin1String(TemperatureCheckSql::plateFilter)}, true);
    EXPECT_EQ(query.SQL().Lines(), listQueryWith({{checkOn, checkOff}}));
    EXPECT_EQ(paramNames(query), (QStringList{QStringLiteral("codigo_empresa"), QStringLiteral("ultima_placa"),
                                              QStringLiteral("PLACA")}));

    AtivaDesativaFiltros(query, bothFilters, true);
    EXPECT_EQ(query.SQL().Lines(), TemperatureCheckSql::listQuery());
}

TEST_F(ListQueryFilters, SwitchedTextRunsOnTheServer) {
    AtivaDesativaFiltros(query, bothFilters, false);
    EXPECT_EQ(listedChecks(), (QList<int>{2, 1}));

    AtivaDesativaFiltros(query, {QLatin1String(TemperatureCheckSql::plateFilter)}, true);
    EXPECT_FALSE(query.Active()) << "writing the text closes the query";
    query.ParamByName(QStringLiteral("PLACA")).setAsString(QStringLiteral("ABC1D23"));
    EXPECT_EQ(listedChecks(), QList<int>{1});

    AtivaDesativaFiltros(query, bothFilters, false);
    AtivaDesativaFiltros(query, {QLatin1String(TemperatureCheckSql::checkFilter)}, true);
    query.ParamByName(QStringLiteral("id_equipamento_ctl_temperatura")).setAsFloat(2);
    EXPECT_EQ(listedChecks(), QList<int>{2});
}

TEST_F(ListQueryFilters, TextIsWrittenBackEvenWhenNothingChanged) {
    AtivaDesativaFiltros(query, bothFilters, false);
    EXPECT_EQ(listedChecks().size(), 2);
    ASSERT_TRUE(query.Active());
    AtivaDesativaFiltros(query, bothFilters, false);
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(query.SQL().Lines(), listQueryWith({{plateOn, plateOff}, {checkOn, checkOff}}));
}
