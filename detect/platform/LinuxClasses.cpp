/*
 * Builds Win32 management class tables on Linux from files under a root folder, read through
 * SysFiles (sysfs, procfs, udev data and configuration files), and from the LinuxHost callbacks.
 * build looks a class name up in a table of builder methods. Each builder makes its own SysFiles
 * and shares only the root and the host, so classes can be built in any order. classNames names
 * the same twelve classes as the builder table, so the two lists must change together. Missing
 * data gives empty tables or rows without the property; "NULL" marks sizes and addresses known to
 * be absent, the marker WmiQueries treats as unknown.
 */
#include "detect/platform/LinuxClasses.h"

#include "detect/platform/Edid.h"
#include "detect/platform/PciIds.h"
#include "detect/platform/SmbiosTables.h"
#include "detect/platform/SysFiles.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cmath>

namespace detect {

namespace {

// The module sizes in udev's record of the firmware tables:
// "E:MEMORY_DEVICE_<n>_SIZE=<bytes>" per slot, in slot order; empty slots
// have no size or are marked not present.
QList<qint64> udevMemoryDeviceSizes(const QString& record) {
    // Slots go into a sorted map, so sizes come out in slot-number order whatever order udev wrote
    // them in. For example, slot 0 of 8589934592 bytes plus slot 1 with PRESENT=0 gives the one
    // size.
    QMap<int, qint64> sizes;
    QSet<int> absent;
    // Multiline matching lets ^ and $ anchor on each line of the record.
    static const QRegularExpression line(QStringLiteral("^E:MEMORY_DEVICE_(\\d+)_(SIZE|PRESENT)=(\\S*)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(record); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int slot = match.captured(1).toInt();
        if (match.captured(2) == QLatin1String("PRESENT")) {
            if (match.captured(3) == QLatin1String("0"))
                absent.insert(slot);
            continue;
        }
        bool ok = false;
        const qint64 size = match.captured(3).toLongLong(&ok);
        // A size that does not parse or is zero leaves the slot out.
        if (ok && size > 0)
            sizes.insert(slot, size);
    }
    QList<qint64> present;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
        if (!absent.contains(it.key()))
            present.append(it.value());
    return present;
}

// A relative path, like every path passed to SysFiles in this file.
const QString kDmi = QStringLiteral("sys/class/dmi/id/");

// simplified trims both ends and turns each inner run of blanks into one blank, so joining an
// empty part leaves no stray blank.
QString collapse(const QString& text) {
    return text.simplified();
}

// Maker and model of a SCSI-like device folder; "ATA" is no maker.
QString vendorModel(const SysFiles& files, const QString& device) {
    const QString model = collapse(files.attribute(device + QStringLiteral("/model")));
    if (model.isEmpty()) // a virtio device's "vendor" is a number, no maker
        return QString();
    QString vendor = collapse(files.attribute(device + QStringLiteral("/vendor")));
    if (vendor.compare(QLatin1String("ATA"), Qt::CaseInsensitive) == 0)
        vendor.clear();
    // With an empty vendor the joined text starts with a blank, which collapse removes.
    return collapse(vendor + QLatin1Char(' ') + model);
}

// The model of a USB device at or above a folder.
QString usbProduct(const SysFiles& files, QString folder) {
    // Climbs at most six folders by cutting the last path segment, stopping when the path runs
    // out; the first folder with a product file gives maker and product.
    for (int up = 0; up < 6 && !folder.isEmpty(); ++up) {
        const QString product = files.attribute(folder + QStringLiteral("/product"));
        if (!product.isEmpty())
            return collapse(files.attribute(folder + QStringLiteral("/manufacturer")) + QLatin1Char(' ') +
                            product);
        folder = folder.section(QLatin1Char('/'), 0, -2);
    }
    return QString();
}

QString driverOf(const SysFiles& files, const QString& device) {
    // The driver's name is the last segment of the path that its "driver" link resolves to.
    return files.resolved(device + QStringLiteral("/driver")).section(QLatin1Char('/'), -1);
}

QString maskText(int prefix) {
    const quint32 mask = prefix <= 0 ? 0 : prefix >= 32 ? 0xFFFFFFFFu : ~((1u << (32 - prefix)) - 1);
    return QStringLiteral("%1.%2.%3.%4")
        .arg(mask >> 24)
        .arg((mask >> 16) & 0xFF)
        .arg((mask >> 8) & 0xFF)
        .arg(mask & 0xFF);
}

// Windows-style device id, so the firmware sits between runs of "_".
QString cdromDeviceId(const QString& model, const QString& revision, const QString& address) {
    // Blanks become "_", and model and revision are padded with "_" to at least 40 and 8
    // characters, always with four or more trailing. This lets ValueRules::driveFirmware find the
    // revision between the first and second runs. For example, "DVD RW" with "1.02" gives "DVD_RW"
    // plus 34 "_", then "1.02____".
    QString name = QString(model).replace(QLatin1Char(' '), QLatin1Char('_'));
    name = name.leftJustified(qMax(40, int(name.size()) + 4), QLatin1Char('_'));
    QString rev = QString(revision).replace(QLatin1Char(' '), QLatin1Char('_'));
    rev = rev.leftJustified(qMax(8, int(rev.size()) + 4), QLatin1Char('_'));
    return QStringLiteral("IDE\\CDROM") + name + rev + QLatin1Char('\\') + address;
}
} // namespace

LinuxClasses::LinuxClasses(const QString& root, const LinuxHost& host) : m_root(root), m_host(host) {}

QStringList LinuxClasses::classNames() {
    return {QStringLiteral("Win32_OperatingSystem"),
            QStringLiteral("Win32_BaseBoard"),
            QStringLiteral("Win32_BIOS"),
            QStringLiteral("Win32_DisplayConfiguration"),
            QStringLiteral("Win32_CDROMDrive"),
            QStringLiteral("Win32_Processor"),
            QStringLiteral("Win32_DiskDrive"),
            QStringLiteral("Win32_ComputerSystem"),
            QStringLiteral("Win32_NetworkAdapterConfiguration"),
            QStringLiteral("Win32_PhysicalMemory"),
            QStringLiteral("Win32_DesktopMonitor"),
            QStringLiteral("Win32_Printer")};
}

// Builders are member function pointers in a table built once; an unknown class gets a null
// pointer and so an empty table.
WmiTable LinuxClasses::build(const QString& className) const {
    using Builder = WmiTable (LinuxClasses::*)() const;
    static const QHash<QString, Builder> builders{
        {QStringLiteral("Win32_OperatingSystem"), &LinuxClasses::operatingSystem},
        {QStringLiteral("Win32_BaseBoard"), &LinuxClasses::baseBoard},
        {QStringLiteral("Win32_BIOS"), &LinuxClasses::bios},
        {QStringLiteral("Win32_DisplayConfiguration"), &LinuxClasses::displayConfiguration},
        {QStringLiteral("Win32_CDROMDrive"), &LinuxClasses::cdromDrives},
        {QStringLiteral("Win32_Processor"), &LinuxClasses::processors},
        {QStringLiteral("Win32_DiskDrive"), &LinuxClasses::diskDrives},
        {QStringLiteral("Win32_ComputerSystem"), &LinuxClasses::computerSystem},
        {QStringLiteral("Win32_NetworkAdapterConfiguration"), &LinuxClasses::networkAdapterConfigurations},
        {QStringLiteral("Win32_PhysicalMemory"), &LinuxClasses::physicalMemory},
        {QStringLiteral("Win32_DesktopMonitor"), &LinuxClasses::desktopMonitors},
        {QStringLiteral("Win32_Printer"), &LinuxClasses::printers},
    };
    const Builder builder = builders.value(className);
    return builder ? (this->*builder)() : WmiTable();
}

WmiTable LinuxClasses::operatingSystem() const {
    SysFiles files(m_root);
    WmiRow os;
    // Each host callback is called only when it is set; an unset one leaves its property out.
    if (m_host.userName)
        os.set(QStringLiteral("RegisteredUser"), m_host.userName());
    if (m_host.installDate) {
        const QString date = m_host.installDate();
        if (!date.isEmpty())
            os.set(QStringLiteral("InstallDate"), date);
    }
    // The release name comes from PRETTY_NAME; the single row is returned even when it holds
    // nothing.
    const auto release = SysFiles::parseShellAssignments(files.read(QStringLiteral("etc/os-release")));
    if (release.contains(QStringLiteral("PRETTY_NAME")))
        os.set(QStringLiteral("Caption"), release.value(QStringLiteral("PRETTY_NAME")));
    return {os};
}

WmiTable LinuxClasses::baseBoard() const {
    SysFiles files(m_root);
    const QString maker = files.attribute(kDmi + QStringLiteral("board_vendor"));
    const QString product = files.attribute(kDmi + QStringLiteral("board_name"));
    // No row at all when both are empty, so wmiBaseBoardText, which needs exactly one row, gives
    // empty.
    if (maker.isEmpty() && product.isEmpty())
        return {};
    return {WmiRow{{QStringLiteral("Manufacturer"), maker}, {QStringLiteral("Product"), product}}};
}

WmiTable LinuxClasses::bios() const {
    SysFiles files(m_root);
    const QString version = files.attribute(kDmi + QStringLiteral("bios_version"));
    if (version.isEmpty())
        return {};
    WmiRow bios{{QStringLiteral("SMBIOSBIOSVersion"), version}};
    int major = 0, minor = 0;
    // The SMBIOS numbers are set only when the first 64 bytes of the entry point parse; otherwise
    // the version stands alone.
    if (SmbiosTables::version(files.bytes(QStringLiteral("sys/firmware/dmi/tables/smbios_entry_point"), 64),
                              &major, &minor)) {
        bios.set(QStringLiteral("SMBIOSMajorVersion"), QString::number(major));
        bios.set(QStringLiteral("SMBIOSMinorVersion"), QString::number(minor));
    }
    return {bios};
}

WmiTable LinuxClasses::displayConfiguration() const {
    SysFiles files(m_root);
    const QString pci = QStringLiteral("sys/bus/pci/devices/");
    QString chosen;
    for (const QString& name : files.entries(pci)) {
        const QString device = pci + name;
        // A PCI device counts when its class starts with "0x03". The first such device is taken
        // unless a later one has boot_vga set to 1; then the last such one wins.
        if (!files.attribute(device + QStringLiteral("/class")).startsWith(QLatin1String("0x03")))
            continue;
        if (chosen.isEmpty() || files.attribute(device + QStringLiteral("/boot_vga")) == QLatin1String("1"))
            chosen = device;
    }
    if (chosen.isEmpty())
        return {};
    const PciIds ids(files);
    QString caption = ids.deviceName(files, chosen);
    // Without a name in the PCI id list, the caption shows the vendor and device numbers with "0x"
    // cut off, e.g. "PCI display adapter abcd:1234".
    if (caption.isEmpty())
        caption = QStringLiteral("PCI display adapter %1:%2")
                      .arg(files.attribute(chosen + QStringLiteral("/vendor")).mid(2),
                           files.attribute(chosen + QStringLiteral("/device")).mid(2));
    WmiRow row{{QStringLiteral("Caption"), caption}};
    const QString driver = driverOf(files, chosen);
    if (!driver.isEmpty()) {
        // The module's version file is preferred, else the kernel release; the driver name comes
        // first either way.
        QString version = files.attribute(QStringLiteral("sys/module/%1/version").arg(driver));
        if (version.isEmpty())
            version = files.attribute(QStringLiteral("proc/sys/kernel/osrelease"));
        row.set(QStringLiteral("DriverVersion"), collapse(driver + QLatin1Char(' ') + version));
    }
    return {row};
}

WmiTable LinuxClasses::cdromDrives() const {
    SysFiles files(m_root);
    WmiTable rows;
    int position = 0;
    // One row per block device named sr*, in the order SysFiles lists them.
    for (const QString& name : files.entries(QStringLiteral("sys/class/block"), QStringLiteral("sr*"))) {
        const QString device = QStringLiteral("sys/class/block/") + name + QStringLiteral("/device");
        const QString caption = vendorModel(files, device);
        // The address is the last segment of the resolved device path and ends the device id.
        const QString address = files.resolved(device).section(QLatin1Char('/'), -1);
        // Without maker and model, the block name (e.g. "sr0") is the caption, while the device id
        // is built from the empty caption.
        WmiRow row{{QStringLiteral("Caption"), caption.isEmpty() ? name : caption},
                   {QStringLiteral("DeviceID"),
                    cdromDeviceId(caption, files.attribute(device + QStringLiteral("/rev")), address)},
                   // First and second drive in the system's order.
                   {QStringLiteral("SCSITargetId"), QString::number(position++)}};
        rows.append(row);
    }
    return rows;
}

WmiTable LinuxClasses::processors() const {
    SysFiles files(m_root);
    const QString info = files.read(QStringLiteral("proc/cpuinfo"));
    QList<QHash<QString, QString>> blocks;
    blocks.append(QHash<QString, QString>());
    // cpuinfo is split into blocks at blank lines; a run of blank lines opens only one new block,
    // and a trailing empty block is dropped.
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            if (!blocks.last().isEmpty())
                blocks.append(QHash<QString, QString>());
            continue;
        }
        const int colon = line.indexOf(QLatin1Char(':'));
        // Only the first colon splits key from value, so values may contain colons.
        if (colon > 0)
            blocks.last().insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    if (blocks.last().isEmpty())
        blocks.removeLast();
    QList<QHash<QString, QString>> cpus;
    QHash<QString, QString> global; // lines outside the per-processor blocks (ARM "Hardware")
    // Any block with a "processor" line counts as one logical processor, whatever else it holds;
    // blocks without one merge into global.
    for (const auto& block : blocks) {
        if (block.contains(QStringLiteral("processor")) && block.size() > 1)
            cpus.append(block);
        else if (!block.contains(QStringLiteral("processor")))
            global.insert(block);
        else
            cpus.append(block);
    }
    if (cpus.isEmpty())
        return {};
    // Name, caption and the cpuinfo clock all come from the first processor only.
    const QHash<QString, QString>& first = cpus.first();

