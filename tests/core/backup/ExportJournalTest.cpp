// An export's two puts ended at any step, by a kill or a failure, and what
// the next start or the next export makes of it: the pair at that name is
// both old or both new, and no half's only copy is deleted.
#include "core/backup/ExportJournal.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupPassword.h"
#include "core/backup/BackupRestore.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/KilledChild.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace {

using Step = ExportJournal::Step;

QString data() {
    return TestEnv::dataFolder();
}
QString documents() {
    return TestEnv::documentsFolder();
}
QString backups() {
    return TestEnv::root() + QStringLiteral("/zalohy/");
}
QString base() {
    return backups() + QStringLiteral("zaloha");
}
QString tsa() {
    return base() + QStringLiteral(".tsa");
}
QString tsd() {
    return base() + QStringLiteral(".tsd");
}

Status exportPair() {
    return BackupArchive::writePair(base(), data(), documents(), BackupPassword::value());
}

QString keyOf(const Status& status) {
    return status ? QString() : QString::fromLatin1(status.failure().key());
}

// Puts by one exchange each, or, where the file system has no exchange, by
// two renames each.
enum class Puts { Exchange, TwoRenames };
int withoutExchange(Puts puts, Step step) {
    return puts == Puts::TwoRenames && step == Step::Exchange ? EINVAL : 0;
}

struct Case {
    Puts puts;
    bool earlierPair; // an export of that name before
};
const Case kCases[] = {
    {Puts::Exchange, true},
    {Puts::TwoRenames, true},
    {Puts::Exchange, false},
    {Puts::TwoRenames, false},
};
std::string describe(const Case& c) {
    return std::string(c.puts == Puts::Exchange ? "one exchange per half" : "two renames per half") +
           (c.earlierPair ? ", over an earlier pair" : ", first export");
}

class ExportJournalTest : public CoreTest {
protected:
    void TearDown() override {
        ExportJournal::setStepHook({});
        CoreTest::TearDown();
    }

