/*
 * Tests how RecordWriter stores each field kind and what text a stored field keeps. Each WriteCase
 * seeds at most one file and calls writeField for one field with a FieldValue. It then checks the
 * returned FieldWrite (Written, Removed or Kept), the file's bytes afterward, and that no other
 * file exists in either folder. A second test checks that storedValue and asStored turn given text
 * into the text the files hold. The last test puts a folder at a field's path and expects
 * writeField to fail with the not-written message for EISDIR, leaving the folder in place.
 */
#include "core/record/RecordWriter.h"
#include "common/FileMessages.h"
#include "core/record/OwnerFields.h"
#include "core/record/OwnerRecord.h"
#include "support/core/CoreEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

namespace {

// A non-ASCII owner, so the owner-list file must hold the name as UTF-8 bytes.
const QString kOwner = QStringLiteral("Jan Novák");

// One field written from plain values: the file before and after, and what
// the window is told.
struct WriteCase {
    const char* name;
    // Resolved through byControl; a name missing from the table stops the case at the ASSERT.
    const char* control; // the field, by its control in the field table
    FieldValue value;
    // Seeded before writing when present.
    std::optional<QByteArray> before; // nullopt: no file
    // Checked for existence and, when present, exact bytes.
    std::optional<QByteArray> after;  // nullopt: no file
    // What writeField must return, including Removed when there was no file to delete.
    FieldWrite outcome;
};

// Worked cases: "\n" becomes "\r\n" and text is UTF-8. An empty memo is Removed even with no file.
// A checked flag writes an empty file for empty text. A dependent choice without its name, or with
// nothing chosen, is Kept. An empty checked radio keeps "OLD". QDate(2026,3,5) writes
// "5.3.2026\r\n", day first with no leading zeros.
const WriteCase kWriteCases[] = {
    {"OwnerListAlwaysWritten",
     "MemoMajitel",
     {},
     std::nullopt,
     QByteArray("Jan Nov\xc3\xa1k"),
     FieldWrite::Written},
    {"MemoLinesCrLfUtf8",
     "MemoTelefon",
     {QStringLiteral("Jiří\nŘeka 5")},
     std::nullopt,
     QByteArray("Ji\xc5\x99\xc3\xad\r\n\xc5\x98"
                "eka 5"),
     FieldWrite::Written},
    {"MemoReplacesFile",
     "MemoTelefon",
     {QStringLiteral("123")},
     QByteArray("old"),
     QByteArray("123"),
     FieldWrite::Written},
    {"EmptyMemoDeletes", "MemoTelefon", {}, QByteArray("old"), std::nullopt, FieldWrite::Removed},
    {"EmptyMemoWithoutFile", "MemoTelefon", {}, std::nullopt, std::nullopt, FieldWrite::Removed},
    {"UpperMemoUpperCased",
     "MemoOSSerial",
     {QStringLiteral("ab-12x")},
     std::nullopt,
     QByteArray("AB-12X"),
     FieldWrite::Written},
    {"MacUpperCasedBeyondAscii",
     "MemoMAC",
     {QStringLiteral("aa-bb-\u010D\u010D")},
     std::nullopt,
     QByteArray("AA-BB-\xc4\x8c\xc4\x8c"),
     FieldWrite::Written},
    {"ChoiceItemAndCrLf",
     "CBOS",
     {QStringLiteral("Windows 10")},
     std::nullopt,
     QByteArray("Windows 10\r\n"),
     FieldWrite::Written},
    {"NoChoiceKeepsFile",
     "CBOS",
     {},
     QByteArray("Windows 7\r\n"),
     QByteArray("Windows 7\r\n"),
     FieldWrite::Kept},
    {"DependentChoiceWithName",
     "CBGrafickaKartaKonektor",
     {QStringLiteral("HDMI"), true},
     std::nullopt,
     QByteArray("HDMI\r\n"),
     FieldWrite::Written},
    {"DependentChoiceWithoutNameKeeps",
     "CBGrafickaKartaKonektor",
     {QStringLiteral("HDMI"), false},
     QByteArray("DVI\r\n"),
     QByteArray("DVI\r\n"),
     FieldWrite::Kept},
    {"DependentChoiceNothingChosenKeeps",
     "CBGrafickaKartaKonektor",
     {QString(), true},
     QByteArray("DVI\r\n"),
     QByteArray("DVI\r\n"),
     FieldWrite::Kept},
    {"CheckedFlagWritesEvenEmpty",
     "MemoSouborovyManazer",
     {QString(), true},
     std::nullopt,
     QByteArray(""),
     FieldWrite::Written},
    {"CheckedFlagWritesMemo",
     "MemoSouborovyManazer",
     {QStringLiteral("Total\nCommander"), true},
     std::nullopt,
     QByteArray("Total\r\nCommander"),
     FieldWrite::Written},
    {"UncheckedFlagDeletes",
     "MemoSouborovyManazer",
     {QStringLiteral("Total"), false},
     QByteArray("Total"),
     std::nullopt,
     FieldWrite::Removed},
    {"AddressWithoutDhcpWritten",
     "MemoIPAdresa",
     {QStringLiteral("10.0.0.5"), false},
     std::nullopt,
     QByteArray("10.0.0.5"),
     FieldWrite::Written},
    {"AddressWithDhcpDeleted",
     "MemoIPAdresa",
     {QStringLiteral("10.0.0.5"), true},
     QByteArray("10.0.0.5"),
     std::nullopt,
     FieldWrite::Removed},
    {"CheckedRadioWrites",
     "MemoDomena",
     {QStringLiteral("FIRMA"), true},
     std::nullopt,
     QByteArray("FIRMA"),
     FieldWrite::Written},
    {"CheckedRadioEmptyKeeps",
     "MemoDomena",
     {QString(), true},
     QByteArray("OLD"),
     QByteArray("OLD"),
     FieldWrite::Kept},
    {"UncheckedRadioDeletes",
     "MemoDomena",
     {QStringLiteral("FIRMA"), false},
     QByteArray("OLD"),
     std::nullopt,
     FieldWrite::Removed},
    {"BuildDateSet",
     "DatePickerSestaveno",
     {QString(), true, QDate(2026, 3, 5)},
     std::nullopt,
     QByteArray("5.3.2026\r\n"),
     FieldWrite::Written},
    {"BuildDateUnsetKeeps",
     "DatePickerSestaveno",
     {QString(), false, QDate(2026, 3, 5)},
     QByteArray("1.1.2020\r\n"),
     QByteArray("1.1.2020\r\n"),
     FieldWrite::Kept},
    {"DualCoreChecked",
     "CBDualCore",
     {QString(), true},
     std::nullopt,
     QByteArray("[DualCore]\r\nChecked=1\r\n"),
     FieldWrite::Written},
    {"DualCoreUncheckedDeletes",
     "CBDualCore",
     {QString(), false},
     QByteArray("[DualCore]\r\nChecked=1\r\n"),
     std::nullopt,
     FieldWrite::Removed},
};

// The owner-list field has its own path; every other field is the data path for its suffix.
QString pathOf(const OwnerField& field) {
    return field.kind == FieldKind::OwnerList ? OwnerRecord::ownerListPath(kOwner).value()
                                              : OwnerRecord::dataPath(kOwner, field.suffixText()).value();
}

class RecordWriterTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The folders exist before any case seeds a file.
        RecordWriter::prepareFolders();
    }
};

