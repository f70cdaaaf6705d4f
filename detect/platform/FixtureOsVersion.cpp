/*
 * Builds the system version from the fixture's "@OsVersion" blocks, the last one winning when
 * there are several; with none, a default OsVersionInfo is returned.
 */
#include "detect/platform/FixtureOsVersion.h"

namespace detect {

FixtureOsVersion::FixtureOsVersion(const FixtureFile& file) : m_file(file) {}

OsVersionInfo FixtureOsVersion::current() {
    OsVersionInfo info;
    for (const FixtureFile::Block& block : m_file.blocks()) {
        if (block.header != QLatin1String("@OsVersion"))
            continue;
        info.version = windowsVersionFromName(block.properties.value(QStringLiteral("Version")));
        info.name = block.properties.value(QStringLiteral("Name"));
        info.edition = block.properties.value(QStringLiteral("Edition"));
    }
    return info;
}

} // namespace detect
