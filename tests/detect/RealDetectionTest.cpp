/*
 * Runs the whole detection on the machine running the tests, reading from / through the real
 * LinuxHost with the printers stubbed out. It checks the results against what the machine itself
 * shows in sysfs, its host name and its block devices. Hardware-dependent checks are made only
 * when the matching files exist, so the test holds with or without a board, optical drive, display
 * or disks.
 */
#include "DetectTest.h"

#include "detect/DetectionSequence.h"
#include "detect/HardwareList.h"
#include "detect/RegistrySource.h"
#include "detect/platform/LinuxOsVersion.h"
#include "detect/platform/LinuxWmi.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

using namespace detect;

// The detection on the machine the tests run on: it finishes, fills what
// the machine has and leaves empty what it lacks. Printers are left out so
// no test talks to a print service.
TEST(RealDetection, FillsWhatTheMachineHas) {
    LinuxHost host = LinuxHost::real();
    host.printers = [] { return QStringList(); };
    LinuxWmi wmi(QStringLiteral("/"), host);
    LinuxOsVersion os;
    NoRegistry registry;
    DetectionSequence sequence({&wmi, &registry, &os});
    QStringList steps;
    // Percent values are recorded as text; the last one must be 100.
    sequence.setProgress([&](int percent, const QString&) { steps << QString::number(percent); });
    sequence.setNotice([](const QString&) {});
    DetectedValues v;
    sequence.run(v);

    EXPECT_EQ(steps.last(), QStringLiteral("100"));
    EXPECT_FALSE(v.owner.isEmpty());
    EXPECT_EQ(v.computerName, QSysInfo::machineHostName());
    EXPECT_FALSE(v.os.trimmed().isEmpty());
    EXPECT_EQ(v.productKey, QString()); // no registry here
    EXPECT_EQ(v.servicePack, QString());

    const bool hasBoard = QFileInfo::exists(QStringLiteral("/sys/class/dmi/id/board_vendor")) ||
                          QFileInfo::exists(QStringLiteral("/sys/class/dmi/id/board_name"));
    EXPECT_EQ(!v.board.isEmpty(), hasBoard);
    EXPECT_EQ(!v.bios.isEmpty(), QFileInfo::exists(QStringLiteral("/sys/class/dmi/id/bios_version")));
    const bool hasOptical =
        !QDir(QStringLiteral("/sys/class/block")).entryList({QStringLiteral("sr*")}).isEmpty();
    if (!hasOptical) {
        EXPECT_EQ(v.cd1, QString());
    }
    if (QFileInfo(QStringLiteral("/proc/cpuinfo")).isReadable()) {
        EXPECT_FALSE(v.cpu.isEmpty());
    }
    if (!QFileInfo::exists(QStringLiteral("/sys/class/drm"))) {
        EXPECT_EQ(v.monitor, QString());
    }

    // Every disk with a device behind it, up to four, is shown.
    int disks = 0;
    for (const QString& name :
         QDir(QStringLiteral("/sys/block")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // Devices whose names match this pattern are not counted as disks; the rest count only
        // when they have a device link.
        static const QRegularExpression skipped(QStringLiteral("^(loop|ram|zram|sr|fd|dm-|md|nbd)"));
        if (!skipped.match(name).hasMatch() &&
            QFileInfo::exists(QStringLiteral("/sys/block/") + name + "/device"))
            ++disks;
    }
    // With one to four disks, the first slot must hold a size text or an interface.
    if (disks >= 1 && disks <= 4) {
        EXPECT_FALSE(v.diskInterface[0].isEmpty() && v.disk[0].isEmpty());
    }
    // Slots past the counted disks must stay empty; with four or more disks no slot is checked
    // here.
    for (int i = qMin(disks, 4); i < 4; ++i)
        EXPECT_EQ(v.disk[i], QString()) << i;

    HardwareListValues list;
    list.owner = v.owner;
    list.computerName = v.computerName;
    // Built from real values, the list still ends with the fixed closing record.
    EXPECT_TRUE(HardwareList::bytes(list).endsWith("[Temp]\r\nTemp=35429929\r\n\r\r\n"));
}
