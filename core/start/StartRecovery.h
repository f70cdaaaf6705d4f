#pragma once

#include "common/Failure.h"
#include "common/WriterLock.h"

#include <QString>
#include <optional>
#include <vector>

// At start, before anything reads the folders: what ended processes left
// half done (a restore between its swaps, an export between its puts, a
// save or deletion while putting its files in place) is finished, under
// the writer lock. While another running copy holds the lock nothing is
// touched: its restore, export or save is going on, not half done, and a
// later start finishes whatever it may leave.
namespace StartRecovery {

// What the start finished, and what it could not: each is told to the user.
struct Report {
    bool ran = false;                  // false: another copy was writing, or the lock cannot be used
    WriterLock::Problem lockProblem;   // the lock cannot be used: what is wrong and where
    std::optional<Failure> unrestored; // a restore that could not be finished
    std::optional<Failure> unexported; // an export that could not be finished
    std::optional<Failure> unsaved;    // a file a save could not put in place
    // A deletion of every owner: its journal could not be read, or what
    // its finishing could not delete (each failure naming what stayed).
    std::optional<Failure> unremoved;
    std::vector<Failure> removalKept;
    // The lock cannot be used and something an ended process left waits to
    // be finished.
    bool unfinished = false;

    // What the start tells of a lock that cannot be used (ask only when
    // lockProblem is not empty): what is wrong with it, and that the
    // changes an ended process left stay unfinished, when there are any.
    Failure lockFailure() const;
    // Every failure to tell, in order, each one message box.
    std::vector<Failure> failures() const;
};

// The heading of the list of what a finished deletion of every owner left.
QString removalKeptHeading();

Report run();

} // namespace StartRecovery
