#include "DemoSchema.h"

#include "DemoChecks.h"

#include <QFile>

namespace erpdb {

namespace {

// The files are compiled in, so failing to read one is a broken build, not a
// condition a caller could handle.
QByteArray resource(const QString& name)
{
    QFile file(QStringLiteral(":/erpdb/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("erpdb: resource %s is missing from the build", qPrintable(name));
    return file.readAll();
}

}  // namespace

QString schemaScript()
{
    return QString::fromUtf8(resource(QStringLiteral("schema.sql")));
}

QString demoScript()
{
    return QString::fromUtf8(resource(QStringLiteral("demo.sql"))) + demoCheckScript();
}

QByteArray demoLogo()
{
    return resource(QStringLiteral("logo.bmp"));
}

QString demoLogoStatement()
{
    return QStringLiteral(
        "UPDATE TALIX_FIS.EMPRESA SET LOGOTIPO = :LOGOTIPO WHERE CODIGO_EMPRESA IN (1, 2)");
}

}  // namespace erpdb
