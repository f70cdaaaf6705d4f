/*
 * Tests the OEM info dialog, which writes or deletes an oeminfo.ini in the documents folder. Each
 * test builds a fresh window through open(), drives its fields by focus, typing and key presses,
 * and then checks which controls are enabled, where the focus is and the exact bytes of the
 * written file. Message boxes are answered before the action that shows them and inspected
 * afterwards through messages().shown(). The covered ground is the starting state, guided
 * enabling, the 27 character limit, the file's code page, overwrite confirmation, a failed write,
 * deletion, Enter navigation and the English texts.
 */
#include "AppTest.h"
#include "support/Controls.h"

#include "app/TFormOEMInfo.h"
#include "widgets/Memo.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The field's Czech example lines, separated by \n, which the support field shows on opening and
// again after a generate or a delete; in the file they end in \r\n instead.
const QString kCzechExamples =
    QStringLiteral("Line1=První řádek textu.\nLine2=Druhý řádek textu.\nLineX=Xtý řádek textu.");

// documentsFolder() is joined to the file name with no separator added, so it must already end in
// one.
QString oemPath() {
    return TestEnv::documentsFolder() + QStringLiteral("oeminfo.ini");
}

class OemInfoTest : public AppTest {
protected:
    // A second call replaces and destroys the earlier window, so a returned reference lasts only
    // until the next open() or TearDown. Waiting until the window is active lets the focus checks
    // see real focus.
    TFormOEMInfo& open() {
        m_window = std::make_unique<TFormOEMInfo>();
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }
    // The window goes before AppTest::TearDown runs, so it is never destroyed after the base
    // fixture's cleanup.
    void TearDown() override {
        m_window.reset();
        AppTest::TearDown();
    }
    // Fills the three fields the way the user goes through them.
    void fill(TFormOEMInfo& w, const QString& manufacturer, const QString& model, const QString& support) {
        // Each field takes focus before its text, because entering a field is what enables the
        // next one; without the focus step the support field and Generate would stay disabled.
        control<MemoLine>(w, "MemoOEMPopis")->setFocus();
        control<MemoLine>(w, "MemoOEMPopis")->setText(manufacturer);
        control<MemoLine>(w, "MemoOEMModel")->setFocus();
        control<MemoLine>(w, "MemoOEMModel")->setText(model);
        control<MemoText>(w, "MemoOEMInfo")->setFocus();
        control<MemoText>(w, "MemoOEMInfo")->setText(support);
    }
    // Owns the window under test; it is null until open() is called.
    std::unique_ptr<TFormOEMInfo> m_window;
};

TEST_F(OemInfoTest, StartingState) {
    TFormOEMInfo& w = open();
    EXPECT_EQ(w.windowTitle(), "oeminfo.ini");
    // The manufacturer field holds the focus on opening.
    EXPECT_EQ(w.focusWidget(), control<MemoLine>(w, "MemoOEMPopis"));
    // Entering the manufacturer field enabled the model field.
    EXPECT_TRUE(control<MemoLine>(w, "MemoOEMModel")->isEnabled());
    EXPECT_FALSE(control<MemoText>(w, "MemoOEMInfo")->isEnabled());
    // Generate is the default button even while it is disabled.
    EXPECT_FALSE(control<QPushButton>(w, "BtnVygenerovat")->isEnabled());
    // No oeminfo.ini exists at the start of this test, so Delete is off.
    EXPECT_FALSE(control<QPushButton>(w, "BtnSmazatOEMInfo")->isEnabled());
    EXPECT_EQ(control<MemoText>(w, "MemoOEMInfo")->text(), kCzechExamples);
    EXPECT_EQ(control<QLabel>(w, "Label3")->text(), "Informace o podpoře");
    EXPECT_TRUE(control<QPushButton>(w, "BtnVygenerovat")->isDefault());
}

TEST_F(OemInfoTest, ExistingFileEnablesTheDeleteButton) {
    // The file has to exist before open(), because the test checks Delete right after the window
    // opens.
    writeFileBytes(oemPath(), "[General]\r\n");
    EXPECT_TRUE(control<QPushButton>(open(), "BtnSmazatOEMInfo")->isEnabled());
}

