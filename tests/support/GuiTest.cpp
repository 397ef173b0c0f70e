#include "support/GuiTest.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QWidget>

void ProcessPendingEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void GuiTest::TearDown() {
    ProcessPendingEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        ADD_FAILURE() << "top-level window left over: " << window->metaObject()->className() << " \""
                      << window->windowTitle().toStdString() << '"';
        delete window;
    }
    if (QGuiApplication::overrideCursor()) {
        ADD_FAILURE() << "override cursor left over";
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
    Application->OnException = nullptr;
}
