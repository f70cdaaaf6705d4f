// A restore ended at any step of its staging, swaps or deletions, by a kill
// or a failure, and what the next start or the next restore makes of it:
// both folders old or both new, nothing lost, nothing left beside them.
#include "core/backup/RestoreJournal.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/KilledChild.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <mutex>

namespace {

using Step = RestoreJournal::Step;
using Files = QMap<QString, QByteArray>;

const QString kPassword = QStringLiteral("heslo zálohy");

QString data() {
    return TestEnv::dataFolder();
}
QString documents() {
    return TestEnv::documentsFolder();
}
QString archive(const char* name) {
    return TestEnv::home() + QStringLiteral("/zalohy/") + QString::fromUtf8(name);
}

// Both folders' files.
struct Folders {
    Files data;
    Files documents;
    bool operator==(const Folders&) const = default;
};
Folders folders() {
    return {snapshotTree(data()), snapshotTree(documents())};
}

// Swaps by one exchange each, or, where the file system has no exchange, by
// two renames each.
enum class Swaps { Exchange, TwoRenames };
const Swaps kSwaps[] = {Swaps::Exchange, Swaps::TwoRenames};
const char* swapsName(Swaps swaps) {
    return swaps == Swaps::Exchange ? "one exchange per folder" : "two renames per folder";
}
int withoutExchange(Swaps swaps, Step step) {
    return swaps == Swaps::TwoRenames && step == Step::Exchange ? EINVAL : 0;
}

// Runs body in a child process that is ended, as a kill ends it, before
// the step numbered killAt (from 0); otherwise it ends normally, as the
// program does, once its deletions are done (a kill point among them is
// then always reached). Returns whether it was killed.
bool runKilledAt(int killAt, Swaps swaps, const std::function<void()>& body,
                 const std::function<int(Step)>& more = {}) {
    BackupRestore::finishRemovals();
    return KilledChild::run(
        [&] {
            RestoreJournal::setStepHook([&, count = 0](Step step) mutable {
                if (count++ == killAt)
                    KilledChild::endAsKilled();
                if (more)
                    if (const int error = more(step))
                        return error;
                return withoutExchange(swaps, step);
            });
        },
        [&] {
            struct FinishRemovals {
                ~FinishRemovals() { BackupRestore::finishRemovals(); }
            } finish;
            body();
        });
}

QString keyOf(const Status& status) {
    return status ? QString() : QString::fromLatin1(status.failure().key());
}

class RestoreJournalTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        writeBackups();
        prepare();
    }
    void TearDown() override {
        RestoreJournal::setStepHook({});
        BackupRestore::setFreeSpaceQuery({});
        BackupRestore::finishRemovals();
        CoreTest::TearDown();
    }

    // The backup of two folders, and a second backup holding one new file
    // per folder.
    static void writeBackups() {
        writeFileBytes(archive("zaloha/Tessaro/Jan Novák_Telefon.ext"), "zálohováno");
        writeFileBytes(archive("zaloha/Tessaro/Settings.ini"), "[Czech]\r\n");
        writeFileBytes(archive("zaloha/Dokumenty/Jan Novák_Majitel.maj"), "Jan Novák");
        writeFileBytes(archive("druha/Tessaro/Eva_Telefon.ext"), "druhá");
        writeFileBytes(archive("druha/Dokumenty/Eva_Majitel.maj"), "Eva");
        for (const char* pair : {"zaloha", "druha"}) {
            const QString base = archive(pair);
            ASSERT_TRUE(BackupArchive::write(base + QStringLiteral(".tsa"), base + QStringLiteral("/Tessaro"),
                                             kPassword));
            ASSERT_TRUE(BackupArchive::write(base + QStringLiteral(".tsd"),
                                             base + QStringLiteral("/Dokumenty"), kPassword));
        }
    }
    // Both folders as they are since the backup: its files changed, others
    // added. A restore brings the backup's files back; the added ones stay.
    void prepare() {
        BackupRestore::finishRemovals();
        for (const QString& base : {TestEnv::dataBase(), TestEnv::documentsBase()}) {
            QDir(base).removeRecursively();
            QDir().mkpath(base);
        }
        writeFileBytes(data() + QStringLiteral("Jan Novák_Telefon.ext"), "změněno");
        writeFileBytes(data() + QStringLiteral("Settings.ini"), "[Czech]\r\n");
        writeFileBytes(data() + QStringLiteral("Petr_Telefon.ext"), "přidáno");
        writeFileBytes(documents() + QStringLiteral("Jan Novák_Majitel.maj"), "Jan Novák, změněno");
        writeFileBytes(documents() + QStringLiteral("Petr_Majitel.maj"), "Petr");
        m_old = folders();
        m_new = m_old;
        m_new.data[QStringLiteral("Jan Novák_Telefon.ext")] = "zálohováno";
        m_new.documents[QStringLiteral("Jan Novák_Majitel.maj")] = "Jan Novák";
    }

    static Status restore(const char* pair = "zaloha") {
        const Result<BackupArchive> first =
            BackupArchive::open(archive(pair) + QStringLiteral(".tsa"), kPassword);
        if (!first)
            return first.failure();
        const Result<BackupArchive> second =
            BackupArchive::open(archive(pair) + QStringLiteral(".tsd"), kPassword);
        if (!second)
            return second.failure();
        return BackupRestore::restore({{&*first, data()}, {&*second, documents()}});
    }
    static Status nextStart() {
        const Status recovered = RestoreJournal::recoverAll({data(), documents()});
        BackupRestore::finishRemovals();
        return recovered;
    }
    static Folders withSecondPair(Folders state) {
        state.data.insert(QStringLiteral("Eva_Telefon.ext"), "druhá");
        state.documents.insert(QStringLiteral("Eva_Majitel.maj"), "Eva");
        return state;
    }
    // Both old or both new, and nothing beside them.
    void expectWhole(const Folders& old, const Folders& restored) {
        const Folders now = folders();
        EXPECT_TRUE(now == old || now == restored)
            << "data: " << now.data.keys().join(QLatin1Char(',')).toStdString() << " "
            << QString::fromUtf8(now.data.value(QStringLiteral("Jan Novák_Telefon.ext"))).toStdString()
            << "; documents: "
            << QString::fromUtf8(now.documents.value(QStringLiteral("Jan Novák_Majitel.maj"))).toStdString();
        EXPECT_EQ(besideFolders().join(QLatin1Char(' ')), QString());
    }
    bool mixed() const {
        const Folders now = folders();
        return (now.data == m_old.data && now.documents == m_new.documents) ||
               (now.data == m_new.data && now.documents == m_old.documents);
    }

    Folders m_old;
    Folders m_new;
};

