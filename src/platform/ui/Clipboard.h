#pragma once

#include <QString>

// The system clipboard's text:  Clipboard()->AsText = text;  QString t = Clipboard()->AsText;
class TClipboard {
public:
    class TextProperty {
    public:
        TextProperty() = default;
        TextProperty& operator=(const QString& text);
        TextProperty& operator=(const TextProperty&) = delete;
        operator QString() const;
    };
    TextProperty AsText;
};

TClipboard* Clipboard();