TEST_F(OemInfoTest, GuidedEntryEnablesTheNextControl) {
    TFormOEMInfo& w = open();
    control<MemoLine>(w, "MemoOEMModel")->setFocus();
    EXPECT_FALSE(control<MemoText>(w, "MemoOEMInfo")->isEnabled());
    // Typing into the model field enables the support field, while Generate waits until the
    // support field gets focus.
    typeText(control<MemoLine>(w, "MemoOEMModel"), "X");
    EXPECT_TRUE(control<MemoText>(w, "MemoOEMInfo")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, "BtnVygenerovat")->isEnabled());
    control<MemoText>(w, "MemoOEMInfo")->setFocus();
    EXPECT_TRUE(control<QPushButton>(w, "BtnVygenerovat")->isEnabled());
    // Nothing disables them again.
    control<MemoLine>(w, "MemoOEMModel")->clear();
    // Moving the focus back after the model is cleared does not undo the enabling.
    control<MemoLine>(w, "MemoOEMPopis")->setFocus();
    EXPECT_TRUE(control<MemoText>(w, "MemoOEMInfo")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w, "BtnVygenerovat")->isEnabled());
}

TEST_F(OemInfoTest, TypingStopsAtTwentySevenCharacters) {
    TFormOEMInfo& w = open();
    for (MemoLine* field : {control<MemoLine>(w, "MemoOEMPopis"), control<MemoLine>(w, "MemoOEMModel")}) {
        field->setFocus();
        // The keys are typed one by one rather than set with setText, so the 27 character limit is
        // checked on real input: 30 keys leave 27 characters.
        typeText(field, QString(30, QLatin1Char('a')));
        EXPECT_EQ(field->text().size(), 27) << field->objectName().toStdString();
    }
}

TEST_F(OemInfoTest, GenerateWritesTheFileAndResetsTheFields) {
    TFormOEMInfo& w = open();
    fill(w, "ACME", "X1", "Line1=Hello");
    // The single Ok answers the success box; the file is absent, so no overwrite question comes
    // first.
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnVygenerovat")->click();
    // The whole file is compared byte for byte, including the \r\n line ends and the blank line
    // before the support section.
    EXPECT_EQ(readFileBytes(oemPath()),
              "[General]\r\nManufacturer=ACME\r\nModel=X1\r\n\r\r\n[Support Information]\r\nLine1=Hello\r\n");
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text,
              "Soubor \"oeminfo.ini\" byl vytvořen a umístěn do složky " + TestEnv::documentsFolder());
    EXPECT_TRUE(control<MemoLine>(w, "MemoOEMPopis")->text().isEmpty());
    EXPECT_TRUE(control<MemoLine>(w, "MemoOEMModel")->text().isEmpty());
    EXPECT_EQ(control<MemoText>(w, "MemoOEMInfo")->text(), kCzechExamples);
    // Unlike a fresh opening or a delete, the model field stays enabled after a generate, and
    // Delete is now on because the file exists.
    EXPECT_TRUE(control<MemoLine>(w, "MemoOEMModel")->isEnabled());
    EXPECT_FALSE(control<MemoText>(w, "MemoOEMInfo")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, "BtnVygenerovat")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w, "BtnSmazatOEMInfo")->isEnabled());
    EXPECT_EQ(w.focusWidget(), control<QPushButton>(w, "BtnZavrit"));
}