class RecordWriteCaseTest : public RecordWriterTest, public ::testing::WithParamInterface<WriteCase> {};

} // namespace

TEST_P(RecordWriteCaseTest, WritesTheFieldByItsKind) {
    const WriteCase& c = GetParam();
    const OwnerField* field = OwnerFields::byControl(QString::fromLatin1(c.control));
    ASSERT_NE(field, nullptr);
    const QString path = pathOf(*field);
    // With no before-bytes, no file is seeded, which covers writing and removing from nothing.
    if (c.before)
        writeFileBytes(path, *c.before);
    // value() unwraps the Result; a failed write aborts the case there.
    EXPECT_EQ(RecordWriter::writeField(*field, c.value, kOwner).value(), c.outcome);
    // Existence must match: no after-bytes means the file must be gone or never made.
    EXPECT_EQ(QFileInfo::exists(path), c.after.has_value());
    if (c.after) {
        EXPECT_EQ(readFileBytes(path), *c.after);
    }
    // Nothing but the field's own file is touched.
    EXPECT_EQ(snapshotTree(TestEnv::dataFolder()).size() + snapshotTree(TestEnv::documentsFolder()).size(),
              c.after ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordWriteCaseTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text a field keeps once stored, as the window then shows it: upper-cased
// fields upper-cased, a set build date as written, every other text as given.
TEST(RecordWriterStored, TextAsTheFilesStoreIt) {
    // Each row: the field, the value handed in, and the text expected once stored.
    const struct {
        const char* control;
        FieldValue given;
        QString stored;
    } cases[] = {
        {"MemoOSSerial", {QStringLiteral("ab-12x\ncd")}, QStringLiteral("AB-12X\nCD")},
        {"MemoMAC", {QStringLiteral("00-1a-\u00e9")}, QStringLiteral("00-1A-\u00c9")},
        {"MemoTelefon", {QStringLiteral("abc")}, QStringLiteral("abc")},
        {"CBOS", {QStringLiteral("Windows XP Home")}, QStringLiteral("Windows XP Home")},
        {"DatePickerSestaveno",
         {QStringLiteral("1.1.2000"), true, QDate(2026, 3, 5)},
         QStringLiteral("5.3.2026")},
        // Without a set date the stored text stays, a damaged one too.
        {"DatePickerSestaveno",
         {QStringLiteral("31.2.2026"), false, QDate(2026, 3, 5)},
         QStringLiteral("31.2.2026")},
    };
    // One record shared by the rows; the second build-date row overwrites the first, so asStored
    // sees each row's own value.
    OwnerRecordValue record;
    for (const auto& c : cases) {
        const OwnerField& field = *OwnerFields::byControl(QLatin1String(c.control));
        // Only the text may change; every other member must come back as given.
        FieldValue expected = c.given;
        expected.text = c.stored;
        // storedValue on the single field and asStored on the whole record must agree.
        EXPECT_EQ(RecordWriter::storedValue(field, c.given), expected) << c.control;
        record[field] = c.given;
        EXPECT_EQ(RecordWriter::asStored(record)[field], expected) << c.control;
    }
}

// A file that cannot be written (a folder in its place) ends the pass with
// the file's message, which says so; what stood there stays.
TEST_F(RecordWriterTest, UnwritableFileFails) {
    const OwnerField* field = OwnerFields::byControl(QStringLiteral("MemoTelefon"));
    const QString path = pathOf(*field);
    // A folder at the file's path makes writing it fail.
    QDir().mkpath(path);
    const Result<FieldWrite> done = RecordWriter::writeField(*field, {QStringLiteral("123")}, kOwner);
    ASSERT_FALSE(done);
    // The message is the file's not-written message for EISDIR.
    EXPECT_EQ(done.failure().message(), FileMessages::notWritten(path, EISDIR).message());
    // The folder stays in place after the failure.
    EXPECT_TRUE(QFileInfo(path).isDir());
}
