/*
 * Simulates a second running program with forked children. The constructor's child takes the
 * writer lock with flock and reports through the ready pipe whether it got it. It then blocks
 * reading the go pipe; release writes to that pipe and reaps the child, so the lock is held from
 * construction to release. tryWrite runs one write in a fresh child and returns its Status as exit
 * code 0, 1 or 2.
 */
#include "OtherCopy.h"

#include "common/ErrorTexts.h"
#include "common/WriterLock.h"

#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

OtherCopy::OtherCopy() {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(m_go), 0);
    std::fflush(nullptr);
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
    // Blocks until the child has tried the lock, so the test goes on only once the lock is held.
    EXPECT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 1);
    ::close(ready[0]);
}

OtherCopy::~OtherCopy() {
    release();
}

void OtherCopy::release() {
    if (m_pid <= 0)
        return;
    (void)!::write(m_go[1], "x", 1);
    ::waitpid(m_pid, nullptr, 0);
    ::close(m_go[0]);
    ::close(m_go[1]);
    m_pid = -1;
}

OtherCopy::Outcome OtherCopy::tryWrite(const std::function<Status()>& write) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const Status written = write();
        // 1 only for the "another copy is writing" failure, so the parent tells a refusal from
        // other failures.
        const int code = written ? 0 : written.failure().is(ErrorTexts::AnotherCopyWriting) ? 1 : 2;
        // Nothing of the parent's state is unwound or flushed.
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        ADD_FAILURE() << "the other copy did not end normally";
    switch (WIFEXITED(status) ? WEXITSTATUS(status) : 2) {
    case 0:
        return Outcome::Written;
    case 1:
        return Outcome::Refused;
    default:
        return Outcome::Failed;
    }
}
