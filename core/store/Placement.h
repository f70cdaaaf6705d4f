#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <functional>

// Puts a set of new files or folders in place of the old ones, all or none,
// so that a process ended at any step is finished by the next start.
//
// Before the first move a small journal is written (whole under a temporary
// name, renamed into place, synced with its folder) naming each item's
// target, its new content, a spare name and the inode numbers of the former
// and the new content; renames keep inodes, so whichever name each content
// is found under tells how far the moves went. Each item goes in by one
// atomic exchange (RENAME_EXCHANGE) where the file system has it, else by
// two renames. Finishing goes forward (the new contents were complete and
// synced before the journal was written) unless a new content is missing or
// cannot be put in place, and then back; the direction is written into the
// journal before anything moves back, and every step finds its state on
// disk, so finishing can itself be ended and run again. Nothing is deleted
// while the moves are going on, nothing is deleted that the journal does not
// name, and symbolic links are never followed.
//
// A journal may also name the new contents before they are made (prepare),
// so that a process ended while making them leaves nothing unrecognised;
// and, where its user wants it, it names the contents no longer needed after
// the moves until they are deleted.
namespace Placement {

enum class Kind { File, Folder };

// The journal's names on disk, which each user keeps from its earlier
// versions so that an old journal is still finished.
struct Format {
    Kind kind;
    QString list;   // the array of items
    QString target; // each item's target
    QString fresh;  // its new content
    QString freshId;
    // The journal stays after the moves, naming the contents no longer
    // needed until they are gone; otherwise it goes once the moves are
    // synced and they are deleted after it.
    bool namesLeftovers;
};

struct Item {
    QString fresh;  // the new content, complete and synced
    QString target; // resolved, no trailing "/"
    QString spare;  // where the former content steps aside without an atomic exchange
};

// What is no longer needed, and the journal that names it until it is
// gone ("" when none does).
struct Leftovers {
    QStringList paths;
    QString journal;
};

// A put or a recovery that fails names the target concerned (the journal
// when that cannot be read) and the system error met. Its key tells how it
// ended: stuck (neither way could be finished: nothing is deleted and the
// journal stays for the next try), damaged (a recovery's journal cannot be
// read: it is kept), or else turned back (a put only: every target holds
// its former content again, or none, and the new contents are deleted).
bool stuck(const Failure& failure);
bool damaged(const Failure& failure);

// Writes a journal at path that names the new contents before the first is
// made.
Status prepare(const QString& path, const Format& format, const QList<Item>& items);

// Puts each new content in place of its target, giving what is no longer
// needed (the former contents), for removeLeftovers. The caller holds the
// writer lock.
Result<Leftovers> put(const QString& path, const Format& format, const QList<Item>& items);

struct Recovery {
    bool found = false;  // false: there was no journal
    Leftovers leftovers; // what is no longer needed
};

// Finishes what a process ended with the journal at path left: the moves,
// or the deletion of what a journal names as no longer needed, or the new
// contents of one ended while making them.
Result<Recovery> recover(const QString& path, const Format& format);

// Deletes the leftovers (never following symbolic links); when all are gone
// and that is synced, removes their journal. What stays is still named by
// the journal, for the next start.
void removeLeftovers(const Leftovers& leftovers);

// Test seam: runs before each step that changes the disk; a non-zero result
// fails that step with that errno.
enum class Step { PutJournal, Exchange, Rename, RemoveJournal, RemoveLeftover };
void setStepHook(std::function<int(Step)> hook);

// Runs a test seam's hook (when set) before a step; false, errno set, when
// the hook fails it. Shared by the users' own steps.
template <typename S> bool passHook(const std::function<int(S)>& hook, S step) {
    const int error = hook ? hook(step) : 0;
    if (error != 0)
        errno = error;
    return error == 0;
}

} // namespace Placement
