#pragma once

#include <QByteArray>
#include <QStringList>

// What a set of stored files looks like on disk: a digest of each file's
// presence and bytes. Taken when the files are read and compared before
// they are written again, so a change made meanwhile by another running
// copy of the program is noticed instead of silently written over.
namespace FileDigest {

// A missing file (or a folder in its place), a file that cannot be read,
// and each content give different digests; so does the order of the paths.
QByteArray of(const QStringList& paths);

} // namespace FileDigest
