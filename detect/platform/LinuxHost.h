#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace detect {

struct Ipv4Address {
    QString interfaceName;
    QString address;
    int prefixLength = 0;
    bool dynamic = false; // has a lifetime: given by a DHCP client
};

// What the Linux sources ask the running system rather than files. Each
// member may be replaced (tests do); every one must be safe to call from a
// worker thread and return quickly.
struct LinuxHost {
    std::function<QList<Ipv4Address>()> ipv4Addresses;
    std::function<QString()> hostName;
    // The user's full name, else the login name.
    std::function<QString()> userName;
    // The root file system's birth time as a CIM date-time, with fallbacks.
    std::function<QString()> installDate;
    // Printer names known to CUPS; empty when CUPS does not run.
    std::function<QStringList()> printers;

    static LinuxHost real();
};

// A date and time as CIM text: yyyyMMddhhmmss.000000+mmm (offset in minutes).
QString cimDateTime(qint64 secondsSinceEpoch);

} // namespace detect
