/*
 * Forks a child that runs arm and then body, and reads its exit status. Only kKilledStatus, which
 * endAsKilled exits with through _exit, counts as killed.
 */
#include "KilledChild.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KilledChild {

namespace {
constexpr int kKilledStatus = 77;
}

void endAsKilled() {
    ::_exit(kKilledStatus);
}

bool run(const std::function<void()>& arm, const std::function<void()>& body) {
    // Flushed before fork so buffered output is not written by both processes.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        arm();
        try {
            body();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == kKilledStatus;
}

} // namespace KilledChild
