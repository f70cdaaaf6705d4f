/*
 * Tests what the warranty window reads when it is created: which tabs show from the presence
 * files, and each tab's state from its settings and dates files. It also covers the calendar
 * options from Settings.ini, the removal of stale settings sections, the stop at a malformed date,
 * the bold note buttons and the rejection of unusable owner names. Each table-driven test
 * recreates the data folder, or the one file it varies, before every case, because files left from
 * the previous case would otherwise still be read. visibleTabs() and state() turn controls into
 * strings, so a whole case compares in one expectation.
 */
#include "WarrantyTabControls.h"
#include "WarrantyWindowFixture.h"
#include "support/Controls.h"

#include "common/Folders.h"
#include "core/record/ComponentSlot.h"
#include "details/TFormZaruka.h"
#include "details/WarrantyCalendar.h"
#include "details/WarrantyPeriodEdit.h"
#include "record/TFormHlavni.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

namespace {

class WarrantyLoadTest : public WarrantyWindowTest {
protected:
    // Keys are listed in slot table order, not in the order the files were stored.
    QStringList visibleTabs() {
        QStringList tabs;
        for (int i = 0; i < ComponentSlotCount; ++i)
            if (control<QTabWidget>(window(), "PageControl1")->isTabVisible(i))
                tabs << QLatin1String(componentSlots()[i].key);
        return tabs;
    }
    // The state of a slot's tab in one line: no-warranty box, warranty
    // controls, OK, date display, spin edit value and enabled state.
    QString state(const char* key) {
        const WarrantyTab c = warrantyTab(window(), index(key));
        QStringList controls;
        // In the expected strings the six warranty controls share one enabled state. After
        // removeDuplicates the list reads "on" or "off", or "on/off" or "off/on" when the controls
        // differ.
        for (QWidget* w : std::initializer_list<QWidget*>{c.startCaption, c.endCaption, c.MonthCalendarOd,
                                                          c.MonthCalendarDo, c.explanation, c.CBZapamatovat})
            controls << (w->isEnabled() ? "on" : "off");
        controls.removeDuplicates();
        // The booleans print as 1 or 0. A disabled spin edit adds " disabled" after its value, as
        // in "spin=2 disabled".
        return QStringLiteral("none=%1 controls=%2 ok=%3 display=%4 spin=%5%6 remember=%7")
            .arg(c.CBNeniZaruka->isChecked())
            .arg(controls.join('/'))
            .arg(c.BtnOK->isEnabled() ? "on" : "off")
            .arg(c.LabelDatumOd->isHidden() ? "hidden" : "shown")
            .arg(c.SpinEdit->value())
            .arg(c.SpinEdit->isEnabled() ? "" : " disabled")
            .arg(c.CBZapamatovat->isChecked());
    }
};

struct TabCase {
    const char* name;
    QStringList components;
    QStringList visible;
};

TEST_F(WarrantyLoadTest, TabsFollowThePresenceFiles) {
    // Stored as Zdroj, 1Pamet, Monitor, the tabs come out as 1Pamet, Monitor, Zdroj, which is
    // their order in the slot table.
    const TabCase cases[] = {
        {"no component", {}, {}},
        {"only a CPU", {"CPU"}, {"CPU"}},
        {"network card by its MAC address", {"SitovaKarta"}, {"SitovaKarta"}},
        {"several", {"Zdroj", "1Pamet", "Monitor"}, {"1Pamet", "Monitor", "Zdroj"}},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(TestEnv::dataFolder()).removeRecursively();
        ASSERT_TRUE(Folders::ensureFolder(Folders::dataFolder()));
        for (const QString& key : c.components)
            storeComponent(key.toLatin1().constData());
        open();
        EXPECT_EQ(visibleTabs(), c.visible);
        // When any tab shows, the current tab must be the first visible one.
        if (!c.visible.isEmpty()) {
            EXPECT_EQ(control<QTabWidget>(window(), "PageControl1")->currentIndex(),
                      index(c.visible.first().toLatin1().constData()));
        }
    }
}

TEST_F(WarrantyLoadTest, NetworkCardWithANameButNoAddressHasNoTab) {
    // A file under the slot's own name that holds only a name does not make the network card tab
    // appear.
    store("_SitovaKarta.ext", "Realtek");
    open();
    EXPECT_TRUE(visibleTabs().isEmpty());
}

struct StateCase {
    const char* name;
    int value;
    int noWarranty; // -1: no settings file
    int remember;
    bool dates;
    const char* expected;
};

TEST_F(WarrantyLoadTest, SlotStateFromItsFiles) {
    // With no settings file, the no-warranty box is checked and the spin edit stays at 2 and
    // disabled. A stored value shows only when remember is set, and it is clamped, so 99 shows as
    // 50 and -3 as 0. A set no-warranty flag disables everything and ignores the stored 5.
    const StateCase cases[] = {
        {"no files", 0, -1, 0, false, "none=1 controls=off ok=off display=hidden spin=2 disabled remember=0"},
        {"period not remembered", 7, 0, 0, true,
         "none=0 controls=on ok=on display=shown spin=2 disabled remember=0"},
        {"period remembered", 7, 0, 1, true, "none=0 controls=on ok=on display=shown spin=7 remember=1"},
        {"stored 99", 99, 0, 1, true, "none=0 controls=on ok=on display=shown spin=50 remember=1"},
        {"stored -3", -3, 0, 1, true, "none=0 controls=on ok=on display=shown spin=0 remember=1"},
        {"no warranty flag set", 5, 1, 0, false,
         "none=1 controls=off ok=off display=hidden spin=2 disabled remember=0"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(TestEnv::dataFolder()).removeRecursively();
        ASSERT_TRUE(Folders::ensureFolder(Folders::dataFolder()));
        storeComponent("CPU");
        if (c.noWarranty >= 0)
            storeSettings("CPU", c.value, c.noWarranty, c.remember);
        if (c.dates)
            storeDates("CPU", "5.3.2007", "05.03.2009");
        open();
        EXPECT_EQ(state("CPU"), c.expected);
        const WarrantyTab s = warrantyTab(window(), index("CPU"));
        // period() must agree with the spin edit, including the clamped values and the
        // not-remembered ones.
        EXPECT_EQ(window().period(index("CPU")), s.SpinEdit->value());
        if (c.dates) {
            EXPECT_EQ(s.MonthCalendarOd->selectedDate(), QDate(2007, 3, 5));
            EXPECT_EQ(s.MonthCalendarDo->selectedDate(), QDate(2009, 3, 5));
            EXPECT_EQ(s.LabelDatumOd->text(), "5.3.2007");
            EXPECT_EQ(s.LabelDatumDo->text(), "5.3.2009");
        } else {
            // Without a dates file, both calendars select today from the fixed clock.
            EXPECT_EQ(s.MonthCalendarOd->selectedDate(), kToday);
            EXPECT_EQ(s.MonthCalendarDo->selectedDate(), kToday);
        }
    }
}

TEST_F(WarrantyLoadTest, DatesOfASlotWithoutItsTabAreLoaded) {
    // Tiskarna has no presence file, so its tab stays hidden, yet its dates are still read into
    // the hidden calendars.
    storeDates("Tiskarna", "1.1.2025", "1.1.2027");
    storeSettings("Tiskarna", 2, false, false);
    open();
    EXPECT_FALSE(control<QTabWidget>(window(), "PageControl1")->isTabVisible(index("Tiskarna")));
    EXPECT_EQ(warrantyTab(window(), index("Tiskarna")).MonthCalendarDo->selectedDate(), QDate(2027, 1, 1));
}

struct CalendarCase {
    const char* name;
    const char* settings; // nullptr: no Settings.ini
    int weekNumbers;      // calendars showing week numbers
    int footers;          // start calendars with the today footer
    QStringList circled;  // calendars circling today
};

TEST_F(WarrantyLoadTest, CalendarOptionsFromSettings) {
    QStringList allStarts;
    for (const ComponentSlot& s : componentSlots())
        allStarts << "MonthCalendarOd" + QLatin1String(s.key);
    // These four calendars circle today in every case, whatever ShowCircle says. When the setting
    // is on or absent, it adds the circle to every start calendar.
    const QStringList designCircles{"MonthCalendarOdHerniZarizeni", "MonthCalendarDoHerniZarizeni",
                                    "MonthCalendarOdMonitor", "MonthCalendarDoMonitor"};
    // With no file each option defaults to on. An option written as 0 turns off only its own
    // effect: in "only week numbers", the missing ShowWeekNumbers leaves week numbers on.
    const CalendarCase cases[] = {
        {"no settings file", nullptr, 42, 21,
         allStarts + QStringList{"MonthCalendarDoHerniZarizeni", "MonthCalendarDoMonitor"}},
        {"all off",
         "[ShowWeekNumbers]\r\nChecked=0\r\n[ShowToday]\r\nChecked=0\r\n[ShowCircle]\r\nChecked=0\r\n", 0, 0,
         designCircles},
        {"only week numbers", "[ShowToday]\r\nChecked=0\r\n[ShowCircle]\r\nChecked=0\r\n", 42, 0,
         designCircles},
    };
    for (const CalendarCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(TestEnv::dataFolder() + "Settings.ini");
        if (c.settings)
            writeFileBytes(TestEnv::dataFolder() + "Settings.ini", c.settings);
        open();
        int weeks = 0, footers = 0;
        QStringList circled;
        // Counting over all WarrantyCalendar children includes calendars on hidden tabs, and each
        // bool adds 0 or 1.
        for (const WarrantyCalendar* calendar : window().findChildren<WarrantyCalendar*>()) {
            weeks += calendar->weekNumbers();
            footers += calendar->todayFooter();
            if (calendar->todayCircle())
                circled << calendar->objectName();
        }
        EXPECT_EQ(weeks, c.weekNumbers);
        EXPECT_EQ(footers, c.footers);
        // Both lists are sorted, so the comparison ignores the order that findChildren returns.
        circled.sort();
        QStringList expected = c.circled;
        expected.sort();
        EXPECT_EQ(circled, expected);
    }
}

TEST_F(WarrantyLoadTest, CreationErasesTheNeverWrittenSections) {
    store("_SettingsCPU.ini",
          "[WarrantyCPU]\r\nValue=4\r\n[WeekNumbersCPU]\r\nChecked=1\r\n[TodayDisplayCPU]\r\n"
          "Checked=1\r\n[NoWarrantyCPU]\r\nChecked=1\r\n[TodayCircleCPU]\r\nChecked=0\r\n"
          "[Mine]\r\na=b\r\n");
    store("_SettingsZdroj.ini", "[TodayCircleZdroj]\r\nChecked=1\r\n");
    store("_SettingsCase.ini", "[WarrantyCase]\r\nValue=3\r\n");
    open();
    // The per-slot WeekNumbers, TodayDisplay and TodayCircle sections are removed whatever their
    // value. Other sections, including foreign ones, keep their order. A file left with nothing
    // becomes empty rather than deleted, and no settings file is created for a slot that has none.
    EXPECT_EQ(readFileBytes(path("_SettingsCPU.ini")),
              "[WarrantyCPU]\r\nValue=4\r\n[NoWarrantyCPU]\r\nChecked=1\r\n[Mine]\r\na=b\r\n");
    EXPECT_EQ(readFileBytes(path("_SettingsZdroj.ini")), "");
    EXPECT_EQ(readFileBytes(path("_SettingsCase.ini")), "[WarrantyCase]\r\nValue=3\r\n");
    EXPECT_FALSE(QFileInfo::exists(path("_SettingsMonitor.ini")));
}

TEST_F(WarrantyLoadTest, MalformedDateStopsTheLoadingThere) {
    // The test relies on these slots being read in the listed order. The first loads fully, the
    // second stops at its end date, and the last two are never reached.
    for (const char* key : {"ZakladniDeska", "CPU", "1Harddisk", "SitovaKarta"}) {
        storeComponent(key);
        storeSettings(key, 2, false, false);
        store(slot(key).serialFile(), QByteArray("SN-") + key);
        store(slot(key).noteFile(), "note");
    }
    storeDates("ZakladniDeska", "1.1.2024", "1.1.2026");
    // CPU's start date is valid and its end date is not, so the start is set before the loading
    // stops.
    storeDates("CPU", "1.6.2024", "31.2.2008");
    storeDates("1Harddisk", "1.1.2024", "1.1.2027");
    messages().answer(QMessageBox::Ok);
    open();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).text, "'31.2.2008' není platné datum.");
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);

    const auto& board = warrantyTab(window(), index("ZakladniDeska"));
    EXPECT_EQ(board.MonthCalendarDo->selectedDate(), QDate(2026, 1, 1));
    EXPECT_EQ(board.MemoSN->text(), "SN-ZakladniDeska");
    const auto& cpu = warrantyTab(window(), index("CPU"));
    EXPECT_EQ(cpu.MonthCalendarOd->selectedDate(), QDate(2024, 6, 1));
    // The failed end date leaves the selection on today, and CPU's serial number is not read even
    // though its file exists.
    EXPECT_EQ(cpu.MonthCalendarDo->selectedDate(), kToday);
    EXPECT_EQ(cpu.MemoSN->text(), "");
    const auto& disk = warrantyTab(window(), index("1Harddisk"));
    EXPECT_EQ(disk.MonthCalendarOd->selectedDate(), kToday);
    EXPECT_EQ(disk.MemoSN->text(), "");
    EXPECT_EQ(warrantyTab(window(), index("SitovaKarta")).MemoSN->text(), "");
    // Every note button stays plain, including ZakladniDeska's, whose note file exists, so the
    // loading stops before any note button is updated.
    for (const ComponentSlot& s : componentSlots())
        EXPECT_FALSE(warrantyTab(window(), index(s.key)).BtnPoznamka->font().bold()) << s.key;

    // Slots whose dates were not read cannot store or judge dates nobody saw.
    for (const char* key : {"CPU", "1Harddisk"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(warrantyTab(window(), index(key)).LabelDatumOd->isHidden());
        EXPECT_FALSE(warrantyTab(window(), index(key)).BtnOK->isEnabled());
    }
    // A slot that has a warranty flag but no dates file asks for a start date.
    EXPECT_TRUE(warrantyTab(window(), index("SitovaKarta")).LabelDatumOd->isHidden());
    EXPECT_TRUE(warrantyTab(window(), index("SitovaKarta")).BtnOK->isEnabled());
    EXPECT_FALSE(warrantyTab(window(), index("ZakladniDeska")).LabelDatumOd->isHidden());
}

