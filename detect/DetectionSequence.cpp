/*
 * Fills a DetectedValues from the WMI, registry and OS-version sources in one fixed order,
 * reporting a rising gauge position and a status text after each part it finds. run refreshes
 * every WMI class the steps read, then walks a list of step closures, asking the stop callback
 * before each one, so a stop keeps the values already set. Parts that fan out over several
 * instances (drives, processors, adapters, memory modules, printers) live in private methods that
 * read whole tables or query by index. They skip their report when the count falls outside what
 * the window can show. chooseNetworkAdapter is called after run, when the user picks another
 * adapter.
 */
#include "detect/DetectionSequence.h"

#include "detect/ProductKey.h"
#include "detect/ValueRules.h"
#include "detect/WmiQueries.h"

namespace detect {

namespace {
const QString kOs = QStringLiteral("Win32_OperatingSystem");
const QString kNull = QStringLiteral("NULL");
// Indexed by drive position 0 to 3; diskDrives only reaches it for counts 1 to 4, so the index
// stays inside the four entries.
const char* const kOrdinals[] = {"1st", "2nd", "3rd", "4th"};

// "NULL" and an unanswered query both give an empty field.
QString orEmpty(const QString& value) {
    return value == kNull ? QString() : value;
}

// Dashes instead of colons, e.g. "00:1A:2B:3C:4D:5E" becomes "00-1A-2B-3C-4D-5E"; "NULL" gives an
// empty text.
QString macText(const QString& value) {
    return orEmpty(value).replace(QLatin1Char(':'), QLatin1Char('-'));
}
} // namespace

// Copies the three pointers only, so the sources must outlive the sequence. run and every step
// dereference wmi without a check, so it must be set, while registry and osVersion may be null.
DetectionSequence::DetectionSequence(const DetectionSources& sources) : m_sources(sources) {}

QString DetectionSequence::ownerStatus() {
    return QStringLiteral("Owner`s Name");
}

// Without a progress callback the steps still set their values; only the reports are dropped.
void DetectionSequence::step(int percent, const QString& status) {
    if (m_progress)
        m_progress(percent, status);
}

void DetectionSequence::run(DetectedValues& values) {
    WmiSource& wmi = *m_sources.wmi;
    // Every class any step reads is refreshed once here, before the first step, and the steps then
    // only query; chooseNetworkAdapter refreshes its own class again later.
    wmi.refresh({kOs, QStringLiteral("Win32_BaseBoard"), QStringLiteral("Win32_BIOS"),
                 QStringLiteral("Win32_DisplayConfiguration"), QStringLiteral("Win32_CDROMDrive"),
                 QStringLiteral("Win32_Processor"), QStringLiteral("Win32_DiskDrive"),
                 QStringLiteral("Win32_ComputerSystem"), QStringLiteral("Win32_NetworkAdapterConfiguration"),
                 QStringLiteral("Win32_PhysicalMemory"), QStringLiteral("Win32_DesktopMonitor"),
                 QStringLiteral("Win32_Printer")});

    // The order sets the gauge: each closure reports a higher percent than the one before, from 5
    // for the owner to 100 for the printers. Closures that call a private method report from
    // inside it, some of them more than once.
    const std::function<void()> steps[] = {
        [&] {
            values.owner = wmiQueryValue(wmi, kOs, QStringLiteral("RegisteredUser"));
            step(5, ownerStatus());
        },
        [&] {
            values.organization = orEmpty(wmiQueryValue(wmi, kOs, QStringLiteral("Organization")));
            step(10, QStringLiteral("Organization"));
        },
        [&] { operatingSystem(values); },
        [&] {
            // Without a registry source the key field is empty, but the step still reports 30.
            values.productKey = m_sources.registry ? readWindowsProductKey(*m_sources.registry) : QString();
            step(30, QStringLiteral("Product Key"));
        },
        [&] {
            values.board = wmiBaseBoardText(wmi);
            step(35, QStringLiteral("Motherboard"));
        },
        [&] {
            values.bios = wmiBiosVersionText(wmi);
            step(40, QStringLiteral("BIOS Version"));
        },
        [&] {
            values.graphicCard =
                wmiQueryValue(wmi, QStringLiteral("Win32_DisplayConfiguration"), QStringLiteral("Caption"));
            step(45, QStringLiteral("Graphic Card"));
        },
        [&] {
            values.graphicDriver = wmiQueryValue(wmi, QStringLiteral("Win32_DisplayConfiguration"),
                                                 QStringLiteral("DriverVersion"));
            step(50, QStringLiteral("Drivers Version Of Graphic Card"));
        },
        [&] { cdDvdDrives(values); },
        [&] { processors(values); },
        [&] { diskDrives(values); },
        [&] { computer(values); },
        [&] { networkAdapters(values); },
        [&] { memoryModules(values); },
        [&] {
            values.monitor =
                wmiQueryValue(wmi, QStringLiteral("Win32_DesktopMonitor"), QStringLiteral("Caption"),
                              {{QStringLiteral("DeviceID"), QStringLiteral("DesktopMonitor1")}});
            step(95, QStringLiteral("Monitor"));
        },
        [&] { printers(values); },
    };
    for (const std::function<void()>& next : steps) {
        // Checked before each step, never inside one: a stop during a step lets it finish and
        // report, then run returns with all values set so far and makes no further report.
        if (m_stopped && m_stopped())
            return;
        next();
    }
}

void DetectionSequence::operatingSystem(DetectedValues& values) {
    WmiSource& wmi = *m_sources.wmi;
    OsVersionInfo info;
    if (m_sources.osVersion)
        info = m_sources.osVersion->current();
    values.os = info.name + QLatin1Char(' ') + info.edition;
    step(15, QStringLiteral("Operating system"));

    const QString servicePack = orEmpty(wmiQueryValue(wmi, kOs, QStringLiteral("ServicePackMajorVersion")));
    // For example "2" becomes "SP2"; an empty or "NULL" answer leaves the field empty rather than
    // a bare "SP".
    values.servicePack = servicePack.isEmpty() ? QString() : QStringLiteral("SP") + servicePack;
    step(20, QStringLiteral("Service Pack Version"));

    values.installDate = ValueRules::installDateText(wmiQueryValue(wmi, kOs, QStringLiteral("InstallDate")));
    step(25, QStringLiteral("Install Date"));
}

void DetectionSequence::cdDvdDrives(DetectedValues& values) {
    WmiSource& wmi = *m_sources.wmi;
    const QString cls = QStringLiteral("Win32_CDROMDrive");
    // Only one or two drives fit the window: with none, or with three or more, no field is set and
    // no report is made.
    const qsizetype n = wmi.list(cls).size();
    if (n != 1 && n != 2)
        return;
    auto drive = [&](const QString& targetId, QString& name, QString& firmware) {
        // Drives are told apart by their SCSI target id: the first field is filled from target 0
        // and the second from target 1.
        const QList<WmiCondition> where{{QStringLiteral("SCSITargetId"), targetId}};
        name = wmiQueryValue(wmi, cls, QStringLiteral("Caption"), where);
        firmware = ValueRules::driveFirmware(wmiQueryValue(wmi, cls, QStringLiteral("DeviceID"), where));
    };
    drive(QStringLiteral("0"), values.cd1, values.cd1Firmware);
    if (n == 2)
        drive(QStringLiteral("1"), values.cd2, values.cd2Firmware);
    step(55, QStringLiteral("CD/DVD"));
}

void DetectionSequence::processors(DetectedValues& values) {
    // The first processor row alone gives the name and the type.
    const WmiTable rows = m_sources.wmi->list(QStringLiteral("Win32_Processor"));
    if (!rows.isEmpty()) {
        values.cpu = ValueRules::trimLeadingBlanks(rows.first().value(QStringLiteral("Name")));
        values.cpuType = rows.first().value(QStringLiteral("Caption"));
    }
    // Dual core means exactly two processor rows: one row or four rows both leave it false.
    values.dualCore = rows.size() == 2;
    step(60, QStringLiteral("CPU"));
}

void DetectionSequence::diskDrives(DetectedValues& values) {
    WmiSource& wmi = *m_sources.wmi;
    const QString cls = QStringLiteral("Win32_DiskDrive");
    const qsizetype n = wmi.list(cls).size();
    // The window has four drive fields: zero drives or more than four set nothing and make no
    // report.
    if (n < 1 || n > 4)
        return;
    auto where = [](qsizetype i) {
        return QList<WmiCondition>{{QStringLiteral("Index"), QString::number(i)}};
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QString type = wmiQueryValue(wmi, cls, QStringLiteral("InterfaceType"), where(i));
        values.diskInterface[i] = type;
        // Only an IDE interface keeps the face colour; any other answer, an empty one included,
        // tints the fields light blue.
        values.diskTint[i] =
            type == QLatin1String("IDE") ? DetectedValues::Tint::Face : DetectedValues::Tint::LightBlue;
    }
    QString sizes[4], captions[4];
    for (qsizetype i = 0; i < n; ++i) {
        sizes[i] = wmiQueryValue(wmi, cls, QStringLiteral("Size"), where(i));
        captions[i] = wmiQueryValue(wmi, cls, QStringLiteral("Caption"), where(i));
    }
    for (qsizetype i = 0; i < n; ++i) {
        // A "NULL" size gives a notice, e.g. for the second drive "It seems, that 2nd drive isn`t
        // hard disk.", and leaves that drive's size field as it was; m_notice may hold the run
        // until the notice is read.
        if (sizes[i] == kNull) {
            if (m_notice)
                m_notice(QStringLiteral("It seems, that %1 drive isn`t hard disk.")
                             .arg(QLatin1String(kOrdinals[i])));
            continue;
        }
        // A size that is no number means the drive was not found: not detected.
        const std::optional<qint64> bytes = ValueRules::parseInteger(sizes[i]);
        // A negative size is handled like an unparsable one: the field keeps its earlier value.
        if (bytes && *bytes >= 0)
            values.disk[i] = ValueRules::diskSizeText(*bytes, captions[i]);
    }
    step(65, QStringLiteral("Hard And Removable Drives"));
}

void DetectionSequence::computer(DetectedValues& values) {
    WmiSource& wmi = *m_sources.wmi;
    const QString cls = QStringLiteral("Win32_ComputerSystem");
    values.computerName = wmiQueryValue(wmi, cls, QStringLiteral("Caption"));
    step(70, QStringLiteral("Computer Name"));
    const QString domain = wmiQueryValue(wmi, cls, QStringLiteral("Domain"));
    // The same Domain answer goes into the domain field when the machine is part of a domain,
    // otherwise into the work group field; the other field is left as it was.
    if (wmiQueryValue(wmi, cls, QStringLiteral("PartOfDomain")) == QLatin1String("True"))
        values.domain = domain;
    else
        values.group = domain;
    step(75, QStringLiteral("Domain"));
}

void DetectionSequence::setAdapterAddresses(DetectedValues& values, const WmiRow& row) {
    // Values are taken as the row holds them; only "NULL" is blanked, and the MAC address also
    // gets dashes.
    values.ipAddress = orEmpty(row.value(QStringLiteral("IPAddress")));
    values.mask = orEmpty(row.value(QStringLiteral("IPSubnet")));
    values.macAddress = macText(row.value(QStringLiteral("MACAddress")));
}

void DetectionSequence::networkAdapters(DetectedValues& values) {
    WmiSource& wmi = *m_sources.wmi;
    const QString cls = QStringLiteral("Win32_NetworkAdapterConfiguration");
    // Queried without a condition; it is used only in the one-adapter case, as that adapter's
    // description.
    const QString description = wmiQueryValue(wmi, cls, QStringLiteral("Description"));
    const WmiTable rows = wmi.list(cls);
    DetectedValues::Choice& network = values.network;
    // Three shapes, as for printers: no adapter leaves the static field shown and unset; one
    // adapter shows its description as static text; several show a list of descriptions with the
    // first chosen and its addresses filled in.
    if (rows.isEmpty()) {
        network.caption = QStringLiteral("Network Card:");
        network.singleShown = true;
        network.listShown = false;
        network.listWindowColour = false;
    } else if (rows.size() == 1) {
        network.caption = QStringLiteral("Network Card:");
        network.singleShown = true;
        network.single = description;
        network.listWindowColour = true;
        network.listEnabled = true;
        network.listShown = false;
        setAdapterAddresses(values, rows.first());
    } else {
        network.singleShown = false;
        network.listWindowColour = true;
        network.listEnabled = true;
        network.listShown = true;
        for (const WmiRow& row : rows)
            network.items.append(row.value(QStringLiteral("Description")));
        network.current = 0;
        network.caption = QStringLiteral("Select Network Card To Export:");
        setAdapterAddresses(values, rows.first());
    }
    // The gauge moves twice here: 80 before the DHCP flag is read and 85 after.
    step(80, QString());
    if (!rows.isEmpty())
        values.dhcp = rows.first().value(QStringLiteral("DHCPEnabled")) == QLatin1String("True");
    step(85, QStringLiteral("Netowrk Card"));
}

void DetectionSequence::chooseNetworkAdapter(DetectedValues& values, int k) {
    // Refreshed again so the addresses of adapter k are read when it is chosen, not as they were
    // during run.
    m_sources.wmi->refresh({QStringLiteral("Win32_NetworkAdapterConfiguration")});
    const WmiTable rows = m_sources.wmi->list(QStringLiteral("Win32_NetworkAdapterConfiguration"));
    // The choice is stored even when k is out of range; dhcp and the addresses then stay those of
    // the adapter shown before.
    values.network.current = k;
    if (k < 0 || k >= rows.size()) // the adapter went away since the list was made
        return;
    values.dhcp = rows.at(k).value(QStringLiteral("DHCPEnabled")) == QLatin1String("True");
    setAdapterAddresses(values, rows.at(k));
}

void DetectionSequence::memoryModules(DetectedValues& values) {
    const WmiTable rows = m_sources.wmi->list(QStringLiteral("Win32_PhysicalMemory"));
    if (rows.isEmpty()) {
        // No module known: the computer's whole memory, at its size, in the
        // first field; it is no module and so has no module's class.
        const std::optional<qint64> total = ValueRules::parseInteger(wmiQueryValue(
            *m_sources.wmi, QStringLiteral("Win32_ComputerSystem"), QStringLiteral("TotalPhysicalMemory")));
        const QString size = total ? ValueRules::memorySizeText(*total) : QString();
        // No parsable total, or a total with no size text, leaves every memory field and the gauge
        // untouched.
        if (size.isEmpty())
            return;
        values.memory[0] = size;
        step(90, QStringLiteral("Memory"));
        return;
    }
    // More than four modules do not fit the four fields: nothing is set and no report is made.
    if (rows.size() > 4)
        return;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // A capacity that is no number counts as not detected.
        const std::optional<qint64> bytes =
            ValueRules::parseInteger(rows.at(i).value(QStringLiteral("Capacity")));
        // Each module is shown by its size class in its own slot; a class that comes back empty
        // leaves that slot as it was.
        const QString cls = bytes ? ValueRules::memorySizeClass(*bytes) : QString();
        if (!cls.isEmpty())
            values.memory[i] = cls;
    }
    step(90, QStringLiteral("Memory"));
}

void DetectionSequence::printers(DetectedValues& values) {
    const WmiTable rows = m_sources.wmi->list(QStringLiteral("Win32_Printer"));
    DetectedValues::Choice& printer = values.printer;
    // Like the adapters, except that a single printer leaves the list disabled and no other value
    // depends on which printer is chosen.
    if (rows.isEmpty()) {
        printer.caption = QStringLiteral("Printer:");
        printer.singleShown = true;
        printer.listShown = false;
        printer.listWindowColour = false;
    } else if (rows.size() == 1) {
        printer.caption = QStringLiteral("Printer:");
        printer.singleShown = true;
        printer.single = rows.first().value(QStringLiteral("Caption"));
        printer.listWindowColour = true;
        printer.listEnabled = false;
        printer.listShown = false;
    } else {
        printer.singleShown = false;
        printer.listWindowColour = true;
        printer.listEnabled = true;
        printer.listShown = true;
        for (const WmiRow& row : rows)
            printer.items.append(row.value(QStringLiteral("Caption")));
        printer.current = 0;
        printer.caption = QStringLiteral("Select Printer To Export:");
    }
    // The last step: 100 is reported whether or not a printer was found.
    step(100, QStringLiteral("Printer"));
}

} // namespace detect
