// Several loading docks on one shared server at once: workstation processes (Workstation.cpp)
// enter and change checks side by side with the screens' own statements.
#include "support/ServerDatabases.h"

#include <QMap>
#include <QProcess>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

#include <memory>
#include <algorithm>
#include <vector>

namespace {

const QString kDatabase = QStringLiteral("workstations");
const QString kUser = QStringLiteral("TALIX_DEMO");

// What one workstation process reported, line by line.
struct Report {
    QList<int> saved;
    QMap<int, double> changed;  // the last temperature each change committed
    QList<int> seen;
    bool done = false;
};

class WorkstationProcess {
public:
    WorkstationProcess(int number, int saves) {
        process_.setProgram(QStringLiteral(TALIX_WORKSTATION));
        process_.setArguments({server_databases::address(kDatabase), kUser, QString::number(number), QString::number(saves)});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~WorkstationProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // Reads what has arrived; waits up to `milliseconds` for more when nothing has.
    const Report& read(int milliseconds = 100) {
        if (!process_.canReadLine()) process_.waitForReadyRead(milliseconds);
        while (process_.canReadLine()) {
            const QStringList words = QString::fromUtf8(process_.readLine()).trimmed().split(u' ');
            if (words[0] == u"saved") report_.saved << words[1].toInt();
            else if (words[0] == u"changed") report_.changed[words[1].toInt()] = words[2].toDouble();
            else if (words[0] == u"seen") report_.seen << words[1].toInt();
            else if (words[0] == u"done") report_.done = true;
        }
        return report_;
    }

    bool waitUntil(const std::function<bool(const Report&)>& condition, int seconds) {
        for (int waited = 0; waited < seconds * 10; ++waited) {
            if (condition(read())) return true;
            if (process_.state() == QProcess::NotRunning && !process_.canReadLine()) return condition(read());
        }
        return false;
    }

    // The final search: the process searches once more and ends.
    int searchAndEnd() {
        const qsizetype before = report_.seen.size();
        process_.write("search\n");
        waitUntil([&](const Report& r) { return r.seen.size() > before; }, 60);
        process_.waitForFinished(30000);
        return report_.seen.value(before, -1);
    }

    void kill() {
        process_.kill();
        process_.waitForFinished();
        read(0);
    }

    int exitCode() const { return process_.exitCode(); }

private:
    QProcess process_;
    Report report_;
};

class Workstations : public ::testing::Test {
public:
protected:
    void SetUp() override {
        ASSERT_NO_THROW(connection = server_databases::freshDatabase(kDatabase, server_databases::Content::Demo, kUser));
        demoChecks = ids();
        demoListed = listedBySomeoneElse();
    }

    // What a workstation that saves nothing lists at its search.
    static int listedBySomeoneElse() {
        WorkstationProcess observer(0, 0);
        observer.waitUntil([](const Report& r) { return r.done; }, 60);
        return observer.searchAndEnd();
    }

    QList<int> ids() {
        const auto statement = connection->prepare(
            QStringLiteral("SELECT ID_EQUIPAMENTO_CTL_TEMPERATURA FROM TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA ORDER BY 1"));
        statement->execute();
        QList<int> result;
        while (statement->next()) result << statement->value(0).toInt();
        return result;
    }

    // Vehicle temperatures of the checks, by number.
    QMap<int, double> vehicleTemperatures() {
        const auto statement = connection->prepare(QStringLiteral(
            "SELECT ID_EQUIPAMENTO_CTL_TEMPERATURA, TEMPERATURA_VEICULO FROM TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA"));
        statement->execute();
        QMap<int, double> result;
        while (statement->next()) result[statement->value(0).toInt()] = statement->value(1).toDouble();
        return result;
    }

    // Checks of the workstations missing a value every save gives, as a half-written row would.
    int incompleteChecks() {
        const auto statement = connection->prepare(QStringLiteral(
            "SELECT COUNT(*) FROM TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA WHERE OBSERVACAO LIKE 'Doca %' AND (TEMPERATURA_VEICULO IS NULL"
            " OR TEMPERATURA_TERMOMETRO IS NULL OR DESVIO IS NULL OR MARCA_EQUIPAMENTO_FRIO IS NULL OR NOME_MOTORISTA IS NULL)"));
        statement->execute();
        return statement->next() ? statement->value(0).toInt() : -1;
    }

