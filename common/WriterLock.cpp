#include "common/WriterLock.h"

#include "common/AppError.h"
#include "common/ErrorTexts.h"
#include "common/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int kDefaultWaitMs = 5000;

std::mutex g_mutex;
int g_depth = 0;
int g_fd = -1;
int g_waitMs = 0;

// The lock file's descriptor, locked; -1 when another process keeps it
// for the whole wait or the file cannot be had.
int lockFile(const QString& path, int waitMs) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    for (int waited = 0;; waited += 20) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (waited >= waitMs)
            break;
        QThread::msleep(20);
    }
    ::close(fd);
    return -1;
}

// A forked child is a process of its own: it does not share the parent's
// hold. Its copy of the descriptor is closed (the parent's flock stays),
// so a writer in the child takes the lock for itself.
void forgetInChild() {
    if (g_fd >= 0)
        ::close(g_fd);
    g_fd = -1;
    g_depth = 0;
}

[[maybe_unused]] const int g_atFork = ::pthread_atfork(nullptr, nullptr, &forgetInChild);

} // namespace

WriterLock::WriterLock() : WriterLock(waitMs()) {}

WriterLock::WriterLock(int waitMs) {
    const std::lock_guard<std::mutex> guard(g_mutex);
    if (g_depth == 0) {
        g_fd = lockFile(path(), waitMs);
        if (g_fd < 0)
            return;
    }
    ++g_depth;
    m_held = true;
}

WriterLock::~WriterLock() {
    if (!m_held)
        return;
    const std::lock_guard<std::mutex> guard(g_mutex);
    if (--g_depth == 0) {
        ::close(g_fd); // releases the flock
        g_fd = -1;
    }
}

void WriterLock::require() const {
    if (!m_held)
        throw AppError(ErrorTexts::text("ErrorAnotherCopyWriting"));
}

QString WriterLock::path() {
    QString data = Folders::dataFolder();
    data.chop(1); // the trailing "/"
    return QFileInfo(data).absolutePath() + QStringLiteral("/.Tessaro.lock");
}

int WriterLock::waitMs() {
    return g_waitMs > 0 ? g_waitMs : kDefaultWaitMs;
}

void WriterLock::setWaitMs(int ms) {
    g_waitMs = ms;
}
