/*
 * Runs the detection sequence over fixture text rather than a live system. FixtureRun parses the
 * text once into a FixtureFile, which feeds the WMI, registry and OS-version fixtures. It hands
 * these to a DetectionSequence as its sources and records each progress callback as "percent
 * status" and each notice. The tests then check the DetectedValues filled in and the order of the
 * twenty steps from 5 to 100. They also cover missing, non-numeric, repeated or surplus instances,
 * the choice of a network adapter, and a stop requested between steps.
 */
#include "DetectTest.h"

#include "detect/DetectionSequence.h"
#include "detect/platform/FixtureOsVersion.h"
#include "detect/platform/FixtureRegistry.h"
#include "detect/platform/FixtureWmi.h"

using namespace detect;

namespace {
// Runs the detection over a fixture text; records steps and notices.
struct FixtureRun {
    // The three sources are built from file, which works only because file is declared before
    // them; moving the fields around would hand them an unconstructed FixtureFile.
    explicit FixtureRun(const QString& text)
        : file(FixtureFile::fromText(text)), wmi(file), registry(file), os(file) {}

    DetectedValues detect() {
        DetectionSequence sequence(sources());
        // A null status is recorded as "-", so a step that only moves the gauge shows up as, for
        // example, "80 -".
        sequence.setProgress([this](int percent, const QString& status) {
            steps << QStringLiteral("%1 %2").arg(percent).arg(status.isNull() ? QStringLiteral("-") : status);
        });
        sequence.setNotice([this](const QString& text) { notices << text; });
        // The sequence writes into the member values rather than a fresh object, so calling detect
        // twice on one run builds on the first result, as the printer test relies on.
        sequence.run(values);
        return values;
    }
    // The pointers refer to this run's own members and stay valid only while the FixtureRun lives.
    DetectionSources sources() { return {&wmi, &registry, &os}; }

    FixtureFile file;
    FixtureWmi wmi;
    FixtureRegistry registry;
    FixtureOsVersion os;
    DetectedValues values;
    QStringList steps;
    QStringList notices;
};

// The first arg fills both %1 markers, then the pair fills %2 and %3; disk(1, "9000000000",
// "SCSI") gives Index=1, Caption=DISK 1, InterfaceType=SCSI, Size=9000000000.
QString disk(qint64 index, const QString& size, const QString& type = QStringLiteral("IDE")) {
    return QStringLiteral("[Win32_DiskDrive]\nIndex=%1\nCaption=DISK %1\nInterfaceType=%2\nSize=%3\n")
        .arg(index)
        .arg(type, size);
}
} // namespace

TEST(DetectionSequence, FixtureValues) {
    FixtureRun run(
        QString::fromUtf8(readFileBytes(TestEnv::fixture(QStringLiteral("hwlist/HWList_Jan Novak.wmi")))));
    const DetectedValues v = run.detect();
    EXPECT_EQ(v.owner, QStringLiteral("Jan Novák"));
    EXPECT_EQ(v.os, QStringLiteral("Windows XP Professional"));
    EXPECT_EQ(v.servicePack, QStringLiteral("SP2"));
    EXPECT_EQ(v.installDate, QStringLiteral("15.03.2007"));
    EXPECT_EQ(v.bios, QStringLiteral("0902 v2.5"));
    EXPECT_EQ(v.cpu, QStringLiteral("Intel(R) Core(TM)2 Duo CPU     E6750  @ 2.66GHz"));
    EXPECT_TRUE(v.dualCore);
    EXPECT_EQ(v.diskTint[0], DetectedValues::Tint::Face);
    EXPECT_EQ(v.diskTint[1], DetectedValues::Tint::LightBlue);
    EXPECT_EQ(v.group, QStringLiteral("KANCELAR"));
    EXPECT_EQ(v.domain, QString());
    EXPECT_EQ(v.macAddress, QStringLiteral("00-1A-92-3C-5D-7E"));
    EXPECT_TRUE(v.dhcp);
    // Status texts are compared exactly as the sequence reports them; step 80 carries no status.
    EXPECT_EQ(run.steps, QStringList({"5 Owner`s Name",
                                      "10 Organization",
                                      "15 Operating system",
                                      "20 Service Pack Version",
                                      "25 Install Date",
                                      "30 Product Key",
                                      "35 Motherboard",
                                      "40 BIOS Version",
                                      "45 Graphic Card",
                                      "50 Drivers Version Of Graphic Card",
                                      "55 CD/DVD",
                                      "60 CPU",
                                      "65 Hard And Removable Drives",
                                      "70 Computer Name",
                                      "75 Domain",
                                      "80 -",
                                      "85 Netowrk Card",
                                      "90 Memory",
                                      "95 Monitor",
                                      "100 Printer"}));
    EXPECT_TRUE(run.notices.isEmpty());
}

