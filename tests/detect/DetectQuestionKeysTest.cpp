// Every message box of the utility answered from the keyboard and the
// mouse in the real shown box: a letter typed without Alt answers none;
// Alt with the letter, Enter and Space on the default button, Esc as Qt
// gives it and a click do.
#include "DetectTest.h"
#include "support/Controls.h"

#include "detect/Termination.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <span>

using namespace detect;

namespace {

// How a box is answered; what it answers is the button it names, or the
// box's default or escape button.
enum class Gives { Yes, No, Ok, Default, Escape };

// One way to answer a box. If key is set, that key with these modifiers is pressed in the box. If
// key is Qt::Key_unknown, the button named by gives is used: clicked bare, or reached through its
// underlined letter when Alt is set.
struct Way {
    const char* name;
    Qt::Key key; // Qt::Key_unknown: a click
    Qt::KeyboardModifiers modifiers;
    Gives gives;
};

// Ways for a Yes/No question. The Alt ways carry no key of their own, because answer looks up the
// named button and presses its mnemonic.
const Way kQuestionWays[] = {
    {"Alt+Yes", Qt::Key_unknown, Qt::AltModifier, Gives::Yes},
    {"Alt+No", Qt::Key_unknown, Qt::AltModifier, Gives::No},
    {"Enter", Qt::Key_Return, Qt::NoModifier, Gives::Default},
    {"Space", Qt::Key_Space, Qt::NoModifier, Gives::Default},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, Gives::Escape},
    {"click Yes", Qt::Key_unknown, Qt::NoModifier, Gives::Yes},
    {"click No", Qt::Key_unknown, Qt::NoModifier, Gives::No},
};

// Ways for a box with OK alone. Esc and Enter here both end up expecting Ok through answerOf.
const Way kPlainWays[] = {
    {"Enter", Qt::Key_Return, Qt::NoModifier, Gives::Default},
    {"Space", Qt::Key_Space, Qt::NoModifier, Gives::Default},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, Gives::Escape},
    {"click OK", Qt::Key_unknown, Qt::NoModifier, Gives::Ok},
};

// Gives the button the box should return for a way. For the overwrite question, where
// defaultButton is No, Enter and Space expect No; for notExported they expect Yes. Escape becomes
// No for a question and Ok for an OK-only box. The last return is reached only for a value outside
// the enum.
QMessageBox::StandardButton answerOf(const Way& way, QMessageBox::StandardButton defaultButton,
                                     bool question) {
    switch (way.gives) {
    case Gives::Yes:
        return QMessageBox::Yes;
    case Gives::No:
        return QMessageBox::No;
    case Gives::Ok:
        return QMessageBox::Ok;
    case Gives::Default:
        return defaultButton;
    case Gives::Escape:
        return question ? QMessageBox::No : QMessageBox::Ok; // Qt's escape button
    }
    return QMessageBox::NoButton;
}

// Answers the box the way says; false when it is still open.
bool answer(QMessageBox& box, const Way& way) {
    // pressInBox is true while the box stays open, so its negation means answered.
    if (way.key != Qt::Key_unknown)
        return !pressInBox(box, way.key, way.modifiers);
    // Only click and Alt ways get here. Yes and No name their buttons, and anything else
    // (Gives::Ok) takes the OK button.
    QAbstractButton* button = box.button(way.gives == Gives::Yes  ? QMessageBox::Yes
                                         : way.gives == Gives::No ? QMessageBox::No
                                                                  : QMessageBox::Ok);
    // A missing button means the case's question flag does not match the box shown, so the test
    // fails instead of using a null button.
    if (!button) {
        ADD_FAILURE() << "no such button";
        return false;
    }
    if (way.modifiers & Qt::AltModifier)
        return !pressInBox(box, mnemonicKey(button), Qt::AltModifier);
    // After a click, the box counts as answered once it is no longer visible.
    QTest::mouseClick(button, Qt::LeftButton);
    return !box.isVisible();
}

// Types letters without Alt as a user still typing would: the buttons'
// underlined ones, alone and with Shift, and the first letters of every
// caption. The box must stay open; false when it closed.
bool lettersAnswerNothing(QMessageBox& box) {
    // Y, N, O and K are tried even when a button shows no underline, so the initials of Yes, No
    // and OK are always probed. Each button's mnemonic is appended after them, which may repeat a
    // letter; a repeat only presses it again.
    QList<Qt::Key> letters{Qt::Key_Y, Qt::Key_N, Qt::Key_O, Qt::Key_K};
    for (const QAbstractButton* button : box.buttons())
        if (const Qt::Key key = mnemonicKey(button); key != Qt::Key_unknown)
            letters.append(key);
    // Each letter is tried bare and with Shift. The first press that closes the box stops the
    // loop, since later presses would reach no box.
    for (const Qt::Key letter : std::as_const(letters))
        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier})
            if (!pressInBox(box, letter, modifiers)) {
                ADD_FAILURE() << QKeySequence(letter).toString().toStdString() << " answered the box";
                return false;
            }
    return true;
}

// The success box's text is compared whole, so this must match the utility's text character for
// character.
const char* const kSuccess = "List of hardware was succesfully saved as \"HWList_Jan Novák.det\"";

