#include "core/backup/BackupRestore.h"

#include "common/FileNameCodec.h"
#include "common/FileSystem.h"
#include "common/Folders.h"
#include "common/WriterLock.h"
#include "core/backup/BackupTexts.h"
#include "core/backup/OverallProgress.h"
#include "core/backup/ProgressReporter.h"
#include "core/backup/RestoreJournal.h"
#include "core/backup/SyncProgress.h"
#include "core/store/FolderRemoval.h"
#include "core/zip/ZipEntryReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace BackupRestore {

namespace {

using Phase = BackupArchive::Phase;

// Paths hold names that are not UTF-8 as lone surrogates: the same bytes again.
QByteArray local(const QString& path) {
    return FileNameCodec::encode(path);
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

Failure failure(FailureKind kind, QStringList args, int systemError = 0) {
    return BackupTexts::failure(kind, std::move(args), systemError);
}

QString withoutSlash(const QString& folder) {
    QString path = QDir::cleanPath(folder);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// One archive and the folders it goes through.
struct Plan {
    const BackupArchive* archive = nullptr;
    QString live;    // resolved, no trailing "/"
    QString staging; // beside it
    QString old;
    qint64 copied = 0; // live files copied where they could not be linked
    dev_t device = 0;
    bool staged = false;
    // The staging folder and the live folders staged in it, with the modes
    // they take once it is complete; each folder after those inside it.
    std::vector<std::pair<QByteArray, mode_t>> modes;
};

// Works out where a live folder really is; creates it when missing.
Status resolve(Plan& plan, const QString& folder) {
    QString live = withoutSlash(folder);
    const QFileInfo info(live);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (target.isEmpty() || !QFileInfo(target).isDir())
            return failure(BackupTexts::RestoreFolder, {native(live)}, target.isEmpty() ? ENOENT : ENOTDIR);
        live = target;
    } else if (info.exists() && !info.isDir()) {
        return failure(BackupTexts::RestoreFolder, {native(live)}, ENOTDIR);
    } else if (const Status made = Folders::ensureFolder(live); !made) {
        return failure(BackupTexts::RestoreFolder, {native(live)}, made.failure().systemError());
    }
    plan.live = live;
    plan.staging = stagingFolder(live);
    plan.old = oldFolder(live);
    struct stat st;
    if (::stat(local(live).constData(), &st) != 0)
        return failure(BackupTexts::RestoreFolder, {native(live)}, errno);
    plan.device = st.st_dev;
    return {};
}

// Leftovers of an interrupted restore. When the live folder went missing
// between the two renames of a swap (or was created empty since), the old
// folder is the user's data and goes back first.
Status clearLeftovers(const Plan& plan) {
    // A removal still running would race with this one.
    finishRemovals();
    const QFileInfo old(plan.old);
    if (old.isDir() && !old.isSymLink()) {
        const QDir live(plan.live);
        if (live.exists() &&
            live.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            live.rmdir(plan.live);
        // Put back or kept: it is never deleted as a leftover.
        if (!QFileInfo::exists(plan.live) &&
            ::rename(local(plan.old).constData(), local(plan.live).constData()) != 0)
            return failure(BackupTexts::RestoreFolder, {native(plan.live)}, errno);
    }
    for (const QString& leftover : {plan.staging, plan.old}) {
        RestoreJournal::openForRemoval(leftover);
        if (const Status removed = FileSystem::removeTree(leftover); !removed)
            return failure(BackupTexts::RestoreFolder, {native(plan.live)}, removed.failure().systemError());
    }
    return {};
}

// Copies a file that cannot be hard-linked, keeping its mode and times.
bool copyFile(const QByteArray& from, const QByteArray& to, const struct stat& st, qint64& copied) {
    if (S_ISLNK(st.st_mode)) {
        QByteArray target(4096, '\0');
        const ssize_t length = ::readlink(from.constData(), target.data(), size_t(target.size()));
        return length >= 0 && ::symlink(target.left(length).constData(), to.constData()) == 0;
    }
    if (!S_ISREG(st.st_mode))
        return true; // pipes and sockets hold no data to keep
    const int in = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t read = ::read(in, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0) {
            ok = read == 0;
            break;
        }
        if (!FileSystem::writeAll(out, buffer, read, FileNameCodec::decode(to))) {
            ok = false;
            break;
        }
        copied += read;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ok = ok && ::fchmod(out, st.st_mode & 07777) == 0 && ::futimens(out, times) == 0;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    return ok;
}

// The live files looked at while the staging folders are filled, against
// the archives' files: a restore over the folders a backup was made of
// looks at about as many. The restore's count stays at none of its files
// restored meanwhile.
struct Staging {
    ProgressReporter reporter;
    qint64 toRestore = 0;
    qint64 seen = 0;
    void report() { reporter.report(0, toRestore, double(++seen) / double(std::max<qint64>(toRestore, 1))); }
};

// Fills the staging folder with the live folder's files that the archive
// does not replace, and checks the live names against the archive's.
Status stageLive(Plan& plan, const QString& relative, Staging& staging) {
    const QString liveFolder = relative.isEmpty() ? plan.live : plan.live + QLatin1Char('/') + relative;
    const QString stageFolder =
        relative.isEmpty() ? plan.staging : plan.staging + QLatin1Char('/') + relative;
    const QString archive = native(plan.archive->path());
    // Read as it goes: a folder of many files is never held as a list. The
    // links go into another folder, so the listing does not change meanwhile.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(local(liveFolder).constData()), ::closedir);
    if (!dir)
        return failure(BackupTexts::RestoreFolder, {native(liveFolder)}, errno);
    while (dirent* entry = ::readdir(dir.get())) {
        if (qstrcmp(entry->d_name, ".") == 0 || qstrcmp(entry->d_name, "..") == 0)
            continue;
        bool isDir = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st;
            isDir = ::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISDIR(st.st_mode);
        }
        const struct {
            QString name;
            bool folder;
        } item{FileNameCodec::decode(QByteArray(entry->d_name)), isDir};
        const QString path = relative.isEmpty() ? item.name : relative + QLatin1Char('/') + item.name;
        const QByteArray from = local(liveFolder + QLatin1Char('/') + item.name);
        const QByteArray to = local(stageFolder + QLatin1Char('/') + item.name);
        const QString livePath = native(plan.live + QLatin1Char('/') + path);
        if (item.folder) {
            const Result<bool> held = plan.archive->holdsFile(path);
            if (!held)
                return held.failure();
            if (*held)
                return failure(BackupTexts::NameClash, {archive, path});
            struct stat st;
            if (::lstat(from.constData(), &st) != 0 || ::mkdir(to.constData(), 0700) != 0)
                return failure(BackupTexts::RestoreWrite, {livePath}, errno);
            const Status staged = stageLive(plan, path, staging);
            if (!staged)
                return staged;
            // Its own mode only once the staging folder is complete: until
            // then entries go into it, and a failure removes it.
            plan.modes.emplace_back(to, st.st_mode & 07777);
            continue;
        }
        struct stat st;
        if (::lstat(from.constData(), &st) != 0)
            return failure(BackupTexts::RestoreWrite, {livePath}, errno);
        const Result<bool> held = plan.archive->holdsFile(path);
        if (!held)
            return held.failure();
        // Nothing is written through a link, nor is a link replaced.
        if (S_ISLNK(st.st_mode) && (*held || plan.archive->folders().contains(path)))
            return failure(BackupTexts::SymbolicLink, {archive, path});
        if (plan.archive->folders().contains(path))
            return failure(BackupTexts::NameClash, {archive, path});
        staging.report();
        if (*held)
            continue; // written anew from the archive
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 0) != 0 &&
            !copyFile(from, to, st, plan.copied))
            return failure(BackupTexts::RestoreWrite, {livePath}, errno);
    }
    return {};
}