TEST(DetectionSequence, OperatingSystemValues) {
    FixtureRun run(
        QStringLiteral("[@OsVersion]\nName=Windows 2000\n"
                       "[Win32_OperatingSystem]\nRegisteredUser=NULL\nOrganization=NULL\n"
                       "ServicePackMajorVersion=0\n"
                       "[Win32_ComputerSystem]\nCaption=SRV\nDomain=corp.example\nPartOfDomain=True\n"));
    const DetectedValues v = run.detect();
    // A NULL owner is kept as the literal text, while a NULL organization comes out empty.
    EXPECT_EQ(v.owner, QStringLiteral("NULL")); // shown unchanged
    EXPECT_EQ(v.organization, QString());
    EXPECT_EQ(v.servicePack, QStringLiteral("SP0"));
    // Service pack 0 still yields "SP0", and the OS name keeps a trailing space; with no install
    // date only the two dots remain.
    EXPECT_EQ(v.os, QStringLiteral("Windows 2000 "));
    EXPECT_EQ(v.installDate, QStringLiteral(".."));
    // PartOfDomain=True puts the value into domain and leaves group empty.
    EXPECT_EQ(v.domain, QStringLiteral("corp.example"));
    EXPECT_EQ(v.group, QString());

    // Several operating system instances: the single-value reads stay empty.
    FixtureRun two(QStringLiteral(
        "[Win32_OperatingSystem]\nRegisteredUser=A\n[Win32_OperatingSystem]\nRegisteredUser=B\n"));
    // With two operating system sections, neither owner is taken.
    EXPECT_EQ(two.detect().owner, QString());
}

TEST(DetectionSequence, DiskDrives) {
    FixtureRun run(disk(0, QStringLiteral("250059350016")) +
                   disk(1, QStringLiteral("9000000000"), QStringLiteral("SCSI")) +
                   disk(2, QStringLiteral("NULL"), QStringLiteral("USB")) +
                   disk(3, QStringLiteral("20000000000")));
    const DetectedValues v = run.detect();
    // 250059350016 bytes is shown as 250GB; the SCSI drive below keeps its plain byte count.
    EXPECT_EQ(v.disk[0], QStringLiteral("250GB, DISK 0"));
    EXPECT_EQ(v.disk[1], QStringLiteral("9000000000 bytes, DISK 1"));
    // The NULL size leaves the text empty but keeps the interface. The notice names the drive by
    // its one-based order, so index 2 becomes the 3rd drive.
    EXPECT_EQ(v.disk[2], QString());
    EXPECT_EQ(v.diskInterface[2], QStringLiteral("USB"));
    EXPECT_EQ(v.disk[3], QStringLiteral("20GB, DISK 3"));
    EXPECT_EQ(run.notices, QStringList{QStringLiteral("It seems, that 3rd drive isn`t hard disk.")});
    EXPECT_EQ(v.diskTint[1], DetectedValues::Tint::LightBlue);
}

