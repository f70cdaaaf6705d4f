#include "detect/platform/FileMask.h"

#include <sys/stat.h>

namespace detect {

void withholdWriteFromOthers() {
    // umask() can only be read by setting it; the old mask is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask | S_IWGRP | S_IWOTH);
}

} // namespace detect