// What stopped the extraction: an entry that did not read whole (with the
// reader's failure), or a file that could not be written (with its errno).
struct Stop {
    enum Kind { None, Entry, Write } kind = None;
    qsizetype plan = 0;
    qsizetype position = 0;
    int systemError = 0;
    std::optional<Failure> failure;
};

double workOf(qint64 files, qint64 bytes) {
    return double(files) * kFileCost + double(bytes);
}

class Extraction {
public:
    Extraction(QList<Plan>& plans)
        : m_plans(plans), m_verified(new std::atomic<qsizetype>[size_t(plans.size())]) {
        for (qsizetype p = 0; p < plans.size(); ++p)
            m_verified[size_t(p)] = 0;
        // The entries of all archives in one count, folders skipped as they
        // come: no list of the work per file.
        for (qsizetype p = 0; p < plans.size(); ++p) {
            m_all += plans.at(p).archive->count();
            m_files += plans.at(p).archive->fileCount();
            m_bytes += plans.at(p).archive->bytes();
        }
    }
    qsizetype total() const { return m_files; }
    qsizetype done() const { return m_done.load(); }
    // The part of the work done, by the files and their bytes.
    double fraction() const {
        const double all = workOf(m_files, m_bytes);
        return all > 0 ? std::min(1.0, workOf(m_done.load(), m_bytesDone.load()) / all) : 1.0;
    }
    // Whether an entry of the plan's archive was read whole with its CRC.
    bool anyVerified(qsizetype plan) const { return m_verified[size_t(plan)].load() > 0; }
    const Stop& stop() const { return m_stop; }

