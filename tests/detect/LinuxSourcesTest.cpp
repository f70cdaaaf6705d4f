/*
 * Runs the Linux detection against a made-up machine written as files under a test folder, so
 * sysfs, procfs and /etc are read from there instead of the real system. The LinuxSources fixture
 * builds that tree with file, folder, link and disk, and replaces the host queries for addresses,
 * names, install date and printers with lambdas in m_host. LinuxWmi and LinuxOsVersion read the
 * tree, and DetectionSequence runs them with NoRegistry to fill DetectedValues, which the first
 * test compares value by value. Further tests cover memory sources for an unprivileged user,
 * missing sources, sources that hang or run in parallel, and the EDID and SMBIOS parsers.
 */
#include "DetectTest.h"

#include "detect/DetectionSequence.h"
#include "detect/RegistrySource.h"
#include "detect/platform/Edid.h"
#include "detect/platform/LinuxClasses.h"
#include "detect/platform/LinuxOsVersion.h"
#include "detect/platform/LinuxWmi.h"
#include "detect/platform/SmbiosTables.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <future>
#include <mutex>

using namespace detect;

namespace {
// Builds a 128-byte EDID block from the fixed header and the maker and product bytes. When name is
// not empty, it adds a monitor name descriptor at offset 72, with the name ended by a newline and
// padded with blanks to 13 bytes, so 5 + 13 fills the 18-byte slot.
QByteArray edid(const QByteArray& name) {
    QByteArray block(128, '\0');
    const QByteArray header("\x00\xFF\xFF\xFF\xFF\xFF\xFF\x00", 8);
    block.replace(0, 8, header);
    block[8] = '\x10'; // "DEL"
    block[9] = '\xAC';
    block[10] = '\xB1';
    block[11] = '\xA0';
    if (!name.isEmpty()) {
        const QByteArray descriptor =
            QByteArray("\x00\x00\x00\xFC\x00", 5) + (name + "\n").leftJustified(13, ' ');
        block.replace(72, 18, descriptor);
    }
    return block;
}
} // namespace

