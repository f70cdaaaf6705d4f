// The overall bar of an export and of a restore moves with the work: by
// the bytes of the files and a share for each file, a large file's bytes as
// they go, and through the sync to disk and the swap; it reaches 100 % only
// at the end, and the count reaches every file.
#include "support/backup/BackupFixture.h"
#include "support/core/CoreEnvironment.h"

#include "core/backup/BackupArchive.h"
#include "core/backup/BackupPassword.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/BackupWriter.h"
#include "core/backup/RestoreJournal.h"
#include "core/backup/SyncProgress.h"
#include "core/zip/DeflatePool.h"
#include "core/zip/ZipLayout.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Phase = BackupArchive::Phase;

QString work() {
    return TestEnv::root() + QStringLiteral("/prace/");
}
QString source() {
    return work() + QStringLiteral("zdroj/");
}
QString archive() {
    return work() + QStringLiteral("zaloha.tsa");
}
QString target() {
    return TestEnv::dataFolder();
}

QByteArray randomBytes(qint64 size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Files of one kind, with a large one among them or not.
struct Workload {
    const char* what;
    int files;
    qint64 size;      // of each
    qint64 largeSize; // one more file of that size in their midst; 0: none
    int parkEvery;    // a restore is looked at every that many reads
};
// Fewer than 256 entries, so that a restore writes them on one thread and
// what it has written can be looked at while it waits.
const Workload kWorkloads[] = {
    {"many small files", 200, 3000, 0, 60},
    {"one large file among small ones", 60, 1000, qint64(6) << 20, 12},
    {"empty files only", 200, 0, 0, 40},
};

// The files of a workload by their names, in the order the backup stores
// them (by the bytes of their names).
QList<std::pair<QByteArray, qint64>> writeWorkload(const Workload& w) {
    QDir(source()).removeRecursively();
    QList<std::pair<QByteArray, qint64>> files;
    for (int i = 0; i < w.files; ++i) {
        const QByteArray name = QByteArray::number(i).rightJustified(3, '0') + ".ext";
        writeFileBytes(source() + QString::fromLatin1(name), randomBytes(w.size, quint32(i)));
        files.append({name, w.size});
    }
    if (w.largeSize > 0) {
        const QByteArray name = QByteArray::number(w.files / 2).rightJustified(3, '0') + "-velky.bin";
        writeFileBytes(source() + QString::fromLatin1(name), randomBytes(w.largeSize, 99));
        files.append({name, w.largeSize});
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The overall bar beside the work done when it stood there: the files
// done and the bytes, and the two together as the engine weighs them.
struct Point {
    double work;
    double overall;
    qint64 files;
    double bytes;
};

// Whether the bar follows the work in proportion, from the first point to
// the last: the points' distances from that line, "" when none is further
// than tolerance (percentage points).
std::string offTheLine(const QList<Point>& points, double tolerance) {
    if (points.size() < 4)
        return "too few points: " + std::to_string(points.size());
    const Point first = points.first();
    const Point last = points.last();
    if (last.work <= first.work || last.overall <= first.overall)
        return "the bar did not move";
    std::string off;
    for (const Point& p : points) {
        const double expected =
            first.overall + (last.overall - first.overall) * (p.work - first.work) / (last.work - first.work);
        if (std::abs(p.overall - expected) > tolerance)
            off += "at " + std::to_string(p.work) + ": " + std::to_string(p.overall) + " where " +
                   std::to_string(expected) + "; ";
    }
    return off;
}

// Whether the bytes of a file move the bar by their share of all bytes
// (half of it at least: each file's own cost takes a part of the bar),
// where a large file is written while no other file is done; "" when they
// do, or when no file is large enough to tell.
std::string bytesMoveTheBar(const QList<Point>& points, double allBytes) {
    double rise = 0;
    double bytes = 0;
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (points.at(i).files != points.at(i - 1).files)
            continue;
        rise += points.at(i).overall - points.at(i - 1).overall;
        bytes += points.at(i).bytes - points.at(i - 1).bytes;
    }
    if (points.size() < 2 || allBytes <= 0 || bytes < allBytes / 10)
        return {};
    const double range = points.last().overall - points.first().overall;
    const double share = bytes / allBytes * range;
    if (rise >= share / 2)
        return {};
    return "the bar rose " + std::to_string(rise) + " while the bytes' share was " + std::to_string(share);
}

double bytesOf(const QList<std::pair<QByteArray, qint64>>& files) {
    double bytes = 0;
    for (const auto& file : files)
        bytes += double(file.second);
    return bytes;
}

class ProgressByBytesTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        QDir(work()).removeRecursively();
        QDir().mkpath(work());
    }
    void TearDown() override {
        ZipLayout::setReadFault({});
        SyncProgress::setPendingQuery({});
        SyncProgress::setHook({});
        RestoreJournal::setStepHook({});
        DeflatePool::setDefaultLimits({});
        BackupRestore::finishRemovals();
        CoreTest::TearDown();
    }
};

