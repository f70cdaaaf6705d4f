#pragma once

#include "common/Result.h"

#include <functional>
#include <sys/types.h>

// Another running copy of the program, as a child process.
class OtherCopy {
public:
    // A copy that takes the writer lock and keeps it until release().
    OtherCopy();
    ~OtherCopy();
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;
    void release();

    // What a copy's write came to.
    enum class Outcome {
        Written,
        Refused, // failed with the "another copy is writing" text
        Failed,  // another failure
    };
    // Runs write in a child process, as another copy would, and waits for it.
    static Outcome tryWrite(const std::function<Status()>& write);

private:
    int m_go[2] = {-1, -1};
    pid_t m_pid = -1;
};