TEST(DetectionSequence, DiskThatIsNoNumberCountsAsNotDetected) {
    // Index 5 answers no query, so the second drive has no size at all.
    FixtureRun run(disk(0, QStringLiteral("80026361856")) + disk(5, QStringLiteral("1")) +
                   QStringLiteral("[Win32_ComputerSystem]\nCaption=PC\n"));
    const DetectedValues v = run.detect();
    EXPECT_EQ(v.disk[0], QStringLiteral("80GB, DISK 0"));
    EXPECT_EQ(v.disk[1], QString());
    EXPECT_EQ(v.diskTint[1], DetectedValues::Tint::LightBlue);
    // The missing size does not end the detection: the computer name, read at a later step, is
    // still filled.
    EXPECT_EQ(v.computerName, QStringLiteral("PC")); // the detection went on
}

// Five drives and five modules exceed the four slots each, so nothing is written and steps 65 and
// 90 are never reported.
TEST(DetectionSequence, FiveDrivesOrModulesWriteNothing) {
    QString text;
    for (int i = 0; i < 5; ++i)
        text += disk(i, QStringLiteral("80026361856")) +
                QStringLiteral("[Win32_PhysicalMemory]\nCapacity=536870912\n");
    FixtureRun run(text);
    const DetectedValues v = run.detect();
    EXPECT_EQ(v.disk[0], QString());
    EXPECT_EQ(v.memory[0], QString());
    EXPECT_FALSE(run.steps.contains(QStringLiteral("65 Hard And Removable Drives")));
    EXPECT_FALSE(run.steps.contains(QStringLiteral("90 Memory")));
}

TEST(DetectionSequence, MemoryModules) {
    FixtureRun run(QStringLiteral(
        "[Win32_PhysicalMemory]\nCapacity=134217728\n[Win32_PhysicalMemory]\nCapacity=4294967296\n"
        "[Win32_PhysicalMemory]\nCapacity=unknown\n[Win32_PhysicalMemory]\nCapacity=536870912\n"));
    const DetectedValues v = run.detect();
    // 134217728 is 128 MiB and 4294967296 is 4 GiB; the unreadable capacity leaves its slot empty,
    // so 536870912 still lands in the fourth one.
    EXPECT_EQ(v.memory, (std::array<QString, 4>{"128MB", "4GB", "", "512MB"}));
}

