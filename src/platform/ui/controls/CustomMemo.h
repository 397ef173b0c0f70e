#pragma once

#include "platform/ui/Events.h"

#include <QPlainTextEdit>

// The multi-line edit every memo derives from: Enter starts a new line in it rather than
// moving to the next control. Calls OnEnter and OnExit when the focus moves to or from it
// within its window, and OnChange when its text changes; each inside the event guard.
class TCustomMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TCustomMemo(QWidget* parent = nullptr);

    QString Text() const { return toPlainText(); }
    void SetText(const QString& text) { setPlainText(text); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnChange;

protected:
    virtual void DoEnter();
    virtual void DoExit();

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A plain memo, not bound to data.
class TMemo : public TCustomMemo {
    Q_OBJECT

public:
    using TCustomMemo::TCustomMemo;
};
