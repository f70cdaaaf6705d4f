// Deleting every owner: ended at any step, by a kill or a power cut, the
// next start (or the next writer of another copy) finishes it, however
// much the folders hold, and removes nothing that is not its own.
#include "core/store/FolderRemoval.h"
#include "common/ErrorTexts.h"
#include "common/FileMessages.h"
#include "common/FileNameCodec.h"
#include "common/FileSystem.h"
#include "common/Folders.h"
#include "common/WriterLock.h"
#include "core/record/OwnerRecord.h"
#include "core/record/OwnerStore.h"
#include "core/start/StartRecovery.h"
#include "core/store/StagedFiles.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/KilledChild.h"
#include "support/core/RawFiles.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Entries = QMap<QByteArray, QByteArray>;
using Step = FolderRemoval::Step;

QByteArray local(const QString& path) {
    return FileNameCodec::encode(path);
}

QByteArray dataFolder() {
    return local(QDir::cleanPath(TestEnv::dataFolder()));
}

QByteArray documentsFolder() {
    return local(QDir::cleanPath(TestEnv::documentsFolder()));
}

QString journal() {
    return FolderRemoval::journalPath(TestEnv::dataFolder());
}

// Outside both folders: what links inside them point to, and what lies
// beside them.
QByteArray outside() {
    return local(TestEnv::root()) + "/venku";
}

bool present(const QByteArray& path) {
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// Owners with their files, a subfolder with content at depth, names that are
// not UTF-8, read-only files and links out of the folders.
void fillFolders(int owners) {
    for (int i = 0; i < owners; ++i) {
        const QByteArray owner = "Majitel " + QByteArray::number(i);
        writeRawFile(documentsFolder() + "/" + owner + "_Majitel.maj", owner);
        for (const char* suffix :
             {"_Telefon.ext", "_OS.ext", "_ZarukaCPU.ini", "_SNCPU.ext", "_Poznamky.ext"})
            writeRawFile(dataFolder() + "/" + owner + suffix, owner + suffix);
    }
    writeRawFile(dataFolder() + "/Settings.ini", "[Czech]\r\nChecked=1\r\n");
    writeRawFile(documentsFolder() + "/oeminfo.ini", "[General]\r\n");
    writeRawFile(dataFolder() + "/caf\xe9.txt", "Latin-1");
    writeRawFile(dataFolder() + "/slo\x9eka/hloub\xe9ji/soubor.ext", "deep");
    writeRawFile(dataFolder() + "/slo\x9eka/jen.txt", "read-only");
    ::chmod((dataFolder() + "/slo\x9eka/jen.txt").constData(), 0400);
    writeRawFile(documentsFolder() + "/archiv/stary.maj", "old");
    ::symlink(outside().constData(), (dataFolder() + "/odkaz").constData());
    ::symlink((outside() + "/keep.txt").constData(), (documentsFolder() + "/soubor").constData());
}

// Everything outside the two folders that a removal must leave as it was.
Entries around() {
    Entries all;
    for (const QByteArray& folder :
         {outside(), local(TestEnv::dataBase()), local(TestEnv::documentsBase())}) {
        const Entries entries = rawEntries(folder);
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const QByteArray path = folder + "/" + it.key();
            if (!path.startsWith(dataFolder() + "/") && !path.startsWith(documentsFolder() + "/") &&
                path != dataFolder() && path != documentsFolder() && path != local(journal()) &&
                path != local(WriterLock::path()))
                all.insert(path, it.value());
        }
    }
    return all;
}

Entries both() {
    Entries all;
    for (const QByteArray& folder : {documentsFolder(), dataFolder()}) {
        if (!present(folder))
            continue;
        all.insert(folder, "<folder>");
        const Entries entries = rawEntries(folder);
        for (auto it = entries.begin(); it != entries.end(); ++it)
            all.insert(folder + "/" + it.key(), it.value());
    }
    return all;
}

class FolderRemovalTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WriterLock::setWaitMs(100);
        static_cast<void>(FileSystem::removeTree(FileNameCodec::decode(outside())));
        writeRawFile(outside() + "/keep.txt", "keep");
        writeRawFile(outside() + "/slo\x9eka/keep\xe9.txt", "keep too");
    }
    void TearDown() override {
        FolderRemoval::setStepHook({});
        FileSystem::setRemoveFault({});
        StagedFiles::setStepHook({});
        WriterLock::setWaitMs(0);
        CoreTest::TearDown();
    }

    // A fresh pair of folders, their content and what lies around them.
    void start(int owners) {
        for (const QByteArray& folder : {documentsFolder(), dataFolder()})
            static_cast<void>(FileSystem::removeTree(FileNameCodec::decode(folder)));
        ::unlink(local(journal()).constData());
        QDir().mkpath(TestEnv::dataFolder());
        QDir().mkpath(TestEnv::documentsFolder());
        fillFolders(owners);
        m_old = both();
        m_around = around();
    }

    // Runs body in a child killed at the removal's disk step killAt (its
    // journal, each folder's pass, each file or folder removed, the
    // journal's removal); whether the kill came.
    static bool killedAt(int killAt, const std::function<void()>& body) {
        return KilledChild::run(
            [killAt] {
                static int count = 0;
                count = 0;
                const auto tick = [killAt] {
                    if (count++ == killAt)
                        KilledChild::endAsKilled();
                };
                FolderRemoval::setStepHook([tick](Step) {
                    tick();
                    return 0;
                });
                FileSystem::setRemoveFault([tick](const QString&) {
                    tick();
                    return 0;
                });
            },
            body);
    }

    // The disk steps of body, counted without a kill.
    static int steps(const std::function<void()>& body) {
        int count = 0;
        FolderRemoval::setStepHook([&count](Step) {
            ++count;
            return 0;
        });
        FileSystem::setRemoveFault([&count](const QString&) {
            ++count;
            return 0;
        });
        body();
        FolderRemoval::setStepHook({});
        FileSystem::setRemoveFault({});
        return count;
    }

    Entries m_old;
    Entries m_around;
};

void deleteEverything() {
    const Result<std::vector<Failure>> kept = OwnerStore::removeAll();
    ASSERT_TRUE(kept) << kept.failure().message().toStdString();
    for (const Failure& failure : *kept)
        ADD_FAILURE() << failure.message().toStdString();
}

// Killed at every step of deleting everything, and the start that follows
// killed at each of its own steps in turn: the folders end wholly as they
// were (killed before the journal was in place) or wholly gone, and
// nothing outside them changes.
TEST_F(FolderRemovalTest, AKillAtAnyStepIsFinishedByTheNextStartWhole) {
    start(3);
    const int total = steps(deleteEverything);
    ASSERT_GT(total, 30);
    for (int killAt = 0; killAt < total; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        start(3);
        ASSERT_TRUE(killedAt(killAt, deleteEverything));
        // The start is killed too, one step further each time, until one
        // runs to its end.
        int recoveries = 0;
        while (killedAt(recoveries, [] { StartRecovery::run(); }))
            ++recoveries;
        const StartRecovery::Report report = StartRecovery::run();
        EXPECT_FALSE(report.unremoved);
        EXPECT_TRUE(report.removalKept.empty());
        const Entries now = both();
        EXPECT_TRUE(killAt == 0 ? now == m_old : now.isEmpty()) << (now == m_old    ? "old"
                                                                    : now.isEmpty() ? "gone"
                                                                                    : "in part");
        EXPECT_EQ(around(), m_around);
        EXPECT_FALSE(FolderRemoval::pending(journal()));
    }
}