// A small made-up machine as sysfs, procfs and /etc show it.
class LinuxSources : public DetectTest {
protected:
    void SetUp() override {
        DetectTest::SetUp();
        // Each test starts from an empty root, so files from an earlier run cannot leak into this
        // one.
        m_root = TestEnv::home() + QStringLiteral("/root");
        QDir(m_root).removeRecursively();
        const QString pci = QStringLiteral("sys/devices/pci0000:00/");
        // The expected os value is built from PRETTY_NAME, not NAME.
        file("etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
        // Only the [global] section's workgroup is expected as the group; the one under [homes]
        // must be ignored.
        file("etc/samba/smb.conf",
             "[global]\n   workgroup = KANCELAR\n   security = user\n[homes]\nworkgroup = X\n");
        file("usr/share/misc/pci.ids",
             "# list\n8086  Intel Corporation\n\t0100  Other\n\t0102  HD Graphics 2000\n"
             "10ec  Realtek Semiconductor Co., Ltd.\n\t8168  RTL8111/8168 Gigabit Ethernet\n");
        file("sys/class/dmi/id/board_vendor", "ASUSTeK COMPUTER INC.\n");
        file("sys/class/dmi/id/board_name", "P8H61-M LE\n");
        file("sys/class/dmi/id/bios_version", "0801\n");
        // The expected BIOS text is the bios_version followed by a v and the version that comes
        // from this entry point.
        file("sys/firmware/dmi/tables/smbios_entry_point", QByteArray("_SM_\x1f\x1f\x02\x07", 8));

        // Graphics with its driver.
        file(pci + "0000:00:02.0/class", "0x030000\n");
        file(pci + "0000:00:02.0/vendor", "0x8086\n");
        file(pci + "0000:00:02.0/device", "0x0102\n");
        file(pci + "0000:00:02.0/boot_vga", "1\n");
        // The graphics driver text is the name of the folder this link points to, i915, followed
        // by the kernel release from osrelease.
        folder("sys/bus/pci/drivers/i915");
        link(pci + "0000:00:02.0/driver", "sys/bus/pci/drivers/i915");
        link("sys/bus/pci/devices/0000:00:02.0", pci + "0000:00:02.0");
        file("proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");

        // Disks: SATA, USB, a card reader without medium, NVMe; a loop device.
        disk("sda", pci + "0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0", "976773168", "ATA     ",
             "WDC WD5000AAKX-0");
        disk("sdb", pci + "0000:00:14.0/usb1/1-2/1-2:1.0/host6/target6:0:0/6:0:0:0", "1953458176", "WD      ",
             "My Passport 0740");
        // A reader with no medium reports zero sectors. It keeps its slot with an empty
        // description and causes the notice that the drive is not a hard disk.
        disk("sdc", pci + "0000:00:14.0/usb1/1-3/1-3:1.0/host7/target7:0:0/7:0:0:0", "0", "Generic-",
             "SD/MMC");
        const QString nvme = pci + "0000:00:1d.0/0000:3d:00.0/nvme/nvme0";
        file(nvme + "/model", "Samsung SSD 970 EVO Plus 500GB          \n");
        file(nvme + "/nvme0n1/size", "976773168\n");
        link(nvme + "/nvme0n1/device", nvme);
        link("sys/block/nvme0n1", nvme + "/nvme0n1");
        file("sys/devices/virtual/block/loop0/size", "100\n");
        link("sys/block/loop0", "sys/devices/virtual/block/loop0");

        // One optical drive.
        const QString sr = pci + "0000:00:1f.2/ata2/host1/target1:0:0/1:0:0:0";
        file(sr + "/vendor", "HL-DT-ST\n");
        file(sr + "/model", "DVDRAM GH24NSD1 \n");
        file(sr + "/rev", "LG00\n");
        folder(sr + "/block/sr0");
        link(sr + "/block/sr0/device", sr);
        link("sys/class/block/sr0", sr + "/block/sr0");

        // Processor: one package, two cores with two threads each.
        QByteArray cpuinfo;
        // Four logical processors share physical id 0 with core ids 0, 0, 1, 1, giving two cores
        // with two threads each; dualCore is expected true.
        for (int i = 0; i < 4; ++i)
            cpuinfo += "processor\t: " + QByteArray::number(i) +
                       "\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 42\n"
                       "model name\t: Intel(R) Core(TM) i3-2100 CPU @ 3.10GHz\nstepping\t: 7\ncpu MHz\t\t: "
                       "1600.000\n"
                       "physical id\t: 0\ncore id\t\t: " +
                       QByteArray::number(i / 2) + "\nflags\t\t: fpu vme lm sse\n\n";
        file("proc/cpuinfo", cpuinfo);
        file("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3100000\n");

        // Network: a PCI card, a bridge with an address, a bridge without.
        const QString nic = pci + "0000:00:1c.0/0000:03:00.0";
        file(nic + "/vendor", "0x10ec\n");
        file(nic + "/device", "0x8168\n");
        // The address is written with colons here, and the expected MAC text is upper-case and
        // separated by dashes.
        file(nic + "/net/eth0/address", "00:1a:92:3c:5d:7e\n");
        file(nic + "/net/eth0/ifindex", "2\n");
        link(nic + "/net/eth0/device", nic);
        link("sys/class/net/eth0", nic + "/net/eth0");
        file("sys/devices/virtual/net/docker0/address", "02:42:ac:11:00:01\n");
        file("sys/devices/virtual/net/docker0/ifindex", "3\n");
        link("sys/class/net/docker0", "sys/devices/virtual/net/docker0");
        // veth1 has no ifindex and lo has an all-zero address; neither appears among the expected
        // network items.
        file("sys/devices/virtual/net/veth1/address", "02:42:ac:11:00:02\n");
        link("sys/class/net/veth1", "sys/devices/virtual/net/veth1");
        file("sys/devices/virtual/net/lo/address", "00:00:00:00:00:00\n");
        link("sys/class/net/lo", "sys/devices/virtual/net/lo");

        // EDAC DIMM sizes are in megabytes, so 4096 is expected as 4GB and 2048 as 2GB.
        file("sys/devices/system/edac/mc/mc0/dimm0/size", "4096\n");
        file("sys/devices/system/edac/mc/mc0/dimm1/size", "2048\n");
        // Only the connector whose status is connected gives the monitor; DP-1's EDID must be
        // ignored.
        file("sys/class/drm/card0-HDMI-A-1/status", "connected\n");
        file("sys/class/drm/card0-HDMI-A-1/edid", edid("DELL U2412M"));
        file("sys/class/drm/card0-DP-1/status", "disconnected\n");
        file("sys/class/drm/card0-DP-1/edid", edid("OTHER"));

        // The prefix length 24 on eth0 is expected as the mask 255.255.255.0.
        m_host.ipv4Addresses = [] {
            return QList<Ipv4Address>{{QStringLiteral("eth0"), QStringLiteral("192.168.1.12"), 24, true},
                                      {QStringLiteral("docker0"), QStringLiteral("172.17.0.1"), 16, false}};
        };
        m_host.hostName = [] { return QStringLiteral("novak-pc"); };
        m_host.userName = [] { return QStringLiteral("Jan Novák"); };
        m_host.installDate = [] { return QStringLiteral("20230914081500.000000+120"); };
        m_host.printers = [] { return QStringList{QStringLiteral("HP_LaserJet_1020")}; };
    }

    void file(const QString& relative, const QByteArray& bytes) {
        writeFileBytes(m_root + '/' + relative, bytes);
    }
    void folder(const QString& relative) { QDir().mkpath(m_root + '/' + relative); }
    // Creates the link's parent folders, then a symbolic link to a target inside m_root given by
    // its full path, so the link resolves wherever it sits.
    void link(const QString& relative, const QString& target) {
        QDir().mkpath(QFileInfo(m_root + '/' + relative).absolutePath());
        QFile::link(m_root + '/' + target, m_root + '/' + relative);
    }
    // Lays out a block device the way sysfs does: vendor and model on the device, and the sector
    // count under block/name. It also adds a device link back from the block entry, and a
    // sys/block/name link to the block entry.
    void disk(const QString& name, const QString& device, const QByteArray& sectors, const QByteArray& vendor,
              const QByteArray& model) {
        file(device + "/vendor", vendor + "\n");
        file(device + "/model", model + "\n");
        file(device + "/block/" + name + "/size", sectors + "\n");
        link(device + "/block/" + name + "/device", device);
        link("sys/block/" + name, device + "/block/" + name);
    }

    QString m_root;
    LinuxHost m_host;
};

TEST_F(LinuxSources, DetectionFillsEveryValueTheMachineHas) {
    LinuxWmi wmi(m_root, m_host);
    LinuxOsVersion os(m_root);
    NoRegistry registry;
    DetectionSequence sequence({&wmi, &registry, &os});
    QStringList notices;
    sequence.setNotice([&](const QString& text) { notices << text; });
    DetectedValues v;
    sequence.run(v);

    // Drives are expected in the order NVMe, SATA, USB, card reader. NVMe reports SCSI, the ATA
    // disk IDE, and both USB devices USB, and 1953458176 sectors × 512 = 1000170586112 bytes give
    // 1TB. Empty strings mark values expected to stay unset.
    const std::pair<QString, const char*> values[] = {
        {v.owner, "Jan Novák"},
        {v.organization, ""},
        {v.os, "Debian GNU/Linux 12 (bookworm) "},
        {v.servicePack, ""},
        {v.installDate, "14.09.2023"},
        {v.productKey, ""},
        {v.board, "ASUSTeK COMPUTER INC. P8H61-M LE"},
        {v.bios, "0801 v2.7"},
        {v.graphicCard, "Intel Corporation HD Graphics 2000"},
        {v.graphicDriver, "i915 6.1.0-18-amd64"},
        {v.cd1, "HL-DT-ST DVDRAM GH24NSD1"},
        {v.cd1Firmware, "LG00"},
        {v.cd2, ""},
        {v.cpu, "Intel(R) Core(TM) i3-2100 CPU @ 3.10GHz"},
        {v.cpuType, "Intel64 Family 6 Model 42 Stepping 7"},
        {v.disk[0], "500GB, Samsung SSD 970 EVO Plus 500GB"},
        {v.diskInterface[0], "SCSI"},
        {v.disk[1], "500GB, WDC WD5000AAKX-0"},
        {v.diskInterface[1], "IDE"},
        {v.disk[2], "1TB, WD My Passport 0740"},
        {v.diskInterface[2], "USB"},
        {v.disk[3], ""},
        {v.diskInterface[3], "USB"},
        {v.computerName, "novak-pc"},
        {v.domain, ""},
        {v.group, "KANCELAR"},
        {v.ipAddress, "192.168.1.12"},
        {v.mask, "255.255.255.0"},
        {v.macAddress, "00-1A-92-3C-5D-7E"},
        {v.memory[0], "4GB"},
        {v.memory[1], "2GB"},
        {v.memory[2], ""},
        {v.monitor, "DELL U2412M"},
        {v.printer.single, "HP_LaserJet_1020"},
    };
    for (const auto& [actual, expected] : values)
        EXPECT_EQ(actual, QString::fromUtf8(expected));
    EXPECT_TRUE(v.dualCore);
    EXPECT_TRUE(v.dhcp);
    // The PCI card's name comes from pci.ids, with its interface in parentheses; docker0, which
    // has no PCI device, is expected by name alone.
    EXPECT_EQ(
        v.network.items,
        QStringList({"Realtek Semiconductor Co., Ltd. RTL8111/8168 Gigabit Ethernet (eth0)", "docker0"}));
    // The zero-size reader in the fourth slot gives exactly one notice.
    EXPECT_EQ(notices, QStringList{QStringLiteral("It seems, that 4th drive isn`t hard disk.")});
}

// Without root neither EDAC (where no driver is loaded) nor the firmware's
// table can be read: udev's copy of the module sizes, else no module, and
// the memory the kernel has online as the computer's total.
TEST_F(LinuxSources, MemoryModulesForANormalUser) {
    struct Case {
        const char* name;
        QList<std::pair<const char*, QByteArray>> files;
        QStringList capacities;
        QString total;
    };
    // In udevRecord, devices 0 and 2 have a size, while device 1 is marked absent and device 3 has
    // size 0, so two capacities and no total are expected. In onlineMemoryBlocks, block_size_bytes
    // is hex, 0x8000000 = 134217728, and two online blocks give 268435456. In nothingReadable, a
    // block size without any blocks gives nothing.
    const QList<Case> cases{
        {"udevRecord",
         {{"run/udev/data/+dmi:id",
           "S:x\nE:MEMORY_ARRAY_NUM_DEVICES=4\nE:MEMORY_DEVICE_0_SIZE=8589934592\n"
           "E:MEMORY_DEVICE_1_PRESENT=0\nE:MEMORY_DEVICE_2_SIZE=4294967296\nE:MEMORY_DEVICE_2_PRESENT=1\n"
           "E:MEMORY_DEVICE_3_SIZE=0\n"}},
         {"8589934592", "4294967296"},
         {}},
        {"onlineMemoryBlocks",
         {{"sys/devices/system/memory/block_size_bytes", "8000000\n"},
          {"sys/devices/system/memory/memory0/online", "1\n"},
          {"sys/devices/system/memory/memory1/online", "1\n"},
          {"sys/devices/system/memory/memory2/online", "0\n"}},
         {},
         "268435456"},
        {"nothingReadable", {{"sys/devices/system/memory/block_size_bytes", "8000000\n"}}, {}, {}},
    };
    LinuxHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own root, so files written for one case never reach the next.
        const QString root = m_root + QStringLiteral("/user-") + QLatin1String(c.name);
        for (const auto& [path, bytes] : c.files)
            writeFileBytes(root + QLatin1Char('/') + QLatin1String(path), bytes);
        QStringList capacities;
        const LinuxClasses classes(root, host);
        for (const WmiRow& row : classes.build(QStringLiteral("Win32_PhysicalMemory")))
            capacities << row.value(QStringLiteral("Capacity"));
        EXPECT_EQ(capacities, c.capacities);
        const WmiTable system = classes.build(QStringLiteral("Win32_ComputerSystem"));
        // Win32_ComputerSystem is expected to give exactly one row in each case, even when its
        // total is empty.
        ASSERT_EQ(system.size(), 1);
        EXPECT_EQ(system.first().value(QStringLiteral("TotalPhysicalMemory")), c.total);
    }
}

