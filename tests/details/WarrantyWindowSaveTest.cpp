/*
 * Drives the warranty window's tabs through the fixture and checks what each tab's controls, its
 * OK button and the menu item leave behind. It covers the end date derived from a start click and
 * the period, the settings and dates files written or deleted, the status image on the main
 * window, and the messages shown. The helpers pick a day the way a user does, by setting the date
 * and then emitting clicked, since the shown labels and the end date follow only the click. Stored
 * data is put in place with storeComponent, storeDates and storeSettings before open, so the
 * window reads it as it opens, and each file is read back byte for byte with CRLF line ends.
 */
#include "WarrantyTabControls.h"
#include "WarrantyWindowFixture.h"
#include "support/Controls.h"

#include "common/Clock.h"
#include "common/DateForm.h"
#include "common/FileMessages.h"
#include "core/record/ComponentSlot.h"
#include "details/TFormZaruka.h"
#include "details/WarrantyCalendar.h"
#include "details/WarrantyPeriodEdit.h"
#include "record/TFormHlavni.h"
#include "widgets/WindowInstance.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "support/core/FileSizeLimit.h"
#include <QToolButton>
#include <cerrno>

namespace {

class WarrantySaveTest : public WarrantyWindowTest {
protected:
    // Builds a fresh WarrantyTab from the current window on every call, so a window reopened by
    // open() is the one addressed.
    const WarrantyTab c(const char* key) { return warrantyTab(window(), index(key)); }
    // A click on a day of the start or end calendar.
    void pickStart(const char* key, const QDate& date) {
        // setSelectedDate alone only moves the calendar; the emitted clicked signal is what the
        // window reacts to, as it would to a user's click.
        c(key).MonthCalendarOd->setSelectedDate(date);
        emit c(key).MonthCalendarOd->clicked(date);
    }
    void pickEnd(const char* key, const QDate& date) {
        c(key).MonthCalendarDo->setSelectedDate(date);
        emit c(key).MonthCalendarDo->clicked(date);
    }
    // Presses the slot's OK and returns the one message it showed.
    QString pressOk(const char* key) {
        // Earlier messages are cleared and one Ok answer is queued first, so the OK's message box
        // returns at once; any count other than one comes back as a text such as "<0 messages>",
        // which fails the caller's comparison with a readable value.
        messages().clearShown();
        messages().answer(QMessageBox::Ok);
        c(key).BtnOK->click();
        if (messages().shown().size() != 1)
            return QStringLiteral("<%1 messages>").arg(messages().shown().size());
        return messages().shown().at(0).text;
    }
    // A CPU tab with no warranty yet.
    void openCpu() {
        // Only the component is recorded, with no dates or settings file, so the CPU tab starts
        // with no warranty.
        storeComponent("CPU");
        open();
    }
    // Clearing CBNeniZaruka is what enables the start calendar, the remember box and OK, as the
    // first test checks.
    void startWarranty(const char* key) { c(key).CBNeniZaruka->setChecked(false); }
    static QString shortDate(const QDate& date) { return DateForm::format(date); }
    // Expected settings file: three sections in the order the window writes them, with CRLF line
    // ends; NoWarranty is always 0 here because every caller checks a saved warranty with that box
    // cleared.
    static QByteArray settingsBytes(const char* key, int value, bool remember) {
        const QByteArray k(key);
        return "[Warranty" + k + "]\r\nValue=" + QByteArray::number(value) + "\r\n[NoWarranty" + k +
               "]\r\nChecked=0\r\n[RememberWarranty" + k + "]\r\nChecked=" + (remember ? "1" : "0") + "\r\n";
    }
};

TEST_F(WarrantySaveTest, ClearingTheNoWarrantyBoxStartsAWarrantyToday) {
    openCpu();
    // A date set before the box is cleared does not survive: clearing it puts the start calendar
    // on kToday.
    c("CPU").MonthCalendarOd->setSelectedDate(QDate(2020, 1, 1));
    startWarranty("CPU");
    EXPECT_TRUE(c("CPU").MonthCalendarOd->isEnabled());
    EXPECT_TRUE(c("CPU").CBZapamatovat->isEnabled());
    EXPECT_TRUE(c("CPU").BtnOK->isEnabled());
    EXPECT_EQ(c("CPU").MonthCalendarOd->selectedDate(), kToday);
    EXPECT_TRUE(c("CPU").LabelDatumOd->isHidden());
}

// One row: start date, period in years, and the end date expected after a start click.
struct EndCase {
    QDate start;
    int period;
    QDate end;
};

TEST_F(WarrantySaveTest, StartDateGivesTheEndDateFromThePeriod) {
    openCpu();
    startWarranty("CPU");
    // The remember box must be checked first, since with it cleared SpinEdit is disabled and held
    // at 2.
    c("CPU").CBZapamatovat->setChecked(true);
    // The rows cover a leap day (29 February plus two years ends on 28 February, the last day of
    // that month), a zero period that ends on the start day, and the upper limit of 50 years.
    const EndCase cases[] = {
        {{2024, 2, 29}, 2, {2026, 2, 28}},
        {{2026, 12, 14}, 0, {2026, 12, 14}},
        {{2025, 6, 30}, 3, {2028, 6, 30}},
        {{2001, 1, 1}, 50, {2051, 1, 1}},
    };
    for (const EndCase& e : cases) {
        SCOPED_TRACE(e.start.toString().toStdString());
        c("CPU").SpinEdit->setValue(e.period);
        // period() is the value the end date is computed from, so it must agree with the spin box.
        EXPECT_EQ(window().period(index("CPU")), e.period);
        pickStart("CPU", e.start);
        EXPECT_EQ(c("CPU").MonthCalendarDo->selectedDate(), e.end);
        EXPECT_FALSE(c("CPU").LabelDatumOd->isHidden());
        EXPECT_EQ(c("CPU").LabelDatumOd->text(), shortDate(e.start));
        EXPECT_EQ(c("CPU").LabelDatumDo->text(), shortDate(e.end));
    }
}

TEST_F(WarrantySaveTest, ChangingThePeriodWaitsForTheNextStartClick) {
    openCpu();
    startWarranty("CPU");
    pickStart("CPU", {2025, 1, 10});
    c("CPU").CBZapamatovat->setChecked(true);
    c("CPU").SpinEdit->setValue(5);
    // Still the earlier start plus the default two years: changing the period alone does not
    // recompute the end.
    EXPECT_EQ(c("CPU").MonthCalendarDo->selectedDate(), QDate(2027, 1, 10));
    pickStart("CPU", {2025, 1, 10});
    // A second click on the same day recomputes the end with the new period of five.
    EXPECT_EQ(c("CPU").MonthCalendarDo->selectedDate(), QDate(2030, 1, 10));
}

TEST_F(WarrantySaveTest, MonthArrowsCountAsAClickInTheStartCalendar) {
    openCpu();
    startWarranty("CPU");
    // The next-month arrow is found by QCalendarWidget's internal object name; turning the page
    // counts as a start click, so the end is today plus the default two years.
    c("CPU").MonthCalendarOd->findChild<QToolButton*>("qt_calendar_nextmonth")->click();
    EXPECT_FALSE(c("CPU").LabelDatumOd->isHidden());
    EXPECT_EQ(c("CPU").MonthCalendarDo->selectedDate(), kToday.addYears(2));
}

// An end date and the name of the image the main window should show for it.
struct StatusCase {
    QDate end;
    const char* image;
};

TEST_F(WarrantySaveTest, OkStoresBothFilesAndSetsTheStatusImage) {
    storeComponent("Monitor");
    storeDates("Monitor", "1.1.2020", "1.1.2021");
    storeSettings("Monitor", 2, false, false);
    // The Monitor slot's image starts as Expired; after each CPU OK it must still read "Ne" and
    // the motherboard image must stay unset, so the OK only touches its own slot's image.
    main().warrantyImage(slot("Monitor"), WarrantyStatus::Expired)->show();
    openCpu();
    // An end one day after today gives "Ano", an end of today gives "Pozor" and one day before
    // gives "Ne", so the boundary day has a status of its own.
    const StatusCase cases[] = {
        {kToday.addDays(1), "Ano"},
        {kToday, "Pozor"},
        {kToday.addDays(-1), "Ne"},
    };
    startWarranty("CPU");
    for (const StatusCase& s : cases) {
        SCOPED_TRACE(s.image);
        // The start click is repeated each round, which recomputes the end; pickEnd then overrides
        // it with the row's end date.
        pickStart("CPU", {2024, 12, 1});
        pickEnd("CPU", s.end);
        EXPECT_EQ(pressOk("CPU"), "Záruční doba byla úspěšně nastavena a uložena.");
        // Period 2 and remember 0, because the remember box is never checked in this test.
        EXPECT_EQ(readFileBytes(path("_SettingsCPU.ini")), settingsBytes("CPU", 2, false));
        // One Warranty section with the slot's From and To keys, dates in DateForm's short form
        // (no leading zeros), rewritten on every round.
        EXPECT_EQ(readFileBytes(path("_ZarukaCPU.ini")),
                  "[Warranty]\r\nCPUFrom=1.12.2024\r\nCPUTo=" + DateForm::format(s.end).toLatin1() + "\r\n");
        EXPECT_EQ(shownImage("CPU"), s.image);
        EXPECT_EQ(shownImage("Monitor"), "Ne");
        EXPECT_EQ(shownImage("ZakladniDeska"), "");
    }
    // pressOk clears earlier messages, so this is the last round's success box: the application
    // title and no icon.
    EXPECT_EQ(messages().shown().at(0).title, applicationTitle());
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::NoIcon);
}

