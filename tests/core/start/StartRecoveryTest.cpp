#include "core/start/StartRecovery.h"
#include "common/ErrorTexts.h"
#include "common/WriterLock.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/RestoreJournal.h"
#include "core/store/StagedFiles.h"
#include "tests/support/core/CoreEnvironment.h"
#include "tests/support/core/KilledChild.h"
#include "tests/support/core/OtherCopy.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

class StartRecoveryTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WriterLock::setWaitMs(100);
        QDir().mkpath(TestEnv::dataFolder());
        writeFileBytes(first(), "old 1");
        writeFileBytes(second(), "old 2");
    }
    void TearDown() override {
        StagedFiles::setStepHook({});
        WriterLock::setWaitMs(0);
        CoreTest::TearDown();
    }
    static QString first() { return TestEnv::dataFolder() + "Jan_Telefon.ext"; }
    static QString second() { return TestEnv::dataFolder() + "Jan_Email.ext"; }

    // A save ended after its first file was put in place.
    static void leaveHalfASave() {
        const bool killed = KilledChild::run(
            [] {
                StagedFiles::setStepHook([](StagedFiles::Step step) {
                    static int renames = 0;
                    if (step == StagedFiles::Step::Rename && renames++ == 1)
                        KilledChild::endAsKilled();
                });
            },
            [] {
                StagedFiles files;
                EXPECT_TRUE(files.write(first(), "new 1"));
                EXPECT_TRUE(files.write(second(), "new 2"));
                EXPECT_TRUE(files.commit());
            });
        ASSERT_TRUE(killed);
        ASSERT_EQ(readFileBytes(first()), "new 1");
        ASSERT_EQ(readFileBytes(second()), "old 2");
    }
};

} // namespace

TEST_F(StartRecoveryTest, FinishesWhatAnEndedProcessLeft) {
    leaveHalfASave();
    const StartRecovery::Report report = StartRecovery::run();
    EXPECT_TRUE(report.ran);
    EXPECT_FALSE(report.unsaved);
    EXPECT_EQ(readFileBytes(first()), "new 1");
    EXPECT_EQ(readFileBytes(second()), "new 2");
}

TEST_F(StartRecoveryTest, LeavesEverythingToACopyThatIsWriting) {
    leaveHalfASave();
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::dataFolder());
    OtherCopy other;
    EXPECT_FALSE(StartRecovery::run().ran);
    EXPECT_EQ(snapshotTree(TestEnv::dataFolder()), before) << "a start changed files beside a writing copy";
    other.release();
    EXPECT_TRUE(StartRecovery::run().ran);
    EXPECT_EQ(readFileBytes(second()), "new 2");
}

TEST_F(StartRecoveryTest, ALockThatCannotBeUsedIsSaidNotSkippedInSilence) {
    leaveHalfASave();
    ASSERT_TRUE(QDir().mkpath(WriterLock::path())); // a folder at the lock's name
    const StartRecovery::Report report = StartRecovery::run();
    EXPECT_FALSE(report.ran);
    const QString text = report.lockFailure().message();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(WriterLock::path()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("složka"))) << text.toStdString();
    EXPECT_EQ(readFileBytes(second()), "old 2") << "finished without the lock";
    // Another copy writing is no fault of the lock: nothing to say.
    ASSERT_TRUE(QDir().rmdir(WriterLock::path()));
    OtherCopy other;
    EXPECT_TRUE(StartRecovery::run().lockProblem.isEmpty());
}

// The start says changes were left unfinished only when something an ended
// process left waits to be finished; otherwise it says what is wrong with
// the lock and what that means from now on.
TEST_F(StartRecoveryTest, ALockThatCannotBeUsedClaimsNoInterruptedChangesWhereThereAreNone) {
    const QString live = QDir::cleanPath(TestEnv::dataFolder());
    const QString documents = QDir::cleanPath(TestEnv::documentsFolder());
    const struct {
        const char* name;
        std::function<void()> leave;
        bool unfinished;
    } cases[] = {
        {"nothing left", [] {}, false},
        {"half a save", [] { leaveHalfASave(); }, true},
        {"a restore's journal", [&] { writeFileBytes(RestoreJournal::journalPath(documents), "{"); }, true},
        {"an export's journal", [&] { writeFileBytes(ExportJournal::journalPath(live), "{"); }, true},
        {"an export's temporary archives",
         [] { writeFileBytes(TestEnv::dataBase() + QStringLiteral("/.Tessaro.export-partials-0"), "{}"); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave();
        QFile::remove(WriterLock::path()); // the lock file a start made
        ASSERT_TRUE(QDir().mkpath(WriterLock::path()));
        const StartRecovery::Report report = StartRecovery::run();
        ASSERT_FALSE(report.lockProblem.isEmpty());
        EXPECT_EQ(report.unfinished, c.unfinished);
        const QString told = report.lockFailure().message();
        EXPECT_EQ(told, report.lockProblem
                            .failure(c.unfinished ? ErrorTexts::LockUnusableAtStart
                                                  : ErrorTexts::LockUnusableNothingInterrupted)
                            .message());
        EXPECT_EQ(told.contains(QStringLiteral("přerušené")), c.unfinished) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("je to složka, ne soubor"))) << told.toStdString();
        ASSERT_TRUE(QDir().rmdir(WriterLock::path()));
        // Once the lock can be used, the start finishes or clears it all.
        const StartRecovery::Report finished = StartRecovery::run();
        EXPECT_TRUE(finished.ran);
        QFile::remove(RestoreJournal::journalPath(documents));
        QFile::remove(ExportJournal::journalPath(live));
    }
}

// A restore or an export that cannot be finished is told in the user's
// words, not thrown, and the rest is still finished.
TEST_F(StartRecoveryTest, WhatCannotBeFinishedIsToldAndTheRestIsDone) {
    leaveHalfASave();
    const QString live = QDir::cleanPath(TestEnv::dataFolder());
    const QString restoreJournal = RestoreJournal::journalPath(live);
    const QString exportJournal = ExportJournal::journalPath(live);
    writeFileBytes(restoreJournal, "{");
    writeFileBytes(exportJournal, "{");
    const StartRecovery::Report report = StartRecovery::run();
    EXPECT_TRUE(report.ran);
    ASSERT_TRUE(report.unrestored);
    EXPECT_EQ(
        report.unrestored->message(),
        QStringLiteral("Přerušenou obnovu zálohy nelze dokončit: složku \"%1\" nelze nahradit. Nic nebylo "
                       "smazáno; záznam \"%2\" zůstává a program obnovu dokončí při příštím spuštění.")
            .arg(live, restoreJournal));
    ASSERT_TRUE(report.unexported);
    EXPECT_EQ(
        report.unexported->message(),
        QStringLiteral("Přerušený export zálohy nelze dokončit: soubor \"%1\" nelze nahradit. Nic nebylo "
                       "smazáno; záznam \"%2\" zůstává a program export dokončí při příštím spuštění "
                       "nebo před dalším exportem.")
            .arg(exportJournal, exportJournal));
    EXPECT_EQ(readFileBytes(restoreJournal), "{");
    EXPECT_EQ(readFileBytes(exportJournal), "{");
    EXPECT_FALSE(report.unsaved);
    EXPECT_EQ(readFileBytes(second()), "new 2");
}
