/*
 * Runs a sync on a worker thread while the calling thread estimates its progress from the kernel's
 * dirty and writeback bytes. The amount pending at the start is taken as the whole, and each poll
 * shows the share written so far, scaled to kData, until the worker ends. Test seams can replace
 * the pending query and add a hook that runs before the sync.
 */
#include "core/backup/SyncProgress.h"

#include "core/backup/ProgressReporter.h"

#include <QByteArray>
#include <algorithm>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace SyncProgress {

namespace {

// The share of a sync that writing the data takes.
constexpr double kData = 0.9;

std::function<qint64()>& pendingQuery() {
    static std::function<qint64()> query;
    return query;
}

std::function<void()>& hook() {
    static std::function<void()> instance;
    return instance;
}

// The value in kB of a line of /proc/meminfo ("Dirty:   1234 kB").
qint64 kilobytes(const QByteArray& text, const QByteArray& name) {
    // The newline before the name and the colon after it keep "Writeback" from matching
    // "WritebackTmp".
    const qsizetype at = text.indexOf("\n" + name + ':');
    if (at < 0)
        return -1;
    const qsizetype end = text.indexOf('\n', at + 1);
    bool ok = false;
    // Skips the newline, name and colon, then takes the first word, which is the number before
    // "kB".
    const qint64 value = text.mid(at + name.size() + 2, end < 0 ? -1 : end - at - name.size() - 2)
                             .trimmed()
                             .split(' ')
                             .first()
                             .toLongLong(&ok);
    return ok ? value : -1;
}

qint64 pending() {
    if (const auto& query = pendingQuery())
        return query();
    const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // A line ahead, so that the first one is found as the others are.
    QByteArray text("\n");
    char buffer[8192];
    for (;;) {
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        // Reading stops at end of file, on an error, or once more than 64 KiB are held.
        if (read <= 0 || text.size() > 65536)
            break;
        text.append(buffer, read);
    }
    ::close(fd);
    const qint64 dirty = kilobytes(text, "Dirty");
    const qint64 writeback = kilobytes(text, "Writeback");
    if (dirty < 0 || writeback < 0)
        return -1;
    // Returns -1 when either line is missing; otherwise bytes, so Dirty 1000 kB plus Writeback 24
    // kB gives 1048576.
    return (dirty + writeback) * 1024;
}

} // namespace

Status run(const std::function<Status()>& sync, const std::function<void(double fraction)>& progress) {
    // Measured before the sync starts; when it is 0 or -1 no progress shows until the end.
    const qint64 before = pending();
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    Status result;
    progress(0);
    // The worker uses these locals by reference; the join below keeps them alive until it ends.
    std::thread worker([&] {
        if (const auto& before = hook())
            before();
        Status synced = sync();
        std::lock_guard lock(mutex);
        result = std::move(synced);
        done = true;
        ended.notify_all();
    });
    double shown = 0;
    {
        std::unique_lock lock(mutex);
        // Polls every kInterval, and the predicate catches a notify that came before the wait
        // began.
        while (!ended.wait_for(lock, ProgressReporter::kInterval, [&] { return done; })) {
            // Unlocked while /proc is read, so the worker can store its result meanwhile.
            lock.unlock();
            const qint64 now = pending();
            if (before > 0 && now >= 0) {
                // Once the data is written the sync still commits the file
                // systems' journals: that part stays for the end.
                const double fraction = kData * std::clamp(1.0 - double(now) / double(before), 0.0, 1.0);
                if (fraction > shown) {
                    shown = fraction;
                    progress(fraction);
                }
            }
            lock.lock();
        }
    }
    worker.join();
    // A failed sync leaves the bar where it last was.
    if (result)
        progress(1);
    return result;
}

void setPendingQuery(std::function<qint64()> query) {
    pendingQuery() = std::move(query);
}

void setHook(std::function<void()> instance) {
    hook() = std::move(instance);
}

} // namespace SyncProgress
