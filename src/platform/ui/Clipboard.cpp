#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}

TClipboard::TextProperty& TClipboard::TextProperty::operator=(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    return *this;
}

TClipboard::TextProperty::operator QString() const { return QGuiApplication::clipboard()->text(); }
