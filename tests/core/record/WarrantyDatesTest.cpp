/*
 * Tests how per-slot warranty dates files are read and how each slot's status follows from them.
 * writeDates puts one dates file per slot into the data folder, with keys made from the slot's
 * english name. readWarrantyDates reads the slots in their table order. By default it stops at the
 * first bad date; in Skip mode it lists each bad slot and goes on. status compares a given day
 * with a slot's end date. Further tests cover erasing unused settings sections and warrantyStatus
 * on its own.
 */
#include "core/details/WarrantyDates.h"
#include "common/Folders.h"
#include "core/record/WarrantyStatus.h"
#include "support/core/CoreEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class WarrantyDatesTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The data folder must exist before writeDates can put files into it.
        ASSERT_TRUE(Folders::ensureFolder(Folders::dataFolder()));
    }
    // The dates are raw bytes, so a test can write a date that does not exist. The file name is
    // the owner name followed by the slot's warrantyFile name. The keys are the slot's english
    // name plus From and To, with CRLF line ends. The slot key must be known, because s is used
    // unchecked.
    void writeDates(const char* slot, const QByteArray& from, const QByteArray& to) {
        const ComponentSlot* s = findComponentSlot(slot);
        writeFileBytes(TestEnv::dataFolder() + "Jan" + s->warrantyFile(),
                       "[Warranty]\r\n" + QByteArray(s->english) + "From=" + from + "\r\n" +
                           QByteArray(s->english) + "To=" + to + "\r\n");
    }
    // Gives the slot's position in componentSlots() by pointer difference, the same index that
    // status and perSlot use. The key must name an existing slot.
    static int index(const char* key) { return int(findComponentSlot(key) - componentSlots().data()); }
};

// With today 14.12.2026, an end of 13.12 gives Expired, 14.12 gives LastDay and 15.12 gives Valid.
// Monitor has no file, so it gets no status at all.
TEST_F(WarrantyDatesTest, StatusFollowsEachSlotsOwnEndDate) {
    writeDates("ZakladniDeska", "1.1.2024", "13.12.2026");
    writeDates("GrafickaKarta", "1.1.2024", "14.12.2026");
    writeDates("CPU", "1.1.2024", "15.12.2026");
    const WarrantyDates dates = readWarrantyDates("Jan");
    const QDate today(2026, 12, 14);
    EXPECT_FALSE(dates.malformed);
    EXPECT_EQ(dates.status(index("ZakladniDeska"), today), WarrantyStatus::Expired);
    EXPECT_EQ(dates.status(index("GrafickaKarta"), today), WarrantyStatus::LastDay);
    EXPECT_EQ(dates.status(index("CPU"), today), WarrantyStatus::Valid);
    EXPECT_EQ(dates.status(index("Monitor"), today), std::nullopt);
    EXPECT_EQ(dates.perSlot[index("ZakladniDeska")].from, QDate(2024, 1, 1));
}

// 31.2.2008 is not a real day, so reading stops at CPU. ZakladniDeska comes before CPU and is
// fully read. CPU keeps its From date but gets no status. Monitor comes after CPU: its file is
// noted, but its dates are not read.
TEST_F(WarrantyDatesTest, MalformedDateStopsReadingAndLaterSlotsShowNothing) {
    writeDates("ZakladniDeska", "1.1.2024", "1.1.2027");
    writeDates("CPU", "1.1.2024", "31.2.2008");
    writeDates("Monitor", "1.1.2024", "1.1.2027");
    const WarrantyDates dates = readWarrantyDates("Jan");
    ASSERT_TRUE(dates.malformed);
    // The message quotes the text exactly as it was read.
    EXPECT_EQ(dates.malformed->message(), "'31.2.2008' není platné datum.");
    const QDate today(2026, 12, 14);
    EXPECT_EQ(dates.status(index("ZakladniDeska"), today), WarrantyStatus::Valid);
    EXPECT_EQ(dates.perSlot[index("CPU")].from, QDate(2024, 1, 1));
    EXPECT_EQ(dates.status(index("CPU"), today), std::nullopt);
    EXPECT_TRUE(dates.perSlot[index("Monitor")].hasFile);
    EXPECT_EQ(dates.status(index("Monitor"), today), std::nullopt);
}

