/*
 * Tests the warranty settings, dates and serial files of one slot through WarrantyFiles. These
 * are: the end-date rule, reading settings with defaults and limits, the exact bytes written,
 * in-place updates, and saving both files as one change. A file that is there but cannot be read
 * blocks every change, and unusable owner names are refused. The fixture's path builds
 * owner-prefixed names in the data folder. stepFailure returns the message of a failed Status, and
 * an empty string when the call succeeded.
 */
#include "core/details/WarrantyFiles.h"
#include "common/ErrorTexts.h"
#include "common/FileMessages.h"
#include "common/Folders.h"
#include "core/record/ComponentSlot.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/StepFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>

namespace {

class WarrantyFilesTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The data folder must exist for the writes that follow.
        ASSERT_TRUE(Folders::ensureFolder(Folders::dataFolder()));
    }
    // The key must name an existing slot, because the pointer is dereferenced unchecked.
    static const ComponentSlot& slot(const char* key) { return *findComponentSlot(QLatin1String(key)); }
    static QString path(const QString& suffix) { return TestEnv::dataFolder() + "Jan" + suffix; }
};

struct EndCase {
    QDate start;
    int years;
    QDate end;
};

// Whole years are added to the start date. 29.2.2024 plus 2 years gives 28.2.2026, the last day of
// February in a year without a leap day. Plus 4 years lands on 29.2.2028, and 0 years returns the
// start unchanged.
TEST_F(WarrantyFilesTest, EndDateAddsWholeYears) {
    const EndCase cases[] = {
        {{2024, 2, 29}, 2, {2026, 2, 28}}, // no 29 February there: the month's last day
        {{2024, 2, 29}, 4, {2028, 2, 29}}, {{2026, 12, 31}, 0, {2026, 12, 31}},
        {{2007, 3, 5}, 50, {2057, 3, 5}},  {{2026, 12, 31}, 1, {2027, 12, 31}},
    };
    for (const EndCase& c : cases)
        EXPECT_EQ(WarrantyFiles::endDate(c.start, c.years), c.end) << c.start.toString().toStdString();
}

struct SettingsCase {
    const char* name;
    // A null bytes value means the case starts without a settings file.
    const char* bytes; // nullptr: no file
    bool noWarranty;
    bool remember;
    int period;
};

// With no usable value, the defaults are noWarranty true, remember false and period 2. Value is
// clamped to 0..50, so 99 gives 50 and -3 gives 0. Text that is not a number, or is empty, falls
// back to 2. Sections named for another slot are ignored.
TEST_F(WarrantyFilesTest, SettingsReadWithDefaultsAndLimits) {
    const SettingsCase cases[] = {
        {"no file", nullptr, true, false, 2},
        {"written",
         "[WarrantyCPU]\r\nValue=7\r\n[NoWarrantyCPU]\r\nChecked=0\r\n[RememberWarrantyCPU]\r\nChecked=1\r\n",
         false, true, 7},
        {"above range", "[WarrantyCPU]\r\nValue=99\r\n", true, false, 50},
        {"below range", "[WarrantyCPU]\r\nValue=-3\r\n", true, false, 0},
        {"not a number", "[WarrantyCPU]\r\nValue=abc\r\n", true, false, 2},
        {"empty value", "[WarrantyCPU]\r\nValue=\r\n", true, false, 2},
        {"other slot's sections", "[WarrantyMonitor]\r\nValue=9\r\n[NoWarrantyMonitor]\r\nChecked=0\r\n",
         true, false, 2},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed before each case so one case's file cannot carry into the next.
        QFile::remove(path("_SettingsCPU.ini"));
        if (c.bytes)
            writeFileBytes(path("_SettingsCPU.ini"), c.bytes);
        const WarrantyFiles::Settings s = WarrantyFiles::readSettings("Jan", slot("CPU"));
        EXPECT_EQ(s.noWarranty, c.noWarranty);
        EXPECT_EQ(s.remember, c.remember);
        EXPECT_EQ(s.period, c.period);
    }
}

TEST_F(WarrantyFilesTest, SavedFilesHaveTheirByteForms) {
    // The arguments are period, remember, from and to. NoWarranty is written as Checked=0. Dates
    // are written as D.M.YYYY without leading zeros. The dates keys use the slot's english name,
    // so 1Pamet gets 1MemoryFrom.
    ASSERT_TRUE(WarrantyFiles::saveWarranty("Jan", slot("1Pamet"), 3, true, {2007, 3, 5}, {2010, 3, 5}));
    EXPECT_EQ(readFileBytes(path("_Settings1Pamet.ini")),
              "[Warranty1Pamet]\r\nValue=3\r\n[NoWarranty1Pamet]\r\nChecked=0\r\n[RememberWarranty1Pamet]\r\n"
              "Checked=1\r\n");
    EXPECT_EQ(readFileBytes(path("_Zaruka1Pamet.ini")),
              "[Warranty]\r\n1MemoryFrom=5.3.2007\r\n1MemoryTo=5.3.2010\r\n");

    // A period of 0 with equal start and end dates is stored like any other.
    ASSERT_TRUE(
        WarrantyFiles::saveWarranty("Jan", slot("SitovaKarta"), 0, false, {2026, 12, 14}, {2026, 12, 14}));
    EXPECT_EQ(readFileBytes(path("_ZarukaSitovaKarta.ini")),
              "[Warranty]\r\nNetworkCardFrom=14.12.2026\r\nNetworkCardTo=14.12.2026\r\n");
}

