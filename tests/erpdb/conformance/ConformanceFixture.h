#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

#include "platform/dataset/db/Connection.h"

// gtest prints a QString as its text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace conformance {

using Binds = QList<QPair<QString, QVariant>>;

// One value as an expected row writes it: numbers in Oracle's default text form (.5,
// -1.25, 7), dates as DD/MM/YYYY HH24:MI:SS, NULL as <null>. A text that is empty but not
// NULL, which Oracle cannot hold, shows as '' so that it stands out.
QString cell(const QVariant& value);

// A date of the server's calendar, days from today, at midnight, as cell() writes it.
QString day(int offsetFromToday);

// Statement text as the query layer hands it over: each line followed by CR LF.
QString lines(const QStringList& text);

// The text of a filter of the list query switched off by the filter-marker engine, as
// the server receives it: "/*N(I)*/ X /*N(F)*/" becomes "/*N(R) X N(R)*/". The query
// layer has already turned the doubled colons inside back into single ones.
QString switchedOff(QString text, const QString& name);

// The outcome of one statement: its column names and its rows, every row its cells
// joined by '|'; or the ORA code and text it failed with.
struct Outcome {
    QStringList columns;
    QStringList rows;
    int oraCode = 0;
    QString error;
};

// The database the suite runs on: the embedded engine, or the shared server. The suite is
// built once for each, with the one engine's file (EmbeddedEngine.cpp, ServerEngine.cpp).
class TestEngine {
public:
    virtual ~TestEngine() = default;
    // A new database of this system with the ERP schema and nothing else, logged in as
    // ANALISTA.
    virtual std::unique_ptr<db::Connection> freshDatabase(qint64 clockOffsetSeconds = 0) = 0;
    virtual void setRolePassword(db::Connection& connection, const QString& role, const QString& password) = 0;
    // Whether numbers keep Oracle's 38 digits, as the server's do.
    virtual bool holdsOracleDigits() const = 0;
    // Whether an open query keeps the rows of the moment it was opened, as Oracle's does.
    virtual bool readsConsistently() const = 0;
    // Whether SET ROLE enabled the role in this session.
    virtual bool roleEnabled(db::Connection& connection, const QString& role) = 0;
};
TestEngine& testEngine();

// A new database of this system with the ERP schema and nothing else, logged in as
// ANALISTA.
class Conformance : public ::testing::Test {
protected:
    void SetUp() override;

    Outcome run(const QString& oracle, const Binds& binds = {});
    // The rows of a statement that must succeed.
    QStringList rows(const QString& oracle, const Binds& binds = {});
    // The one value of a one-row, one-column query that must succeed.
    QString value(const QString& oracle, const Binds& binds = {});
    // The ORA code a statement fails with, 0 when it succeeds.
    int oraCode(const QString& oracle, const Binds& binds = {});
    // Runs statements that must succeed (one per list entry).
    void exec(const QString& oracle, const Binds& binds = {});
    void script(const QString& oracleScript);

    std::unique_ptr<db::Connection> conn;
};

// The ERP master data most statements read: companies, their parameters and who may use
// them, owners, vehicles, carriers, employees. See ConformanceFixture.cpp for the rows.
class ErpConformance : public Conformance {
protected:
    void SetUp() override;
};

}  // namespace conformance
