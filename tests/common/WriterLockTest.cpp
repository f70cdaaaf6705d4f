#include "common/WriterLock.h"
#include "common/AppError.h"
#include "tests/support/core/CoreEnvironment.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another running copy: a child process that takes the lock file's flock
// and keeps it until told to go.
class OtherCopy {
public:
    OtherCopy() {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(m_go), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            const int fd = ::open(QFile::encodeName(WriterLock::path()).constData(), O_RDWR | O_CREAT, 0600);
            const char held = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? 1 : 0;
            (void)!::write(ready[1], &held, 1);
            char c;
            (void)!::read(m_go[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        char held = 0;
        EXPECT_EQ(::read(ready[0], &held, 1), 1);
        EXPECT_EQ(held, 1);
        ::close(ready[0]);
    }
    ~OtherCopy() { release(); }
    void release() {
        if (m_pid <= 0)
            return;
        (void)!::write(m_go[1], "x", 1);
        ::waitpid(m_pid, nullptr, 0);
        ::close(m_go[0]);
        ::close(m_go[1]);
        m_pid = -1;
    }

private:
    int m_go[2] = {-1, -1};
    pid_t m_pid = -1;
};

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
        try {
            lock.require();
            FAIL() << "a writer went on beside another copy's";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().contains("kopie")) << error.message().toStdString();
        }
    }
    other.release();
    WriterLock lock;
    EXPECT_TRUE(lock.held());
    EXPECT_NO_THROW(lock.require());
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
