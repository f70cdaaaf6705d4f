// The owner store: saving, deleting one owner and deleting everything, each
// refused while another copy writes, each whole across a kill, and none
// writing over or passing over something that is no file.
#include "core/record/OwnerStore.h"
#include "common/ErrorCause.h"
#include "common/ErrorTexts.h"
#include "common/FileMessages.h"
#include "common/FileNameCodec.h"
#include "common/FileSystem.h"
#include "common/WriterLock.h"
#include "core/StoreFixtures.h"
#include "core/record/OwnerFields.h"
#include "core/record/OwnerRecord.h"
#include "core/record/RecordReader.h"
#include "core/store/FolderRemoval.h"
#include "core/store/StagedFiles.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/KilledChild.h"
#include "support/core/OtherCopy.h"
#include "support/core/RawFiles.h"
#include "support/core/ToldCauses.h"
#include "support/core/WriteFault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

using Files = QMap<QString, QByteArray>;
using Step = StagedFiles::Step;

const QString kOwner = QStringLiteral("Jan Novák");
const QString kOther = QStringLiteral("Jan Novák ml."); // begins with the first name

QString data(const QString& owner, const QString& suffix) {
    return TestEnv::dataFolder() + owner + suffix;
}

// Both folders, by path: a regular file's bytes, anything else by its kind
// (never read: a named pipe would block). Read by bytes: a name that is not
// UTF-8 is kept as FileNameCodec keeps it.
Files folders() {
    Files all;
    for (const QString& folder : {TestEnv::dataFolder(), TestEnv::documentsFolder()}) {
        const QByteArray base = FileNameCodec::encode(folder);
        if (!QFileInfo(folder).isDir())
            continue;
        const QMap<QByteArray, QByteArray> entries = rawEntries(base);
        for (auto it = entries.begin(); it != entries.end(); ++it)
            all.insert(FileNameCodec::decode(base + it.key()), it.value());
    }
    return all;
}

// The owner-list file, field files of each kind and detail files.
void storeOwner(const QString& owner) {
    writeFileBytes(OwnerRecord::ownerListPath(owner).value(), owner.toUtf8());
    for (const char* suffix :
         {"_Telefon.ext", "_OS.ext", "_CPUDualCore.ini", "_SNCPU.ext", "_ZarukaCPU.ini", "_Poznamky.ext"})
        writeFileBytes(data(owner, QLatin1String(suffix)), (owner + QLatin1String(suffix)).toUtf8());
}

class OwnerStoreTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WriterLock::setWaitMs(100);
        QDir().mkpath(TestEnv::dataFolder());
        QDir().mkpath(TestEnv::documentsFolder());
    }
    void TearDown() override {
        StagedFiles::setStepHook({});
        StagedFiles::setFolderFault({});
        WriterLock::setWaitMs(0);
        CoreTest::TearDown();
    }
};

// The three writers, as the windows call them.
struct Writer {
    const char* name;
    std::function<Status()> write;
};

const Writer kWriters[] = {
    {"save", [] { return OwnerStore::save(everyFieldWritten(kOwner, QStringLiteral("nový"))).status(); }},
    {"remove", [] { return OwnerStore::remove(kOwner).status(); }},
    {"removeAll", [] { return OwnerStore::removeAll().status(); }},
};

// Files deleted beside the record: a field file among them counts as
// removed in the outcome, a stray owner-list file in the data folder leaves
// the owner-list field as written.
TEST_F(OwnerStoreTest, FilesRemovedBesideTheRecordShowInTheOutcome) {
    OwnerRecordValue value = everyFieldWritten(kOwner, QStringLiteral("nový"));
    value.field(QStringLiteral("DatePickerSestaveno")).partner = false; // no date set: the file is kept
    writeFileBytes(data(kOwner, QStringLiteral("_Sestaveno.ext")), "5.3.2007\r\n");
    writeFileBytes(data(kOwner, QLatin1String(OwnerRecord::ownerListSuffix())), "stray");
    const RecordWriter::Outcome outcome =
        OwnerStore::save(value,
                         {QLatin1String(OwnerRecord::ownerListSuffix()), QStringLiteral("_Sestaveno.ext")})
            .value();
    const auto outcomeOf = [&](const char* control) {
        return outcome[OwnerFields::byControl(QLatin1String(control))->index()];
    };
    EXPECT_EQ(outcomeOf("DatePickerSestaveno"), FieldWrite::Removed);
    EXPECT_EQ(outcomeOf("MemoMajitel"), FieldWrite::Written);
    EXPECT_FALSE(QFileInfo::exists(data(kOwner, QStringLiteral("_Sestaveno.ext"))));
    EXPECT_FALSE(QFileInfo::exists(data(kOwner, QLatin1String(OwnerRecord::ownerListSuffix()))));
    EXPECT_TRUE(QFileInfo::exists(OwnerRecord::ownerListPath(kOwner).value()));
}

