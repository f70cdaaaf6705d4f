/*
 * Tests the hardware-list import: HardwareList::planBytes turns a file's bytes into a Plan, with
 * an accepted flag and a list of ImportSteps. run() applies each step to a RecordingTarget, which
 * records every control call as a string such as "setText Control=value". Files without the exact
 * tag in its own [Temp] section are refused and get no steps. Accepted files set the controls in a
 * fixed order, with rules of their own for the build date, disk interfaces, processor maker, core
 * count, domain and DHCP. The files are built by detFile from ImportFixture::complete(), and
 * changed() varies one key of that list.
 */
#include "core/HardwareList.h"
#include "support/core/CoreEnvironment.h"
#include "support/import/ImportFixture.h"

#include <QRandomGenerator>

namespace {

using ImportFixture::detFile;
using ImportFixture::RecordingTarget;
using ImportFixture::Values;

// Applies the plan's steps in order, so the returned list keeps both the order and any repeats of
// control calls; a refused plan has no steps and gives an empty list.
QStringList run(const QByteArray& bytes) {
    const HardwareList::Plan plan = HardwareList::planBytes(bytes);
    RecordingTarget target;
    for (const ImportStep& step : plan.steps)
        step.applyTo(target);
    return target.calls;
}

// The value of one key changed in (or added to, or removed from) the complete file.
Values changed(const char* key, const char* value) {
    // Starts from the complete value list and edits only the first entry whose key matches; a key
    // that is not there is appended at the end, unless value is nullptr, in which case the list
    // comes back unchanged.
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

class ImportPlanTest : public CoreTest {};

// A file of another format changes nothing.
struct RefusedCase {
    // Used as the test name suffix, so it may hold only letters, digits and underscores, as gtest
    // requires.
    const char* name;
    QByteArray bytes;
};

class ImportRefusedTest : public CoreTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ImportRefusedTest, ChangesNothing) {
    const HardwareList::Plan plan = HardwareList::planBytes(GetParam().bytes);
    // Refusal means both things at once: not accepted and no steps, so a refused file cannot
    // change any control.
    EXPECT_FALSE(plan.accepted);
    EXPECT_TRUE(plan.steps.isEmpty());
}

QByteArray garbage(int size) {
    QByteArray bytes(size, '\0');
    // The fixed seed 42 makes the garbage the same on every run, so a failure can be reproduced.
    QRandomGenerator random(42);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Each case misses the tag in a different way: no bytes at all, text or binary data with no
// sections, a tag key outside a [Temp] section, a tag one digit off, an empty tag or one digit
// longer, and a large file with no tag.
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

// The generator turns each case's name into the test's name, e.g.
// Cases/ImportRefusedTest.ChangesNothing/emptyTag.
INSTANTIATE_TEST_SUITE_P(Cases, ImportRefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportPlanTest, CompleteFileSetsEveryControlInOrder) {
    // The exact 40 calls, in order. The rules show in the choices: the interface IDE gives item 0,
    // SCSI gives 3 and USB gives 4, and a build date sets the picker and hides the settings
    // button.
    const QStringList expected = {
        "setText MemoMajitel=Jan Novák",
        "setText MemoAdresaFirmy=Novák a syn, s.r.o.",
        "setText MemoSP=SP2",
        "setDate DatePickerSestaveno=2007-03-15",
        "setVisible BtnNastaveniSestaveni=0",
        "setText MemoOSSerial=ABCDE-FGHIJ-KLMNO-PQRST-UVWXY",
        "setText MemoZakladniDeskaJmeno=ASUSTeK Computer INC. P5B-Deluxe",
        "setText MemoZakladniDeskaBIOS=ASUS - 6000814 v1.4",
        "setText MemoGrafikaJmeno=NVIDIA GeForce 7600 GS",
        "setText MemoGrafikaVerze=6.14.11.6921",
        "setText MemoCDDVD1Jmeno=PLEXTOR DVDR PX-760A",
        "setText MemoCDDVD1FW=1.07",
        "setText MemoCDDVD2Jmeno=LITE-ON DVD SOHD-16P9S",
        "setText MemoCDDVD2FW=FS0C",
        "setText Memo1Harddisk=250GB, WDC WD2500KS-00MJB0",
        "selectItem CBKonektor1Harddisk=0",
        "setText Memo2Harddisk=80GB, ST380011A",
        "selectItem CBKonektor2Harddisk=3",
        "setText Memo3Harddisk=4009754624 bytes, USB Flash Disk",
        "selectItem CBKonektor3Harddisk=4",
        "setText Memo4Harddisk=500GB, SAMSUNG HD501LJ",
        "selectItem CBCPU=1",
        "setChecked CBDualCore=1",
        "setText MemoCPUFrekvence=2.400",
        "setText MemoCPUTyp=Intel(R) Core(TM)2 CPU 6600 @ 2.40GHz",
        "setText MemoNazevPocitace=UCTARNA-PC",
        "setText MemoDomena=",
        "setChecked RBSkupina=1",
        "setText MemoSkupina=KANCELAR",
        "setText MemoSitovaKarta=Marvell Yukon 88E8056 PCI-E Gigabit Ethernet Controller",
        "setText MemoMAC=00-1A-92-3B-4C-5D",
        "setText MemoIPAdresa=192.168.1.20",
        "setText MemoMaska=255.255.255.0",
        "setChecked CBDHCP=0",
        "setText Memo1Pamet=1GB",
        "setText Memo2Pamet=1GB",
        "setText Memo3Pamet=512MB",
        "setText Memo4Pamet=512MB",
        "setText MemoMonitor=Plug and Play Monitor",
        "setText MemoTiskarna=HP LaserJet 1020",
    };
    EXPECT_EQ(run(detFile(ImportFixture::complete())), expected);
}

TEST_F(ImportPlanTest, TagOnlyEmptiesTextsAndSetsTheChoices) {
    // detFile({}) writes only the tag, so every text control must be set to empty, and only the
    // choice controls get any other call.
    const QStringList calls = run(detFile({}));
    QStringList choices;
    for (const QString& call : calls) {
        if (call.startsWith(QLatin1String("setText")))
            EXPECT_TRUE(call.endsWith(QLatin1Char('='))) << call.toStdString();
        else
            choices.append(call);
    }
    // With no values the choices fall to their defaults: CPU item 1, single core, workgroup
    // chosen, DHCP off.
    EXPECT_EQ(choices, (QStringList{"selectItem CBCPU=1", "setChecked CBDualCore=0", "setChecked RBSkupina=1",
                                    "setChecked CBDHCP=0"}));
    // The complete file's 40 calls less the date, the button and the three disk interfaces leave
    // 31 texts and four choices, so none of those five calls may appear here.
    EXPECT_EQ(calls.size(), 31 + 4); // 31 text controls
}

// What one value does, as the calls that mention its control.
struct ValueCase {
    const char* name;
    const char* key;
    const char* value; // nullptr: the value is left out of the file
    const char* control;
    // Every call that names the control, in order; an empty list means that the value produces no
    // call for that control.
    QStringList expected;
};

class ImportValueTest : public CoreTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ImportValueTest, AppliesTheRule) {
    const ValueCase& c = GetParam();
    QStringList calls;
    // Keeps only the calls whose text after the first space starts with the control name followed
    // by '=', so the call keyword is skipped and a longer control name with the same start does
    // not match.
    for (const QString& call : run(detFile(changed(c.key, c.value))))
        if (call.section(QLatin1Char(' '), 1).startsWith(QString::fromLatin1(c.control) + QLatin1Char('=')))
            calls.append(call);
    EXPECT_EQ(calls, c.expected);
}

// The cases show these rules: a date parses with or without leading zeros, and an impossible or
// dotted date drops both date calls. Interfaces match only as the exact uppercase IDE, SCSI or
// USB. The CPU gets item 0 only for the exact text AMD and item 1 otherwise, even when absent.
// DHCP is always unchecked first and then checked only for the exact text DHCP. A domain checks
// RBDomena but leaves the group text as it was. Values keep commas, slashes, backslashes and '='
// as written.
const ValueCase kValues[] = {
    {"buildDateWithZeros",
     "Build Date",
     "15.03.2007",
     "DatePickerSestaveno",
     {"setDate DatePickerSestaveno=2007-03-15"}},
    {"buildDateWithoutZeros",
     "Build Date",
     "15.3.2007",
     "DatePickerSestaveno",
     {"setDate DatePickerSestaveno=2007-03-15"}},
    {"buildDateButtonHidden",
     "Build Date",
     "1.1.2008",
     "BtnNastaveniSestaveni",
     {"setVisible BtnNastaveniSestaveni=0"}},
    {"buildDateAbsentKeepsPicker", "Build Date", nullptr, "DatePickerSestaveno", {}},
    {"buildDateAbsentKeepsButton", "Build Date", nullptr, "BtnNastaveniSestaveni", {}},
    {"buildDateDotsLeftOut", "Build Date", "..", "DatePickerSestaveno", {}},
    {"buildDateImpossibleLeftOut", "Build Date", "31.02.2007", "BtnNastaveniSestaveni", {}},
    {"diskIde",
     "1st Hard Drive Interface",
     "IDE",
     "CBKonektor1Harddisk",
     {"selectItem CBKonektor1Harddisk=0"}},
    {"diskScsi",
     "1st Hard Drive Interface",
     "SCSI",
     "CBKonektor1Harddisk",
     {"selectItem CBKonektor1Harddisk=3"}},
    {"diskUsb",
     "1st Hard Drive Interface",
     "USB",
     "CBKonektor1Harddisk",
     {"selectItem CBKonektor1Harddisk=4"}},
    {"diskSmallLetters", "1st Hard Drive Interface", "scsi", "CBKonektor1Harddisk", {}},
    {"disk1394", "1st Hard Drive Interface", "1394", "CBKonektor1Harddisk", {}},
    {"diskEmptyInterface", "1st Hard Drive Interface", "", "CBKonektor1Harddisk", {}},
    {"diskNoInterface", "1st Hard Drive Interface", nullptr, "CBKonektor1Harddisk", {}},
    {"diskTextBeforeInterface",
     "2nd Hard Drive",
     "40GB, X",
     "Memo2Harddisk",
     {"setText Memo2Harddisk=40GB, X"}},
    {"cpuAmd", "CPU", "AMD", "CBCPU", {"selectItem CBCPU=0"}},
    {"cpuSmallLetters", "CPU", "amd", "CBCPU", {"selectItem CBCPU=1"}},
    {"cpuOtherMaker", "CPU", "VIA", "CBCPU", {"selectItem CBCPU=1"}},
    {"cpuAbsent", "CPU", nullptr, "CBCPU", {"selectItem CBCPU=1"}},
    {"singleCore", "Core", nullptr, "CBDualCore", {"setChecked CBDualCore=0"}},
    {"coreOtherText", "Core", "dual core", "CBDualCore", {"setChecked CBDualCore=0"}},
    {"domainChosen", "Domain", "FIRMA", "RBDomena", {"setChecked RBDomena=1"}},
    {"domainText", "Domain", "FIRMA", "MemoDomena", {"setText MemoDomena=FIRMA"}},
    {"groupWithDomain", "Domain", "FIRMA", "MemoSkupina", {"setText MemoSkupina=KANCELAR"}},
    {"workgroupChosen", "Domain", nullptr, "RBSkupina", {"setChecked RBSkupina=1"}},
    {"dhcp", "Address Assign", "DHCP", "CBDHCP", {"setChecked CBDHCP=0", "setChecked CBDHCP=1"}},
    {"dhcpSmallLetters", "Address Assign", "dhcp", "CBDHCP", {"setChecked CBDHCP=0"}},
    {"companyAbsentEmpties", "Company", nullptr, "MemoAdresaFirmy", {"setText MemoAdresaFirmy="}},
    {"commasAndSlashes",
     "Motherboard",
     "A/B, C\\D",
     "MemoZakladniDeskaJmeno",
     {"setText MemoZakladniDeskaJmeno=A/B, C\\D"}},
    {"valueWithEquals", "Printer", "HP=1", "MemoTiskarna", {"setText MemoTiskarna=HP=1"}},
    {"refusedOwnerNameImported", "Owner`s Name", "a/../b", "MemoMajitel", {"setText MemoMajitel=a/../b"}},
};

// Same naming scheme as the refused suite, so each row appears as
// Cases/ImportValueTest.AppliesTheRule/<name>.
INSTANTIATE_TEST_SUITE_P(Cases, ImportValueTest, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportPlanTest, InvalidBuildDateIsLeftOutAndTheRestImported) {
    // Two dots cannot be read as a date; the plan is still accepted and only flags
    // buildDateLeftOut, and other values such as the printer are still set.
    const auto plan = HardwareList::planBytes(detFile(changed("Build Date", "..")));
    EXPECT_TRUE(plan.accepted);
    EXPECT_TRUE(plan.buildDateLeftOut);
    RecordingTarget target;
    for (const ImportStep& step : plan.steps)
        step.applyTo(target);
    EXPECT_TRUE(target.calls.contains(QStringLiteral("setText MemoTiskarna=HP LaserJet 1020")));
}

TEST_F(ImportPlanTest, FirstOfTwiceGivenSectionWins) {
    // Both sections carry the same key: the first gives SP1, and the SP3 of the second must not
    // replace it.
    const QByteArray bytes =
        "[Service Pack]\r\nService Pack=SP1\r\n\r\r\n[Service Pack]\r\nService Pack=SP3\r\n"
        "[Temp]\r\nTemp=35429929\r\n";
    EXPECT_TRUE(run(bytes).contains(QStringLiteral("setText MemoSP=SP1")));
}

// After a repeated detection the utility writes the network card twice,
// the chosen list item first.
TEST_F(ImportPlanTest, NetworkCardGivenTwiceTakesTheFirst) {
    Values values = ImportFixture::complete();
    // The duplicate is appended after the complete file's own Network Card entry, so the first
    // occurrence holds the original description.
    values.append({QStringLiteral("Network Card"), QStringLiteral("Second description")});
    EXPECT_TRUE(run(detFile(values))
                    .contains(QStringLiteral(
                        "setText MemoSitovaKarta=Marvell Yukon 88E8056 PCI-E Gigabit Ethernet Controller")));
}

TEST_F(ImportPlanTest, FileWrittenOnWindowsInItsCodePage) {
    // The owner name's bytes are not valid UTF-8; the expected text is how they read in the
    // Windows code page.
    const QByteArray bytes =
        "[Owner`s Name]\r\nOwner`s Name=Ji\xF8\xED \x8Atefan\r\n\r\r\n[Temp]\r\nTemp=35429929\r\n";
    EXPECT_TRUE(run(bytes).contains(QStringLiteral("setText MemoMajitel=Jiří Štefan")));
}

TEST_F(ImportPlanTest, LargeFileWithTagIsImported) {
    QByteArray bytes = detFile(changed("Printer", "P"));
    // Ten megabytes of padding go before the real sections; in planBytes size alone refuses
    // nothing, as tenMegabytesWithoutTag fails only for the missing tag.
    bytes.prepend("[Padding]\r\n" + QByteArray(10 * 1024 * 1024, 'x') + "\r\n");
    EXPECT_TRUE(run(bytes).contains(QStringLiteral("setText MemoTiskarna=P")));
}

TEST_F(ImportPlanTest, FilesAreReadWholeOrNotAtAll) {
    // planFile reads from disk: a readable file is accepted, and a missing path or a folder gives
    // a refused plan.
    const QString good = TestEnv::home() + QStringLiteral("/HWList_Jan.det");
    writeFileBytes(good, detFile(ImportFixture::complete()));
    EXPECT_TRUE(HardwareList::planFile(good).accepted);
    EXPECT_FALSE(HardwareList::planFile(TestEnv::home() + QStringLiteral("/missing.det")).accepted);
    EXPECT_FALSE(HardwareList::planFile(TestEnv::home()).accepted); // a folder

    const QString huge = TestEnv::home() + QStringLiteral("/huge.det");
    QByteArray bytes = detFile({});
    // maxFileSize bytes of padding plus the tag make the file larger than maxFileSize, so planFile
    // must refuse it even though the tag is there.
    bytes.prepend(QByteArray(HardwareList::maxFileSize, ';'));
    writeFileBytes(huge, bytes);
    EXPECT_FALSE(HardwareList::planFile(huge).accepted);
}

TEST_F(ImportPlanTest, MappingCoversEveryWrittenValue) {
    QStringList keys;
    // Every key the complete file writes must have a mapping row.
    for (const auto& row : HardwareList::mapping())
        keys.append(QString::fromLatin1(row.key));
    for (const auto& [key, value] : ImportFixture::complete())
        EXPECT_TRUE(keys.contains(key)) << key.toStdString();
    // Domain and Address Assign are checked on their own, since the complete file's calls leave
    // the domain empty and DHCP off.
    for (const char* key : {"Domain", "Address Assign"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
}

} // namespace
