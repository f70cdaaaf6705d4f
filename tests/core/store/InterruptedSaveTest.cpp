// A save ended at any step of putting its files in place, and what the next
// start or the next save makes of it: the owner wholly new (or wholly old
// when it was ended before the commit began), no hidden folder left, and a
// save still running in another process left alone.
#include "common/FileMessages.h"
#include "core/store/StagedFiles.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/KilledChild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Step = StagedFiles::Step;
using Files = QMap<QString, QByteArray>;

QString data(const char* name = "") {
    return TestEnv::dataFolder() + QString::fromUtf8(name);
}
QString documents(const char* name = "") {
    return TestEnv::documentsFolder() + QString::fromUtf8(name);
}

// Both folders' files, by full path.
Files folders() {
    Files all;
    for (const QString& folder : {data(), documents()}) {
        const Files files = snapshotTree(folder);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            all.insert(folder + it.key(), it.value());
    }
    return all;
}
QStringList hiddenFolders() {
    QStringList found;
    for (const QString& folder : {data(), documents()})
        found += QDir(folder).entryList({QStringLiteral(".tessaro-save-*")},
                                        QDir::AllEntries | QDir::Hidden | QDir::System);
    return found;
}

// One save over both folders: the owner-list file, a deletion, a file
// written over and a new one.
void stageSave(StagedFiles& staged) {
    EXPECT_TRUE(staged.write(documents("Jan Novák_Majitel.maj"), "nový"));
    staged.remove(data("Jan Novák_Pryč.ext"));
    EXPECT_TRUE(staged.write(data("Jan Novák_Telefon.ext"), "nový telefon"));
    EXPECT_TRUE(staged.write(data("Jan Novák_Nový.ext"), "přidán"));
}
void save() {
    StagedFiles staged;
    stageSave(staged);
    EXPECT_TRUE(staged.commit());
}

// Runs body in a child process ended, as a kill ends it, before the step
// numbered killAt (from 0); returns whether it was ended so.
bool runKilledAt(int killAt, const std::function<void()>& body) {
    return KilledChild::run(
        [killAt] {
            StagedFiles::setStepHook([killAt, count = 0](Step) mutable {
                if (count++ == killAt)
                    KilledChild::endAsKilled();
            });
        },
        body);
}

class InterruptedSaveTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        QDir().mkpath(data());
        QDir().mkpath(documents());
        writeFileBytes(documents("Jan Novák_Majitel.maj"), "starý");
        writeFileBytes(data("Jan Novák_Pryč.ext"), "starý");
        writeFileBytes(data("Jan Novák_Telefon.ext"), "starý telefon");
        writeFileBytes(data("Eva_Telefon.ext"), "jiný majitel");
        m_old = folders();
        save();
        m_new = folders();
        restoreOld();
    }
    void TearDown() override {
        StagedFiles::setStepHook({});
        CoreTest::TearDown();
    }
    void restoreOld() {
        for (const QString& folder : {data(), documents()}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        for (auto it = m_old.cbegin(); it != m_old.cend(); ++it)
            writeFileBytes(it.key(), it.value());
    }
    // The disk-changing steps of a whole run of body, in order.
    static std::vector<Step> stepsOf(const std::function<void()>& body) {
        std::vector<Step> steps;
        StagedFiles::setStepHook([&](Step step) { steps.push_back(step); });
        body();
        StagedFiles::setStepHook({});
        return steps;
    }
    void expectState(const Files& expected, const std::string& where) {
        const Files now = folders();
        EXPECT_TRUE(now == expected) << where << ": "
                                     << (now == m_old   ? "old"
                                         : now == m_new ? "new"
                                                        : "mixed");
        EXPECT_EQ(hiddenFolders().join(QLatin1Char(' ')), QString()) << where;
    }

    Files m_old;
    Files m_new;
};

enum class Next { Start, Save };
// The next start recovers both folders; the next save recovers them first
// (here a save of another owner's file).
void next(Next how) {
    if (how == Next::Start) {
        EXPECT_TRUE(StagedFiles::recoverAll({data(), documents()}));
        return;
    }
    StagedFiles staged;
    EXPECT_TRUE(staged.write(data("Eva_Telefon.ext"), "jiný majitel"));
    EXPECT_TRUE(staged.commit());
}

