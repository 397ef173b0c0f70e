#pragma once

class QObject;

// What the session may not do on the screens: insert, change or delete rows. The server
// keeps the flags per session.
struct TPermissoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Asks the server for the session's flags, on a query of its own owned by `owner` and freed
// however the call ends. A flag denies exactly when its value is 1: 0, 2 or null permit. A
// server error reaches the caller.
TPermissoes LePermissoes(QObject* owner);
