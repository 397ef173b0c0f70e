#include "DatabaseFixture.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TUpdateSQL.h"

namespace {

class FieldTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec(QStringLiteral("create table t (N NUMBER, S VARCHAR2(30), C CHAR(2), D DATE, M CLOB, B BLOB)"));
        // 45000.5 is 15/03/2023 12:00.
        insertRows(QStringLiteral("t"), {{1234.5, QStringLiteral("abc"), QStringLiteral("XY"), datetime::toQDateTime(45000.5),
                                          QStringLiteral("memo text"), QByteArray("\x00\xff\x10", 3)},
                                         QVariantList(6)});
        q = query(QStringLiteral("select * from t"));
        q->setCachedUpdates(true);
        q->Open();
    }

    TField* field(const char* name) { return q->FieldByName(QString::fromLatin1(name)); }

    std::unique_ptr<TQuery> q;
};

TEST_P(FieldTest, FieldTypesFollowTheColumnTypes) {
    struct Expected {
        const char* name;
        TFieldType type;
        int size;
        bool blob;
    };
    for (const Expected& e : {Expected{"N", ftFloat, 0, false}, Expected{"S", ftString, 30, false},
                              Expected{"C", ftString, 2, false}, Expected{"D", ftDateTime, 0, false},
                              Expected{"M", ftMemo, 0, true}, Expected{"B", ftBlob, 0, true}}) {
        const TField* f = field(e.name);
        EXPECT_EQ(f->DataType(), e.type) << e.name;
        EXPECT_EQ(f->Size(), e.size) << e.name;
        EXPECT_EQ(f->IsBlob(), e.blob) << e.name;
    }
    EXPECT_EQ(q->FieldCount(), 6);
    EXPECT_EQ(q->Fields()[3]->FieldName(), QStringLiteral("D"));
}

TEST_P(FieldTest, UntypedColumnsTakeTheKindOfTheirValues) {
    auto u = openQuery(QStringLiteral("select 1.5 a, 'x' b, null c, 7 d from dual"));
    EXPECT_EQ(u->FieldByName(QStringLiteral("a"))->DataType(), ftFloat);
    EXPECT_EQ(u->FieldByName(QStringLiteral("b"))->DataType(), ftString);
    EXPECT_EQ(u->FieldByName(QStringLiteral("c"))->DataType(), ftString);
    EXPECT_EQ(u->FieldByName(QStringLiteral("d"))->DataType(), ftFloat) << "every number is a float field";
}

TEST_P(FieldTest, ReadsValuesAsEachType) {
    EXPECT_EQ(field("n")->Value(), QVariant(1234.5));
    EXPECT_EQ(field("n")->AsString(), QStringLiteral("1234,5")) << "decimal separator of the format settings";
    EXPECT_EQ(field("n")->AsInteger(), 1235) << "rounds half away from zero";
    EXPECT_EQ(field("s")->AsString(), QStringLiteral("abc"));
    EXPECT_EQ(field("d")->AsDateTime(), 45000.5);
    EXPECT_EQ(field("d")->Value(), QVariant(QDateTime(QDate(2023, 3, 15), QTime(12, 0), Qt::UTC)));
    EXPECT_EQ(field("d")->AsString(), QStringLiteral("15/03/2023 12:00:00"));
    EXPECT_EQ(field("d")->AsFloat(), 45000.5);
    EXPECT_EQ(field("m")->AsString(), QStringLiteral("memo text"));
    EXPECT_EQ(field("b")->Value(), QVariant(QByteArray("\x00\xff\x10", 3)));
    EXPECT_EQ(field("s")->NewValue(), field("s")->Value());
    EXPECT_EQ(field("s")->OldValue(), field("s")->Value());
}

TEST_P(FieldTest, NullReadsAsEmptyAndZero) {
    q->Next();
    for (const char* name : {"n", "s", "c", "d", "m", "b"}) {
        const TField* f = field(name);
        EXPECT_TRUE(f->IsNull()) << name;
        EXPECT_FALSE(f->Value().isValid()) << name;
        EXPECT_EQ(f->AsString(), QString()) << name;
        EXPECT_EQ(f->AsFloat(), 0.0) << name;
        EXPECT_EQ(f->AsInteger(), 0) << name;
    }
}

TEST_P(FieldTest, ConversionErrorsAreEConvertError) {
    EXPECT_THROW(field("s")->AsFloat(), EConvertError);
    EXPECT_THROW(field("s")->AsInteger(), EConvertError);
    EXPECT_THROW(field("s")->AsDateTime(), EConvertError);
    q->Edit();
    EXPECT_THROW(field("n")->setAsString(QStringLiteral("12.5")), EConvertError) << "the point is not the separator";
    EXPECT_THROW(field("d")->setAsString(QStringLiteral("31/02/2023")), EConvertError);
    EXPECT_EQ(field("n")->AsFloat(), 1234.5) << "a refused value leaves the field alone";
}

