#pragma once

#include "detect/WmiTable.h"
#include "detect/platform/LinuxHost.h"

namespace detect {

// Builds each management class the detection reads from the nearest Linux
// source below a root folder. A missing source gives no instance or leaves
// the property out.
class LinuxClasses {
public:
    LinuxClasses(const QString& root, const LinuxHost& host);

    static QStringList classNames();
    WmiTable build(const QString& className) const;

    WmiTable operatingSystem() const;
    WmiTable baseBoard() const;
    WmiTable bios() const;
    WmiTable displayConfiguration() const;
    WmiTable cdromDrives() const;
    WmiTable processors() const;
    WmiTable diskDrives() const;
    WmiTable computerSystem() const;
    WmiTable networkAdapterConfigurations() const;
    WmiTable physicalMemory() const;
    WmiTable desktopMonitors() const;
    WmiTable printers() const;

private:
    QString m_root;
    LinuxHost m_host;
};

} // namespace detect