TEST_F(WarrantySaveTest, PeriodZeroEndsTheSameDayAndShowsTheLastDay) {
    openCpu();
    startWarranty("CPU");
    c("CPU").CBZapamatovat->setChecked(true);
    c("CPU").SpinEdit->setValue(0);
    // With period 0 the start and end are both today, which the status rule counts as "Pozor".
    pickStart("CPU", kToday);
    EXPECT_EQ(pressOk("CPU"), "Záruční doba byla úspěšně nastavena a uložena.");
    EXPECT_EQ(readFileBytes(path("_SettingsCPU.ini")), settingsBytes("CPU", 0, true));
    EXPECT_EQ(readFileBytes(path("_ZarukaCPU.ini")),
              "[Warranty]\r\nCPUFrom=14.12.2026\r\nCPUTo=14.12.2026\r\n");
    EXPECT_EQ(shownImage("CPU"), "Pozor");
}

TEST_F(WarrantySaveTest, EarlierEndDatePickedByHandIsStoredAsShown) {
    openCpu();
    startWarranty("CPU");
    pickStart("CPU", {2026, 6, 1});
    // An end picked by hand before the start is neither corrected nor refused: it is stored as
    // shown, and being past it gives "Ne".
    pickEnd("CPU", {2025, 1, 31});
    EXPECT_EQ(c("CPU").LabelDatumDo->text(), shortDate({2025, 1, 31}));
    pressOk("CPU");
    EXPECT_EQ(readFileBytes(path("_ZarukaCPU.ini")), "[Warranty]\r\nCPUFrom=1.6.2026\r\nCPUTo=31.1.2025\r\n");
    EXPECT_EQ(shownImage("CPU"), "Ne");
}

