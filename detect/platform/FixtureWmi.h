#pragma once

#include "detect/WmiSource.h"
#include "detect/platform/FixtureFile.h"

#include <QHash>

namespace detect {

// Answers each class with the instances that a fixture file lists for it.
class FixtureWmi : public WmiSource {
public:
    explicit FixtureWmi(const FixtureFile& file);
    WmiTable list(const QString& className) override;
    int listCount(const QString& className) const { return m_counts.value(className); }

private:
    FixtureFile m_file;
    QHash<QString, int> m_counts; // how often each class was asked for
};

} // namespace detect
