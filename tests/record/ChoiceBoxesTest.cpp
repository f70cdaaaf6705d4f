// How the drop-down lists are filled from the fixed choice lists and read,
// and what the main window's drop-downs take from their lists.
#include "record/ChoiceBoxes.h"
#include "MainWindowFixture.h"
#include "QtPrinting.h"
#include "support/Controls.h"
#include "support/TestEnvironment.h"

#include "common/Language.h"

#include <QComboBox>

namespace {

TEST(ChoiceListsFill, FillsAndSelectsWithOrWithoutPlaceholder) {
    QComboBox combo;
    combo.addItems({"stale", "items"});
    const ChoiceList& raid = *ChoiceLists::listFor(QStringLiteral("CBRAID1"));
    ChoiceBoxes::fill(&combo, raid, true, 4);
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.currentText(), raid.placeholder());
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

// The items of every drop-down of the main window in add mode.
QMap<QString, QStringList> listedItems(TFormHlavni& w) {
    QMap<QString, QStringList> listed;
    for (const ChoiceControl& choice : ChoiceLists::controls()) {
        const auto* combo = control<QComboBox>(w, choice.control);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        listed.insert(QLatin1String(choice.control), items);
    }
    return listed;
}

// The items are stored values, not texts of a language: every language
// offers the same ones, so a record saved in one opens in another.
TEST_F(MainWindowTest, EveryLanguageOffersTheSameItems) {
    newOwner();
    const QMap<QString, QStringList> czech = listedItems(w());
    EXPECT_TRUE(czech.value(QStringLiteral("CBTypPocitace")).contains(QStringLiteral("Desktop/Tower")));
    for (const Language language : allLanguages) {
        SCOPED_TRACE(languageFileName(language).toStdString());
        w().hide();
        setCurrentLanguage(language);
        newOwner();
        EXPECT_TRUE(listedItems(w()) == czech);
    }
}

// A drop-down scrolls only past as many rows as its list gives; the
// operating systems all show at once.
TEST_F(MainWindowTest, EveryDropDownShowsItsListsRows) {
    newOwner();
    for (const ChoiceControl& choice : ChoiceLists::controls())
        EXPECT_EQ(control<QComboBox>(w(), choice.control)->maxVisibleItems(), choice.list->rows)
            << choice.control;
    const auto* os = control<QComboBox>(w(), "CBOS");
    EXPECT_EQ(os->maxVisibleItems(), os->count());
}

} // namespace
