// The main window's questions answered from the keyboard in the real
// message box, in every language: Enter, Space or Esc never delete, Esc
// never drops a typed owner, a letter typed without Alt answers nothing.
#include "MainWindowFixture.h"
#include "support/Controls.h"
#include "support/record/DeleteEverything.h"

#include "common/AppExit.h"
#include "common/Language.h"
#include "common/TextFile.h"
#include "record/MainWindowTexts.h"
#include "record/WorkMode.h"
#include "widgets/Memo.h"
#include "widgets/QtTranslations.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// One language in which the questions are checked. expectBox compares yes and no with the box's
// Yes and No buttons after their ampersands are removed.
struct LanguageCase {
    Language language;
    const char* yes; // Qt's standard buttons in that language
    const char* no;
};

// Each test loops over all four languages and switches both the program's language and Qt's
// translations before each case.
const LanguageCase kLanguages[] = {
    {Language::Czech, "Ano", "Ne"},
    {Language::Dutch, "Ja", "Nee"},
    {Language::English, "Yes", "No"},
    {Language::French, "Oui", "Non"},
};

QString caption(const QAbstractButton* button) {
    return button ? button->text().remove(QLatin1Char('&')) : QStringLiteral("<none>");
}

// Names the pressed key through QKeySequence for SCOPED_TRACE, so a failure says which of the keys
// was used.
std::string keyName(Qt::Key key) {
    return QKeySequence(key).toString().toStdString();
}

class QuestionKeysTest : public MainWindowTest {
protected:
    // Puts Qt's translations back to English after every test, so the next test starts with
    // English whatever language the last loop left installed.
    void TearDown() override {
        installQtTranslations(Language::English);
        MainWindowTest::TearDown();
    }
    // Sets the program's language and Qt's translations together. A failed install is a fatal
    // failure, because the captions that expectBox checks come from that translation.
    void useLanguage(const LanguageCase& c) {
        setCurrentLanguage(c.language);
        ASSERT_TRUE(installQtTranslations(c.language));
    }
    // Writes a phone file for an owner named Stored, starts a new owner with that name and
    // switches to the select mode. The window then shows an owner whose files a delete could
    // remove.
    void openStored() {
        writeFileBytes(TestEnv::dataFolder() + "Stored_Telefon.ext", "555");
        newOwner();
        control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("Stored"));
        w().enterWorkMode(WorkMode::SelectOwner);
    }
    // The box as the language gives it, with focus and default on `focused`.
    static void expectBox(QMessageBox& box, const LanguageCase& c, QMessageBox::StandardButton focused) {
        EXPECT_EQ(caption(box.button(QMessageBox::Yes)), QLatin1String(c.yes));
        EXPECT_EQ(caption(box.button(QMessageBox::No)), QLatin1String(c.no));
        // Enter presses the default button and Space presses the focused one. Both are checked on
        // the same button, so neither key can reach the other answer.
        EXPECT_EQ(box.defaultButton(), box.button(focused));
        EXPECT_EQ(box.focusWidget(), box.button(focused));
    }
};

// The two deleting questions: the first of `deleting` shows the question.
struct DeletingCase {
    const char* name;
    // Brings up the question. The answer or handler must already be queued through messages()
    // before this is called.
    std::function<void(TFormHlavni&)> ask;
    // Key looked up in MainWindowTexts for the box's expected window title.
    const char* titleKey;
};

// kLetterCases refers to these entries by index, so their order matters. Entry 0 deletes the shown
// owner and entry 1 deletes everything.
const DeletingCase kDeleting[] = {
    {"deleteOwner", [](TFormHlavni& w) { control<QPushButton>(w, "BtnSmazat")->click(); },
     "DeleteSelectedOwnerTitle"},
    {"deleteAll", [](TFormHlavni& w) { deleteEverything(w); }, "DeleteAllItemsTitle"},
};

