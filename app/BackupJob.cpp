#include "app/BackupJob.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <memory>

BackupJob::BackupJob(Work work, QObject* parent) : QObject(parent), m_work(std::move(work)) {}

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

Status BackupJob::run() {
    BackupArchive::Progress progress;
    progress.overall = [this](double percent) { keep([&] { m_latest.overall = percent; }); };
    progress.file = [this](double percent) { keep([&] { m_latest.file = percent; }); };
    progress.count = [this](BackupArchive::Phase phase, qint64 done, qint64 total) {
        if (!m_phaseKnown || phase != m_phase) {
            // Whatever the old phase reported goes first, then the new one
            // is shown before its work starts.
            m_phaseKnown = true;
            m_phase = phase;
            QMetaObject::invokeMethod(
                this,
                [this, phase, done, total] {
                    deliver();
                    emit countProgress(phase, done, total);
                },
                Qt::BlockingQueuedConnection);
            return;
        }
        keep([&] {
            m_latest.counted = true;
            m_latest.phase = phase;
            m_latest.done = done;
            m_latest.total = total;
        });
    };

    QEventLoop loop;
    connect(this, &BackupJob::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    std::unique_ptr<QThread> worker(QThread::create([this, progress] {
        m_status = m_work(progress);
        // The last reports first, then the end.
        QMetaObject::invokeMethod(
            this,
            [this] {
                deliver();
                emit finished();
            },
            Qt::QueuedConnection);
    }));
    worker->start();
    loop.exec();
    worker->wait();
    return m_status;
}
