// The fixed choice lists of the record's drop-downs: which field takes which
// list, the items as the values the field files store, the placeholder, and
// what a drop-down shows for a value.
#include "core/record/ChoiceLists.h"
#include "common/AnsiCodec.h"
#include "core/record/OwnerFields.h"
#include "core/record/OwnerRecord.h"
#include "core/record/RecordReader.h"
#include "core/record/RecordWriter.h"
#include "core/report/OwnerListValues.h"
#include "support/core/CoreEnvironment.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

QString dashes(int n) {
    return QString(n, QLatin1Char('-'));
}

// Every drop-down of the record is filled from a list, and no other control
// is: a choice field without one could show nothing, a list on another
// control would be stored by nothing.
TEST(ChoiceListsTable, EveryChoiceFieldAndNoOtherControlHasAList) {
    QSet<QString> choiceFields;
    for (const OwnerField& field : OwnerFields::fields()) {
        EXPECT_EQ(ChoiceLists::listFor(field.controlName()) != nullptr, field.isChoice()) << field.control;
        if (*field.partner) {
            EXPECT_EQ(ChoiceLists::listFor(QLatin1String(field.partner)), nullptr) << field.partner;
        }
        if (field.isChoice())
            choiceFields.insert(field.controlName());
    }
    QSet<QString> listed;
    for (const ChoiceControl& choice : ChoiceLists::controls()) {
        EXPECT_FALSE(listed.contains(QLatin1String(choice.control))) << choice.control << " listed twice";
        listed.insert(QLatin1String(choice.control));
    }
    EXPECT_EQ(listed, choiceFields);
}

// One list per kind of field: the drop-downs of one kind on the four disk
// rows and the four memory rows share their list, and no two kinds share
// one (the disk cache offers no "4MB", the L2 cache does).
TEST(ChoiceListsTable, TheRowsOfOneKindShareOneListAndKindsDoNot) {
    const QRegularExpression rowNumber(QStringLiteral("[1-4](?=Harddisk$|Pamet$|$)"));
    QMap<QString, const ChoiceList*> byKind;
    QSet<const ChoiceList*> used;
    for (const ChoiceControl& choice : ChoiceLists::controls()) {
        const QString kind = QString::fromLatin1(choice.control).remove(rowNumber);
        if (byKind.contains(kind)) {
            EXPECT_EQ(byKind.value(kind), choice.list) << choice.control;
            continue;
        }
        EXPECT_FALSE(used.contains(choice.list)) << choice.control << " takes another kind's list";
        byKind.insert(kind, choice.list);
        used.insert(choice.list);
    }
    EXPECT_EQ(byKind.value(QStringLiteral("CBRAID")), ChoiceLists::listFor(QStringLiteral("CBRAID4")));
    EXPECT_EQ(used.size(), qsizetype(ChoiceLists::lists().size())) << "a list no drop-down offers";
    const ChoiceList& diskCache = *ChoiceLists::listFor(QStringLiteral("CBCache3Harddisk"));
    const ChoiceList& l2Cache = *ChoiceLists::listFor(QStringLiteral("CBCPUL2Cache"));
    EXPECT_EQ(diskCache.indexOf(QStringLiteral("4MB")), -1);
    EXPECT_GE(l2Cache.indexOf(QStringLiteral("4MB")), 0);
}

// The items are the stored values: each a single line, found again exactly
// at its own place (so no two are alike), none of them dashes only, which
// would pass for the placeholder.
TEST(ChoiceListsTable, ItemsAreDistinctSingleLinesApartFromThePlaceholder) {
    for (const ChoiceList& list : ChoiceLists::lists()) {
        SCOPED_TRACE(list.name);
        ASSERT_GT(list.count(), 0);
        for (int i = 0; i < list.count(); ++i) {
            const QString item = list.item(i);
            EXPECT_FALSE(item.isEmpty()) << i;
            EXPECT_FALSE(item.contains(QLatin1Char('\n')) || item.contains(QLatin1Char('\r'))) << i;
            EXPECT_NE(QString(item).remove(QLatin1Char('-')), QString()) << item.toStdString();
            EXPECT_EQ(list.indexOf(item), i) << item.toStdString();
        }
        QStringList withPlaceholder = list.itemTexts(false);
        if (list.hasPlaceholder())
            withPlaceholder << list.placeholder();
        EXPECT_EQ(list.itemTexts(true), withPlaceholder);
    }
}