    std::unique_ptr<erpdb::postgres::ServerConnection> connection;
    QList<int> demoChecks;
    int demoListed = 0;
};

TEST_F(Workstations, EnterAndChangeChecksAtOnceAndSeeEachOthersAtTheNextSearch) {
    constexpr int kWorkstations = 3;
    constexpr int kSaves = 300;
    std::vector<std::unique_ptr<WorkstationProcess>> docks;
    for (int number = 1; number <= kWorkstations; ++number) docks.push_back(std::make_unique<WorkstationProcess>(number, kSaves));
    for (auto& dock : docks) ASSERT_TRUE(dock->waitUntil([](const Report& r) { return r.done; }, 300)) << "a workstation did not finish";

    QSet<int> saved;
    QMap<int, double> changed;
    qsizetype reportedSaves = 0;
    for (auto& dock : docks) {
        const Report& report = dock->read(0);
        EXPECT_EQ(report.saved.size(), kSaves);
        // A search every 25 saves lists at least the dock's own checks so far, and never fewer than before.
        for (qsizetype i = 0; i < report.seen.size(); ++i) {
            EXPECT_GE(report.seen[i], demoListed + 25 * (i + 1));
            if (i > 0) {
                EXPECT_GE(report.seen[i], report.seen[i - 1]);
            }
        }
        reportedSaves += report.saved.size();
        saved.unite(QSet<int>(report.saved.begin(), report.saved.end()));
        for (auto it = report.changed.constBegin(); it != report.changed.constEnd(); ++it) changed[it.key()] = it.value();
    }
    EXPECT_EQ(saved.size(), reportedSaves) << "a check number was handed out twice";
    for (int id : saved) EXPECT_GT(id, demoChecks.last()) << "a check number was used again";

    const QList<int> stored = ids();
    EXPECT_EQ(stored.size(), demoChecks.size() + kWorkstations * kSaves) << "every check saved exactly once";
    const QSet<int> storedSet(stored.begin(), stored.end());
    EXPECT_TRUE(storedSet.contains(saved)) << "a committed check is missing";
    EXPECT_EQ(changed.size(), kWorkstations * (kSaves / 3));
    const QMap<int, double> temperatures = vehicleTemperatures();
    for (auto it = changed.constBegin(); it != changed.constEnd(); ++it)
        EXPECT_EQ(temperatures.value(it.key()), it.value()) << "check " << it.key() << " lost its change";

    // Every dock's next search lists every check of the company, the others' included.
    const int listed = demoListed + kWorkstations * kSaves;
    EXPECT_EQ(listedBySomeoneElse(), listed);
    for (auto& dock : docks) {
        EXPECT_EQ(dock->searchAndEnd(), listed);
        EXPECT_EQ(dock->exitCode(), 0);
    }
    EXPECT_EQ(incompleteChecks(), 0);
}

TEST_F(Workstations, AWorkstationKilledInTheMiddleOfItsSavesLosesNoCommittedCheckAndLeavesNoHalfOne) {
    WorkstationProcess steady(1, 200);
    WorkstationProcess doomed(2, 100000);
    ASSERT_TRUE(doomed.waitUntil([](const Report& r) { return r.saved.size() >= 60; }, 120));
    doomed.kill();
    const Report& lost = doomed.read(0);
    ASSERT_TRUE(steady.waitUntil([](const Report& r) { return r.done; }, 300));

    const QList<int> stored = ids();
    const QSet<int> storedSet(stored.begin(), stored.end());
    const QSet<int> reported(lost.saved.begin(), lost.saved.end());
    EXPECT_TRUE(storedSet.contains(reported)) << "a check the killed workstation committed is missing";
    // The save under way when it was killed is either whole or absent.
    const qsizetype expected = demoChecks.size() + steady.read(0).saved.size() + lost.saved.size();
    EXPECT_GE(stored.size(), expected);
    EXPECT_LE(stored.size(), expected + 1);
    EXPECT_EQ(incompleteChecks(), 0);

    // The next dock to start numbers its checks after everything handed out before.
    WorkstationProcess next(3, 5);
    ASSERT_TRUE(next.waitUntil([](const Report& r) { return r.done; }, 60));
    for (int id : next.read(0).saved) EXPECT_GT(id, std::max(stored.last(), lost.saved.last())) << "a number was used again";
    EXPECT_EQ(next.searchAndEnd(), demoListed + int(stored.size() - demoChecks.size()) + 5);
    steady.searchAndEnd();
}

}  // namespace