TEST_F(WarrantySaveTest, StoredDatesAreTheShownOnesNotTheCalendars) {
    storeComponent("Zdroj");
    storeDates("Zdroj", "1.2.2025", "1.2.2027");
    storeSettings("Zdroj", 2, false, false);
    open();
    // Browsing the calendars without a click changes no shown date.
    c("Zdroj").MonthCalendarOd->setSelectedDate({2010, 1, 1});
    c("Zdroj").MonthCalendarDo->setSelectedDate({2011, 1, 1});
    pressOk("Zdroj");
    // The file keys use PowerSupply, not the slot key Zdroj.
    EXPECT_EQ(readFileBytes(path("_ZarukaZdroj.ini")),
              "[Warranty]\r\nPowerSupplyFrom=1.2.2025\r\nPowerSupplyTo=1.2.2027\r\n");
    // The status follows the end calendar as it stands.
    EXPECT_EQ(shownImage("Zdroj"), "Ne");
}

TEST_F(WarrantySaveTest, RememberBoxClearedStoresPeriodTwo) {
    storeComponent("CPU");
    storeDates("CPU", "1.1.2025", "1.1.2032");
    storeSettings("CPU", 7, false, true);
    open();
    EXPECT_EQ(c("CPU").SpinEdit->value(), 7);
    // Clearing the remember box puts the period back to 2 and disables it, and period() follows at
    // once.
    c("CPU").CBZapamatovat->setChecked(false);
    EXPECT_EQ(c("CPU").SpinEdit->value(), 2);
    EXPECT_FALSE(c("CPU").SpinEdit->isEnabled());
    EXPECT_EQ(window().period(index("CPU")), 2);
    pressOk("CPU");
    EXPECT_EQ(readFileBytes(path("_SettingsCPU.ini")), settingsBytes("CPU", 2, false));
    // A later settings file with value 9 and remember cleared still opens as 2: with the box
    // cleared the stored value is not used.
    storeSettings("CPU", 9, false, false);
    open();
    EXPECT_EQ(c("CPU").SpinEdit->value(), 2);
}

