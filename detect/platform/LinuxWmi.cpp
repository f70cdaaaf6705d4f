/*
 * Each requested class is built by LinuxClasses on its own detached thread, which hands its table
 * back through a shared Pending record guarded by a mutex and condition variable. refresh() starts
 * the wanted classes and drops earlier records; list() starts a class on demand, then waits no
 * later than the deadline fixed when that work began.
 */
#include "detect/platform/LinuxWmi.h"

#include "detect/platform/LinuxClasses.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace detect {

struct LinuxWmi::Pending {
    std::mutex mutex;
    std::condition_variable ready;
    bool done = false;
    WmiTable table;
    // Fixed in start(), so time between refresh() and list() counts against the limit.
    std::chrono::steady_clock::time_point deadline;
};

LinuxWmi::LinuxWmi(const QString& root, LinuxHost host, int timeoutMs)
    : m_root(root), m_host(std::move(host)), m_timeoutMs(timeoutMs) {}

LinuxWmi::~LinuxWmi() = default;

std::shared_ptr<LinuxWmi::Pending> LinuxWmi::start(const QString& className) {
    auto pending = std::make_shared<Pending>();
    pending->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs);
    // The worker owns copies of all it reads, so it may outlive this object.
    std::thread([pending, classes = LinuxClasses(m_root, m_host), className]() {
        WmiTable table = classes.build(className);
        std::lock_guard lock(pending->mutex);
        pending->table = std::move(table);
        pending->done = true;
        pending->ready.notify_all();
    }).detach();
    return pending;
}

void LinuxWmi::refresh(const QStringList& classNames) {
    // Dropped records stay alive in any workers still running, which finish into them unseen.
    m_pending.clear();
    for (const QString& name : classNames)
        if (LinuxClasses::classNames().contains(name))
            m_pending.insert(name, start(name));
}

WmiTable LinuxWmi::list(const QString& className) {
    if (!LinuxClasses::classNames().contains(className))
        return {};
    std::shared_ptr<Pending> pending = m_pending.value(className);
    if (!pending) {
        pending = start(className);
        m_pending.insert(className, pending);
    }
    std::unique_lock lock(pending->mutex);
    // After the deadline the predicate is still checked, so a later list() for the same class
    // returns the table if the worker has finished by then.
    if (!pending->ready.wait_until(lock, pending->deadline, [&] { return pending->done; }))
        return {}; // the source did not answer in time
    return pending->table;
}

} // namespace detect
