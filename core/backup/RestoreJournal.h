#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/store/Placement.h"

// The folder swaps of a restore, as one Placement of folders, so that a
// process ended between them is repaired at the next start instead of
// leaving one folder restored and the other not, and so that no hidden copy
// of a folder outlives it.
//
// The journal lies beside the first live folder (".<name>.restore-journal").
// It is written before the first staging folder is made, naming every live
// folder with its staging and old names: a restore ended while staging
// leaves half-filled staging folders that the journal names as its own.
// Before the first swap it is rewritten with the inode numbers of the
// contents; once the swaps are settled and synced it turns to naming the
// contents no longer needed, and is removed only after they are deleted and
// that is synced.
namespace RestoreJournal {

struct Folder {
    QString staging; // the restored content
    QString live;    // resolved, no trailing "/"
    QString old;     // where the former content goes without an atomic exchange
};

QString journalPath(const QString& liveFolder);

// What is no longer needed, and the journal that names it until it is gone
// ("" when none does).
using Leftovers = Placement::Leftovers;

// Writes the journal that names the staging folders before the first is
// made ("ErrorRestoreFolder" naming the first live folder when it cannot be).
Status beginStaging(const QList<Folder>& folders);

// Puts each staging folder in place of its live folder, giving the folders
// no longer needed (the former contents), to be deleted with
// removeLeftovers. When a folder cannot be swapped every live folder holds
// its former content again and the restored ones are deleted
// ("ErrorRestoreFolder" naming it); when neither way can be finished,
// nothing is deleted and the journal stays for the next start
// ("ErrorRestoreInterrupted" naming it and the journal).
Result<Leftovers> swapIn(const QList<Folder>& folders);

// Finishes a swap interrupted beside liveFolder (a symbolic link is
// followed as a restore does), returning what is no longer needed: the
// contents a finished swap left, the staging folders of a restore ended
// while staging, or what a deletion that was cut short left; nothing to do
// without a journal. When it cannot be finished nothing is deleted
// ("ErrorRestoreInterrupted" naming the folder that cannot be swapped and
// the journal; "ErrorRestoreRecordUnusable" naming the journal and the
// live folder when the journal cannot be read or is not a file, a link
// there never followed).
Result<Leftovers> recover(const QString& liveFolder);

// Whether a journal beside liveFolder waits to be finished by recover().
bool pending(const QString& liveFolder);

// Deletes the leftovers (never following symbolic links); when all are
// gone and that is synced, removes their journal. What stays is still
// named by the journal for the next start. Folders that took the mode of a
// live folder the user may not write are opened for removal first.
void removeLeftovers(const Leftovers& leftovers);

// Gives every folder of the tree at path (a staging folder, or a former
// live folder) its owner's read, write and search rights, never following
// a symbolic link, so that what is in it can be removed. Files keep their
// modes: they may be links of the live files.
void openForRemoval(const QString& path);

// Recovers beside each folder and deletes what is no longer needed on a
// thread of its own (see BackupRestore::removeAfterwards). Fails as
// recover() does, with the first folder's failure, after trying every
// folder.
Status recoverAll(const QStringList& liveFolders);

// Test seam: runs before each step that changes the disk; a non-zero result
// fails that step with that errno.
// The engine's steps come first, in its order.
enum class Step { PutJournal, Exchange, Rename, RemoveJournal, RemoveLeftover, SyncStaging };
void setStepHook(std::function<int(Step)> hook);
// Runs the hook for a step taken outside the journal (the restore's sync of
// its staging folders); false (errno set) when the hook fails it.
bool passStep(Step step);

} // namespace RestoreJournal
