/*
 * Tests the serial numbers dialog. Pressing Insert appends a separator line, and OK stores the
 * list file or deletes it. Zavřít drops edits, Esc keeps them, and the suite also covers the
 * read-only viewer, texts per language and failure handling. Every test builds the window over the
 * fixture's main window with the current owner and editable flag, then wires it. Afterwards, the
 * tests check the bold state of the main window's serial numbers button and the address memo's bar
 * policy.
 */
#include "DetailWindowFixture.h"
#include "support/Controls.h"
#include "support/Handlers.h"

#include "common/Language.h"
#include "details/TFormSeriovaCisla.h"
#include "widgets/Memo.h"
#include "widgets/WindowInstance.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

namespace {

// Suffix given to the fixture's store, exists and ownerFile helpers for the list file.
const QString kList = QStringLiteral("_SeriovaCisla.ext");

std::string str(const QString& text) {
    return text.toStdString();
}

class SerialNumbersTest : public DetailWindowTest {
protected:
    // Sets the bar so that a later AlwaysOn shows this dialog redrew the main window.
    void SetUp() override {
        DetailWindowTest::SetUp();
        control<MemoText>(main(), "MemoAdresaFirmy")->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // Checks only the vertical bar; the memo text is neither set nor checked here.
    bool addressMemoRedrawn() {
        return control<MemoText>(main(), "MemoAdresaFirmy")->verticalScrollBarPolicy() ==
               Qt::ScrollBarAlwaysOn;
    }
    // Built here independently of the dialog's own separator(), so tests compare against a known
    // line of 151 hyphens.
    static QString separator() { return QString(151, QLatin1Char('-')); }
};

TEST_F(SerialNumbersTest, SeparatorIs151Hyphens) {
    EXPECT_EQ(TFormSeriovaCisla::separator(), QString(151, QLatin1Char('-')));
}

TEST_F(SerialNumbersTest, InsSeparatesEntriesAndOkStoresThem) {
    {
        TFormSeriovaCisla window(&main(), main().currentOwner(), main().ownerEditable());
        wire(window);
        // Tab and line break are typed as text; Insert then appends the separator after "Viewer",
        // and typing continues below it.
        typeInto(control<MemoText>(window, "MemoSeriovaCisla"), QStringLiteral("Office\tKEY-1\nViewer"));
        QTest::keyClick(control<MemoText>(window, "MemoSeriovaCisla"), Qt::Key_Insert);
        typeInto(control<MemoText>(window, "MemoSeriovaCisla"), QStringLiteral("Archiver"));
        EXPECT_EQ(control<MemoText>(window, "MemoSeriovaCisla")->text(),
                  QStringLiteral("Office\tKEY-1\nViewer\n") + separator() + QStringLiteral("\nArchiver"));
        runHandler(window, "BtnOKClick");
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    // On disk, each line feed becomes CRLF and the separator is written as plain hyphens.
    EXPECT_EQ(readFileBytes(ownerFile(kList)),
              "Office\tKEY-1\r\nViewer\r\n" + separator().toLatin1() + "\r\nArchiver");
    EXPECT_TRUE(isBold(control<QPushButton>(main(), "BtnSeriovaCisla")));
    EXPECT_TRUE(addressMemoRedrawn());

    // Reopening reads the CRLFs back as single line feeds.
    TFormSeriovaCisla again(&main(), main().currentOwner(), main().ownerEditable());

    wire(again);
    EXPECT_EQ(control<MemoText>(again, "MemoSeriovaCisla")->text(),
              QStringLiteral("Office\tKEY-1\nViewer\n") + separator() + QStringLiteral("\nArchiver"));
}

// What INS appends depends on how the text ends; the caret ends last.
TEST_F(SerialNumbersTest, InsAppendsAtTheEndWhereverTheCaretIs) {
    // before is the memo text; after is the expected text once Insert is pressed.
    struct Case {
        QString before;
        QString after;
    };
    const QString line = separator();
    // Empty text gets the line and two line feeds. "a" gets a line feed, the line and one line
    // feed. Text ending in a line feed gets the line and two line feeds, however many came before.
    // So a line feed is added before the line only when the text is non-empty and lacks a trailing
    // one.
    const Case cases[] = {
        {QString(), line + QStringLiteral("\n\n")},
        {QStringLiteral("a"), QStringLiteral("a\n") + line + QStringLiteral("\n")},
        {QStringLiteral("a\n"), QStringLiteral("a\n") + line + QStringLiteral("\n\n")},
        {QStringLiteral("a\n\n"), QStringLiteral("a\n\n") + line + QStringLiteral("\n\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.before));
        TFormSeriovaCisla window(&main(), main().currentOwner(), main().ownerEditable());
        wire(window);
        control<MemoText>(window, "MemoSeriovaCisla")->setText(c.before);
        // The caret is put at the start to show that Insert ignores it and appends at the end.
        control<MemoText>(window, "MemoSeriovaCisla")->moveCursor(QTextCursor::Start);
        QTest::keyClick(control<MemoText>(window, "MemoSeriovaCisla"), Qt::Key_Insert);
        EXPECT_EQ(control<MemoText>(window, "MemoSeriovaCisla")->text(), c.after);
        // The caret ends after the appended text.
        EXPECT_EQ(control<MemoText>(window, "MemoSeriovaCisla")->textCursor().position(), c.after.size());
    }
}

TEST_F(SerialNumbersTest, InsOnAButtonStillAppendsToTheMemo) {
    TFormSeriovaCisla window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    // Insert pressed with focus on either button still goes to the memo. The two presses stack two
    // separators, each followed by two line feeds.
    QTest::keyClick(control<QPushButton>(window, "BtnZavrit"), Qt::Key_Insert);
    EXPECT_EQ(control<MemoText>(window, "MemoSeriovaCisla")->text(), separator() + QStringLiteral("\n\n"));
    QTest::keyClick(control<QPushButton>(window, "BtnOK"), Qt::Key_Insert);
    EXPECT_EQ(control<MemoText>(window, "MemoSeriovaCisla")->text(),
              separator() + QStringLiteral("\n\n") + separator() + QStringLiteral("\n\n"));
}

TEST_F(SerialNumbersTest, ReadOnlyViewer) {
    store(kList, "stored");
    setOwner(QStringLiteral("Jan"), false);
    TFormSeriovaCisla window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    window.show();
    EXPECT_TRUE(control<MemoText>(window, "MemoSeriovaCisla")->isReadOnly());
    EXPECT_TRUE(control<QPushButton>(window, "BtnOK")->isHidden());
    EXPECT_FALSE(control<QPushButton>(window, "BtnZavrit")->isHidden());
    // In read-only mode, Insert does nothing from the memo or a button, and typing is ignored.
    QTest::keyClick(control<MemoText>(window, "MemoSeriovaCisla"), Qt::Key_Insert);
    QTest::keyClick(control<QPushButton>(window, "BtnZavrit"), Qt::Key_Insert);
    typeInto(control<MemoText>(window, "MemoSeriovaCisla"), QStringLiteral("x"));
    EXPECT_EQ(str(control<MemoText>(window, "MemoSeriovaCisla")->text()), "stored");
    control<QPushButton>(window, "BtnZavrit")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(readFileBytes(ownerFile(kList)), QByteArray("stored"));
    // Closing the read-only viewer leaves the address memo as SetUp set it.
    EXPECT_FALSE(addressMemoRedrawn());
}

TEST_F(SerialNumbersTest, EmptiedListIsDeleted) {
    store(kList, "stored");
    {
        TFormSeriovaCisla window(&main(), main().currentOwner(), main().ownerEditable());
        wire(window);
        // Select all then Delete empties the memo; OK with empty text removes the file and unbolds
        // the button.
        control<MemoText>(window, "MemoSeriovaCisla")->selectAll();
        QTest::keyClick(control<MemoText>(window, "MemoSeriovaCisla"), Qt::Key_Delete);
        runHandler(window, "BtnOKClick");
    }
    EXPECT_FALSE(exists(kList));
    EXPECT_FALSE(isBold(control<QPushButton>(main(), "BtnSeriovaCisla")));

    // Nothing stored, nothing to delete: nothing written.
    TFormSeriovaCisla window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    runHandler(window, "BtnOKClick");
    EXPECT_FALSE(exists(kList));
    EXPECT_FALSE(isBold(control<QPushButton>(main(), "BtnSeriovaCisla")));
    // OK restores the address memo even when it writes nothing.
    EXPECT_TRUE(addressMemoRedrawn());
}

// "Zavřít" drops the edits and writes nothing.
TEST_F(SerialNumbersTest, CloseDropsEdits) {
    store(kList, "stored");
    TFormSeriovaCisla window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    window.show();
    QApplication::setActiveWindow(&window);
    typeInto(control<MemoText>(window, "MemoSeriovaCisla"), QStringLiteral("more"));
    runHandler(window, "BtnZavritClick");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(readFileBytes(ownerFile(kList)), QByteArray("stored"));
    // Zavřít does not restore the address memo.
    EXPECT_FALSE(addressMemoRedrawn());
}

// Neither button is the cancel button: Esc, wherever the focus is, leaves
// the window open with what was typed, which OK then stores.
TEST_F(SerialNumbersTest, EscKeepsTheWindowAndItsEdits) {
    for (const char* focus : {"MemoSeriovaCisla", "BtnZavrit", "BtnOK"}) {
        SCOPED_TRACE(focus);
        store(kList, "stored");
        TFormSeriovaCisla window(&main(), main().currentOwner(), main().ownerEditable());
        wire(window);
        window.show();
        QApplication::setActiveWindow(&window);
        typeInto(control<MemoText>(window, "MemoSeriovaCisla"), QStringLiteral(" more"));
        // Focus is moved to each control in turn before Esc is pressed.
        QWidget* target = control<QWidget>(window, focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(window.isVisible());
        // result stays Rejected because the dialog was never accepted, even though it is still
        // visible.
        EXPECT_EQ(window.result(), QDialog::Rejected);
        EXPECT_EQ(readFileBytes(ownerFile(kList)), QByteArray("stored"));
        EXPECT_TRUE(control<MemoText>(window, "MemoSeriovaCisla")->text().contains(QLatin1String("more")));
        // OK after Esc stores the edit that was kept.
        runHandler(window, "BtnOKClick");
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_TRUE(readFileBytes(ownerFile(kList)).contains("more"));
    }
}

TEST_F(SerialNumbersTest, EnterBreaksTheLineAndTabTypesATab) {
    TFormSeriovaCisla window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(window.focusWidget(), control<MemoText>(window, "MemoSeriovaCisla"));
    typeInto(control<MemoText>(window, "MemoSeriovaCisla"), QStringLiteral("a"));
    // Tab inserts a tab character instead of moving focus, and Return inserts a line feed instead
    // of pressing a default button.
    QTest::keyClick(control<MemoText>(window, "MemoSeriovaCisla"), Qt::Key_Tab);
    QTest::keyClick(control<MemoText>(window, "MemoSeriovaCisla"), Qt::Key_Return);
    EXPECT_EQ(str(control<MemoText>(window, "MemoSeriovaCisla")->text()), "a\t\n");
    EXPECT_TRUE(window.isVisible());
    runHandler(window, "BtnZavritClick");
}

TEST_F(SerialNumbersTest, TextsPerLanguage) {
    struct Case {
        Language language;
        const char* caption;
        const char* close;
    };
    // The caption and the Zavřít caption follow the language; OK reads the same in every language.
    const Case cases[] = {{Language::Czech, "Sériová čísla", "Zavřít"},
                          {Language::English, "Serial numbers", "Close"},
                          {Language::Dutch, "Serienummers", "Sluiten"},
                          {Language::French, "Numéros de série", "Fermer"}};
    for (const Case& c : cases) {
        setCurrentLanguage(c.language);
        TFormSeriovaCisla window(&main(), main().currentOwner(), main().ownerEditable());
        wire(window);
        window.show();
        EXPECT_EQ(str(window.windowTitle()), c.caption);
        EXPECT_EQ(str(control<QPushButton>(window, "BtnZavrit")->text()), c.close);
        EXPECT_EQ(str(control<QPushButton>(window, "BtnOK")->text()), "OK");
        runHandler(window, "BtnZavritClick");
    }
}

TEST_F(SerialNumbersTest, WriteFailureKeepsTheWindow) {
    TFormSeriovaCisla window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    window.show();
    // The fixture blocks the list path so OK's write fails; the error box is answered Ok
    // beforehand.
    blockWithFolder(kList);
    typeInto(control<MemoText>(window, "MemoSeriovaCisla"), QStringLiteral("kept"));
    messages().answer(QMessageBox::Ok);
    runHandler(window, "BtnOKClick");
    EXPECT_EQ(messages().shown().size(), 1);
    // After the failed write, the window stays open with its text and the button stays plain.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(str(control<MemoText>(window, "MemoSeriovaCisla")->text()), "kept");
    EXPECT_FALSE(isBold(control<QPushButton>(main(), "BtnSeriovaCisla")));
    runHandler(window, "BtnZavritClick");
}

TEST_F(SerialNumbersTest, UnreadableListOffersNoStoring) {
    // The box for the unreadable file appears while the window is built, so Ok is queued first.
    // The memo then stays empty and OK is disabled.
    storeUnreadable(kList);
    messages().answer(QMessageBox::Ok);
    TFormSeriovaCisla window(&main(), main().currentOwner(), main().ownerEditable());
    wire(window);
    EXPECT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(control<MemoText>(window, "MemoSeriovaCisla")->text().isEmpty());
    EXPECT_FALSE(control<QPushButton>(window, "BtnOK")->isEnabled());
}

TEST_F(SerialNumbersTest, MainWindowButtonOpensOneInstance) {
    bool seen = false;
    // Runs while the dialog opened by the main window's button is modal; clicking OK there ends
    // it, so the click below returns.
    whenModalShown([&](QWidget* modal) {
        auto* window = qobject_cast<TFormSeriovaCisla*>(modal);
        ASSERT_TRUE(window);
        seen = true;
        EXPECT_EQ(WindowInstance<TFormSeriovaCisla>::get(), window);
        typeInto(control<MemoText>(*window, "MemoSeriovaCisla"), QStringLiteral("SN"));
        control<QPushButton>(*window, "BtnOK")->click();
    });
    control<QPushButton>(main(), "BtnSeriovaCisla")->click();
    EXPECT_TRUE(seen);
    // After closing, the instance registry is empty and the typed text is stored.
    EXPECT_EQ(WindowInstance<TFormSeriovaCisla>::get(), nullptr);
    EXPECT_EQ(readFileBytes(ownerFile(kList)), QByteArray("SN"));
    EXPECT_TRUE(isBold(control<QPushButton>(main(), "BtnSeriovaCisla")));
}

TEST_F(SerialNumbersTest, EmptyOwnerOpensNothing) {
    // With an empty owner, the button shows one box and opens no window.
    setOwner(QString());
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(main(), "BtnSeriovaCisla")->click();
    EXPECT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(WindowInstance<TFormSeriovaCisla>::get(), nullptr);
}

} // namespace
