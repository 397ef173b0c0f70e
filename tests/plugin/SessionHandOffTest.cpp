#include "PluginFixture.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    QString name;
    QString value;
    double order;
};

struct HandOffCase {
    const char* title;
    QList<Row> rows;  // inserted in this order
    QStringList params;
    int language;
};

void PrintTo(const HandOffCase& c, std::ostream* out) { *out << c.title; }

const QList<HandOffCase> kHandOffCases{
    {"no rows", {}, {}, 1},
    {"Spanish", {{"*BDE*LANGUAGE", "2", 1}}, {"LANGUAGE=2"}, 2},
    {"English", {{"*BDE*LANGUAGE", "3", 1}}, {"LANGUAGE=3"}, 3},
    {"empty language", {{"*BDE*LANGUAGE", "", 1}}, {"LANGUAGE="}, 1},
    {"language not a number", {{"*BDE*LANGUAGE", "dois", 1}}, {"LANGUAGE=dois"}, 1},
    {"language not an integer", {{"*BDE*LANGUAGE", "2.5", 1}}, {"LANGUAGE=2.5"}, 1},
    {"language outside the three", {{"*BDE*LANGUAGE", "4", 1}}, {"LANGUAGE=4"}, 1},
    {"language name in other case", {{"*BDE*language", "3", 1}}, {"language=3"}, 3},
    {"every *BDE* removed", {{"*BDE*LANG*BDE*UAGE", "2", 1}}, {"LANGUAGE=2"}, 2},
    {"only *BDE* in its case is removed", {{"*BDE*LANGUAGE*bde*", "2", 1}}, {"LANGUAGE*bde*=2"}, 1},
    {"*BDE* after other characters is not read", {{"x*BDE*LANGUAGE", "2", 1}}, {}, 1},
    {"*BDE* matched with its case", {{"*bde*LANGUAGE", "2", 1}, {"*Bde*LANGUAGE", "3", 2}}, {}, 1},
    {"rows in n_value order, first name wins",
     {{"*BDE*LANGUAGE", "2", 20}, {"*BDE*DEFAULT COMPANY", "12", 5}, {"*BDE*LANGUAGE", "3", 10}},
     {"DEFAULT COMPANY=12", "LANGUAGE=3", "LANGUAGE=2"},
     3},
    {"host's parameters",
     {{"*BDE*SERVER NAME", "/srv/erp.db", 1}, {"*BDE*USER NAME", "TALIX_DEMO", 2}, {"*BDE*LANGUAGE", "1", 3}},
     {"SERVER NAME=/srv/erp.db", "USER NAME=TALIX_DEMO", "LANGUAGE=1"},
     1},
};

class SessionHandOff : public PluginTest, public testing::WithParamInterface<HandOffCase> {};

TEST_P(SessionHandOff, ReplacesTheParameterListAndSetsTheLanguage) {
    for (const Row& row : GetParam().rows)
        AddHandOffRow(row.name, row.value, row.order);
    DBSync();
    const SessionView report = Report();
    EXPECT_EQ(report.params, GetParam().params) << report.text.toStdString();
    EXPECT_EQ(report.Language(), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Rows, SessionHandOff, testing::ValuesIn(kHandOffCases));

using SessionHandOffRows = PluginTest;

TEST_F(SessionHandOffRows, AreConsumedSoASecondDBSyncFindsNone) {
    AddHandOffRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
    AddHandOffRow(QStringLiteral("OTHER LIBRARY"), QStringLiteral("kept"), 2);
    AddHandOffRow(QStringLiteral("x*BDE*LANGUAGE"), QStringLiteral("kept"), 3);
    DBSync();
    EXPECT_EQ(Report().Language(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from talix.talix_session where name like '*BDE*%'")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from talix.talix_session")).toInt(), 2) << "rows of others deleted";

    DBSync();
    const SessionView second = Report();
    EXPECT_EQ(second.params, QStringList());
    EXPECT_EQ(second.Language(), 1);
}

// Another host starting on the same database at the same moment writes its own rows: the
// plug-in takes only its own host's, and leaves the other's for the other.
TEST_F(SessionHandOffRows, AreOnlyThoseOfTheHostsOwnSession) {
    erpdb::EngineOptions options;
    options.path = DatabasePath();
    const auto otherHost = erpdb::EmbeddedConnection::open(options);
    const auto otherRows = [&](const QString& sql) {
        const auto statement = otherHost->prepare(sql);
        statement->execute();
        return statement->next() ? statement->value(0) : QVariant();
    };
    otherRows(QStringLiteral("insert into talix.talix_session values ('*BDE*LANGUAGE', '3', 1)"));
    AddHandOffRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
    otherRows(QStringLiteral("insert into talix.talix_session values ('*BDE*DEFAULT COMPANY', '7', 2)"));
    DBSync();
    EXPECT_EQ(Report().params, QStringList{QStringLiteral("LANGUAGE=2")});
    EXPECT_EQ(Report().Language(), 2);
    EXPECT_EQ(otherRows(QStringLiteral("select count(*) from talix.talix_session")).toInt(), 2);
}

// The host has set up its session its own way; attaching to it must not run the
// library's connection statements (role, NLS settings, company).
TEST_F(SessionHandOffRows, AttachingTheHostsSessionLeavesItsContextAlone) {
    Exec(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(:1); END;"), {5.0});
    AddHandOffRow(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("12"), 1);
    DBSync();
    EXPECT_EQ(Report().Fact(QStringLiteral("Database1 connected")), QStringLiteral("yes"));
    EXPECT_EQ(host().session().company, std::optional<double>(5));
    EXPECT_EQ(host().session().decimalSeparator, u'.');
    EXPECT_TRUE(host().session().roles.isEmpty()) << host().session().roles.join(u',').toStdString();
}

}  // namespace