// An existing unrelated section stays where it is. Existing sections and keys get their new values
// in place, and a missing section or key is appended at the end. In the dates file, CPUTo is
// updated where it stands, Note is kept, and CPUFrom is added last.
TEST_F(WarrantyFilesTest, SavingKeepsOtherContentAndUpdatesInPlace) {
    writeFileBytes(path("_SettingsCPU.ini"),
                   "[Other]\r\nx=1\r\n[RememberWarrantyCPU]\r\nChecked=1\r\n[WarrantyCPU]\r\nValue=9\r\n");
    writeFileBytes(path("_ZarukaCPU.ini"), "[Warranty]\r\nCPUTo=1.1.2000\r\nNote=kept\r\n");
    ASSERT_TRUE(WarrantyFiles::saveWarranty("Jan", slot("CPU"), 2, false, {2024, 2, 29}, {2026, 2, 28}));
    EXPECT_EQ(readFileBytes(path("_SettingsCPU.ini")),
              "[Other]\r\nx=1\r\n[RememberWarrantyCPU]\r\nChecked=0\r\n[WarrantyCPU]\r\nValue=2\r\n"
              "[NoWarrantyCPU]\r\nChecked=0\r\n");
    EXPECT_EQ(readFileBytes(path("_ZarukaCPU.ini")),
              "[Warranty]\r\nCPUTo=28.2.2026\r\nNote=kept\r\nCPUFrom=29.2.2024\r\n");
}

// Both files are one change: a dates file that cannot be written leaves the
// settings file as it was too (here: not there).
TEST_F(WarrantyFilesTest, DatesFileThatCannotBeWrittenLeavesBothAsTheyWere) {
    // A dates file longer than the disk takes, after a short settings file.
    const QByteArray dates =
        "[Warranty]\r\nCPUFrom=1.1.2020\r\nCPUTo=1.1.2022\r\nNote=" + QByteArray(200, 'x');
    // The dates file already holds more than 200 bytes, so rewriting it cannot fit under the limit
    // set below.
    writeFileBytes(path("_ZarukaCPU.ini"), dates);
    QString message;
    {
        // The 160-byte limit holds only inside this block, so the checks below read files without
        // it.
        FileSizeLimit fullDisk(160);
        message = stepFailure([] {
            return WarrantyFiles::saveWarranty("Jan", slot("CPU"), 2, false, {2024, 1, 1}, {2026, 1, 1});
        });
    }
    // The size limit stands for the full disk; the write meets EFBIG.
    EXPECT_EQ(message, FileMessages::notWritten(path("_ZarukaCPU.ini"), EFBIG).message());
    // The settings file was absent before the save and is still absent, even though its short
    // content would have fit under the limit.
    EXPECT_FALSE(QFileInfo::exists(path("_SettingsCPU.ini")));
    // The dates file keeps its old bytes exactly.
    EXPECT_EQ(readFileBytes(path("_ZarukaCPU.ini")), dates);
}

// Storing or deleting a warranty touches neither file while one of them is
// there but cannot be read: what it holds was never shown.
TEST_F(WarrantyFilesTest, UnreadableFileStopsSavingAndRemoving) {
    const QByteArray held = "[Warranty]\r\nCPUFrom=1.1.2020\r\nCPUTo=1.1.2022\r\n";
    // Each of the two files is made unreadable in turn. Both saving and removing must then fail
    // without touching the other file.
    for (const char* unreadable : {"_ZarukaCPU.ini", "_SettingsCPU.ini"}) {
        const char* other =
            QByteArray(unreadable) == "_ZarukaCPU.ini" ? "_SettingsCPU.ini" : "_ZarukaCPU.ini";
        const std::function<Status()> changes[] = {
            [&] {
                return WarrantyFiles::saveWarranty("Jan", slot("CPU"), 2, false, {2024, 1, 1}, {2026, 1, 1});
            },
            [&] { return WarrantyFiles::removeWarranty("Jan", slot("CPU")); }};
        for (const auto& change : changes) {
            SCOPED_TRACE(unreadable);
            // The folder is cleared on each round so files from the previous round do not count.
            QDir(TestEnv::dataFolder()).removeRecursively();
            QDir().mkpath(TestEnv::dataFolder());
            ASSERT_TRUE(QFile::link("/proc/self/mem", path(unreadable)));
            writeFileBytes(path(other), held);
            // The message names the unreadable file.
            EXPECT_EQ(stepFailure(change), FileMessages::notReadNotWritten(path(unreadable)).message());
            // The link itself is still there, neither replaced nor deleted.
            EXPECT_EQ(QFileInfo(path(unreadable)).symLinkTarget(), "/proc/self/mem");
            EXPECT_EQ(readFileBytes(path(other)), held);
        }
    }
}