// The commit is a Placement, killed at every step of it and of its
// recovery in PlacementTest (deletions among them); here the save's use of
// it over both folders.
TEST_F(InterruptedSaveTest, AKillAtAnyCommitStepIsFinishedByTheNextStartOrSave) {
    const std::vector<Step> steps = stepsOf(save);
    // The journal, three puts, a deletion, the journal's removal, the leftovers.
    ASSERT_GE(steps.size(), 7u);
    const auto journal = std::find(steps.begin(), steps.end(), Step::WriteJournal);
    ASSERT_NE(journal, steps.end());
    EXPECT_NE(std::find(journal, steps.end(), Step::RemoveJournal), steps.end());
    const int journalAt = int(journal - steps.begin());
    for (const Next how : {Next::Start, Next::Save})
        for (int killAt = 0; killAt < int(steps.size()); ++killAt) {
            restoreOld();
            ASSERT_TRUE(runKilledAt(killAt, save));
            next(how);
            // Before the journal was written nothing was promised; after it, all was.
            expectState(killAt <= journalAt ? m_old : m_new, "killed at step " + std::to_string(killAt) +
                                                                 (how == Next::Save ? ", then a save" : ""));
        }
}

TEST_F(InterruptedSaveTest, AKillWhileStagingLeavesTheOwnerOld) {
    ASSERT_TRUE(runKilledAt(-1, [] {
        StagedFiles staged;
        stageSave(staged);
        KilledChild::endAsKilled();
    }));
    EXPECT_FALSE(hiddenFolders().isEmpty());
    next(Next::Start);
    expectState(m_old, "killed while staging");
}

