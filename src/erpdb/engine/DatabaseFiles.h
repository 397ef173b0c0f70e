#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace erpdb {

// A database is two files: the main file and its sequences beside it.
QString sequencesPath(const QString& databasePath);

// Whether something carries the name, a symbolic link too (even one leading nowhere).
bool nameTaken(const QString& path);

// Creates an empty file at path readable and writable by its owner only, unless something
// carries the name already (then nothing happens: no descriptor of an existing file is ever
// opened and closed, which would drop this process's locks on it). SQLite gives a database's
// log and index the permissions of the database, so they are owner-only too: they hold the
// data and the salted hashes of the secrets. Raises EDatabaseError when it cannot.
void createOwnerOnlyFile(const QString& path);

// How long a connection waits for another one's lock before it gives up.
inline constexpr int kBusyTimeoutMs = 5000;

// The identity both files of one database carry (the table ERPDB_IDENTITY); empty for a
// file that has none or cannot be read.
QString storedIdentity(const QString& file);

// Makes a new database at path so that it appears whole or not at all, and once only.
// Creators of one path take turns on an exclusive lock (path + ".lock", kept for good,
// owner-only), each waiting for its turn up to `lockDeadline` and then giving up with a
// message that says so;
// the one holding it builds the database under temporary names in the same folder,
// `build` filling the new file it is given, then renames the sequences file and, last,
// the main file into place. A creation cut short at any moment is either finished by the
// next creator (both renames were due) or its temporary files, which only a lock holder
// uses, are removed. Returns false, having built nothing, when the database exists
// already, e.g. made by another process while this one waited. Never replaces or
// removes a file it did not make: a sequences file without its database is refused.
// Raises EDatabaseError.
bool createDatabaseOnce(const QString& path, const std::function<void(const QString& newFile)>& build,
                        std::chrono::milliseconds lockDeadline = std::chrono::seconds(60));

}  // namespace erpdb