TEST_F(LinuxSources, MissingSourcesGiveNothing) {
    LinuxHost empty;
    LinuxClasses classes(m_root + QStringLiteral("/nothing"), empty);
    // With nothing to read, only the OS and computer-system classes may still give a row; every
    // other listed class must be empty.
    for (const QString& name : LinuxClasses::classNames()) {
        const WmiTable rows = classes.build(name);
        if (name == QLatin1String("Win32_OperatingSystem") || name == QLatin1String("Win32_ComputerSystem"))
            EXPECT_LE(rows.size(), 1) << name.toStdString();
        else
            EXPECT_TRUE(rows.isEmpty()) << name.toStdString();
    }
    // A class name that is not known gives an empty table.
    EXPECT_TRUE(classes.build(QStringLiteral("Win32_Nothing")).isEmpty());
    // With no os-release to read, the OS name falls back to Linux.
    EXPECT_EQ(LinuxOsVersion(m_root + QStringLiteral("/nothing")).current().name, QStringLiteral("Linux"));
}

TEST_F(LinuxSources, ASourceThatHangsGivesNoInstance) {
    // The printer query blocks until this promise is set, so it acts as a source that never
    // answers.
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    // The shared_future is captured by value, so the lambda keeps its own handle to the shared
    // state.
    m_host.printers = [released] {
        released.wait();
        return QStringList{QStringLiteral("late")};
    };
    // Built with 100 as its third argument, the printer list comes back empty while the processor
    // class still answers.
    LinuxWmi wmi(m_root, m_host, 100);
    EXPECT_TRUE(wmi.list(QStringLiteral("Win32_Printer")).isEmpty());
    EXPECT_EQ(wmi.list(QStringLiteral("Win32_Processor")).size(), 2); // the others still answer
    // Setting the promise lets the printer call, still blocked in the background, return.
    release->set_value();
}