// A save paused in another process, before its commit or in the middle of
// it, keeps its hidden folders through a recovery and then ends as it would.
TEST_F(InterruptedSaveTest, ASaveRunningInAnotherProcessIsLeftAlone) {
    for (const int pauseAt : {-1, 3}) { // before the commit; after the journal and two puts
        restoreOld();
        int paused[2];
        int resume[2];
        ASSERT_EQ(::pipe(paused), 0);
        ASSERT_EQ(::pipe(resume), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            char byte = 0;
            const auto wait = [&] {
                (void)!::write(paused[1], "p", 1);
                (void)!::read(resume[0], &byte, 1);
            };
            int count = 0;
            StagedFiles::setStepHook([&](Step) {
                if (count++ == pauseAt)
                    wait();
            });
            {
                StagedFiles staged;
                stageSave(staged);
                if (pauseAt < 0)
                    wait();
                EXPECT_TRUE(staged.commit());
            }
            ::_exit(0);
        }
        char byte = 0;
        ASSERT_EQ(::read(paused[0], &byte, 1), 1);
        const Files during = folders();
        EXPECT_TRUE(StagedFiles::recoverAll({data(), documents()}));
        EXPECT_TRUE(folders() == during) << "paused at " << pauseAt;
        EXPECT_EQ(hiddenFolders().size(), 2);
        ASSERT_EQ(::write(resume[1], "r", 1), 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        for (const int fd : {paused[0], paused[1], resume[0], resume[1]})
            ::close(fd);
        expectState(m_new, "paused at " + std::to_string(pauseAt));
    }
}

// Hidden folders earlier versions left with their manifest of renames,
// straight in the data and documents folders among the owners' files, or
// in the stage folder: the next start or save finishes one whose manifest
// is whole and drops one without, also when the folder holds subfolders of
// its own.
TEST_F(InterruptedSaveTest, AnEarlierVersionsHiddenFolderIsFinishedOrDropped) {
    struct Case {
        const char* name;
        bool manifest;
        bool ownSubfolder;
        Next how;
        bool inStage = false;
    };
    const Case cases[] = {
        {"committed, then a start", true, false, Next::Start},
        {"committed, then a save", true, false, Next::Save},
        {"committed, beside a subfolder", true, true, Next::Start},
        {"not committed, then a start", false, false, Next::Start},
        {"not committed, then a save", false, true, Next::Save},
        {"committed in the stage folder, then a start", true, false, Next::Start, true},
        {"not committed in the stage folder, then a save", false, false, Next::Save, true},
    };
    const auto encoded = [](const QString& path) { return QFile::encodeName(path).toPercentEncoding(); };
    for (const Case& c : cases) {
        restoreOld();
        // One folder in each, as that version staged a save, ended after
        // the data folder's manifest (which lists the whole save) was written.
        const QString dataStage = data(c.inStage ? ".tessaro-save-stage/Ab12Cd" : ".tessaro-save-Ab12Cd");
        const QString documentsStage =
            documents(c.inStage ? ".tessaro-save-stage/Ef34Gh" : ".tessaro-save-Ef34Gh");
        QDir().mkpath(dataStage);
        QDir().mkpath(documentsStage);
        writeFileBytes(documentsStage + "/0", "nový");
        writeFileBytes(dataStage + "/2", "nový telefon");
        writeFileBytes(dataStage + "/3", "přidán");
        if (c.manifest) {
            const QByteArray manifest =
                "tessaro-save 1\nR " + encoded(documentsStage + "/0") + ' ' +
                encoded(documents("Jan Novák_Majitel.maj")) + "\nD " + encoded(data("Jan Novák_Pryč.ext")) +
                "\nR " + encoded(dataStage + "/2") + ' ' + encoded(data("Jan Novák_Telefon.ext")) + "\nR " +
                encoded(dataStage + "/3") + ' ' + encoded(data("Jan Novák_Nový.ext")) + "\nend\n";
            writeFileBytes(dataStage + "/manifest", manifest);
        }
        if (c.ownSubfolder)
            QDir().mkpath(data("Scans"));
        next(c.how);
        QDir(data("Scans")).removeRecursively();
        expectState(c.manifest ? m_new : m_old, c.name);
    }
}

// A hidden folder whose changes cannot be finished stays for the next try:
// the recovery fails naming the file left behind (or the program's record
// that cannot be read, as such), and a save is refused with the same
// message before it writes anything.
TEST_F(InterruptedSaveTest, ASaveThatCannotBeFinishedIsToldAndStopsTheNextSave) {
    const QString stage = data(".tessaro-save-stage/Ab12Cd");
    const QString target = data("Jan Novák_Telefon.ext");
    const struct {
        const char* name;
        QByteArray manifest;
        Failure told;
    } cases[] = {
        // Named as the recovery finds it, by the folder's clean absolute path.
        {"a manifest cut short", "tessaro-save 1\nR ",
         FileMessages::saveRecordUnusable(QDir::cleanPath(QFileInfo(data()).absoluteFilePath()) +
                                              "/.tessaro-save-stage/Ab12Cd/manifest",
                                          0)},
        // A folder where the staged file goes: the rename fails, and says why.
        {"a file that cannot be put in place",
         "tessaro-save 1\nR " + QFile::encodeName(stage + "/0").toPercentEncoding() + ' ' +
             QFile::encodeName(target).toPercentEncoding() + "\nend\n",
         FileMessages::notWritten(target, EISDIR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restoreOld();
        QDir().mkpath(stage);
        writeFileBytes(stage + "/0", "nový telefon");
        writeFileBytes(stage + "/manifest", c.manifest);
        QFile::remove(target);
        QDir().mkpath(target);

        const Status recovered = StagedFiles::recoverAll({data(), documents()});
        ASSERT_FALSE(recovered);
        EXPECT_EQ(recovered.failure().message(), c.told.message());
        EXPECT_TRUE(QFileInfo::exists(stage + "/manifest"));
        const Files before = folders();

        StagedFiles staged;
        const Status written = staged.write(data("Eva_Telefon.ext"), "jiný majitel");
        ASSERT_FALSE(written);
        EXPECT_EQ(written.failure().message(), c.told.message());
        EXPECT_TRUE(folders() == before) << "a file changed";

        QDir(data(".tessaro-save-stage")).removeRecursively();
        QDir(target).removeRecursively();
    }
}

} // namespace
