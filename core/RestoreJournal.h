#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The folder swaps of a restore, journalled so that a process ended between
// them is repaired at the next start instead of leaving one folder restored
// and the other not.
//
// Before the first swap a small journal is written beside the first live
// folder (".<name>.restore-journal", synced with its folder). It names every
// live folder with its staging and old names and the inode numbers of the
// former and the restored content; renames keep inodes, so whichever name
// each content is found under tells how far the swaps went. The journal is
// removed after the last swap is synced. Finishing an interrupted swap goes
// forward (the restored content was complete and synced before the journal
// was written) unless a restored content is missing or cannot be put in
// place, and then back; the direction taken is written into the journal
// before anything moves the other way, and every step finds its state from
// the disk, so finishing can itself be interrupted and run again. Nothing is
// deleted while the journal exists.
namespace RestoreJournal {

struct Folder {
    QString staging; // the restored content
    QString live;    // resolved, no trailing "/"
    QString old;     // where the former content goes without an atomic exchange
};

QString journalPath(const QString& liveFolder);

enum class Outcome {
    Swapped,    // every live folder holds its restored content
    RolledBack, // every live folder holds its former content again
    Stuck,      // neither could be reached: the journal stays for the next start
};

// Puts each staging folder in place of its live folder. leftovers gets the
// folders that are no longer needed: the former contents when swapped, the
// restored ones when rolled back (nothing when stuck). failed names the
// live folder that could not be swapped.
Outcome swapIn(const QList<Folder>& folders, QString* failed, QStringList* leftovers);

// Finishes a swap interrupted beside liveFolder (a symbolic link is
// followed as a restore does), returning what is no longer needed; nothing
// to do without a journal. Throws BackupError ("ErrorRestoreInterrupted")
// when it cannot be finished: nothing is deleted then.
QStringList recover(const QString& liveFolder);

// Recovers beside each folder and deletes what is no longer needed on a
// thread of its own (see BackupRestore::removeAfterwards). Throws as
// recover() does, after trying every folder.
void recoverAll(const QStringList& liveFolders);

// Test seam: runs before each step that changes the disk; a non-zero result
// fails that step with that errno.
enum class Step { PutJournal, Exchange, Rename, RemoveJournal };
void setStepHook(std::function<int(Step)> hook);

} // namespace RestoreJournal
