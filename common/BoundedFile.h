#pragma once

#include "common/FileLimits.h"
#include "common/Result.h"
#include "common/TextTable.h"

#include <QByteArray>
#include <QString>

// Reading files that may come from elsewhere (a restored backup, a copied
// program folder) with an upper bound: a huge file costs a stat, never a
// read of the whole of it. Only regular files are read: a named pipe, a
// device or a folder in a file's place is never waited on.
namespace BoundedFile {

// The whole file, read when it is no larger than limit (a larger one is
// not read at all, and one that grows past it while read is refused too).
// A failure tells what was there: nothing (isMissing: a dangling link
// included), a file too large (isTooLarge), or something that is no regular
// file or cannot be read (the system error kept).
Result<QByteArray> read(const QString& path, qint64 limit = kMaxIniSize);
// The same for a file the program keeps for itself (a journal): never read
// through a symbolic link at its name, which fails with ELOOP; a name that
// is not UTF-8 is its own bytes.
Result<QByteArray> readOwn(const QString& path, qint64 limit);
bool isMissing(const Failure& failure);
bool isTooLarge(const Failure& failure);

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
