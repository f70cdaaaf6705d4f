#pragma once

#include "common/FileSystem.h"

#include <QString>
#include <functional>

// While it lives, every write of the file layer to a path that applies
// fails with the given errno before anything is written, as a full,
// read-only or refused disk would (root is not stopped by permissions);
// without a test of the path, every write.
class WriteFault {
public:
    explicit WriteFault(int error, std::function<bool(const QString& path)> applies = {}) {
        FileSystem::setWriteFault(
            [error, applies](const QString& path) { return !applies || applies(path) ? error : 0; });
    }
    ~WriteFault() { FileSystem::setWriteFault({}); }
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
};