TEST_F(OwnerStoreTest, AnotherCopyWritingRefusesEveryWriterAndNothingChanges) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        storeOwner(kOwner);
        const Files before = folders();
        {
            OtherCopy other;
            const Status written = writer.write();
            ASSERT_FALSE(written) << "wrote beside another copy";
            EXPECT_EQ(written.failure().message(), ErrorTexts::text("ErrorAnotherCopyWriting"));
            EXPECT_TRUE(folders() == before);
        }
        // Once the other copy is done, the same write goes through.
        EXPECT_TRUE(writer.write());
        EXPECT_FALSE(folders() == before);
        QDir().mkpath(TestEnv::dataFolder());
        QDir().mkpath(TestEnv::documentsFolder());
    }
}

// A writer keeps the lock to its last rename: another copy's write that
// comes in between is refused, and what was written is wholly the first's.
TEST_F(OwnerStoreTest, AnotherCopyCannotWriteWhileAWriterPutsItsFilesInPlace) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        storeOwner(kOwner);
        QList<OtherCopy::Outcome> between;
        const auto tryBetween = [&between] {
            if (between.isEmpty())
                between.append(OtherCopy::tryWrite([] {
                    StagedFiles::setStepHook({});
                    FolderRemoval::setStepHook({});
                    return OwnerStore::save(everyFieldWritten(kOwner, QStringLiteral("druhý"))).status();
                }));
        };
        StagedFiles::setStepHook([&](Step) { tryBetween(); });
        FolderRemoval::setStepHook([&](FolderRemoval::Step) {
            tryBetween();
            return 0;
        });
        EXPECT_TRUE(writer.write());
        StagedFiles::setStepHook({});
        FolderRemoval::setStepHook({});
        EXPECT_EQ(between, QList<OtherCopy::Outcome>{OtherCopy::Outcome::Refused});
        if (QString::fromUtf8(writer.name) == QLatin1String("save"))
            EXPECT_EQ(readFileBytes(data(kOwner, QStringLiteral("_Telefon.ext"))), QByteArray("nový"));
        else
            EXPECT_FALSE(QFileInfo::exists(data(kOwner, QStringLiteral("_Telefon.ext"))));
        QDir().mkpath(TestEnv::dataFolder());
        QDir().mkpath(TestEnv::documentsFolder());
    }
}

// A deletion ended at any step of putting it in place is finished by the
// next start: the owner is wholly there (ended before its list was
// written) or wholly gone, never in part.
struct Deletion {
    const char* name;
    std::function<void()> run;
    std::function<void(Files&)> expectGone; // takes from the old state what goes
};

const Deletion kDeletions[] = {
    {"oneOwner", [] { OwnerStore::remove(kOwner).value(); },
     [](Files& files) {
         files.remove(OwnerRecord::ownerListPath(kOwner).value());
         for (const QString& suffix : OwnerFields::dataSuffixes())
             files.remove(data(kOwner, suffix));
     }},
};

class InterruptedDeletionTest : public OwnerStoreTest, public ::testing::WithParamInterface<Deletion> {};

