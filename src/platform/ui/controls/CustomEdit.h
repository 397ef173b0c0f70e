#pragma once

#include "platform/ui/Events.h"

#include <QColor>
#include <QLineEdit>

// The one-line edit every edit box derives from. It calls the component handlers:
// OnEnter and OnExit when the focus moves to or from it within its window, OnChange when its
// text changes, OnKeyDown for every key and then OnKeyPress for a key that types a character,
// OnClick when a left mouse button is released over it and OnDblClick on a double click.
// A key handler may swallow the key (0) or, in OnKeyPress, replace its character.
//
// Derived controls hook in through DoEnter, DoExit, KeyDown and KeyPress, calling the base to
// keep the handlers running. Every handler runs inside the event guard.
class TCustomEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TCustomEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    QColor Color() const;
    void SetColor(const QColor& color);

    // Caret position and selection, 0-based: the selection starts at SelStart and is
    // SelLength characters long; without a selection SelStart is the caret.
    int SelStart() const;
    int SelLength() const { return int(selectedText().size()); }
    void SetSelStart(int position);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnChange;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
    virtual void KeyPress(QChar& key);

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
