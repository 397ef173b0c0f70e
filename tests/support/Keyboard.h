#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types the text into the widget key by key, as a person does. Unlike QTest::keyClicks it
// takes every Latin-1 character (ã, ç, É), each with the key code of its key.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}
