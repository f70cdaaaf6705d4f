#include "core/start/StartRecovery.h"
#include "common/ErrorTexts.h"
#include "common/FileSystem.h"
#include "common/WriterLock.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/RestoreJournal.h"
#include "core/store/StagedFiles.h"
#include "tests/support/core/CoreEnvironment.h"
#include "tests/support/core/KilledChild.h"
#include "tests/support/core/OtherCopy.h"
#include "tests/support/core/ToldCauses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <string>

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

// A restore or an export whose record cannot be read is told in the user's
// words, as the program's own record that is kept, not thrown, and the rest
// is still finished.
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
    EXPECT_EQ(report.unrestored->message(),
              QStringLiteral("Záznam programu o přerušené obnově zálohy \"%1\" nelze použít: jeho obsah je "
                             "poškozený. Program ho nechává na místě, nic nesmaže a dokud tam bude, zálohu "
                             "neobnoví. Zkontrolujte složku \"%2\" a skryté složky vedle ní (obnovená a "
                             "původní data), ponechte správná data pod názvem \"%2\", záznam přesuňte jinam "
                             "a případně zálohu obnovte znovu.")
                  .arg(restoreJournal, live));
    ASSERT_TRUE(report.unexported);
    EXPECT_EQ(report.unexported->message(),
              QStringLiteral("Záznam programu o přerušeném exportu zálohy \"%1\" nelze použít: jeho obsah je "
                             "poškozený. Program ho nechává na místě, nic nesmaže a dokud tam bude, zálohu "
                             "neexportuje. Záznam přesuňte jinam a export zopakujte: oba soubory zálohy z "
                             "přerušeného exportu k sobě nemusí patřit.")
                  .arg(exportJournal));
    EXPECT_EQ(readFileBytes(restoreJournal), "{");
    EXPECT_EQ(readFileBytes(exportJournal), "{");
    EXPECT_FALSE(report.unsaved);
    EXPECT_EQ(readFileBytes(second()), "new 2");
}

