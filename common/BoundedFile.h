#pragma once

#include "common/FileLimits.h"
#include "common/TextTable.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

// Reading files that may come from elsewhere (a restored backup, a copied
// program folder) with an upper bound: a huge file costs a stat, never a
// read of the whole of it. Only regular files are read: a named pipe, a
// device or a folder in a file's place is never waited on.
namespace BoundedFile {

enum class Outcome {
    Read,       // bytes holds the whole file
    Missing,    // nothing there (a dangling link included)
    TooLarge,   // larger than the limit; nothing was read
    Unreadable, // something is there that is no regular file or cannot be read
};

struct Result {
    Outcome outcome = Outcome::Missing;
    QByteArray bytes;
    qint64 size = 0; // the file's size when it was too large
};

Result read(const QString& path, qint64 limit = kMaxIniSize);

// Opens path for reading when it is a regular file (or a link to one). The
// open itself never blocks: a named pipe with no writer, or a device, is
// Unreadable at once. Read on success, and file is then open.
Outcome open(QFile& file, const QString& path);
// The whole content of a file open() would open; nothing when it cannot be
// opened so, is larger than limit (nothing of it is read then) or a read
// fails part way.
std::optional<QByteArray> readAll(const QString& path, qint64 limit);
// Reads an open descriptor from where it stands to its end into bytes,
// first making room for sizeHint bytes; false, with errno's value in error,
// when a read fails.
bool readToEnd(int fd, QByteArray& bytes, qint64 sizeHint, int& error);

// What tells one version of a file from another without reading it: the
// file's identity, size and change times (to the nanosecond).
struct Stamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    quint32 mode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const Stamp&) const = default;
};
Stamp stamp(const QString& path);
// The wall clock in the file times' terms.
qint64 nowNs();

// Tells the user once per version of a file that it was refused for its
// size and that the defaults apply; texts from the current language file.
void reportTooLarge(const QString& path, const Stamp& stamp);
// The texts of that message.
TextTable texts();

} // namespace BoundedFile
