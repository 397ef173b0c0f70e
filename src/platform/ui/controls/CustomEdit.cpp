#include "platform/ui/controls/CustomEdit.h"

#include "platform/ui/Guard.h"
#include "platform/ui/controls/FocusChange.h"

#include <QKeyEvent>
#include <QMouseEvent>

TCustomEdit::TCustomEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, Guarded(this, [this] {
                if (OnChange)
                    OnChange(this);
            }));
}

QColor TCustomEdit::Color() const { return palette().color(QPalette::Base); }

void TCustomEdit::SetColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, color);
    setPalette(colours);
}

int TCustomEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TCustomEdit::SetSelStart(int position) { setCursorPosition(position); }

void TCustomEdit::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TCustomEdit::DoExit() {
    if (OnExit)
        OnExit(this);
}

void TCustomEdit::KeyDown(int& key, Qt::KeyboardModifiers shift) {
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TCustomEdit::KeyPress(QChar& key) {
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TCustomEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (IsControlFocusChange(*event))
        RunGuarded(this, [this] { DoEnter(); });
}

void TCustomEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (IsControlFocusChange(*event))
        RunGuarded(this, [this] { DoExit(); });
}

void TCustomEdit::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    if (!RunGuarded(this, [&] { KeyDown(key, event->modifiers()); }) || key == 0) {
        event->accept();
        return;
    }
    const QString text = event->text();
    if (text.size() != 1) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar character = text.front();
    if (!RunGuarded(this, [&] { KeyPress(character); }) || character.isNull()) {
        event->accept();
        return;
    }
    if (character == text.front()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(QEvent::KeyPress, event->key(), event->modifiers(), QString(character),
                      event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

void TCustomEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        RunGuarded(this, [this] { OnClick(this); });
}

void TCustomEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDblClick)
        RunGuarded(this, [this] { OnDblClick(this); });
}
