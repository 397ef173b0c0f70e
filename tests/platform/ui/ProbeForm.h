#pragma once

#include "platform/ui/Form.h"

#include <QPushButton>
#include <QStringList>

// A form that writes each of its handlers into a log shared by the test, and offers an OK
// button that sets the modal result the way dialogs do.
class ProbeForm : public TForm {
public:
    explicit ProbeForm(QWidget* owner, QStringList* log, QString name = QStringLiteral("probe"));

    QPushButton* OkButton;
    TCloseAction closeAction = caHide;
    bool canClose = true;

protected:
    void FormCreate() override { Log(QStringLiteral("create")); }
    void FormShow() override { Log(QStringLiteral("show")); }
    void FormCloseQuery(bool& allowed) override;
    void FormClose(TCloseAction& action) override;
    void FormDestroy() override { Log(QStringLiteral("destroy")); }

private:
    void Log(const QString& event) { log_->append(objectName() + ':' + event); }

    QStringList* log_;
};
