#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

// What a set of stored files looks like on disk: a digest of each file's
// presence and bytes. Taken when the files are read and compared before
// they are written again, so a change made meanwhile by another running
// copy of the program is noticed instead of silently written over.
namespace FileDigest {

// One file as the digest takes it: its bytes when it could be read, else
// whether anything is in its place (a file that fails to read, a named
// pipe, a device, a folder): a reader takes none of them for an absent
// file. Nothing, or a dangling link, is no file.
struct FileRead {
    QString path;
    std::optional<QByteArray> bytes;
    bool unreadFile = false;
    bool folder = false; // unreadFile: a folder stands in the file's place
};

// Read up to the largest of the owner's files; each reader then holds the
// bytes to the bound of its own kind.
FileRead read(const QString& path);

// A missing file (or a folder in its place), something else in its place
// that cannot be read, and each content give different digests; so does
// the order of the paths.
QByteArray of(const QStringList& paths);
// The same digest from files already read, so their bytes can be used
// again without a second read.
QByteArray of(const QList<FileRead>& files);

} // namespace FileDigest
