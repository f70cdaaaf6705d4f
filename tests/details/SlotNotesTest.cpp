#include "DetailWindowFixture.h"
#include "SlotNoteControls.h"
#include "support/Controls.h"
#include "support/Handlers.h"

#include "common/Language.h"
#include "details/SlotNotes.h"
#include "details/TFormPoznamkySlot.h"
#include "record/TFormHlavni.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Converts to std::string so gtest compares and prints the text as a plain string.
std::string str(const QString& text) {
    return text.toStdString();
}

// The warranty window as the note windows see it: their owner, holding
// one note button per slot, which follows what the slot's note window says.
class WarrantyStandIn : public QWidget {
public:
    // Makes one button per slot, named "BtnPoznamka" plus the slot key. These are the same names
    // the real warranty window's buttons carry.
    WarrantyStandIn() {
        for (const ComponentSlot& slot : componentSlots())
            (new QPushButton(this))->setObjectName(QStringLiteral("BtnPoznamka") + QLatin1String(slot.key));
    }
    // findChild returns null when no child carries that name.
    QPushButton* noteButton(const ComponentSlot& slot) const {
        return findChild<QPushButton*>(QStringLiteral("BtnPoznamka") + QLatin1String(slot.key));
    }
    // Call this for every window whose OK must move the button's weight; without it the signal
    // reaches nothing and the bold checks fail. Passing the button as the connection's context
    // ends the connection when the button is destroyed.
    void follow(TFormPoznamkySlot& window) {
        QPushButton* button = noteButton(window.slot());
        QObject::connect(&window, &TFormPoznamkySlot::notesPresenceChanged, button, [button](bool present) {
            QFont font = button->font();
            font.setBold(present);
            button->setFont(font);
        });
    }
};

class SlotNotesTest : public DetailWindowTest {
protected:
    std::unique_ptr<TFormPoznamkySlot> open(const char* key) {
        auto window = std::make_unique<TFormPoznamkySlot>(*findComponentSlot(QLatin1String(key)), &m_warranty,
                                                          control<MemoLine>(main(), "MemoMajitel")->text());
        m_warranty.follow(*window);
        return window;
    }
    QPushButton* noteButton(const char* key) { return m_warranty.noteButton(*findComponentSlot(key)); }
    // Gives the slot's bare note file name, which ownerFile then places under an owner.
    static QString noteFile(const char* key) { return findComponentSlot(QLatin1String(key))->noteFile(); }

    WarrantyStandIn m_warranty;
};

// Every slot: one class, the slot's own names, file and note button.
class EverySlotTest : public SlotNotesTest, public ::testing::WithParamInterface<int> {
protected:
    // The parameters run from 0 up to but not including ComponentSlotCount, so the index always
    // falls inside componentSlots().
    const ComponentSlot& slot() const { return componentSlots()[size_t(GetParam())]; }
};