TEST_F(WarrantySaveTest, TypedPeriodOutsideTheRangeIsLimitedWhenTheFieldIsLeft) {
    openCpu();
    startWarranty("CPU");
    c("CPU").CBZapamatovat->setChecked(true);
    WarrantyPeriodEdit* spin = c("CPU").SpinEdit;
    spin->selectAll();
    // The typed text stands as entered while editing, yet period() already reports the limit of
    // 50.
    QTest::keyClicks(spin, "99");
    EXPECT_EQ(spin->text(), "99");
    EXPECT_EQ(window().period(index("CPU")), 50);
    // A FocusOut sent straight to the spin box stands for leaving the field; only then is the text
    // rewritten to 50.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(spin, &out);
    EXPECT_EQ(spin->text(), "50");
    EXPECT_EQ(spin->value(), 50);
    EXPECT_EQ(window().period(index("CPU")), 50);
    pickStart("CPU", {2000, 5, 5});
    // Fifty years after the start confirms the limited value is the one used for the end date.
    EXPECT_EQ(c("CPU").MonthCalendarDo->selectedDate(), QDate(2050, 5, 5));
}

TEST_F(WarrantySaveTest, MotherboardPeriodTakesArrowsButNoTyping) {
    storeComponent("ZakladniDeska");
    storeComponent("CPU");
    open();
    for (const char* key : {"ZakladniDeska", "CPU"}) {
        SCOPED_TRACE(key);
        startWarranty(key);
        c(key).CBZapamatovat->setChecked(true);
        WarrantyPeriodEdit* spin = c(key).SpinEdit;
        // Key_Up steps from the default 2 to 3 on both tabs.
        QTest::keyClick(spin, Qt::Key_Up);
        EXPECT_EQ(spin->value(), 3);
        spin->selectAll();
        QTest::keyClicks(spin, "7");
        // Typing 7 over the selection changes only the CPU's period; the ZakladniDeska period
        // stays at 3.
        EXPECT_EQ(spin->value(), QLatin1String(key) == "CPU" ? 7 : 3);
    }
}

