#pragma once

#include <QByteArray>
#include <QList>

namespace detect::SmbiosTables {

// The installed memory devices' sizes in bytes from the raw SMBIOS table
// (empty slots left out).
QList<qint64> memoryDeviceSizes(const QByteArray& table);
// The SMBIOS version from the entry point; false when unreadable.
bool version(const QByteArray& entryPoint, int* major, int* minor);

} // namespace detect::SmbiosTables
