#include <QFile>

#include "SqlFixture.h"

// The project's own schema and demo scripts are Oracle scripts: they must translate
// and run, statement by statement, as the engine runs them.
namespace {

QString scriptText(const char* name) {
    QFile file(QStringLiteral(TALIX_SCHEMA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

class SchemaScriptsTest : public SqlTest {};

TEST_F(SchemaScriptsTest, SchemaAndDemoDataLoad) {
    const QString schema = scriptText("schema.sql");
    const QString demo = scriptText("demo.sql");
    ASSERT_FALSE(schema.isEmpty());
    ASSERT_FALSE(demo.isEmpty());
    script(schema);
    script(demo);
    EXPECT_NE(run(QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura")), QStringLiteral("0"));
}