TEST_P(FieldTest, WritingConvertsToTheFieldType) {
    q->Edit();
    field("n")->setAsString(QStringLiteral("12,25"));
    EXPECT_EQ(field("n")->Value(), QVariant(12.25));
    field("n")->setAsInteger(7);
    EXPECT_EQ(field("n")->Value(), QVariant(7.0));
    field("s")->setAsFloat(0.5);
    EXPECT_EQ(field("s")->Value(), QVariant(QStringLiteral("0,5")));
    field("d")->setAsString(QStringLiteral("01/02/2024"));
    EXPECT_EQ(field("d")->AsDateTime(), datetime::EncodeDate(2024, 2, 1));
    field("d")->setAsDateTime(45000.25);
    EXPECT_EQ(field("d")->Value(), QVariant(QDateTime(QDate(2023, 3, 15), QTime(6, 0), Qt::UTC)));
    field("s")->setValue(QDateTime(QDate(2023, 3, 15), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(field("s")->AsString(), QStringLiteral("15/03/2023"));
    field("b")->setValue(QByteArray("\x01\x02", 2));
    EXPECT_EQ(field("b")->Value(), QVariant(QByteArray("\x01\x02", 2)));
}

TEST_P(FieldTest, EmptyTextWritesNull) {
    q->Edit();
    for (const char* name : {"n", "s", "d", "m"}) {
        field(name)->setAsString(QString());
        EXPECT_TRUE(field(name)->IsNull()) << name;
    }
    field("n")->setAsString(QStringLiteral("   "));
    EXPECT_TRUE(field("n")->IsNull());
}

TEST_P(FieldTest, OldValueKeepsTheValueAsReadUntilCommitted) {
    q->Edit();
    field("s")->setAsString(QStringLiteral("changed"));
    EXPECT_EQ(field("s")->OldValue(), QVariant(QStringLiteral("abc")));
    EXPECT_EQ(field("s")->NewValue(), QVariant(QStringLiteral("changed")));
    q->Post();
    EXPECT_EQ(field("s")->OldValue(), QVariant(QStringLiteral("abc")));
    q->CommitUpdates();
    EXPECT_EQ(field("s")->OldValue(), QVariant(QStringLiteral("changed")));
    q->Insert();
    EXPECT_TRUE(field("s")->OldValue().isNull()) << "a new record has no values as read";
}

TEST_P(FieldTest, FieldByNameIgnoresCaseAndNamesTheMissingField) {
    EXPECT_EQ(q->FieldByName(QStringLiteral("S")), q->FieldByName(QStringLiteral("s")));
    EXPECT_EQ(q->FindField(QStringLiteral("nope")), nullptr);
    try {
        q->FieldByName(QStringLiteral("CODIGO_INEXISTENTE"));
        FAIL() << "expected EDatabaseError";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("CODIGO_INEXISTENTE"))) << e.what();
    }
}

TEST_P(FieldTest, WritingOutsideEditRaises) {
    EXPECT_THROW(field("s")->setAsString(QStringLiteral("x")), EDatabaseError);
    EXPECT_EQ(field("s")->AsString(), QStringLiteral("abc"));
}

TEST_P(FieldTest, BlobModifiedFlagLastsUntilPostCancelScrollOrOpen) {
    TField* memo = field("m");
    TField* blob = field("b");
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"Post", [&] { q->Post(); }},
        {"Cancel", [&] { q->Cancel(); }},
        {"Next", [&] { q->Next(); }},
    };
    for (const auto& [name, end] : endings) {
        q->First();
        q->Edit();
        EXPECT_FALSE(memo->Modified()) << name;
        memo->setAsString(QStringLiteral("new memo"));
        field("s")->setAsString(QStringLiteral("text"));
        EXPECT_TRUE(memo->Modified()) << name;
        EXPECT_FALSE(blob->Modified()) << name;
        EXPECT_FALSE(field("s")->Modified()) << "only BLOB fields keep the flag";
        end();
        EXPECT_FALSE(memo->Modified()) << "after " << name;
    }
    q->Close();
    q->Open();
    EXPECT_FALSE(q->FieldByName(QStringLiteral("m"))->Modified());
}

TEST_P(FieldTest, ParamsConvertLikeFields) {
    auto p = query(QStringLiteral("select :v from dual"));
    TParam& v = p->ParamByName(QStringLiteral("v"));
    v.setAsFloat(2.5);
    EXPECT_EQ(v.DataType(), ftFloat);
    EXPECT_EQ(v.AsString(), QStringLiteral("2,5"));
    EXPECT_EQ(v.AsInteger(), 3);
    v.setAsDateTime(45000.5);
    EXPECT_EQ(v.DataType(), ftDateTime);
    EXPECT_EQ(v.Value(), QVariant(QDateTime(QDate(2023, 3, 15), QTime(12, 0), Qt::UTC)));
    v.setAsString(QStringLiteral("x"));
    EXPECT_THROW(v.AsFloat(), EConvertError);
    v.Clear();
    EXPECT_TRUE(v.IsNull());
    EXPECT_EQ(v.DataType(), ftString) << "clearing keeps the type";
}

INSTANTIATE_TEST_SUITE_P(On, FieldTest, bothBackends(), backendName);

// The engine knows the type of every expression; the test driver only declared column types.
class EngineFieldTest : public FieldTest {};

TEST_P(EngineFieldTest, DateExpressionsAreDateFields) {
    auto e = openQuery(QStringLiteral("select d, trunc(d) + 1 next_day from t"));
    for (const char* name : {"D", "NEXT_DAY"}) EXPECT_EQ(e->FieldByName(QString::fromLatin1(name))->DataType(), ftDateTime) << name;
    EXPECT_EQ(e->FieldByName(QStringLiteral("next_day"))->Value(), QVariant(QDateTime(QDate(2023, 3, 16), QTime(0, 0), Qt::UTC)));
    EXPECT_EQ(e->FieldByName(QStringLiteral("next_day"))->AsDateTime(), 45001.0);
}

INSTANTIATE_TEST_SUITE_P(On, EngineFieldTest, ::testing::Values(embeddedEngine()), backendName);

}  // namespace