// The placeholder, a run of 6 to 23 dashes, ends every list but those of
// the operating system and the computer type; it is never an item.
TEST(ChoiceListsTable, ThePlaceholderIsDashesAndEndsEveryListButTwo) {
    for (const ChoiceControl& choice : ChoiceLists::controls()) {
        SCOPED_TRACE(choice.control);
        const ChoiceList& list = *choice.list;
        const QLatin1String control(choice.control);
        EXPECT_EQ(list.hasPlaceholder(), control != "CBOS" && control != "CBTypPocitace");
        if (!list.hasPlaceholder())
            continue;
        const QString placeholder = list.placeholder();
        EXPECT_EQ(QString(placeholder).remove(QLatin1Char('-')), QString()) << placeholder.toStdString();
        EXPECT_GE(placeholder.size(), 6);
        EXPECT_LE(placeholder.size(), 23);
        EXPECT_EQ(list.indexOf(placeholder), -1);
    }
    EXPECT_EQ(ChoiceLists::listFor(QStringLiteral("CBCPU"))->placeholder(), QStringLiteral("----------"));
    EXPECT_EQ(ChoiceLists::listFor(QStringLiteral("CBTyp4Pamet"))->placeholder(), dashes(17));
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
                                           ShownCase{"trailingBlank", "CBCPU", "Intel ", false, ""},
                                           ShownCase{"nothing", "CBRAID1", "", false, ""},
                                           ShownCase{"placeholder", "CBRAID1", "", true, dashes(11)},
                                           ShownCase{"listWithoutPlaceholder", "CBOS", "", true, ""},
                                           ShownCase{"storedDashes", "CBCPU", dashes(10), false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class ChoiceListsRead : public CoreTest {};

// Every item of every list, in the file the write pass makes of it, is read
// back as that item and shown as it: what one save stores, the next opening
// finds.
TEST_F(ChoiceListsRead, EveryItemWrittenIsReadBackAsItself) {
    RecordWriter::prepareFolders();
    const QString owner = QStringLiteral("Jan Novák");
    int longest = 0;
    for (const ChoiceList& list : ChoiceLists::lists())
        longest = std::max(longest, list.count());
    for (int i = 0; i < longest; ++i) {
        for (const ChoiceControl& choice : ChoiceLists::controls()) {
            const ChoiceList& list = *choice.list;
            const OwnerField& field = *OwnerFields::byControl(QLatin1String(choice.control));
            FieldValue value;
            value.text = list.item(std::min(i, list.count() - 1));
            writeFileBytes(OwnerRecord::dataPath(owner, field.suffixText()).value(),
                           AnsiCodec::encode(RecordWriter::fileText(field, value)));
        }
        const OwnerRecordValue read = RecordReader::read(owner).value();
        for (const ChoiceControl& choice : ChoiceLists::controls()) {
            const ChoiceList& list = *choice.list;
            const QString item = list.item(std::min(i, list.count() - 1));
            const FieldValue& value = read.field(QLatin1String(choice.control));
            EXPECT_EQ(value.text, item) << choice.control;
            EXPECT_FALSE(value.placeholderShown) << choice.control;
            EXPECT_EQ(list.shownText(value), item) << choice.control;
        }
    }
}

// A record read from the files prints, for every drop-down, what the main
// window shows after loading it: the stored item, nothing for a stored text
// that equals no item (or an empty file), the placeholder for a missing file.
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
