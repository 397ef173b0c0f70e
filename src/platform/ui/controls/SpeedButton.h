#pragma once

#include "platform/ui/Events.h"

#include <QToolButton>

// A tool-bar button: flat, its glyph above its caption, with a hint. A caption's '&' marks
// its Alt key. OnClick runs on a click by the user (inside the event guard) and on Click().
class TSpeedButton : public QToolButton {
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }
    void SetGlyph(const QIcon& glyph) { setIcon(glyph); }
    bool Flat() const { return autoRaise(); }
    void SetFlat(bool flat) { setAutoRaise(flat); }

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    // Whether the button is meant to be seen, also while its form is hidden.
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }

    // Performs a click from code: runs OnClick when the button is enabled, and lets its
    // errors go to the caller.
    void Click();

    TNotifyEvent OnClick;
};