// Generate serves every round of the same opening: the user refills the
// fields as the first time and writes the file again.
TEST_F(OemInfoTest, GenerateAgainAfterRefillingTheFields) {
    // Because the file exists, every round is asked to replace it, so each round queues Yes and
    // then Ok.
    writeFileBytes(oemPath(), "[General]\r\n");
    TFormOEMInfo& w = open();
    for (const QString& model : {QStringLiteral("X1"), QStringLiteral("X2")}) {
        SCOPED_TRACE(model.toStdString());
        control<MemoLine>(w, "MemoOEMPopis")->setFocus();
        typeText(control<MemoLine>(w, "MemoOEMPopis"), "ACME");
        // Return moves the focus on to the next field, and that focus step enables what follows
        // it.
        pressKey(control<MemoLine>(w, "MemoOEMPopis"), Qt::Key_Return);
        typeText(control<MemoLine>(w, "MemoOEMModel"), model);
        pressKey(control<MemoLine>(w, "MemoOEMModel"), Qt::Key_Return);
        ASSERT_EQ(w.focusWidget(), control<MemoText>(w, "MemoOEMInfo"));
        ASSERT_TRUE(control<QPushButton>(w, "BtnVygenerovat")->isEnabled());
        messages().answer(QMessageBox::Yes); // replace the file
        messages().answer(QMessageBox::Ok);
        control<QPushButton>(w, "BtnVygenerovat")->click();
        // The second round looks for Model=X2, which proves the file was written again and not
        // kept from round one.
        EXPECT_TRUE(readFileBytes(oemPath()).contains("Model=" + model.toLatin1() + "\r\n"));
    }
}

// Windows reads the file in its ANSI code page: the one of the program's
// language, with what that page lacks written as Windows would.
TEST_F(OemInfoTest, FileIsWrittenInTheCodePageOfTheLanguage) {
    // One language, the manufacturer text typed in UTF-8, and the exact bytes expected on the
    // Manufacturer line.
    struct Case {
        Language language;
        const char* manufacturer;
        QByteArray written;
    };
    // The expected lines are compared as raw bytes; in the English case both characters outside
    // its page come out as '?'.
    const QList<Case> cases{
        {Language::Czech, "Výrobce s.r.o. Řež",
         "Manufacturer=V\xFDrobce s.r.o. \xD8"
         "e\x9E\r\n"},
        {Language::French, "Société Řež €", "Manufacturer=Soci\xE9t\xE9 Re\x9E \x80\r\n"},
        {Language::English, "Ωmega ✓", "Manufacturer=?mega ?\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(languageName(c.language).toStdString());
        // Removing the file keeps the overwrite question away, so the single Ok queued below is
        // enough.
        QFile::remove(oemPath());
        setCurrentLanguage(c.language);
        TFormOEMInfo& w = open();
        fill(w, QString::fromUtf8(c.manufacturer), "M", "Line1=x");
        messages().answer(QMessageBox::Ok);
        control<QPushButton>(w, "BtnVygenerovat")->click();
        // On a mismatch the whole file is printed as hex bytes.
        EXPECT_TRUE(readFileBytes(oemPath()).contains(c.written))
            << readFileBytes(oemPath()).toHex(' ').toStdString();
    }
}

// When the support field is left at its example lines, those lines are written in the language's
// code page with \r\n line ends.
TEST_F(OemInfoTest, UntouchedSupportFieldWritesTheExampleLinesOfTheLanguage) {
    const QList<QPair<Language, QByteArray>> cases{
        {Language::Czech, "Line1=Prvn\xED \xF8\xE1"
                          "dek textu.\r\nLine2=Druh\xFD \xF8\xE1"
                          "dek textu.\r\nLineX=Xt\xFD \xF8\xE1"
                          "dek textu.\r\n"},
        {Language::English,
         "Line1=First line of text.\r\nLine2=Second line of text.\r\nLineX=Line X of text.\r\n"},
    };
    for (const auto& [language, lines] : cases) {
        SCOPED_TRACE(languageName(language).toStdString());
        QFile::remove(oemPath());
        setCurrentLanguage(language);
        TFormOEMInfo& w = open();
        // Text is set without focus, so the model field is skipped and the file gets an empty
        // Model= line.
        control<MemoLine>(w, "MemoOEMPopis")->setText("A");
        // The support field is enabled by hand, because the model field that would enable it is
        // never entered.
        control<MemoText>(w, "MemoOEMInfo")->setEnabled(true);
        control<MemoText>(w, "MemoOEMInfo")->setFocus();
        messages().answer(QMessageBox::Ok);
        control<QPushButton>(w, "BtnVygenerovat")->click();
        EXPECT_EQ(readFileBytes(oemPath()),
                  "[General]\r\nManufacturer=A\r\nModel=\r\n\r\r\n[Support Information]\r\n" + lines);
    }
}

// The existing file must survive a No and be replaced only after Yes.
TEST_F(OemInfoTest, ExistingFileIsReplacedOnlyAfterYes) {
    const QByteArray before = "[General]\r\nManufacturer=Old\r\n";
    writeFileBytes(oemPath(), before);
    TFormOEMInfo& w = open();
    fill(w, "New", "N1", "Line1=n");
    // Enter in the real box answers its default, No.
    messages().answerInRealBox([](QMessageBox& box) { EXPECT_FALSE(pressInBox(box, Qt::Key_Return)); });
    control<QPushButton>(w, "BtnVygenerovat")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().defaultButton, QMessageBox::No);
    EXPECT_EQ(messages().shown().first().title, "Přepsat soubor");
    EXPECT_EQ(messages().shown().first().text, "Soubor již existuje. Chcete jej přepsat?");
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::Question);
    // The No leaves the file, the typed fields and the Generate button as they were, ready for a
    // second try.
    EXPECT_EQ(readFileBytes(oemPath()), before);
    EXPECT_EQ(control<MemoLine>(w, "MemoOEMPopis")->text(), "New");
    EXPECT_TRUE(control<QPushButton>(w, "BtnVygenerovat")->isEnabled());

    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnVygenerovat")->click();
    EXPECT_EQ(readFileBytes(oemPath()),
              "[General]\r\nManufacturer=New\r\nModel=N1\r\n\r\r\n[Support Information]\r\nLine1=n\r\n");
}