TEST_P(InterruptedDeletionTest, IsFinishedByTheNextStart) {
    const Deletion& deletion = GetParam();
    const auto storeOld = [] {
        for (const QString& folder : {TestEnv::dataFolder(), TestEnv::documentsFolder()}) {
            ASSERT_TRUE(FileSystem::removeTree(folder));
            QDir().mkpath(folder);
        }
        storeOwner(kOwner);
        storeOwner(kOther);
        writeFileBytes(TestEnv::dataFolder() + "Settings.ini", "[Czech]\r\nChecked=1\r\n");
        writeFileBytes(TestEnv::documentsFolder() + "oeminfo.ini", "[General]\r\n");
        // Names that are not UTF-8 go from the same list as the owners' files.
        writeRawFile(FileNameCodec::encode(TestEnv::dataFolder()) + "caf\xe9.txt", "Latin-1");
        writeRawFile(FileNameCodec::encode(TestEnv::documentsFolder()) + "slo\x9eka\nz\xe1loha.maj",
                     "cp1250");
    };
    storeOld();
    const Files old = folders();
    Files gone = old;
    deletion.expectGone(gone);
    std::vector<Step> steps;
    StagedFiles::setStepHook([&steps](Step step) { steps.push_back(step); });
    deletion.run();
    StagedFiles::setStepHook({});
    ASSERT_GE(steps.size(), 4u); // the journal, deletions, its removal, the deleted files' removal
    const auto journal = std::find(steps.begin(), steps.end(), Step::WriteJournal);
    ASSERT_NE(journal, steps.end());
    const int journalAt = int(journal - steps.begin());
    for (int killAt = 0; killAt < int(steps.size()); ++killAt) {
        storeOld();
        ASSERT_TRUE(KilledChild::run(
            [killAt] {
                StagedFiles::setStepHook([killAt, count = 0](Step) mutable {
                    if (count++ == killAt)
                        KilledChild::endAsKilled();
                });
            },
            deletion.run));
        EXPECT_TRUE(StagedFiles::recoverAll({TestEnv::dataFolder(), TestEnv::documentsFolder()}));
        const Files now = folders();
        // Killed before the journal was written, the deletion had not begun.
        EXPECT_TRUE(now == (killAt <= journalAt ? old : gone)) << "killed at step " << killAt << ": "
                                                               << (now == old    ? "old"
                                                                   : now == gone ? "gone"
                                                                                 : "in part");
    }
}

INSTANTIATE_TEST_SUITE_P(Deletions, InterruptedDeletionTest, ::testing::ValuesIn(kDeletions),
                         [](const auto& info) { return std::string(info.param.name); });

// Something that is no regular file where a file of the owner is: a
// deletion would pass it over, so nothing of the owner goes.
TEST_F(OwnerStoreTest, SomethingInTheWayOfADeletionKeepsTheWholeOwner) {
    const QString places[] = {data(kOwner, QStringLiteral("_Telefon.ext")),
                              data(kOwner, QStringLiteral("_SNCPU.ext")),
                              OwnerRecord::ownerListPath(kOwner).value()};
    for (const Intruder& intruder : kIntruders)
        for (const QString& place : places) {
            SCOPED_TRACE(std::string(intruder.name) + " at " + place.toStdString());
            storeOwner(kOwner);
            putInPlace(intruder, place);
            const Files before = folders();
            EXPECT_EQ(OwnerStore::remove(kOwner).value(), QStringList{place});
            EXPECT_TRUE(folders() == before);
            QDir(place).removeRecursively();
            QFile::remove(place);
        }
}

// Only the owner-list file and the main window's own field files make an
// owner stored; the detail windows write theirs for a new owner before it
// is added.
TEST_F(OwnerStoreTest, OnlyTheOwnerListAndFieldFilesMakeAnOwnerStored) {
    EXPECT_FALSE(OwnerStore::isStored(kOwner).value());
    for (const QString& suffix : OwnerFields::detailSuffixes()) {
        writeFileBytes(data(kOwner, suffix), "detail");
        EXPECT_FALSE(OwnerStore::isStored(kOwner).value()) << suffix.toStdString();
    }
    // Another owner whose name begins with this one is not this one.
    storeOwner(kOther);
    EXPECT_FALSE(OwnerStore::isStored(kOwner).value());
    for (const OwnerField& field : OwnerFields::fields()) {
        const QString path = field.kind == FieldKind::OwnerList ? OwnerRecord::ownerListPath(kOwner).value()
                                                                : data(kOwner, field.suffixText());
        writeFileBytes(path, "field");
        EXPECT_TRUE(OwnerStore::isStored(kOwner).value()) << field.suffix;
        QFile::remove(path);
    }
}