// While the files are written into the archive, the bar stands where the
// bytes read so far and the files done put it: the file bar tells how far
// each file is.
TEST_F(ProgressByBytesTest, AnExportsBarFollowsTheBytes) {
    // A large file in many pieces.
    DeflatePool::setDefaultLimits({qsizetype(64) << 10, qint64(4) << 20});
    for (const Workload& w : kWorkloads) {
        SCOPED_TRACE(w.what);
        const auto files = writeWorkload(w);
        double overall = -1;
        qsizetype index = -1; // of the file being written
        double bytes = 0;     // of the files before it
        QList<Point> points;
        // The file bar moves only while the files are written.
        const BackupArchive::Progress progress{
            [&](double percent) { overall = percent; },
            [&](double percent) {
                if (percent == 0) {
                    if (index >= 0)
                        bytes += double(files.at(index).second);
                    ++index;
                }
                const double done = bytes + double(files.at(index).second) * percent / 100;
                points.append({BackupWriter::kFileCost * double(index) + done, overall, index, done});
            },
            {}};
        ASSERT_TRUE(BackupArchive::write(archive(), source(), BackupPassword::value(), progress));
        EXPECT_EQ(index, files.size() - 1);
        EXPECT_EQ(offTheLine(points, 0.5), "");
        EXPECT_EQ(bytesMoveTheBar(points, bytesOf(files)), "");
        EXPECT_EQ(overall, 100.0);
    }
}

// Holds the restore's writing thread at some of its reads of the archive
// until the restore has reported twice, and notes the bar beside the work
// that stands written in the staging folder.
class Parking {
public:
    Parking(int every) : m_every(every), m_reporter(std::this_thread::get_id()) {
        ZipLayout::setReadFault([this](const QString&, quint64) {
            if (std::this_thread::get_id() != m_reporter && ++m_reads % m_every == 0)
                park();
            return 0;
        });
    }
    ~Parking() { ZipLayout::setReadFault({}); }
    Parking(const Parking&) = delete;
    Parking& operator=(const Parking&) = delete;