// The using declarations make janNovak and workFolder public, so the BoxCase lambdas, which get
// the fixture by reference, can call them.
class DetectQuestionKeys : public DetectTest {
public:
    using DetectTest::janNovak;
    using DetectTest::workFolder;
    // The export is written into the current folder, which SetUp makes the work folder, under a
    // name built from the fixture's owner.
    QString exported() const { return workFolder() + QStringLiteral("/HWList_Jan Novák.det"); }
    QByteArray golden() const { return readFileBytes(fixturePath(QStringLiteral("HWList_Jan Novak.det"))); }

    // Runs a detection to its end and requires the detection panel to be hidden again before a
    // case goes on to Export or Exit.
    void detectQuietly(Utility& u) {
        clickAndFinish(u.hlavni, "BtnDetekovat");
        ASSERT_TRUE(control<QFrame>(u.hlavni, "Panel")->isHidden());
    }
};

// One box of the utility: how it is reached and what its answer does.
struct BoxCase {
    const char* name;
    const char* title; // nullptr: the application title
    const char* text;  // its beginning
    bool question;     // Yes and No; otherwise OK alone
    // Enter and Space must give this button, and it must hold focus when the box opens.
    QMessageBox::StandardButton defaultButton;
    // Brings the box up (the test waits for the work after).
    std::function<std::unique_ptr<Utility>(DetectQuestionKeys&)> ask;
    // Checks what the answer did.
    std::function<void(DetectQuestionKeys&, Utility&, QMessageBox::StandardButton)> check;
    // The success message follows this answer.
    std::function<bool(QMessageBox::StandardButton)> successFollows;
};

} // namespace

