#pragma once

#include <QString>

// One writer of the data and documents folders at a time, across running
// copies: an advisory lock (flock) on ".Tessaro.lock" beside the data folder,
// outside the folders a restore swaps. A writer holds it from its check for a
// second writer to its last rename, so another copy's change lands before
// that check or after the last rename, never between. Holders nested in one
// process share the one lock.
class WriterLock {
public:
    // Waits up to waitMs() for the lock; held() tells whether it came.
    WriterLock();
    // Waits up to waitMs (0: one try).
    explicit WriterLock(int waitMs);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    bool held() const { return m_held; }
    // Throws AppError with the "another copy is writing" text when not held.
    void require() const;

    // The lock file of the current data folder.
    static QString path();
    // How long a writer waits for another copy; tests shorten it (0: the default).
    static int waitMs();
    static void setWaitMs(int ms);

private:
    bool m_held = false;
};
