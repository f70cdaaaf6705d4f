#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace detect {

// Read-only access to binary registry values. A missing key or value, or
// a system without a registry, gives nothing.
class RegistrySource {
public:
    virtual ~RegistrySource() = default;
    // key as "HKEY_LOCAL_MACHINE\SOFTWARE\...".
    virtual std::optional<QByteArray> binaryValue(const QString& key, const QString& value) = 0;
};

// This platform keeps no registry.
class NoRegistry : public RegistrySource {
public:
    std::optional<QByteArray> binaryValue(const QString&, const QString&) override { return std::nullopt; }
};

} // namespace detect
