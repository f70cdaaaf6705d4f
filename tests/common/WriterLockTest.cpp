#include "common/WriterLock.h"
#include "common/AppError.h"
#include "tests/support/core/CoreEnvironment.h"
#include "tests/support/core/OtherCopy.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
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

// A forked child is another process: it waits for the parent's hold like
// any other copy instead of taking the parent's for its own.
TEST_F(WriterLockTest, AForkedChildDoesNotShareTheParentsHold) {
    {
        WriterLock lock;
        ASSERT_TRUE(lock.held());
        EXPECT_EQ(OtherCopy::tryWrite([] { WriterLock().require(); }), OtherCopy::Outcome::Refused);
    }
    EXPECT_EQ(OtherCopy::tryWrite([] { WriterLock().require(); }), OtherCopy::Outcome::Written);
}