// A save neither writes over nor deletes something that is no regular file
// in a field file's place: it refuses before anything is in place.
TEST_F(OwnerStoreTest, SaveRefusesToWriteOverOrDeleteWhatIsNoFile) {
    struct Place {
        const char* name;
        const char* suffix;
        bool written; // the field is written, otherwise its file deleted
    };
    const Place places[] = {{"writtenField", "_Telefon.ext", true},
                            {"ownerList", "_Majitel.maj", true},
                            {"deletedField", "_Firma.ext", false}};
    for (const Intruder& intruder : kIntruders)
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(intruder.name) + " at " + place.name);
            OwnerStore::save(everyFieldWritten(kOwner, QStringLiteral("starý"))).value();
            const QString path = qstrcmp(place.suffix, "_Majitel.maj") == 0
                                     ? OwnerRecord::ownerListPath(kOwner).value()
                                     : data(kOwner, QLatin1String(place.suffix));
            putInPlace(intruder, path);
            const Files before = folders();
            OwnerRecordValue edit = everyFieldWritten(kOwner, QStringLiteral("nový"));
            if (!place.written)
                edit.field(QStringLiteral("MemoAdresaFirmy")).text.clear();
            const Result<RecordWriter::Outcome> saved = OwnerStore::save(edit);
            const QString message = saved ? QString() : saved.failure().message();
            // A folder where a file is written is refused as a file that
            // cannot be written, because a folder stands in its place.
            const bool folderWritten = place.written && QFileInfo(path).isDir();
            EXPECT_EQ(message, folderWritten ? FileMessages::notWritten(path, EISDIR).message()
                                             : FileMessages::notReadNotWritten(path).message());
            EXPECT_TRUE(folders() == before) << "a file changed";
            QDir(path).removeRecursively();
            QFile::remove(path);
        }
}

// A folder that may not be written is said to be so, a full disk to be
// full: each by its cause alone, never the one guessed beside the other.
// (Root is not stopped by a read-only folder: the errno comes through the
// seam where the hidden folder is made.)
TEST_F(OwnerStoreTest, AFolderThatMayNotBeWrittenIsToldFromAFullDisk) {
    const struct {
        const char* name;
        int error;
    } cases[] = {
        {"EACCES", EACCES}, {"EROFS", EROFS}, {"EPERM", EPERM}, {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}};
    const QString dataFolder = QDir::cleanPath(TestEnv::dataFolder());
    // The first file of the pass in the data folder.
    const QString first = data(kOwner, OwnerFields::fields()[1].suffixText());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Files before = folders();
        StagedFiles::setFolderFault(
            [&](const QString& folder) { return folder == dataFolder ? c.error : 0; });
        const Result<RecordWriter::Outcome> saved =
            OwnerStore::save(everyFieldWritten(kOwner, QStringLiteral("nový")));
        const QString message = saved ? QString() : saved.failure().message();
        StagedFiles::setFolderFault({});
        EXPECT_EQ(message, FileMessages::notWritten(first, c.error).message());
        EXPECT_EQ(message.count(ErrorCause::text(c.error)), 1) << message.toStdString();
        EXPECT_EQ(ToldCauses::count(message), 1) << message.toStdString();
        EXPECT_TRUE(folders() == before);
    }
}

// A change over both folders where one cannot take it (no permission, a
// read-only disk, a full disk; root is not stopped by the first two, so the
// errno comes through the seam where the hidden folder is made): nothing
// moves in either folder, the owner still opens, and the message gives the
// cause once. With the folder writable again the same change goes through.
TEST_F(OwnerStoreTest, AChangeAFolderCannotTakeLeavesBothFoldersAsTheyWere) {
    const struct {
        const char* name;
        std::function<Status()> change;
        bool deletion;
    } changes[] = {
        {"deleting the owner",
         []() -> Status {
             const Result<QStringList> kept = OwnerStore::remove(kOwner);
             if (!kept)
                 return kept.failure();
             EXPECT_EQ(*kept, QStringList()) << "reported as files left, not as a failure";
             return {};
         },
         true},
        {"saving a new owner",
         [] { return OwnerStore::save(everyFieldWritten(kOther, QStringLiteral("nový"))).status(); }, false},
    };
    const QString refusable[] = {QDir::cleanPath(TestEnv::dataFolder()),
                                 QDir::cleanPath(TestEnv::documentsFolder())};
    const OwnerField& phone = *OwnerFields::bySuffix(QStringLiteral("_Telefon.ext"));
    for (const auto& change : changes)
        for (const QString& refused : refusable)
            for (const int error : {EACCES, EROFS, ENOSPC}) {
                SCOPED_TRACE(std::string(change.name) + ", " + refused.toStdString() + ", " +
                             ErrorCause::text(error).toStdString());
                for (const QString& folder : {TestEnv::dataFolder(), TestEnv::documentsFolder()}) {
                    ASSERT_TRUE(FileSystem::removeTree(folder));
                    QDir().mkpath(folder);
                }
                storeOwner(kOwner);
                const Files before = folders();
                StagedFiles::setFolderFault(
                    [&](const QString& folder) { return folder == refused ? error : 0; });
                const Status changed = change.change();
                StagedFiles::setFolderFault({});

                ASSERT_FALSE(changed) << "reported as done";
                const Failure& failure = changed.failure();
                EXPECT_EQ(QFileInfo(failure.path()).absolutePath(), refused);
                EXPECT_EQ(failure.systemError(), error);
                const QString message = failure.message();
                EXPECT_EQ(message, (change.deletion ? FileMessages::notDeleted(failure.path(), error)
                                                    : FileMessages::notWritten(failure.path(), error))
                                       .message());
                EXPECT_EQ(message.count(ErrorCause::text(error)), 1) << message.toStdString();
                EXPECT_TRUE(folders() == before) << "a file changed";
                const Result<OwnerRecordValue> opened = RecordReader::read(kOwner);
                ASSERT_TRUE(opened);
                EXPECT_EQ((*opened)[phone].text, kOwner + QStringLiteral("_Telefon.ext"));
                EXPECT_TRUE(OwnerStore::isStored(kOwner).value());
                EXPECT_FALSE(OwnerStore::isStored(kOther).value());

                EXPECT_TRUE(change.change());
                EXPECT_EQ(OwnerStore::isStored(kOwner).value(), !change.deletion);
                EXPECT_EQ(OwnerStore::isStored(kOther).value(), !change.deletion);
            }
}

