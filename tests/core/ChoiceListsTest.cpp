// The fifteen fixed choice lists and what a drop-down shows for a value.
#include "core/record/ChoiceLists.h"
#include "core/ExpectedChoiceLists.h"
#include "core/record/OwnerRecord.h"
#include "core/record/RecordReader.h"
#include "core/record/RecordWriter.h"
#include "core/report/OwnerListValues.h"
#include "support/core/CoreEnvironment.h"

namespace {

TEST(ChoiceListsTable, FifteenListsWithTheirItemsPlaceholdersAndRows) {
    int controls = 0;
    for (const ListCase& c : expectedChoiceLists()) {
        for (const QString& name : controlsOf(c)) {
            ++controls;
            const ChoiceList* list = ChoiceLists::listFor(name);
            ASSERT_NE(list, nullptr) << name.toStdString();
            EXPECT_EQ(list->itemTexts(false), c.items) << name.toStdString();
            EXPECT_EQ(list->placeholder(), dashes(c.dashes)) << name.toStdString();
            EXPECT_EQ(list->rows, c.rows) << name.toStdString();
        }
    }
    EXPECT_EQ(controls, ChoiceLists::ControlCount);
    EXPECT_EQ(ChoiceLists::listFor(QStringLiteral("MemoMajitel")), nullptr);
}

struct ShownCase {
    const char* name;
    const char* control;
    QString text;
    bool placeholderShown;
    QString shown;
};

class ChoiceListsShown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ChoiceListsShown, ShowsTheItemThePlaceholderOrNothing) {
    const ShownCase& c = GetParam();
    FieldValue value;
    value.text = c.text;
    value.placeholderShown = c.placeholderShown;
    EXPECT_EQ(ChoiceLists::listFor(QLatin1String(c.control))->shownText(value), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoiceListsShown,
                         ::testing::Values(ShownCase{"item", "CBRAID1", "RAID 5", false, "RAID 5"},
                                           ShownCase{"noItem", "CBRAID1", "RAID 6", false, ""},
                                           ShownCase{"letterCase", "CBCPU", "intel", false, ""},
                                           ShownCase{"nothing", "CBRAID1", "", false, ""},
                                           ShownCase{"placeholder", "CBRAID1", "", true, dashes(11)},
                                           ShownCase{"listWithoutPlaceholder", "CBOS", "", true, ""},
                                           ShownCase{"storedDashes", "CBCPU", dashes(10), false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A record read from the files prints, for every drop-down, what the main
// window shows after loading it: the stored item, nothing for a stored text
// that equals no item (or an empty file), the placeholder for a missing file.
class ChoiceListsRead : public CoreTest {};

TEST_F(ChoiceListsRead, ReadRecordPrintsWhatTheDropDownShows) {
    RecordWriter::prepareFolders();
    const struct {
        const char* owner;
        QByteArray bytes; // empty: no file
    } states[] = {{"Item", {}}, {"Unknown", "Unknown item\r\n"}, {"Empty", "\r\n"}, {"Missing", {}}};
    for (const auto& state : states) {
        const QString owner = QLatin1String(state.owner);
        for (const ChoiceControl& choice : ChoiceLists::controls()) {
            const OwnerField* field = OwnerFields::byControl(QLatin1String(choice.control));
            const QString path = OwnerRecord::dataPath(owner, field->suffixText()).value();
            if (owner == QLatin1String("Item"))
                writeFileBytes(path, choice.list->item(choice.list->count() - 1).toUtf8() + "\r\n");
            else if (!state.bytes.isEmpty())
                writeFileBytes(path, state.bytes);
        }
        OwnerListInput in;
        OwnerListValues::readRecord(RecordReader::read(owner).value(), in);
        for (const ChoiceControl& choice : ChoiceLists::controls()) {
            const ChoiceList& list = *choice.list;
            QString expected;
            if (owner == QLatin1String("Item"))
                expected = list.item(list.count() - 1);
            else if (owner == QLatin1String("Missing"))
                expected = list.hasPlaceholder() ? list.placeholder() : QString();
            EXPECT_EQ(in.controls.value(QLatin1String(choice.control)), expected)
                << state.owner << " " << choice.control;
        }
    }
}

} // namespace