// The printers (lpstat, when CUPS runs) are asked from the start of the
// detection, side by side with the other sources, and collected at their
// turn: the computer's name, two steps earlier, waits here until the
// printers have been asked.
TEST_F(LinuxSources, SlowSourcesRunSideBySideFromTheStart) {
    auto asked = std::make_shared<std::promise<void>>();
    // call_once guards set_value because a promise set a second time throws std::future_error, and
    // the printer query may run more than once.
    auto once = std::make_shared<std::once_flag>();
    const std::shared_future<void> printersAsked = asked->get_future().share();
    m_host.printers = [asked, once] {
        std::call_once(*once, [&asked] { asked->set_value(); });
        return QStringList{QStringLiteral("HP_LaserJet_1020")};
    };
    // The host name is only returned once the printers have been asked, so the expected name
    // proves both queries were under way together.
    m_host.hostName = [printersAsked] {
        // Bounded, so that a detection asking one source after another
        // fails here instead of hanging.
        const bool bothRun = printersAsked.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        return bothRun ? QStringLiteral("novak-pc") : QString();
    };
    LinuxWmi wmi(m_root, m_host, 60000);
    NoRegistry registry;
    LinuxOsVersion os(m_root);
    DetectedValues values;
    DetectionSequence({&wmi, &registry, &os}).run(values);
    EXPECT_EQ(values.computerName, QStringLiteral("novak-pc"));
    EXPECT_EQ(values.printer.single, QStringLiteral("HP_LaserJet_1020"));
}

