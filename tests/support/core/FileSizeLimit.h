#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, this process cannot make a file larger than the given
// size, as a full disk would stop it: a write past the limit fails with
// EFBIG instead of raising SIGXFSZ. Root is bound by it too. The old limit
// and signal handling come back on destruction. Keep the scope to the write
// under test: test output to a file is limited as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    struct sigaction m_oldAction {};
};
