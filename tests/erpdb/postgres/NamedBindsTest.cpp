#include "erpdb/postgres/NamedBinds.h"

#include <gtest/gtest.h>

using erpdb::postgres::numberedBinds;

TEST(NamedBinds, NumbersEachNameOnceAndLeavesQuotedPartsAlone) {
    struct Case {
        const char* sql;
        const char* text;
        QStringList names;
    };
    const Case cases[] = {
        {"SELECT :a, :b, :A", "SELECT $1, $2, $1", {"A", "B"}},
        {"WHERE id = :1 AND x = :id_2", "WHERE id = $1 AND x = $2", {"1", "ID_2"}},
        {"SELECT ':a', 'it''s :b', :c", "SELECT ':a', 'it''s :b', $1", {"C"}},
        {"SELECT \":a\" FROM t WHERE v = :v", "SELECT \":a\" FROM t WHERE v = $1", {"V"}},
        {"SELECT :x -- :y\n, /* :z */ :w", "SELECT $1 -- :y\n, /* :z */ $2", {"X", "W"}},
        {"SELECT :n::numeric, 'x'::text", "SELECT $1::numeric, 'x'::text", {"N"}},
        {"SELECT $f$ :a $f$, $$ :b $$, :c", "SELECT $f$ :a $f$, $$ :b $$, $1", {"C"}},
        {"SELECT :a||:b, : c", "SELECT $1||$2, : c", {"A", "B"}},
    };
    for (const Case& c : cases) {
        const auto result = numberedBinds(QString::fromUtf8(c.sql));
        EXPECT_EQ(result.text, QString::fromUtf8(c.text)) << c.sql;
        EXPECT_EQ(result.names, c.names) << c.sql;
    }
}