    BackupArchive::Progress sink() {
        return {[this](double percent) { m_overall = percent; },
                {},
                [this](Phase phase, qint64 done, qint64 total) { counted(phase, done, total); }};
    }
    QList<Point> points;
    QStringList counts; // each phase's last count, as "phase done/total"

private:
    void park() {
        std::unique_lock lock(m_mutex);
        m_parked = true;
        m_reports = 0;
        m_written = writtenBytes();
        m_released.wait_for(lock, std::chrono::seconds(30), [this] { return !m_parked; });
        m_parked = false;
    }
    void counted(Phase phase, qint64 done, qint64 total) {
        const QString count = QStringLiteral("%1 %2/%3").arg(int(phase)).arg(done).arg(total);
        if (!counts.isEmpty() && counts.last().section(QLatin1Char(' '), 0, 0) == QString::number(int(phase)))
            counts.last() = count;
        else
            counts.append(count);
        std::lock_guard lock(m_mutex);
        // The second report after parking reads what the parked thread left.
        if (!m_parked || ++m_reports < 2)
            return;
        points.append({BackupRestore::kFileCost * double(done) + double(m_written), m_overall, done,
                       double(m_written)});
        m_parked = false;
        m_released.notify_all();
    }
    static qint64 writtenBytes() {
        qint64 bytes = 0;
        QDirIterator it(BackupRestore::stagingFolder(target()), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            bytes += it.nextFileInfo().size();
        return bytes;
    }

    const int m_every;
    const std::thread::id m_reporter;
    std::atomic<int> m_reads{0};
    double m_overall = -1;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_parked = false;
    int m_reports = 0;
    qint64 m_written = 0;
};

TEST_F(ProgressByBytesTest, ARestoresBarFollowsTheBytes) {
    for (const Workload& w : kWorkloads) {
        SCOPED_TRACE(w.what);
        const auto files = writeWorkload(w);
        ASSERT_TRUE(BackupArchive::write(archive(), source(), BackupPassword::value()));
        QDir(target()).removeRecursively();
        QDir().mkpath(target());
        Result<BackupArchive> opened = BackupArchive::open(archive(), BackupPassword::value());
        ASSERT_TRUE(opened);
        Parking parking(w.parkEvery);
        ASSERT_TRUE(BackupRestore::restore({{&*opened, target()}}, parking.sink()));
        BackupRestore::finishRemovals();
        EXPECT_EQ(offTheLine(parking.points, 0.5), "");
        EXPECT_EQ(bytesMoveTheBar(parking.points, bytesOf(files)), "");
        // Every file counted, the last when it is done.
        EXPECT_TRUE(
            parking.counts.contains(QStringLiteral("%1 %2/%2").arg(int(Phase::Restoring)).arg(files.size())))
            << parking.counts.join(QStringLiteral(", ")).toStdString();
    }
}

// The bar and the count of a restore on several threads: full only at the
// end, every file counted before the sync.
TEST_F(ProgressByBytesTest, ARestoreOnSeveralThreadsCountsEveryFile) {
    const Workload many{"many files", 600, 100, qint64(2) << 20, 0};
    const auto files = writeWorkload(many);
    ASSERT_TRUE(BackupArchive::write(archive(), source(), BackupPassword::value()));
    Result<BackupArchive> opened = BackupArchive::open(archive(), BackupPassword::value());
    ASSERT_TRUE(opened);
    QList<double> overall;
    QStringList counts;
    const BackupArchive::Progress progress{
        [&](double percent) { overall << percent; },
        {},
        [&](Phase phase, qint64 done, qint64 total) {
            counts << QStringLiteral("%1 %2/%3").arg(int(phase)).arg(done).arg(total);
        }};
    ASSERT_TRUE(BackupRestore::restore({{&*opened, target()}}, progress));
    BackupRestore::finishRemovals();
    const QString all = QStringLiteral("%1/%1").arg(files.size());
    const qsizetype finishing = counts.indexOf(QStringLiteral("%1 %2").arg(int(Phase::Finishing)).arg(all));
    ASSERT_GT(finishing, 0) << counts.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(counts.at(finishing - 1), QStringLiteral("%1 %2").arg(int(Phase::Restoring)).arg(all));
    EXPECT_TRUE(std::is_sorted(overall.begin(), overall.end()));
    EXPECT_EQ(overall.count(100.0), 1);
    EXPECT_EQ(overall.last(), 100.0);
}

// What the kernel has to write goes down while a sync runs: the sync is
// held until it has been asked several times.
class HeldSync {
public:
    HeldSync() {
        SyncProgress::setPendingQuery([this] {
            std::lock_guard lock(m_mutex);
            const qint64 left = std::max<qint64>(0, 1000 - 150 * m_asked++);
            m_changed.notify_all();
            return left;
        });
        // Each sync starts from all of it again.
        SyncProgress::setHook([this] {
            std::unique_lock lock(m_mutex);
            const int from = m_asked;
            m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_asked >= from + 6; });
            m_asked = 0;
        });
    }
    ~HeldSync() {
        SyncProgress::setPendingQuery({});
        SyncProgress::setHook({});
    }
    HeldSync(const HeldSync&) = delete;
    HeldSync& operator=(const HeldSync&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_asked = 0;
};

