/*
 * Tests HardwareList's reading of .det hardware lists. readBytes returns an Import that is either
 * refused, and then equal to a default Import, or accepted, listing the controls it sets in order.
 * ImportFixture builds file bytes from key/value lists around the complete sample. changed alters
 * one key of that sample, and run turns bytes into "control=value" entries. The cases cover
 * refused files, the rule for each value, the build-date exception, repeated sections and keys,
 * the Windows code page, the size limit, and the error results of readFile.
 */
#include "common/ErrorTexts.h"
#include "core/record/HardwareList.h"
#include "support/core/CoreEnvironment.h"
#include "support/import/ImportFixture.h"

#include <QRandomGenerator>
#include <cerrno>

namespace {

using ImportFixture::detFile;
using ImportFixture::Values;

// Reads the bytes with no file on disk and returns the described entries, so the expected lists
// can be compared directly.
QStringList run(const QByteArray& bytes) {
    return ImportFixture::describe(HardwareList::readBytes(bytes));
}

// The value of one key changed in (or added to, or removed from) the complete file.
Values changed(const char* key, const char* value) {
    Values values = ImportFixture::complete();
    const QString name = QString::fromLatin1(key);
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i].first == name) {
            if (value)
                values[i].second = QString::fromUtf8(value);
            else
                values.removeAt(i);
            return values;
        }
    }
    if (value)
        values.append({name, QString::fromUtf8(value)});
    return values;
}

class HardwareListImportTest : public CoreTest {};

// A file of another format gives nothing.
struct RefusedCase {
    const char* name;
    QByteArray bytes;
};

class ImportRefusedTest : public CoreTest, public ::testing::WithParamInterface<RefusedCase> {};

// Comparing with a default Import shows that a refused file carries no partial record or flags,
// not just that accepted is false.
TEST_P(ImportRefusedTest, SetsNothing) {
    const HardwareList::Import imported = HardwareList::readBytes(GetParam().bytes);
    EXPECT_FALSE(imported.accepted);
    EXPECT_TRUE(imported.fields().empty());
    EXPECT_EQ(imported, HardwareList::Import{});
}

