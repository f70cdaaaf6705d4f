#pragma once

#include "core/record/RecordWriter.h"

#include <QString>
#include <QStringList>
#include <vector>

// Every change of owner records besides the detail windows: saving,
// deleting one owner and deleting everything. Each is all or nothing: its
// files are staged and put in place, or deleted, from one synced list that
// the next start finishes (StagedFiles), so an owner is wholly there or
// wholly gone. Each holds the writer lock; a caller that takes it before
// its own check for another writer (the write-over question) keeps it
// across the change. Without the lock each fails and changes nothing.
namespace OwnerStore {

// Whether an owner of this name is stored: its owner-list file or one of
// the main window's field files. The detail windows' files do not count:
// they are written for a new owner before it is added. Fails for an unsafe
// owner name.
Result<bool> isStored(const QString& owner);

// Writes the record's files and deletes, in the same step, the owner's
// data-folder files of alsoRemoved (suffixes); the outcome counts a field
// file deleted so as removed. Fails before anything is in place when a
// file cannot be written, or when something that is no regular file stands
// where a field file is to be written or deleted.
Result<RecordWriter::Outcome> save(const OwnerRecordValue& record, const QStringList& alsoRemoved = {});

// Deletes every file of the owner's record (the owner-list file last).
// Returns the files that cannot be deleted (something that is no regular
// file in a file's place, or one that stayed); when anything stands in the
// way, nothing is deleted. Fails for an unsafe owner name, or when the
// deletion could not start.
Result<QStringList> remove(const QString& owner);

// Deletes DocumentsFolder and DataFolder with everything in them, whatever
// bytes their names hold, never following a link (a folder that is a link
// goes as a link), from one synced journal that the next start finishes
// (FolderRemoval). Returns what stayed: per folder not deleted whole, the
// failure naming the first thing left in it. Fails, deleting nothing, when
// the deletion could not start.
Result<std::vector<Failure>> removeAll();

} // namespace OwnerStore