// Each record the program keeps of an interrupted change, when it cannot be
// used (damaged, or a symbolic link at its name), is told as the program's
// record and what is wrong with it: no file of the user's is named as one
// that cannot be saved or replaced, no cause is guessed. The record stays,
// nothing is followed through a link, and nothing it may name is deleted.
TEST_F(StartRecoveryTest, ARecordThatCannotBeUsedIsToldAsTheProgramsOwn) {
    const QString live = QDir::cleanPath(TestEnv::dataFolder());
    const QString documents = QDir::cleanPath(TestEnv::documentsFolder());
    // As the recovery finds the saves' hidden folders.
    const QString stage = QFileInfo(TestEnv::dataFolder()).absoluteFilePath() + "/.tessaro-save-stage/Ab12Cd";
    const QString outside = TestEnv::root() + "/venku";
    writeFileBytes(outside + "/soubor", "cizí soubor");
    writeFileBytes(outside + "/slozka/uvnitr.txt", "cizí složka");
    QDir().mkpath(documents);
    using Told = std::optional<Failure> StartRecovery::Report::*;
    const struct {
        const char* name;
        QString path;
        Told told;
        QString opening;
    } records[] = {
        {"a restore's journal", RestoreJournal::journalPath(live), &StartRecovery::Report::unrestored,
         QStringLiteral("Záznam programu o přerušené obnově zálohy")},
        {"a restore's journal beside the documents", RestoreJournal::journalPath(documents),
         &StartRecovery::Report::unrestored, QStringLiteral("Záznam programu o přerušené obnově zálohy")},
        {"an export's journal", ExportJournal::journalPath(live), &StartRecovery::Report::unexported,
         QStringLiteral("Záznam programu o přerušeném exportu zálohy")},
        {"a save's journal", stage + "/journal", &StartRecovery::Report::unsaved,
         QStringLiteral("Záznam programu o přerušeném ukládání")},
        {"an earlier version's list of a save", stage + "/manifest", &StartRecovery::Report::unsaved,
         QStringLiteral("Záznam programu o přerušeném ukládání")},
    };
    const struct {
        const char* name;
        std::function<void(const QString& at)> leave;
        QString wrong;
    } kinds[] = {
        {"damaged", [](const QString& at) { writeFileBytes(at, "{\"direction\":\"forward\""); },
         QStringLiteral("jeho obsah je poškozený")},
        {"a link to a file elsewhere",
         [&](const QString& at) { ASSERT_TRUE(QFile::link(outside + "/soubor", at)); },
         QStringLiteral("je to symbolický odkaz, ne soubor")},
        {"a link to a folder elsewhere",
         [&](const QString& at) { ASSERT_TRUE(QFile::link(outside + "/slozka", at)); },
         QStringLiteral("je to symbolický odkaz, ne soubor")},
    };
    const QMap<QString, QByteArray> elsewhere = snapshotTree(outside);
    for (const auto& record : records) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(record.name) + ", " + kind.name);
            QDir().mkpath(stage);
            writeFileBytes(stage + "/0", "nový telefon");
            kind.leave(record.path);
            const StartRecovery::Report report = StartRecovery::run();
            ASSERT_TRUE(report.ran);
            const std::optional<Failure>& told = report.*record.told;
            ASSERT_TRUE(told) << "passed over in silence";
            const QString message = told->message();
            // A link among a save's own names says so in a text of its own.
            if (record.told == &StartRecovery::Report::unsaved && QFileInfo(record.path).isSymLink())
                EXPECT_TRUE(told->is(StagedFiles::LinkInStage) &&
                            QDir::cleanPath(told->path()) == QDir::cleanPath(record.path))
                    << message.toStdString();
            else
                EXPECT_TRUE(message.startsWith(record.opening + " \"" + QDir::cleanPath(record.path) +
                                               "\" nelze použít: " + kind.wrong + "."))
                    << message.toStdString();
            EXPECT_FALSE(message.contains(QStringLiteral("nelze uložit")) ||
                         message.contains(QStringLiteral("nelze nahradit")))
                << message.toStdString();
            EXPECT_EQ(ToldCauses::count(message), 0) << message.toStdString();
            // Only the one record is told.
            for (const Told other : {&StartRecovery::Report::unrestored, &StartRecovery::Report::unexported,
                                     &StartRecovery::Report::unsaved}) {
                EXPECT_TRUE(other == record.told || !(report.*other));
            }
            // Kept as it was, a save's with its hidden folder; nothing behind
            // a link was touched.
            const QFileInfo kept(record.path);
            EXPECT_TRUE(kept.exists() || kept.isSymLink());
            if (record.told == &StartRecovery::Report::unsaved) {
                EXPECT_EQ(readFileBytes(stage + "/0"), "nový telefon");
            }
            EXPECT_EQ(snapshotTree(outside), elsewhere);
            EXPECT_EQ(readFileBytes(first()), "old 1");
            EXPECT_EQ(readFileBytes(second()), "old 2");
            QFile::remove(record.path);
            static_cast<void>(FileSystem::removeTree(QFileInfo(stage).path()));
        }
    }
}

// A symbolic link at the name of an export's record of temporary archives
// is never followed: its target stays, and no interrupted export is told.
TEST_F(StartRecoveryTest, ALinkAtAnExportsRecordIsNotFollowed) {
    const QString outside = TestEnv::root() + "/venku";
    writeFileBytes(outside + "/soubor", "{\"partials\":[\"" + outside.toUtf8() + "/soubor\"]}");
    const QString record = TestEnv::dataBase() + QStringLiteral("/.Tessaro.export-partials-0");
    ASSERT_TRUE(QFile::link(outside + "/soubor", record));
    const QMap<QString, QByteArray> elsewhere = snapshotTree(outside);
    const StartRecovery::Report report = StartRecovery::run();
    ASSERT_TRUE(report.ran);
    EXPECT_FALSE(report.unexported);
    EXPECT_EQ(snapshotTree(outside), elsewhere);
}