    // The folders, an earlier pair if wanted, then one new file per folder
    // that only the next export holds.
    void prepare(bool earlierPair) {
        for (const QString& folder : {data(), documents(), backups()}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        QFile::remove(ExportJournal::journalPath(data()));
        writeFileBytes(data() + QStringLiteral("Jan_Telefon.ext"), "123");
        writeFileBytes(documents() + QStringLiteral("Jan_Majitel.maj"), "Jan");
        m_oldTsa = {};
        m_oldTsd = {};
        if (earlierPair) {
            ASSERT_TRUE(exportPair());
            m_oldTsa = readFileBytes(tsa());
            m_oldTsd = readFileBytes(tsd());
        }
        writeFileBytes(data() + QStringLiteral("Eva_Telefon.ext"), "456");
        writeFileBytes(documents() + QStringLiteral("Eva_Majitel.maj"), "Eva");
    }

    // "old" or "new" when both halves are, else what each half is.
    QString pairState() const {
        const auto half = [](const QString& path, const QByteArray& old, const char* marker) {
            if (!QFileInfo::exists(path))
                return old.isNull() ? QStringLiteral("old") : QStringLiteral("missing");
            const QByteArray bytes = readFileBytes(path);
            if (!old.isNull() && bytes == old)
                return QStringLiteral("old");
            const Result<BackupArchive> archive = BackupArchive::open(path, BackupPassword::value());
            const Result<QList<QString>> names = archive ? archive->entryNames() : archive.failure();
            if (!names)
                return QStringLiteral("damaged");
            if (names->contains(QString::fromLatin1(marker)))
                return QStringLiteral("new");
            return QStringLiteral("other");
        };
        const QString first = half(tsa(), m_oldTsa, "Eva_Telefon.ext");
        const QString second = half(tsd(), m_oldTsd, "Eva_Majitel.maj");
        return first == second ? first : first + QStringLiteral(" .tsa, ") + second + QStringLiteral(" .tsd");
    }

    // Anything beside the pair and the folders: temporary archives, a journal.
    static QStringList beside() {
        QStringList found = QDir(backups()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        found.removeAll(QStringLiteral("zaloha.tsa"));
        found.removeAll(QStringLiteral("zaloha.tsd"));
        found += QDir(TestEnv::dataBase())
                     .entryList({QStringLiteral("*export-*")}, QDir::AllEntries | QDir::Hidden);
        return found;
    }

    QByteArray m_oldTsa;
    QByteArray m_oldTsd;
};

// Every step of the puts and of their finishing is the engine's, killed at
// each in PlacementTest; here the export's own use of it: killed between
// its two puts, the next start finishes the pair, and the next export
// finishes it before it deletes anything, even when it fails itself.
TEST_F(ExportJournalTest, AnExportKilledBetweenItsPutsIsFinishedByTheNextStartOrExport) {
    for (const Case& c : kCases) {
        if (!c.earlierPair)
            continue;
        for (const bool nextExport : {false, true}) {
            SCOPED_TRACE(describe(c) + (nextExport ? ", then a failing export" : ", then started"));
            prepare(c.earlierPair);
            const QByteArray oldTsa = m_oldTsa;
            ASSERT_TRUE(KilledChild::run(
                [&] {
                    ExportJournal::setStepHook([&](Step step) {
                        if (QFileInfo::exists(tsa()) && readFileBytes(tsa()) != oldTsa)
                            KilledChild::endAsKilled();
                        return withoutExchange(c.puts, step);
                    });
                },
                exportPair));
            ASSERT_EQ(pairState(), QStringLiteral("new .tsa, old .tsd"));
            if (nextExport) {
                // A full disk while writing: what the killed one left must
                // still make a whole pair.
                QByteArray large(400 * 1024, Qt::Uninitialized);
                QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(large.data()), large.size() / 4);
                writeFileBytes(data() + QStringLiteral("velky.ext"), large);
                const FileSizeLimit limit(300 * 1024);
                EXPECT_EQ(keyOf(exportPair()), QStringLiteral("ErrorCannotCreate"));
            } else {
                EXPECT_EQ(keyOf(ExportJournal::recover(data())), QString());
            }
            EXPECT_EQ(pairState(), QStringLiteral("new"));
            EXPECT_FALSE(QFileInfo::exists(ExportJournal::journalPath(data())));
            EXPECT_EQ(beside(), QStringList());
        }
    }
}

TEST_F(ExportJournalTest, PutsThatFailAreUndoneOrKeptWithTheirJournal) {
    // Exchanges and renames from the one numbered from up to before to fail.
    const auto failing = [](int from, int before) {
        return [from, before, count = 0](Step step) mutable {
            if (step == Step::Exchange || step == Step::Rename) {
                const int at = count++;
                return at >= from && at < before ? EIO : 0;
            }
            return 0;
        };
    };
    // The .tsd cannot be put: the .tsa goes back, nothing stays beside.
    prepare(true);
    ExportJournal::setStepHook(failing(1, 2));
    EXPECT_EQ(keyOf(exportPair()), QStringLiteral("ErrorCannotCreate"));
    ExportJournal::setStepHook({});
    EXPECT_EQ(pairState(), QStringLiteral("old"));
    EXPECT_EQ(beside(), QStringList());

    // Neither way can be finished: every archive and the journal stay, a
    // start or an export meanwhile says so, and a later start finishes it.
    prepare(true);
    ExportJournal::setStepHook(failing(1, 1000));
    EXPECT_EQ(keyOf(exportPair()), QStringLiteral("ErrorExportInterrupted"));
    EXPECT_EQ(keyOf(ExportJournal::recover(data())), QStringLiteral("ErrorExportInterrupted"));
    EXPECT_EQ(keyOf(exportPair()), QStringLiteral("ErrorExportInterrupted"));
    EXPECT_EQ(pairState(), QStringLiteral("new .tsa, old .tsd"));
    EXPECT_EQ(beside(),
              (QStringList{QStringLiteral(".zaloha.tsa.partial"), QStringLiteral(".zaloha.tsd.partial"),
                           QStringLiteral(".Tessaro.export-journal")}));
    // Turned back when the .tsd failed: the earlier pair comes back.
    ExportJournal::setStepHook({});
    EXPECT_EQ(keyOf(ExportJournal::recover(data())), QString());
    EXPECT_EQ(pairState(), QStringLiteral("old"));
    EXPECT_EQ(beside(), QStringList());

    // A journal that cannot be read is kept, and so is everything else.
    prepare(true);
    writeFileBytes(ExportJournal::journalPath(data()), "{");
    EXPECT_EQ(keyOf(exportPair()), QStringLiteral("ErrorExportRecordUnusable"));
    EXPECT_EQ(pairState(), QStringLiteral("old"));
    EXPECT_EQ(readFileBytes(ExportJournal::journalPath(data())), QByteArray("{"));
}

// An export ended while writing its archives, before any journal: its
// temporary archives lie beside the user's backup. The next start, or the
// next export even to another name, removes them; nothing else.
TEST_F(ExportJournalTest, AnExportEndedWhileWritingLeavesNothingAfterTheNextStartOrExport) {
    const QString tsaPartial = backups() + QStringLiteral(".zaloha.tsa.partial");
    const QString tsdPartial = backups() + QStringLiteral(".zaloha.tsd.partial");
    struct Point {
        const char* name;
        std::function<bool()> reached; // asked at each progress report and step
    };
    const Point points[] = {
        {"writing the .tsa", [&] { return QFileInfo::exists(tsaPartial); }},
        {"writing the .tsd", [&] { return QFileInfo::exists(tsdPartial); }},
        {"both written, before the journal", [] { return false; }},
    };
    enum class Next { Start, ExportElsewhere };
    for (const Point& point : points) {
        for (const Next next : {Next::Start, Next::ExportElsewhere}) {
            SCOPED_TRACE(testing::Message() << "killed " << point.name
                                            << (next == Next::Start ? ", then started" : ", then exported"));
            prepare(false);
            const bool killed = KilledChild::run(
                [&] {
                    ExportJournal::setStepHook([](Step step) {
                        if (step == Step::PutJournal)
                            KilledChild::endAsKilled();
                        return 0;
                    });
                },
                [&] {
                    BackupArchive::Progress progress;
                    progress.overall = [&](double) {
                        if (point.reached())
                            KilledChild::endAsKilled();
                    };
                    static_cast<void>(BackupArchive::writePair(base(), data(), documents(),
                                                               BackupPassword::value(), progress));
                });
            ASSERT_TRUE(killed);
            ASSERT_TRUE(QFileInfo::exists(tsaPartial)) << "nothing was left to clear";
            if (next == Next::Start) {
                EXPECT_EQ(keyOf(ExportJournal::recover(data())), QString());
            } else {
                ASSERT_TRUE(BackupArchive::writePair(backups() + QStringLiteral("jina"), data(), documents(),
                                                     BackupPassword::value()));
                EXPECT_TRUE(QFile::remove(backups() + QStringLiteral("jina.tsa")));
                EXPECT_TRUE(QFile::remove(backups() + QStringLiteral("jina.tsd")));
            }
            EXPECT_EQ(beside(), QStringList());
            EXPECT_EQ(readFileBytes(data() + QStringLiteral("Jan_Telefon.ext")), QByteArray("123"));
        }
    }
}

// An export going on (here or in another copy) writes its archives outside
// the writer lock: a recovery meanwhile leaves them alone. Once its process
// has ended, only files at the recorded names are removed: a folder or a
// link put there since stays.
TEST_F(ExportJournalTest, ARecoveryLeavesARunningExportsArchivesAloneAndOnlyRemovesFiles) {
    prepare(false);
    const QString partial = backups() + QStringLiteral(".jina.tsa.partial");
    const QString folder = backups() + QStringLiteral(".jina.tsd.partial");
    const auto records = [] {
        return QDir(TestEnv::dataBase())
            .entryList({QStringLiteral(".Tessaro.export-partials-*")}, QDir::Files | QDir::Hidden);
    };
    writeFileBytes(partial, "rozepsáno");
    {
        const Result<ExportJournal::Partials> running = ExportJournal::Partials::record(
            data(), {partial, folder}, backups() + QStringLiteral("jina.tsa"));
        ASSERT_TRUE(running);
        EXPECT_EQ(records().size(), 1);
        EXPECT_EQ(keyOf(ExportJournal::recover(data())), QString());
        EXPECT_EQ(readFileBytes(partial), QByteArray("rozepsáno"));
    }
    EXPECT_EQ(records(), QStringList()) << "an export's record outlived it";

    ASSERT_TRUE(
        KilledChild::run([] {},
                         [&] {
                             const Result<ExportJournal::Partials> ended = ExportJournal::Partials::record(
                                 data(), {partial, folder}, backups() + QStringLiteral("jina.tsa"));
                             if (ended)
                                 KilledChild::endAsKilled();
                         }));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(records().size(), 1);
    EXPECT_EQ(keyOf(ExportJournal::recover(data())), QString());
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(records(), QStringList());
}

} // namespace
