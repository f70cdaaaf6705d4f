/*
 * Drives the owner-notes dialog through the fixture's helpers and checks two things: what it
 * shows, and the two files it keeps, a note text and a three-section alignment file. Each test
 * builds the dialog over the fixture's main window with the current owner and editable flag, then
 * calls wire before pressing handlers or keys and reading files back. Scripted message answers are
 * queued before the step that shows their box. A block scope is used wherever the window must be
 * gone before files are read or a second window is opened. After OK or close, the tests check two
 * side effects on the main window: its notes button turning bold, and its address memo being
 * restored.
 */
#include "DetailWindowFixture.h"
#include "support/Controls.h"
#include "support/Handlers.h"

#include "common/FileMessages.h"
#include "common/Language.h"
#include "details/TFormPoznamky.h"
#include "widgets/Memo.h"
#include "widgets/WindowInstance.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>

namespace {

// Suffixes given to the fixture's store, exists and ownerFile helpers: the first names the note
// file, the second the alignment file.
const QString kNote = QStringLiteral("_Poznamky.ext");
const QString kAlignment = QStringLiteral("_Poznamky.ini");

std::string str(const QString& text) {
    return text.toStdString();
}

// Builds the exact bytes OK writes for the alignment file: three sections in this fixed order,
// CRLF line ends, Latin-1. For example, (0, 0, 1) gives Checked=0, Checked=0, Checked=1, the form
// stored after RBDoprava is picked. Comparisons are byte for byte, so the section order and line
// ends matter.
QByteArray alignmentBytes(int left, int centre, int right) {
    return QStringLiteral(
               "[Doleva]\r\nChecked=%1\r\n[Doprostred]\r\nChecked=%2\r\n[Doprava]\r\nChecked=%3\r\n")
        .arg(left)
        .arg(centre)
        .arg(right)
        .toLatin1();
}

// Masks the memo document's default alignment to its horizontal bits, so a vertical flag cannot
// break comparisons with AlignLeft, AlignHCenter or AlignRight.
Qt::Alignment memoAlignment(const TFormPoznamky& window) {
    return control<MemoText>(window, "MemoPoznamky")->document()->defaultTextOption().alignment() &
           Qt::AlignHorizontal_Mask;
}

class OwnerNotesTest : public DetailWindowTest {
protected:
    // The address memo's vertical bar set otherwise, to see it switched back.
    void SetUp() override {
        // The base setup runs first so that main() and its controls exist before the address memo
        // is changed.
        DetailWindowTest::SetUp();
        control<MemoText>(main(), "MemoAdresaFirmy")->setPlainText(QStringLiteral("Street 1"));
        control<MemoText>(main(), "MemoAdresaFirmy")->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // True only when the vertical bar is back to always on, the horizontal bar is always off and
    // the text is still "Street 1". A redraw that lost the text therefore fails too.
    bool addressMemoRedrawn() {
        return control<MemoText>(main(), "MemoAdresaFirmy")->verticalScrollBarPolicy() ==
                   Qt::ScrollBarAlwaysOn &&
               control<MemoText>(main(), "MemoAdresaFirmy")->horizontalScrollBarPolicy() ==
                   Qt::ScrollBarAlwaysOff &&
               control<MemoText>(main(), "MemoAdresaFirmy")->toPlainText() == QLatin1String("Street 1");
    }
};

TEST_F(OwnerNotesTest, NoteAndAlignmentStoredAndShownAgain) {
    {
        // Scoped so this window is destroyed before the files are read and a second window is
        // opened on them.
        TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
        wire(window);
        EXPECT_TRUE(control<MemoText>(window, "MemoPoznamky")->text().isEmpty());
        // With no alignment file, the first radio button is checked and the memo is left-aligned.
        EXPECT_TRUE(control<QRadioButton>(window, "RBDoleva")->isChecked());
        EXPECT_EQ(memoAlignment(window), Qt::AlignLeft);
        typeInto(control<MemoText>(window, "MemoPoznamky"), QStringLiteral("first\nsecond"));
        // Clicking a radio button realigns the memo at once, before OK.
        control<QRadioButton>(window, "RBDoprava")->click();
        EXPECT_EQ(memoAlignment(window), Qt::AlignRight);
        runHandler(window, "BtnOKClick");
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    // The typed line break is stored as CRLF; reading it back below gives a single line feed
    // again.
    EXPECT_EQ(readFileBytes(ownerFile(kNote)), QByteArray("first\r\nsecond"));
    EXPECT_EQ(readFileBytes(ownerFile(kAlignment)), alignmentBytes(0, 0, 1));
    // A bold notes button on the main window marks that a note is stored.
    EXPECT_TRUE(isBold(control<QPushButton>(main(), "BtnPoznamky")));
    EXPECT_TRUE(addressMemoRedrawn());

    // A fresh window must load both the text and the chosen alignment from the files just written.
    TFormPoznamky again(&main(), main().currentOwner(), main().ownerEditable());

    wire(again);
    EXPECT_EQ(str(control<MemoText>(again, "MemoPoznamky")->text()), "first\nsecond");
    EXPECT_TRUE(control<QRadioButton>(again, "RBDoprava")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(again, "RBDoleva")->isChecked());
    EXPECT_EQ(memoAlignment(again), Qt::AlignRight);
}

TEST_F(OwnerNotesTest, AlignmentWithoutNoteStoresNothing) {
    TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    // An alignment is chosen but the memo stays empty, so OK has no note to store. Neither file
    // appears and the button stays plain, yet the dialog still accepts.
    control<QRadioButton>(window, "RBDoprostred")->click();
    runHandler(window, "BtnOKClick");
    EXPECT_FALSE(QFileInfo::exists(TestEnv::dataFolder() + QStringLiteral("Jan_Poznamky.ini")));
    EXPECT_FALSE(exists(kNote));
    EXPECT_FALSE(isBold(control<QPushButton>(main(), "BtnPoznamky")));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(OwnerNotesTest, DeleteAllEmptiesOnlyTheScreenUntilOk) {
    // Both files exist up front, so the test can show that Delete all by itself removes neither.
    store(kNote, "kept");
    store(kAlignment, alignmentBytes(0, 1, 0));
    {
        TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
        wire(window);
        // Enter in the real box answers its default, No.
        messages().answerInRealBox([](QMessageBox& box) { EXPECT_FALSE(pressInBox(box, Qt::Key_Return)); });
        // This press goes through the real box handled above; the memo must still hold the stored
        // text afterwards.
        runHandler(window, "BtnSmazatVseClick");
        EXPECT_EQ(str(control<MemoText>(window, "MemoPoznamky")->text()), "kept");
        // The second press gets a scripted Yes and empties the memo.
        messages().answer(QMessageBox::Yes);
        runHandler(window, "BtnSmazatVseClick");
        // Both boxes are recorded, the real one first, so index 0 is the one checked for default
        // button, text, title, icon and buttons.
        ASSERT_EQ(messages().shown().size(), 2);
        EXPECT_EQ(messages().shown()[0].defaultButton, QMessageBox::No);
        const MessageRequest& question = messages().shown()[0];
        EXPECT_EQ(str(question.text), "Opravdu chcete smazat všechny poznámky?");
        EXPECT_EQ(str(question.title), "Smazat poznámky?");
        EXPECT_EQ(question.icon, QMessageBox::Question);
        EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_TRUE(control<MemoText>(window, "MemoPoznamky")->text().isEmpty());
        // After Yes, focus is put in the emptied memo.
        EXPECT_EQ(window.focusWidget(), control<MemoText>(window, "MemoPoznamky"));
        // Storno rejects, so the emptied screen is dropped: the note file keeps its bytes and the
        // alignment file stays.
        runHandler(window, "BtnStornoClick");
        EXPECT_EQ(window.result(), QDialog::Rejected);
    }
    EXPECT_EQ(readFileBytes(ownerFile(kNote)), QByteArray("kept"));
    EXPECT_TRUE(exists(kAlignment));
    EXPECT_TRUE(addressMemoRedrawn());

    TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());

    wire(window);
    EXPECT_EQ(str(control<MemoText>(window, "MemoPoznamky")->text()), "kept");
    messages().answer(QMessageBox::Yes);
    runHandler(window, "BtnSmazatVseClick");
    // Bolds the button by hand, so the check after OK proves that OK itself clears the bold once
    // the note is gone.
    control<QPushButton>(main(), "BtnPoznamky")->setFont([] {
        QFont bold;
        bold.setBold(true);
        return bold;
    }());
    // OK with an emptied memo deletes both the note file and the alignment file.
    runHandler(window, "BtnOKClick");
    EXPECT_FALSE(exists(kNote));
    EXPECT_FALSE(exists(kAlignment));
    EXPECT_FALSE(isBold(control<QPushButton>(main(), "BtnPoznamky")));
}

TEST_F(OwnerNotesTest, DeleteAllAnsweredNoKeepsTheNote) {
    store(kNote, "kept");
    TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    // Answered No, the memo keeps its text and focus goes to OK rather than to the memo.
    messages().answer(QMessageBox::No);
    runHandler(window, "BtnSmazatVseClick");
    EXPECT_EQ(str(control<MemoText>(window, "MemoPoznamky")->text()), "kept");
    EXPECT_EQ(window.focusWidget(), control<QPushButton>(window, "BtnOK"));
}

TEST_F(OwnerNotesTest, AlignmentFileWithoutNoteIsNeitherNoteNorDeleted) {
    // Only the alignment file is stored. Its flag is loaded, but without a note the button is not
    // bolded and OK neither deletes nor rewrites the file.
    store(kAlignment, alignmentBytes(0, 1, 0));
    TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    EXPECT_TRUE(control<MemoText>(window, "MemoPoznamky")->text().isEmpty());
    EXPECT_TRUE(control<QRadioButton>(window, "RBDoprostred")->isChecked());
    runHandler(window, "BtnOKClick");
    EXPECT_EQ(readFileBytes(ownerFile(kAlignment)), alignmentBytes(0, 1, 0));
    EXPECT_FALSE(isBold(control<QPushButton>(main(), "BtnPoznamky")));
}

// Each flag read as true checks its button; the last true one wins.
TEST_F(OwnerNotesTest, AlignmentFileReadInOrder) {
    // file holds the alignment file's text; checked names the one radio button expected checked,
    // or is empty for none; alignment is the memo's expected horizontal alignment.
    struct Case {
        const char* file; // nullptr: no file
        const char* checked;
        Qt::Alignment alignment;
    };
    // With Doleva and Doprostred both true, the later Doprostred wins, and a missing section
    // counts as false. Checked=7 counts as true. With every flag false or absent, no button is
    // checked, yet the memo is still left-aligned. The last row shows that section and key names
    // match regardless of case, that spaces around them are ignored and that a stray line is
    // skipped.
    const Case cases[] = {
        {nullptr, "RBDoleva", Qt::AlignLeft},
        {"[Doleva]\r\nChecked=1\r\n[Doprostred]\r\nChecked=0\r\n[Doprava]\r\nChecked=0\r\n", "RBDoleva",
         Qt::AlignLeft},
        {"[Doleva]\r\nChecked=0\r\n[Doprostred]\r\nChecked=1\r\n[Doprava]\r\nChecked=0\r\n", "RBDoprostred",
         Qt::AlignHCenter},
        {"[Doleva]\r\nChecked=1\r\n[Doprostred]\r\nChecked=1\r\n", "RBDoprostred", Qt::AlignHCenter},
        {"[Doprostred]\r\nChecked=1\r\n[Doprava]\r\nChecked=1\r\n", "RBDoprava", Qt::AlignRight},
        {"[Doleva]\r\nChecked=1\r\n[Doprava]\r\nChecked=7\r\n", "RBDoprava", Qt::AlignRight},
        {"[Doleva]\r\nChecked=0\r\n", "", Qt::AlignLeft},
        {"[Doleva]\r\nChecked=0\r\n[Doprostred]\r\nChecked=0\r\n[Doprava]\r\nChecked=0\r\n", "",
         Qt::AlignLeft},
        {"garbage\r\n[doprava]\r\n checked = 1 \r\n", "RBDoprava", Qt::AlignRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Removes the previous row's file, so a row without one really starts with none.
        QFile::remove(ownerFile(kAlignment));
        if (c.file)
            store(kAlignment, c.file);
        // A note is stored each time so the window has text to load; the last check shows that the
        // alignment file never alters it.
        store(kNote, "note");
        TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
        wire(window);
        // Each button must be checked exactly when its object name equals the row's name, so an
        // empty name expects all three unchecked.
        for (QRadioButton* button :
             {control<QRadioButton>(window, "RBDoleva"), control<QRadioButton>(window, "RBDoprostred"),
              control<QRadioButton>(window, "RBDoprava")})
            EXPECT_EQ(button->isChecked(), button->objectName() == QLatin1String(c.checked))
                << str(button->objectName());
        EXPECT_EQ(memoAlignment(window), c.alignment);
        EXPECT_EQ(str(control<MemoText>(window, "MemoPoznamky")->text()), "note");
    }
}

TEST_F(OwnerNotesTest, ReadOnlyViewerShowsOneCloseButtonAndWritesNothing) {
    store(kNote, "stored");
    setOwner(QStringLiteral("Jan"), false);
    // The owner was just made read-only. The snapshot of the whole data folder taken here must
    // match the one taken after closing, so nothing at all is written.
    const auto before = snapshotTree(TestEnv::dataFolder());
    TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    window.show();
    EXPECT_TRUE(control<MemoText>(window, "MemoPoznamky")->isReadOnly());
    // In read-only mode, the alignment group, Delete all and OK are hidden. Storno alone remains,
    // captioned OK and with a close tooltip.
    EXPECT_TRUE(control<QGroupBox>(window, "GroupBox1")->isHidden());
    EXPECT_TRUE(control<QPushButton>(window, "BtnSmazatVse")->isHidden());
    EXPECT_TRUE(control<QPushButton>(window, "BtnOK")->isHidden());
    EXPECT_FALSE(control<QPushButton>(window, "BtnStorno")->isHidden());
    EXPECT_EQ(str(control<QPushButton>(window, "BtnStorno")->text()), "OK");
    EXPECT_EQ(str(control<QPushButton>(window, "BtnStorno")->toolTip()),
              "Klikněte na toto tlačítko pro zavření dialogu");
    EXPECT_EQ(str(control<MemoText>(window, "MemoPoznamky")->toolTip()), "Uložené poznámky");
    EXPECT_EQ(window.focusWidget(), control<QPushButton>(window, "BtnStorno"));
    // Typing into the read-only memo leaves the stored text unchanged.
    typeInto(control<MemoText>(window, "MemoPoznamky"), QStringLiteral("typed"));
    EXPECT_EQ(str(control<MemoText>(window, "MemoPoznamky")->text()), "stored");
    control<QPushButton>(window, "BtnStorno")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(snapshotTree(TestEnv::dataFolder()), before);
    // Closing the viewer still restores the main window's address memo.
    EXPECT_TRUE(addressMemoRedrawn());
}

// The paired texts follow the mode, in each language.
TEST_F(OwnerNotesTest, ModeTextsPerLanguage) {
    // Each row gives a language, whether the owner is editable, and the expected Storno caption,
    // Storno tooltip and memo tooltip.
    struct Case {
        Language language;
        bool editing;
        const char* cancel;
        const char* cancelHint;
        const char* memoHint;
    };
    const Case cases[] = {
        {Language::Czech, true, "Storno", "Klikněte na toto tlačítko pro opuštění bez uložení poznámky",
         "Sem vložte jakoukoli poznámku vztahující se k aktuálnímu majiteli"},
        {Language::English, true, "Cancel", "Click this button to leave without saving the note",
         "Enter any note relating to the current owner here"},
        {Language::English, false, "OK", "Click this button to close the dialog", "Saved notes"},
        {Language::French, false, "OK", "Cliquez sur ce bouton pour fermer la fenêtre", "Notes enregistrées"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(languageName(c.language)) + (c.editing ? " editing" : " read-only"));
        setCurrentLanguage(c.language);
        setOwner(QStringLiteral("Jan"), c.editing);
        TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
        wire(window);
        window.show();
        EXPECT_EQ(str(control<QPushButton>(window, "BtnStorno")->text()), c.cancel);
        EXPECT_EQ(str(control<QPushButton>(window, "BtnStorno")->toolTip()), c.cancelHint);
        EXPECT_EQ(str(control<MemoText>(window, "MemoPoznamky")->toolTip()), c.memoHint);
        // Each row closes its window before the next row changes language and mode.
        window.close();
    }
}

TEST_F(OwnerNotesTest, EnglishQuestionText) {
    setCurrentLanguage(Language::English);
    TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    window.show();
    // Once the window is shown, its caption and group title follow the current language; the
    // hidden-instance test below keeps the design caption.
    EXPECT_EQ(str(window.windowTitle()), "Notes");
    EXPECT_EQ(str(control<QGroupBox>(window, "GroupBox1")->title()), "Text alignment");
    // The answer is queued first because the box appears inside the handler.
    messages().answer(QMessageBox::No);
    runHandler(window, "BtnSmazatVseClick");
    EXPECT_EQ(str(messages().shown()[0].text), "Do you really want to delete all notes?");
    EXPECT_EQ(str(messages().shown()[0].title), "Delete notes?");
    window.close();
}

TEST_F(OwnerNotesTest, ALoneLineBreakIsANote) {
    TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    // A lone line break is not empty text, so OK stores it as CRLF, writes the default alignment
    // with the first flag set, and bolds the button.
    typeInto(control<MemoText>(window, "MemoPoznamky"), QStringLiteral("\n"));
    runHandler(window, "BtnOKClick");
    EXPECT_EQ(readFileBytes(ownerFile(kNote)), QByteArray("\r\n"));
    EXPECT_EQ(readFileBytes(ownerFile(kAlignment)), alignmentBytes(1, 0, 0));
    EXPECT_TRUE(isBold(control<QPushButton>(main(), "BtnPoznamky")));
}

// The print command's hidden instance: loaded, nothing written, the design
// texts kept.
TEST_F(OwnerNotesTest, HiddenInstanceHoldsTheStoredNote) {
    setCurrentLanguage(Language::English);
    setOwner(QStringLiteral("Jan"), false);
    // Stored with one CRLF and one bare LF; both load as a single line feed.
    store(kNote, "one\r\ntwo\nthree");
    const auto before = snapshotTree(TestEnv::dataFolder());
    {
        // This window is never shown, so its caption stays the design text even in English.
        TFormPoznamky hidden(&main(), main().currentOwner(), main().ownerEditable());
        wire(hidden);
        EXPECT_EQ(str(control<MemoText>(hidden, "MemoPoznamky")->text()), "one\ntwo\nthree");
        EXPECT_EQ(str(hidden.windowTitle()), "Poznámky");
    }
    // With the note removed, a new instance loads an empty memo.
    QFile::remove(ownerFile(kNote));
    TFormPoznamky empty(&main(), main().currentOwner(), main().ownerEditable());
    wire(empty);
    EXPECT_TRUE(control<MemoText>(empty, "MemoPoznamky")->text().isEmpty());
    // Puts the note back, so the snapshot comparison proves that no other file was created or
    // changed.
    store(kNote, "one\r\ntwo\nthree");
    EXPECT_EQ(snapshotTree(TestEnv::dataFolder()), before);
}

// The note and its alignment are one change: a note that cannot be written
// leaves no alignment file behind either.
TEST_F(OwnerNotesTest, NoteWriteFailureWritesNeitherFileAndKeepsTheWindow) {
    TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    window.show();
    // The fixture blocks the note's path so the write fails; the Critical box is answered Ok
    // below.
    blockWithFolder(kNote);
    typeInto(control<MemoText>(window, "MemoPoznamky"), QStringLiteral("kept"));
    messages().answer(QMessageBox::Ok);
    runHandler(window, "BtnOKClick");
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].icon, QMessageBox::Critical);
    // After the failed write, the window stays open with the typed text, no alignment file exists
    // and the button stays plain. The address memo also keeps the policy set in SetUp, so no
    // success path ran.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(str(control<MemoText>(window, "MemoPoznamky")->text()), "kept");
    EXPECT_FALSE(exists(kAlignment));
    EXPECT_FALSE(isBold(control<QPushButton>(main(), "BtnPoznamky")));
    EXPECT_EQ(control<MemoText>(main(), "MemoAdresaFirmy")->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // Storno closes the window that the failure left open.
    runHandler(window, "BtnStornoClick");
}

// OK rewrites the note and its alignment file together: either one that
// cannot be read leaves nothing to store.
TEST_F(OwnerNotesTest, UnreadableNoteOffersNoStoring) {
    for (const QString& unreadable : {kNote, kAlignment}) {
        SCOPED_TRACE(str(unreadable));
        // Each round starts from an empty data folder, so the previous round's unreadable file
        // cannot interfere.
        QDir(TestEnv::dataFolder()).removeRecursively();
        storeUnreadable(unreadable);
        // The unreadable-file box appears while the window is being built, so its Ok must be
        // queued beforehand.
        messages().answer(QMessageBox::Ok);
        TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
        wire(window);
        ASSERT_EQ(messages().shown().size(), 1);
        if (unreadable == kAlignment) {
            EXPECT_EQ(messages().shown()[0].text,
                      FileMessages::notReadViewOnly(ownerFile(kAlignment)).message());
        }
        EXPECT_TRUE(control<MemoText>(window, "MemoPoznamky")->text().isEmpty());
        // With either file unreadable, the memo is empty and both OK and Delete all are disabled.
        EXPECT_FALSE(control<QPushButton>(window, "BtnOK")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(window, "BtnSmazatVse")->isEnabled());
        // Clears the record so that the next round's count of one is its own box.
        messages().clearShown();
    }
}

TEST_F(OwnerNotesTest, EnterBreaksTheLineAndEscIsStorno) {
    TFormPoznamky window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    window.show();
    // Activates the window so the key clicks reach the focused memo.
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(window.focusWidget(), control<MemoText>(window, "MemoPoznamky"));
    typeInto(control<MemoText>(window, "MemoPoznamky"), QStringLiteral("a"));
    // Return inserts a line break instead of triggering a default button.
    QTest::keyClick(control<MemoText>(window, "MemoPoznamky"), Qt::Key_Return);
    EXPECT_EQ(str(control<MemoText>(window, "MemoPoznamky")->text()), "a\n");
    EXPECT_TRUE(window.isVisible());
    // Escape closes the window like Storno: nothing is written and the address memo is restored.
    QTest::keyClick(control<MemoText>(window, "MemoPoznamky"), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(exists(kNote));
    EXPECT_TRUE(addressMemoRedrawn());
}

TEST_F(OwnerNotesTest, MainWindowButtonOpensOneInstance) {
    bool seen = false;
    // Runs while the dialog opened by the main window's button is shown modally. It types and
    // clicks OK, which ends the dialog so the click below returns.
    whenModalShown([&](QWidget* modal) {
        auto* window = qobject_cast<TFormPoznamky*>(modal);
        ASSERT_TRUE(window);
        seen = true;
        // While open, the single-instance registry holds exactly this dialog, and the dialog is
        // parented to the main window.
        EXPECT_EQ(WindowInstance<TFormPoznamky>::get(), window);
        EXPECT_EQ(window->parentWidget(), &main());
        typeInto(control<MemoText>(*window, "MemoPoznamky"), QStringLiteral("from main"));
        control<QPushButton>(*window, "BtnOK")->click();
    });
    control<QPushButton>(main(), "BtnPoznamky")->click();
    EXPECT_TRUE(seen);
    // Once the dialog closes, the registry is empty again and the note typed in the modal is on
    // disk.
    EXPECT_EQ(WindowInstance<TFormPoznamky>::get(), nullptr);
    EXPECT_EQ(readFileBytes(ownerFile(kNote)), QByteArray("from main"));
    EXPECT_TRUE(isBold(control<QPushButton>(main(), "BtnPoznamky")));
}

} // namespace