    // Takes entries until none is left or one failed.
    void work() {
        QByteArray buffer(256 * 1024, Qt::Uninitialized);
        BackupArchive::Entry entry;
        ZipLayout::Record record;
        for (;;) {
            qsizetype position = m_next.fetch_add(1);
            if (position >= m_all || m_stopping.load())
                break;
            qsizetype p = 0;
            while (position >= m_plans.at(p).archive->count())
                position -= m_plans.at(p++).archive->count();
            const Plan& plan = m_plans.at(p);
            if (plan.archive->isFolder(position))
                continue;
            Stop result;
            if (const Status read = plan.archive->readEntry(position, entry, record); read)
                result = extract(plan, entry, record, buffer);
            else
                result = {Stop::Entry, p, position, 0, read.failure()};
            if (result.kind != Stop::None) {
                result.plan = p;
                result.position = position;
                fail(result);
                break;
            }
            // Neither an empty entry's CRC nor an unencrypted entry proves
            // anything about the password.
            if (entry.size > 0 && entry.encrypted)
                m_verified[size_t(p)].fetch_add(1);
            m_done.fetch_add(1);
        }
    }

private:
    void fail(const Stop& stop) {
        std::lock_guard lock(m_mutex);
        if (m_stop.kind == Stop::None)
            m_stop = stop;
        m_stopping = true;
    }

    // Each thread reads its entries on its own: reading and inflating run
    // in parallel with creating and writing the files.
    Stop extract(const Plan& plan, const BackupArchive::Entry& entry, const ZipLayout::Record& record,
                 QByteArray& buffer) {
        ZipEntryReader reader(plan.archive->layout(), record, plan.archive->password(),
                              plan.archive->readerFailures(entry.path));
        if (!reader.status())
            return {Stop::Entry, 0, 0, 0, reader.status().failure()};
        const QByteArray target = local(plan.staging + QLatin1Char('/') + entry.path);
        // Private, as every file of the program; a read-only entry stays so.
        const mode_t mode = entry.readOnly ? 0400 : 0600;
        // The staging folder is ours alone: nothing stands at the name yet.
        const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0)
            return {Stop::Write, 0, 0, errno, {}};
        // The reader stops at the declared size, which the space check
        // counted, and checks the size and CRC at the end.
        Stop result;
        for (;;) {
            const Result<qint64> read = reader.read(buffer.data(), buffer.size());
            if (!read) {
                result = {Stop::Entry, 0, 0, 0, read.failure()};
                break;
            }
            if (*read == 0)
                break;
            if (const Status written =
                    FileSystem::writeAll(fd, buffer.constData(), *read, FileNameCodec::decode(target));
                !written) {
                result = {Stop::Write, 0, 0, written.failure().systemError(), {}};
                break;
            }
            m_bytesDone.fetch_add(*read);
        }
        // The archive's time, the epoch's first second too.
        if (result.kind == Stop::None) {
            const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(entry.modified), entry.modifiedNs}};
            ::futimens(fd, times);
        }
        if (::close(fd) != 0 && result.kind == Stop::None)
            result = {Stop::Write, 0, 0, errno, {}};
        return result;
    }

    QList<Plan>& m_plans;
    qsizetype m_all = 0;   // entries of all archives
    qsizetype m_files = 0; // of them files
    qint64 m_bytes = 0;    // the files' sizes
    std::atomic<qsizetype> m_next{0};
    std::atomic<qsizetype> m_done{0};
    std::atomic<qint64> m_bytesDone{0};
    std::unique_ptr<std::atomic<qsizetype>[]> m_verified;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    Stop m_stop;
};

