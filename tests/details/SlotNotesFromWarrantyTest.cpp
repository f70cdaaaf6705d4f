/*
 * Drives the slot note window from the real warranty window. A stored hard-disk component gets a
 * note button, and clicking it opens the modal note window, which the test fills and confirms from
 * inside the modal callback. The round runs twice, first with text and then with an emptied memo.
 * After each close it checks the button's weight, the other slots' buttons and the note file.
 */
#include "WarrantyTabControls.h"
#include "WarrantyWindowFixture.h"

#include "SlotNoteControls.h"
#include "details/SlotNotes.h"
#include "details/TFormPoznamkySlot.h"

#include <QPushButton>
#include <QTest>

namespace {

class SlotNotesFromWarrantyTest : public WarrantyWindowTest {};

// The warranty window's note button opens its slot's note window; OK turns
// that button bold at once, while the warranty window is still open, and
// deleting the note turns it regular again.
TEST_F(SlotNotesFromWarrantyTest, NoteButtonOpensTheSlotsWindowAndFollowsTheFile) {
    storeComponent("2Harddisk");
    open();
    QPushButton* button = warrantyTab(window(), index("2Harddisk")).BtnPoznamka;
    ASSERT_EQ(button->objectName(), QStringLiteral("BtnPoznamka2Harddisk"));
    EXPECT_FALSE(button->font().bold());

    const char* const typed[] = {"spare disk", ""};
    for (const char* text : typed) {
        // An empty string's first character is the terminator, so *text tells the two rounds
        // apart.
        SCOPED_TRACE(*text ? "note" : "emptied");
        bool seen = false;
        whenModalShown([&](QWidget* modal) {
            auto* notes = qobject_cast<TFormPoznamkySlot*>(modal);
            ASSERT_TRUE(notes);
            seen = true;
            EXPECT_EQ(notes->objectName(), QStringLiteral("FormPoznamky2Harddisk"));
            EXPECT_EQ(notes->parentWidget(), &window());
            EXPECT_EQ(slotNotesWindow(slot("2Harddisk")), notes);
            slotNoteMemo(*notes)->setText(QString::fromUtf8(text));
            slotNoteOk(*notes)->click();
        });
        button->click();
        EXPECT_TRUE(seen);
        // Once the window is closed, the slot no longer has a registered note window.
        EXPECT_EQ(slotNotesWindow(slot("2Harddisk")), nullptr);
        EXPECT_EQ(button->font().bold(), *text != '\0');
        for (int other = 0; other < ComponentSlotCount; ++other) {
            if (other != index("2Harddisk")) {
                EXPECT_FALSE(warrantyTab(window(), other).BtnPoznamka->font().bold()) << other;
            }
        }
        EXPECT_EQ(QFileInfo::exists(path(QStringLiteral("_Poznamky2Harddisk.ext"))), *text != '\0');
    }
}

} // namespace
