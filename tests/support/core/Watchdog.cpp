/*
 * Runs a thread that waits for the guard's destruction. After 30 s without it, the thread opens
 * the path for writing once, and after another 30 s it ends the process.
 */
#include "support/core/Watchdog.h"

#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Far beyond any read of a small file, even on a loaded machine.
constexpr std::chrono::seconds kPatience(30);
} // namespace

Watchdog::Watchdog(const QString& path) : m_path(QFile::encodeName(path)) {
    m_thread = std::thread([this] { watch(); });
}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void Watchdog::watch() {
    std::unique_lock lock(m_mutex);
    // The predicate is checked before waiting, so a destruction that set m_done before the thread
    // started is not missed.
    if (m_changed.wait_for(lock, kPatience, [this] { return m_done; }))
        return;
    m_fired = true;
    const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    if (!m_changed.wait_for(lock, kPatience, [this] { return m_done; })) {
        std::fprintf(stderr, "Blocked on %s\n", m_path.constData());
        std::_Exit(1);
    }
}