    // One instance per physical core.
    QSet<QString> cores;
    // Physical id and core id together name a core. When both are missing the key is "/", and the
    // processor number is used instead, so each logical processor counts. For example, four
    // logical processors on physical id 0 with core ids 0 and 1 give two rows.
    for (const auto& cpu : cpus) {
        const QString id = cpu.value(QStringLiteral("physical id")) + QLatin1Char('/') +
                           cpu.value(QStringLiteral("core id"));
        cores.insert(id == QLatin1String("/") ? cpu.value(QStringLiteral("processor")) : id);
    }

    QString name = first.value(QStringLiteral("model name"));
    // The name falls back through these keys in order, each looked up in the first processor and
    // then in global, and finally to the Hardware line.
    for (const char* key : {"cpu model", "Processor", "cpu"})
        if (name.isEmpty())
            name = first.value(QLatin1String(key), global.value(QLatin1String(key)));
    if (name.isEmpty())
        name = global.value(QStringLiteral("Hardware"));

    QString caption;
    const QString vendor = first.value(QStringLiteral("vendor_id"));
    if (!vendor.isEmpty()) {
        // The "lm" flag means 64-bit: "AuthenticAMD" then gives AMD64 and any other vendor
        // Intel64, e.g. "Intel64 Family 6 Model 158 Stepping 10". Without "lm" the architecture is
        // x86.
        const bool longMode =
            first.value(QStringLiteral("flags")).split(QLatin1Char(' ')).contains(QStringLiteral("lm"));
        const QString arch = !longMode                                 ? QStringLiteral("x86")
                             : vendor == QLatin1String("AuthenticAMD") ? QStringLiteral("AMD64")
                                                                       : QStringLiteral("Intel64");
        caption = QStringLiteral("%1 Family %2 Model %3 Stepping %4")
                      .arg(arch, first.value(QStringLiteral("cpu family")),
                           first.value(QStringLiteral("model")), first.value(QStringLiteral("stepping")));
    } else if (first.contains(QStringLiteral("CPU implementer"))) {
        // Without vendor_id, the CPU implementer fields build the caption; with neither, the
        // caption stays empty and is left out.
        caption =
            QStringLiteral("ARM Implementer %1 Part %2 Variant %3 Revision %4")
                .arg(first.value(QStringLiteral("CPU implementer")), first.value(QStringLiteral("CPU part")),
                     first.value(QStringLiteral("CPU variant")), first.value(QStringLiteral("CPU revision")));
    }