// Extraction threads: a small archive is not worth starting threads for.
int threadsFor(qsizetype entries) {
    if (entries < 256)
        return 1;
    // Creating files in one folder does not scale much further.
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

// The entries are written on threads of their own, while this one reports
// how far they are, a large file's bytes as they go too.
void runExtraction(Extraction& extraction, ProgressReporter& reporter) {
    const int threads = threadsFor(extraction.total());
    const auto report = [&] {
        reporter.report(extraction.done(), extraction.total(), extraction.fraction());
    };
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable finished;
    int running = threads;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&] {
            extraction.work();
            std::lock_guard lock(mutex);
            --running;
            finished.notify_all();
        });
    }
    {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, ProgressReporter::kInterval, [&] { return running == 0; })) {
            lock.unlock();
            report();
            lock.lock();
        }
    }
    for (std::thread& worker : workers)
        worker.join();
    // Every file counted once the last is written, also when it ended while
    // the report before was made.
    report();
}

// The staging folders of a restore that failed before its swaps, and then
// the journal that names them.
void removeStaging(const QList<Plan>& plans, bool journalled) {
    RestoreJournal::Leftovers leftovers;
    for (const Plan& plan : plans) {
        if (plan.staged)
            leftovers.paths.append(plan.staging);
    }
    if (journalled && !plans.isEmpty())
        leftovers.journal = RestoreJournal::journalPath(plans.first().live);
    RestoreJournal::removeLeftovers(leftovers);
}

std::function<qint64(const QString&)>& freeSpaceQuery() {
    static std::function<qint64(const QString&)> query;
    return query;
}

qint64 freeSpace(const QString& folder) {
    if (const auto& query = freeSpaceQuery())
        return query(folder);
    struct statvfs fs;
    if (::statvfs(local(folder).constData(), &fs) != 0)
        return -1;
    return qint64(fs.f_bavail) * qint64(fs.f_frsize);
}

} // namespace

QString stagingFolder(const QString& liveFolder) {
    const QFileInfo info(withoutSlash(liveFolder));
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".restore-new");
}

QString oldFolder(const QString& liveFolder) {
    const QFileInfo info(withoutSlash(liveFolder));
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".restore-old");
}

namespace {

// Former folders being deleted; joined before the next restore looks at
// its leftovers and when the process ends.
struct Removals {
    std::mutex mutex;
    std::vector<std::thread> threads;
    ~Removals() { finish(); }
    void finish() {
        std::vector<std::thread> running;
        {
            std::lock_guard lock(mutex);
            running.swap(threads);
        }
        for (std::thread& thread : running)
            thread.join();
    }
};

Removals& removals() {
    static Removals instance;
    return instance;
}

} // namespace

