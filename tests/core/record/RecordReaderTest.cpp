// Reading a stored record back by the reading rules, and the record value
// through the writer and the reader.
#include "core/record/RecordReader.h"
#include "common/ErrorTexts.h"
#include "core/record/ComponentSlot.h"
#include "core/record/OwnerFields.h"
#include "core/record/OwnerFingerprint.h"
#include "core/record/OwnerRecord.h"
#include "core/record/RecordWriter.h"
#include "support/core/CoreEnvironment.h"

#include <QDir>
#include <QFile>
#include <optional>
#include <utility>

namespace {

// Base fixture; JoinedReadTest and ReadOnceTest derive from it for the same setup.
class RecordReaderTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Creates the folders so tests can write files into the data folder directly.
        RecordWriter::prepareFolders();
    }
};

// Reference to the named field, as in the other record tests.
FieldValue& at(OwnerRecordValue& record, const char* control) {
    return record.field(QLatin1String(control));
}

TEST_F(RecordReaderTest, ReaderFollowsTheLoadingOrder) {
    const auto& order = OwnerFields::readOrder();
    // ASSERT stops the test here, so the index lookups below never run against a list of the wrong
    // length.
    ASSERT_EQ(order.size(), size_t(OwnerFields::FieldCount - 1)); // every file but the owner-list file
    QStringList suffixes;
    // The suffixes collect in read order, so indexOf gives each file's position.
    for (const OwnerField* field : order)
        suffixes << field->suffixText();
    // Where loading differs from writing: the graphics card's version before
    // its interface, and the computer name and domain before the address.
    EXPECT_LT(suffixes.indexOf("_GrafikaVerze.ext"), suffixes.indexOf("_GrafikaKonektor.ext"));
    // A lower index means read earlier, so the workgroup must come before the address.
    EXPECT_LT(suffixes.indexOf("_Skupina.ext"), suffixes.indexOf("_IP.ext"));
    // The phone file is the first one read.
    EXPECT_EQ(suffixes.first(), QStringLiteral("_Telefon.ext"));
}

TEST_F(RecordReaderTest, DualCoreIsReadOnlyWithAProcessorFile) {
    // Only the dual-core ini is stored, with no CPU file beside it.
    writeFileBytes(TestEnv::dataFolder() + "Solo_CPUDualCore.ini", "[DualCore]\r\nChecked=1\r\n");
    OwnerRecordValue record = RecordReader::read(QStringLiteral("Solo")).value();
    // Without the CPU file the ini is ignored: neither checked nor marked stored.
    EXPECT_FALSE(at(record, "CBDualCore").partner);
    EXPECT_FALSE(at(record, "CBDualCore").stored);
    writeFileBytes(TestEnv::dataFolder() + "Solo_CPU.ext", "AMD\r\n");
    record = RecordReader::read(QStringLiteral("Solo")).value();
    // Once a CPU file exists, the same ini checks dual core, and the choice text loses its CRLF.
    EXPECT_TRUE(at(record, "CBDualCore").partner);
    EXPECT_EQ(at(record, "CBCPU").text, QStringLiteral("AMD"));
}

TEST_F(RecordReaderTest, ReaderRefusesAnUnsafeName) {
    // A name with a path step is refused.
    const Result<OwnerRecordValue> read = RecordReader::read(QStringLiteral("../x"));
    ASSERT_FALSE(read);
    // The failure carries the OwnerNameNotUsable text, which is what the test checks rather than a
    // message string.
    EXPECT_TRUE(read.failure().is(ErrorTexts::OwnerNameNotUsable));
}

// The rules that read two files together or one file into two controls.
struct JoinedCase {
    const char* name;
    QList<QPair<const char*, QByteArray>> files; // suffix, bytes
    const char* control;
    // Compared as a whole with the read field, so text, partner, date and stored flag all count.
    FieldValue expected;
};

void PrintTo(const JoinedCase& c, std::ostream* out) {
    *out << c.name;
}