TEST_F(OemInfoTest, GenerateCreatesTheDocumentsFolder) {
    // With the folder gone, only creating it lets the file be written.
    QDir(TestEnv::documentsFolder()).removeRecursively();
    TFormOEMInfo& w = open();
    fill(w, "A", "B", "C=d");
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnVygenerovat")->click();
    EXPECT_TRUE(QFileInfo::exists(oemPath()));
}

TEST_F(OemInfoTest, FailedWriteReportsAndKeepsTheFields) {
    // A folder where the file must be written.
    QDir().mkpath(oemPath());
    TFormOEMInfo& w = open();
    fill(w, "ACME", "X1", "Line1=Hello");
    messages().answer(QMessageBox::Ok);
    // The write fails because a directory already has the file's name; a Critical box is shown and
    // answered.
    control<QPushButton>(w, "BtnVygenerovat")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::Critical);
    // A failed write keeps the typed fields and leaves Generate enabled, so the user can retry
    // without retyping.
    EXPECT_EQ(control<MemoLine>(w, "MemoOEMPopis")->text(), "ACME");
    EXPECT_EQ(control<MemoText>(w, "MemoOEMInfo")->text(), "Line1=Hello");
    EXPECT_TRUE(control<QPushButton>(w, "BtnVygenerovat")->isEnabled());
    // The directory is left in place.
    EXPECT_TRUE(QFileInfo(oemPath()).isDir());
}

TEST_F(OemInfoTest, DeleteRemovesTheFileAndResetsTheFields) {
    writeFileBytes(oemPath(), "[General]\r\n");
    TFormOEMInfo& w = open();
    fill(w, "ACME", "X1", "Line1=Hello");
    // The Ok answers the success box that follows the delete.
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnSmazatOEMInfo")->click();
    EXPECT_FALSE(QFileInfo::exists(oemPath()));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text,
              "Úspěšně jste smazali soubor \"oeminfo.ini\" ze složky " + TestEnv::documentsFolder());
    EXPECT_TRUE(control<MemoLine>(w, "MemoOEMPopis")->text().isEmpty());
    EXPECT_TRUE(control<MemoLine>(w, "MemoOEMModel")->text().isEmpty());
    EXPECT_EQ(control<MemoText>(w, "MemoOEMInfo")->text(), kCzechExamples);
    // A delete resets more than a generate does: the model field and Delete itself are disabled
    // again.
    EXPECT_FALSE(control<MemoLine>(w, "MemoOEMModel")->isEnabled());
    EXPECT_FALSE(control<MemoText>(w, "MemoOEMInfo")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, "BtnVygenerovat")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, "BtnSmazatOEMInfo")->isEnabled());
    EXPECT_EQ(w.focusWidget(), control<QPushButton>(w, "BtnZavrit"));
}

