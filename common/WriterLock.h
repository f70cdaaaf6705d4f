#pragma once

#include "common/ErrorTexts.h"
#include "common/Result.h"

#include <QString>
#include <functional>

// One writer of the data and documents folders at a time, across running
// copies: an advisory lock (flock) on ".Tessaro.lock" beside the data folder,
// outside the folders a restore swaps. A writer holds it from its check for a
// second writer to its last rename, so another copy's change lands before
// that check or after the last rename, never between. Holders nested in one
// thread share the one lock; a writer on another thread of the same process
// waits for them as for another copy.
class WriterLock {
public:
    // Waits up to waitMs() for the lock; held() tells whether it came.
    WriterLock();
    // Waits up to waitMs (0: one try).
    explicit WriterLock(int waitMs);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // Why a lock file cannot be used; said in the language current when
    // text() is asked, which may come later than the failure.
    struct Problem {
        enum class Kind { None, Link, Folder, Special, FolderNotMade, System };
        Kind kind = Kind::None;
        int error = 0;  // errno, for System and FolderNotMade
        QString path;   // the lock file
        QString folder; // its folder, for FolderNotMade
        // The failure of textKey (ErrorTexts; "%1" the lock file, "%2" what
        // is wrong: the kind, or the cause of the system error; a folder
        // not made adds the cause of its error after the text); for None
        // too, so ask only when !isEmpty().
        Failure failure(FailureKind textKey = ErrorTexts::LockUnusable) const;
        // Its text; empty for None.
        QString text(FailureKind textKey = ErrorTexts::LockUnusable) const;
        bool isEmpty() const { return kind == Kind::None; }
    };

    bool held() const { return m_held; }
    // Not held because another copy, or another thread's holders, kept the
    // lock for the whole wait.
    bool busy() const { return !m_held && m_problem.isEmpty(); }
    // Not held because the lock file cannot be used (not a regular file, its
    // folder cannot be made, the system refuses it); empty otherwise.
    const Problem& problem() const { return m_problem; }
    // Fails when not held: another copy is writing, or the problem of a
    // lock that cannot be used.
    Status require() const;
    // Keeps the lock for the process from now on, not for this thread: other
    // copies stay out until this holder is freed, on whatever thread, while
    // another thread of this process may take the lock once this thread's
    // other holders are gone. For a holder handed to work that outlives it.
    void keepForProcess();

    // The lock file of the current data folder.
    static QString path();
    // How long a writer waits for another copy; tests shorten it (0: the default).
    static int waitMs();
    static void setWaitMs(int ms);

    // Told true when a wait for another writer (another copy, or another
    // thread's holders) begins, not when the lock comes at the first try, and
    // false when it ends, on the waiting thread: the program shows its wait
    // cursor meanwhile. An empty function removes it.
    static void setWaitObserver(std::function<void(bool waiting)> observer);
    static std::function<void(bool waiting)> waitObserver();

private:
    bool m_held = false;
    bool m_owned = false; // one of its thread's holders, not kept for the process
    Problem m_problem;
};