TEST_F(QuestionKeysTest, EnterSpaceOrEscOnADeletingQuestionDeletesNothing) {
    for (const LanguageCase& language : kLanguages) {
        for (const DeletingCase& question : kDeleting) {
            // Return and the keypad's Enter are separate keys in Qt, so both are pressed.
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}) {
                SCOPED_TRACE(languageName(language.language).toStdString() + " " + question.name + " " +
                             keyName(key));
                useLanguage(language);
                openStored();
                // Snapshot of every file under the test home. Comparing it after the question
                // shows any file that a wrong answer wrote or removed.
                const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
                // The handler runs while the real box is shown. As these tests use it, pressInBox
                // returns true only while the box stays open, so false here means each key closed
                // the question.
                messages().answerInRealBox([&](QMessageBox& box) {
                    EXPECT_EQ(box.windowTitle(), MainWindowTexts::text(QLatin1String(question.titleKey)));
                    expectBox(box, language, QMessageBox::No);
                    EXPECT_FALSE(pressInBox(box, key));
                });
                question.ask(w());
                EXPECT_EQ(snapshotTree(TestEnv::home()), before);
                // The window stays shown here. After a confirmed delete in
                // YesChosenByTabThenEnterDeletesTheOwner, it is hidden.
                EXPECT_FALSE(w().isHidden());
                EXPECT_FALSE(control<QLabel>(w(), "Label31")->isHidden());
                messages().clearShown();
            }
        }
    }
}

// Qt's box takes a button's underlined letter alone as its click, as
// Windows does: a user still typing when the question comes up would
// delete unseen. Without Alt the letters do nothing; Alt with one answers.
struct LetterCase {
    // A reference into kDeleting, which as a namespace-scope array outlives every case that uses
    // it.
    const DeletingCase& question;
    // The button whose letter is then typed with Alt. Yes must delete the owner's files; No must
    // leave the snapshot unchanged.
    QMessageBox::StandardButton altAnswer;
};

const LetterCase kLetterCases[] = {
    {kDeleting[0], QMessageBox::No},
    {kDeleting[0], QMessageBox::Yes},
    {kDeleting[1], QMessageBox::No},
    {kDeleting[1], QMessageBox::Yes},
};

TEST_F(QuestionKeysTest, ALetterWithoutAltOnADeletingQuestionDeletesNothing) {
    for (const LanguageCase& language : kLanguages) {
        for (const LetterCase& c : kLetterCases) {
            const bool yes = c.altAnswer == QMessageBox::Yes;
            SCOPED_TRACE(languageName(language.language).toStdString() + " " + c.question.name + " Alt+" +
                         (yes ? "Yes" : "No"));
            useLanguage(language);
            storeOwnerListFile(QStringLiteral("Stored"));
            storeOwnerListFile(QStringLiteral("Other")); // so no first-use notice follows
            openStored();
            const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
            messages().answerInRealBox([&](QMessageBox& box) {
                EXPECT_EQ(box.windowTitle(), MainWindowTexts::text(QLatin1String(c.question.titleKey)));
                expectBox(box, language, QMessageBox::No);
                // True means the box stayed open after letters typed without a modifier. The
                // unchanged snapshot then shows nothing was deleted while it was open.
                EXPECT_TRUE(typeLettersWithoutAlt(box));
                EXPECT_EQ(snapshotTree(TestEnv::home()), before);
                // mnemonicKey gives the key of the button's underlined letter in the current
                // language, so one case covers every language's captions.
                EXPECT_FALSE(pressInBox(box, mnemonicKey(box.button(c.altAnswer)), Qt::AltModifier));
            });
            // A Yes to deleting everything is followed by two more boxes, an Ok notice and an
            // add-or-import question. Their answers are queued before asking, so ask() finds one
            // answer for each box.
            if (yes && c.question.name == std::string("deleteAll")) {
                messages().answer(QMessageBox::Ok);     // deleted
                messages().answer(QMessageBox::Cancel); // add or import
            }
            c.question.ask(w());
            // Every queued answer must have been used, which shows that no expected box was
            // skipped.
            EXPECT_EQ(messages().pendingAnswers(), 0);
            if (yes) {
                EXPECT_FALSE(QFileInfo::exists(TestEnv::dataFolder() + "Stored_Telefon.ext"));
                EXPECT_FALSE(QFileInfo::exists(TestEnv::documentsFolder() + "Stored_Majitel.maj"));
            } else {
                EXPECT_EQ(snapshotTree(TestEnv::home()), before);
            }
            messages().clearShown();
        }
    }
}

