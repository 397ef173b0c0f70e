#include "GlobalLibraryFixture.h"

#include "data/U_Global_Library.h"
#include "platform/dataset/TQuery.h"

#include <functional>

namespace {

// Company 1 in a query open with cached updates, as the record form holds its row. CNPJ
// is null, LOGOTIPO a BLOB.
class RegistroAlteradoTest : public GlobalLibraryTest {
protected:
    RegistroAlteradoTest() {
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().Add(QStringLiteral("select CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, LOGOTIPO from TALIX_FIS.EMPRESA"));
        query.SQL().Add(QStringLiteral(" where CODIGO_EMPRESA = :empresa"));
        query.ParamByName(QStringLiteral("empresa")).setAsFloat(1);
        query.setCachedUpdates(true);
        query.Open();
    }

    void write(const char* field, const QVariant& value) { query.FieldByName(QLatin1String(field))->setValue(value); }

    TQuery query;
};

TEST_F(RegistroAlteradoTest, JudgesTheCurrentRecordByState) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool changed;
    };
    const Case cases[] = {
        {"browse, nothing touched", [] {}, false},
        {"edit, nothing written", [&] { query.Edit(); }, false},
        {"edit, null to empty text", [&] { query.Edit(); write("CNPJ", QString()); }, false},
        {"edit, same name written again", [&] { query.Edit(); write("RAZAO_SOCIAL", QStringLiteral("Comércio de Carnes Ltda")); }, false},
        {"edit, number written as text", [&] { query.Edit(); write("CODIGO_EMPRESA", QStringLiteral("1")); }, false},
        {"edit, name changed", [&] { query.Edit(); write("RAZAO_SOCIAL", QStringLiteral("Outra")); }, true},
        {"edit, null to a value", [&] { query.Edit(); write("CNPJ", QStringLiteral("12.345.678/0001-90")); }, true},
        {"edit, BLOB written with its own value", [&] { query.Edit(); write("LOGOTIPO", QVariant()); }, true},
        {"insert, nothing written", [&] { query.Insert(); }, false},
        {"insert, only the key", [&] { query.Insert(); write("CODIGO_EMPRESA", 5); }, true},
        {"insert, BLOB written and cleared", [&] { query.Insert(); write("LOGOTIPO", QByteArray("x")); write("LOGOTIPO", QVariant()); }, true},
        {"browse after posting a change", [&] { query.Edit(); write("RAZAO_SOCIAL", QStringLiteral("Outra")); query.Post(); }, false},
    };
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(RegistroAlterado(&query), c.changed) << c.what;
        query.Cancel();
        query.CancelUpdates();
    }
}

TEST_F(RegistroAlteradoTest, NoRecordMeansNoChange) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    query.ParamByName(QStringLiteral("empresa")).setAsFloat(99);
    query.Open();
    EXPECT_FALSE(RegistroAlterado(&query)) << "empty result";
    query.Close();
    EXPECT_FALSE(RegistroAlterado(&query)) << "closed";
}

}  // namespace
