// Writing an owner's record is all or nothing: a file of the pass that
// cannot be written leaves every stored file as it was, deletions included.
#include "common/FileMessages.h"
#include "core/StoreFixtures.h"
#include "core/record/OwnerFields.h"
#include "core/record/OwnerRecord.h"
#include "core/record/RecordReader.h"
#include "core/record/RecordWriter.h"
#include "core/store/StagedFiles.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/FileSizeLimit.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cerrno>
#include <optional>

namespace {

const QString kOwner = QStringLiteral("Jan");

// Every field written with a short text: no file over 24 bytes.
OwnerRecordValue shortRecord(const QString& text) {
    return everyFieldWritten(kOwner, text);
}

// An edit that empties fields whose files the pass then deletes.
OwnerRecordValue emptied(OwnerRecordValue record) {
    record.field(QStringLiteral("MemoAdresaFirmy")).text.clear();
    record.field(QStringLiteral("MemoSouborovyManazer")).partner = false;
    record.field(QStringLiteral("MemoIPAdresa")).partner = true;
    record.field(QStringLiteral("MemoMaska")).partner = true;
    record.field(QStringLiteral("MemoSkupina")).partner = false;
    record.field(QStringLiteral("MemoDomena")).partner = true;
    return record;
}

const char* const kEmptiedSuffixes[] = {"_Firma.ext", "_SouborovyManazer.ext", "_IP.ext", "_Maska.ext",
                                        "_Skupina.ext"};

enum class Fault { FullDisk, FolderInTheWay };

struct FaultCase {
    const char* name;
    const char* control; // the field whose file fails
    Fault fault;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// The first file, files between, and the last one, each way of failing.
const FaultCase kFaults[] = {
    {"OwnerListFile", "MemoMajitel", Fault::FolderInTheWay},
    {"FirstFieldFile", "MemoTelefon", Fault::FullDisk},
    {"BuildDate", "DatePickerSestaveno", Fault::FolderInTheWay},
    {"UpperCaseMemo", "MemoOSSerial", Fault::FullDisk},
    {"SoftwareFlag", "MemoKodeky", Fault::FullDisk},
    {"AfterTheDeletions", "MemoNazevPocitace", Fault::FolderInTheWay},
    {"DualCoreFile", "CBDualCore", Fault::FolderInTheWay},
    {"Choice", "CBCPU", Fault::FullDisk},
    {"LastFile", "CBZdrojKabelaz", Fault::FullDisk},
};

QString pathOf(const char* control) {
    const OwnerField& field = *OwnerFields::byControl(QLatin1String(control));
    return field.kind == FieldKind::OwnerList ? OwnerRecord::ownerListPath(kOwner).value()
                                              : OwnerRecord::dataPath(kOwner, field.suffixText()).value();
}

// Everything below both folders, hidden entries and folders included.
QMap<QString, QByteArray> everything() {
    QMap<QString, QByteArray> found;
    for (const QString& folder : {TestEnv::dataFolder(), TestEnv::documentsFolder()}) {
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            found.insert(path, QFileInfo(path).isDir() ? QByteArray("<folder>") : readFileBytes(path));
        }
    }
    return found;
}

class RecordAllOrNothingTest : public CoreTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        RecordWriter::prepareFolders();
    }

    // Writes record with the case's fault in place; returns the message.
    QString writeFailing(OwnerRecordValue record) {
        const FaultCase& c = GetParam();
        if (c.fault == Fault::FolderInTheWay) {
            QFile::remove(pathOf(c.control));
            QDir().mkpath(pathOf(c.control));
        } else {
            record.field(QLatin1String(c.control)).text = QString(100, QLatin1Char('x'));
        }
        const QMap<QString, QByteArray> before = everything();
        QString message;
        {
            std::optional<FileSizeLimit> fullDisk;
            if (c.fault == Fault::FullDisk)
                fullDisk.emplace(32);
            const Result<RecordWriter::Outcome> written = RecordWriter::write(record);
            if (!written)
                message = written.failure().message();
        }
        EXPECT_EQ(everything(), before) << "a file changed, or a staged one stayed";
        if (c.fault == Fault::FolderInTheWay)
            QDir(pathOf(c.control)).removeRecursively();
        return message;
    }
    // The file's message, with the cause the write met: the size limit
    // standing for a full disk fails with EFBIG.
    static QString expectedMessage() {
        const FaultCase& c = GetParam();
        return FileMessages::notWritten(pathOf(c.control), c.fault == Fault::FolderInTheWay ? EISDIR : EFBIG)
            .message();
    }
};

TEST_P(RecordAllOrNothingTest, NewOwnerGetsNoFileAtAll) {
    const OwnerRecordValue record = shortRecord(QStringLiteral("new"));
    EXPECT_EQ(writeFailing(record), expectedMessage());
    EXPECT_TRUE(snapshotTree(TestEnv::dataFolder()).isEmpty());
    EXPECT_TRUE(snapshotTree(TestEnv::documentsFolder()).isEmpty());
    // Once it can be written, the whole record is there.
    RecordWriter::write(record).value();
    // Every field file but the owner-list file (in the documents) and the unchecked domain's.
    EXPECT_EQ(snapshotTree(TestEnv::dataFolder()).size(), OwnerFields::FieldCount - 2);
}

TEST_P(RecordAllOrNothingTest, EditedOwnerKeepsEveryStoredFile) {
    RecordWriter::write(shortRecord(QStringLiteral("old"))).value();
    const OwnerRecordValue edit = emptied(shortRecord(QStringLiteral("edit")));
    EXPECT_EQ(writeFailing(edit), expectedMessage());
    for (const char* suffix : kEmptiedSuffixes)
        EXPECT_TRUE(QFileInfo::exists(OwnerRecord::dataPath(kOwner, QLatin1String(suffix)).value()))
            << suffix;
    RecordWriter::write(edit).value();
    for (const char* suffix : kEmptiedSuffixes)
        EXPECT_FALSE(QFileInfo::exists(OwnerRecord::dataPath(kOwner, QLatin1String(suffix)).value()))
            << suffix;
    EXPECT_EQ(readFileBytes(OwnerRecord::dataPath(kOwner, QStringLiteral("_Telefon.ext")).value()), "edit");
}

INSTANTIATE_TEST_SUITE_P(Faults, RecordAllOrNothingTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

using StagedFilesTest = CoreTest;

// Nothing shows before the commit; it then puts the files in place, makes
// the deletions, keeps a replaced file's permissions and leaves no staging
// folder.
TEST_F(StagedFilesTest, NothingShowsBeforeTheCommit) {
    const QString folder = TestEnv::dataFolder();
    QDir().mkpath(folder);
    writeFileBytes(folder + "a", "old a");
    writeFileBytes(folder + "gone", "old");
    QFile::setPermissions(folder + "a", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        StagedFiles staged;
        EXPECT_TRUE(staged.write(folder + "a", "new a"));
        staged.remove(folder + "gone");
        EXPECT_TRUE(staged.write(folder + "b", "b"));
        EXPECT_EQ(readFileBytes(folder + "a"), "old a");
        EXPECT_TRUE(QFileInfo::exists(folder + "gone"));
        EXPECT_FALSE(QFileInfo::exists(folder + "b"));
        EXPECT_TRUE(staged.commit());
    }
    EXPECT_EQ(snapshotTree(folder), (QMap<QString, QByteArray>{{"a", "new a"}, {"b", "b"}}));
    EXPECT_FALSE(QFileInfo(folder + "a").permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"a", "b"}));
}

} // namespace