TEST_F(OemInfoTest, FileDeletedMeanwhileOnlyDisablesTheButton) {
    writeFileBytes(oemPath(), "[General]\r\n");
    TFormOEMInfo& w = open();
    fill(w, "ACME", "X1", "Line1=Hello");
    // The file vanishes after the window has opened, while Delete is still enabled.
    QFile::remove(oemPath());
    // Clicking Delete then shows no box and only turns the button off, keeping what was typed.
    control<QPushButton>(w, "BtnSmazatOEMInfo")->click();
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_FALSE(control<QPushButton>(w, "BtnSmazatOEMInfo")->isEnabled());
    EXPECT_EQ(control<MemoLine>(w, "MemoOEMPopis")->text(), "ACME");
    EXPECT_EQ(control<MemoText>(w, "MemoOEMInfo")->text(), "Line1=Hello");
}

// Enter in each field moves the focus along the tab order without ever pressing a button.
TEST_F(OemInfoTest, EnterMovesTheFocusAlongTheTabOrder) {
    writeFileBytes(oemPath(), "[General]\r\n");
    TFormOEMInfo& w = open();
    typeText(control<MemoLine>(w, "MemoOEMPopis"), "A");
    pressKey(control<MemoLine>(w, "MemoOEMPopis"), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), control<MemoLine>(w, "MemoOEMModel"));
    typeText(control<MemoLine>(w, "MemoOEMModel"), "B");
    // Keypad Enter behaves like Return.
    pressKey(control<MemoLine>(w, "MemoOEMModel"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w.focusWidget(), control<MemoText>(w, "MemoOEMInfo"));
    EXPECT_TRUE(control<QPushButton>(w, "BtnVygenerovat")->isEnabled());
    // In the support field Enter also starts a new line.
    control<MemoText>(w, "MemoOEMInfo")->clear();
    typeText(control<MemoText>(w, "MemoOEMInfo"), "Line1=a");
    // Shift+Return in the support field adds a newline and also moves the focus on.
    pressKey(control<MemoText>(w, "MemoOEMInfo"), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(control<MemoText>(w, "MemoOEMInfo")->text(), "Line1=a\n");
    EXPECT_EQ(w.focusWidget(), control<QPushButton>(w, "BtnVygenerovat"));
    // On the buttons, Return, even with Ctrl, only moves the focus to the next control.
    pressKey(control<QPushButton>(w, "BtnVygenerovat"), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(w.focusWidget(), control<QPushButton>(w, "BtnZavrit"));
    pressKey(control<QPushButton>(w, "BtnZavrit"), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), control<QPushButton>(w, "BtnSmazatOEMInfo"));
    // Enter never pressed a button.
    EXPECT_FALSE(w.isHidden());
    // Passes only if the file still holds the bytes written at the start or is absent, so a
    // Generate press would fail it.
    EXPECT_FALSE(QFileInfo::exists(oemPath()) && readFileBytes(oemPath()) != "[General]\r\n");
}

TEST_F(OemInfoTest, EnglishTexts) {
    // The language is set before open(), so the window is built with the English texts.
    setCurrentLanguage(Language::English);
    TFormOEMInfo& w = open();
    EXPECT_EQ(control<QPushButton>(w, "BtnVygenerovat")->text(), "Generate");
    EXPECT_EQ(control<QLabel>(w, "Label1")->text(), "Manufacturer:");
    EXPECT_EQ(control<MemoLine>(w, "MemoOEMPopis")->toolTip(),
              "Enter the description of the computer in this field (at most 27 characters)");
}

} // namespace
