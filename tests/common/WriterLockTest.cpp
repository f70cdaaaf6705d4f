#include "common/WriterLock.h"
#include "common/ErrorTexts.h"
#include "common/Folders.h"
#include "tests/support/core/CoreEnvironment.h"
#include "tests/support/core/OtherCopy.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class WriterLockTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WriterLock::setWaitMs(100);
    }
    void TearDown() override {
        WriterLock::setWaitMs(0);
        CoreTest::TearDown();
    }
};

} // namespace

TEST_F(WriterLockTest, LiesBesideTheDataFolderOutsideWhatARestoreSwaps) {
    EXPECT_EQ(WriterLock::path(), TestEnv::dataBase() + "/.Tessaro.lock");
}

TEST_F(WriterLockTest, AnotherCopyHoldingItRefusesAWriterUntilItLetsGo) {
    OtherCopy other;
    {
        WriterLock lock;
        EXPECT_FALSE(lock.held());
        const Status required = lock.require();
        ASSERT_FALSE(required) << "a writer went on beside another copy's";
        EXPECT_TRUE(required.failure().message().contains("kopie"))
            << required.failure().message().toStdString();
    }
    other.release();
    WriterLock lock;
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(lock.require());
}

TEST_F(WriterLockTest, NestedHoldersShareItAndTheLastOneLetsGo) {
    {
        WriterLock outer;
        ASSERT_TRUE(outer.held());
        {
            WriterLock inner; // would wait on itself if it took a lock of its own
            EXPECT_TRUE(inner.held());
        }
        // Still held after the inner holder went: a child cannot take it.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(QFile::encodeName(WriterLock::path()).constData(), O_RDWR);
            ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the lock went with the inner holder";
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(QFile::encodeName(WriterLock::path()).constData(), O_RDWR);
        ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the lock outlived its last holder";
}

// A forked child is another process: it waits for the parent's hold like
// any other copy instead of taking the parent's for its own.
TEST_F(WriterLockTest, AForkedChildDoesNotShareTheParentsHold) {
    {
        WriterLock lock;
        ASSERT_TRUE(lock.held());
        EXPECT_EQ(OtherCopy::tryWrite([] { return WriterLock().require(); }), OtherCopy::Outcome::Refused);
    }
    EXPECT_EQ(OtherCopy::tryWrite([] { return WriterLock().require(); }), OtherCopy::Outcome::Written);
}

namespace {

// What can stand at the lock's name, or in its folder's way, so that the
// lock cannot be used: made by the user or another program, never by this
// one, and so kept as it is.
struct Broken {
    const char* kind;
    std::function<void()> make;
    const char* expected; // the Czech text of what is wrong
};

void makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(size_t(name.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

// The lock file's folder stands where a file is (CI runs as root, which a
// folder without write permission would not stop).
QString blockedBase() {
    return TestEnv::root() + QStringLiteral("/blokovano/data");
}

const Broken kBroken[] = {
    {"a symbolic link to a file",
     [] {
         writeFileBytes(TestEnv::root() + QStringLiteral("/jinde.txt"), "cizí");
         ASSERT_EQ(::symlink("../jinde.txt", QFile::encodeName(WriterLock::path()).constData()), 0);
     },
     "symbolický odkaz"},
    {"a dangling symbolic link",
     [] { ASSERT_EQ(::symlink("nikde", QFile::encodeName(WriterLock::path()).constData()), 0); },
     "symbolický odkaz"},
    {"a folder", [] { ASSERT_TRUE(QDir().mkpath(WriterLock::path())); }, "složka"},
    {"a fifo", [] { ASSERT_EQ(::mkfifo(QFile::encodeName(WriterLock::path()).constData(), 0600), 0); },
     "roura"},
    {"a socket", [] { makeSocket(WriterLock::path()); }, "soket"},
    {"a file where its folder must be",
     [] {
         writeFileBytes(TestEnv::root() + QStringLiteral("/blokovano"), "soubor");
         Folders::setDataBaseOverride(blockedBase());
     },
     "nelze vytvořit"},
};

// Whatever stands at path, as lstat sees it.
QString standing(const QString& path) {
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("nothing");
    return QString::number(st.st_mode, 8) + QLatin1Char(' ') + QString::number(st.st_ino);
}

} // namespace

TEST_F(WriterLockTest, ALockThatCannotBeUsedSaysWhatIsWrongAndWhere) {
    for (const Broken& broken : kBroken) {
        SCOPED_TRACE(broken.kind);
        QFile::remove(WriterLock::path());
        QDir(WriterLock::path()).removeRecursively();
        broken.make();
        const QString path = WriterLock::path();
        const QString before = standing(path);
        for (const int waitMs : {0, 100}) {
            const WriterLock lock(waitMs);
            EXPECT_FALSE(lock.held());
            EXPECT_FALSE(lock.busy()) << "taken for another copy writing";
            const Status required = lock.require();
            if (required) {
                ADD_FAILURE() << "a writer went on without the lock";
            } else {
                const QString text = required.failure().message();
                EXPECT_NE(text, ErrorTexts::text("ErrorAnotherCopyWriting"));
                EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
                EXPECT_TRUE(text.contains(QString::fromUtf8(broken.expected))) << text.toStdString();
                EXPECT_EQ(text, lock.problem().text());
            }
        }
        EXPECT_EQ(standing(path), before) << "the thing at the lock's name was changed";
        Folders::setDataBaseOverride(TestEnv::dataBase());
        QFile::remove(TestEnv::root() + QStringLiteral("/blokovano"));
        QFile::remove(path);
        QDir(path).removeRecursively();
    }
    // Usable again once what was wrong is gone.
    const WriterLock lock(0);
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(lock.problem().isEmpty());
}

TEST_F(WriterLockTest, AnotherCopyHoldingItIsNoProblemOfTheLock) {
    OtherCopy other;
    const WriterLock lock(0);
    EXPECT_FALSE(lock.held());
    EXPECT_TRUE(lock.busy());
    EXPECT_TRUE(lock.problem().isEmpty());
}

TEST_F(WriterLockTest, TheWaitObserverSeesOnlyAWaitForAnotherCopy) {
    QList<bool> seen;
    WriterLock::setWaitObserver([&](bool waiting) { seen.append(waiting); });
    {
        const WriterLock free;
        EXPECT_TRUE(free.held());
        const WriterLock nested;
    }
    EXPECT_TRUE(seen.isEmpty()) << "told of a wait when the lock came at once";
    {
        OtherCopy other;
        const WriterLock oneTry(0);
        EXPECT_TRUE(seen.isEmpty()) << "told of a wait that a one-try lock does not make";
        const WriterLock waited;
        EXPECT_FALSE(waited.held());
        EXPECT_EQ(seen, (QList<bool>{true, false}));
    }
    WriterLock::setWaitObserver({});
}

namespace {

// A writer on a thread of its own: takes the lock (waiting up to waitMs),
// nests once more in it, and keeps it until let go.
class ThreadWriter {
public:
    explicit ThreadWriter(int waitMs) {
        m_thread = std::thread([this, waitMs] {
            const WriterLock lock(waitMs);
            const bool nested = lock.held() && WriterLock(0).held();
            m_done = true;
            m_result.set_value(lock.held() && nested);
            m_letGo.get_future().wait();
        });
    }
    ~ThreadWriter() {
        letGo();
        m_thread.join();
    }
    ThreadWriter(const ThreadWriter&) = delete;
    ThreadWriter& operator=(const ThreadWriter&) = delete;
    // Whether the lock came (and nested), once the thread's try has ended.
    bool held() {
        if (m_held.valid())
            m_heldValue = m_held.get();
        return m_heldValue;
    }
    // The try has ended, now.
    bool done() const { return m_done; }
    void letGo() {
        if (!m_letGoSet)
            m_letGo.set_value();
        m_letGoSet = true;
    }

private:
    std::promise<bool> m_result;
    std::future<bool> m_held = m_result.get_future();
    bool m_heldValue = false;
    std::promise<void> m_letGo;
    bool m_letGoSet = false;
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};

// Set once the wait observer is told a wait began, on whichever thread.
class WaitSeen {
public:
    WaitSeen() {
        WriterLock::setWaitObserver([this](bool waiting) {
            if (waiting && !m_seen.exchange(true))
                m_began.set_value();
        });
    }
    ~WaitSeen() { WriterLock::setWaitObserver({}); }
    // False when no wait began within the bound.
    bool waitForIt() { return m_future.wait_for(std::chrono::seconds(30)) == std::future_status::ready; }

private:
    std::atomic<bool> m_seen = false;
    std::promise<void> m_began;
    std::future<void> m_future = m_began.get_future();
};

} // namespace

// Holders nest per thread: a writer on another thread of the same process
// is a second writer, refused on a one-try and waiting otherwise until every
// holder of the first thread has let go.
TEST_F(WriterLockTest, AnotherThreadWaitsUntilTheFirstThreadsHoldersAreGone) {
    auto outer = std::make_unique<WriterLock>();
    ASSERT_TRUE(outer->held());
    auto inner = std::make_unique<WriterLock>();
    ASSERT_TRUE(inner->held());
    {
        ThreadWriter oneTry(0);
        EXPECT_FALSE(oneTry.held()) << "another thread nested into this thread's hold";
    }
    WaitSeen seen;
    ThreadWriter waiting(60000);
    ASSERT_TRUE(seen.waitForIt()) << "the other thread did not wait";
    EXPECT_FALSE(waiting.done());
    inner.reset();
    EXPECT_FALSE(waiting.done()) << "the lock went to another thread while a holder was left";
    outer.reset();
    EXPECT_TRUE(waiting.held()) << "the lock did not come once the first thread let go";
    // Now this thread is the other one.
    {
        const WriterLock mine(0);
        EXPECT_FALSE(mine.held());
        EXPECT_TRUE(mine.busy());
    }
    waiting.letGo();
}

// A writer waiting for another copy keeps no other thread waiting on its
// wait: a one-try elsewhere comes back at once, refused.
TEST_F(WriterLockTest, AWaitForAnotherCopyHoldsNoOtherThreadUp) {
    OtherCopy other;
    WaitSeen seen;
    ThreadWriter waiting(60000);
    ASSERT_TRUE(seen.waitForIt());
    {
        const WriterLock oneTry(0);
        EXPECT_FALSE(oneTry.held());
        EXPECT_TRUE(oneTry.busy());
    }
    EXPECT_FALSE(waiting.done()) << "the one-try came back only after the other thread's wait";
    other.release();
    EXPECT_TRUE(waiting.held());
    waiting.letGo();
}

// A holder kept for the process (the removal of a restore's former folders,
// on a thread of its own) keeps other copies out until it is freed, on
// whatever thread, and lets this process's other threads write meanwhile.
TEST_F(WriterLockTest, AHolderKeptForTheProcessKeepsOnlyOtherCopiesOut) {
    auto kept = std::make_shared<WriterLock>();
    ASSERT_TRUE(kept->held());
    {
        const WriterLock nested;
        kept->keepForProcess();
        ThreadWriter other(0);
        EXPECT_FALSE(other.held()) << "another thread went in beside this thread's own holder";
    }
    {
        ThreadWriter other(0);
        EXPECT_TRUE(other.held()) << "a holder kept for the process kept this process's thread out";
    }
    EXPECT_EQ(OtherCopy::tryWrite([] { return WriterLock().require(); }), OtherCopy::Outcome::Refused);
    std::thread([kept = std::move(kept)]() mutable { kept.reset(); }).join();
    EXPECT_EQ(OtherCopy::tryWrite([] { return WriterLock().require(); }), OtherCopy::Outcome::Written);
}