    QString clock;
    const QString maxKhz =
        files.attribute(QStringLiteral("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    bool ok = false;
    const qint64 khz = maxKhz.toLongLong(&ok);
    // The cpufreq maximum is in kHz and is rounded to whole MHz: 2400000 gives 2400, and 3066667
    // gives 3067.
    if (ok && khz > 0)
        clock = QString::number((khz + 500) / 1000);
    if (clock.isEmpty()) {
        // Next comes the rated speed in the name ("@ 2.40GHz" gives 2400), and last the "cpu MHz"
        // line, rounded.
        static const QRegularExpression rated(QStringLiteral("@\\s*([0-9]+(?:\\.[0-9]+)?)\\s*GHz"));
        const QRegularExpressionMatch m = rated.match(name);
        if (m.hasMatch())
            clock = QString::number(qRound64(m.captured(1).toDouble() * 1000));
    }
    if (clock.isEmpty()) {
        const double mhz = first.value(QStringLiteral("cpu MHz")).toDouble(&ok);
        if (ok && mhz > 0)
            clock = QString::number(qRound64(mhz));
    }

    WmiRow row;
    if (!name.isEmpty())
        row.set(QStringLiteral("Name"), name);
    if (!caption.isEmpty())
        row.set(QStringLiteral("Caption"), caption);
    if (!clock.isEmpty())
        row.set(QStringLiteral("MaxClockSpeed"), clock);
    // One identical row for each core counted above.
    return WmiTable(cores.size(), row);
}

WmiTable LinuxClasses::diskDrives() const {
    SysFiles files(m_root);
    const PciIds ids(files);
    static const QRegularExpression skipped(QStringLiteral("^(loop|ram|zram|sr|fd|dm-|md|nbd)"));
    WmiTable rows;
    int index = 0;
    for (const QString& name : files.entries(QStringLiteral("sys/block"))) {
        const QString block = QStringLiteral("sys/block/") + name;
        // Names matching the skipped prefixes, and block devices without a device link, are left
        // out; Index counts only the disks kept.
        if (skipped.match(name).hasMatch() || !files.exists(block + QStringLiteral("/device")))
            continue;
        const QString path = files.resolved(block);
        const QString devicePath = files.resolved(block + QStringLiteral("/device"));
        QString type;
        // The interface type comes from parts of the resolved path, tested in this order, so a
        // path with "/usb" counts as USB even if it also contains "/host". No match leaves the
        // type empty.
        if (path.contains(QLatin1String("/usb")))
            type = QStringLiteral("USB");
        else if (path.contains(QLatin1String("/firewire")) || path.contains(QLatin1String("/fw")))
            type = QStringLiteral("1394");
        else if (path.contains(QLatin1String("/ata")) || path.contains(QLatin1String("/ide")))
            type = QStringLiteral("IDE");
        else if (name.startsWith(QLatin1String("nvme")) || path.contains(QLatin1String("/virtio")) ||
                 path.contains(QLatin1String("/host")))
            type = QStringLiteral("SCSI");

        // The caption falls back in turn to the USB product (for USB disks), the PCI device name,
        // the driver with the block name in brackets (e.g. "nvme (nvme0n1)"), and last the block
        // name alone.
        QString caption = vendorModel(files, block + QStringLiteral("/device"));
        if (caption.isEmpty() && type == QLatin1String("USB"))
            caption = usbProduct(files, devicePath);
        if (caption.isEmpty()) {
            const QString pci = pciDeviceFolder(devicePath);
            if (!pci.isEmpty())
                caption = ids.deviceName(files, pci);
        }
        if (caption.isEmpty()) {
            const QString driver = driverOf(files, block + QStringLiteral("/device"));
            caption = driver.isEmpty() ? name : driver + QStringLiteral(" (") + name + QLatin1Char(')');
        }

        bool ok = false;
        // The size file counts 512-byte sectors, so 1953525168 sectors give 1000204886016 bytes.
        const qint64 sectors = files.attribute(block + QStringLiteral("/size")).toLongLong(&ok);
        // A reader without medium has no size.
        const QString size = ok && sectors > 0 ? QString::number(sectors * 512) : QStringLiteral("NULL");
        rows.append(WmiRow{{QStringLiteral("Index"), QString::number(index++)},
                           {QStringLiteral("Caption"), caption},
                           {QStringLiteral("InterfaceType"), type},
                           {QStringLiteral("Size"), size}});
    }
    return rows;
}

WmiTable LinuxClasses::computerSystem() const {
    SysFiles files(m_root);
    WmiRow row;
    if (m_host.hostName)
        row.set(QStringLiteral("Caption"), m_host.hostName());
    // Samba tells the workgroup or the domain the machine has joined.
    QString section, workgroup, security, realm;
    // Only the [global] section counts. Section headers and keys are compared in lower case,
    // comment lines are skipped, and a line without "=" gives an empty value.
    for (const QString& raw : files.read(QStringLiteral("etc/samba/smb.conf")).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            section = line.toLower();
            continue;
        }
        if (section != QLatin1String("[global]") || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')))
            continue;
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString value = line.section(QLatin1Char('='), 1).trimmed();
        if (key == QLatin1String("workgroup"))
            workgroup = value;
        else if (key == QLatin1String("security"))
            security = value.toLower();
        else if (key == QLatin1String("realm"))
            realm = value;
    }
    QString domain;
    // A joined domain needs security "ads" or "domain". The realm, in lower case, is preferred
    // over the workgroup, so realm "EXAMPLE.LAN" gives "example.lan".
    if ((security == QLatin1String("ads") || security == QLatin1String("domain")) &&
        !(realm + workgroup).isEmpty())
        domain = realm.isEmpty() ? workgroup : realm.toLower();
    if (domain.isEmpty()) {
        // Otherwise the first name after "domains =" in sssd.conf, up to a comma or blank, is
        // taken.
        static const QRegularExpression domains(QStringLiteral("^\\s*domains\\s*=\\s*([^,\\s]+)"),
                                                QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = domains.match(files.read(QStringLiteral("etc/sssd/sssd.conf")));
        if (m.hasMatch())
            domain = m.captured(1);
    }
    // The memory the kernel has online.
    const QString memory = QStringLiteral("sys/devices/system/memory/");
    bool ok = false;
    // block_size_bytes is hex: "8000000" is 134217728 bytes, so 64 online blocks give 8589934592
    // bytes.
    const qint64 blockSize = files.attribute(memory + QStringLiteral("block_size_bytes")).toLongLong(&ok, 16);
    qint64 online = 0;
    if (ok && blockSize > 0)
        for (const QString& block : files.entries(memory, QStringLiteral("memory*")))
            if (files.attribute(memory + block + QStringLiteral("/online")) == QLatin1String("1"))
                ++online;
    // Without a block size or any online block, the property is left out.
    if (online > 0)
        row.set(QStringLiteral("TotalPhysicalMemory"), QString::number(online * blockSize));
    if (!domain.isEmpty()) {
        row.set(QStringLiteral("PartOfDomain"), QStringLiteral("True"));
        row.set(QStringLiteral("Domain"), domain);
    } else {
        // When not joined, the workgroup, if any, still fills Domain while PartOfDomain says
        // False.
        row.set(QStringLiteral("PartOfDomain"), QStringLiteral("False"));
        if (!workgroup.isEmpty())
            row.set(QStringLiteral("Domain"), workgroup);
    }
    return {row};
}

WmiTable LinuxClasses::networkAdapterConfigurations() const {
    SysFiles files(m_root);
    const PciIds ids(files);
    // Addresses come from the host callback; without it, no interface has an address.
    const QList<Ipv4Address> addresses = m_host.ipv4Addresses ? m_host.ipv4Addresses() : QList<Ipv4Address>();
    // Hardware adapters first, each group in the kernel's order.
    QStringList names = files.entries(QStringLiteral("sys/class/net"));
    // The loopback interface is never listed.
    names.removeAll(QStringLiteral("lo"));
    // Sort key: interfaces with a device link come first, then by ifindex, with an unreadable
    // index going last; the stable sort keeps the listing order on ties.
    auto order = [&](const QString& name) {
        const QString net = QStringLiteral("sys/class/net/") + name;
        bool ok = false;
        const int index = files.attribute(net + QStringLiteral("/ifindex")).toInt(&ok);
        return std::make_pair(files.exists(net + QStringLiteral("/device")) ? 0 : 1, ok ? index : INT_MAX);
    };
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString& a, const QString& b) { return order(a) < order(b); });
    WmiTable rows;
    for (const QString& name : names) {
        const QString net = QStringLiteral("sys/class/net/") + name;
        QStringList ips, masks;
        bool dynamic = false;
        for (const Ipv4Address& a : addresses) {
            if (a.interfaceName != name)
                continue;
            ips << a.address;
            masks << maskText(a.prefixLength);
            dynamic = dynamic || a.dynamic;
        }
        const bool hardware = files.exists(net + QStringLiteral("/device"));
        // Interfaces without a device link show only when they carry an address.
        if (!hardware && ips.isEmpty())
            continue;
        QString description;
        // The description falls back from the USB product to the PCI device name to the driver
        // name. The interface name is then added in brackets, or stands alone, e.g. "r8169
        // (enp3s0)".
        if (hardware) {
            const QString device = files.resolved(net + QStringLiteral("/device"));
            description = usbProduct(files, device);
            const QString pci = pciDeviceFolder(device);
            if (description.isEmpty() && !pci.isEmpty())
                description = ids.deviceName(files, pci);
            if (description.isEmpty())
                description = driverOf(files, net + QStringLiteral("/device"));
        }
        description =
            description.isEmpty() ? name : description + QStringLiteral(" (") + name + QLatin1Char(')');
        // A lease file of the usual DHCP clients counts as well.
        const QString index = files.attribute(net + QStringLiteral("/ifindex"));
        // Any of these lease files marks DHCP, but only when the ifindex file could be read.
        for (const QString& lease :
             {QStringLiteral("run/systemd/netif/leases/") + index,
              QStringLiteral("var/lib/dhcpcd/") + name + QStringLiteral(".lease"),
              QStringLiteral("var/lib/dhcp/dhclient.") + name + QStringLiteral(".leases")})
            dynamic = dynamic || (!index.isEmpty() && files.exists(lease));
        // DHCP is reported only for an interface that has an address.
        if (ips.isEmpty())
            dynamic = false;

        WmiRow row{
            {QStringLiteral("Description"), description},
            {QStringLiteral("DHCPEnabled"), dynamic ? QStringLiteral("True") : QStringLiteral("False")}};
        row.set(QStringLiteral("IPAddress"),
                ips.isEmpty() ? QStringLiteral("NULL") : ips.join(QLatin1Char('|')));
        row.set(QStringLiteral("IPSubnet"),
                masks.isEmpty() ? QStringLiteral("NULL") : masks.join(QLatin1Char('|')));
        const QString mac = files.attribute(net + QStringLiteral("/address")).toUpper();
        // An empty or all-zero hardware address is reported as "NULL".
        row.set(QStringLiteral("MACAddress"),
                mac.isEmpty() || mac == QLatin1String("00:00:00:00:00:00") ? QStringLiteral("NULL") : mac);
        rows.append(row);
    }
    return rows;
}

WmiTable LinuxClasses::physicalMemory() const {
    SysFiles files(m_root);
    QList<qint64> sizes;
    // EDAC lists the modules to every user where the driver is loaded.
    const QString edac = QStringLiteral("sys/devices/system/edac/mc/");
    for (const QString& mc : files.entries(edac, QStringLiteral("mc*"))) {
        for (const QString& dimm : files.entries(edac + mc, QStringLiteral("dimm*"))) {
            bool ok = false;
            const qint64 mb = files.attribute(edac + mc + QLatin1Char('/') + dimm + QStringLiteral("/size"))
                                  .toLongLong(&ok);
            // EDAC sizes are in MB, so 8192 becomes 8589934592 bytes.
            if (ok && mb > 0)
                sizes.append(mb * 1024 * 1024);
        }
    }
    // The firmware's table where it is readable (only root may read it).
    if (sizes.isEmpty())
        sizes = SmbiosTables::memoryDeviceSizes(
            files.bytes(QStringLiteral("sys/firmware/dmi/tables/DMI"), 1024 * 1024));
    // udev reads that table at boot and keeps the module sizes in its
    // database, which every user may read.
    if (sizes.isEmpty())
        sizes = udevMemoryDeviceSizes(files.read(QStringLiteral("run/udev/data/+dmi:id")));
    // No module known: the memory online is the computer's total
    // (Win32_ComputerSystem), not a module.
    WmiTable rows;
    // Each known module gives one row with its capacity in bytes; with no module known, the table
    // is empty.
    for (qint64 size : sizes)
        rows.append(WmiRow{{QStringLiteral("Capacity"), QString::number(size)}});
    return rows;
}

WmiTable LinuxClasses::desktopMonitors() const {
    SysFiles files(m_root);
    WmiTable rows;
    const QString drm = QStringLiteral("sys/class/drm/");
    // Only connectors named card*-* whose status reads "connected" count; DeviceID numbers them
    // from 1 in listing order, e.g. "DesktopMonitor1".
    for (const QString& connector : files.entries(drm, QStringLiteral("card*-*"))) {
        const QString folder = drm + connector;
        if (files.attribute(folder + QStringLiteral("/status")) != QLatin1String("connected"))
            continue;
        // At most 32768 bytes of EDID are read; an invalid block, or one that yields no name,
        // gives the caption "Monitor".
        const QString name = Edid::monitorName(files.bytes(folder + QStringLiteral("/edid"), 32768));
        rows.append(
            WmiRow{{QStringLiteral("DeviceID"), QStringLiteral("DesktopMonitor%1").arg(rows.size() + 1)},
                   {QStringLiteral("Caption"), name.isEmpty() ? QStringLiteral("Monitor") : name}});
    }
    return rows;
}

WmiTable LinuxClasses::printers() const {
    WmiTable rows;
    // One row per printer name from the host callback; without the callback the table is empty.
    if (m_host.printers)
        for (const QString& name : m_host.printers())
            rows.append(WmiRow{{QStringLiteral("Caption"), name}});
    return rows;
}

} // namespace detect
