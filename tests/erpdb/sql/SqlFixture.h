#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

#include "erpdb/Session.h"
#include "erpdb/sql/Catalogue.h"
#include "erpdb/sql/Translation.h"
#include "erpdb/sql/Translator.h"

struct sqlite3;

// gtest prints a QString as its text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// The catalogue the engine will keep, reduced to what the translator asks: tables and
// views learnt from the DDL run through the translator, routines and sequences.
class FakeCatalogue : public erpdb::sql::Catalogue {
public:
    std::optional<erpdb::sql::RelationInfo> relation(const QString& name) const override;
    std::optional<erpdb::sql::RoutineInfo> routine(const QString& name) const override;
    std::optional<QString> sequence(const QString& name) const override;

    void addRoutine(const QString& name, erpdb::sql::RoutineInfo::Kind kind,
                    erpdb::sql::OracleType result = {});
    // Records what a DDL statement made or removed.
    void record(const erpdb::sql::DdlDescription& ddl);

private:
    QHash<QString, erpdb::sql::RelationInfo> relations_;
    QHash<QString, erpdb::sql::RoutineInfo> routines_;
    QHash<QString, erpdb::sql::SequenceSettings> sequences_;
};

using Binds = QList<QPair<QString, QVariant>>;

// A raw in-memory SQLite set up as the engine sets up its connections (double-quoted
// strings off, case-sensitive LIKE, foreign keys on, the Oracle functions registered),
// with a few server routines of the ERP and the translator in front of it.
class SqlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<const erpdb::sql::Translation> translate(const QString& oracle);
    // Runs an Oracle statement and gives the rows of its last target statement: columns
    // joined by '|', rows by '\n', NULL as "<null>"; a failure gives "error: <text>".
    QString run(const QString& oracle, const Binds& binds = {});
    // The ORA-nnnnn code a statement fails with, or "no error".
    QString errorCode(const QString& oracle, const Binds& binds = {});
    // Runs every statement of a script; each must succeed.
    void script(const QString& oracle);
    // The SQLite text of a statement's one target statement.
    QString sqliteText(const QString& oracle);

    FakeCatalogue catalogue;
    erpdb::sql::Translator translator{catalogue};
    erpdb::Session session;
    sqlite3* db = nullptr;

    // State of the fake server packages.
    double currentCompany = 1;
    int pendingInconsistencies = 0;

private:
    QString execute(const erpdb::sql::TargetStatement& statement, const Binds& binds);
    void registerServerRoutines();
    QHash<QString, qint64> sequenceValues_;
};

// Three small tables A, B (rows of A) and C (rows of B), some rows with NULLs.
class TinySqlTest : public SqlTest {
protected:
    void SetUp() override;
};

// The ERP tables the plug-in's statements read, with a small set of rows.
class ErpSqlTest : public SqlTest {
protected:
    void SetUp() override;
};
