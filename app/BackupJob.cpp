/*
 * Runs one backup work function on its own QThread and relays its progress to the owner's thread
 * as signals. The worker's percentage and count reports are merged under m_mutex into m_latest,
 * and keep() posts at most one deliver() call at a time. A change of phase takes a separate route:
 * showPhase() posts a call that flushes pending reports and emits the new phase, and the worker
 * blocks until that call has run. When the work returns, a final posted call delivers the
 * remaining reports and then emits finished(). The destructor sets m_abandoned and wakes the
 * worker, so a phase wait cannot stall it.
 */
#include "app/BackupJob.h"

#include <QMetaObject>
#include <QThread>

BackupJob::BackupJob(Work work, QObject* parent) : QObject(parent), m_work(std::move(work)) {}

BackupJob::~BackupJob() {
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
    }
    // A worker waiting for a phase to be shown goes on: nobody shows it now.
    m_phaseShown.notify_all();
    if (m_worker)
        m_worker->wait();
}

// The change runs under the mutex. Only the first change after a delivery posts deliver(); later
// ones overwrite m_latest, so 500 reports between deliveries cost one event.
void BackupJob::keep(const std::function<void()>& change) {
    {
        std::lock_guard lock(m_mutex);
        change();
        if (m_pending)
            return;
        m_pending = true;
    }
    QMetaObject::invokeMethod(this, &BackupJob::deliver, Qt::QueuedConnection);
}

// Values are taken and reset under the lock, then emitted without it, so slots never run while the
// worker could block. A value of -1 means no report since the last delivery.
void BackupJob::deliver() {
    Latest latest;
    {
        std::lock_guard lock(m_mutex);
        latest = m_latest;
        m_latest = Latest{};
        m_pending = false;
    }
    if (latest.counted)
        emit countProgress(latest.phase, latest.done, latest.total);
    if (latest.overall >= 0)
        emit overallProgress(latest.overall);
    if (latest.file >= 0)
        emit fileProgress(latest.file);
}

void BackupJob::showPhase(BackupArchive::Phase phase, qint64 done, qint64 total) {
    std::unique_lock lock(m_mutex);
    // Each request gets a rising ticket number, and the wait ends once the window's thread has
    // recorded that ticket as shown.
    const quint64 ticket = ++m_phasesAsked;
    lock.unlock();
    // Whatever the old phase reported goes first, then the new one is shown
    // before its work starts.
    QMetaObject::invokeMethod(
        this,
        [this, phase, done, total, ticket] {
            deliver();
            emit countProgress(phase, done, total);
            {
                std::lock_guard shown(m_mutex);
                m_phasesShown = ticket;
            }
            m_phaseShown.notify_all();
        },
        Qt::QueuedConnection);
    lock.lock();
    m_phaseShown.wait(lock, [&] { return m_phasesShown >= ticket || m_abandoned; });
}

// A second call returns at once. m_phaseKnown and m_phase are touched only by the worker thread.
void BackupJob::start() {
    if (m_worker)
        return;
    BackupArchive::Progress progress;
    progress.overall = [this](double percent) { keep([&] { m_latest.overall = percent; }); };
    progress.file = [this](double percent) { keep([&] { m_latest.file = percent; }); };
    progress.count = [this](BackupArchive::Phase phase, qint64 done, qint64 total) {
        // The first report, and any report whose phase differs from the last one, goes through the
        // blocking showPhase; repeated reports of the same phase are merged by keep().
        if (!m_phaseKnown || phase != m_phase) {
            m_phaseKnown = true;
            m_phase = phase;
            showPhase(phase, done, total);
            return;
        }
        keep([&] {
            m_latest.counted = true;
            m_latest.phase = phase;
            m_latest.done = done;
            m_latest.total = total;
        });
    };
    m_worker.reset(QThread::create([this, progress] {
        const Status status = m_work(progress);
        // The last reports first, then the end.
        QMetaObject::invokeMethod(
            this,
            [this, status] {
                deliver();
                emit finished(status);
            },
            Qt::QueuedConnection);
    }));
    m_worker->start();
}