// The fixed seed 42 gives the same bytes on every run, and bounded(256) spans every byte value 0
// to 255.
QByteArray garbage(int size) {
    QByteArray bytes(size, '\0');
    QRandomGenerator random(42);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// The tag must stand as the Temp key inside the [Temp] section with exactly the expected digits. A
// changed last digit, an empty or longer tag, a renamed section, or the same key under another
// section are each refused, and so are 10 MB without any tag.
const RefusedCase kRefused[] = {
    {"empty", QByteArray()},
    {"plainText", "This is not a hardware list.\r\nTemp=35429929\r\n"},
    {"binaryGarbage", garbage(4096)},
    {"tenMegabytesWithoutTag", QByteArray(10 * 1024 * 1024, 'x')},
    {"missingTemp", detFile(ImportFixture::complete()).replace("[Temp]", "[Tmp]")},
    {"oneDigitDiffers", detFile(ImportFixture::complete(), "35429928")},
    {"emptyTag", detFile(ImportFixture::complete(), "")},
    {"longerTag", detFile(ImportFixture::complete(), "354299290")},
    {"tagInAnotherSection", "[Owner`s Name]\r\nTemp=35429929\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ImportRefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// CBDHCP appears twice, right after the IP address and right after the mask, so both entries are
// expected in that order.
TEST_F(HardwareListImportTest, CompleteFileSetsEveryFieldInOrder) {
    const QStringList expected = {
        "MemoMajitel=Jan Novák",
        "MemoAdresaFirmy=Novák a syn, s.r.o.",
        "MemoSP=SP2",
        "DatePickerSestaveno=2007-03-15",
        "BtnNastaveniSestaveni=set",
        "MemoOSSerial=ABCDE-FGHIJ-KLMNO-PQRST-UVWXY",
        "MemoZakladniDeskaJmeno=ASUSTeK Computer INC. P5B-Deluxe",
        "MemoZakladniDeskaBIOS=ASUS - 6000814 v1.4",
        "MemoGrafikaJmeno=NVIDIA GeForce 7600 GS",
        "MemoGrafikaVerze=6.14.11.6921",
        "MemoCDDVD1Jmeno=PLEXTOR DVDR PX-760A",
        "MemoCDDVD1FW=1.07",
        "MemoCDDVD2Jmeno=LITE-ON DVD SOHD-16P9S",
        "MemoCDDVD2FW=FS0C",
        "Memo1Harddisk=250GB, WDC WD2500KS-00MJB0",
        "CBKonektor1Harddisk=IDE",
        "Memo2Harddisk=80GB, ST380011A",
        "CBKonektor2Harddisk=SCSI",
        "Memo3Harddisk=4009754624 bytes, USB Flash Disk",
        "CBKonektor3Harddisk=USB",
        "Memo4Harddisk=500GB, SAMSUNG HD501LJ",
        "CBCPU=Intel",
        "CBDualCore=checked",
        "MemoCPUFrekvence=2.400",
        "MemoCPUTyp=Intel(R) Core(TM)2 CPU 6600 @ 2.40GHz",
        "MemoNazevPocitace=UCTARNA-PC",
        "MemoDomena=",
        "RBDomena=unchecked",
        "MemoSkupina=KANCELAR",
        "RBSkupina=checked",
        "MemoSitovaKarta=Marvell Yukon 88E8056 PCI-E Gigabit Ethernet Controller",
        "MemoMAC=00-1A-92-3B-4C-5D",
        "MemoIPAdresa=192.168.1.20",
        "CBDHCP=unchecked",
        "MemoMaska=255.255.255.0",
        "CBDHCP=unchecked",
        "Memo1Pamet=1GB",
        "Memo2Pamet=1GB",
        "Memo3Pamet=512MB",
        "Memo4Pamet=512MB",
        "MemoMonitor=Plug and Play Monitor",
        "MemoTiskarna=HP LaserJet 1020",
    };
    const HardwareList::Import imported = HardwareList::readBytes(detFile(ImportFixture::complete()));
    EXPECT_TRUE(imported.accepted);
    // The sample's build date is valid, so the date is not reported as left out.
    EXPECT_FALSE(imported.buildDateLeftOut);
    EXPECT_EQ(ImportFixture::describe(imported), expected);
    EXPECT_EQ(imported.record.owner, QStringLiteral("Jan Novák"));
}

// With only the tag, each of the 31 Memo entries of the complete sample is set empty. The choices
// take their defaults: CPU Intel, dual core unchecked, workgroup chosen, DHCP unchecked twice. The
// date, its button and the disk connectors are not set at all.
TEST_F(HardwareListImportTest, TagOnlyEmptiesTextsAndSetsTheChoices) {
    const QStringList entries = run(detFile({}));
    QStringList choices;
    int texts = 0;
    for (const QString& entry : entries) {
        if (entry.startsWith(QLatin1String("Memo"))) {
            EXPECT_TRUE(entry.endsWith(QLatin1Char('='))) << entry.toStdString();
            ++texts;
        } else {
            choices.append(entry);
        }
    }
    EXPECT_EQ(choices, (QStringList{"CBCPU=Intel", "CBDualCore=unchecked", "RBDomena=unchecked",
                                    "RBSkupina=checked", "CBDHCP=unchecked", "CBDHCP=unchecked"}));
    EXPECT_EQ(texts, 31); // 31 text fields
}

// What one value does, as the entries that name its control.
struct ValueCase {
    const char* name;
    const char* key;
    const char* value; // nullptr: the value is left out of the file
    const char* control;
    QStringList expected;
};

class ImportValueTest : public CoreTest, public ::testing::WithParamInterface<ValueCase> {};

// Matching control plus "=" keeps entries of a longer control name out. An empty expected list
// means the control is not set, which differs from being set to an empty text.
TEST_P(ImportValueTest, AppliesTheRule) {
    const ValueCase& c = GetParam();
    QStringList entries;
    for (const QString& entry : run(detFile(changed(c.key, c.value))))
        if (entry.startsWith(QString::fromLatin1(c.control) + QLatin1Char('=')))
            entries.append(entry);
    EXPECT_EQ(entries, c.expected);
}

// A date with or without leading zeros becomes 2007-03-15, while an absent, dotted or impossible
// date sets neither the picker nor the button. A disk interface counts only as exactly IDE, SCSI
// or USB, and the CPU is AMD only for exactly "AMD", otherwise Intel. DHCP is matched with its
// case too. An absent company empties its memo, and a value keeps everything after the first "=".
const ValueCase kValues[] = {
    {"buildDateWithZeros",
     "Build Date",
     "15.03.2007",
     "DatePickerSestaveno",
     {"DatePickerSestaveno=2007-03-15"}},
    {"buildDateWithoutZeros",
     "Build Date",
     "15.3.2007",
     "DatePickerSestaveno",
     {"DatePickerSestaveno=2007-03-15"}},
    {"buildDateButtonHidden",
     "Build Date",
     "1.1.2008",
     "BtnNastaveniSestaveni",
     {"BtnNastaveniSestaveni=set"}},
    {"buildDateAbsentKeepsPicker", "Build Date", nullptr, "DatePickerSestaveno", {}},
    {"buildDateAbsentKeepsButton", "Build Date", nullptr, "BtnNastaveniSestaveni", {}},
    {"buildDateDotsLeftOut", "Build Date", "..", "DatePickerSestaveno", {}},
    {"buildDateImpossibleLeftOut", "Build Date", "31.02.2007", "BtnNastaveniSestaveni", {}},
    {"diskIde", "1st Hard Drive Interface", "IDE", "CBKonektor1Harddisk", {"CBKonektor1Harddisk=IDE"}},
    {"diskScsi", "1st Hard Drive Interface", "SCSI", "CBKonektor1Harddisk", {"CBKonektor1Harddisk=SCSI"}},
    {"diskUsb", "1st Hard Drive Interface", "USB", "CBKonektor1Harddisk", {"CBKonektor1Harddisk=USB"}},
    {"diskSmallLetters", "1st Hard Drive Interface", "scsi", "CBKonektor1Harddisk", {}},
    {"disk1394", "1st Hard Drive Interface", "1394", "CBKonektor1Harddisk", {}},
    {"diskEmptyInterface", "1st Hard Drive Interface", "", "CBKonektor1Harddisk", {}},
    {"diskNoInterface", "1st Hard Drive Interface", nullptr, "CBKonektor1Harddisk", {}},
    {"diskTextBeforeInterface", "2nd Hard Drive", "40GB, X", "Memo2Harddisk", {"Memo2Harddisk=40GB, X"}},
    {"cpuAmd", "CPU", "AMD", "CBCPU", {"CBCPU=AMD"}},
    {"cpuSmallLetters", "CPU", "amd", "CBCPU", {"CBCPU=Intel"}},
    {"cpuOtherMaker", "CPU", "VIA", "CBCPU", {"CBCPU=Intel"}},
    {"cpuAbsent", "CPU", nullptr, "CBCPU", {"CBCPU=Intel"}},
    {"singleCore", "Core", nullptr, "CBDualCore", {"CBDualCore=unchecked"}},
    {"coreOtherText", "Core", "dual core", "CBDualCore", {"CBDualCore=unchecked"}},
    {"domainChosen", "Domain", "FIRMA", "RBDomena", {"RBDomena=checked"}},
    {"domainText", "Domain", "FIRMA", "MemoDomena", {"MemoDomena=FIRMA"}},
    {"groupWithDomain", "Domain", "FIRMA", "MemoSkupina", {"MemoSkupina=KANCELAR"}},
    {"workgroupChosen", "Domain", nullptr, "RBSkupina", {"RBSkupina=checked"}},
    {"workgroupNotChosenWithDomain", "Domain", "FIRMA", "RBSkupina", {"RBSkupina=unchecked"}},
    {"dhcp", "Address Assign", "DHCP", "CBDHCP", {"CBDHCP=checked", "CBDHCP=checked"}},
    {"dhcpSmallLetters", "Address Assign", "dhcp", "CBDHCP", {"CBDHCP=unchecked", "CBDHCP=unchecked"}},
    {"companyAbsentEmpties", "Company", nullptr, "MemoAdresaFirmy", {"MemoAdresaFirmy="}},
    {"commasAndSlashes",
     "Motherboard",
     "A/B, C\\D",
     "MemoZakladniDeskaJmeno",
     {"MemoZakladniDeskaJmeno=A/B, C\\D"}},
    {"valueWithEquals", "Printer", "HP=1", "MemoTiskarna", {"MemoTiskarna=HP=1"}},
    {"refusedOwnerNameImported", "Owner`s Name", "a/../b", "MemoMajitel", {"MemoMajitel=a/../b"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ImportValueTest, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

// A bad date only drops the date. The file is still accepted, the flag reports the drop, and later
// values such as the printer are imported.
TEST_F(HardwareListImportTest, InvalidBuildDateIsLeftOutAndTheRestImported) {
    const HardwareList::Import imported = HardwareList::readBytes(detFile(changed("Build Date", "..")));
    EXPECT_TRUE(imported.accepted);
    EXPECT_TRUE(imported.buildDateLeftOut);
    EXPECT_FALSE(imported.sets(*OwnerFields::byControl(QStringLiteral("DatePickerSestaveno"))));
    EXPECT_TRUE(ImportFixture::describe(imported).contains(QStringLiteral("MemoTiskarna=HP LaserJet 1020")));
}

// The second [Service Pack] section, with SP3, is ignored; the value from the first section is
// kept.
TEST_F(HardwareListImportTest, FirstOfTwiceGivenSectionWins) {
    const QByteArray bytes =
        "[Service Pack]\r\nService Pack=SP1\r\n\r\r\n[Service Pack]\r\nService Pack=SP3\r\n"
        "[Temp]\r\nTemp=35429929\r\n";
    EXPECT_TRUE(run(bytes).contains(QStringLiteral("MemoSP=SP1")));
}

// After a repeated detection the utility writes the network card twice,
// the chosen list item first.
TEST_F(HardwareListImportTest, NetworkCardGivenTwiceTakesTheFirst) {
    // The extra description is appended after the sample's card, so it is the second of the two.
    Values values = ImportFixture::complete();
    values.append({QStringLiteral("Network Card"), QStringLiteral("Second description")});
    EXPECT_TRUE(run(detFile(values))
                    .contains(QStringLiteral(
                        "MemoSitovaKarta=Marvell Yukon 88E8056 PCI-E Gigabit Ethernet Controller")));
}

// Bytes above 127 are decoded with the Windows code page, not as UTF-8, and give the expected
// accented name.
TEST_F(HardwareListImportTest, FileWrittenOnWindowsInItsCodePage) {
    const QByteArray bytes =
        "[Owner`s Name]\r\nOwner`s Name=Ji\xF8\xED \x8Atefan\r\n\r\r\n[Temp]\r\nTemp=35429929\r\n";
    EXPECT_TRUE(run(bytes).contains(QStringLiteral("MemoMajitel=Jiří Štefan")));
}

// The padding section fills the file to exactly maxFileSize. For a list of N bytes, the 11-byte
// head, maxFileSize - N - 13 letters, a 2-byte line end and the N bytes add up to maxFileSize. A
// file of the largest size is still read.
TEST_F(HardwareListImportTest, FileOfTheLargestSizeWithTagIsImported) {
    QByteArray bytes = detFile(changed("Printer", "P"));
    const QByteArray head = "[Padding]\r\n";
    bytes.prepend(head + QByteArray(HardwareList::maxFileSize - bytes.size() - head.size() - 2, 'x') +
                  "\r\n");
    ASSERT_EQ(bytes.size(), HardwareList::maxFileSize);
    EXPECT_TRUE(run(bytes).contains(QStringLiteral("MemoTiskarna=P")));
}

// readFile fails only when it cannot read. A missing file gives a successful result whose Import
// is refused.
TEST_F(HardwareListImportTest, FilesAreReadWholeOrNotAtAll) {
    const QString good = TestEnv::home() + QStringLiteral("/HWList_Jan.det");
    writeFileBytes(good, detFile(ImportFixture::complete()));
    const Result<HardwareList::Import> read = HardwareList::readFile(good);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->accepted);
    const Result<HardwareList::Import> missing =
        HardwareList::readFile(TestEnv::home() + QStringLiteral("/missing.det"));
    ASSERT_TRUE(missing) << "a missing file is refused, not unreadable";
    EXPECT_FALSE(missing->accepted);

    // maxFileSize semicolons before the tag-only list push the file past the limit, so it is not
    // read at all.
    const QString huge = TestEnv::home() + QStringLiteral("/huge.det");
    QByteArray bytes = detFile({});
    bytes.prepend(QByteArray(HardwareList::maxFileSize, ';'));
    writeFileBytes(huge, bytes);
    // A folder is told as such; a file larger than a list can be is no
    // system's error.
    const struct {
        QString path;
        int error;
    } unreadable[] = {{TestEnv::home(), EISDIR}, {huge, 0}};
    // The folder's message carries EISDIR and the oversized file's carries error 0, each built by
    // ErrorTexts from the path.
    for (const auto& c : unreadable) {
        const Result<HardwareList::Import> refused = HardwareList::readFile(c.path);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.failure().message(),
                  ErrorTexts::failure(ErrorTexts::FileNotRead, {c.path}, c.error).message());
    }
}

// Every key of the complete sample must have a mapping row. Domain and Address Assign are checked
// by name as well, since the sample leaves the domain button and the DHCP box unchecked.
TEST_F(HardwareListImportTest, MappingCoversEveryWrittenValue) {
    QStringList keys;
    for (const auto& row : HardwareList::mapping())
        keys.append(QString::fromLatin1(row.key));
    for (const auto& [key, value] : ImportFixture::complete())
        EXPECT_TRUE(keys.contains(key)) << key.toStdString();
    for (const char* key : {"Domain", "Address Assign"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
}

} // namespace
