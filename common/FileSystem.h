#pragma once

#include <QByteArray>
#include <QString>

// Deletes a folder (or file) with everything in it, permanently and without
// questions. Symbolic links are removed, never followed. A path that is
// empty or relative is refused. True when nothing is left at the path.
bool DeleteFolderTree(const QString& path);

// Writing that must reach the disk before a later step relies on it (a
// manifest, a journal, an archive put in place).
namespace FileSystem {

// Writes every byte to fd, going on after an interrupted write; false
// when a write fails.
bool writeAll(int fd, const char* data, qint64 length);

// Writes a whole new file (replacing one) with every write checked and the
// data synced; false when any step failed.
bool writeWholeFile(const QString& path, const QByteArray& bytes);
// Syncs a written file's data and its folder's entry.
bool syncFile(const QString& path);
// Syncs a folder's entries (renames and deletions in it).
bool syncFolder(const QString& folder);
// Deletes a file or folder tree without following symbolic links; missing
// is fine. False when something is left. Names that are not UTF-8 travel as
// FileNameCodec keeps them.
bool removeTree(const QString& path);

} // namespace FileSystem
