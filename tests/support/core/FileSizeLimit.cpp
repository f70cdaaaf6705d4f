#include "support/core/FileSizeLimit.h"

#include <cstdlib>
#include <gtest/gtest.h>

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (sigaction(SIGXFSZ, &ignore, &m_oldAction) != 0 || getrlimit(RLIMIT_FSIZE, &m_old) != 0)
        ADD_FAILURE() << "cannot set up the file-size limit";
    rlimit lowered = m_old;
    // Only the soft limit, so the old one can be put back.
    lowered.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &lowered) != 0)
        ADD_FAILURE() << "cannot lower the file-size limit";
}

FileSizeLimit::~FileSizeLimit() {
    // A limit left behind would break every later write of the process.
    if (setrlimit(RLIMIT_FSIZE, &m_old) != 0)
        std::abort();
    sigaction(SIGXFSZ, &m_oldAction, nullptr);
}
