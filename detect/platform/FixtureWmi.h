#pragma once

#include "detect/WmiSource.h"
#include "detect/platform/FixtureFile.h"

namespace detect {

// Answers each class with the instances that a fixture file lists for it.
class FixtureWmi : public WmiSource {
public:
    explicit FixtureWmi(const FixtureFile& file);
    WmiTable list(const QString& className) override;

private:
    FixtureFile m_file;
};

} // namespace detect
