/*
 * Tests for the widgets layer's services: message boxes, file dialogs, error reporting, filters,
 * memo fields, text tables, hints and Qt translations. Boxes go through the fixture's messages()
 * double. answer() queues a reply for the next box, shown() keeps every MessageRequest in order,
 * and answerInRealBox() runs a real QMessageBox and hands it to a callback that presses keys in
 * it. Tests that switch Qt's translations put English back at the end, so later tests see English
 * captions.
 */
#include "common/FileMessages.h"
#include "common/Language.h"
#include "common/Notices.h"
#include "common/TextTable.h"
#include "support/TestEnvironment.h"
#include "widgets/HintFilter.h"
#include "widgets/Memo.h"
#include "widgets/QtTranslations.h"
#include "widgets/TextTableApply.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>
#include <cerrno>
#include <gtest/gtest-spi.h>

namespace {

class ServicesTest : public TessaroTest {};

TEST_F(ServicesTest, UnexpectedMessageBoxFailsInsteadOfHanging) {
    // With no answer queued, the box records a non-fatal failure carrying this text instead of
    // blocking in exec; the box still counts as shown.
    EXPECT_NONFATAL_FAILURE(showInfo(nullptr, QStringLiteral("surprise")), "Unexpected message box");
    // The queued answer is used up by the next box, which returns it.
    messages().answer(QMessageBox::Yes);
    EXPECT_EQ(showMessage(nullptr, "T", "Q?", QMessageBox::Question, QMessageBox::Yes | QMessageBox::No),
              QMessageBox::Yes);
    // Two boxes are recorded, because the unanswered one at index 0 is kept too.
    ASSERT_EQ(messages().shown().size(), 2);
    // A plain info box takes the application's title and shows no icon.
    EXPECT_EQ(messages().shown().at(0).title, applicationTitle());
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::NoIcon);
    EXPECT_EQ(messages().shown().at(1).buttons, QMessageBox::Yes | QMessageBox::No);
}