enum class Next { Start, Restore };

// Every step of a restore, from writing the journal that names its staging
// folders, through their sync and the swaps, to deleting the folders no
// longer needed and then the journal: killed before any of them, the next
// start (or restore) leaves both folders whole and no hidden copy beside
// them. The swaps' own steps, by two renames too and with their repair
// killed again, are the engine's (PlacementTest); here the restore's use of
// it, by exchanges.
TEST_F(RestoreJournalTest, AKillAtAnyStepIsRepairedByTheNextStartOrRestore) {
    const Swaps swaps = Swaps::Exchange;
    for (const Next next : {Next::Start, Next::Restore}) {
        bool sawMixed = false;
        for (int step = 0;; ++step) {
            SCOPED_TRACE(testing::Message() << swapsName(swaps) << ", killed before step " << step
                                            << (next == Next::Start ? ", then started" : ", then restored"));
            prepare();
            const bool killed = runKilledAt(step, swaps, [] { static_cast<void>(restore()); });
            sawMixed = sawMixed || mixed();
            if (next == Next::Start) {
                EXPECT_TRUE(nextStart());
                expectWhole(m_old, m_new);
            } else {
                // The second backup goes over one consistent state.
                EXPECT_TRUE(restore("druha"));
                BackupRestore::finishRemovals();
                expectWhole(withSecondPair(m_old), withSecondPair(m_new));
            }
            if (!killed)
                break;
            ASSERT_LT(step, 20);
        }
        EXPECT_TRUE(sawMixed) << "no kill fell between the two swaps";
    }
}

// The kill points above reach the staging folders' sync and the deletions
// after the swaps, not only the swaps.
TEST_F(RestoreJournalTest, TheKillPointsCoverStagingSwapsAndDeletions) {
    QList<Step> steps;
    std::mutex mutex;
    RestoreJournal::setStepHook([&](Step s) {
        const std::lock_guard<std::mutex> guard(mutex);
        steps.append(s);
        return 0;
    });
    EXPECT_TRUE(restore());
    BackupRestore::finishRemovals();
    RestoreJournal::setStepHook({});
    for (const Step step : {Step::SyncStaging, Step::Exchange, Step::RemoveLeftover, Step::RemoveJournal})
        EXPECT_TRUE(steps.contains(step)) << int(step);
    EXPECT_EQ(steps.first(), Step::PutJournal) << "the staging folders are named before they are made";
    EXPECT_EQ(folders(), m_new);
    EXPECT_EQ(besideFolders().join(QLatin1Char(' ')), QString());
}