TEST_P(EverySlotTest, NamesFileAndNoteButtonAreTheSlots) {
    const ComponentSlot& s = slot();
    const QString key = QLatin1String(s.key);
    // The window is built directly for owner "Jan", without a modal loop, so the test can run its
    // handlers itself.
    TFormPoznamkySlot window(s, &m_warranty, QStringLiteral("Jan"));
    m_warranty.follow(window);
    EXPECT_EQ(str(window.objectName()), "FormPoznamky" + std::string(s.key));
    EXPECT_EQ(slotNoteMemo(window)->objectName(), QStringLiteral("MemoPoznamky") + key);
    EXPECT_EQ(slotNoteOk(window)->objectName(), QStringLiteral("BtnOKPoznamky") + key);
    EXPECT_EQ(slotNoteClose(window)->objectName(), QStringLiteral("BtnZavritPoznamky") + key);
    EXPECT_EQ(str(slotNoteOk(window)->text()), "OK");
    EXPECT_TRUE(slotNoteMemo(window)->text().isEmpty());
    EXPECT_FALSE(slotNoteOk(window)->isEnabled());
    for (const TextEntry& entry : TFormPoznamkySlot::texts(s)) {
        EXPECT_EQ(std::string(entry.section), "FormPoznamky" + std::string(s.key));
        EXPECT_TRUE(QByteArray(entry.key).endsWith(s.english)) << entry.key;
    }

    // Typed breaks are plain "\n" in the memo but are stored as "\r\n". For example,
    // "first\nsecond" becomes the bytes "first\r\nsecond", with no break added at the end.
    typeInto(slotNoteMemo(window), QStringLiteral("first\nsecond"));
    runHandler(window, "BtnOKPoznamkyClick");
    EXPECT_EQ(readFileBytes(ownerFile(s.noteFile())), QByteArray("first\r\nsecond"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // Slots are compared by address, so only the slot just saved may have a bold button.
    for (const ComponentSlot& other : componentSlots())
        EXPECT_EQ(isBold(m_warranty.noteButton(other)), &other == &s) << other.key;

    // A second window for the same slot reloads the file, turning "\r\n" back into "\n". Its OK is
    // enabled because a note exists.
    TFormPoznamkySlot again(s, &m_warranty, QStringLiteral("Jan"));
    m_warranty.follow(again);
    EXPECT_EQ(str(slotNoteMemo(again)->text()), "first\nsecond");
    EXPECT_TRUE(slotNoteOk(again)->isEnabled());
    // Clearing the memo and confirming deletes the file rather than writing an empty one.
    slotNoteMemo(again)->clear();
    runHandler(again, "BtnOKPoznamkyClick");
    EXPECT_FALSE(exists(s.noteFile()));
    EXPECT_FALSE(isBold(m_warranty.noteButton(s)));
}

TEST_P(EverySlotTest, ShownTextsComeFromTheSlotsSection) {
    const ComponentSlot& s = slot();
    // English is selected before the window is built and shown.
    setCurrentLanguage(Language::English);
    TFormPoznamkySlot window(s, &m_warranty, QStringLiteral("Jan"));
    window.show();
    const TextTable texts = TFormPoznamkySlot::texts(s);
    const QString caption = window.windowTitle();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Notes on "))) << str(caption);
    EXPECT_EQ(str(slotNoteClose(window)->text()), "Close");
    EXPECT_EQ(str(slotNoteOk(window)->text()), "OK");
    EXPECT_EQ(str(slotNoteOk(window)->toolTip()), "Click this button to save the note");
    // The slot's table holds exactly seven texts, so adding a text to the window changes this
    // count.
    EXPECT_EQ(texts.size(), 7u);
    window.close();
}

// The test names come from the slot keys. gtest accepts only letters, digits and underscores in
// names, so every key must stay made of those.
INSTANTIATE_TEST_SUITE_P(AllSlots, EverySlotTest, ::testing::Range(0, ComponentSlotCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string("Slot") + componentSlots()[size_t(info.param)].key;
                         });

// The Czech defaults built from each slot's object phrase.
TEST_F(SlotNotesTest, CzechDefaultsFollowTheObjectPhrase) {
    struct Case {
        const char* key;
        const char* caption;
        const char* title2;
        const char* memoHint;
    };
    // For the numbered hard disks the caption and title use "ke" while the memo hint uses "k".
    // That is why each text is listed in full instead of being built from one phrase.
    const Case cases[] = {
        {"ZakladniDeska", "Poznámky k základní desce", "která se vztahuje k základní desce.",
         "Poznámka vztahující se k základní desce"},
        {"GrafickaKarta", "Poznámky ke grafické kartě", "která se vztahuje ke grafické kartě.",
         "Poznámka vztahující se ke grafické kartě"},
        {"3Harddisk", "Poznámky ke 3. harddisku", "která se vztahuje ke 3. harddisku.",
         "Poznámka vztahující se k 3. harddisku"},
        {"4Harddisk", "Poznámky ke 4. harddisku", "která se vztahuje ke 4. harddisku.",
         "Poznámka vztahující se k 4. harddisku"},
        {"4Pamet", "Poznámky ke 4. paměti", "která se vztahuje ke 4. paměti.",
         "Poznámka vztahující se ke 4. paměti"},
        {"SitovaKarta", "Poznámky k síťové kartě", "která se vztahuje k síťové kartě.",
         "Poznámka vztahující se k síťové kartě"},
    };
    // No language file: the built-in texts.
    QFile::remove(TestEnv::programFolder() + QStringLiteral("/Czech.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto window = open(c.key);
        window->show();
        EXPECT_EQ(str(window->windowTitle()), c.caption);
        EXPECT_EQ(str(control<QLabel>(*window, "Label1")->text()),
                  "Do pole níže si můžete napsat jakkoli dlouhou poznámku,");
        EXPECT_EQ(str(control<QLabel>(*window, "Label2")->text()), c.title2);
        EXPECT_EQ(str(slotNoteMemo(*window)->toolTip()), c.memoHint);
        EXPECT_EQ(str(slotNoteClose(*window)->text()), "Zavřít");
        EXPECT_EQ(str(slotNoteClose(*window)->toolTip()),
                  "Klikněte na toto tlačítko pro opuštění bez uložení poznámky");
        window->close();
    }
}

// Typing enables OK, but Close rejects the dialog. It leaves even the data folder uncreated, so
// the note button stays regular.
TEST_F(SlotNotesTest, CloseWithoutNoteLeavesNoFile) {
    auto window = open("CPU");
    EXPECT_FALSE(slotNoteOk(*window)->isEnabled());
    typeInto(slotNoteMemo(*window), QStringLiteral("draft"));
    EXPECT_TRUE(slotNoteOk(*window)->isEnabled());
    runHandler(*window, "BtnZavritPoznamkyClick");
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(QFileInfo::exists(TestEnv::dataFolder()));
    EXPECT_FALSE(isBold(noteButton("CPU")));
}

TEST_F(SlotNotesTest, StoredNoteRewrittenUnchangedStaysBold) {
    // The button starts bold, as it would for a slot whose note file exists. It must stay bold
    // after OK rewrites the same bytes, trailing CRLF included.
    store(noteFile("Monitor"), "line 1\r\nline 2\r\n");
    noteButton("Monitor")->setFont([] {
        QFont bold;
        bold.setBold(true);
        return bold;
    }());
    auto window = open("Monitor");
    EXPECT_TRUE(slotNoteOk(*window)->isEnabled());
    runHandler(*window, "BtnOKPoznamkyClick");
    EXPECT_EQ(readFileBytes(ownerFile(noteFile("Monitor"))), QByteArray("line 1\r\nline 2\r\n"));
    EXPECT_TRUE(isBold(noteButton("Monitor")));
}

TEST_F(SlotNotesTest, LineEndsOfAStoredFileComeBackAsCrLf) {
    // Bare LF, bare CR and CRLF all load as "\n" and save back as "\r\n". So "a\nb\rc\r\nd" is
    // shown as four lines and stored as "a\r\nb\r\nc\r\nd".
    store(noteFile("Case"), "a\nb\rc\r\nd");
    auto window = open("Case");
    EXPECT_EQ(str(slotNoteMemo(*window)->text()), "a\nb\nc\nd");
    runHandler(*window, "BtnOKPoznamkyClick");
    EXPECT_EQ(readFileBytes(ownerFile(noteFile("Case"))), QByteArray("a\r\nb\r\nc\r\nd"));
}

TEST_F(SlotNotesTest, EmptiedMemoStoresNothingAndTheButtonTurnsRegular) {
    // Typed and deleted again: OK stays enabled, stores nothing.
    auto window = open("Zdroj");
    // OK, once enabled by typing, stays enabled after Backspace empties the memo. Confirming then
    // stores no file, keeps the button regular and still accepts the dialog.
    typeInto(slotNoteMemo(*window), QStringLiteral("x"));
    QTest::keyClick(slotNoteMemo(*window), Qt::Key_Backspace);
    EXPECT_TRUE(slotNoteMemo(*window)->text().isEmpty());
    EXPECT_TRUE(slotNoteOk(*window)->isEnabled());
    runHandler(*window, "BtnOKPoznamkyClick");
    EXPECT_FALSE(exists(noteFile("Zdroj")));
    EXPECT_FALSE(isBold(noteButton("Zdroj")));
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(SlotNotesTest, ALoneLineBreakIsANote) {
    auto window = open("Tiskarna");
    // A memo holding only a line break is not empty. It is stored as the two bytes "\r\n", and the
    // button turns bold.
    typeInto(slotNoteMemo(*window), QStringLiteral("\n"));
    runHandler(*window, "BtnOKPoznamkyClick");
    EXPECT_EQ(readFileBytes(ownerFile(noteFile("Tiskarna"))), QByteArray("\r\n"));
    EXPECT_TRUE(isBold(noteButton("Tiskarna")));
}

TEST_F(SlotNotesTest, NoReadOnlyModeWhileTheOwnerIsOnlyViewed) {
    // The false argument sets up an owner that is only viewed; the note window still edits and
    // saves for such an owner.
    setOwner(QStringLiteral("Jan"), false);
    auto window = open("1Pamet");
    EXPECT_FALSE(slotNoteMemo(*window)->isReadOnly());
    typeInto(slotNoteMemo(*window), QStringLiteral("viewed"));
    runHandler(*window, "BtnOKPoznamkyClick");
    EXPECT_EQ(readFileBytes(ownerFile(noteFile("1Pamet"))), QByteArray("viewed"));
}

TEST_F(SlotNotesTest, FirstFocusFollowsTheTabOrder) {
    struct Case {
        const char* key;
        bool stored;
        const char* focus; // objectName prefix
    };
    // First focus depends on the slot and on whether a note is stored. For 1CDDVD it goes to OK
    // with a note and to Close without one. For 2CDDVD with a note, and for ZakladniDeska without
    // one, it goes to the memo.
    const Case cases[] = {
        {"1CDDVD", true, "BtnOKPoznamky"},
        {"1CDDVD", false, "BtnZavritPoznamky"},
        {"2CDDVD", true, "MemoPoznamky"},
        {"ZakladniDeska", false, "MemoPoznamky"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.stored ? " stored" : " empty"));
        // The same key appears twice, so a file left by the previous case is removed before this
        // case decides whether to store one.
        QFile::remove(ownerFile(noteFile(c.key)));
        if (c.stored)
            store(noteFile(c.key), "note");
        auto window = open(c.key);
        window->show();
        // ASSERT ends the case before objectName is read from a null focus widget.
        ASSERT_TRUE(window->focusWidget());
        EXPECT_EQ(str(window->focusWidget()->objectName()), std::string(c.focus) + c.key);
        window->close();
    }
}

// Enter in the memo breaks the line; Esc is the close button.
TEST_F(SlotNotesTest, EnterBreaksTheLineAndEscClosesWithoutStoring) {
    auto window = open("HerniZarizeni");
    window->show();
    QApplication::setActiveWindow(window.get());
    typeInto(slotNoteMemo(*window), QStringLiteral("a"));
    // Return inserts a line break into the memo and presses no default button, so the window stays
    // open.
    QTest::keyClick(slotNoteMemo(*window), Qt::Key_Return);
    EXPECT_EQ(str(slotNoteMemo(*window)->text()), "a\n");
    EXPECT_TRUE(window->isVisible());
    // Escape pressed in the memo closes the dialog as rejected and writes no note.
    QTest::keyClick(slotNoteMemo(*window), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(exists(noteFile("HerniZarizeni")));
}

TEST_F(SlotNotesTest, WriteFailureKeepsTheWindowTheTextAndTheFont) {
    auto window = open("2AVKarta");
    window->show();
    // The note's path is blocked before typing, so the save run by OK has to fail.
    blockWithFolder(noteFile("2AVKarta"));
    typeInto(slotNoteMemo(*window), QStringLiteral("kept"));
    // The reply is set before the handler runs, so the error box it shows is answered without
    // waiting.
    messages().answer(QMessageBox::Ok);
    runHandler(*window, "BtnOKPoznamkyClick");
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].icon, QMessageBox::Critical);
    // After the failure the window stays open with the typed text, and the button stays regular.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(str(slotNoteMemo(*window)->text()), "kept");
    EXPECT_FALSE(isBold(noteButton("2AVKarta")));
    window->close();
}

// A note that is there but cannot be read is never replaced or deleted
// unseen: the window opens empty and offers no OK.
TEST_F(SlotNotesTest, UnreadableNoteIsReportedAndNotOverwritten) {
    // The unreadable entry is set up before opening, because the error is reported while the
    // window is being built, as the count right after open() shows.
    storeUnreadable(noteFile("GrafickaKarta"));
    messages().answer(QMessageBox::Ok);
    auto window = open("GrafickaKarta");
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(slotNoteMemo(*window)->text().isEmpty());
    EXPECT_FALSE(slotNoteOk(*window)->isEnabled());
    typeInto(slotNoteMemo(*window), QStringLiteral("new"));
    // OK stays disabled even after typing. The entry at the note's path stays the same symbolic
    // link it was set up as.
    EXPECT_FALSE(slotNoteOk(*window)->isEnabled());
    EXPECT_TRUE(QFileInfo(ownerFile(noteFile("GrafickaKarta"))).isSymLink());
}

TEST_F(SlotNotesTest, UnsafeOwnerNameReadsAndWritesNothing) {
    setOwner(QStringLiteral("../x"));
    // Where the name would lead.
    writeFileBytes(TestEnv::dataBase() + QStringLiteral("/x_PoznamkyCPU.ext"), "outside");
    // The whole test root is captured before opening, so any write, removal or new folder anywhere
    // shows up in the final comparison.
    const auto before = snapshotTree(TestEnv::root());
    messages().answer(QMessageBox::Ok);
    auto window = open("CPU");
    // The decoy holds "outside", so an empty memo shows the file was not read.
    EXPECT_TRUE(slotNoteMemo(*window)->text().isEmpty());
    typeInto(slotNoteMemo(*window), QStringLiteral("note"));
    EXPECT_FALSE(slotNoteOk(*window)->isEnabled());
    runHandler(*window, "BtnZavritPoznamkyClick");
    // Only the single report made at opening appears; Close adds none.
    EXPECT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(snapshotTree(TestEnv::root()), before);
}

TEST_F(SlotNotesTest, OpenerKeepsOneInstancePerSlotWhileOpen) {
    const ComponentSlot& cpu = *findComponentSlot(QStringLiteral("CPU"));
    TFormPoznamkySlot* seen = nullptr;
    // The callback runs inside openSlotNotes's modal loop. At that point only CPU has a registered
    // window, and that window's parent is the widget passed to the opener.
    whenModalShown([&](QWidget* modal) {
        seen = qobject_cast<TFormPoznamkySlot*>(modal);
        ASSERT_TRUE(seen);
        EXPECT_EQ(slotNotesWindow(cpu), seen);
        EXPECT_EQ(seen->parentWidget(), &m_warranty);
        EXPECT_EQ(slotNotesWindow(*findComponentSlot(QStringLiteral("Case"))), nullptr);
        typeInto(slotNoteMemo(*seen), QStringLiteral("via opener"));
        slotNoteOk(*seen)->click();
    });
    openSlotNotes(&m_warranty, cpu, QStringLiteral("Jan"),
                  [this](TFormPoznamkySlot& window) { m_warranty.follow(window); });
    EXPECT_TRUE(seen);
    // After the loop returns the registration is gone, so a later call opens a fresh window.
    EXPECT_EQ(slotNotesWindow(cpu), nullptr);
    EXPECT_EQ(readFileBytes(ownerFile(cpu.noteFile())), QByteArray("via opener"));
    EXPECT_TRUE(isBold(m_warranty.noteButton(cpu)));
}

} // namespace

// The window works on the owner its opener gave it, whatever the main
// window shows by the time it is saved.
TEST_F(SlotNotesTest, TheNoteIsTheGivenOwners) {
    const ComponentSlot& cpu = *findComponentSlot(QStringLiteral("CPU"));
    writeFileBytes(ownerFile(cpu.noteFile(), QStringLiteral("Petr")), "Petr's note");
    TFormPoznamkySlot window(cpu, &m_warranty, QStringLiteral("Petr"));
    EXPECT_EQ(slotNoteMemo(window)->text(), QStringLiteral("Petr's note"));
    // The cursor starts at the beginning of the loaded text, so the typed words land in front and
    // the file becomes "More. Petr's note".
    typeInto(slotNoteMemo(window), QStringLiteral("More. "));
    slotNoteOk(window)->click();
    EXPECT_EQ(readFileBytes(ownerFile(cpu.noteFile(), QStringLiteral("Petr"))),
              QByteArray("More. Petr's note"));
    // No file appears under the default owner that ownerFile uses when no name is given.
    EXPECT_FALSE(QFileInfo::exists(ownerFile(cpu.noteFile())));
}