// Each box case runs once per way that fits it. In the real shown box, letters are probed first,
// then the way answers, and check verifies what the expected button did.
TEST_F(DetectQuestionKeys, NoLetterWithoutAltAnswersAnyBox) {
    // The real QMessageBox is needed so that keys go through Qt's own handling;
    // whenMessageBoxShown hands each shown box to the test.
    useRealBoxes();
    const auto never = [](QMessageBox::StandardButton) { return false; };
    // Only a Yes to the overwrite question or to export-before-exit writes the file, so only then
    // does a success box follow.
    const auto onYes = [](QMessageBox::StandardButton a) { return a == QMessageBox::Yes; };
    const BoxCase cases[] = {
        {"refusal", nullptr, "Sorry, this operating system is not supported.", false, QMessageBox::Ok,
         [](DetectQuestionKeys&) {
             // The Win98 version makes the utility refuse while it is being built, so the box
             // comes up inside make_unique and no click is needed.
             return std::make_unique<Utility>(
                 FixtureFile::fromText(QStringLiteral("[@OsVersion]\nVersion=Win98\n")));
         },
         [](DetectQuestionKeys&, Utility&, QMessageBox::StandardButton) {
             EXPECT_TRUE(Termination::requested());
         },
         never},
        {"driveNotice", nullptr, "It seems, that 2nd drive isn`t hard disk.", false, QMessageBox::Ok,
         [](DetectQuestionKeys&) {
             QString text = QString::fromUtf8(
                 readFileBytes(DetectQuestionKeys::fixturePath(QStringLiteral("HWList_Jan Novak.wmi"))));
             // With the disk's size replaced by NULL, the detection brings up the second-drive
             // notice.
             text.replace(QStringLiteral("Size=500105249280"), QStringLiteral("Size=NULL"));
             auto u = std::make_unique<Utility>(FixtureFile::fromText(text));
             // The click only starts the detection. The notice shows while finishWork waits in the
             // loop.
             control<QPushButton>(u->hlavni, "BtnDetekovat")->click();
             return u;
         },
         [](DetectQuestionKeys&, Utility& u, QMessageBox::StandardButton) {
             // After the notice is answered, the detection runs on to 100 and hides its panel.
             EXPECT_EQ(control<QProgressBar>(*control<QFrame>(u.hlavni, "Panel"), "Gauge1")->value(), 100);
             EXPECT_TRUE(control<QFrame>(u.hlavni, "Panel")->isHidden());
         },
         never},
        {"overwrite", "File Exists", "File already exists. Do you want to overwrite it?", true,
         QMessageBox::No,
         [](DetectQuestionKeys& t) {
             // An earlier file with known content, so that a No can be seen to keep it.
             writeFileBytes(t.exported(), "old");
             auto u = std::make_unique<Utility>(t.janNovak());
             t.detectQuietly(*u);
             control<QPushButton>(u->hlavni, "BtnExportovat")->click();
             return u;
         },
         [](DetectQuestionKeys& t, Utility& u, QMessageBox::StandardButton a) {
             // Yes writes the golden bytes and ends the utility. No keeps "old" and leaves Export
             // enabled for another try.
             EXPECT_EQ(readFileBytes(t.exported()), a == QMessageBox::Yes ? t.golden() : QByteArray("old"));
             EXPECT_EQ(Termination::requested(), a == QMessageBox::Yes);
             EXPECT_EQ(control<QPushButton>(u.hlavni, "BtnExportovat")->isEnabled(), a == QMessageBox::No);
         },
         onYes},
        {"notExported", "Not Exported Values", "Detected values was not exported now.", true,
         QMessageBox::Yes,
         [](DetectQuestionKeys& t) {
             auto u = std::make_unique<Utility>(t.janNovak());
             t.detectQuietly(*u);
             control<QPushButton>(u->hlavni, "BtnKonec")->click();
             return u;
         },
         [](DetectQuestionKeys& t, Utility&, QMessageBox::StandardButton a) {
             // Whatever the answer, the utility ends; the file exists only after Yes.
             EXPECT_EQ(QFileInfo::exists(t.exported()), a == QMessageBox::Yes);
             EXPECT_TRUE(Termination::requested());
         },
         onYes},
        {"success", nullptr, kSuccess, false, QMessageBox::Ok,
         [](DetectQuestionKeys& t) {
             auto u = std::make_unique<Utility>(t.janNovak());
             t.detectQuietly(*u);
             control<QPushButton>(u->hlavni, "BtnExportovat")->click();
             return u;
         },
         [](DetectQuestionKeys& t, Utility&, QMessageBox::StandardButton) {
             EXPECT_EQ(readFileBytes(t.exported()), t.golden());
             EXPECT_TRUE(Termination::requested());
         },
         never},
        {"failure", nullptr, "Cannot create file \"HWList_Jan Novák.det\".", false, QMessageBox::Ok,
         [](DetectQuestionKeys& t) {
             auto u = std::make_unique<Utility>(t.janNovak());
             t.detectQuietly(*u);
             // The current folder is created and then removed, so creating the export file in it
             // fails.
             const QString gone = t.workFolder() + QStringLiteral("/gone");
             QDir().mkpath(gone);
             QDir::setCurrent(gone);
             QDir(gone).removeRecursively();
             control<QPushButton>(u->hlavni, "BtnExportovat")->click();
             return u;
         },
         [](DetectQuestionKeys& t, Utility& u, QMessageBox::StandardButton) {
             // Restores the work folder first, so the next way and the next case do not start in
             // the removed folder.
             QDir::setCurrent(t.workFolder());
             EXPECT_FALSE(Termination::requested());
             EXPECT_TRUE(control<QPushButton>(u.hlavni, "BtnExportovat")->isEnabled());
         },
         never},
    };

    for (const BoxCase& c : cases) {
        for (const Way& way :
             c.question ? std::span<const Way>(kQuestionWays) : std::span<const Way>(kPlainWays)) {
            SCOPED_TRACE(std::string(c.name) + " " + way.name);
            // Each way starts with no export file and a fresh termination record, since the
            // previous way may have written the file or ended the utility.
            QFile::remove(exported());
            Termination::reset([] {});
            const QMessageBox::StandardButton expected = answerOf(way, c.defaultButton, c.question);
            bool shown = false;
            whenMessageBoxShown([&](QMessageBox& box) {
                shown = true;
                EXPECT_EQ(box.windowTitle(),
                          c.title ? QString::fromUtf8(c.title) : QStringLiteral("Tessaro Detect 3.6"));
                // Only the beginning is compared, because several texts go on with a second
                // sentence or a file error.
                EXPECT_TRUE(box.text().startsWith(QString::fromUtf8(c.text))) << box.text().toStdString();
                // If a bare letter answered the box, the remaining checks would act on a closed
                // box, so the handler stops here.
                if (!lettersAnswerNothing(box)) {
                    // Whatever box the letter led to is closed, so the test ends.
                    whenMessageBoxShown([](QMessageBox& next) { next.done(QMessageBox::Cancel); });
                    return;
                }
                // Enter and Space answer the focused button: the default.
                if (c.question) {
                    // A plain box is not checked for its default button; every box must still
                    // focus the case's default button, so that Enter and Space reach it.
                    EXPECT_EQ(box.defaultButton(), box.button(c.defaultButton));
                }
                EXPECT_EQ(box.focusWidget(), box.button(c.defaultButton));
                if (c.question) { // nothing written or ended yet
                    // Before a question is answered, nothing may be exported: the file is absent
                    // or still reads "old".
                    EXPECT_FALSE(QFileInfo::exists(exported()) && readFileBytes(exported()) != "old");
                    EXPECT_FALSE(Termination::requested());
                }
                EXPECT_TRUE(answer(box, way));
                // Registered while the question is open, so it catches the box that comes after
                // this answer.
                if (c.successFollows(expected)) {
                    whenMessageBoxShown([](QMessageBox& success) {
                        EXPECT_EQ(success.text(), QString::fromUtf8(kSuccess));
                        // Enter closes the success box, so pressInBox reports false.
                        EXPECT_FALSE(pressInBox(success, Qt::Key_Return));
                    });
                }
            });
            // The box handler is registered before ask, because the refusal box comes up during
            // construction.
            std::unique_ptr<Utility> u = c.ask(*this);
            finishWork(u->hlavni);
            EXPECT_TRUE(shown);
            // expected is the button this way should give, so check verifies its effect and not
            // the box's return value.
            c.check(*this, *u, expected);
        }
    }
}
