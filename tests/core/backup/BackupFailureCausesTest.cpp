// What the user reads when writing or restoring a backup fails on the disk:
// the archive or folder they chose, never the program's own temporary
// archives, records, journals or staging folders, and the cause of the
// system error met. Root is not stopped by permissions: a refused or full
// disk comes through the file layer's seam or the journals' steps.
#include "common/ErrorCause.h"
#include "common/FileMessages.h"
#include "common/Language.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupPassword.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/BackupTexts.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/RestoreJournal.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/ToldCauses.h"
#include "support/core/WriteFault.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cctype>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>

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

class BackupMessageCauseTest : public CoreTest {
protected:
    void TearDown() override {
        setCurrentLanguage(Language::Czech);
        CoreTest::TearDown();
    }
};

// Every failure of a backup tells the cause of the system error it carries
// once, with no guess beside it, and none without one (a record that cannot
// be read says it is damaged instead); in every language, no placeholder
// left.
TEST_F(BackupMessageCauseTest, EachFailureTellsOneCauseOnce) {
    const QString archive = QStringLiteral("/zalohy/zaloha.tsa");
    const QString folder = QStringLiteral("/home/jan/Tessaro");
    const QString file = folder + QStringLiteral("/Jan_Telefon.ext");
    const QString journal = QStringLiteral("/home/jan/.Tessaro.restore-journal");
    const struct {
        FailureKind kind;
        QStringList args;
        bool record; // the program's record of an interrupted change
    } kinds[] = {
        {BackupTexts::CannotRead, {archive}, false},
        {BackupTexts::CannotCreate, {archive}, false},
        {BackupTexts::RestoreWrite, {file}, false},
        {BackupTexts::RestoreFolder, {folder}, false},
        {BackupTexts::RestoreInterrupted, {folder, journal}, false},
        {BackupTexts::ExportInterrupted, {archive, journal}, false},
        {BackupTexts::RestoreRecordUnusable, {journal, folder}, true},
        {BackupTexts::ExportRecordUnusable, {journal}, true},
    };
    const int errors[] = {0, ENOSPC, EDQUOT, EACCES, EPERM, EROFS, EISDIR, ELOOP, EIO};
    const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (const Language language : allLanguages) {
        setCurrentLanguage(language);
        for (const auto& kind : kinds) {
            for (const int error : errors) {
                SCOPED_TRACE(languageName(language).toStdString() + ", " + kind.kind.key() + ", errno " +
                             std::to_string(error));
                const Failure failure =
                    kind.record
                        ? FileMessages::recordUnusable(BackupArchive::texts(), kind.kind, kind.args, error)
                        : BackupArchive::failure(kind.kind, kind.args, error);
                const QString message = failure.message();
                EXPECT_FALSE(message.contains(placeholder)) << message.toStdString();
                QString rest = message;
                rest.remove(ErrorCause::text(error));
                EXPECT_FALSE(rest.contains(ToldCauses::guessWords())) << message.toStdString();
                EXPECT_EQ(ToldCauses::count(message), error != 0 ? 1 : 0) << message.toStdString();
                if (error != 0) {
                    EXPECT_EQ(message.count(ErrorCause::text(error)), 1) << message.toStdString();
                }
            }
        }
    }
}

} // namespace
