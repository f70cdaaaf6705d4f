#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Deletes a folder (or file) with everything in it, permanently and without
// questions. Symbolic links are removed, never followed. A path that is
// empty or relative is refused. Fails unless nothing is left at the path.
Status DeleteFolderTree(const QString& path);

// Writing that must reach the disk before a later step relies on it (a
// manifest, a journal, an archive put in place).
namespace FileSystem {

// Writes every byte to fd (the file at path), going on after an
// interrupted write; a failure names path and the system error.
Status writeAll(int fd, const char* data, qint64 length, const QString& path);

// Writes a whole new file (replacing one) with every write checked and the
// data synced; fails when any step failed.
Status writeWholeFile(const QString& path, const QByteArray& bytes);
// Syncs a written file's data and its folder's entry.
Status syncFile(const QString& path);
// Syncs a folder's entries (renames and deletions in it).
Status syncFolder(const QString& folder);
// Deletes a file or folder tree without following symbolic links; missing
// is fine. Fails when something is left, naming the path and the first
// system error met. Names that are not UTF-8 travel as FileNameCodec keeps
// them.
Status removeTree(const QString& path);

// Test seam: asked with the path before a file is written (TextFile, the
// writes above, the backup's archives); a non-zero result fails that write
// with that errno before anything is written, as a full or read-only disk
// or a refused folder would (root is not stopped by permissions). An empty
// function removes it.
void setWriteFault(std::function<int(const QString& path)> fault);
// The errno the seam gives a write to path; 0 without one.
int writeFault(const QString& path);

} // namespace FileSystem
