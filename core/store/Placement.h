#pragma once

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

enum class Outcome {
    Put,        // every target holds its new content
    RolledBack, // every target holds its former content again (or none)
    Stuck,      // neither could be reached: the journal stays for the next try
};

// What is no longer needed, and the journal that names it until it is
// gone ("" when none does).
struct Leftovers {
    QStringList paths;
    QString journal;
};

// Writes a journal at path that names the new contents before the first is
// made. False (errno set) when it cannot be written.
bool prepare(const QString& path, const Format& format, const QList<Item>& items);

// Puts each new content in place of its target. leftovers gets what is no
// longer needed: the former contents when put, the new ones when rolled
// back (nothing when stuck), for removeLeftovers. failed names the target
// that could not be put. The caller holds the writer lock.
Outcome put(const QString& path, const Format& format, const QList<Item>& items, QString* failed,
            Leftovers* leftovers);

enum class Recovery {
    Nothing,  // no journal
    Finished, // leftovers names what is no longer needed
    Damaged,  // the journal cannot be read: it is kept
    Stuck,    // it cannot be finished (failed names a target): nothing is deleted
};

// Finishes what a process ended with the journal at path left: the moves,
// or the deletion of what a journal names as no longer needed, or the new
// contents of one ended while making them.
Recovery recover(const QString& path, const Format& format, Leftovers* leftovers, QString* failed);

// Deletes the leftovers (never following symbolic links); when all are gone
// and that is synced, removes their journal. False when something stays:
// the journal then still names it.
bool removeLeftovers(const Leftovers& leftovers);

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
