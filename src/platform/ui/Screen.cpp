#include "platform/ui/Screen.h"

#include <QCursor>
#include <QGuiApplication>

TScreen& TScreen::Instance() {
    static TScreen screen;
    return screen;
}

static Qt::CursorShape ShapeOf(TCursor cursor) {
    return cursor == crSQLWait ? Qt::BusyCursor : Qt::WaitCursor;
}

TScreen::CursorProperty& TScreen::CursorProperty::operator=(TCursor cursor) {
    if (cursor == crDefault) {
        if (cursor_ != crDefault)
            QGuiApplication::restoreOverrideCursor();
    } else if (cursor_ == crDefault) {
        QGuiApplication::setOverrideCursor(QCursor(ShapeOf(cursor)));
    } else {
        QGuiApplication::changeOverrideCursor(QCursor(ShapeOf(cursor)));
    }
    cursor_ = cursor;
    return *this;
}

bool SomebodyCanSeeTheScreen() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}