// Only a deliberate move to Yes deletes.
TEST_F(QuestionKeysTest, YesChosenByTabThenEnterDeletesTheOwner) {
    for (const LanguageCase& language : kLanguages) {
        SCOPED_TRACE(languageName(language.language).toStdString());
        useLanguage(language);
        storeOwnerListFile(QStringLiteral("Stored"));
        storeOwnerListFile(QStringLiteral("Other")); // so no first-use notice follows
        openStored();
        messages().answerInRealBox([](QMessageBox& box) {
            // Tabs until Yes has focus, because how many tabs that takes depends on the platform's
            // button order. The cap of four stops the loop if Yes never gets focus.
            for (int tabs = 0; tabs < 4 && box.focusWidget() != box.button(QMessageBox::Yes); ++tabs)
                pressInBox(box, Qt::Key_Tab);
            ASSERT_EQ(box.focusWidget(), box.button(QMessageBox::Yes));
            // Return then presses the focused Yes; Qt's push buttons with autoDefault become the
            // default while they hold focus.
            EXPECT_FALSE(pressInBox(box, Qt::Key_Return));
        });
        control<QPushButton>(w(), "BtnSmazat")->click();
        EXPECT_FALSE(QFileInfo::exists(TestEnv::documentsFolder() + "Stored_Majitel.maj"));
        EXPECT_FALSE(QFileInfo::exists(TestEnv::dataFolder() + "Stored_Telefon.ext"));
        // Once the owner is deleted, the window is hidden.
        EXPECT_TRUE(w().isHidden());
    }
}

// How the not-saved question is reached in the add mode: the return to the
// start window, and the window's close.
struct UnsavedCase {
    const char* name;
    // Brings up the not-saved question, either through the start-panel button or through the
    // window's close.
    std::function<void(TFormHlavni&)> leave;
    bool closes; // the window's close rather than the return
};

const UnsavedCase kUnsaved[] = {
    {"startPanel", [](TFormHlavni& w) { control<QPushButton>(w, "BtnUvodniPanel")->click(); }, false},
    {"close", [](TFormHlavni& w) { w.close(); }, true},
};

// Esc, and the box's own close button, leave the question open with every
// typed value kept; Enter then saves the owner.
TEST_F(QuestionKeysTest, EscOnTheNotSavedQuestionKeepsTheTypedOwner) {
    for (const LanguageCase& language : kLanguages) {
        for (const UnsavedCase& way : kUnsaved) {
            SCOPED_TRACE(languageName(language.language).toStdString() + " " + way.name);
            useLanguage(language);
            // Each language and way gets its own owner name with a non-ASCII letter, so every case
            // writes its own files and names with diacritics are saved.
            const QString owner =
                QStringLiteral("Nový %1 %2").arg(languageName(language.language), QLatin1String(way.name));
            newOwner();
            control<MemoLine>(w(), "MemoMajitel")->setText(owner);
            control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("555 123"));
            messages().answerInRealBox([&](QMessageBox& box) {
                EXPECT_EQ(box.text(), MainWindowTexts::text(QStringLiteral("NotSavedOwner")));
                expectBox(box, language, QMessageBox::Yes);
                // Esc leaves the box open, and box.close() returning false shows its own close
                // button is refused too.
                EXPECT_TRUE(pressInBox(box, Qt::Key_Escape));
                EXPECT_FALSE(box.close());
                EXPECT_TRUE(box.isVisible());
                EXPECT_EQ(control<MemoLine>(w(), "MemoTelefon")->text(), QStringLiteral("555 123"));
                // Nothing is written while the question is open. Only the Return below saves the
                // owner's file.
                EXPECT_FALSE(TextFile::exists(TestEnv::documentsFolder() + owner + "_Majitel.maj"));
                EXPECT_FALSE(pressInBox(box, Qt::Key_Return));
            });
            way.leave(w());
            EXPECT_TRUE(TextFile::exists(TestEnv::documentsFolder() + owner + "_Majitel.maj"));
            EXPECT_EQ(readFileBytes(TestEnv::dataFolder() + owner + "_Telefon.ext"), "555 123");
            // Only the close way ends the application, as AppExit records; the start-panel way
            // hides the window instead.
            EXPECT_EQ(AppExit::terminated(), way.closes);
            if (!way.closes) {
                EXPECT_TRUE(w().isHidden());
            }
            // Clears the recorded termination so the next case starts with AppExit unset.
            AppExit::reset();
            messages().clearShown();
        }
    }
}

