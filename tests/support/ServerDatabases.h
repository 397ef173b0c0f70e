#pragma once

#include "erpdb/postgres/ServerConnection.h"
#include "support/PostgresServer.h"

#include <memory>

// Databases of this system on the test binary's server (TestPostgresServer): a template is
// made once per binary, with the ERP schema and the server objects and, when asked, the
// demo data; every call copies it into a new database of the given name, so each test
// starts from the same state. The login role exists on the server, may do anything, and
// the role TALIX_USER's password is "talix-role".
namespace server_databases {

enum class Content { Schema, Demo };

// The address of a database of the test server, for a connection: libpq's key=value form,
// and the postgresql:// form a site writes in its settings.
QString address(const QString& database);
QString uri(const QString& database);

// A new copy of the template, replacing any database of that name (and its sessions).
void makeFresh(const QString& database, Content content, const QString& user);

// A new empty database (replacing any of that name), and the user's login role.
void makeEmpty(const QString& database, const QString& user);

// makeFresh, then a session on it as the user.
std::unique_ptr<erpdb::postgres::ServerConnection> freshDatabase(const QString& database, Content content,
                                                                 const QString& user, qint64 clockOffsetSeconds = 0);

}  // namespace server_databases
