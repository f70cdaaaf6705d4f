// The record a write pass leaves, worked out from the record read before it
// and each field's outcome, against reading the files again.
#include "core/record/ChoiceLists.h"
#include "core/record/OwnerFields.h"
#include "core/record/RecordReader.h"
#include "core/record/RecordWriter.h"
#include "support/core/CoreEnvironment.h"

#include <QList>
#include <QPair>

namespace {

// The owner every case writes and reads, so each seeded file is named data folder + "Jan" + the
// case's suffix.
const QString kOwner = QStringLiteral("Jan");

// Returns a reference into the record, so the cases' lambdas can edit the looked-up field in
// place.
FieldValue& at(OwnerRecordValue& record, const char* control) {
    return record.field(QLatin1String(control));
}

// What the window gathers from controls loaded with the record: a stored
// choice that equals no item shows (and gives) nothing, a dependent choice
// goes with its component's name.
OwnerRecordValue asGathered(OwnerRecordValue record) {
    // Every field in the table is checked, so a case that changes nothing still goes through the
    // same gathering as one that does.
    for (const OwnerField& field : OwnerFields::fields()) {
        FieldValue& value = record[field];
        // A choice whose text is not found in its control's list is cleared, so the writer gets
        // empty text for it. An example is choiceMatchingNoItemKeepsItsFile, whose read text the
        // window cannot show.
        if (field.isChoice() && ChoiceLists::listFor(field.controlName())->indexOf(value.text) < 0)
            value.text.clear();
        // A dependent choice's partner becomes true only when its partner field has text. In
        // dependentChoiceOfAnEmptiedNameIsKept, Memo1Harddisk is emptied, so CBRPM1Harddisk gets
        // false even though its text is "7200".
        if (field.kind == FieldKind::DependentChoice)
            value.partner = !record.field(QLatin1String(field.partner)).text.isEmpty();
    }
    // The record was taken by value, so the caller's shown record stays as the case left it.
    return record;
}

// A field file in place before the save, and what the screen changes.
struct AfterWriteCase {
    // Printed by PrintTo and used as the instantiated test's name.
    const char* name;
    // Seeded before the first read, each under data folder + owner + suffix.
    QList<QPair<const char*, QByteArray>> files; // suffix, bytes
    // A plain function pointer; the cases' captureless lambdas convert to it.
    void (*change)(OwnerRecordValue& shown);
};

// Makes failure output show the case's name rather than its bytes.
void PrintTo(const AfterWriteCase& c, std::ostream* out) {
    *out << c.name;
}

const AfterWriteCase kCases[] = {
    {"memoWritten", {}, [](OwnerRecordValue& r) { at(r, "MemoTelefon").text = "123\nline 2"; }},
    {"memoEmptiedIsRemoved",
     {{"_Telefon.ext", "1"}},
     [](OwnerRecordValue& r) { at(r, "MemoTelefon").text = ""; }},
    {"upperMemoUpperCased", {}, [](OwnerRecordValue& r) { at(r, "MemoMAC").text = "00:ab:cd"; }},
    {"choiceChosen", {}, [](OwnerRecordValue& r) { at(r, "CBOS").text = "Windows ME"; }},
    {"choiceWithoutChoiceKeepsItsFile",
     {{"_CPU.ext", "Intel\r\n"}},
     [](OwnerRecordValue& r) {
         // Replaces the whole CPU value, not only its text, while a CPU file is on disk.
         at(r, "CBCPU") = {QString(), false, {}, false, true};
     }},
    {"choiceWithoutChoiceAndFileStaysMissing", {}, [](OwnerRecordValue&) {}},
    {"choiceMatchingNoItemKeepsItsFile", {{"_OS.ext", "windows me\r\n"}}, [](OwnerRecordValue&) {}},
    {"dependentChoiceWithItsName",
     {{"_1Harddisk.ext", "Disk"}},
     [](OwnerRecordValue& r) { at(r, "CBRPM1Harddisk").text = "7200"; }},
    {"dependentChoiceOfAnEmptiedNameIsKept",
     {{"_1Harddisk.ext", "Disk"}, {"_1HarddiskRPM.ext", "5400\r\n"}},
     [](OwnerRecordValue& r) {
         at(r, "Memo1Harddisk").text = "";
         at(r, "CBRPM1Harddisk").text = "7200";
     }},
    {"softwareChecked", {}, [](OwnerRecordValue& r) { at(r, "MemoKodeky").partner = true; }},
    {"softwareUnchecked",
     {{"_Kodeky.ext", "K-Lite"}},
     [](OwnerRecordValue& r) { at(r, "MemoKodeky").partner = false; }},
    {"fixedAddress",
     {},
     [](OwnerRecordValue& r) {
         // DHCP off, so the address is to be written.
         at(r, "MemoIPAdresa") = {"10.0.0.5", false};
         // The mask's text is emptied, also with DHCP off.
         at(r, "MemoMaska") = {"", false};
     }},
    {"dhcpRemovesTheAddress",
     {{"_IP.ext", "10.0.0.5"}, {"_Maska.ext", "255.0.0.0"}},
     [](OwnerRecordValue& r) {
         // Both partners true (DHCP on); per the writer's cases this removes the address files
         // that were seeded.
         at(r, "MemoIPAdresa") = {"10.0.0.5", true};
         at(r, "MemoMaska") = {"255.0.0.0", true};
     }},
    {"emptyDomainKeepsItsFile",
     {{"_Domena.ext", "FIRMA"}},
     [](OwnerRecordValue& r) { at(r, "MemoDomena").text = ""; }},
    {"workgroupChosenOverTheDomain",
     {{"_Domena.ext", "FIRMA"}},
     [](OwnerRecordValue& r) {
         // Domain unchecked: its seeded file goes, while the workgroup below is checked with text
         // and is written.
         at(r, "MemoDomena") = {"", false};
         at(r, "MemoSkupina") = {"DOMA", true};
     }},
    {"buildDateSet",
     {},
     [](OwnerRecordValue& r) {
         // A set date; the writer stores it day.month.year, giving 20.12.2010.
         at(r, "DatePickerSestaveno") = {"", true, QDate(2010, 12, 20)};
     }},
    {"buildDateUnsetKeepsAnInvalidOne",
     {{"_Sestaveno.ext", "5/3/2007\r\n"}},
     [](OwnerRecordValue& r) { at(r, "DatePickerSestaveno").partner = false; }},
    {"dualCoreBesideAWrittenProcessor",
     {},
     [](OwnerRecordValue& r) {
         // The CPU text still goes through asGathered, which clears it if "AMD" is not an item of
         // the CPU list.
         at(r, "CBCPU").text = "AMD";
         at(r, "CBDualCore").partner = true;
     }},
    {"dualCoreWithoutAProcessorFile", {}, [](OwnerRecordValue& r) { at(r, "CBDualCore").partner = true; }},
    {"dualCoreUnchecked",
     {{"_CPU.ext", "AMD\r\n"}, {"_CPUDualCore.ini", "[DualCore]\r\nChecked=1\r\n"}},
     [](OwnerRecordValue& r) { at(r, "CBDualCore").partner = false; }},
};

// CoreTest supplies the environment and file helpers; the parameter is one AfterWriteCase.
class RecordAfterWriteTest : public CoreTest, public ::testing::WithParamInterface<AfterWriteCase> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Folders are prepared before a case seeds files into the data folder.
        RecordWriter::prepareFolders();
    }
};

