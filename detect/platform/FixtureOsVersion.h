#pragma once

#include "detect/OsVersionSource.h"
#include "detect/platform/FixtureFile.h"

namespace detect {

// The system version from the "[@OsVersion]" block of a fixture file.
class FixtureOsVersion : public OsVersionSource {
public:
    explicit FixtureOsVersion(const FixtureFile& file);
    OsVersionInfo current() override;

private:
    FixtureFile m_file;
};

} // namespace detect
