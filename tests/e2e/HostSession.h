#pragma once

#include "Desktop.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// One clerk's session as the ERP starts it: a fresh demo database in a folder of its own,
// settings of its own, and the real talix-host (which loads the real plug-in) on the test's
// desktop. What happened is read from outside: the database through talix-sql, the files the
// program wrote, and the desktop.
class HostSession {
public:
    HostSession();
    ~HostSession();

    // Starts talix-host on the desktop with `options` added to --db; waits for the list screen
    // to show and take the keyboard, and answers its window.
    Desktop::Window Start(Desktop& desktop, const QStringList& options = {});
    // Waits for talix-host to end (it ends when its screen is closed); its exit code.
    int WaitForExit();
    bool Running() const;
    // The POSIX locks talix-host holds, as the kernel lists them.
    int LocksHeld() const;

    // The rows of a query through talix-sql, each a tab-separated line, without the header.
    QStringList Rows(const QString& sql) const;
    QString Value(const QString& sql) const;
    // A talix-sql (or sqlite3) process left running with its standard input open, for a test
    // that needs a second session holding something while the clerk works.
    std::unique_ptr<QProcess> StartProgram(const QString& program, const QStringList& arguments) const;

    QString Folder() const { return folder_.path(); }
    QString DatabasePath() const { return folder_.filePath(QStringLiteral("demo.db")); }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }
    QString ErrorOutput() const;

private:
    QProcessEnvironment Environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    QTemporaryDir folder_;
    QString settings_;
    std::unique_ptr<QProcess> host_;
};