// Worked rules: "5.3.2007 \r\n" trims to 5.3.2007 and parses as 5 March 2007. "5/3/2007" keeps its
// text but leaves partner false and no date. Domain plus workgroup files leave the domain's text
// with partner false. Only the first line of a choice file is read.
const JoinedCase kJoinedCases[] = {
    {"NoNetworkFileIsTheWorkgroup", {}, "MemoSkupina", {QString(), true, {}, false}},
    {"DomainFileChecksTheDomain", {{"_Domena.ext", "FIRMA"}}, "MemoDomena", {"FIRMA", true, {}, true}},
    {"WorkgroupFileWinsOverTheDomain",
     {{"_Domena.ext", "FIRMA"}, {"_Skupina.ext", "DOMA"}},
     "MemoDomena",
     {"FIRMA", false, {}, true}},
    {"NoAddressFileIsDhcp", {}, "MemoMaska", {QString(), true, {}, false}},
    {"OneAddressFileIsAFixedAddress", {{"_IP.ext", "10.0.0.5"}}, "MemoMaska", {QString(), false, {}, false}},
    {"EmptySoftwareFileIsChecked", {{"_Kodeky.ext", ""}}, "MemoKodeky", {QString(), true, {}, true}},
    {"SoftwareLinesCrLf", {{"_ASPI.ext", "4.71\r\n2"}}, "MemoASPI", {"4.71\n2", true, {}, true}},
    {"BuildDateParsed",
     {{"_Sestaveno.ext", "5.3.2007 \r\n"}},
     "DatePickerSestaveno",
     {"5.3.2007", true, QDate(2007, 3, 5), true}},
    {"BuildDateThatDoesNotParse",
     {{"_Sestaveno.ext", "5/3/2007\r\n"}},
     "DatePickerSestaveno",
     {"5/3/2007", false, {}, true}},
    {"ChoiceFirstLine", {{"_ZdrojKabelaz.ext", "ATX\r\nAT\r\n"}}, "CBZdrojKabelaz", {"ATX", false, {}, true}},
    {"DependentChoiceWithItsName",
     {{"_Zdroj.ext", "Seasonic"}, {"_ZdrojKabelaz.ext", "ATX\r\n"}},
     "CBZdrojKabelaz",
     {"ATX", true, {}, true}},
};

// Adds parameters to the reader fixture, keeping its folder setup.
class JoinedReadTest : public RecordReaderTest, public ::testing::WithParamInterface<JoinedCase> {};

