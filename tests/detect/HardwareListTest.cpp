/*
 * Checks how HardwareList turns a HardwareListValues into list file bytes, how it reports
 * progress, how it builds a file name from an owner and how save behaves when it cannot write.
 * Each record is a bracketed heading, a key=value line and a closing CR CR LF. Every output ends
 * with the fixed kTail record, even when no value is set.
 */
#include "DetectTest.h"

#include "detect/HardwareList.h"

#include <QDir>
#include <QFileInfo>

using namespace detect;

namespace {
// The fixed closing record that every bytes() result ends with; its number is compared exactly as
// it stands.
const QByteArray kTail = "[Temp]\r\nTemp=35429929\r\n\r\r\n";
}

TEST(HardwareList, OneRecordAndTheTag) {
    HardwareListValues v;
    v.company = QStringLiteral("ACME");
    EXPECT_EQ(HardwareList::bytes(v), "[Company]\r\nCompany=ACME\r\n\r\r\n" + kTail);
    // An empty HardwareListValues gives only the closing record, so unset values write nothing at
    // all.
    EXPECT_EQ(HardwareList::bytes(HardwareListValues()), kTail);
}

TEST(HardwareList, RecordRules) {
    HardwareListValues v;
    v.owner = QStringLiteral("Jan Novák");
    v.disk[2] = QStringLiteral("80GB, ST380215A"); // the 3rd drive keeps its position
    v.cpu = QStringLiteral("VIA Nehemiah");
    v.cpuFrequency = QStringLiteral("1.0");
    v.networkChosen = QStringLiteral("Adapter B");
    v.networkSingle = QStringLiteral("Adapter A");
    v.dhcp = true;
    // The expected order is owner, drive, CPU maker only (VIA from VIA Nehemiah), frequency, then
    // the chosen and the single network card under one heading, then DHCP. A drive record also
    // carries an empty interface line, and the owner is written as UTF-8.
    const QByteArray expected = QByteArray("[Owner`s Name]\r\nOwner`s Name=Jan Nov\xC3\xA1k\r\n\r\r\n"
                                           "[3rd Hard Drive]\r\n3rd Hard Drive=80GB, ST380215A\r\n"
                                           "3rd Hard Drive Interface=\r\n\r\r\n"
                                           "[CPU]\r\nCPU=VIA\r\n\r\r\n"
                                           "[CPU Frequency]\r\nCPU Frequency=1.0\r\n\r\r\n"
                                           "[Network Card]\r\nNetwork Card=Adapter B\r\n\r\r\n"
                                           "[Network Card]\r\nNetwork Card=Adapter A\r\n\r\r\n"
                                           "[Address Assign]\r\nAddress Assign=DHCP\r\n\r\r\n") +
                                kTail;
    EXPECT_EQ(HardwareList::bytes(v), expected);

    // A processor speed that could not be read leaves its record out.
    v = HardwareListValues();
    v.cpu = QStringLiteral("Intel(R) Pentium(R) 4");
    v.dualCore = true;
    EXPECT_EQ(HardwareList::bytes(v),
              "[CPU]\r\nCPU=Intel\r\n\r\r\n[Core]\r\nCore=Dual Core\r\n\r\r\n" + kTail);
}

TEST(HardwareList, GaugeAfterEveryRecordsTurn) {
    QList<int> steps;
    // The callback gets one percent value per record turn, 37 in all; 69 and 72 each come twice
    // and the last is 100.
    HardwareList::bytes(HardwareListValues(), [&](int percent) { steps << percent; });
    const QList<int> expected{3,  6,  9,  12, 13, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54,
                              57, 60, 63, 66, 69, 69, 72, 72, 75, 78, 81, 84, 87, 90, 93, 96, 98, 100};
    EXPECT_EQ(steps, expected);
}

TEST(HardwareList, FileNameIsSafe) {
    // Slashes, backslashes, CR and LF each become an underscore while dots stay, so an owner name
    // cannot lead the file out of its folder.
    const std::pair<const char*, const char*> cases[] = {
        {"ACME", "HWList_ACME.det"},
        {"", "HWList_.det"},
        {"../../etc/passwd", "HWList_.._.._etc_passwd.det"},
        {"a\\b\r\n", "HWList_a_b__.det"},
    };
    for (const auto& [owner, name] : cases)
        EXPECT_EQ(HardwareList::fileName(QLatin1String(owner)), QLatin1String(name));
}

class HardwareListSave : public DetectTest {};

TEST_F(HardwareListSave, FailedSaveLeavesNoFile) {
    const QString path = workFolder() + QStringLiteral("/HWList_x.det");
    // A folder at the target path makes the write fail. The test then expects an error text, the
    // folder untouched and no stray file left beside it.
    QDir().mkpath(path); // a folder where the file must go
    QString error;
    EXPECT_FALSE(HardwareList::save(path, "data", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(QDir(workFolder()).entryList(QDir::Files), QStringList());

    const QString good = workFolder() + QStringLiteral("/HWList_y.det");
    EXPECT_TRUE(HardwareList::save(good, "data", &error));
    EXPECT_EQ(readFileBytes(good), QByteArray("data"));
}