// The journal names the folders, not their files: its size, and so the
// cost of reading it, does not grow with the owners.
TEST_F(FolderRemovalTest, TheJournalDoesNotGrowWithTheOwners) {
    qint64 sizes[2] = {0, 0};
    const int owners[2] = {1, 400};
    for (int i = 0; i < 2; ++i) {
        start(owners[i]);
        ASSERT_TRUE(killedAt(1, deleteEverything)); // killed once the journal is in place
        sizes[i] = QFileInfo(journal()).size();
        EXPECT_TRUE(StartRecovery::run().ran);
        EXPECT_TRUE(both().isEmpty());
    }
    EXPECT_GT(sizes[0], 0);
    EXPECT_EQ(sizes[0], sizes[1]);
}

// A journal the start cannot use is named and kept, and nothing is
// removed through it: a link (to a journal elsewhere naming the folders),
// a folder, damaged bytes. One naming other folders than the program's
// removes only the program's.
TEST_F(FolderRemovalTest, AJournalThatCannotBeUsedRemovesNothingAndIsNamed) {
    const QByteArray valid = "{\"remove-folders\":[\"" + documentsFolder() + "\",\"" + dataFolder() + "\"]}";
    const struct {
        const char* name;
        std::function<void()> place;
        const char* wrong; // the key of what the message says is wrong with it
    } cases[] = {
        {"link to a journal elsewhere",
         [&] {
             writeRawFile(outside() + "/journal", valid);
             ASSERT_EQ(::symlink((outside() + "/journal").constData(), local(journal()).constData()), 0);
         },
         "LockIsLink"},
        {"folder", [] { ASSERT_TRUE(QDir().mkpath(journal())); }, "LockIsFolder"},
        {"damaged", [&] { writeRawFile(local(journal()), valid.left(valid.size() - 3)); }, "RecordDamaged"},
        {"relative folder", [] { writeRawFile(local(journal()), "{\"remove-folders\":[\"Tessaro\"]}"); },
         "RecordDamaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(1);
        c.place();
        const Entries journalAround = around();
        const StartRecovery::Report report = StartRecovery::run();
        ASSERT_TRUE(report.unremoved);
        EXPECT_TRUE(FolderRemoval::recordUnusable(*report.unremoved)) << report.unremoved->key();
        EXPECT_EQ(QDir::cleanPath(report.unremoved->path()), QDir::cleanPath(journal()));
        // The tests run in Czech.
        const QString wrong = QString::fromUtf8(c.wrong) == QLatin1String("RecordDamaged")
                                  ? QStringLiteral("jeho obsah je poškozený")
                                  : ErrorTexts::text(c.wrong);
        EXPECT_TRUE(report.unremoved->message().contains(wrong)) << report.unremoved->message().toStdString();
        EXPECT_EQ(both(), m_old);
        EXPECT_EQ(around(), journalAround);
        EXPECT_TRUE(FolderRemoval::pending(journal()));
        // A save refuses as well: it must not be removed by a later start.
        StagedFiles files;
        EXPECT_FALSE(files.write(TestEnv::dataFolder() + "Novy_Telefon.ext", "1"));
        static_cast<void>(FileSystem::removeTree(journal()));
    }
    start(1);
    writeRawFile(local(journal()), "{\"remove-folders\":[\"" + outside() + "\",\"" + dataFolder() + "\"]}");
    EXPECT_TRUE(StartRecovery::run().ran);
    EXPECT_FALSE(present(dataFolder()));
    EXPECT_TRUE(present(documentsFolder()));
    EXPECT_EQ(around(), m_around);
    EXPECT_FALSE(FolderRemoval::pending(journal()));
}

// Another running copy's writer that comes after a copy was killed while
// deleting everything finishes the deletion before it writes: its own
// save is then never taken by a later start for part of the deletion.
TEST_F(FolderRemovalTest, AnotherCopysSaveFinishesTheDeletionFirstAndIsKept) {
    start(3);
    ASSERT_TRUE(killedAt(1, deleteEverything));
    ASSERT_TRUE(FolderRemoval::pending(journal()));
    {
        StagedFiles files;
        ASSERT_TRUE(files.write(TestEnv::dataFolder() + "Novy_Telefon.ext", "123"));
        ASSERT_TRUE(files.commit());
    }
    EXPECT_FALSE(FolderRemoval::pending(journal()));
    EXPECT_TRUE(StartRecovery::run().ran);
    const Entries now = both();
    EXPECT_EQ(now.value(dataFolder() + "/Novy_Telefon.ext"), "123");
    EXPECT_FALSE(now.contains(dataFolder() + "/Majitel 0_Telefon.ext"));
    EXPECT_FALSE(now.contains(documentsFolder() + "/Majitel 0_Majitel.maj"));
}

// What cannot be removed is told, by a deletion and by the start that
// finishes one, and the journal goes all the same: the next start must
// not remove what is made after.
TEST_F(FolderRemovalTest, WhatStaysIsToldAndTheJournalGoes) {
    const QString stays = FileNameCodec::decode(dataFolder() + "/slo\x9eka/hloub\xe9ji/soubor.ext");
    const auto refuseOne = [stays] {
        FileSystem::setRemoveFault([stays](const QString& path) { return path == stays ? EBUSY : 0; });
    };
    start(2);
    refuseOne();
    const Result<std::vector<Failure>> kept = OwnerStore::removeAll();
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 1u);
    EXPECT_EQ(kept->front().path(), stays);
    EXPECT_EQ(kept->front().systemError(), EBUSY);
    EXPECT_FALSE(FolderRemoval::pending(journal()));

    start(2);
    ASSERT_TRUE(killedAt(1, deleteEverything));
    refuseOne();
    const StartRecovery::Report report = StartRecovery::run();
    ASSERT_EQ(report.removalKept.size(), 1u);
    EXPECT_EQ(report.removalKept.front().path(), stays);
    EXPECT_FALSE(FolderRemoval::pending(journal()));
    FileSystem::setRemoveFault({});
    const Entries now = both();
    EXPECT_EQ(now.value(local(stays)), "deep");
    EXPECT_FALSE(now.contains(dataFolder() + "/Settings.ini"));
}