// Without a module the computer's whole memory goes into the first field
// at its size; modules, where listed, are what counts.
TEST(DetectionSequence, WholeMemoryWhereNoModuleIsKnown) {
    struct Case {
        const char* name;
        const char* fixture;
        std::array<const char*, 4> memory;
        bool step;
    };
    // 25769803776 is exactly 24 x 2^30, hence 24GB; 25904021504 / 2^20 = 24704, not a whole GiB,
    // so it is given in MB; listed modules override the total; with no usable total nothing is
    // filled and step 90 is skipped.
    const Case cases[] = {
        {"24 GiB online",
         "[Win32_ComputerSystem]\nCaption=PC\nTotalPhysicalMemory=25769803776\n",
         {"24GB", "", "", ""},
         true},
        {"not whole GiB",
         "[Win32_ComputerSystem]\nCaption=PC\nTotalPhysicalMemory=25904021504\n",
         {"24704MB", "", "", ""},
         true},
        {"modules listed",
         "[Win32_ComputerSystem]\nCaption=PC\nTotalPhysicalMemory=25769803776\n"
         "[Win32_PhysicalMemory]\nCapacity=17179869184\n[Win32_PhysicalMemory]\nCapacity=8589934592\n",
         {"16GB", "8GB", "", ""},
         true},
        {"no total", "[Win32_ComputerSystem]\nCaption=PC\n", {"", "", "", ""}, false},
        {"total no number",
         "[Win32_ComputerSystem]\nCaption=PC\nTotalPhysicalMemory=NULL\n",
         {"", "", "", ""},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureRun run(QString::fromUtf8(c.fixture));
        const DetectedValues v = run.detect();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(v.memory[i], QString::fromUtf8(c.memory[i])) << i;
        // Step 90 is reported only when some memory value was found.
        EXPECT_EQ(run.steps.contains(QStringLiteral("90 Memory")), c.step);
    }
}

TEST(DetectionSequence, ProcessorCountGivesDualCore) {
    const QString cpu =
        QStringLiteral("[Win32_Processor]\nName= AMD Athlon(tm) 64 X2\nCaption=x86 Family 15\n");
    // Only exactly two processor sections set dualCore; one or four do not.
    for (int n : {1, 2, 4}) {
        FixtureRun run(cpu.repeated(n));
        const DetectedValues v = run.detect();
        EXPECT_EQ(v.dualCore, n == 2) << n;
        // The name's leading space is trimmed away.
        EXPECT_EQ(v.cpu, QStringLiteral("AMD Athlon(tm) 64 X2"));
        EXPECT_EQ(v.cpuType, QStringLiteral("x86 Family 15"));
    }
}

TEST(DetectionSequence, CdDvdDrivesByTargetId) {
    // The firmware is the text between the underscores of DeviceID, so target 0 yields FW0.
    const QString drive = QStringLiteral("[Win32_CDROMDrive]\nCaption=DRIVE %1\nSCSITargetId=%1\n"
                                         "DeviceID=IDE\\CDROMX____FW%1____\\1\n");
    FixtureRun one(drive.arg(1));
    DetectedValues v = one.detect();
    // A lone drive at target id 1 leaves cd1 and its firmware empty; with drives at 0 and 1, each
    // fills its own slot.
    EXPECT_EQ(v.cd1, QString());
    EXPECT_EQ(v.cd1Firmware, QString());
    FixtureRun two(drive.arg(0) + drive.arg(1));
    v = two.detect();
    EXPECT_EQ(v.cd1, QStringLiteral("DRIVE 0"));
    EXPECT_EQ(v.cd1Firmware, QStringLiteral("FW0"));
    EXPECT_EQ(v.cd2, QStringLiteral("DRIVE 1"));
    EXPECT_EQ(v.cd2Firmware, QStringLiteral("FW1"));
}

TEST(DetectionSequence, NetworkAdapters) {
    const QString adapter =
        QStringLiteral("[Win32_NetworkAdapterConfiguration]\nDescription=NIC %1\nDHCPEnabled=%2\n"
                       "IPAddress=%3\nIPSubnet=255.0.0.0\nMACAddress=00:00:00:00:00:0%1\n");
    // Without any adapter, the single field is shown, the list is hidden and dhcp stays false.
    FixtureRun none{QString()};
    DetectedValues v = none.detect();
    EXPECT_TRUE(v.network.singleShown);
    EXPECT_FALSE(v.network.listShown);
    EXPECT_FALSE(v.dhcp);

    FixtureRun one(adapter.arg(QStringLiteral("1"), QStringLiteral("True"), QStringLiteral("NULL")));
    v = one.detect();
    EXPECT_EQ(v.network.single, QStringLiteral("NIC 1"));
    EXPECT_FALSE(v.network.listShown);
    // An IPAddress of NULL comes out empty, while the mask is still taken.
    EXPECT_EQ(v.ipAddress, QString());
    EXPECT_EQ(v.mask, QStringLiteral("255.0.0.0"));
    EXPECT_TRUE(v.dhcp);

    // Three adapters switch to the list; the first entry is chosen and its values are filled.
    FixtureRun three(
        adapter.arg(QStringLiteral("1"), QStringLiteral("False"), QStringLiteral("10.0.0.1")) +
        adapter.arg(QStringLiteral("2"), QStringLiteral("True"), QStringLiteral("10.0.0.2|10.0.0.3")) +
        adapter.arg(QStringLiteral("3"), QStringLiteral("False"), QStringLiteral("10.0.0.4")));
    v = three.detect();
    EXPECT_FALSE(v.network.singleShown);
    EXPECT_TRUE(v.network.listShown);
    EXPECT_EQ(v.network.items, QStringList({"NIC 1", "NIC 2", "NIC 3"}));
    EXPECT_EQ(v.network.chosen(), QStringLiteral("NIC 1"));
    EXPECT_EQ(v.network.caption, QStringLiteral("Select Network Card To Export:"));
    EXPECT_EQ(v.ipAddress, QStringLiteral("10.0.0.1"));
    EXPECT_FALSE(v.dhcp);
    // A fresh sequence over the same sources is enough to pick adapter 1; its MAC colons come out
    // as dashes and its DHCP flag replaces the first adapter's.
    DetectionSequence(three.sources()).chooseNetworkAdapter(three.values, 1);
    EXPECT_EQ(three.values.ipAddress, QStringLiteral("10.0.0.2|10.0.0.3"));
    EXPECT_EQ(three.values.macAddress, QStringLiteral("00-00-00-00-00-02"));
    EXPECT_TRUE(three.values.dhcp);
    // A choice beyond the adapters now listed changes nothing.
    DetectionSequence(three.sources()).chooseNetworkAdapter(three.values, 7);
    EXPECT_EQ(three.values.ipAddress, QStringLiteral("10.0.0.2|10.0.0.3"));
}

TEST(DetectionSequence, PrintersAndRepeatedDetection) {
    FixtureRun one(QStringLiteral("[Win32_Printer]\nCaption=Laser\n"));
    DetectedValues v = one.detect();
    EXPECT_EQ(v.printer.single, QStringLiteral("Laser"));
    EXPECT_FALSE(v.printer.listShown);
    // A single printer shows in the single field, with the list hidden and disabled.
    EXPECT_FALSE(v.printer.listEnabled);

    FixtureRun two(QStringLiteral("[Win32_Printer]\nCaption=Laser\n[Win32_Printer]\nCaption=Inkjet\n"
                                  "[Win32_NetworkAdapterConfiguration]\nDescription=A\n"
                                  "[Win32_NetworkAdapterConfiguration]\nDescription=B\n"));
    two.detect();
    // The second run appends to the printer and adapter lists again, while the chosen index stays
    // at 0.
    v = two.detect(); // a second run appends the lists again and keeps values
    EXPECT_EQ(v.printer.items, QStringList({"Laser", "Inkjet", "Laser", "Inkjet"}));
    EXPECT_EQ(v.network.items, QStringList({"A", "B", "A", "B"}));
    EXPECT_EQ(v.printer.caption, QStringLiteral("Select Printer To Export:"));
    EXPECT_EQ(v.printer.current, 0);
}

// Stopped after a step: the steps before keep what they found, no later
// step runs or reports.
TEST(DetectionSequence, StopsBetweenSteps) {
    const QString text =
        QString::fromUtf8(readFileBytes(TestEnv::fixture(QStringLiteral("hwlist/HWList_Jan Novak.wmi"))));
    // Each value is the last percent reported before the stop: 0 means before any step, 35 after
    // Motherboard, 60 after CPU, 85 after the network card.
    for (const int after : {0, 35, 60, 85}) {
        SCOPED_TRACE(after);
        FixtureRun run(text);
        DetectionSequence sequence(run.sources());
        int last = 0;
        sequence.setProgress([&](int percent, const QString&) { last = percent; });
        // The predicate is consulted between steps; with after 0 it is true at once, so no step
        // runs and last stays 0.
        sequence.setStopped([&] { return last >= after; });
        sequence.run(run.values);
        EXPECT_EQ(last, after);
        EXPECT_EQ(run.values.owner.isEmpty(), after == 0);
        EXPECT_EQ(run.values.board.isEmpty(), after < 35);
        EXPECT_EQ(run.values.cpu.isEmpty(), after < 60);
        // The drives' step is 65, so it has not run even when the sequence stops after 60.
        EXPECT_EQ(run.values.disk[0].isEmpty(), after < 65);
        EXPECT_EQ(run.values.printer.single, QString()); // the last step never ran
    }
}
