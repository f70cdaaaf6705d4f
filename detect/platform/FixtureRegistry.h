#pragma once

#include "detect/RegistrySource.h"
#include "detect/platform/FixtureFile.h"

namespace detect {

// Registry values from "[@Registry <key>]" blocks: "name=hex 00 1f ..."
// gives bytes.
class FixtureRegistry : public RegistrySource {
public:
    explicit FixtureRegistry(const FixtureFile& file);
    std::optional<QByteArray> binaryValue(const QString& key, const QString& value) override;

private:
    FixtureFile m_file;
};

} // namespace detect