// A save or deletion of an earlier version that listed thousands of files
// in its journal (some 240 bytes each: more than 1 MiB for 80 owners) is
// still finished whole by the start.
TEST_F(FolderRemovalTest, ALargeJournalOfAnEarlierDeletionIsFinished) {
    start(0);
    constexpr int kFiles = 4500;
    const QString padding(60, QLatin1Char('x'));
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        paths.append(TestEnv::dataFolder() + QStringLiteral("Majitel %1 %2_Telefon.ext").arg(i).arg(padding));
        writeRawFile(local(paths.last()), "1");
    }
    // Killed after the journal, at its first rename.
    ASSERT_TRUE(KilledChild::run(
        [] {
            StagedFiles::setStepHook([](StagedFiles::Step step) {
                if (step == StagedFiles::Step::Rename)
                    KilledChild::endAsKilled();
            });
        },
        [&] {
            StagedFiles files;
            for (const QString& path : paths)
                files.remove(path);
            static_cast<void>(files.commit());
        }));
    QStringList journals;
    const QString stage = TestEnv::dataFolder() + ".tessaro-save-stage";
    for (const QString& folder : QDir(stage).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (QFileInfo::exists(stage + "/" + folder + "/journal"))
            journals.append(stage + "/" + folder + "/journal");
    ASSERT_EQ(journals.size(), 1);
    ASSERT_GT(QFileInfo(journals.first()).size(), 1 << 20);
    const StartRecovery::Report report = StartRecovery::run();
    EXPECT_FALSE(report.unsaved) << report.unsaved->message().toStdString();
    for (const QString& path : paths)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(stage));
    EXPECT_TRUE(both().value(dataFolder() + "/Settings.ini").startsWith("[Czech]"));
}

} // namespace
