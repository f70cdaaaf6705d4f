#include "core/backup/BackupWriter.h"

#include "common/FileNameCodec.h"
#include "common/FileSystem.h"
#include "common/WriterLock.h"
#include "core/backup/BackupTexts.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/OverallProgress.h"
#include "core/backup/ProgressReporter.h"
#include "core/backup/SyncProgress.h"
#include "core/zip/ArchiveWriter.h"
#include "core/zip/DeflatePool.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// Removes a temporary archive a write left; one that cannot go now is
// removed first by the next export.
void discard(const QString& path) {
    static_cast<void>(FileSystem::removeTree(path));
}

constexpr quint32 kUnixRegular = 0100000;

Failure failure(FailureKind kind, QStringList args, int systemError = 0) {
    return BackupTexts::failure(kind, std::move(args), systemError);
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QByteArray localName(const QString& path) {
    return FileNameCodec::encode(path);
}

// Files to store: every regular file below folder, relative, by the bytes
// of their names (one that is not UTF-8 too), sorted. Symbolic links are
// left out, so nothing outside the folder is read. The names lie one after
// the other in one block, each ended by a NUL: a few bytes per file where a
// list of strings costs about a hundred.
struct FileNames {
    QByteArray bytes;
    std::vector<quint32> starts; // in the order of the names
    qint64 sizes = 0;            // the files' sizes as scanned, summed

    qsizetype size() const { return qsizetype(starts.size()); }
    QByteArray name(qsizetype i) const {
        const char* at = bytes.constData() + starts[size_t(i)];
        return QByteArray::fromRawData(at, qsizetype(strlen(at)));
    }
};

// The archives being written, left out of their own folder's scan.
struct Excluded {
    QSet<QByteArray> names;     // file names alone
    QSet<QByteArray> canonical; // whole paths, links resolved
};

// Reads the open folder dirFd (relative below the scanned folder: "" or
// ending in "/"), then closes it. A folder that cannot be read is a
// failure, not a folder left out.
Status scanFolder(int dirFd, const QByteArray& absolute, const QByteArray& relative, const Excluded& excluded,
                  FileNames& files, ProgressReporter& found) {
    DIR* dir = dirFd >= 0 ? ::fdopendir(dirFd) : nullptr;
    if (!dir) {
        const int error = errno;
        if (dirFd >= 0)
            ::close(dirFd);
        return failure(BackupTexts::CannotRead, {native(FileNameCodec::decode(absolute + relative))}, error);
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> closing(dir, ::closedir);
    for (;;) {
        errno = 0;
        const dirent* item = ::readdir(dir);
        if (!item) {
            if (errno != 0)
                return failure(BackupTexts::CannotRead, {native(FileNameCodec::decode(absolute + relative))},
                               errno);
            break;
        }
        const QByteArray name(item->d_name);
        if (name == "." || name == "..")
            continue;
        unsigned char type = item->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(::dirfd(dir), item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return failure(BackupTexts::CannotRead,
                               {native(FileNameCodec::decode(absolute + relative + name))}, errno);
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
        }
        if (type == DT_DIR) {
            // O_NOFOLLOW: a link swapped in meanwhile is not entered.
            const Status scanned = scanFolder(
                ::openat(::dirfd(dir), item->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
                absolute, relative + name + '/', excluded, files, found);
            if (!scanned)
                return scanned.failure();
            continue;
        }
        // Pipes, sockets and devices hold no data to keep.
        if (type != DT_REG)
            continue;
        // Only a file of an archive's name can be one (resolving every path would be slow).
        if (excluded.names.contains(name)) {
            char* resolved = ::realpath((absolute + relative + name).constData(), nullptr);
            const bool archive = resolved && excluded.canonical.contains(QByteArray(resolved));
            ::free(resolved);
            if (archive)
                continue;
        }
        const QByteArray path = relative + name;
        if (files.bytes.size() + path.size() + 1 > qsizetype(std::numeric_limits<quint32>::max()))
            return failure(BackupTexts::CannotRead, {native(FileNameCodec::decode(absolute))});
        files.starts.push_back(quint32(files.bytes.size()));
        files.bytes.append(path).append('\0');
        found.report(files.size(), 0);
    }
    return {};
}

// The files' sizes summed, for the bar's share of each. Looked up on
// several threads: one after the other they would add a good part to the
// scan. A file gone meanwhile counts for nothing here and fails when read.
qint64 sizesOf(const QByteArray& absolute, const FileNames& files) {
    const int base = ::open(absolute.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (base < 0)
        return 0;
    const qsizetype count = files.size();
    const qsizetype threads =
        std::clamp<qsizetype>(count / 4096, 1, std::clamp(QThread::idealThreadCount(), 1, 8));
    std::vector<qint64> sums(size_t(threads), 0);
    std::vector<std::thread> workers;
    for (qsizetype t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            struct stat st;
            for (qsizetype i = count * t / threads; i < count * (t + 1) / threads; ++i) {
                const char* name = files.bytes.constData() + files.starts[size_t(i)];
                if (::fstatat(base, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                    sums[size_t(t)] += std::max<qint64>(st.st_size, 0);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    ::close(base);
    qint64 sum = 0;
    for (const qint64 part : sums)
        sum += part;
    return sum;
}

// The count found so far goes to the reporter.
Result<FileNames> filesBelow(const QString& folder, const QStringList& archivePaths,
                             ProgressReporter& found) {
    FileNames files;
    if (!QFileInfo(folder).isDir())
        return files;
    Excluded excluded;
    for (const QString& path : archivePaths) {
        excluded.names.insert(FileNameCodec::encode(QFileInfo(path).fileName()));
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty())
            excluded.canonical.insert(FileNameCodec::encode(canonical));
    }
    const QByteArray absolute = FileNameCodec::encode(QDir(folder).absolutePath()) + '/';
    const Status scanned = scanFolder(::open(absolute.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                                      absolute, QByteArray(), excluded, files, found);
    if (!scanned)
        return scanned.failure();
    files.bytes.squeeze();
    files.starts.shrink_to_fit();
    files.sizes = sizesOf(absolute, files);
    // Hundreds of thousands of names take a while to sort: the window is
    // repainted meanwhile.
    qint64 comparisons = 0;
    const char* bytes = files.bytes.constData();
    std::sort(files.starts.begin(), files.starts.end(), [&](quint32 a, quint32 b) {
        if (++comparisons % 4096 == 0)
            found.report(files.size(), 0);
        return strcmp(bytes + a, bytes + b) < 0;
    });
    return files;
}

using BackupWriter::kFileCost;

double work(qint64 files, qint64 bytes) {
    return double(files) * kFileCost + double(bytes);
}

// An archive without entries.
const QByteArray kEmptyArchive("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

// Writes every file's entry into writer, whose failures name the archive.
// Files are read and deflated ahead on several threads and each entry is
// written as soon as it is ready: what stays until the end is the central
// directory.
Status writeEntries(ArchiveWriter& writer, const FileNames& files, const QString& folder,
                    const BackupArchive::Progress& progress) {
    const qsizetype count = files.size();
    const QByteArray base = FileNameCodec::encode(QDir(folder).absolutePath()) + '/';
    // Deflating is the work: spread it over the cores, a large file's
    // pieces too; the entries are encrypted and written in order.
    DeflatePool pool(
        count, [&](qsizetype i) { return base + files.name(i); },
        std::clamp(QThread::idealThreadCount(), 1, 8));
    ProgressReporter counter(progress, BackupArchive::Phase::Writing, false);
    ProgressReporter::show(progress.overall, 0);
    // The bar by the files' bytes read and a share of each file's own cost,
    // a large file's pieces as they come.
    const double all = std::max(work(count, files.sizes), 1.0);
    double done = 0;
    qint64 shownPermille = 0;
    const auto moved = [&](double amount) {
        done += amount;
        const qint64 permille = qint64(1000 * std::min(done / all, 1.0));
        if (permille > shownPermille) {
            shownPermille = permille;
            ProgressReporter::show(progress.overall, double(permille) / 10.0);
        }
    };
    for (qsizetype i = 0; i < count; ++i) {
        const auto cannotRead = [&](int error) {
            return failure(BackupTexts::CannotRead, {native(FileNameCodec::decode(base + files.name(i)))},
                           error);
        };
        const DeflatePool::Piece* piece = &pool.next(i);
        if (piece->error)
            return cannotRead(piece->error);
        ProgressReporter::show(progress.file, 0);
        const ArchiveWriter::Entry entry{files.name(i), piece->modified, kUnixRegular | (piece->mode & 0777),
                                         piece->fileSize};
        if (piece->last) {
            // Whole in one piece: its CRC and sizes go in its local header.
            if (const Status added = writer.add(entry, piece->data.data(), piece->data.size(), piece->crc,
                                                piece->size, piece->stored);
                !added)
                return added;
            moved(double(piece->size));
        } else {
            if (const Status begun = writer.begin(entry); !begun)
                return begun;
            // The size and CRC of what was read, also of a file that
            // changed meanwhile.
            qint64 size = 0;
            uLong crc = crc32(0, nullptr, 0);
            for (;;) {
                if (piece->error)
                    return cannotRead(piece->error);
                if (const Status appended = writer.append(piece->data.data(), piece->data.size()); !appended)
                    return appended;
                crc = crc32_combine(crc, piece->crc, z_off_t(piece->size));
                size += piece->size;
                moved(double(piece->size));
                if (piece->last)
                    break;
                if (piece->fileSize > 0)
                    ProgressReporter::show(progress.file, 100.0 * double(size) / double(piece->fileSize));
                piece = &pool.next(i);
            }
            if (const Status ended = writer.end(quint32(crc), size); !ended)
                return ended;
        }
        pool.release(i);
        ProgressReporter::show(progress.file, 100);
        counter.report(i + 1, count);
        moved(kFileCost);
    }
    return writer.finish();
}

// The files of folder to store, the archives excluded; the count found so
// far reported.
Result<FileNames> scan(const QString& folder, const QStringList& excluded,
                       const BackupArchive::Progress& progress) {
    ProgressReporter scanning(progress, BackupArchive::Phase::Scanning, false);
    scanning.report(0, 0, true);
    return filesBelow(folder, excluded, scanning);
}

// The steps of writing an archive of files on its overall bar, in bytes of
// data: the files, then the directory and the sync, which take about a
// tenth of that time.
std::vector<double> archiveWeights(const FileNames& files) {
    const double all = work(files.size(), files.sizes);
    return {all + 1, all / 10 + 1};
}

// Writes the archive of folder's files into file; failures name shownAs.
// The overall percentages are of the files written.
Status writeArchive(const QString& file, const QString& shownAs, const FileNames& files,
                    const QString& folder, const QString& password, const BackupArchive::Progress& progress) {
    const QString archivePath = file;
    const qsizetype count = files.size();
    if (count == 0) {
        ProgressReporter::show(progress.overall, 0);
        if (const Status written = FileSystem::writeWholeFile(archivePath, kEmptyArchive); !written)
            return failure(BackupTexts::CannotCreate, {native(shownAs)}, written.failure().systemError());
        ProgressReporter::show(progress.overall, 100);
        return {};
    }

    ProgressReporter preparing(progress, BackupArchive::Phase::Preparing, false);
    preparing.report(0, count);
    ArchiveWriter writer(archivePath, password.toUtf8(), [shown = native(shownAs)](int systemError) {
        return failure(BackupTexts::CannotCreate, {shown}, systemError);
    });
    if (!writer.status())
        return writer.status();
    writer.reserve(count);
    preparing.report(count, count);
    const Status written = writeEntries(writer, files, folder, progress);
    if (!written)
        ::unlink(localName(archivePath).constData()); // leaves no archive behind
    return written;
}

} // namespace

namespace BackupWriter {

Status write(const QString& archivePath, const QString& folder, const QString& password,
             const BackupArchive::Progress& progress) {
    OverallProgress overall(progress);
    overall.at(0);
    // Written beside and put in place whole: a failure keeps an archive of that name.
    const QString temporary = archivePath + QStringLiteral(".partial");
    const Result<FileNames> files = scan(folder, {archivePath, temporary}, progress);
    if (!files)
        return files.failure();
    overall.plan(archiveWeights(*files));
    const Status written = writeArchive(temporary, archivePath, *files, folder, password, overall.step(0));
    if (!written) {
        discard(temporary);
        return written;
    }
    if (::rename(localName(temporary).constData(), localName(archivePath).constData()) != 0) {
        const int error = errno;
        discard(temporary);
        return failure(BackupTexts::CannotCreate, {native(archivePath)}, error);
    }
    overall.finish();
    return {};
}

Status writePair(const QString& base, const QString& dataFolder, const QString& documentsFolder,
                 const QString& password, const BackupArchive::Progress& progress) {
    // The bar at 0 from the start, and full once both archives are in place.
    OverallProgress overall(progress);
    overall.at(0);
    QList<ExportJournal::Half> halves;
    QStringList excluded;
    QStringList temporaries;
    for (const QString& target : {base + QStringLiteral(".tsa"), base + QStringLiteral(".tsd")}) {
        const QFileInfo info(target);
        // Refused before anything is written: a folder cannot be replaced by a file.
        if (info.isDir() && !info.isSymLink())
            return failure(BackupTexts::CannotCreate, {native(target)}, EISDIR);
        const QString temporary =
            info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".partial");
        halves.append({temporary, target});
        excluded << target << temporary;
        temporaries << QFileInfo(temporary).absoluteFilePath();
    }
    std::optional<ExportJournal::Partials> partials;
    {
        // An export ended between its puts is finished first: until then its
        // temporary files may hold the only copy of a half. Then this
        // export's temporary files are recorded before the first is made.
        WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held;
        if (const Status recovered = ExportJournal::recover(dataFolder); !recovered)
            return recovered;
        Result<ExportJournal::Partials> recorded =
            ExportJournal::Partials::record(dataFolder, temporaries, halves.first().target);
        if (!recorded)
            return recorded.failure();
        partials.emplace(std::move(*recorded));
    }
    // Leftovers of an earlier export, settled above.
    for (const ExportJournal::Half& half : halves) {
        discard(half.temporary);
        discard(half.temporary + QStringLiteral(".old"));
    }
    // Both folders read first: the bar's share of each archive is known
    // before the first is written.
    const QString folders[] = {dataFolder, documentsFolder};
    std::vector<FileNames> files;
    std::vector<double> weights;
    double allWork = 0;
    for (const QString& folder : folders) {
        Result<FileNames> found = scan(folder, excluded, progress);
        if (!found)
            return found.failure();
        const std::vector<double> archive = archiveWeights(*found);
        weights.insert(weights.end(), archive.begin(), archive.end());
        allWork += work(found->size(), found->sizes);
        files.push_back(std::move(*found));
    }
    // The puts: journal, renames and syncs.
    weights.push_back(allWork / 50 + 1);
    overall.plan(weights);
    for (qsizetype i = 0; i < halves.size(); ++i) {
        const ExportJournal::Half& half = halves.at(i);
        const size_t step = size_t(2 * i);
        // The bar stands at the end of the files while the directory is
        // written and the archive synced, that step's share still to come.
        Status written = writeArchive(half.temporary, half.target, files[size_t(i)], folders[i], password,
                                      overall.step(step));
        if (written) {
            // On disk before it replaces a backup that is, the bar moving
            // with the data written.
            ProgressReporter(progress, BackupArchive::Phase::Finishing, false).report(0, 0, true);
            if (const Status synced =
                    SyncProgress::run([&] { return FileSystem::syncFile(half.temporary); },
                                      [&](double fraction) { overall.at(step + 1, fraction); });
                !synced)
                written =
                    failure(BackupTexts::CannotCreate, {native(half.target)}, synced.failure().systemError());
        }
        if (!written) {
            for (const ExportJournal::Half& each : halves)
                discard(each.temporary);
            return written;
        }
    }
    WriterLock lock;
    if (!lock.held()) {
        for (const ExportJournal::Half& half : halves)
            discard(half.temporary);
        return lock.require();
    }
    // Another copy's export may have been ended meanwhile: its journal is
    // finished before this one takes its place.
    if (const Status recovered = ExportJournal::recover(dataFolder); !recovered)
        return recovered;
    overall.at(size_t(2 * halves.size()));
    // Stuck, nothing is deleted: the journal finishes the puts later.
    const Status put = ExportJournal::putAll(dataFolder, halves);
    if (put)
        overall.finish();
    return put;
}

} // namespace BackupWriter
