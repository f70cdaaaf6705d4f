// What the user reads when writing or restoring a backup fails on the disk:
// the archive or folder they chose, never the program's own temporary
// archives, records, journals or staging folders, and the cause of the
// system error met. Root is not stopped by permissions: a refused or full
// disk comes through the file layer's seam or the journals' steps.
#include "common/ErrorCause.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupPassword.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/BackupTexts.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/RestoreJournal.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/WriteFault.h"

#include <QDir>
#include <QRandomGenerator>
#include <cctype>
#include <cerrno>
#include <functional>
#include <optional>

namespace {

QString backups() {
    return TestEnv::root() + QStringLiteral("/zalohy/");
}
QString tsa() {
    return backups() + QStringLiteral("zaloha.tsa");
}
QString tsd() {
    return backups() + QStringLiteral("zaloha.tsd");
}
QString live(const QString& folder) {
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

Status exportPair() {
    return BackupArchive::writePair(backups() + QStringLiteral("zaloha"), TestEnv::dataFolder(),
                                    TestEnv::documentsFolder(), BackupPassword::value());
}

Status restorePair() {
    const Result<BackupArchive> data = BackupArchive::open(tsa(), BackupPassword::value());
    if (!data)
        return data.failure();
    const Result<BackupArchive> documents = BackupArchive::open(tsd(), BackupPassword::value());
    if (!documents)
        return documents.failure();
    return BackupRestore::restore(
        {{&*data, TestEnv::dataFolder()}, {&*documents, TestEnv::documentsFolder()}});
}

bool inBackups(const QString& path) {
    return path.startsWith(backups());
}

struct Case {
    const char* name;
    std::function<Status()> run; // makes its fault and runs
    FailureKind kind;
    QString (*named)();
    int error;
};

const Case kCases[] = {
    {"an export into a folder that may not be written",
     [] {
         const WriteFault refused(EACCES, inBackups);
         return exportPair();
     },
     BackupTexts::CannotCreate, tsa, EACCES},
    {"an export onto a full disk",
     [] {
         const WriteFault full(ENOSPC, inBackups);
         return exportPair();
     },
     BackupTexts::CannotCreate, tsa, ENOSPC},
    // The write itself fails: the system's error comes from the archive's writes.
    {"an export larger than the disk takes",
     [] {
         const FileSizeLimit limit(64 * 1024);
         return exportPair();
     },
     BackupTexts::CannotCreate, tsa, EFBIG},
    {"an export when the data folder's disk is full",
     [] {
         ExportJournal::setStepHook(
             [](ExportJournal::Step step) { return step == ExportJournal::Step::PutRecord ? ENOSPC : 0; });
         return exportPair();
     },
     BackupTexts::CannotCreate, tsa, ENOSPC},
    // The record of the temporary archives is written, and fails, like any file.
    {"an export whose record of its archives goes over the disk quota",
     [] {
         const WriteFault quota(
             EDQUOT, [](const QString& path) { return path.contains(QLatin1String(".export-partials-")); });
         return exportPair();
     },
     BackupTexts::CannotCreate, tsa, EDQUOT},
    {"an export whose puts cannot be journalled",
     [] {
         ExportJournal::setStepHook(
             [](ExportJournal::Step step) { return step == ExportJournal::Step::PutJournal ? ENOSPC : 0; });
         return exportPair();
     },
     BackupTexts::CannotCreate, tsa, ENOSPC},
    // The space check passes, the journal's write does not.
    {"a restore onto a full home",
     [] {
         RestoreJournal::setStepHook(
             [](RestoreJournal::Step step) { return step == RestoreJournal::Step::PutJournal ? ENOSPC : 0; });
         return restorePair();
     },
     BackupTexts::RestoreFolder, [] { return live(TestEnv::dataFolder()); }, ENOSPC},
};

class BackupFailureCausesTest : public CoreTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        QDir(backups()).removeRecursively();
        QDir().mkpath(backups());
        // A file that deflate cannot shrink below the size limit above.
        QByteArray scan(200 * 1024, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (char& c : scan)
            c = char(random.bounded(256));
        writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Jan_Sken.ext"), scan);
        writeFileBytes(TestEnv::documentsFolder() + QStringLiteral("Jan_Majitel.maj"), "Jan");
        ASSERT_TRUE(exportPair());
    }
    void TearDown() override {
        ExportJournal::setStepHook({});
        RestoreJournal::setStepHook({});
        CoreTest::TearDown();
    }
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

TEST_P(BackupFailureCausesTest, TheMessageNamesWhatTheUserChoseAndTheCause) {
    const Case& c = GetParam();
    const QByteArray pair = readFileBytes(tsa()) + readFileBytes(tsd());
    const Status done = c.run();
    ASSERT_FALSE(done);
    EXPECT_TRUE(done.failure().is(c.kind)) << done.failure().key();
    EXPECT_EQ(done.failure().systemError(), c.error);
    const QString message = done.failure().message();
    EXPECT_EQ(message, BackupArchive::failure(c.kind, {c.named()}, c.error).message());
    EXPECT_TRUE(message.contains(ErrorCause::text(c.error))) << message.toStdString();
    for (const char* internal : {".partial", "export-partials", "journal", ".restore-"})
        EXPECT_FALSE(message.contains(QLatin1String(internal))) << message.toStdString();
    // The earlier pair stays whole, and nothing is left for the next start.
    EXPECT_EQ(readFileBytes(tsa()) + readFileBytes(tsd()), pair);
    EXPECT_FALSE(ExportJournal::pending(TestEnv::dataFolder()));
}

INSTANTIATE_TEST_SUITE_P(Steps, BackupFailureCausesTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* at = info.param.name; *at; ++at)
        if (std::isalnum(static_cast<unsigned char>(*at)))
            name += *at;
    return name;
});

} // namespace