// The questions whose answer drops typed values or writes over a stored
// owner: no letter without Alt answers them; Alt with Yes's letter saves.
TEST_F(QuestionKeysTest, ALetterWithoutAltNeitherDropsNorWritesTheTypedOwner) {
    for (const LanguageCase& language : kLanguages) {
        for (const UnsavedCase& way : kUnsaved) {
            SCOPED_TRACE(languageName(language.language).toStdString() + " new owner " + way.name);
            useLanguage(language);
            const QString owner =
                QStringLiteral("Písmeno %1 %2").arg(languageName(language.language), QLatin1String(way.name));
            newOwner();
            control<MemoLine>(w(), "MemoMajitel")->setText(owner);
            control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("555 123"));
            const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
            messages().answerInRealBox([&](QMessageBox& box) {
                EXPECT_EQ(box.text(), MainWindowTexts::text(QStringLiteral("NotSavedOwner")));
                expectBox(box, language, QMessageBox::Yes);
                EXPECT_TRUE(typeLettersWithoutAlt(box));
                EXPECT_EQ(control<MemoLine>(w(), "MemoMajitel")->text(), owner);
                EXPECT_EQ(control<MemoLine>(w(), "MemoTelefon")->text(), QStringLiteral("555 123"));
                EXPECT_EQ(snapshotTree(TestEnv::home()), before);
                // Alt with Yes's letter saves, as the phone file read below confirms.
                EXPECT_FALSE(pressInBox(box, mnemonicKey(box.button(QMessageBox::Yes)), Qt::AltModifier));
            });
            way.leave(w());
            EXPECT_EQ(readFileBytes(TestEnv::dataFolder() + owner + "_Telefon.ext"), "555 123");
            EXPECT_EQ(AppExit::terminated(), way.closes);
            AppExit::reset();
            messages().clearShown();
        }
        // After the new-owner cases, the same language is checked on a stored owner being edited.
        SCOPED_TRACE(languageName(language.language).toStdString() + " editing");
        openStored();
        // Marks Stored as the loaded owner, so the edit mode has stored files that an answer could
        // write over.
        ASSERT_TRUE(w().rememberLoadedOwner(QStringLiteral("Stored")));
        w().enterWorkMode(WorkMode::EditCurrentOwner);
        control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("777"));
        const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
        messages().answerInRealBox([&](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), MainWindowTexts::text(QStringLiteral("EditingNotSavedTitle")));
            EXPECT_TRUE(typeLettersWithoutAlt(box));
            EXPECT_EQ(snapshotTree(TestEnv::home()), before);
            // Alt with No's letter answers the editing question. The checks after close show that
            // No keeps the window and the typed 777 and writes nothing.
            EXPECT_FALSE(pressInBox(box, mnemonicKey(box.button(QMessageBox::No)), Qt::AltModifier));
        });
        // close() returning false means the window stayed open after the answer.
        EXPECT_FALSE(w().close());
        EXPECT_EQ(snapshotTree(TestEnv::home()), before);
        EXPECT_FALSE(AppExit::terminated());
        EXPECT_EQ(control<MemoLine>(w(), "MemoTelefon")->text(), QStringLiteral("777"));
        messages().clearShown();
    }
}

// Leaving unsaved edits of a stored owner: Enter goes back to the window,
// nothing written over.
TEST_F(QuestionKeysTest, EnterOnTheEditingQuestionKeepsTheStoredOwner) {
    for (const LanguageCase& language : kLanguages) {
        SCOPED_TRACE(languageName(language.language).toStdString());
        useLanguage(language);
        openStored();
        ASSERT_TRUE(w().rememberLoadedOwner(QStringLiteral("Stored")));
        w().enterWorkMode(WorkMode::EditCurrentOwner);
        control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("777"));
        const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
        messages().answerInRealBox([&](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), MainWindowTexts::text(QStringLiteral("EditingNotSavedTitle")));
            expectBox(box, language, QMessageBox::No);
            // Enter takes the default No, which returns to the window without saving.
            EXPECT_FALSE(pressInBox(box, Qt::Key_Return));
        });
        EXPECT_FALSE(w().close());
        EXPECT_EQ(snapshotTree(TestEnv::home()), before);
        EXPECT_FALSE(AppExit::terminated());
        EXPECT_EQ(control<MemoLine>(w(), "MemoTelefon")->text(), QStringLiteral("777"));
        messages().clearShown();
    }
}

} // namespace
