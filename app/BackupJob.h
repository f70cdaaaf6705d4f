#pragma once

#include "common/Result.h"
#include "core/backup/BackupArchive.h"

#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

// One piece of backup work (opening an archive, writing a pair, restoring)
// run on a thread of its own. start() returns at once; what the work
// reports reaches the window through this object's signals, on the
// window's thread: the latest percentages and count at most once per turn
// of the window's event loop, and each new phase as it begins, the worker
// waiting until the window has shown it (a phase can be long, as the final
// sync is). finished() comes last, after the last reports.
class BackupJob : public QObject {
    Q_OBJECT
public:
    using Work = std::function<Status(const BackupArchive::Progress& progress)>;
    explicit BackupJob(Work work, QObject* parent = nullptr);
    // Waits for the work to end, so nothing it uses is freed under it (the
    // program ending meanwhile); what it reports from then on is dropped.
    ~BackupJob() override;

    // Starts the work on its thread, once.
    void start();

signals:
    void overallProgress(double percent);
    void fileProgress(double percent);
    void countProgress(BackupArchive::Phase phase, qint64 done, qint64 total);
    void finished(const Status& status);

private:
    // Called on the worker: keeps the latest values and asks the window's
    // thread for one delivery unless one is pending.
    void keep(const std::function<void()>& change);
    // On the window's thread: emits what was kept since the last delivery.
    void deliver();
    // Called on the worker: has the window show a new phase and waits
    // until it has, or until the job is being freed.
    void showPhase(BackupArchive::Phase phase, qint64 done, qint64 total);

    Work m_work;
    std::unique_ptr<QThread> m_worker;
    std::mutex m_mutex;
    std::condition_variable m_phaseShown;
    quint64 m_phasesAsked = 0;
    quint64 m_phasesShown = 0;
    bool m_abandoned = false;
    bool m_pending = false;
    struct Latest {
        double overall = -1;
        double file = -1;
        bool counted = false;
        BackupArchive::Phase phase = BackupArchive::Phase::Checking;
        qint64 done = 0;
        qint64 total = 0;
    } m_latest;
    // The worker's own: the phase it reported last.
    bool m_phaseKnown = false;
    BackupArchive::Phase m_phase = BackupArchive::Phase::Checking;
};