TEST_F(WarrantySaveTest, NoWarrantyBoxSetAgainResetsTheTab) {
    storeComponent("CPU");
    storeDates("CPU", "1.1.2025", "1.1.2030");
    storeSettings("CPU", 5, false, true);
    open();
    // Setting the box again on a stored warranty clears remember, puts the period back to 2, moves
    // both calendars to today and disables them, but leaves OK enabled so the removal can be
    // saved.
    c("CPU").CBNeniZaruka->setChecked(true);
    EXPECT_FALSE(c("CPU").CBZapamatovat->isChecked());
    EXPECT_EQ(c("CPU").SpinEdit->value(), 2);
    EXPECT_FALSE(c("CPU").SpinEdit->isEnabled());
    EXPECT_FALSE(c("CPU").MonthCalendarOd->isEnabled());
    EXPECT_FALSE(c("CPU").CBZapamatovat->isEnabled());
    EXPECT_TRUE(c("CPU").BtnOK->isEnabled());
    EXPECT_TRUE(c("CPU").LabelDatumOd->isHidden());
    EXPECT_EQ(c("CPU").MonthCalendarOd->selectedDate(), kToday);
    EXPECT_EQ(c("CPU").MonthCalendarDo->selectedDate(), kToday);
}

TEST_F(WarrantySaveTest, OkWithTheNoWarrantyBoxDeletesBothFilesAndHidesTheImages) {
    // Runs once with stored files and once without, so removing files that are absent shows the
    // same message.
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        storeComponent("1AVKarta");
        if (stored) {
            storeDates("1AVKarta", "1.1.2025", "1.1.2027");
            storeSettings("1AVKarta", 2, false, false);
        }
        // A serial-number file of the same slot must survive: only the dates and settings files
        // are removed.
        store("_SN1AVKarta.ext", "keep");
        main().warrantyImage(slot("1AVKarta"), WarrantyStatus::Valid)->show();
        // The CPU image, set Valid, must still read "Ano" afterwards, so only the cleared slot's
        // image is hidden.
        main().warrantyImage(slot("CPU"), WarrantyStatus::Valid)->show();
        open();
        startWarranty("1AVKarta");
        c("1AVKarta").CBNeniZaruka->setChecked(true);
        EXPECT_EQ(pressOk("1AVKarta"), "Záruční doba je zrušena.");
        EXPECT_FALSE(QFileInfo::exists(path("_Zaruka1AVKarta.ini")));
        EXPECT_FALSE(QFileInfo::exists(path("_Settings1AVKarta.ini")));
        EXPECT_TRUE(QFileInfo::exists(path("_SN1AVKarta.ext")));
        EXPECT_EQ(shownImage("1AVKarta"), "");
        EXPECT_EQ(shownImage("CPU"), "Ano");
        // After the removal OK stays disabled until something changes.
        EXPECT_FALSE(c("1AVKarta").BtnOK->isEnabled());
    }
}

TEST_F(WarrantySaveTest, OkWithoutAStartDateKeepsTheFilesAndJudgesTheEndCalendar) {
    storeComponent("CPU");
    storeDates("CPU", "1.1.2025", "1.1.2030");
    storeSettings("CPU", 2, false, false);
    const QByteArray dates = readFileBytes(path("_ZarukaCPU.ini"));
    const QByteArray settings = readFileBytes(path("_SettingsCPU.ini"));
    open();
    // Setting and then clearing the box drops the stored start, so OK has no start date to save.
    c("CPU").CBNeniZaruka->setChecked(true);
    c("CPU").CBNeniZaruka->setChecked(false);
    EXPECT_EQ(pressOk("CPU"), "Nenastavili jste záruční dobu!");
    EXPECT_EQ(readFileBytes(path("_ZarukaCPU.ini")), dates);
    EXPECT_EQ(readFileBytes(path("_SettingsCPU.ini")), settings);
    // Neither file is touched, yet the image is judged from the end calendar, which the toggle
    // moved to today, giving "Pozor".
    EXPECT_EQ(shownImage("CPU"), "Pozor");
}

TEST_F(WarrantySaveTest, OkWithoutAStartDateOrDatesFileSetsNoImage) {
    openCpu();
    startWarranty("CPU");
    // With no start and no stored dates, nothing is written and no image is shown.
    EXPECT_EQ(pressOk("CPU"), "Nenastavili jste záruční dobu!");
    EXPECT_FALSE(QFileInfo::exists(path("_SettingsCPU.ini")));
    EXPECT_EQ(shownImage("CPU"), "");
}

