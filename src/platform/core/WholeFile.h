#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes a file so that it is there whole or not at all. `write` fills a temporary file
// beside it (an unnamed one where the system has them, so a process killed meanwhile leaves
// nothing behind), which takes the file's name only once all of it reached the disk; until
// then, and whenever anything fails, the earlier file stays exactly as it was. A name that is
// a symbolic link is refused rather than written through: whatever it leads to is not the
// caller's to overwrite. Raises Exception with one line naming the file and the cause.
void WriteWholeFile(const QString& path, const std::function<void(QIODevice& file)>& write);
