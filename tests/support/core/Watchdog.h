#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Guards code that must not block on a file (a named pipe in its place):
// when the guard is not left in time, it opens the path for writing, which
// releases a reader blocked in open(), and fired() tells the test; if even
// that does not free the reader, it ends the process with a message, so a
// regression fails instead of hanging the suite.
class Watchdog {
public:
    explicit Watchdog(const QString& path);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    bool fired() const { return m_fired; }

private:
    void watch();

    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    std::atomic<bool> m_fired = false;
    std::thread m_thread;
};
