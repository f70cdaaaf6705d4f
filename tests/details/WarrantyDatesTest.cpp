/*
 * Checks how per-slot warranty date files are read and how unused warranty sections are erased,
 * using files written straight into the test data folder for the owner "Jan". The fixture writes
 * one slot's From and To keys; readWarrantyDates gives a per-slot record and one error text, and
 * status compares a slot's end date with a given day.
 */
#include "details/WarrantyDates.h"
#include "common/Folders.h"
#include "support/TestEnvironment.h"

namespace {

class WarrantyDatesTest : public TessaroTest {
protected:
    void SetUp() override {
        TessaroTest::SetUp();
        // Makes sure the data folder exists before any test writes into it.
        Folders::ensureFolder(Folders::dataFolder());
    }
    void writeDates(const char* slot, const QByteArray& from, const QByteArray& to) {
        const ComponentSlot* s = findComponentSlot(slot);
        // Each key is the slot's english name plus From or To, with CRLF line ends.
        writeFileBytes(TestEnv::dataFolder() + "Jan" + s->warrantyFile(),
                       "[Warranty]\r\n" + QByteArray(s->english) + "From=" + from + "\r\n" +
                           QByteArray(s->english) + "To=" + to + "\r\n");
    }
    // Pointer difference from the start of componentSlots(), the index that status and perSlot
    // take.
    static int index(const char* key) { return int(findComponentSlot(key) - componentSlots().data()); }
};

TEST_F(WarrantyDatesTest, StatusFollowsEachSlotsOwnEndDate) {
    writeDates("ZakladniDeska", "1.1.2024", "13.12.2026");
    writeDates("GrafickaKarta", "1.1.2024", "14.12.2026");
    writeDates("CPU", "1.1.2024", "15.12.2026");
    const WarrantyDates dates = readWarrantyDates("Jan");
    // The end dates fall one day before, on, and one day after today, giving Expired, LastDay and
    // Valid.
    const QDate today(2026, 12, 14);
    EXPECT_TRUE(dates.error.isEmpty());
    EXPECT_EQ(dates.status(index("ZakladniDeska"), today), WarrantyStatus::Expired);
    EXPECT_EQ(dates.status(index("GrafickaKarta"), today), WarrantyStatus::LastDay);
    EXPECT_EQ(dates.status(index("CPU"), today), WarrantyStatus::Valid);
    EXPECT_EQ(dates.status(index("Monitor"), today), std::nullopt);
    EXPECT_EQ(dates.perSlot[index("ZakladniDeska")].from, QDate(2024, 1, 1));
}

TEST_F(WarrantyDatesTest, MalformedDateStopsReadingAndLaterSlotsShowNothing) {
    writeDates("ZakladniDeska", "1.1.2024", "1.1.2027");
    // February has no 31st, so this date does not parse.
    writeDates("CPU", "1.1.2024", "31.2.2008");
    writeDates("Monitor", "1.1.2024", "1.1.2027");
    const WarrantyDates dates = readWarrantyDates("Jan");
    EXPECT_EQ(dates.error, "'31.2.2008' není platné datum.");
    const QDate today(2026, 12, 14);
    EXPECT_EQ(dates.status(index("ZakladniDeska"), today), WarrantyStatus::Valid);
    EXPECT_EQ(dates.perSlot[index("CPU")].from, QDate(2024, 1, 1));
    EXPECT_EQ(dates.status(index("CPU"), today), std::nullopt);
    // Monitor's file is found, but its dates are never taken in.
    EXPECT_TRUE(dates.perSlot[index("Monitor")].hasFile);
    EXPECT_EQ(dates.status(index("Monitor"), today), std::nullopt);
}

TEST_F(WarrantyDatesTest, MissingKeyIsMalformed) {
    // With no To key, the end date reads as an empty string.
    writeFileBytes(TestEnv::dataFolder() + "Jan_ZarukaCase.ini", "[Warranty]\r\nCaseFrom=1.1.2024\r\n");
    EXPECT_EQ(readWarrantyDates("Jan").error, "'' není platné datum.");
}

TEST_F(WarrantyDatesTest, EraseUnusedSectionsKeepsTheRest) {
    const QString path = TestEnv::dataFolder() + "Jan_SettingsCPU.ini";
    writeFileBytes(path, "[WarrantyCPU]\r\nValue=3\r\n[WeekNumbersCPU]\r\nChecked=1\r\n[NoWarrantyCPU]\r\n"
                         "Checked=0\r\n[TodayCircleCPU]\r\nChecked=0\r\n");
    const QString other = TestEnv::dataFolder() + "Jan_SettingsMonitor.ini";
    writeFileBytes(other, "[WarrantyMonitor]\r\nValue=1\r\n");
    // Week-number and today-circle sections go and the rest stays; other files are untouched and
    // none is created.
    eraseUnusedWarrantySections("Jan");
    EXPECT_EQ(readFileBytes(path), "[WarrantyCPU]\r\nValue=3\r\n[NoWarrantyCPU]\r\nChecked=0\r\n");
    EXPECT_EQ(readFileBytes(other), "[WarrantyMonitor]\r\nValue=1\r\n");
    EXPECT_FALSE(QFileInfo::exists(TestEnv::dataFolder() + "Jan_SettingsCase.ini"));
}

} // namespace
