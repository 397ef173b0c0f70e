#pragma once

#include <QChar>
#include <QObject>
#include <Qt>
#include <functional>

// The handler types components call. A handler is a plain callable member that a form sets
// and may take away again (the record form detaches an edit's exit handler for a moment), so
// they are std::function members rather than Qt signals.
using TNotifyEvent = std::function<void(QObject* sender)>;
// A key on its way down: setting `key` to 0 swallows it.
using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
// A character key: setting `key` to the null character swallows it, another character
// replaces it.
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
