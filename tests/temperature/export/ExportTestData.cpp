#include "temperature/export/ExportTestData.h"

#include "temperature/support/TemperatureDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

QList<QStringList> ParseCsv(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') field += text[++i];
            else if (c == u'"') quoted = false;
            else field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record.append(std::exchange(field, QString()));
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            record.append(std::exchange(field, QString()));
            records.append(std::exchange(record, QStringList()));
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.isEmpty() && record.isEmpty() && !quoted) << "the last record has no CR LF";
    return records;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void AddChecks(TemperatureDatabase& db, int count) {
    for (int i = 0; i < count; ++i)
        db.exec(QStringLiteral(
            "INSERT INTO TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA (ID_EQUIPAMENTO_CTL_TEMPERATURA, CODIGO_EMPRESA, "
            "CODIGO_EQUIPAMENTO, TIPO_EQUIPAMENTO, DATA_CONFERENCIA, SEQUENCIAL_TRANSPORTADORA, DATA_HORA_FINALIZACAO, "
            "TEMPERATURA_VEICULO) VALUES (TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA.NEXTVAL, 1, 102, 1, TRUNC(SYSDATE) - 3, 1, "
            "TRUNC(SYSDATE) - 3 + 9/24, 4)"));
}
