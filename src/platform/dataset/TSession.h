#pragma once

#include <QList>
#include <QString>

class TDatabase;

// The process-wide list of databases. Queries name their database, and the session finds
// it by that name, compared without case.
class TSession {
public:
    TDatabase* FindDatabase(const QString& name) const;
    // The database of that name, connected (connecting it runs its AfterConnect). Raises
    // EDatabaseError when no database has that name.
    TDatabase* OpenDatabase(const QString& name) const;

private:
    friend class TDatabase;
    QList<TDatabase*> databases_;
};

TSession* Session();
