// The fifteen fixed choice lists and how the drop-down lists use them.
#include "record/ChoiceLists.h"
#include "ExpectedChoiceLists.h"
#include "QtPrinting.h"
#include "support/TestEnvironment.h"

#include <QComboBox>

namespace {

TEST(ChoiceListsTable, FifteenListsWithTheirItemsPlaceholdersAndRows) {
    // Counts every control that the expected table names, to check the total against
    // ChoiceLists::ControlCount below.
    int controls = 0;
    for (const ListCase& c : expectedChoiceLists()) {
        for (const QString& name : controlsOf(c)) {
            ++controls;
            const ChoiceList* list = ChoiceLists::listFor(name);
            ASSERT_NE(list, nullptr) << name.toStdString();
            EXPECT_EQ(list->itemTexts(false), c.items) << name.toStdString();
            // The placeholder is a row of dashes whose length each expected list gives.
            EXPECT_EQ(list->placeholder(), dashes(c.dashes)) << name.toStdString();
            EXPECT_EQ(list->rows, c.rows) << name.toStdString();
        }
    }
    // An equal total means no drop-down control is left out of the expectations.
    EXPECT_EQ(controls, ChoiceLists::ControlCount);
    // A name that is not a drop-down gets nullptr, not some default list.
    EXPECT_EQ(ChoiceLists::listFor(QStringLiteral("MemoMajitel")), nullptr);
}

TEST(ChoiceListsFill, FillsAndSelectsWithOrWithoutPlaceholder) {
    QComboBox combo;
    combo.addItems({"stale", "items"});
    const ChoiceList& raid = *ChoiceLists::listFor(QStringLiteral("CBRAID1"));
    // With the placeholder the RAID list has its 4 items plus one, 5 rows in all, and index 4
    // selects the placeholder, which therefore comes after the items.
    ChoiceLists::fill(&combo, raid, true, 4);
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.currentText(), dashes(11));
    // Without the placeholder only the 4 items remain; index 2 selects "RAID 0+1".
    ChoiceLists::fill(&combo, raid, false, 2);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentText(), QStringLiteral("RAID 0+1"));
}

// Items already in place are kept only when they are exactly the list's:
// whatever the drop-down held, it ends listing the list with the index chosen.
TEST(ChoiceListsFill, RefillEndsWithExactlyTheListWhateverWasThere) {
    const ChoiceList& raid = *ChoiceLists::listFor(QStringLiteral("CBRAID1"));
    const QStringList items = raid.itemTexts(false);
    QStringList lastChanged = items;
    lastChanged.last() += QLatin1Char(' ');
    // Starting states: empty, exactly the items, the items plus placeholder, the last item changed
    // by a trailing blank, and only the first item.
    const QStringList before[] = {{}, items, raid.itemTexts(true), lastChanged, {items.first()}};
    for (const QStringList& held : before) {
        // Index -1 asks for no selection, so fill must also be able to clear the current row.
        for (const int index : {-1, 0, 2}) {
            QComboBox combo;
            combo.addItems(held);
            // A row is selected beforehand so that fill must set the index itself rather than
            // inherit it.
            combo.setCurrentIndex(held.isEmpty() ? -1 : 0);
            ChoiceLists::fill(&combo, raid, false, index);
            QStringList listed;
            for (int i = 0; i < combo.count(); ++i)
                listed << combo.itemText(i);
            EXPECT_EQ(listed, items) << held.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(combo.currentIndex(), index) << held.join(QLatin1Char('|')).toStdString();
        }
    }
}

struct StoredCase {
    const char* name;
    QString stored;
    bool found;
};

class ChoiceListsStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(ChoiceListsStored, OnlyAnExactItemIsFound) {
    const StoredCase& c = GetParam();
    QComboBox combo;
    const ChoiceList& cpu = *ChoiceLists::listFor(QStringLiteral("CBCPU"));
    // Filled with the placeholder at index 2, after the two CPU items, the state the window shows
    // before any choice.
    ChoiceLists::fill(&combo, cpu, true, 2);
    // selectStored returns true only for an exact match; it then drops the placeholder and selects
    // the item, and on a miss it empties the combo.
    EXPECT_EQ(ChoiceLists::selectStored(&combo, cpu, c.stored), c.found);
    if (c.found) {
        EXPECT_EQ(combo.count(), 2); // the list without placeholder
        EXPECT_EQ(combo.currentText(), c.stored);
    } else {
        EXPECT_EQ(combo.count(), 0);
        EXPECT_EQ(combo.currentIndex(), -1);
        EXPECT_TRUE(combo.currentText().isEmpty());
    }
}

// Matching is case-sensitive and does not trim blanks; neither an empty string nor a row of dashes
// counts as an item.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceListsStored,
    ::testing::Values(StoredCase{"exact", "Intel", true}, StoredCase{"first", "AMD", true},
                      StoredCase{"letterCase", "intel", false}, StoredCase{"trailingBlank", "Intel ", false},
                      StoredCase{"empty", "", false}, StoredCase{"placeholder", "----------", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChoiceListsChosen, PlaceholderAndNoSelectionStoreNothing) {
    QComboBox combo;
    const ChoiceList& monitor = *ChoiceLists::listFor(QStringLiteral("CBMonitorKonektor"));
    // Index 8 selects the placeholder, which follows the 8 connector items, so chosenText must
    // return empty for it.
    ChoiceLists::fill(&combo, monitor, true, 8);
    EXPECT_TRUE(ChoiceLists::chosenText(&combo, monitor).isEmpty());
    combo.setCurrentIndex(7);
    // Index 7 is the last real item, BNC.
    EXPECT_EQ(ChoiceLists::chosenText(&combo, monitor), QStringLiteral("BNC"));
    combo.clear();
    // A combo with no rows has no selection, which also stores nothing.
    EXPECT_TRUE(ChoiceLists::chosenText(&combo, monitor).isEmpty());
}

} // namespace
