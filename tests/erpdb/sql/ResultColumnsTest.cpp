#include "SqlFixture.h"

using namespace erpdb::sql;

// The result columns a query reports: Oracle's names and types, so the query layer
// makes date fields of date expressions and text fields of the right width.
class ResultColumnsTest : public TinySqlTest {
protected:
    QString columnsOf(const QString& oracle) {
        QStringList columns;
        for (const ColumnInfo& column : translate(oracle)->columns) {
            const QString type = column.type.isKnown() ? column.type.declaration() : QStringLiteral("?");
            columns.append(column.name + u' ' + type);
        }
        return columns.join(QLatin1String(", "));
    }
};

TEST_F(ResultColumnsTest, NamesAndTypesFollowOracle) {
    const struct {
        const char* oracle;
        const char* columns;
    } cases[] = {
        {"select id \"Código\", nome, dia, valor * 2 dobro, nome || 'x', trunc(dia) + 1 proximo, dia - dia, "
         "dia - 1 ontem, sysdate, :x, null vazio from a",
         "Código NUMBER, NOME VARCHAR2(20), DIA DATE, DOBRO NUMBER, NOME||'X' VARCHAR2(21), PROXIMO DATE, "
         "DIA-DIA NUMBER, ONTEM DATE, SYSDATE DATE, :X ?, VAZIO ?"},
        {"select to_char(valor), to_char(dia, 'HH24:mi:ss') h, to_char(id, '09') c, to_char(id, 'FM990D00') f, "
         "to_char(nome) t from a",
         "TO_CHAR(VALOR) VARCHAR2(40), H VARCHAR2(8), C VARCHAR2(3), F VARCHAR2(7), T VARCHAR2(20)"},
        {"select decode(id, 1, 'Carreta', 2, 'Truk', 'Outros') tipo, decode(id, 1, id) n, nvl(nome, 'nenhum') n2, "
         "case when id > 1 then 'Reprovado' else 'Aprovado' end s, case when id = 1 then 'V: ' || (id - 1) || ' ºC' end v "
         "from a",
         "TIPO VARCHAR2(7), N NUMBER, N2 VARCHAR2(20), S VARCHAR2(9), V VARCHAR2(46)"},
        {"select substr(nome, 1, 5) s, substr(nome, 2) s2, rpad(' ', 30) r, upper(nome) u, replace(nome, '-', ' ') p, "
         "count(*) n, max(dia) m, (select max(texto) from b) x from a",
         "S VARCHAR2(5), S2 VARCHAR2(20), R VARCHAR2(30), U VARCHAR2(20), P VARCHAR2(20), N NUMBER, M DATE, X VARCHAR2(10)"},
        {"select a.*, b.texto from a, b where b.a_id = a.id",
         "ID NUMBER, NOME VARCHAR2(20), VALOR NUMBER, DIA DATE, TEXTO VARCHAR2(10)"},
        {"select * from (select id, nome n from a) v", "ID NUMBER, N VARCHAR2(20)"},
        {"select v.*, v.n outro from (select id, nome n from a) v", "ID NUMBER, N VARCHAR2(20), OUTRO VARCHAR2(20)"},
        {"select id, nome from a union select id, texto from b", "ID NUMBER, NOME VARCHAR2(20)"},
        {"select \"ID\", a . nome, \"A\".\"VALOR\" from a", "ID NUMBER, NOME VARCHAR2(20), VALOR NUMBER"},
        {"select * from dual", "DUMMY VARCHAR2(1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(columnsOf(QString::fromUtf8(c.oracle)), QString::fromUtf8(c.columns)) << c.oracle;
}

TEST_F(ResultColumnsTest, SqliteReportsTheSameNames) {
    const QString sql = sqliteText(QStringLiteral("select id \"Código\", nome || 'x', a.* from a"));
    EXPECT_EQ(sql, QStringLiteral("SELECT \"A\".\"ID\" AS \"Código\", ora_concat(\"A\".\"NOME\", 'x') AS \"NOME||'X'\", "
                                  "\"A\".\"ID\" AS \"ID\", \"A\".\"NOME\" AS \"NOME\", \"A\".\"VALOR\" AS \"VALOR\", "
                                  "\"A\".\"DIA\" AS \"DIA\" FROM \"A\""));
}