// The overall values reported while the phase was shown.
QList<double> duringPhase(const QList<std::pair<std::optional<Phase>, double>>& reports, Phase phase) {
    QList<double> values;
    for (const auto& [shown, value] : reports) {
        if (shown == phase)
            values << value;
    }
    return values;
}

// The sync to disk after the files (of each archive, of the staging
// folders) and the steps after it move the bar as they go.
TEST_F(ProgressByBytesTest, TheSyncAndTheSwapMoveTheBar) {
    const auto files = writeWorkload(kWorkloads[1]);
    const QString documents = work() + QStringLiteral("dokumenty/");
    writeFileBytes(documents + QStringLiteral("Jan_Majitel.maj"), "Jan");
    HeldSync held;
    std::mutex mutex;
    std::optional<Phase> phase;
    QList<std::pair<std::optional<Phase>, double>> reports;
    double atSwap = -1;
    const BackupArchive::Progress progress{[&](double percent) {
                                               std::lock_guard lock(mutex);
                                               reports.append({phase, percent});
                                           },
                                           {},
                                           [&](Phase reported, qint64, qint64) {
                                               std::lock_guard lock(mutex);
                                               phase = reported;
                                           }};
    ASSERT_TRUE(BackupArchive::writePair(work() + QStringLiteral("par"), source(), documents,
                                         BackupPassword::value(), progress));
    {
        // The archives' syncs (the second one's, of a single small file,
        // takes its little share), then the puts, and full once they are
        // done.
        const QList<double> syncing = duringPhase(reports, Phase::Finishing);
        EXPECT_GE(std::count_if(syncing.begin(), syncing.end(), [](double value) { return value < 99; }), 5);
        EXPECT_TRUE(std::is_sorted(syncing.begin(), syncing.end()));
        EXPECT_EQ(reports.last().second, 100.0);
    }

    Result<BackupArchive> first =
        BackupArchive::open(work() + QStringLiteral("par.tsa"), BackupPassword::value());
    ASSERT_TRUE(first);
    Result<BackupArchive> second =
        BackupArchive::open(work() + QStringLiteral("par.tsd"), BackupPassword::value());
    ASSERT_TRUE(second);
    reports.clear();
    phase.reset();
    RestoreJournal::setStepHook([&](RestoreJournal::Step step) {
        std::lock_guard lock(mutex);
        if (step == RestoreJournal::Step::Exchange && atSwap < 0)
            atSwap = reports.last().second;
        return 0;
    });
    ASSERT_TRUE(
        BackupRestore::restore({{&*first, target()}, {&*second, TestEnv::documentsFolder()}}, progress));
    BackupRestore::finishRemovals();
    // From where the files ended, through the sync, to the swap, and full
    // once it is done.
    const QList<double> syncing = duringPhase(reports, Phase::Finishing);
    ASSERT_FALSE(syncing.isEmpty());
    EXPECT_TRUE(std::is_sorted(syncing.begin(), syncing.end()));
    EXPECT_GE(std::count_if(syncing.begin(), syncing.end(), [&](double value) { return value < atSwap; }), 4);
    EXPECT_GT(atSwap, syncing.first());
    EXPECT_LT(atSwap, 100.0);
    EXPECT_EQ(reports.last().second, 100.0);
    EXPECT_EQ(snapshotTree(target()).size(), files.size());
}

} // namespace