TEST_F(WarrantyLoadTest, WarrantyFlagWithoutDatesFileShowsNoDates) {
    storeComponent("Case");
    storeSettings("Case", 2, false, false);
    open();
    const auto& c = warrantyTab(window(), index("Case"));
    EXPECT_FALSE(c.CBNeniZaruka->isChecked());
    EXPECT_TRUE(c.LabelDatumOd->isHidden());
    messages().answer(QMessageBox::Ok);
    // With no dates to save, OK only shows the message. No dates file is written, and the main
    // window shows no image for the slot.
    c.BtnOK->click();
    EXPECT_EQ(messages().shown().at(0).text, "Nenastavili jste záruční dobu!");
    EXPECT_FALSE(QFileInfo::exists(path("_ZarukaCase.ini")));
    EXPECT_EQ(shownImage("Case"), "");
}

TEST_F(WarrantyLoadTest, NoteButtonsBoldWhileTheirNoteExists) {
    store("_PoznamkyMonitor.ext", "note");
    // An empty note file still makes the button bold, because only the file's existence counts,
    // not its content.
    store("_Poznamky2AVKarta.ext", "");
    open();
    for (const ComponentSlot& s : componentSlots()) {
        const bool expected = QLatin1String(s.key) == "Monitor" || QLatin1String(s.key) == "2AVKarta";
        EXPECT_EQ(warrantyTab(window(), index(s.key)).BtnPoznamka->font().bold(), expected) << s.key;
    }
    QFile::remove(path("_PoznamkyMonitor.ext"));
    // updateNoteButton() checks the file again for one slot and clears the bold once the file is
    // gone.
    window().updateNoteButton(index("Monitor"));
    EXPECT_FALSE(warrantyTab(window(), index("Monitor")).BtnPoznamka->font().bold());
}

TEST_F(WarrantyLoadTest, UnusableOwnerNameReadsAndWritesNothing) {
    // Files for an owner named x are written in the data base folder first. The snapshot taken
    // before both opens must equal the tree after each one, so neither owner name creates, changes
    // or removes any file.
    writeFileBytes(TestEnv::dataBase() + "/x_CPU.ext", "x");
    writeFileBytes(TestEnv::dataBase() + "/x_SettingsCPU.ini", "[WeekNumbersCPU]\r\nChecked=1\r\n");
    const auto before = snapshotTree(TestEnv::root());
    for (const QString& owner : {QStringLiteral("../x"), QString()}) {
        SCOPED_TRACE(owner.toStdString());
        control<MemoLine>(main(), "MemoMajitel")->setText(owner);
        open();
        EXPECT_TRUE(visibleTabs().isEmpty());
        EXPECT_EQ(snapshotTree(TestEnv::root()), before);
    }
}

} // namespace