TEST_P(JoinedReadTest, ReadsAsTheWindowShowsIt) {
    const JoinedCase& c = GetParam();
    // The case's files are seeded for owner "Jan" before reading.
    for (const auto& [suffix, bytes] : c.files)
        writeFileBytes(TestEnv::dataFolder() + "Jan" + suffix, bytes);
    OwnerRecordValue record = RecordReader::read(QStringLiteral("Jan")).value();
    EXPECT_EQ(at(record, c.control), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, JoinedReadTest, ::testing::ValuesIn(kJoinedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A value with every field set, as reading it back gives it: written and
// read, it comes back equal.
OwnerRecordValue everyField(const QString& owner) {
    OwnerRecordValue record;
    record.owner = owner;
    for (const OwnerField& field : OwnerFields::fields()) {
        FieldValue& value = record[field];
        // Every field but the owner-list one counts as stored, since the owner list is not a
        // data-folder file.
        value.stored = field.kind != FieldKind::OwnerList;
        switch (field.kind) {
        case FieldKind::OwnerList:
            value.text = owner;
            break;
        case FieldKind::BuildDate:
            // Text and date agree (20.12.2010), so asStored, which writes a set date's text anew,
            // leaves it unchanged.
            value = {QStringLiteral("20.12.2010"), true, QDate(2010, 12, 20), true};
            break;
        case FieldKind::IniFlag:
            value.partner = true;
            break;
        case FieldKind::Choice:
        case FieldKind::DependentChoice:
            // Choice text is made from the control name so every choice differs.
            value.text = field.controlName() + QStringLiteral(" item");
            value.partner = field.kind == FieldKind::DependentChoice;
            break;
        default:
            // Two-line text, so CRLF conversion is exercised. Partner stays false for address
            // fields (no DHCP, so they are written) and for plain and upper memos.
            value.text = field.controlName() + QStringLiteral("\nline 2");
            value.partner = field.kind != FieldKind::AddressFlag && field.kind != FieldKind::Memo &&
                            field.kind != FieldKind::UpperMemo;
            break;
        }
    }
    // One network kind only: the workgroup.
    at(record, "MemoDomena") = {QString(), false, {}, false};
    return record;
}

TEST_F(RecordReaderTest, WrittenValueReadsBackEqual) {
    const QString owner = QStringLiteral("Jan Novák");
    const OwnerRecordValue written = everyField(owner);
    // The owner "Jan Novák" is not ASCII, so the owner-list file must round-trip UTF-8.
    RecordWriter::write(written).value();
    EXPECT_EQ(RecordReader::ownerName(OwnerRecord::ownerListPath(owner).value()).value(), owner);
    const OwnerRecordValue read = RecordReader::read(owner).value();
    // The comparison is with asStored, not written, because upper-cased memos come back
    // upper-cased.
    const OwnerRecordValue stored = RecordWriter::asStored(written);
    // Per-field comparison first, so a mismatch names its control.
    for (const OwnerField& field : OwnerFields::fields())
        EXPECT_EQ(read[field], stored[field]) << field.control;
    EXPECT_EQ(read, stored);
}

// Opening reads the field files once, for the fingerprint and the record:
// read from those bytes, the record and the fingerprint are what reading
// the files again gives.
struct ReadOnceCase {
    const char* name;
    void (*store)(const QString& owner);
};

const ReadOnceCase kReadOnceCases[] = {
    {"everyField", [](const QString& owner) { RecordWriter::write(everyField(owner)).value(); }},
    {"dualCoreWithoutProcessor",
     [](const QString& owner) {
         // Only the ini is stored, the case where reading ignores dual core.
         writeFileBytes(OwnerRecord::dataPath(owner, QStringLiteral("_CPUDualCore.ini")).value(),
                        "[DualCore]\r\nChecked=1\r\n");
     }},
    {"folderInAFilesPlace",
     [](const QString& owner) {
         RecordWriter::write(everyField(owner)).value();
         const QString os = OwnerRecord::dataPath(owner, QStringLiteral("_OS.ext")).value();
         QFile::remove(os);
         // A folder where _OS.ext should be makes reading fail, so both reads must give the same
         // refusal message.
         QDir().mkpath(os);
     }},
};

class ReadOnceTest : public RecordReaderTest, public ::testing::WithParamInterface<ReadOnceCase> {};

TEST_P(ReadOnceTest, RecordFromTheFingerprintsFilesIsTheRecordReadAgain) {
    const QString owner = QStringLiteral("Jan Novák");
    GetParam().store(owner);
    // One read yields both the digest and the files' bytes.
    const OwnerFingerprint::Taken taken = OwnerFingerprint::takeWithFiles(owner).value();
    // The digest from that read must match a separate fingerprint pass.
    EXPECT_EQ(taken.digest, OwnerFingerprint::take(owner).value());
    // The same record, or the same refusal (a folder in a file's place cannot be read).
    const auto outcome = [&owner](const QList<FileDigest::FileRead>& files) {
        std::pair<std::optional<OwnerRecordValue>, QString> result;
        const Result<OwnerRecordValue> read = RecordReader::read(owner, files);
        if (read)
            result.first = *read;
        else
            result.second = read.failure().message();
        return result;
    };
    // The record from the fingerprint's bytes against a read with an empty list, the read the test
    // calls reading the files again.
    EXPECT_EQ(outcome(taken.files), outcome({}));
}

INSTANTIATE_TEST_SUITE_P(Records, ReadOnceTest, ::testing::ValuesIn(kReadOnceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A change after that one read shows neither in the record nor in the
// fingerprint, so the next save notices it.
TEST_F(RecordReaderTest, RecordFromTheFingerprintsFilesIsWhatTheFingerprintSaw) {
    const QString owner = QStringLiteral("Jan Novák");
    const OwnerRecordValue written = everyField(owner);
    RecordWriter::write(written).value();
    const OwnerFingerprint::Taken taken = OwnerFingerprint::takeWithFiles(owner).value();
    // The phone file changes after the fingerprint was taken.
    writeFileBytes(OwnerRecord::dataPath(owner, QStringLiteral("_Telefon.ext")).value(), "999");
    // Reading from the taken bytes still gives the record as written, ignoring the later "999".
    EXPECT_EQ(RecordReader::read(owner, taken.files).value(), RecordWriter::asStored(written));
    // A fresh fingerprint differs, which is how the change is noticed.
    EXPECT_NE(OwnerFingerprint::take(owner).value(), taken.digest);
}

TEST(OwnerFieldsTable, EveryFieldOnceWithItsSlotKeyFiles) {
    QStringList suffixes;
    QStringList slotFiles;
    for (const OwnerField& field : OwnerFields::fields()) {
        // Each suffix must appear once in the table.
        EXPECT_FALSE(suffixes.contains(field.suffixText())) << field.suffix;
        suffixes << field.suffixText();
        // Only fields with a slot set are gathered.
        if (*field.slot)
            slotFiles << field.suffixText();
    }
    // 21 fields carry a slot.
    EXPECT_EQ(slotFiles.size(), 21);
    // For each component slot, the field found by its presence-file suffix and then by its control
    // name must carry that slot's key, so both lookups agree.
    for (const ComponentSlot& slot : componentSlots())
        EXPECT_EQ(
            OwnerFields::byControl(OwnerFields::bySuffix(QLatin1String(slot.presenceFile))->controlName())
                ->slot,
            std::string(slot.key))
            << slot.key;
    // 90 detail suffixes.
    EXPECT_EQ(OwnerFields::detailSuffixes().size(), 90);
    // The data folder's files: the table's but the owner-list file, then the detail files.
    QStringList data;
    for (const OwnerField& field : OwnerFields::fields())
        if (field.kind != FieldKind::OwnerList)
            data << field.suffixText();
    // Data suffixes are the table's own in table order, minus the owner-list one, followed by
    // every detail suffix.
    EXPECT_EQ(OwnerFields::dataSuffixes(), data + OwnerFields::detailSuffixes());
}

} // namespace
