/*
 * Runs the deletion on a QThread created at start: the work set by setWork, else
 * OwnerStore::removeAll, storing its result in the job.
 */
#include "record/DeleteAllJob.h"

#include "core/record/OwnerStore.h"

#include <QThread>

namespace {

DeleteAllJob::Work& work() {
    static DeleteAllJob::Work current;
    return current;
}

} // namespace

DeleteAllJob::DeleteAllJob(QObject* parent) : QObject(parent) {}

// The lambda writes m_result through this, so the thread must end first.
DeleteAllJob::~DeleteAllJob() {
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void DeleteAllJob::start() {
    // Copied at start, so a later setWork leaves a running job unchanged.
    const Work run = work() ? work() : Work(&OwnerStore::removeAll);
    m_thread = QThread::create([this, run] { m_result = run(); });
    // Emitted on the worker as it ends, delivered on this object's thread.
    connect(m_thread, &QThread::finished, this, &DeleteAllJob::finished);
    m_thread->start();
}

void DeleteAllJob::setWork(Work replacement) {
    work() = std::move(replacement);
}
