// The three lasting windows as the program entry creates them.
#include "AppTest.h"
#include "support/Controls.h"

#include "app/GlyphButton.h"
#include "app/LastingWindows.h"
#include "app/TFormAktualizace.h"
#include "app/TFormHeslo.h"
#include "app/TFormOsobniUdaje.h"
#include "app/TFormStart.h"
#include "common/AppExit.h"
#include "common/IniFile.h"
#include "core/start/LanguageSelection.h"
#include "core/start/StartPassword.h"
#include "record/TFormHlavni.h"
#include "widgets/HintFilter.h"
#include "widgets/Memo.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture that keeps the three windows from LastingWindows::create in m_windows, so each test
// reaches them through start, main and personal.
class StartupSequenceTest : public AppTest {
protected:
    // The windows are destroyed before the base teardown runs, so none of them is still alive
    // while AppTest cleans up.
    void TearDown() override {
        m_windows.destroy();
        AppTest::TearDown();
    }
    // Writes one owner file into the documents folder, so a test starts with a stored owner and
    // not as a fresh account.
    void storeOwner() {
        writeFileBytes(TestEnv::documentsFolder() + QStringLiteral("Jan_Majitel.maj"), "Jan");
    }

    LastingWindows m_windows;
};

// Both folders are removed and the locale is forced to English (United Kingdom), so create sees a
// first run.
TEST_F(StartupSequenceTest, FirstRunOnAFreshAccount) {
    QDir(TestEnv::dataFolder()).removeRecursively();
    QDir(TestEnv::documentsFolder()).removeRecursively();
    LanguageSelection::setUserLocaleOverride(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The main window's first-use notice, already in the locale's language.
    messages().answer(QMessageBox::Ok);
    // The Ok answer is queued before create because the first-use notice comes up while the
    // windows are being created. That notice is the only message shown.
    m_windows = LastingWindows::create();
    ASSERT_EQ(messages().shown().size(), 1);
    const LanguageFile english(Language::English);
    EXPECT_EQ(messages().shown().at(0).text, english.text("Dialogs", "FirstUse1", "?") + QLatin1Char('\r') +
                                                 english.text("Dialogs", "FirstUse2", "?"));
    // With no stored owner, the button for choosing an owner stays disabled.
    EXPECT_FALSE(control<GlyphButton>(*m_windows.start, "BtnVybratMajitele")->isEnabled());
    EXPECT_TRUE(m_windows.main->isHidden());
    EXPECT_TRUE(m_windows.personal->isHidden());
    // create writes the settings file with CRLF line ends. Of the four languages, only the
    // locale's language, English, gets Checked=1.
    EXPECT_EQ(readFileBytes(settingsPath()), "[Czech]\r\nChecked=0\r\n[Dutch]\r\nChecked=0\r\n[English]"
                                             "\r\nChecked=1\r\n[French]\r\nChecked=0\r\n");

    // No password file and no update setting exist, so showing the start window runs no start step
    // that opens a window.
    NoModalWindow noModal;
    m_windows.start->show();
    EXPECT_FALSE(AppExit::terminated());
    EXPECT_TRUE(m_windows.start->isVisible());
    EXPECT_TRUE(Hints::enabled());
}

// The password question and the update check run at the program's start
// only; a return from the main window applies the hint setting alone.
TEST_F(StartupSequenceTest, StartStepsAtStartOnlyAndHintsAtEveryReturn) {
    storeOwner();
    QDir().mkpath(TestEnv::dataFolder());
    // Stores the hashed password "heslo", so showing the start window asks for it.
    writeFileBytes(StartPassword::path(), StartPassword::hashedForm("heslo", "0123456789abcdef", 1000));
    m_windows = LastingWindows::create();
    int prompts = 0;
    // Answers each modal window by typing the password and clicking OK. Any other window fails the
    // ASSERT.
    whenModalShown([&prompts](QWidget* modal) {
        auto* prompt = qobject_cast<TFormHeslo*>(modal);
        ASSERT_NE(prompt, nullptr);
        ++prompts;
        control<QLineEdit>(*prompt, "MaskEdit1")->setText("heslo");
        control<QPushButton>(*prompt, "BtnOK")->click();
    });
    m_windows.start->show();
    EXPECT_EQ(prompts, 1);
    ASSERT_FALSE(AppExit::terminated());

    control<GlyphButton>(*m_windows.start, "BtnPridatNovehoMajitele")->click();
    ASSERT_TRUE(m_windows.main->isVisible());
    ASSERT_TRUE(m_windows.start->isHidden());
    // The settings change while the main window is up: hints off, update check on. Only the hint
    // setting is applied on the way back.
    EXPECT_TRUE(IniFile::writeString(settingsPath(), "ShowHint", "Checked", "0"));
    EXPECT_TRUE(IniFile::writeString(settingsPath(), "CheckUpdates", "Checked", "1"));
    NoModalWindow noModal;
    // With no modal window allowed, the return shows neither the password question nor the update
    // window.
    control<QPushButton>(*m_windows.main, "BtnUvodniPanel")->click();
    EXPECT_TRUE(m_windows.start->isVisible());
    EXPECT_TRUE(m_windows.main->isHidden());
    EXPECT_FALSE(Hints::enabled());
    EXPECT_FALSE(AppExit::terminated());
}

// The start window's request for the update check reaches the update window
// through the wiring.
TEST_F(StartupSequenceTest, UpdateCheckAtTheStartOpensTheUpdateWindow) {
    storeOwner();
    QDir().mkpath(TestEnv::dataFolder());
    // The update check is switched on before create, so showing the start window runs it.
    EXPECT_TRUE(IniFile::writeString(settingsPath(), "CheckUpdates", "Checked", "1"));
    m_windows = LastingWindows::create();
    QStringList shown;
    whenModalShown([&shown](QWidget* modal) {
        shown << QLatin1String(modal->metaObject()->className());
        // Closing the update window lets show return. No password file exists, so it is the only
        // modal window.
        if (auto* window = qobject_cast<TFormAktualizace*>(modal))
            control<QPushButton>(*window, "BtnZavrit")->click();
    });
    m_windows.start->show();
    EXPECT_EQ(shown, QStringList{"TFormAktualizace"});
    EXPECT_FALSE(AppExit::terminated());
}

TEST_F(StartupSequenceTest, MainWindowShowsThePersonalDataWindow) {
    storeOwner();
    // The stored name must show up in the personal data window's memo.
    writeFileBytes(dataFile("OsobniJmeno.ext"), "Jan");
    m_windows = LastingWindows::create();
    control<GlyphButton>(*m_windows.start, "BtnPridatNovehoMajitele")->click();
    control<QAction>(*m_windows.main, "Osobndaje1")->trigger();
    EXPECT_TRUE(m_windows.personal->isVisible());
    // The personal data window opens without blocking the main window.
    EXPECT_FALSE(m_windows.personal->isModal());
    EXPECT_EQ(control<MemoLine>(*m_windows.personal, "MemoOsobniJmeno")->text(), "Jan");
    control<QPushButton>(*m_windows.personal, "BtnZavrit")->click();
    EXPECT_TRUE(m_windows.personal->isHidden());
    // Still there for the next showing.
    EXPECT_FALSE(m_windows.personal.isNull());
}

// Exit ends the program from the start window without asking anything. The main window object is
// gone afterwards, so main is null.
TEST_F(StartupSequenceTest, ExitEndsTheProgramWithoutTheMainWindowsQuestions) {
    storeOwner();
    m_windows = LastingWindows::create();
    m_windows.start->show();
    control<GlyphButton>(*m_windows.start, "BtnKonec")->click();
    EXPECT_TRUE(m_windows.main.isNull());
    EXPECT_TRUE(AppExit::terminated());
    EXPECT_TRUE(messages().shown().isEmpty());
}

} // namespace
