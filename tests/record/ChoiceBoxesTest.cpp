// How the drop-down lists are filled from the fixed choice lists and read.
#include "record/ChoiceBoxes.h"
#include "QtPrinting.h"
#include "core/ExpectedChoiceLists.h"
#include "support/TestEnvironment.h"

#include <QComboBox>

namespace {

TEST(ChoiceListsFill, FillsAndSelectsWithOrWithoutPlaceholder) {
    QComboBox combo;
    combo.addItems({"stale", "items"});
    const ChoiceList& raid = *ChoiceLists::listFor(QStringLiteral("CBRAID1"));
    ChoiceBoxes::fill(&combo, raid, true, 4);
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.currentText(), dashes(11));
    ChoiceBoxes::fill(&combo, raid, false, 2);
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
    const QStringList before[] = {{}, items, raid.itemTexts(true), lastChanged, {items.first()}};
    for (const QStringList& held : before) {
        for (const int index : {-1, 0, 2}) {
            QComboBox combo;
            combo.addItems(held);
            combo.setCurrentIndex(held.isEmpty() ? -1 : 0);
            ChoiceBoxes::fill(&combo, raid, false, index);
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
    ChoiceBoxes::fill(&combo, cpu, true, 2);
    EXPECT_EQ(ChoiceBoxes::selectStored(&combo, cpu, c.stored), c.found);
    if (c.found) {
        EXPECT_EQ(combo.count(), 2); // the list without placeholder
        EXPECT_EQ(combo.currentText(), c.stored);
    } else {
        EXPECT_EQ(combo.count(), 0);
        EXPECT_EQ(combo.currentIndex(), -1);
        EXPECT_TRUE(combo.currentText().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceListsStored,
    ::testing::Values(StoredCase{"exact", "Intel", true}, StoredCase{"first", "AMD", true},
                      StoredCase{"letterCase", "intel", false}, StoredCase{"trailingBlank", "Intel ", false},
                      StoredCase{"empty", "", false}, StoredCase{"placeholder", "----------", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChoiceListsChosen, PlaceholderAndNoSelectionStoreNothing) {
    QComboBox combo;
    const ChoiceList& monitor = *ChoiceLists::listFor(QStringLiteral("CBMonitorKonektor"));
    ChoiceBoxes::fill(&combo, monitor, true, 8);
    EXPECT_TRUE(ChoiceBoxes::chosenText(&combo, monitor).isEmpty());
    combo.setCurrentIndex(7);
    EXPECT_EQ(ChoiceBoxes::chosenText(&combo, monitor), QStringLiteral("BNC"));
    EXPECT_FALSE(ChoiceBoxes::showsPlaceholder(&combo, monitor));
    combo.setCurrentIndex(8);
    EXPECT_TRUE(ChoiceBoxes::showsPlaceholder(&combo, monitor));
    combo.clear();
    EXPECT_TRUE(ChoiceBoxes::chosenText(&combo, monitor).isEmpty());
    EXPECT_FALSE(ChoiceBoxes::showsPlaceholder(&combo, monitor));
}

} // namespace