// Deleting writes nothing but the list of what it deletes: on a full disk
// the message says deleting needs a little room, never that a file could
// not be saved; on a read-only disk it says that instead. Every file stays
// until the disk takes the list again.
TEST_F(OwnerStoreTest, DeletingOnAFullDiskSaysItNeedsALittleSpace) {
    // Deleting one owner names a stored file of it; deleting everything
    // names the program's record it could not begin with, never an owner's
    // file.
    const struct {
        const char* name;
        std::function<Result<bool>()> remove; // whether nothing stayed
        std::function<bool(const Failure&, int error, const Files& before)> told;
    } cases[] = {
        {"one owner",
         []() -> Result<bool> {
             const Result<QStringList> kept = OwnerStore::remove(kOwner);
             if (!kept)
                 return kept.failure();
             return kept->isEmpty();
         },
         [](const Failure& failed, int error, const Files& before) {
             const FailureKind kind =
                 error == ENOSPC ? FileMessages::NotDeletedNoSpace : FileMessages::NotDeleted;
             bool namesAStoredFile = false;
             for (auto it = before.begin(); it != before.end(); ++it)
                 namesAStoredFile |= failed.message() == FileMessages::notDeleted(it.key(), error).message();
             return failed.is(kind) && namesAStoredFile;
         }},
        {"every owner",
         []() -> Result<bool> {
             const Result<std::vector<Failure>> kept = OwnerStore::removeAll();
             if (!kept)
                 return kept.failure();
             return kept->empty();
         },
         [](const Failure& failed, int, const Files&) {
             return FolderRemoval::notStarted(failed) &&
                    failed.path() == QDir::cleanPath(FolderRemoval::journalPath(TestEnv::dataFolder()));
         }}};
    for (const int error : {ENOSPC, EROFS})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(error));
            storeOwner(kOwner);
            const Files before = folders();
            std::optional<Failure> failed;
            {
                WriteFault refused(error);
                const Result<bool> removed = c.remove();
                if (removed)
                    EXPECT_TRUE(*removed);
                else
                    failed = removed.failure();
            }
            ASSERT_TRUE(failed);
            const QString message = failed->message();
            EXPECT_TRUE(c.told(*failed, error, before)) << failed->key() << ": " << message.toStdString();
            EXPECT_TRUE(message.contains(ErrorCause::text(error))) << message.toStdString();
            EXPECT_TRUE(folders() == before);
            // With room again the same deletion goes through.
            const Result<bool> again = c.remove();
            EXPECT_TRUE(again && *again);
            EXPECT_FALSE(OwnerStore::isStored(kOwner).value());
            QDir().mkpath(TestEnv::dataFolder());
            QDir().mkpath(TestEnv::documentsFolder());
        }
    EXPECT_NE(FileMessages::notDeleted(kOwner, ENOSPC).message(), FileMessages::notDeleted(kOwner).message());
}

} // namespace
