#pragma once

#include <QFileDialog>
#include <QFileIconProvider>

// The dialog that asks for the name of a file to write. It is Qt's own file dialog, never the
// desktop's, and it reads no file it lists: icons and types come from names and the file
// system's facts alone.
//
// This process holds the database's locks, and POSIX drops every lock a process holds on a
// file as soon as any descriptor of that file in the process is closed. A dialog that opens
// the files it lists to learn their types (Qt's does, and so do desktop dialogs loaded into
// the process) would take the locks away while it shows the database's folder, and another
// program could then checkpoint and delete the log the running session still writes to.
class TSaveDialog : public QFileDialog {
    Q_OBJECT

public:
    TSaveDialog(QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filter);

private:
    // Folder or file icons of the style, and types by suffix.
    class NamesOnlyIconProvider : public QFileIconProvider {
    public:
        QIcon icon(const QFileInfo& info) const override;
        using QFileIconProvider::icon;
        QString type(const QFileInfo& info) const override;
    };

    NamesOnlyIconProvider icons_;
};