// As an owner is opened: a slot without valid dates (a file emptied on a
// full disk, a hand edit, a file that cannot be read) goes without them,
// and every other slot is read as usual.
TEST_F(WarrantyDatesTest, SkippingMalformedDatesReadsTheOtherSlots) {
    // Three bad slots are set up: an empty CPU file, an impossible Monitor end date, and an
    // unreadable Case file.
    writeDates("ZakladniDeska", "1.1.2024", "1.1.2027");
    writeFileBytes(TestEnv::dataFolder() + "Jan_ZarukaCPU.ini", "");
    writeDates("Monitor", "1.1.2024", "31.2.2008");
    QDir().mkpath(TestEnv::dataFolder());
    // A link to /proc/self/mem gives a file that is there but cannot be read.
    ASSERT_TRUE(QFile::link("/proc/self/mem", TestEnv::dataFolder() + "Jan_ZarukaCase.ini"));
    writeDates("Zdroj", "1.1.2020", "1.1.2021");
    // In Skip mode, nothing is reported as malformed and stoppedAt stays -1. The bad slots appear
    // in skipped in slot-table order.
    const WarrantyDates dates = readWarrantyDates("Jan", MalformedDates::Skip);
    EXPECT_FALSE(dates.malformed);
    EXPECT_EQ(dates.stoppedAt, -1);
    EXPECT_EQ(dates.skipped, (std::vector<int>{index("CPU"), index("Monitor"), index("Case")}));
    const QDate today(2026, 12, 14);
    EXPECT_EQ(dates.status(index("ZakladniDeska"), today), WarrantyStatus::Valid);
    // Zdroj comes after all three bad slots and is still read: its end in 2021 gives Expired.
    EXPECT_EQ(dates.status(index("Zdroj"), today), WarrantyStatus::Expired);
    for (const char* key : {"CPU", "Monitor", "Case"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(dates.perSlot[index(key)].hasFile);
        // Monitor's From date of 1.1.2024 is valid, yet it is dropped with the rest: a slot keeps
        // both dates or neither.
        EXPECT_EQ(dates.perSlot[index(key)].from, std::nullopt) << "no half-read dates";
        EXPECT_EQ(dates.status(index(key), today), std::nullopt);
    }
}

// A missing To key is read as empty text, so the message quotes an empty date.
TEST_F(WarrantyDatesTest, MissingKeyIsMalformed) {
    writeFileBytes(TestEnv::dataFolder() + "Jan_ZarukaCase.ini", "[Warranty]\r\nCaseFrom=1.1.2024\r\n");
    const WarrantyDates dates = readWarrantyDates("Jan");
    ASSERT_TRUE(dates.malformed);
    EXPECT_EQ(dates.malformed->message(), "'' není platné datum.");
}

// Only the WeekNumbers and TodayCircle sections are removed. The Warranty and NoWarranty sections
// keep their order. A file without such sections is left byte for byte, and no settings file is
// made for a slot that has none.
TEST_F(WarrantyDatesTest, EraseUnusedSectionsKeepsTheRest) {
    const QString path = TestEnv::dataFolder() + "Jan_SettingsCPU.ini";
    writeFileBytes(path, "[WarrantyCPU]\r\nValue=3\r\n[WeekNumbersCPU]\r\nChecked=1\r\n[NoWarrantyCPU]\r\n"
                         "Checked=0\r\n[TodayCircleCPU]\r\nChecked=0\r\n");
    const QString other = TestEnv::dataFolder() + "Jan_SettingsMonitor.ini";
    writeFileBytes(other, "[WarrantyMonitor]\r\nValue=1\r\n");
    ASSERT_TRUE(eraseUnusedWarrantySections("Jan"));
    EXPECT_EQ(readFileBytes(path), "[WarrantyCPU]\r\nValue=3\r\n[NoWarrantyCPU]\r\nChecked=0\r\n");
    EXPECT_EQ(readFileBytes(other), "[WarrantyMonitor]\r\nValue=1\r\n");
    EXPECT_FALSE(QFileInfo::exists(TestEnv::dataFolder() + "Jan_SettingsCase.ini"));
}

// A day before the end gives Valid, the end day gives LastDay, and any later day gives Expired.
// The last case shows that only the end date counts, months ahead.
TEST(WarrantyStatus, ComparesTodayWithTheEndDate) {
    const QDate end(2026, 12, 31);
    EXPECT_EQ(warrantyStatus(QDate(2026, 12, 30), end), WarrantyStatus::Valid);
    EXPECT_EQ(warrantyStatus(QDate(2026, 12, 31), end), WarrantyStatus::LastDay);
    EXPECT_EQ(warrantyStatus(QDate(2027, 1, 1), end), WarrantyStatus::Expired);
    EXPECT_EQ(warrantyStatus(QDate(2026, 2, 1), QDate(2026, 10, 1)), WarrantyStatus::Valid);
}

} // namespace