// A name descriptor gives the name. Without one, the expected fallback is DELA0B1, built from the
// maker and product bytes. A block cut to 100 bytes, or one without the header, gives an empty
// name.
TEST(LinuxParsers, EdidNames) {
    EXPECT_EQ(Edid::monitorName(edid("DELL U2412M")), QStringLiteral("DELL U2412M"));
    EXPECT_EQ(Edid::monitorName(edid("")), QStringLiteral("DELA0B1"));
    EXPECT_EQ(Edid::monitorName(edid("X").left(100)), QString());
    EXPECT_EQ(Edid::monitorName(QByteArray(128, 'x')), QString());
}

TEST(LinuxParsers, SmbiosMemoryDevices) {
    // Builds one SMBIOS type 17 structure 0x22 bytes long, with the size word at 0x0C and the
    // extended size at 0x1C. It is followed by one string and the double NUL that ends the string
    // set.
    auto device = [](quint16 size, quint32 extended = 0) {
        QByteArray s(0x22, '\0');
        s[0] = 17;
        s[1] = 0x22;
        s[0x0C] = char(size & 0xFF);
        s[0x0D] = char(size >> 8);
        for (int i = 0; i < 4; ++i)
            s[0x1C + i] = char((extended >> (8 * i)) & 0xFF);
        return s + QByteArray("DIMM 0\0\0", 8);
    };
    // The table starts with a structure of another type, which the parser must step over.
    QByteArray table = QByteArray("\x04\x04\x00\x00", 4) + QByteArray("\0\0", 2); // another structure
    // Expected sizes: 4096 MB = 4294967296, and 0 is skipped. With bit 15 set the unit is
    // kilobytes, so 512 KB = 524288. 0x7FFF defers to the extended field, 65536 MB = 68719476736,
    // and 0xFFFF is skipped.
    table += device(4096) + device(0) + device(0x8000 | 512) + device(0x7FFF, 65536) + device(0xFFFF);
    // A type 127 structure ends the table.
    table += QByteArray("\x7f\x04\x00\x00\0\0", 6);
    EXPECT_EQ(SmbiosTables::memoryDeviceSizes(table), (QList<qint64>{4294967296LL, 524288LL, 68719476736LL}));
    // A type 17 header claiming 0x40 bytes with only 2 present gives no sizes instead of reading
    // past the end.
    EXPECT_TRUE(SmbiosTables::memoryDeviceSizes(QByteArray("\x11\x40", 2)).isEmpty()); // cut short

    int major = 0, minor = 0;
    // The 3.x entry point gives major 3 and minor 2; input without a known anchor returns false.
    EXPECT_TRUE(SmbiosTables::version(QByteArray("_SM3_\x00\x18\x03\x02", 9), &major, &minor));
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 2);
    EXPECT_FALSE(SmbiosTables::version(QByteArray("junk"), &major, &minor));
}
