#pragma once

#include <QString>
#include <functional>
#include <optional>

class StagedFiles;

// What the detail windows' files share: how one is read, and how the files
// of one OK are written. An OK stages every file and puts them in place by
// one commit (StagedFiles) under the writer lock, so it is wholly written or
// not at all, also across a kill. Something other than a regular file in a
// file's place (a named pipe, a folder, a device) is unreadable: it is
// reported, never waited on and never replaced.
namespace DetailFile {

// What reading one file found.
struct Stored {
    QString text;            // "" unless the file was read
    bool present = false;    // a file was read
    bool unreadable = false; // something is there whose text could not be read
};
Stored read(const QString& path);

// Throws AppError naming the file when something is there that read()
// could not read: it is neither written over nor deleted.
void requireReplaceable(const QString& path);

// Creates DataFolder when it is missing; a failure shows at the write that
// follows.
void ensureDataFolder();

// One OK: holds the writer lock (AppError when another copy holds it), lets
// stage() stage every file, then commits them together. Nothing is in place
// when stage() or the staging throws.
void commit(const std::function<void(StagedFiles&)>& stage);

// A memo's file: the memo's text exactly, CR LF between lines, none after
// the last. Its text for a memo ("\n" between lines); nullopt when there is
// no file. Throws AppError (the window opens view-only) when something is
// there that cannot be read.
std::optional<QString> loadMemo(const QString& path);
// Stages the memo's text, or for an empty text the file's deletion when it
// is there; throws AppError before staging when it is unreadable.
void stageMemo(StagedFiles& staged, const QString& path, const QString& memoText);
// The memo as one OK of its own.
void storeMemo(const QString& path, const QString& memoText);

} // namespace DetailFile