// The window shows an unreadable serial number as an empty field; storing
// that field, empty or typed, neither deletes nor replaces the file.
TEST_F(WarrantyFilesTest, UnreadableSerialIsNeitherWrittenNorDeleted) {
    // Empty text would normally delete the serial file, and typed text would replace it. Here both
    // must fail.
    for (const QString& text : {QString(), QStringLiteral("SN-2")}) {
        SCOPED_TRACE(text.toStdString());
        QDir(TestEnv::dataFolder()).removeRecursively();
        QDir().mkpath(TestEnv::dataFolder());
        ASSERT_TRUE(QFile::link("/proc/self/mem", path("_SNCPU.ext")));
        EXPECT_EQ(stepFailure([&] { return WarrantyFiles::saveSerial("Jan", slot("CPU"), text); }),
                  FileMessages::notReadNotWritten(path("_SNCPU.ext")).message());
        EXPECT_EQ(QFileInfo(path("_SNCPU.ext")).symLinkTarget(), "/proc/self/mem");
    }
}

// Removing deletes the dates and settings files but leaves the serial file.
TEST_F(WarrantyFilesTest, RemoveDeletesBothAndSkipsMissingFiles) {
    writeFileBytes(path("_ZarukaCase.ini"), "x");
    writeFileBytes(path("_SettingsCase.ini"), "x");
    writeFileBytes(path("_SNCase.ext"), "keep");
    ASSERT_TRUE(WarrantyFiles::removeWarranty("Jan", slot("Case")));
    EXPECT_FALSE(QFileInfo::exists(path("_ZarukaCase.ini")));
    EXPECT_FALSE(QFileInfo::exists(path("_SettingsCase.ini")));
    EXPECT_TRUE(QFileInfo::exists(path("_SNCase.ext")));
    // A second removal, with the files already gone, still succeeds: the empty message means no
    // failure.
    EXPECT_EQ(stepFailure([] { return WarrantyFiles::removeWarranty("Jan", slot("Case")); }), "");
}

struct SerialCase {
    const char* name;
    QString field;
    // Empty bytes mean the serial file must be gone after saving.
    QByteArray bytes; // empty: no file afterwards
};

// Line breaks are stored as CRLF and text as UTF-8. Blanks are kept as typed, and only empty text
// deletes the file. readSerial turns CRLF back into a plain line break, so the text read back
// equals the field.
TEST_F(WarrantyFilesTest, SerialStoredAsTheFieldHoldsItAndReadBack) {
    const SerialCase cases[] = {
        {"one line", "ABC-123", "ABC-123"},
        {"two lines", "A1\nB2", "A1\r\nB2"},
        {"blanks", "   ", "   "},
        {"a single line break", "\n", "\r\n"},
        {"diacritics", QStringLiteral("Číslo ž"), "\xC4\x8C\xC3\xADslo \xC5\xBE"},
        {"empty deletes", "", ""},
    };
    for (const SerialCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An old file is written first in each case, so both overwriting and deleting are checked.
        writeFileBytes(path("_SNMonitor.ext"), "old");
        ASSERT_TRUE(WarrantyFiles::saveSerial("Jan", slot("Monitor"), c.field));
        if (c.bytes.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(path("_SNMonitor.ext")));
            EXPECT_FALSE(WarrantyFiles::readSerial("Jan", slot("Monitor")).present);
        } else {
            EXPECT_EQ(readFileBytes(path("_SNMonitor.ext")), c.bytes);
            const DetailFile::Stored read = WarrantyFiles::readSerial("Jan", slot("Monitor"));
            EXPECT_TRUE(read.present);
            EXPECT_EQ(read.text, c.field);
        }
    }
}

TEST_F(WarrantyFilesTest, UnsafeOwnerTouchesNothing) {
    // A parent-folder part, an empty name and a colon are all refused by every one of the three
    // changing calls. The message has the owner name filled in.
    for (const QString& owner : {QStringLiteral("../Jan"), QStringLiteral(""), QStringLiteral("a:b")}) {
        SCOPED_TRACE(owner.toStdString());
        const QString refused = ErrorTexts::text("ErrorOwnerNameNotUsable").arg(owner);
        EXPECT_EQ(
            stepFailure([&] {
                return WarrantyFiles::saveWarranty(owner, slot("CPU"), 2, false, {2024, 1, 1}, {2026, 1, 1});
            }),
            refused);
        EXPECT_EQ(stepFailure([&] { return WarrantyFiles::saveSerial(owner, slot("CPU"), "x"); }), refused);
        EXPECT_EQ(stepFailure([&] { return WarrantyFiles::removeWarranty(owner, slot("CPU")); }), refused);
    }
    // No path under the test root contains CPU, so nothing was created for any refused owner.
    EXPECT_TRUE(snapshotTree(TestEnv::root()).keys().filter("CPU").isEmpty());
}

} // namespace