TEST_F(RestoreJournalTest, AFailedSwapStepLeavesBothFoldersAsTheyWere) {
    for (const Swaps swaps : kSwaps) {
        for (int step = 0;; ++step) {
            SCOPED_TRACE(testing::Message() << swapsName(swaps) << ", step " << step << " fails");
            prepare();
            int count = 0;
            RestoreJournal::setStepHook(
                [&](Step s) { return count++ == step ? EIO : withoutExchange(swaps, s); });
            const QString key = keyOf(restore());
            BackupRestore::finishRemovals(); // the deletions go through the hook too
            RestoreJournal::setStepHook({});
            if (!key.isEmpty()) {
                EXPECT_TRUE(key == QStringLiteral("ErrorRestoreFolder") ||
                            key == QStringLiteral("ErrorRestoreWrite"))
                    << key.toStdString();
                EXPECT_EQ(folders(), m_old);
                EXPECT_EQ(besideFolders().join(QLatin1Char(' ')), QString());
            } else {
                // Only a deletion or the journal's removal failed: restored,
                // and the next start tidies up.
                EXPECT_EQ(folders(), m_new);
            }
            EXPECT_TRUE(nextStart());
            expectWhole(m_old, m_new);
            if (count <= step)
                break;
        }
    }
}

TEST_F(RestoreJournalTest, AnInterruptedSwapThatCannotBeFinishedDeletesNothing) {
    // Killed between the two swaps: the data folder's former files are now
    // only in its staging folder.
    int step = 0;
    for (; step < 20; ++step) {
        prepare();
        runKilledAt(step, Swaps::Exchange, [] { static_cast<void>(restore()); });
        if (mixed())
            break;
    }
    ASSERT_TRUE(mixed());
    // Every file, the journal apart: it may turn from forward to back.
    const QString journal = RestoreJournal::journalPath(data());
    const auto everything = [&] {
        Files files = snapshotTree(TestEnv::home());
        EXPECT_EQ(files.remove(QDir(TestEnv::home()).relativeFilePath(journal)), 1);
        return files;
    };
    const Files before = everything();

    // Nothing can be moved: neither the start nor a restore may delete.
    RestoreJournal::setStepHook([](Step s) { return s == Step::Exchange || s == Step::Rename ? EIO : 0; });
    EXPECT_EQ(keyOf(nextStart()), QStringLiteral("ErrorRestoreInterrupted"));
    EXPECT_EQ(keyOf(restore("druha")), QStringLiteral("ErrorRestoreInterrupted"));
    BackupRestore::finishRemovals();
    EXPECT_TRUE(everything() == before) << "something was deleted or changed";

    RestoreJournal::setStepHook({});
    EXPECT_TRUE(nextStart());
    expectWhole(m_old, m_new);
}

TEST_F(RestoreJournalTest, ADamagedJournalIsReportedAndKept) {
    const QString journal = RestoreJournal::journalPath(data());
    writeFileBytes(journal, "{\"direction\":\"forward\"");
    EXPECT_EQ(keyOf(nextStart()), QStringLiteral("ErrorRestoreRecordUnusable"));
    EXPECT_EQ(keyOf(restore()), QStringLiteral("ErrorRestoreRecordUnusable"));
    EXPECT_EQ(folders(), m_old);
    EXPECT_TRUE(QFileInfo::exists(journal));
}

// Room is asked before anything is written, of the folder the staging
// folders go into, and again once the live files are staged, of the staging
// folder: refused at either with both figures, the folders as they were and
// nothing left beside them.
TEST_F(RestoreJournalTest, TooLittleFreeSpaceIsRefusedBeforeAnythingIsSwapped) {
    const QString staging = BackupRestore::stagingFolder(data());
    const QString parent = QFileInfo(staging).absolutePath();
    const struct {
        const char* when;
        QString fullFolder; // the folder whose free space is 0; others have 1 GiB
        QStringList asked;  // both folders lie on one file system: asked once each time
        bool written;       // the journal was put before the refusal
    } cases[] = {
        {"before anything is written", parent, {parent}, false},
        {"once the live files are staged", staging, {parent, staging}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        QStringList asked;
        BackupRestore::setFreeSpaceQuery([&](const QString& folder) {
            asked.append(folder);
            return folder == c.fullFolder ? qint64(0) : qint64(1) << 30;
        });
        QList<Step> steps;
        RestoreJournal::setStepHook([&](Step step) {
            steps.append(step);
            return 0;
        });
        const Status restored = restore();
        RestoreJournal::setStepHook({});
        ASSERT_FALSE(restored) << "restored on a full disk";
        EXPECT_STREQ(restored.failure().key(), "ErrorNoSpace");
        ASSERT_EQ(restored.failure().args().size(), 3);
        EXPECT_EQ(restored.failure().path(), QDir::toNativeSeparators(QDir::cleanPath(data())));
        EXPECT_EQ(restored.failure().args().at(2), QStringLiteral("0"));
        EXPECT_EQ(folders(), m_old);
        EXPECT_EQ(besideFolders().join(QLatin1Char(' ')), QString());
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(steps.contains(Step::PutJournal), c.written);
    }

    BackupRestore::setFreeSpaceQuery([](const QString&) { return qint64(1) << 30; });
    EXPECT_TRUE(restore());
    BackupRestore::finishRemovals();
    EXPECT_EQ(folders(), m_new);
}

} // namespace