void removeAfterwards(const RestoreJournal::Leftovers& leftovers) {
    if (leftovers.paths.isEmpty() && leftovers.journal.isEmpty())
        return;
    // Taken here, where the caller holds it, and kept by the thread: no other
    // copy's start may delete the same folders meanwhile. Not had: the
    // journal keeps naming them for a later start.
    auto writer = std::make_shared<WriterLock>(0);
    if (!writer->held())
        return;
    // Other copies are kept out; this process's own writers are not (a
    // restore waits for the removals itself).
    writer->keepForProcess();
    Removals& all = removals();
    std::lock_guard lock(all.mutex);
    all.threads.emplace_back([leftovers, writer] { RestoreJournal::removeLeftovers(leftovers); });
}

void finishRemovals() {
    removals().finish();
}

namespace {

constexpr int kMostDecimals = 6; // a millionth of a MB is about a byte

// bytes in MB with decimals, rounded to the nearest, up or down (-1, 0, 1).
QString megabytes(qint64 bytes, int decimals, int rounding) {
    unsigned __int128 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const unsigned __int128 scaled = (unsigned __int128)std::max<qint64>(bytes, 0) * scale;
    constexpr unsigned __int128 mb = 1 << 20;
    unsigned __int128 units = scaled / mb;
    const unsigned __int128 rest = scaled % mb;
    if ((rounding > 0 && rest > 0) || (rounding == 0 && rest * 2 >= mb))
        ++units;
    const QLocale locale;
    QString text = locale.toString(qulonglong(units / scale));
    QString fraction = QString::number(qulonglong(units % scale)).rightJustified(decimals, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (decimals > 0 && !fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    return text;
}

} // namespace

std::pair<QString, QString> spaceFigures(qint64 need, qint64 free) {
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
        const QString needed = megabytes(need, decimals, 0);
        const QString available = megabytes(free, decimals, 0);
        if (needed != available || need == free)
            return {needed, available};
    }
    // A byte or so apart: the need rounded up, the free space down.
    return {megabytes(need, kMostDecimals, 1), megabytes(free, kMostDecimals, -1)};
}

void setFreeSpaceQuery(std::function<qint64(const QString& folder)> query) {
    freeSpaceQuery() = std::move(query);
}

void nameTimeZoneFile() {
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

namespace {

// The steps of a restore on its overall bar, by their usual share of the
// time, in bytes of data (kFileCost a file): looking at each live file and
// linking it takes about a third of what writing a small file anew does,
// the sync about a quarter of what writing the files did, and the swap
// little.
enum RestoreStep : size_t { Stage, Extract, Sync, Swap };
std::vector<double> restoreWeights(qint64 files, qint64 bytes) {
    const double all = workOf(files, bytes) + 1;
    return {workOf(files, 0) / 3 + 1, all, all / 4, all / 50};
}

// Syncs the file systems of the staging folders to disk, the bar moving with
// the data written.
Status syncStaging(const QList<Plan>& plans, OverallProgress& overall) {
    QList<const Plan*> devices;
    for (const Plan& plan : plans) {
        if (std::none_of(devices.begin(), devices.end(),
                         [&](const Plan* other) { return other->device == plan.device; }))
            devices.append(&plan);
    }
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const Plan& plan = *devices.at(i);
        if (!RestoreJournal::passStep(RestoreJournal::Step::SyncStaging))
            return failure(BackupTexts::RestoreWrite, {native(plan.live)}, errno);
        const Status synced = SyncProgress::run(
            [&]() -> Status {
                // Opened by the folder beside it, on the same file system:
                // the staging folder may have a mode that leaves it unread.
                const QByteArray parent = local(QFileInfo(plan.staging).path());
                const int fd = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                const bool ok = fd >= 0 && ::syncfs(fd) == 0;
                const int error = errno;
                if (fd >= 0)
                    ::close(fd);
                if (!ok)
                    return failure(BackupTexts::RestoreWrite, {native(plan.live)}, error);
                return {};
            },
            [&](double fraction) { overall.at(Sync, (double(i) + fraction) / double(devices.size())); });
        if (!synced)
            return synced;
    }
    return {};
}

// A directory entry in a staging folder: ext4 takes 8 bytes and the name
// rounded up to 4, in blocks kept about three quarters full.
constexpr qint64 kEntryBytes = 64;
constexpr qint64 kBlock = 4096;

qint64 inBlocks(qint64 bytes) {
    return (bytes + kBlock - 1) / kBlock * kBlock;
}

// Room for what the restore writes on each file system: every file and
// folder of the archives (BackupArchive::diskBytes) and its directory
// entry, each staging folder, and the journal, written whole beside the one
// it replaces. Asked before anything is written (staged false), of the
// folder the staging folders go into, and again once the live files are
// in the staging folders (staged true), of those: the links and the copies
// made where links are impossible have taken their room by then.
Status checkRoom(const QList<Plan>& plans, bool staged) {
    if (plans.isEmpty())
        return {};
    qint64 journal = 512;
    for (const Plan& plan : plans)
        journal += 64 + local(plan.staging).size() + local(plan.live).size() + local(plan.old).size();
    QHash<dev_t, qint64> needed;
    for (const Plan& plan : plans) {
        qint64& need = needed[plan.device];
        need += plan.archive->diskBytes() + kEntryBytes * plan.archive->count();
        if (!staged)
            need += kBlock;
    }
    needed[plans.first().device] += 2 * inBlocks(journal);
    for (const Plan& plan : plans) {
        if (!needed.contains(plan.device))
            continue;
        const qint64 free = freeSpace(staged ? plan.staging : QFileInfo(plan.staging).absolutePath());
        const qint64 need = needed.take(plan.device);
        if (free >= 0 && need > free) {
            const auto [neededText, availableText] = spaceFigures(need, free);
            return failure(BackupTexts::NoSpace, {native(plan.live), neededText, availableText});
        }
    }
    return {};
}

// The restore from its first staging folder to the swaps, the journal
// begun (journalled) once it names the staging folders.
Status stageAndSwap(QList<Plan>& plans, OverallProgress& overall, Staging& staging, bool& journalled) {
    if (const Status room = checkRoom(plans, false); !room)
        return room;
    QList<RestoreJournal::Folder> folders;
    for (const Plan& plan : plans)
        folders.append({plan.staging, plan.live, plan.old});
    if (const Status begun = RestoreJournal::beginStaging(folders); !begun)
        return begun;
    journalled = true;
    // The live files that stay, linked into the staging folders.
    for (Plan& plan : plans) {
        struct stat st;
        if (::stat(local(plan.live).constData(), &st) != 0 ||
            ::mkdir(local(plan.staging).constData(), 0700) != 0)
            return failure(BackupTexts::RestoreFolder, {native(plan.live)}, errno);
        plan.staged = true;
        const Status staged = stageLive(plan, QString(), staging);
        if (!staged)
            return staged;
        // The live folder's mode, taken once the staging folder is complete.
        plan.modes.emplace_back(local(plan.staging), st.st_mode & 07777);
        for (const QString& folder : plan.archive->foldersInOrder()) {
            const QByteArray path = local(plan.staging + QLatin1Char('/') + folder);
            if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
                return failure(BackupTexts::RestoreWrite, {native(plan.live + QLatin1Char('/') + folder)},
                               errno);
        }
    }

    if (const Status room = checkRoom(plans, true); !room)
        return room;

    Extraction extraction(plans);
    const qint64 total = extraction.total();
    ProgressReporter reporter(overall.step(Extract), Phase::Restoring);
    reporter.report(0, total, 0.0, true);
    runExtraction(extraction, reporter);
    const Stop stop = extraction.stop();
    if (stop.kind == Stop::Entry) {
        const Plan& plan = plans.at(stop.plan);
        // A read of the archive that failed tells nothing of the password
        // or of damage: its own failure, with the system's cause.
        if (stop.failure && plan.archive->readFailed(*stop.failure))
            return *stop.failure;
        return plan.archive->failedEntry(stop.position, extraction.anyVerified(stop.plan));
    }
    if (stop.kind == Stop::Write) {
        const Plan& plan = plans.at(stop.plan);
        const Result<BackupArchive::Entry> entry = plan.archive->entry(stop.position);
        if (!entry)
            return entry.failure();
        return failure(BackupTexts::RestoreWrite, {native(plan.live + QLatin1Char('/') + entry->path)},
                       stop.systemError);
    }

    // Complete: each staging folder, and each live folder staged in it,
    // takes the mode of the folder it replaces, the folders inside first.
    for (const Plan& plan : plans) {
        for (const auto& [path, mode] : plan.modes)
            ::chmod(path.constData(), mode);
    }

    // Every staged byte on disk before anything is swapped: one sync
    // per file system instead of one per file.
    overall.at(Sync);
    ProgressReporter(overall.step(Sync), Phase::Finishing, false).report(total, total, true);
    if (const Status synced = syncStaging(plans, overall); !synced)
        return synced;

    overall.at(Swap);
    const Result<RestoreJournal::Leftovers> swapped = RestoreJournal::swapIn(folders);
    // From here only what the swap names as not needed is deleted (a swap
    // turned back has deleted its staging folders itself).
    journalled = false;
    for (Plan& plan : plans)
        plan.staged = false;
    if (!swapped)
        return swapped.failure();
    // The former folders go on a thread of their own: the restored data
    // is in place, and deleting hundreds of thousands of files would only
    // hold up the restart. A failure, or a process ended meanwhile,
    // leaves them named by the journal for the next start.
    removeAfterwards(*swapped);
    overall.finish();
    return {};
}

} // namespace

Status restore(const QList<Target>& targets, const BackupArchive::Progress& progress) {
    // From its first moment the window shows the restore's own count, none
    // of its files restored yet, its bars at 0: not the backup's folder
    // scan, nor the bars the check of the archives left full.
    qint64 toRestore = 0;
    qint64 bytes = 0;
    for (const Target& target : targets) {
        toRestore += target.archive->fileCount();
        bytes += target.archive->bytes();
    }
    OverallProgress overall(progress);
    overall.plan(restoreWeights(toRestore, bytes));
    Staging staging{ProgressReporter(overall.step(Stage), Phase::Restoring), toRestore};
    staging.reporter.report(0, toRestore, 0.0, true);
    // One writer at a time, from before the live files are linked into the
    // staging folders to the swap: another copy's save lands before them
    // (and is kept) or waits, never in between to be swapped away.
    const WriterLock lock;
    if (const Status held = lock.require(); !held)
        return held;
    // A deletion of every owner that an ended copy left is finished first:
    // a later start would take what this restore puts in place for its own.
    const QStringList ownFolders{Folders::dataFolder(), Folders::documentsFolder()};
    if (const Result<FolderRemoval::Recovery> removed =
            FolderRemoval::recover(FolderRemoval::journalPath(Folders::dataFolder()), ownFolders);
        !removed)
        return removed.failure();
    // An interrupted restore is finished first: until then its leftovers
    // may hold the only copy of a folder.
    for (const Target& target : targets) {
        const Result<RestoreJournal::Leftovers> leftovers = RestoreJournal::recover(target.folder);
        if (!leftovers)
            return leftovers.failure();
        removeAfterwards(*leftovers);
    }
    QList<Plan> plans;
    for (const Target& target : targets) {
        Plan plan;
        plan.archive = target.archive;
        Status ready = resolve(plan, target.folder);
        if (ready)
            ready = clearLeftovers(plan);
        if (!ready)
            return ready;
        plans.append(std::move(plan));
    }
    // From before the first staging folder is made to the swaps, the
    // journal names the staging folders: a restore ended meanwhile leaves
    // nothing that the next start does not recognise and remove.
    bool journalled = false;
    const Status restored = stageAndSwap(plans, overall, staging, journalled);
    if (restored)
        return restored;
    removeStaging(plans, journalled);
    // An archive that could not be read is named as the restore's: nothing
    // was restored, and the folders are as they were.
    const Failure& failed = restored.failure();
    if (failed.is(BackupTexts::CannotRead))
        return failure(BackupTexts::RestoreRead, failed.args(), failed.systemError());
    return restored;
}

} // namespace BackupRestore
