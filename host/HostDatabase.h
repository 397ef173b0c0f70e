#pragma once

#include "platform/dataset/db/Connection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

// The host's own database session, prepared as the ERP's main program prepares it.

// The account the host logs in as: the setting database/user, else the demo account.
QString HostUser();

// Opens the database file, creating it with the demo data when it does not exist yet
// (or waiting for the process already making it); a demo database of the old story gets
// the present demo data, keeping the checks entered on it (erpdb::renewOldDemoData). Raises UnusableInput when it cannot be
// made or opened, is not a database of this system, fails SQLite's quick check, or its
// sequences file belongs to another database; the main file is then left as it was.
// A shared server's address (postgresql://...) opens a session on the server instead,
// logging in with the installation's password; an empty server database is given the ERP
// schema and the demo data first. Raises UnusableInput when the server cannot be reached
// or refuses the login.
std::unique_ptr<db::Connection> OpenHostDatabase(const QString& path);

// Enables the role, switches to the Brazilian NLS settings and makes company current;
// refuses (UnusableInput) a company the user may not work with.
void PrepareHostSession(db::Connection& connection, int company);

// Replaces the hand-off rows by these parameters (name, value), in this order. The rows
// are private to this connection's session, so only the plug-in given this connection
// reads them. The password is never among them: a secret must not travel through a table
// in the clear.
void WriteHandOffRows(db::Connection& connection, const QList<QPair<QString, QString>>& parameters);

// The session's current company as the server holds it; null when none is set.
QVariant ServerCompany(db::Connection& connection);
