// The main road through the program, as a user takes it on a first run:
// a new owner typed in and added, opened, edited, saved and opened again.
#include "AppTest.h"
#include "support/Controls.h"

#include "app/GlyphButton.h"
#include "app/LastingWindows.h"
#include "app/TFormStart.h"
#include "common/Clock.h"
#include "record/TFormHlavni.h"
#include "widgets/Memo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace {

// The windows live in LastingWindows for the whole road; TearDown destroys them before it releases
// the fixed clock and runs the base teardown.
class MainRoadTest : public AppTest {
protected:
    void TearDown() override {
        m_windows.destroy();
        // An empty QDateTime is what the fixture hands the clock at the end, after the test fixed
        // it to a known moment.
        Clock::setFixed(QDateTime());
        AppTest::TearDown();
    }
    LastingWindows m_windows;
};

std::string text(const QString& s) {
    return s.toStdString();
}

TEST_F(MainRoadTest, NewOwnerAddedOpenedEditedSavedAndOpenedAgain) {
    // A fixed moment makes the build date stored with the record predictable, so it can be checked
    // after reopening.
    Clock::setFixed(QDateTime(QDate(2010, 12, 20), QTime(9, 30)));
    const QString owner = QStringLiteral("Jan Novák");
    const QString listFile = TestEnv::documentsFolder() + owner + QStringLiteral("_Majitel.maj");

    // First run: the main window's creation tells that no owner exists yet.
    messages().answer(QMessageBox::Ok);
    // The Ok answer is queued before the windows exist, so the message box raised during creation
    // is dismissed at once.
    m_windows = LastingWindows::create();
    TFormStart& start = *m_windows.start;
    TFormHlavni& main = *m_windows.main;
    start.show();
    ASSERT_EQ(messages().shown().size(), 1);
    // With no owner stored yet, there is nothing to select.
    EXPECT_FALSE(control<GlyphButton>(start, "BtnVybratMajitele")->isEnabled());

    // New owner, typed in.
    control<GlyphButton>(start, "BtnPridatNovehoMajitele")->click();
    ASSERT_TRUE(main.isVisible());
    EXPECT_TRUE(start.isHidden());
    // Label30 is visible only in add mode.
    EXPECT_FALSE(control<QLabel>(main, "Label30")->isHidden());
    ASSERT_TRUE(control<MemoLine>(main, "MemoMajitel")->isEnabled());
    typeText(control<MemoLine>(main, "MemoMajitel"), owner);
    typeText(control<MemoLine>(main, "MemoTelefon"), QStringLiteral("602 111 222"));
    control<QComboBox>(main, "CBCPU")
        ->setCurrentIndex(control<QComboBox>(main, "CBCPU")->findText(QStringLiteral("AMD")));
    control<QCheckBox>(main, "CBAntivirus")->click();
    typeText(control<MemoLine>(main, "MemoAntivirus"), QStringLiteral("AVG"));
    // The DHCP box starts checked in add mode, so this click unchecks it, which lets the IP
    // address field take the text typed next.
    control<QCheckBox>(main, "CBDHCP")->click();
    typeText(control<MemoLine>(main, "MemoIPAdresa"), QStringLiteral("192.168.1.10"));
    control<QPushButton>(main, "BtnNastaveniSestaveni")->click();

    // Add: the record is written and the window is ready for the next owner.
    control<QPushButton>(main, "BtnPridat")->click();
    // The list file holds the owner's name alone, in UTF-8 and with no line end.
    EXPECT_EQ(readFileBytes(listFile), owner.toUtf8());
    // Add empties the form, so the next owner starts from blank fields.
    EXPECT_EQ(text(control<MemoLine>(main, "MemoMajitel")->text()), "");
    control<QPushButton>(main, "BtnUvodniPanel")->click();
    ASSERT_FALSE(start.isHidden());
    // Now that one owner is stored, selecting becomes possible.
    ASSERT_TRUE(control<GlyphButton>(start, "BtnVybratMajitele")->isEnabled());

    // Open it.
    dialogs().answerFile(listFile);
    control<GlyphButton>(start, "BtnVybratMajitele")->click();
    ASSERT_TRUE(main.isVisible());
    EXPECT_EQ(text(main.windowTitle()), "Otevřený majitel: Jan Novák");
    EXPECT_EQ(text(control<MemoLine>(main, "MemoTelefon")->text()), "602 111 222");
    EXPECT_EQ(text(control<QComboBox>(main, "CBCPU")->currentText()), "AMD");
    EXPECT_TRUE(control<QCheckBox>(main, "CBAntivirus")->isChecked());
    EXPECT_EQ(text(control<MemoLine>(main, "MemoAntivirus")->text()), "AVG");
    EXPECT_FALSE(control<QCheckBox>(main, "CBDHCP")->isChecked());
    EXPECT_EQ(text(control<MemoLine>(main, "MemoIPAdresa")->text()), "192.168.1.10");
    EXPECT_EQ(control<QDateEdit>(main, "DatePickerSestaveno")->date(), QDate(2010, 12, 20));
    // An opened record stays read-only until Edit is pressed.
    EXPECT_FALSE(control<MemoLine>(main, "MemoTelefon")->isEnabled());

    // Edit, change, Save.
    control<QPushButton>(main, "BtnUpravit")->click();
    ASSERT_TRUE(control<MemoLine>(main, "MemoTelefon")->isEnabled());
    control<MemoLine>(main, "MemoTelefon")->clear();
    typeText(control<MemoLine>(main, "MemoTelefon"), QStringLiteral("777 888 999"));
    control<QComboBox>(main, "CBCPU")
        ->setCurrentIndex(control<QComboBox>(main, "CBCPU")->findText(QStringLiteral("Intel")));
    control<QCheckBox>(main, "CBAntivirus")->click();
    control<QPushButton>(main, "BtnUlozit")->click();
    // Saving shows Label31.
    EXPECT_FALSE(control<QLabel>(main, "Label31")->isHidden());
    control<QPushButton>(main, "BtnUvodniPanel")->click();
    ASSERT_FALSE(start.isHidden());

    // Open again: the change is there.
    dialogs().answerFile(listFile);
    control<GlyphButton>(start, "BtnVybratMajitele")->click();
    ASSERT_TRUE(main.isVisible());
    EXPECT_EQ(text(control<MemoLine>(main, "MemoTelefon")->text()), "777 888 999");
    EXPECT_EQ(text(control<QComboBox>(main, "CBCPU")->currentText()), "Intel");
    EXPECT_FALSE(control<QCheckBox>(main, "CBAntivirus")->isChecked());
    // Unchecking the antivirus box hides its field once the record is reopened.
    EXPECT_TRUE(control<MemoLine>(main, "MemoAntivirus")->isHidden());
    EXPECT_EQ(text(control<MemoLine>(main, "MemoIPAdresa")->text()), "192.168.1.10");
    EXPECT_EQ(text(control<MemoLine>(main, "MemoMajitel")->text()), text(owner));
    // From start to finish, the only message box was the one at creation.
    EXPECT_EQ(messages().shown().size(), 1);
}

} // namespace
