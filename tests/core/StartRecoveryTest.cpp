#include "core/start/StartRecovery.h"
#include "common/WriterLock.h"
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
    const StartRecovery::Outcome outcome = StartRecovery::run();
    EXPECT_TRUE(outcome.ran);
    EXPECT_TRUE(outcome.unsaved.isEmpty());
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
    const StartRecovery::Outcome outcome = StartRecovery::run();
    EXPECT_FALSE(outcome.ran);
    const QString text = outcome.lockProblem.text("ErrorLockUnusableAtStart");
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(WriterLock::path()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("složka"))) << text.toStdString();
    EXPECT_EQ(readFileBytes(second()), "old 2") << "finished without the lock";
    // Another copy writing is no fault of the lock: nothing to say.
    ASSERT_TRUE(QDir().rmdir(WriterLock::path()));
    OtherCopy other;
    EXPECT_TRUE(StartRecovery::run().lockProblem.isEmpty());
}
