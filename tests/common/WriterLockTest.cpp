#include "common/WriterLock.h"
#include "common/ErrorTexts.h"
#include "common/Folders.h"
#include "tests/support/core/CoreEnvironment.h"
#include "tests/support/core/OtherCopy.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
