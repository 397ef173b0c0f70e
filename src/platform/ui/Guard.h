#pragma once

#include "platform/ui/Application.h"

#include <concepts>
#include <utility>

class QObject;

// Every handler that Qt calls (a signal bound to a slot, an event override) runs inside this
// guard, because an exception must never unwind through Qt's event loop. The silent abort
// ends the command quietly; any other error goes to the application object's handler.
// Returns whether the action ran to its end.
template <std::invocable F>
bool RunGuarded(QObject* sender, F&& action) noexcept {
    try {
        std::forward<F>(action)();
        return true;
    } catch (...) {
        Application->HandleException(sender);
        return false;
    }
}

// Wraps a handler for QObject::connect so that it runs through RunGuarded:
//   connect(B_Novo, &QAbstractButton::clicked, this, Guarded(this, [this] { B_NovoClick(this); }));
// The wrapper takes whatever arguments the signal sends and passes on those the handler
// accepts, so a handler without parameters binds to clicked(bool) as well.
template <typename F>
auto Guarded(QObject* sender, F handler) {
    return [sender, handler = std::move(handler)]<typename... Args>(Args&&... args) mutable
        requires std::invocable<F&, Args...>
    {
        RunGuarded(sender, [&] { handler(std::forward<Args>(args)...); });
    };
}
