#pragma once

#include "detect/platform/SysFiles.h"

namespace detect {

// Names of PCI devices from the pci.ids list when the system has it.
class PciIds {
public:
    explicit PciIds(const SysFiles& files);
    // "Vendor Device"; empty when the list or the entry is missing.
    QString name(quint16 vendor, quint16 device) const;
    // The name of the PCI device at a sysfs device folder (relative path).
    QString deviceName(const SysFiles& files, const QString& deviceFolder) const;

private:
    QByteArray m_list;
};

// The nearest PCI device folder at or above a sysfs path ("" when none).
QString pciDeviceFolder(const QString& path);

} // namespace detect
