#pragma once

#include <QString>

namespace db {
class Connection;
}

// The library's life inside the host: start-up when it is loaded, the hand-off of the
// host's session (DBSync), and shut-down before it is unloaded (LibExit).

// Creates the library-wide dialogs and the data module, and sets the short date format.
void StartLibrary();

// The body of DBSync: attaches Database1 to the host's connection, takes the session
// parameters the host left in talix.talix_session and activates their language.
void SynchroniseSession(db::Connection* handle);

// Reads the hand-off rows in n_value order, deletes them, and answers their
// "name=value" lines, each ended by CR LF.
QString LeParametrosSessao();

// The body of LibExit: frees the library-wide objects, each global cleared first.
void StopLibrary();