TEST_P(RecordAfterWriteTest, IsWhatReadingTheFilesAgainGives) {
    const AfterWriteCase& c = GetParam();
    for (const auto& [suffix, bytes] : c.files)
        writeFileBytes(TestEnv::dataFolder() + kOwner + suffix, bytes);
    // The record as the window first loads it from the seeded files; value() unwraps the Result.
    const OwnerRecordValue before = RecordReader::read(kOwner).value();
    OwnerRecordValue shown = before;
    c.change(shown);
    // asGathered mimics what the window collects, then asStored gives the text as files store it,
    // for example upper-cased memos.
    const OwnerRecordValue written = RecordWriter::asStored(asGathered(shown));
    // The Outcome reports what the pass did per field; afterWrite needs it to tell written,
    // removed and kept files apart.
    const RecordWriter::Outcome outcome = RecordWriter::write(written).value();

    // The ground truth: the record read back from disk after the write.
    const OwnerRecordValue reread = RecordReader::read(kOwner).value();
    // The expected record is derived from the old record, the written one and the outcome, without
    // touching the files.
    const OwnerRecordValue after = RecordReader::afterWrite(before, written, outcome);
    // Fields are compared one by one first, so a mismatch names its control; the whole-record
    // check below also covers members outside the fields.
    for (const OwnerField& field : OwnerFields::fields())
        EXPECT_EQ(after[field], reread[field]) << field.control;
    EXPECT_EQ(after, reread);
}

// Each instance is named after its case, for example
// FieldKinds/RecordAfterWriteTest.IsWhatReadingTheFilesAgainGives/memoWritten.
INSTANTIATE_TEST_SUITE_P(FieldKinds, RecordAfterWriteTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The record of an owner without files is what reading finds for one, and
// reading files that cannot be read for a write over them takes them as
// missing.
class RecordWithoutFilesTest : public CoreTest {
protected:
    // Same setup as above: folders exist but hold no files for kOwner.
    void SetUp() override {
        CoreTest::SetUp();
        RecordWriter::prepareFolders();
    }
};

TEST_F(RecordWithoutFilesTest, IsWhatReadingFindsAndWhatUnreadableFilesReadAs) {
    // With nothing stored, a real read must equal the record withoutFiles builds.
    EXPECT_EQ(RecordReader::withoutFiles(kOwner), RecordReader::read(kOwner).value());
    // One entry per field's data-folder path, each with no bytes and its last member set true.
    QList<FileDigest::FileRead> files;
    for (const OwnerField& field : OwnerFields::fields())
        files.append(
            FileDigest::FileRead{TestEnv::dataFolder() + kOwner + field.suffixText(), std::nullopt, true});
    // The reader fed only these entries gives the empty record, as if no file existed.
    EXPECT_EQ(RecordReader::readReadable(kOwner, files).value(), RecordReader::withoutFiles(kOwner));
}

} // namespace
