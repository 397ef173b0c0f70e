#pragma once

#include "platform/dataset/db/Connection.h"

#include <QString>
#include <QStringList>
#include <memory>

// A db::Connection in front of another one that fails one chosen step with a server error,
// for tests of what a screen leaves behind when the database refuses it halfway:
//   FaultInjectingConnection faulty(engine);
//   database.setHandle(&faulty);
//   faulty.FailAt(7);   // the 7th prepare, execute or commit from now raises
// Every prepare, execute (of any statement it prepared) and commit counts as one step, in the
// order they happen. The failing step raises EDatabaseError with a server's text and does not
// reach the inner connection, so what the inner connection holds is exactly what the steps
// before it did; every other call passes through unchanged. A fault fires once, or, as a lost
// connection does, at that step and every later one until it is cleared.
class FaultInjectingConnection : public db::Connection {
public:
    enum class Lasting { Once, UntilCleared };

    explicit FaultInjectingConnection(db::Connection& inner);

    // Fails the step `step` steps from now (1 is the next one); 0 fails none. Counting starts
    // again from here.
    void FailAt(int step, Lasting lasting = Lasting::Once);
    // Disarms the fault (the server is back); counting goes on.
    void Clear() { failAt_ = 0; }
    // Whether the fault armed by the last FailAt has been raised.
    bool Fired() const { return fired_; }
    // Steps counted since the connection was made or the last FailAt.
    int Steps() const { return steps_; }
    // Every statement text handed to prepare, failed ones included, in order.
    const QStringList& Prepared() const { return prepared_; }
    // The text the failing step raises.
    static const QString ErrorText;

    std::unique_ptr<db::Statement> prepare(const QString& sql) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

private:
    class Statement;
    // Counts one step and raises when it is the armed one.
    void Step();

    db::Connection& inner_;
    int steps_ = 0;
    int failAt_ = 0;
    Lasting lasting_ = Lasting::Once;
    bool fired_ = false;
    QStringList prepared_;
};
