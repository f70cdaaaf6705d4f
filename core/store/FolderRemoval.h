#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Removes whole folders with everything in them (deleting every owner), so
// that a process ended meanwhile is finished by the next start, or by the
// next writer of another running copy, before anything reads the folders.
//
// A small synced journal naming the folders is written first; then each
// folder goes by FileSystem::removeTree (a link goes as a link, never
// followed); the journal goes last, once every folder had its pass. The
// journal names folders, not files, so its size and its recovery's cost do
// not grow with what the folders hold: the recovery is the same walk over
// whatever is left, subfolders included. What cannot be removed is told,
// and the journal goes all the same: a later start must never remove what
// was made after the removal ended.
namespace FolderRemoval {

// The journal of a removal of the folders beside dataFolder
// (".<name>.delete-journal").
QString journalPath(const QString& dataFolder);

// Removes each of folders (full paths), returning what stayed: per folder
// not removed whole, the failure naming the first thing left in it. Fails,
// removing nothing, when the journal cannot be written (notStarted). The
// caller holds the writer lock.
Result<std::vector<Failure>> run(const QString& journal, const QStringList& folders);
bool notStarted(const Failure& failure);

struct Recovery {
    bool found = false;        // false: no removal was waiting
    std::vector<Failure> kept; // what its folders still hold
};

// Finishes a removal that an ended process left at journal. Only those of
// folders (the program's own, as now) that the journal names are removed;
// anything else it names is left alone. Fails, keeping the journal, when
// the journal cannot be read (a link, a folder or damaged bytes in its
// place), naming it as the program's record of an interrupted deletion and
// what is wrong with it. The caller holds the writer lock.
Result<Recovery> recover(const QString& journal, const QStringList& folders);

// Whether a failure of recover() is its journal that cannot be used.
bool recordUnusable(const Failure& failure);

// Whether a removal waits at journal to be finished.
bool pending(const QString& journal);

// Test seam: runs before each step that changes the disk; a non-zero result
// fails that step with that errno.
enum class Step {
    WriteJournal,  // the journal, written whole, is put in place
    RemoveFolder,  // one folder's removal pass begins
    RemoveJournal, // every folder had its pass
};
void setStepHook(std::function<int(Step)> hook);

} // namespace FolderRemoval