// A folder where the dates file must go cannot be read: neither file is
// written, so the settings never claim a warranty that has no dates.
TEST_F(WarrantySaveTest, DatesFileThatCannotBeWrittenIsReported) {
    openCpu();
    startWarranty("CPU");
    pickStart("CPU", {2026, 1, 1});
    // A directory under the dates file's name makes that path impossible to read or write as a
    // file.
    QDir().mkpath(path("_ZarukaCPU.ini"));
    // The settings file may or may not exist beforehand; either way it must end exactly as it was.
    const bool settingsBefore = QFileInfo::exists(path("_SettingsCPU.ini"));
    const QByteArray settings = readFileBytes(path("_SettingsCPU.ini"));
    messages().answer(QMessageBox::Ok);
    c("CPU").BtnOK->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).text,
              FileMessages::notReadNotWritten(path("_ZarukaCPU.ini")).message());
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    EXPECT_EQ(QFileInfo::exists(path("_SettingsCPU.ini")), settingsBefore);
    EXPECT_EQ(readFileBytes(path("_SettingsCPU.ini")), settings);
    EXPECT_EQ(shownImage("CPU"), "");
}

// On a full disk the warranty OK reports it and both files keep their bytes.
TEST_F(WarrantySaveTest, FullDiskKeepsTheStoredWarranty) {
    storeComponent("CPU");
    storeSettings("CPU", 3, false, false);
    storeDates("CPU", "1.1.2024", "1.1.2027");
    const QByteArray settings = readFileBytes(path("_SettingsCPU.ini"));
    const QByteArray dates = readFileBytes(path("_ZarukaCPU.ini"));
    open();
    pickStart("CPU", {2026, 1, 1});
    messages().answer(QMessageBox::Ok);
    {
        // FileSizeLimit caps written files at 8 bytes inside this scope only; the settings file is
        // written first, so it is the one that fails.
        FileSizeLimit fullDisk(8);
        c("CPU").BtnOK->click();
    }
    ASSERT_EQ(messages().shown().size(), 1);
    // The size limit's EFBIG, told as the write's cause.
    EXPECT_EQ(messages().shown().at(0).text,
              FileMessages::notWritten(path("_SettingsCPU.ini"), EFBIG).message());
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    EXPECT_EQ(readFileBytes(path("_SettingsCPU.ini")), settings);
    EXPECT_EQ(readFileBytes(path("_ZarukaCPU.ini")), dates);
}

TEST_F(WarrantySaveTest, OkSavesOnlyItsOwnSlot) {
    storeComponent("CPU");
    storeComponent("Monitor");
    open();
    startWarranty("CPU");
    startWarranty("Monitor");
    // The Monitor tab gets a start date too, but only the CPU's OK is pressed.
    pickStart("Monitor", {2026, 1, 1});
    pickStart("CPU", {2026, 2, 2});
    pressOk("CPU");
    EXPECT_TRUE(QFileInfo::exists(path("_ZarukaCPU.ini")));
    EXPECT_FALSE(QFileInfo::exists(path("_ZarukaMonitor.ini")));
    EXPECT_FALSE(QFileInfo::exists(path("_SettingsMonitor.ini")));
    EXPECT_EQ(shownImage("Monitor"), "");
}

