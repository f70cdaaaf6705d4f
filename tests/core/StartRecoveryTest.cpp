/*
 * Tests for recovery at program start. A child process is ended partway through a two-file staged
 * save, which leaves the first file new and the second old. StartRecovery::run is then expected to
 * finish that save, and to leave everything alone while another copy holds the writer lock. It
 * must also report a lock it cannot use, and report restore and export journals it cannot finish
 * while still completing the save.
 */
#include "core/start/StartRecovery.h"
#include "common/WriterLock.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/RestoreJournal.h"
#include "core/store/StagedFiles.h"
#include "tests/support/core/CoreEnvironment.h"
#include "tests/support/core/KilledChild.h"
#include "tests/support/core/OtherCopy.h"

#include <QDir>

namespace {

class StartRecoveryTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A short lock wait keeps the tests that meet a held lock quick; TearDown sets it back to
        // 0 so it does not carry into other tests.
        WriterLock::setWaitMs(100);
        QDir().mkpath(TestEnv::dataFolder());
        writeFileBytes(first(), "old 1");
        writeFileBytes(second(), "old 2");
    }
    void TearDown() override {
        // Clears any step hook so that no later save in this process is ended by it.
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
                    // The counter is static, so it counts every Rename step across calls. The
                    // first rename sees 0 == 1 as false and leaves the counter at 1. The second
                    // sees 1 == 1, so the child ends after exactly one file is in place.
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
        // Without the kill, both files would already be new and there would be no half save left
        // to recover.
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
    // unsaved stays false because the half save was completed, not abandoned.
    EXPECT_FALSE(report.unsaved);
    EXPECT_EQ(readFileBytes(first()), "new 1");
    EXPECT_EQ(readFileBytes(second()), "new 2");
}

TEST_F(StartRecoveryTest, LeavesEverythingToACopyThatIsWriting) {
    leaveHalfASave();
    // Taken while no other copy holds the lock, so any change recovery makes afterwards shows up
    // as a difference.
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::dataFolder());
    OtherCopy other;
    EXPECT_FALSE(StartRecovery::run().ran);
    EXPECT_EQ(snapshotTree(TestEnv::dataFolder()), before) << "a start changed files beside a writing copy";
    // Once the lock is free, the next run must take it and finish the save.
    other.release();
    EXPECT_TRUE(StartRecovery::run().ran);
    EXPECT_EQ(readFileBytes(second()), "new 2");
}

TEST_F(StartRecoveryTest, ALockThatCannotBeUsedIsSaidNotSkippedInSilence) {
    leaveHalfASave();
    // A folder at the lock's path makes the lock unusable, which is a different case from a lock
    // that another copy holds.
    ASSERT_TRUE(QDir().mkpath(WriterLock::path())); // a folder at the lock's name
    const StartRecovery::Report report = StartRecovery::run();
    EXPECT_FALSE(report.ran);
    const QString text = report.lockProblem.text("ErrorLockUnusableAtStart");
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(WriterLock::path()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("složka"))) << text.toStdString();
    // With no usable lock, recovery writes nothing, so the second file keeps its old bytes.
    EXPECT_EQ(readFileBytes(second()), "old 2") << "finished without the lock";
    // Another copy writing is no fault of the lock: nothing to say.
    ASSERT_TRUE(QDir().rmdir(WriterLock::path()));
    OtherCopy other;
    EXPECT_TRUE(StartRecovery::run().lockProblem.isEmpty());
}

// A restore or an export that cannot be finished is told in the user's
// words, not thrown, and the rest is still finished.
TEST_F(StartRecoveryTest, WhatCannotBeFinishedIsToldAndTheRestIsDone) {
    leaveHalfASave();
    const QString live = QDir::cleanPath(TestEnv::dataFolder());
    const QString restoreJournal = RestoreJournal::journalPath(live);
    const QString exportJournal = ExportJournal::journalPath(live);
    // A journal holding only "{" cannot be parsed, so neither the restore nor the export can be
    // finished from it.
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
    // The unreadable journals are kept so that a later start can try again.
    EXPECT_EQ(readFileBytes(restoreJournal), "{");
    EXPECT_EQ(readFileBytes(exportJournal), "{");
    EXPECT_FALSE(report.unsaved);
    // The failed journals do not stop the half save from being finished.
    EXPECT_EQ(readFileBytes(second()), "new 2");
}
