#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Deletes a folder (or file) with everything in it, permanently and without
// questions, as FileSystem::removeTree does. A path that is empty, relative
// or the root is refused, and so is a path where nothing is. Fails unless
// nothing is left at the path, naming the first thing left.
Status DeleteFolderTree(const QString& path);

// Writing that must reach the disk before a later step relies on it (a
// journal, a record, an archive put in place), and the removal of trees.
// Paths travel as FileNameCodec keeps them: a name that is not UTF-8 reaches
// the file system as its own bytes.
namespace FileSystem {

// Writes every byte to fd (the file at path), going on after an
// interrupted write; a failure names path and the system error.
Status writeAll(int fd, const char* data, qint64 length, const QString& path);
// Syncs what was written to fd (the file at path): its bytes and its size,
// so that it reads back whole; also for a file that stays open after its
// write, one held locked. A failure names path and the system error.
Status syncData(int fd, const QString& path);

// Writes a whole new file (replacing one) with every write checked and the
// data synced; fails when any step failed.
Status writeWholeFile(const QString& path, const QByteArray& bytes);
// Syncs a written file's data and its folder's entry.
Status syncFile(const QString& path);
// Syncs a folder's entries (renames and deletions in it).
Status syncFolder(const QString& folder);

// The names in a folder but "." and "..", read by their bytes, so that a
// name that is not UTF-8 opens the same file again; in no order. Fails
// naming the folder and the system error.
Result<QStringList> entryNames(const QString& folder);

// What an entry of a folder is, seen as the entry itself (a link is a link).
enum class EntryKind { File, Folder, Link, Other };
struct FolderEntry {
    QString name;
    EntryKind kind;
};
// The entries of the open folder folderFd (named folder in a failure) as
// entryNames gives them, each with its kind; folderFd stays open and may be
// listed again. Nothing is reached by a path: a link swapped in for the
// folder meanwhile is not listed through.
Result<std::vector<FolderEntry>> entriesAt(int folderFd, const QString& folder);

// The one removal of a file or folder tree: walks the folders by their
// entries' bytes (whatever a name holds), never following a symbolic link
// (a link goes as a link, its target untouched); a file goes whatever its
// mode. Missing is fine. Goes on past what cannot be removed, and then
// fails naming the first thing left (the deepest: a file that stayed, not
// the folders holding it) and the system error met.
Status removeTree(const QString& path);
// The same for the entry name of the open folder folderFd, path naming it
// in a failure: no path is resolved again on the way to it, so a link
// swapped in for a folder above it is never followed.
Status removeTreeAt(int folderFd, const QString& name, const QString& path);

// Test seam: a non-zero result fails the removal of that file or folder
// with that errno, as a file that cannot be deleted would (root deletes
// what a read-only folder holds).
void setRemoveFault(std::function<int(const QString& path)> fault);

// Adds the group's and others' write bits to the process's umask (a
// stricter one stays as it is), so that what libraries create with their
// own modes (Qt's settings file and its folder) is never writable by
// others. Called first in main, before any thread starts.
void restrictUmask();

// Test seam: asked with the path before a file is written (TextFile, the
// writes above, the backup's archives); a non-zero result fails that write
// with that errno before anything is written, as a full or read-only disk
// or a refused folder would (root is not stopped by permissions). An empty
// function removes it.
void setWriteFault(std::function<int(const QString& path)> fault);
// The errno the seam gives a write to path; 0 without one.
int writeFault(const QString& path);

} // namespace FileSystem
