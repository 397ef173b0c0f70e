#include "support/FaultInjectingConnection.h"

#include "platform/core/Exception.h"

const QString FaultInjectingConnection::ErrorText =
    QStringLiteral("ORA-03113: end-of-file on communication channel");

class FaultInjectingConnection::Statement : public db::Statement {
public:
    Statement(FaultInjectingConnection& owner, std::unique_ptr<db::Statement> inner)
        : owner_(owner), inner_(std::move(inner)) {}

    void bind(const QString& name, const QVariant& value) override { inner_->bind(name, value); }
    void execute() override {
        owner_.Step();
        inner_->execute();
    }
    int columnCount() const override { return inner_->columnCount(); }
    db::Column column(int index) const override { return inner_->column(index); }
    bool next() override { return inner_->next(); }
    QVariant value(int index) const override { return inner_->value(index); }
    qint64 rowsAffected() const override { return inner_->rowsAffected(); }

private:
    FaultInjectingConnection& owner_;
    std::unique_ptr<db::Statement> inner_;
};

FaultInjectingConnection::FaultInjectingConnection(db::Connection& inner) : inner_(inner) {}

void FaultInjectingConnection::FailAt(int step, Lasting lasting) {
    steps_ = 0;
    failAt_ = step;
    lasting_ = lasting;
    fired_ = false;
}

void FaultInjectingConnection::Step() {
    ++steps_;
    const bool failing = failAt_ > 0 && (lasting_ == Lasting::UntilCleared ? steps_ >= failAt_ : steps_ == failAt_);
    if (!failing)
        return;
    fired_ = true;
    throw EDatabaseError(ErrorText, 3113);
}

std::unique_ptr<db::Statement> FaultInjectingConnection::prepare(const QString& sql) {
    prepared_.append(sql);
    Step();
    return std::make_unique<Statement>(*this, inner_.prepare(sql));
}

void FaultInjectingConnection::startTransaction() { inner_.startTransaction(); }

void FaultInjectingConnection::commit() {
    Step();
    inner_.commit();
}

void FaultInjectingConnection::rollback() { inner_.rollback(); }

bool FaultInjectingConnection::inTransaction() const { return inner_.inTransaction(); }