TEST_F(WarrantySaveTest, EnterOnATabPressesItsOkButNotInTheSerialField) {
    storeComponent("CPU");
    storeDates("CPU", "1.1.2025", "1.1.2030");
    storeSettings("CPU", 2, false, true);
    open();
    // The default button answers Enter only in a shown window.
    window().show();
    messages().answer(QMessageBox::Ok);
    // Return in the spin box reaches the CPU tab's default OK button.
    QTest::keyClick(c("CPU").SpinEdit, Qt::Key_Return);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).text, "Záruční doba byla úspěšně nastavena a uložena.");
    messages().answer(QMessageBox::Ok);
    // Enter in the start calendar's table view also presses OK, which adds the second message.
    QTest::keyClick(c("CPU").MonthCalendarOd->findChild<QTableView*>(), Qt::Key_Enter);
    EXPECT_EQ(messages().shown().size(), 2);
    // In MemoSN, Return inserts a line break instead, and no third message appears.
    QTest::keyClicks(c("CPU").MemoSN, "A");
    QTest::keyClick(c("CPU").MemoSN, Qt::Key_Return);
    QTest::keyClicks(c("CPU").MemoSN, "B");
    EXPECT_EQ(c("CPU").MemoSN->text(), "A\nB");
    EXPECT_EQ(messages().shown().size(), 2);
}

TEST_F(WarrantySaveTest, ClosingDropsWhatWasNotSaved) {
    openCpu();
    startWarranty("CPU");
    pickStart("CPU", {2026, 1, 1});
    const auto before = snapshotTree(TestEnv::dataFolder());
    // Escape rejects the dialog; the data folder must then match its snapshot, so an unsaved start
    // click writes nothing.
    QTest::keyClick(&window(), Qt::Key_Escape);
    EXPECT_EQ(window().result(), QDialog::Rejected);
    close();
    EXPECT_EQ(snapshotTree(TestEnv::dataFolder()), before);
    EXPECT_EQ(shownImage("CPU"), "");
}

// Opened from the menu, the window's OK reaches the main window's images.
TEST_F(WarrantySaveTest, MenuItemWindowSetsTheMainWindowsImages) {
    storeComponent("Zdroj");
    storeDates("Zdroj", "1.2.2025", "1.2.2027");
    storeSettings("Zdroj", 2, false, false);
    // The callback acts inside the modal window while trigger() is still running, and closes it
    // with BtnZavrit before the test goes on.
    whenModalShown([&](QWidget* modal) {
        auto* w = qobject_cast<TFormZaruka*>(modal);
        ASSERT_NE(w, nullptr);
        const WarrantyTab zdroj = warrantyTab(*w, index("Zdroj"));
        // The end calendar is moved to a past day without a click, so the image this OK sets comes
        // from that calendar.
        zdroj.MonthCalendarDo->setSelectedDate({2011, 1, 1});
        messages().answer(QMessageBox::Ok);
        zdroj.BtnOK->click();
        control<QPushButton>(*w, "BtnZavrit")->click();
    });
    // The menu action is enabled by hand before it is triggered.
    control<QAction>(main(), "Zruka1")->setEnabled(true);
    control<QAction>(main(), "Zruka1")->trigger();
    EXPECT_EQ(shownImage("Zdroj"), "Ne");
}

TEST_F(WarrantySaveTest, MenuItemOpensTheWindowModallyAndFreesIt) {
    storeComponent("CPU");
    // A settings file holding only a WeekNumbers section; after the window closes it reads back
    // empty.
    store("_SettingsCPU.ini", "[WeekNumbersCPU]\r\nChecked=1\r\n");
    bool seen = false;
    whenModalShown([&](QWidget* modal) {
        auto* w = qobject_cast<TFormZaruka*>(modal);
        ASSERT_NE(w, nullptr);
        seen = true;
        // While open, the window is the one WindowInstance tracks, parented to the main window;
        // once closed, the instance is null.
        EXPECT_EQ(w, WindowInstance<TFormZaruka>::get());
        EXPECT_EQ(w->parentWidget(), &main());
        EXPECT_EQ(w->windowTitle(), "Záruka");
        EXPECT_TRUE(control<QTabWidget>(*w, "PageControl1")->isTabVisible(index("CPU")));
        control<QPushButton>(*w, "BtnZavrit")->click();
    });
    control<QAction>(main(), "Zruka1")->setEnabled(true);
    control<QAction>(main(), "Zruka1")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(WindowInstance<TFormZaruka>::get(), nullptr);
    EXPECT_EQ(readFileBytes(path("_SettingsCPU.ini")), "");
}

} // namespace
