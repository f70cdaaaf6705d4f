#pragma once

#include "detect/OsVersionSource.h"

namespace detect {

// The distribution's name from os-release; never a refused version.
class LinuxOsVersion : public OsVersionSource {
public:
    // root: the folder standing for "/" (tests use a tree of their own).
    explicit LinuxOsVersion(const QString& root = QStringLiteral("/"));
    OsVersionInfo current() override;

private:
    QString m_root;
};

} // namespace detect
