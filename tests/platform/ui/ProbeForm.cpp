#include "ProbeForm.h"

#include "platform/ui/Guard.h"

ProbeForm::ProbeForm(QWidget* owner, QStringList* log, QString name)
    : TForm(owner), OkButton(new QPushButton(QStringLiteral("&OK"), this)), log_(log) {
    setObjectName(name);
    SetCaption(name);
    connect(OkButton, &QPushButton::clicked, this, Guarded(this, [this] { SetModalResult(mrOk); }));
}

void ProbeForm::FormCloseQuery(bool& allowed) {
    Log(QStringLiteral("closequery"));
    allowed = canClose;
}

void ProbeForm::FormClose(TCloseAction& action) {
    Log(QStringLiteral("close"));
    action = closeAction;
}
