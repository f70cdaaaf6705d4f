#include "common/WriterLock.h"

#include "common/ErrorTexts.h"
#include "common/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kDefaultWaitMs = 5000;

// Guards the state below; never held across a wait.
std::mutex g_mutex;
// Signalled when the last holder lets go or a thread's try for the file ends.
std::condition_variable g_changed;
int g_depth = 0;         // live holders in this process
int g_fd = -1;           // the locked file while g_depth > 0
std::thread::id g_owner; // the thread whose holders these are; only it nests
int g_ownerDepth = 0;    // its holders, not those kept for the process
bool g_taking = false;   // a thread is trying for the file, the mutex let go
int g_waitMs = 0;
std::function<void(bool)> g_waitObserver;

// Ends the owner's right to nest when its thread ends while a holder of it
// lives on elsewhere: a later thread that gets the same id waits like any
// other until that holder is freed.
struct OwnerExit {
    ~OwnerExit() {
        const std::lock_guard<std::mutex> guard(g_mutex);
        if (g_owner == std::this_thread::get_id())
            g_owner = {};
    }
};
thread_local OwnerExit t_ownerExit;

// What stands at the lock's name, when it is not a regular file.
WriterLock::Problem::Kind kindOf(mode_t mode) {
    using Kind = WriterLock::Problem::Kind;
    if (S_ISREG(mode))
        return Kind::None;
    if (S_ISLNK(mode))
        return Kind::Link;
    if (S_ISDIR(mode))
        return Kind::Folder;
    return Kind::Special;
}

// Tells the observer of a wait that began, once, and that it ended; called
// without the mutex held.
class WaitShown {
public:
    explicit WaitShown(std::function<void(bool)> observer) : m_observer(std::move(observer)) {}
    ~WaitShown() {
        if (m_shown)
            m_observer(false);
    }
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;
    bool shown() const { return m_shown || !m_observer; }
    void begin() {
        if (shown())
            return;
        m_shown = true;
        m_observer(true);
    }

private:
    std::function<void(bool)> m_observer;
    bool m_shown = false;
};

// The lock file's descriptor, locked; -1 when another process keeps it for
// the whole wait (problem left empty) or the file cannot be used (problem
// says why). Nothing that stands at the lock's name is replaced or
// removed: a link or a folder there may be the user's.
int lockFile(const QString& path, int waitMs, WaitShown& shown, WriterLock::Problem* problem) {
    using Kind = WriterLock::Problem::Kind;
    problem->path = path;
    const QString folder = QFileInfo(path).absolutePath();
    if (!Folders::makePrivatePath(folder)) {
        problem->kind = Kind::FolderNotMade;
        problem->error = errno;
        problem->folder = folder;
        return -1;
    }
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW: a symbolic link is refused (ELOOP), not followed;
    // O_NONBLOCK: a fifo there does not hold up the opening.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        problem->error = errno;
        struct stat st;
        problem->kind = ::lstat(name.constData(), &st) == 0 ? kindOf(st.st_mode) : Kind::None;
        if (problem->kind == Kind::None)
            problem->kind = Kind::System;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        problem->kind = Kind::System;
        problem->error = errno;
    } else {
        problem->kind = kindOf(st.st_mode);
    }
    if (problem->kind != Kind::None) {
        ::close(fd);
        return -1;
    }
    for (int waited = 0;; waited += 20) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            problem->kind = Kind::System;
            problem->error = error;
            break;
        }
        if (waited >= waitMs)
            break;
        shown.begin();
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
    g_owner = {};
    g_ownerDepth = 0;
    g_taking = false;
}

[[maybe_unused]] const int g_atFork = ::pthread_atfork(nullptr, nullptr, &forgetInChild);

} // namespace

WriterLock::WriterLock() : WriterLock(waitMs()) {}

WriterLock::WriterLock(int waitMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    const QString file = path();
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> guard(g_mutex);
    if (g_ownerDepth > 0 && g_owner == self) {
        ++g_depth;
        ++g_ownerDepth;
        m_held = m_owned = true;
        return;
    }
    WaitShown shown(g_waitObserver);
    // Another thread of this process holds the lock, or is trying for the
    // file: a second writer, waited for as another copy is.
    while (g_ownerDepth > 0 || g_taking) {
        if (Clock::now() >= deadline)
            return;
        if (!shown.shown()) {
            guard.unlock();
            shown.begin();
            guard.lock();
            continue;
        }
        g_changed.wait_until(guard, deadline);
    }
    // Still held for the process by holders kept for it, or taken anew.
    if (g_depth == 0) {
        g_taking = true;
        guard.unlock();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const int fd = lockFile(file, int(std::max<long long>(left, 0)), shown, &m_problem);
        guard.lock();
        g_taking = false;
        if (fd < 0) {
            g_changed.notify_all();
            return;
        }
        g_fd = fd;
    }
    (void)&t_ownerExit; // made in this thread, so that its end is seen
    g_owner = self;
    g_ownerDepth = 1;
    ++g_depth;
    m_held = m_owned = true;
}

WriterLock::~WriterLock() {
    if (!m_held)
        return;
    const std::lock_guard<std::mutex> guard(g_mutex);
    if (m_owned && --g_ownerDepth == 0) {
        g_owner = {};
        g_changed.notify_all();
    }
    if (--g_depth == 0) {
        ::close(g_fd); // releases the flock
        g_fd = -1;
        g_changed.notify_all();
    }
}

void WriterLock::keepForProcess() {
    const std::lock_guard<std::mutex> guard(g_mutex);
    if (!m_held || !m_owned)
        return;
    m_owned = false;
    if (--g_ownerDepth == 0) {
        g_owner = {};
        g_changed.notify_all();
    }
}

Status WriterLock::require() const {
    if (m_held)
        return {};
    if (m_problem.isEmpty())
        return ErrorTexts::failure(ErrorTexts::AnotherCopyWriting);
    return m_problem.failure();
}

QString WriterLock::Problem::text(FailureKind textKey) const {
    return isEmpty() ? QString() : failure(textKey).message();
}

Failure WriterLock::Problem::failure(FailureKind textKey) const {
    const QString lock = QDir::toNativeSeparators(path);
    // "%2" says what is wrong: a kind of its own, or the system error's cause.
    switch (kind) {
    case Kind::None:
        break;
    case Kind::Link:
        return ErrorTexts::failure(textKey, {lock, ErrorTexts::text("LockIsLink")});
    case Kind::Folder:
        return ErrorTexts::failure(textKey, {lock, ErrorTexts::text("LockIsFolder")});
    case Kind::Special:
        return ErrorTexts::failure(textKey, {lock, ErrorTexts::text("LockIsSpecial")});
    case Kind::FolderNotMade:
        // The cause of the folder's error follows as a sentence.
        return ErrorTexts::failure(
            textKey, {lock, ErrorTexts::text("LockFolderNotMade").arg(QDir::toNativeSeparators(folder))},
            error);
    case Kind::System:
        if (error != 0)
            return ErrorTexts::failure(textKey, {lock}, error);
        break;
    }
    return ErrorTexts::failure(textKey, {lock, QString()});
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

void WriterLock::setWaitObserver(std::function<void(bool waiting)> observer) {
    const std::lock_guard<std::mutex> guard(g_mutex);
    g_waitObserver = std::move(observer);
}

std::function<void(bool waiting)> WriterLock::waitObserver() {
    const std::lock_guard<std::mutex> guard(g_mutex);
    return g_waitObserver;
}
