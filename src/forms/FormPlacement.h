#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

// Sets a form's client size and places it in the middle of its screen's work area.
inline void PlaceCentred(QWidget& form, int clientWidth, int clientHeight) {
    form.resize(clientWidth, clientHeight);
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (screen)
        form.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(), screen->availableGeometry())
                      .topLeft());
}
