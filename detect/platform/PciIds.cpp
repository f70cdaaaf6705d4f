/*
 * Looks up PCI vendor and device names in the first pci.ids file found, held whole in memory and
 * searched as raw bytes, and finds the PCI device folder that a sysfs path lies under.
 */
#include "detect/platform/PciIds.h"

#include <QRegularExpression>

namespace detect {

PciIds::PciIds(const SysFiles& files) {
    for (const char* path : {"usr/share/misc/pci.ids", "usr/share/hwdata/pci.ids", "usr/share/pci.ids"}) {
        // Each candidate is read up to 8 MiB; a missing file gives an empty array and the next
        // path is tried.
        m_list = files.bytes(QLatin1String(path), 8 * 1024 * 1024);
        if (!m_list.isEmpty())
            break;
    }
}

QString PciIds::name(quint16 vendor, quint16 device) const {
    if (m_list.isEmpty())
        return QString();
    // Vendor lines begin a line with four lowercase hex digits and two spaces, so vendor 0xab is
    // searched as "\n00ab  ".
    const QByteArray vendorKey = "\n" + QByteArray::number(vendor, 16).rightJustified(4, '0') + "  ";
    qsizetype at = m_list.indexOf(vendorKey);
    if (at < 0)
        return QString();
    at += vendorKey.size();
    const qsizetype vendorEnd = m_list.indexOf('\n', at);
    const QString vendorName = QString::fromUtf8(m_list.mid(at, vendorEnd - at)).trimmed();
    const QByteArray deviceKey = "\t" + QByteArray::number(device, 16).rightJustified(4, '0') + "  ";
    qsizetype line = vendorEnd + 1;
    // Device lines start with one tab and comments with '#'; the first line starting otherwise
    // belongs to the next vendor and ends the search. Two-tab subsystem lines never match, since
    // their second character is a tab. If the vendor line has no newline, line is 0 and the loop
    // is skipped.
    while (line > 0 && line < m_list.size() && (m_list.at(line) == '\t' || m_list.at(line) == '#')) {
        const qsizetype end = m_list.indexOf('\n', line);
        if (m_list.mid(line, deviceKey.size()) == deviceKey) {
            const QString deviceName =
                QString::fromUtf8(m_list.mid(line + deviceKey.size(), end - line - deviceKey.size()))
                    .trimmed();
            return vendorName + QLatin1Char(' ') + deviceName;
        }
        // At the last line, -1 stops the loop through the line > 0 test.
        line = end < 0 ? -1 : end + 1;
    }
    return QString();
}

QString PciIds::deviceName(const SysFiles& files, const QString& deviceFolder) const {
    bool okVendor = false, okDevice = false;
    const quint16 vendor = files.attribute(deviceFolder + QStringLiteral("/vendor")).toUShort(&okVendor, 16);
    const quint16 device = files.attribute(deviceFolder + QStringLiteral("/device")).toUShort(&okDevice, 16);
    if (!okVendor || !okDevice)
        return QString();
    return name(vendor, device);
}

QString pciDeviceFolder(const QString& path) {
    static const QRegularExpression pciAddress(
        QStringLiteral("^[0-9a-fA-F]{4}:[0-9a-fA-F]{2}:[0-9a-fA-F]{2}\\.[0-7]$"));
    QStringList parts = path.split(QLatin1Char('/'));
    // Trailing components are dropped until the last looks like domain:bus:device.function, so
    // "devices/pci0000:00/0000:00:02.0/drm/card0" gives "devices/pci0000:00/0000:00:02.0".
    while (!parts.isEmpty()) {
        if (pciAddress.match(parts.last()).hasMatch())
            return parts.join(QLatin1Char('/'));
        parts.removeLast();
    }
    return QString();
}

} // namespace detect
