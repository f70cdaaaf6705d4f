#pragma once

#include "common/Result.h"
#include "core/backup/BackupArchive.h"

#include <QObject>
#include <functional>
#include <mutex>

// One piece of backup work (opening an archive, writing a pair, restoring)
// run on a thread of its own. What the work reports reaches the window
// through this object's signals, on the window's thread: the latest
// percentages and count at most once per turn of the window's event loop,
// and each new phase as it begins, the worker waiting until the window has
// shown it (a phase can be long, as the final sync is). The window's own
// event loop runs meanwhile, so it stays painted and answers the user.
class BackupJob : public QObject {
    Q_OBJECT
public:
    using Work = std::function<Status(const BackupArchive::Progress& progress)>;
    explicit BackupJob(Work work, QObject* parent = nullptr);

    // Runs the work to its end and returns then, the window's events handled
    // meanwhile; gives the work's Status.
    Status run();

signals:
    void overallProgress(double percent);
    void fileProgress(double percent);
    void countProgress(BackupArchive::Phase phase, qint64 done, qint64 total);
    void finished();

private:
    // Called on the worker: keeps the latest values and asks the window's
    // thread for one delivery unless one is pending.
    void keep(const std::function<void()>& change);
    // On the window's thread: emits what was kept since the last delivery.
    void deliver();

    Work m_work;
    Status m_status;
    std::mutex m_mutex;
    bool m_pending = false;
    struct Latest {
        double overall = -1;
        double file = -1;
        bool counted = false;
        BackupArchive::Phase phase = BackupArchive::Phase::Checking;
        qint64 done = 0;
        qint64 total = 0;
    } m_latest;
    bool m_phaseKnown = false;
    BackupArchive::Phase m_phase = BackupArchive::Phase::Checking;
};