// The real box as a user meets it: Enter and Space press the default
// button, Esc answers No unless the request ignores Esc, and a box that
// ignores Esc ignores its window's close button too.
TEST_F(ServicesTest, RealBoxAnswersKeysAsRequested) {
    struct Case {
        const char* name;
        QMessageBox::StandardButton defaultButton;
        bool escapeIgnored;
        QList<Qt::Key> keys; // Tab moves on to the other button
        QMessageBox::StandardButton answer;
    };
    const Case cases[] = {
        {"enterOnDefaultNo", QMessageBox::No, false, {Qt::Key_Return}, QMessageBox::No},
        {"keypadEnterOnDefaultNo", QMessageBox::No, false, {Qt::Key_Enter}, QMessageBox::No},
        {"spaceOnDefaultNo", QMessageBox::No, false, {Qt::Key_Space}, QMessageBox::No},
        {"escAnswersNo", QMessageBox::Yes, false, {Qt::Key_Escape}, QMessageBox::No},
        {"enterOnDefaultYes", QMessageBox::Yes, true, {Qt::Key_Return}, QMessageBox::Yes},
        {"escIgnored",
         QMessageBox::Yes,
         true,
         {Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Return},
         QMessageBox::Yes},
        {"escIgnoredThenNoChosen",
         QMessageBox::Yes,
         true,
         {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Return},
         QMessageBox::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRequest request{"T", "Q?", QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                               c.defaultButton};
        request.escapeIgnored = c.escapeIgnored;
        messages().answerInRealBox([&](QMessageBox& box) {
            // Before any key is pressed, the requested default button must be both the default and
            // the focused widget.
            EXPECT_EQ(box.defaultButton(), box.button(c.defaultButton));
            EXPECT_EQ(box.focusWidget(), box.button(c.defaultButton));
            if (c.escapeIgnored) {
                // close() returning false means the close request was refused, so the box stays
                // up.
                EXPECT_FALSE(box.close());
                EXPECT_TRUE(box.isVisible());
            }
            for (qsizetype i = 0; i < c.keys.size(); ++i) {
                // pressInBox reports whether the box is still open after the key, so only the last
                // key may close it; in escIgnored, Esc and Esc give true and Return gives false.
                const bool last = i + 1 == c.keys.size();
                EXPECT_EQ(pressInBox(box, c.keys.at(i)), !last)
                    << QKeySequence(c.keys.at(i)).toString().toStdString();
            }
        });
        // The button that closed the box is what show() returns.
        EXPECT_EQ(MessageService::instance().show(nullptr, request), c.answer);
    }
}

// Qt's box clicks a button whose underlined letter is typed without Alt,
// as Windows does; a user still typing when a box comes up would answer it
// unseen. Here only Alt with the letter answers, in every language's
// captions, Esc ignored or not.
TEST_F(ServicesTest, OnlyAltWithItsLetterAnswersAButton) {
    // Two sets, with and without Cancel, so the mnemonics are checked among three captions as well
    // as two.
    const QMessageBox::StandardButtons kinds[] = {QMessageBox::Yes | QMessageBox::No,
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel};
    for (Language language : allLanguages) {
        // Each language brings its own captions, so the underlined letters differ from one pass to
        // the next.
        ASSERT_TRUE(installQtTranslations(language));
        for (const QMessageBox::StandardButtons buttons : kinds) {
            for (const bool escapeIgnored : {false, true}) {
                // Cancel underlines no letter in some languages.
                for (const QMessageBox::StandardButton chosen : {QMessageBox::Yes, QMessageBox::No}) {
                    SCOPED_TRACE(languageName(language).toStdString() + " buttons " +
                                 std::to_string(int(buttons)) + (escapeIgnored ? " escIgnored" : "") +
                                 " Alt for " + std::to_string(int(chosen)));
                    // The default is No in every pass, so choosing Yes is answered only by its Alt
                    // letter and not by the default.
                    MessageRequest request{"T", "Q?", QMessageBox::Question, buttons, QMessageBox::No};
                    request.escapeIgnored = escapeIgnored;
                    messages().answerInRealBox([&](QMessageBox& box) {
                        // Plain letters typed first must leave the box unanswered, which the
                        // helper is expected to report as true.
                        EXPECT_TRUE(typeLettersWithoutAlt(box));
                        // mnemonicKey takes the underlined letter from the button's caption;
                        // Key_unknown means the caption underlines none.
                        const Qt::Key letter = mnemonicKey(box.button(chosen));
                        ASSERT_NE(letter, Qt::Key_unknown) << box.button(chosen)->text().toStdString();
                        // False here means the Alt press closed the box.
                        EXPECT_FALSE(pressInBox(box, letter, Qt::AltModifier));
                    });
                    EXPECT_EQ(MessageService::instance().show(nullptr, request), chosen);
                }
            }
        }
    }
    // Restores English for the tests that follow.
    installQtTranslations(Language::English);
}

// Qt's file dialog asks before it replaces a file, in a message box of its
// own: a letter typed on into the name answers it no more than ours.
TEST_F(ServicesTest, TheFileDialogsReplaceQuestionWantsAltToo) {
    const QString folder = TestEnv::home() + QStringLiteral("/backups");
    const QString existing = folder + QStringLiteral("/zaloha.tsa");
    // An existing file under the chosen name makes the save dialog ask before it replaces it.
    writeFileBytes(existing, "older backup");
    // Puts the Alt-only rule on Qt's own boxes, as the real dialog service does before it runs a
    // file dialog.
    guardMessageBoxLetters();
    for (Language language : allLanguages) {
        SCOPED_TRACE(languageName(language).toStdString());
        ASSERT_TRUE(installQtTranslations(language));
        QFileDialog dialog(nullptr, QStringLiteral("Export"), folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Qt's own dialog is needed for the fileNameEdit child found below.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        bool asked = false;
        whenModalShown([&](QWidget*) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) {
                ADD_FAILURE() << "The dialog has no file name field";
                dialog.reject();
                return;
            }
            // Typing the existing file's name and then Return (below) brings up the replace
            // question.
            name->setText(QStringLiteral("zaloha.tsa"));
            // The replace question comes over the dialog.
            whenMessageBoxShown([&](QMessageBox& box) {
                asked = true;
                EXPECT_TRUE(typeLettersWithoutAlt(box));
                // Alt with No's letter closes only the question, which leaves the file dialog
                // open.
                EXPECT_FALSE(pressInBox(box, mnemonicKey(box.button(QMessageBox::No)), Qt::AltModifier));
                EXPECT_TRUE(dialog.isVisible());
                // Rejecting the dialog ends its exec, so each language's pass ends with Rejected.
                dialog.reject();
            });
            QTest::keyClick(name, Qt::Key_Return);
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_TRUE(asked);
    }
    // The backup still holds its old bytes after every language, so nothing replaced it.
    EXPECT_EQ(readFileBytes(existing), "older backup");
    installQtTranslations(Language::English);
}

TEST_F(ServicesTest, ReportErrorsEndsTheHandlerWithTheDefaultMessage) {
    messages().answer(QMessageBox::Ok);
    bool after = false;
    // The "%2" in the path checks that the path appears in the message as written.
    const QString path = QStringLiteral("/data/a%2.txt");
    // The failing status returns early from the handler; reportErrors shows it in one box and
    // returns false.
    EXPECT_FALSE(reportErrors(nullptr, [&]() -> Status {
        if (const Status written = Status(FileMessages::notWritten(path, ENOSPC)); !written)
            return written;
        after = true;
        return {};
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    EXPECT_EQ(messages().shown().at(0).text, FileMessages::notWritten(path, ENOSPC).message());
    EXPECT_TRUE(messages().shown().at(0).text.contains(path));
    // A handler that succeeds shows nothing and yields true, so the count stays at one.
    EXPECT_TRUE(reportErrors(nullptr, [] { return Status(); }));
    EXPECT_EQ(messages().shown().size(), 1);
}

TEST_F(ServicesTest, LoneCrBreaksALineInMessageBoxes) {
    // Each lone CR becomes one line break, so two CRs give an empty line; a CR LF pair gives a
    // single break.
    EXPECT_EQ(messageBoxText("a\rb\r\rc"), "a\nb\n\nc");
    EXPECT_EQ(messageBoxText("a\r\nb"), "a\nb");
}

TEST_F(ServicesTest, FilterFromStoredForm) {
    // A description that already has a parenthesis is kept as it is; the pattern is not added
    // again.
    EXPECT_EQ(qtFilter("Soubor majitele (*.maj)|*.maj"), "Soubor majitele (*.maj)");
    // Pairs are taken two parts at a time, and ';' between patterns becomes a space.
    EXPECT_EQ(qtFilter("Backup|*.tsa;*.tsd|All|*.*"), "Backup (*.tsa *.tsd);;All (*.*)");
}

TEST_F(ServicesTest, MemoLimitsTypingButNotCode) {
    MemoLine line;
    line.setTypingLimit(3);
    // Text set from code is not cut to the typing limit.
    line.setText(QStringLiteral("123456"));
    EXPECT_EQ(line.text(), "123456");
    line.setFocus();
    line.end(false);
    // The field already holds more than the limit, so the typed key is dropped, while Backspace
    // below still deletes.
    QTest::keyClicks(&line, "7");
    EXPECT_EQ(line.text(), "123456");
    QTest::keyClick(&line, Qt::Key_Backspace);
    EXPECT_EQ(line.text(), "12345");
    line.clear();
    // Typing into the empty field stops at the limit of 3.
    QTest::keyClicks(&line, "abcdef");
    EXPECT_EQ(line.text(), "abc");
    // Typing keeps the cursor where the user types.
    EXPECT_EQ(line.cursorPosition(), 3);

    MemoText text;
    text.setTypingLimit(4);
    text.setText(QStringLiteral("line1\nline2"));
    // lines() splits the text at its line breaks.
    EXPECT_EQ(text.lines(), (QStringList{"line1", "line2"}));
    text.clear();
    QTest::keyClicks(&text, "abcdef");
    EXPECT_EQ(text.text(), "abcd");
}

TEST_F(ServicesTest, TextTableAppliesCaptionsHintsAndHeldTexts) {
    QWidget window;
    window.setObjectName("FormX");
    auto* button = new QPushButton(&window);
    button->setObjectName("BtnOK");
    auto* label = new QLabel(&window);
    label->setObjectName("Label1");
    auto* tabs = new QTabWidget(&window);
    auto* page = new QWidget;
    page->setObjectName("TabSheet1");
    tabs->addTab(page, "x");
    auto* menuBar = new QMenuBar(&window);
    QAction* action = menuBar->addAction("x");
    action->setObjectName("Konec1");

    // Each entry gives the section, key, Czech default, control object name and property; an empty
    // control name means the window itself.
    static const TextEntry table[] = {
        {"FormX", "FormCaption", "Okno", "", TextProperty::Caption},
        {"FormX", "ButtonOK", "OK", "BtnOK", TextProperty::Caption},
        {"FormX", "ButtonOKHint", "Nápověda", "BtnOK", TextProperty::Hint},
        {"FormX", "Label", "<b>Popis</b>", "Label1", TextProperty::Caption},
        {"FormX", "Tab", "Karta", "TabSheet1", TextProperty::Caption},
        {"FormX", "Exit", "Konec", "Konec1", TextProperty::Caption},
        {"Dialogs", "Question", "Otázka?", "", TextProperty::Held},
    };
    // The file uses CR LF line ends and leaves out the ButtonOK key.
    writeFileBytes(TestEnv::programFolder() + "/English.ini",
                   "[FormX]\r\nFormCaption=Window\r\nButtonOKHint=\r\nLabel=<i>Text</i>\r\n"
                   "[Dialogs]\r\nQuestion=Sure?\r\n");
    const auto texts = applyTextTable(&window, table, LanguageFile(Language::English));
    EXPECT_EQ(window.windowTitle(), "Window");
    EXPECT_EQ(button->text(), "OK");  // missing key: Czech default
    EXPECT_EQ(button->toolTip(), ""); // present empty value
    EXPECT_EQ(label->text(), "<i>Text</i>");
    // The label is set to plain text, so the markup from the file shows as typed.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(tabs->tabText(0), "Karta");
    EXPECT_EQ(action->text(), "Konec");
    // A Held entry is not applied to a control; its text comes back in the returned map under its
    // key.
    EXPECT_EQ(texts.value("Question"), "Sure?");

    // A missing file gives every Czech default.
    QFile::remove(TestEnv::programFolder() + "/English.ini");
    // With the file gone, every entry falls back to its Czech default.
    applyTextTable(&window, table, LanguageFile(Language::English));
    EXPECT_EQ(window.windowTitle(), "Okno");
    EXPECT_EQ(button->toolTip(), "Nápověda");
}

// Counts the tool-tip events that reach the widget's own event handler.
class ToolTipSpy : public QWidget {
public:
    int toolTips = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip)
            ++toolTips;
        return QWidget::event(e);
    }
};

TEST_F(ServicesTest, HintsOffSwallowToolTipEvents) {
    ToolTipSpy widget;
    widget.setToolTip("tip");
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    // While hints are off, the application-wide filter swallows the event before the widget sees
    // it.
    Hints::setEnabled(false);
    QApplication::sendEvent(&widget, &event);
    EXPECT_EQ(widget.toolTips, 0);
    Hints::setEnabled(true);
    QApplication::sendEvent(&widget, &event);
    EXPECT_EQ(widget.toolTips, 1);
}

TEST_F(ServicesTest, QtStandardButtonsFollowTheLanguage) {
    ASSERT_TRUE(installQtTranslations(Language::Czech));
    // Qt's standard button captions are looked up in the QPlatformTheme context, so they follow
    // the installed translation.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Ano");
    ASSERT_TRUE(installQtTranslations(Language::French));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Oui");
    installQtTranslations(Language::English);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes");
}

} // namespace

// A warning from below the windows is a box with the warning icon and OK.
TEST_F(ServicesTest, NoticeIsShownAsWarningBox) {
    messages().answer(QMessageBox::Ok);
    // A notice raised outside any window appears as a warning box with OK only, its title and text
    // as passed.
    Notices::warn(QStringLiteral("Příliš velký soubor"), QStringLiteral("Soubor /x je větší než 1 MB"));
    ASSERT_EQ(messages().shown().size(), 1);
    const MessageRequest& box = messages().shown().first();
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box.title, "Příliš velký soubor");
    EXPECT_EQ(box.text, "Soubor /x je větší než 1 MB");
}
