#pragma once

#include "common/Result.h"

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

// Fails naming the file when something is there that read() could not
// read: it is neither written over nor deleted.
Status requireReplaceable(const QString& path);

// Creates DataFolder when it is missing; a failure shows at the write that
// follows.
void ensureDataFolder();

// One OK: holds the writer lock (refused when another copy holds it), lets
// stage() stage every file, then commits them together. Nothing is in place
// when stage() or the staging fails.
Status commit(const std::function<Status(StagedFiles&)>& stage);

// A memo's file: the memo's text exactly, CR LF between lines, none after
// the last. Its text for a memo ("\n" between lines); nullopt when there is
// no file. Fails (the window opens view-only) when something is there that
// cannot be read.
Result<std::optional<QString>> loadMemo(const QString& path);
// Stages the memo's text, or for an empty text the file's deletion when it
// is there; fails before staging when it is unreadable.
Status stageMemo(StagedFiles& staged, const QString& path, const QString& memoText);
// The memo as one OK of its own.
Status storeMemo(const QString& path, const QString& memoText);

} // namespace DetailFile
