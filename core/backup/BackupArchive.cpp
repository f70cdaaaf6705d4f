#include "core/backup/BackupArchive.h"

#include "common/AnsiCodec.h"
#include "common/FileNameCodec.h"
#include "common/FileSystem.h"
#include "common/MessageText.h"
#include "common/WriterLock.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/BackupTexts.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/OverallProgress.h"
#include "core/zip/ArchiveWriter.h"
#include "core/zip/DeflatePool.h"
#include "core/zip/ZipEntryReader.h"
#include "core/zip/ZipLayout.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// Removes a temporary archive a write left; one that cannot go now is
// removed first by the next export.
void discard(const QString& path) {
    static_cast<void>(FileSystem::removeTree(path));
}

constexpr quint32 kDosReadOnly = 0x01;
constexpr quint32 kUnixTypeMask = 0170000;
constexpr quint32 kUnixRegular = 0100000;
constexpr quint32 kUnixFolder = 0040000;
constexpr quint32 kUnixOwnerWrite = 0200;
constexpr quint8 kUnixSystem = 3;
// No file is that large; a larger declared size is damage, and the space a
// restore needs is summed without overflowing.
constexpr quint64 kLargestEntry = quint64(1) << 40;
constexpr qint64 kBeyondAnyDisk = qint64(1) << 60;
constexpr quint16 kEncryptedFlag = 0x0001;
constexpr quint16 kStrongEncryption = 0x0040;
constexpr quint16 kAesMethod = 99;
constexpr quint16 kUtf8Name = 0x0800;

// Whether the "version made by" system is one of Windows tools: MS-DOS
// (FAT), OS/2 HPFS, NTFS (10 in PKWARE's numbering, 11 as Info-ZIP
// writes it) or VFAT.
bool writtenOnWindows(quint8 system) {
    return system == 0 || system == 6 || system == 10 || system == 11 || system == 14;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QByteArray localName(const QString& path) {
    return FileNameCodec::encode(path);
}

void report(const std::function<void(double)>& to, double percent) {
    if (to)
        to(std::clamp(percent, 0.0, 100.0));
}

// Files to store: every regular file below folder, relative, by the bytes
// of their names (one that is not UTF-8 too), sorted. Symbolic links are
// left out, so nothing outside the folder is read. The names lie one after
// the other in one block, each ended by a NUL: a few bytes per file where a
// list of strings costs about a hundred.
struct FileNames {
    QByteArray bytes;
    std::vector<quint32> starts; // in the order of the names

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
                  FileNames& files, BackupRestore::Reporter& found) {
    DIR* dir = dirFd >= 0 ? ::fdopendir(dirFd) : nullptr;
    if (!dir) {
        const int error = errno;
        if (dirFd >= 0)
            ::close(dirFd);
        return BackupArchive::failure(BackupTexts::CannotRead,
                                      {native(FileNameCodec::decode(absolute + relative))}, error);
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> closing(dir, ::closedir);
    for (;;) {
        errno = 0;
        const dirent* item = ::readdir(dir);
        if (!item) {
            if (errno != 0)
                return BackupArchive::failure(BackupTexts::CannotRead,
                                              {native(FileNameCodec::decode(absolute + relative))}, errno);
            break;
        }
        const QByteArray name(item->d_name);
        if (name == "." || name == "..")
            continue;
        unsigned char type = item->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(::dirfd(dir), item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return BackupArchive::failure(BackupTexts::CannotRead,
                                              {native(FileNameCodec::decode(absolute + relative + name))},
                                              errno);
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
            return BackupArchive::failure(BackupTexts::CannotRead, {native(FileNameCodec::decode(absolute))});
        files.starts.push_back(quint32(files.bytes.size()));
        files.bytes.append(path).append('\0');
        found.report(files.size(), 0);
    }
    return {};
}

// The count found so far goes to the reporter.
Result<FileNames> filesBelow(const QString& folder, const QStringList& archivePaths,
                             BackupRestore::Reporter& found) {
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

// An archive without entries.
const QByteArray kEmptyArchive("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

// Writes every file's entry into writer; failures name shownAs. Files are
// read and deflated ahead on several threads and each entry is written as
// soon as it is ready: what stays until the end is the central directory.
Status writeEntries(ArchiveWriter& writer, const FileNames& files, const QString& shownAs,
                    const QString& folder, const BackupArchive::Progress& progress) {
    const qsizetype count = files.size();
    const auto cannotCreate = [&] {
        return BackupArchive::failure(BackupTexts::CannotCreate, {native(shownAs)}, writer.error());
    };
    const QByteArray base = FileNameCodec::encode(QDir(folder).absolutePath()) + '/';
    // Deflating is the work: spread it over the cores, a large file's
    // pieces too; the entries are encrypted and written in order.
    DeflatePool pool(
        count, [&](qsizetype i) { return base + files.name(i); },
        std::clamp(QThread::idealThreadCount(), 1, 8));
    BackupRestore::Reporter counter(progress, BackupArchive::Phase::Writing, false);
    report(progress.overall, 0);
    qint64 shownPermille = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const auto cannotRead = [&](int error) {
            return BackupArchive::failure(BackupTexts::CannotRead,
                                          {native(FileNameCodec::decode(base + files.name(i)))}, error);
        };
        const DeflatePool::Piece* piece = &pool.next(i);
        if (piece->error)
            return cannotRead(piece->error);
        report(progress.file, 0);
        const ArchiveWriter::Entry entry{files.name(i), piece->modified, kUnixRegular | (piece->mode & 0777),
                                         piece->fileSize};
        if (piece->last) {
            // Whole in one piece: its CRC and sizes go in its local header.
            if (!writer.add(entry, piece->data.data(), piece->data.size(), piece->crc, piece->size,
                            piece->stored))
                return cannotCreate();
        } else {
            if (!writer.begin(entry))
                return cannotCreate();
            // The size and CRC of what was read, also of a file that
            // changed meanwhile.
            qint64 size = 0;
            uLong crc = crc32(0, nullptr, 0);
            for (;;) {
                if (piece->error)
                    return cannotRead(piece->error);
                if (!writer.append(piece->data.data(), piece->data.size()))
                    return cannotCreate();
                crc = crc32_combine(crc, piece->crc, z_off_t(piece->size));
                size += piece->size;
                if (piece->last)
                    break;
                if (piece->fileSize > 0)
                    report(progress.file, 100.0 * double(size) / double(piece->fileSize));
                piece = &pool.next(i);
            }
            if (!writer.end(quint32(crc), size))
                return cannotCreate();
        }
        pool.release(i);
        report(progress.file, 100);
        counter.report(i + 1, count);
        const qint64 permille = qint64(i + 1) * 1000 / count;
        if (permille > shownPermille) {
            shownPermille = permille;
            report(progress.overall, double(permille) / 10.0);
        }
    }
    if (!writer.finish())
        return cannotCreate();
    return {};
}

// The files of folder to store, the archives excluded; the count found so
// far reported.
Result<FileNames> scan(const QString& folder, const QStringList& excluded,
                       const BackupArchive::Progress& progress) {
    BackupRestore::Reporter scanning(progress, BackupArchive::Phase::Scanning, false);
    scanning.report(0, 0, true);
    return filesBelow(folder, excluded, scanning);
}

// The steps of writing an archive of files on its overall bar: the files,
// then the directory and the sync, which take a part of that time.
std::vector<double> archiveWeights(qsizetype files) {
    return {double(files), double(files) / 10 + 1};
}

// Writes the archive of folder's files into file; failures name shownAs.
// The overall percentages are of the files written.
Status writeArchive(const QString& file, const QString& shownAs, const FileNames& files,
                    const QString& folder, const QString& password, const BackupArchive::Progress& progress) {
    const QString archivePath = file;
    const qsizetype count = files.size();
    if (count == 0) {
        report(progress.overall, 0);
        if (const Status written = FileSystem::writeWholeFile(archivePath, kEmptyArchive); !written)
            return BackupArchive::failure(BackupTexts::CannotCreate, {native(shownAs)},
                                          written.failure().systemError());
        report(progress.overall, 100);
        return {};
    }

    BackupRestore::Reporter preparing(progress, BackupArchive::Phase::Preparing, false);
    preparing.report(0, count);
    ArchiveWriter writer(archivePath, password.toUtf8());
    if (!writer.isOpen())
        return BackupArchive::failure(BackupTexts::CannotCreate, {native(shownAs)}, writer.error());
    writer.reserve(count);
    preparing.report(count, count);
    const Status written = writeEntries(writer, files, shownAs, folder, progress);
    if (!written)
        ::unlink(localName(archivePath).constData()); // leaves no archive behind
    return written;
}

} // namespace

Status BackupArchive::write(const QString& archivePath, const QString& folder, const QString& password,
                            const Progress& progress) {
    OverallProgress overall(progress);
    overall.at(0);
    // Written beside and put in place whole: a failure keeps an archive of that name.
    const QString temporary = archivePath + QStringLiteral(".partial");
    const Result<FileNames> files = scan(folder, {archivePath, temporary}, progress);
    if (!files)
        return files.failure();
    overall.plan(archiveWeights(files->size()));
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

Status BackupArchive::writePair(const QString& base, const QString& dataFolder,
                                const QString& documentsFolder, const QString& password,
                                const Progress& progress) {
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
    qsizetype allFiles = 0;
    for (const QString& folder : folders) {
        Result<FileNames> found = scan(folder, excluded, progress);
        if (!found)
            return found.failure();
        const std::vector<double> archive = archiveWeights(found->size());
        weights.insert(weights.end(), archive.begin(), archive.end());
        allFiles += found->size();
        files.push_back(std::move(*found));
    }
    // The puts: journal, renames and syncs.
    weights.push_back(double(allFiles) / 100 + 1);
    overall.plan(weights);
    for (qsizetype i = 0; i < halves.size(); ++i) {
        const ExportJournal::Half& half = halves.at(i);
        const size_t step = size_t(2 * i);
        // The bar stands at the end of the files while the directory is
        // written and the archive synced, that step's share still to come.
        Status written = writeArchive(half.temporary, half.target, files[size_t(i)], folders[i], password,
                                      overall.step(step));
        if (written) {
            // On disk before it replaces a backup that is.
            BackupRestore::Reporter(progress, Phase::Finishing, false).report(0, 0, true);
            if (const Status synced = FileSystem::syncFile(half.temporary); !synced)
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

QString BackupArchive::safeRelativePath(const QString& entryName, bool fromWindows) {
    QString name = entryName;
    if (fromWindows)
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The one character besides "/" that no file name here can hold.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return {};
    QStringList steps;
    for (const QString& step : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String(".."))
            return {};
        if (step != QLatin1String("."))
            steps.append(step);
    }
    // A drive ("C:") at the start of a name from Windows leaves the folder
    // there; here it is a name like any other.
    if (steps.isEmpty() ||
        (fromWindows && steps.first().size() >= 2 && steps.first().at(1) == QLatin1Char(':') &&
         steps.first().at(0).unicode() < 0x80 && steps.first().at(0).isLetter()))
        return {};
    return steps.join(QLatin1Char('/')) + (name.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString());
}

namespace {

// Whether an entry stands for the folder the archive holds, as "./" does.
bool isTopFolder(const QString& entryName, bool folderType, bool windowsSeparators) {
    QString name = entryName;
    if (windowsSeparators)
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')) || !(folderType || name.endsWith(QLatin1Char('/'))))
        return false;
    const QStringList steps = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !steps.isEmpty() && std::all_of(steps.begin(), steps.end(),
                                           [](const QString& step) { return step == QLatin1String("."); });
}

// The folder a relative path lies in ("" for the top).
QString parentFolder(const QString& path) {
    return path.left(std::max<qsizetype>(0, path.lastIndexOf(QLatin1Char('/'))));
}

// A name in UTF-8 as it stands: a byte-order mark at its start is a
// character of the name, which QString::fromUtf8 would drop.
QString utf8Name(const QByteArray& raw) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(raw);
}

// Why a file cannot be read: a folder or other non-file by its kind, else
// the error opening it meets; 0 when it opens.
int readError(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return EISDIR;
    if (info.exists() && !info.isFile())
        return ENXIO;
    const int fd = ::open(localName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

// How many entries the opening check tries the password on: enough that a
// wrong password passing all their check bytes (1 in 256 each) is
// practically impossible, few enough to open a large archive at once.
constexpr qsizetype kPasswordSample = 16;

} // namespace

TextTable BackupArchive::texts() {
    return BackupTexts::texts();
}

Failure BackupArchive::failure(FailureKind kind, QStringList args, int systemError) {
    return BackupTexts::failure(kind, std::move(args), systemError);
}

BackupArchive::BackupArchive(const QString& archivePath, const QString& password)
    : m_path(archivePath), m_password(password.toUtf8()), m_layout(std::make_unique<ZipLayout>(archivePath)) {
}

Result<BackupArchive> BackupArchive::open(const QString& archivePath, const QString& password,
                                          const Progress& progress) {
    // No read of every entry's data here: for a large archive that takes
    // long before any progress can show; every entry's data and CRC are
    // checked while it is restored.
    const QFileInfo info(archivePath);
    if (!info.isFile() || !info.isReadable())
        return failure(BackupTexts::CannotRead, {native(archivePath)}, readError(archivePath));
    OverallProgress overall(progress);
    overall.at(0);
    BackupArchive archive(archivePath, password);
    if (!archive.m_layout->open()) {
        if (const int error = readError(archivePath))
            return failure(BackupTexts::CannotRead, {native(archivePath)}, error);
        return failure(BackupTexts::NotArchive, {native(archivePath)});
    }
    // The records, then the password tried on a few entries.
    const double records = double(archive.m_layout->count());
    overall.plan({records, records / 20 + 1});
    const Status read = archive.readEntries(overall.step(0));
    if (!read)
        return read.failure();
    overall.at(1);
    const Status opens = archive.checkPassword();
    if (!opens)
        return opens.failure();
    overall.finish();
    return archive;
}

BackupArchive::~BackupArchive() = default;

namespace {

// The name an entry is shown and restored under. A name flagged as UTF-8,
// or one that is valid UTF-8, is taken as such: ZIP tools on Linux and
// macOS write UTF-8 without the flag, and names in the OEM code page
// (Windows) are seldom valid UTF-8. Other bytes of an entry made on Unix
// are the file's name as it was, as Info-ZIP's unzip takes them. Info-ZIP's
// Unicode path field wins where it belongs to the name. A NUL shows as a
// space.
QString decodedName(const ZipLayout::Record& record) {
    if (!record.unicodeName.isEmpty())
        return utf8Name(record.unicodeName);
    QByteArray raw = record.name;
    raw.replace('\0', ' ');
    if ((record.flags & kUtf8Name) || AnsiCodec::isValidUtf8(raw))
        return utf8Name(raw);
    if (record.system == kUnixSystem)
        return FileNameCodec::decode(raw);
    return AnsiCodec::decodeOem(raw);
}

// The DOS time as libzip gives it: local time, 2 s steps.
qint64 dosToTime(quint16 date, quint16 time) {
    struct tm tm {};
    tm.tm_isdst = -1;
    tm.tm_year = ((date >> 9) & 127) + 1980 - 1900;
    tm.tm_mon = ((date >> 5) & 15) - 1;
    tm.tm_mday = date & 31;
    tm.tm_hour = (time >> 11) & 31;
    tm.tm_min = (time >> 5) & 63;
    tm.tm_sec = (time << 1) & 62;
    return qint64(mktime(&tm));
}

size_t pathHash(const QString& path) {
    return qHash(path, size_t(0x5a17));
}

} // namespace

Result<std::optional<BackupArchive::Entry>> BackupArchive::describe(const ZipLayout::Record& record) const {
    const QString archive = native(m_path);
    const QString name = decodedName(record);
    // A name flagged as UTF-8 that is not: its bytes are damaged, and the
    // file would come back under another name. A declared size no file
    // can have is damage too.
    if (((record.flags & kUtf8Name) && !AnsiCodec::isValidUtf8(record.name)) || record.size > kLargestEntry)
        return failure(BackupTexts::Damaged, {archive, name});
    // Only the encryption the backups are written with: not AES (method
    // 99) nor PKWARE's strong encryption.
    const bool encrypted = record.flags & kEncryptedFlag;
    if (encrypted && (record.method == kAesMethod || (record.flags & kStrongEncryption)))
        return failure(BackupTexts::EncryptionNotSupported, {archive, name});

    const quint32 mode = record.system == kUnixSystem ? record.attributes >> 16 : 0;
    const quint32 type = mode & kUnixTypeMask;
    // A backslash separates folders only in names a Windows tool wrote;
    // elsewhere it is a character of the file's name.
    const bool windows = writtenOnWindows(record.system);
    // The top folder itself ("./"), as libarchive's tools store it.
    if (isTopFolder(name, type == kUnixFolder, windows) && record.size == 0)
        return std::optional<Entry>();
    const QString path = safeRelativePath(name, windows);
    const bool folder = path.endsWith(QLatin1Char('/'));
    const bool plain = type == 0 || type == (folder ? kUnixFolder : kUnixRegular);
    if (path.isEmpty() || !plain)
        return failure(BackupTexts::UnsafeEntry, {archive, name});

    const bool readOnly = (record.attributes & kDosReadOnly) || (type && !(mode & kUnixOwnerWrite));
    // The exact time of an extra field where there is one, else the DOS
    // time, in steps of 2 s.
    qint64 modified = dosToTime(record.dosDate, record.dosTime);
    qint32 modifiedNs = 0;
    if (record.exactTime) {
        modified = record.modified;
        modifiedNs = record.modifiedNs;
    }
    return std::optional<Entry>(Entry{path, qint64(record.size), modified, modifiedNs, readOnly, encrypted});
}

QString BackupArchive::nameAt(qint64 index) const {
    ZipLayout layout(m_path);
    ZipLayout::Record record;
    if (!layout.open())
        return {};
    for (qint64 i = 0; i <= index; ++i) {
        if (!layout.next(record) && i < index)
            return {};
    }
    return decodedName(record);
}

Status BackupArchive::readEntries(const Progress& progress) {
    const QString archive = native(m_path);
    ZipLayout& layout = *m_layout;
    const qint64 count = qint64(layout.count());
    m_slots.reserve(size_t(count));
    BackupRestore::Reporter reporter(progress, Phase::Checking);
    for (qint64 index = 0; index < count; ++index) {
        reporter.report(index, count);
        ZipLayout::Record record;
        // A damaged central record, or a local header that disagrees with it.
        if (!layout.next(record)) {
            if (!record.named)
                return failure(BackupTexts::NotArchive, {archive});
            return failure(BackupTexts::Damaged, {archive, decodedName(record)});
        }
        const Result<std::optional<Entry>> described = describe(record);
        if (!described)
            return described.failure();
        const std::optional<Entry>& entry = *described;
        if (!entry)
            continue;
        const QString& path = entry->path;
        const bool folder = entry->isFolder();
        if (m_slots.size() >= size_t(std::numeric_limits<qint32>::max()))
            return failure(BackupTexts::NotArchive, {archive});
        if (!folder)
            m_filesByHash.push_back(qint32(m_slots.size()));
        m_slots.push_back({record.central, folder, pathHash(path)});

        // The folders the entries need; files are checked against them
        // once all are read. Whole blocks, as the file system allocates
        // them; an archive declaring more than any disk holds is refused,
        // not summed past the largest number.
        QString folderPath = folder ? path.chopped(1) : parentFolder(path);
        if (!folder)
            m_diskBytes = std::min(m_diskBytes + (entry->size + 4095) / 4096 * 4096, kBeyondAnyDisk);
        QStringList chain;
        while (!folderPath.isEmpty() && !m_folders.contains(folderPath)) {
            m_folders.insert(folderPath);
            chain.prepend(folderPath);
            folderPath = parentFolder(folderPath);
        }
        m_foldersInOrder += chain;
        m_diskBytes += 4096 * chain.size();
    }
    // A directory that starts past the entries' end is not the whole one.
    if (!layout.directoryFollowsEntries())
        return failure(BackupTexts::NotArchive, {archive});
    m_slots.shrink_to_fit();
    m_filesByHash.shrink_to_fit();
    // A file and a folder of one name, or one file twice, cannot both be
    // restored. Names that differ only in letter case are different files
    // here. Paths of one hash are compared whole.
    std::sort(m_filesByHash.begin(), m_filesByHash.end(), [this](qint32 a, qint32 b) {
        return std::make_pair(m_slots[size_t(a)].hash, a) < std::make_pair(m_slots[size_t(b)].hash, b);
    });
    QSet<size_t> folderHashes;
    for (const QString& folder : std::as_const(m_folders))
        folderHashes.insert(pathHash(folder));
    for (size_t i = 0; i < m_filesByHash.size(); ++i) {
        const size_t hash = m_slots[size_t(m_filesByHash[i])].hash;
        const bool sameHash = i > 0 && m_slots[size_t(m_filesByHash[i - 1])].hash == hash;
        if (sameHash || folderHashes.contains(hash)) {
            const Status clash = nameClash();
            if (!clash)
                return clash.failure();
        }
    }
    // Entries that share their data, as a zip bomb's do, would write far
    // more than the archive holds.
    qint64 overlapping = -1;
    if (!layout.checkOverlaps(overlapping))
        return failure(BackupTexts::Damaged, {archive, nameAt(overlapping)});
    reporter.report(count, count);
    return {};
}

Status BackupArchive::nameClash() const {
    // In the order of the archive, as the entries would be written: the
    // entry that clashes with one before it is named.
    QSet<QString> files;
    QSet<QString> folders;
    for (qsizetype position = 0; position < count(); ++position) {
        const Result<Entry> found = entry(position);
        if (!found)
            return found.failure();
        const QString path = found->path;
        QString folderPath;
        if (path.endsWith(QLatin1Char('/'))) {
            folderPath = path.chopped(1);
        } else {
            if (files.contains(path) || folders.contains(path))
                return failure(BackupTexts::NameClash, {native(m_path), path});
            files.insert(path);
            folderPath = parentFolder(path);
        }
        while (!folderPath.isEmpty() && !folders.contains(folderPath)) {
            if (files.contains(folderPath))
                return failure(BackupTexts::NameClash, {native(m_path), path});
            folders.insert(folderPath);
            folderPath = parentFolder(folderPath);
        }
    }
    return {};
}

bool BackupArchive::readEntry(qsizetype position, Entry& entry, ZipLayout::Record& record) const {
    if (!m_layout->recordAt(m_slots[size_t(position)].central, record))
        return false;
    const Result<std::optional<Entry>> described = describe(record);
    if (!described || !*described)
        return false;
    entry = **described;
    return true;
}

Result<BackupArchive::Entry> BackupArchive::entry(qsizetype position) const {
    Entry found;
    ZipLayout::Record record;
    if (!readEntry(position, found, record))
        return failure(BackupTexts::Damaged,
                       {native(m_path), record.named ? decodedName(record) : QString()});
    return found;
}

ZipEntryReader::Failures BackupArchive::readerFailures(const QString& entryPath) const {
    return {failure(BackupTexts::WrongPassword, {native(m_path)}),
            failure(BackupTexts::Damaged, {native(m_path), entryPath})};
}

QString BackupArchive::pathOf(qsizetype position) const {
    Entry found;
    ZipLayout::Record record;
    if (readEntry(position, found, record))
        return found.path;
    return record.named ? decodedName(record) : QString();
}

Result<bool> BackupArchive::holdsFile(const QString& path) const {
    const size_t hash = pathHash(path);
    auto found = std::lower_bound(m_filesByHash.begin(), m_filesByHash.end(), hash,
                                  [this](qint32 a, size_t b) { return m_slots[size_t(a)].hash < b; });
    for (; found != m_filesByHash.end() && m_slots[size_t(*found)].hash == hash; ++found) {
        const Result<Entry> held = entry(*found);
        if (!held)
            return held.failure();
        if (held->path == path)
            return true;
    }
    return false;
}

BackupArchive::Check BackupArchive::checkEntry(qsizetype position, qint64& size) const {
    Entry found;
    ZipLayout::Record record;
    if (!readEntry(position, found, record))
        return Check::Damaged;
    size = found.size;
    // An entry stored without encryption reads under any password.
    if (!found.encrypted)
        return Check::Unencrypted;
    // Opening an encrypted entry checks the password against its header.
    const ZipEntryReader reader(*m_layout, record, m_password, readerFailures(found.path));
    const Status& opened = reader.status();
    if (opened)
        return Check::Passes;
    return opened.failure().is(BackupTexts::WrongPassword) ? Check::Refused : Check::Damaged;
}

bool BackupArchive::readsWhole(qsizetype position) const {
    Entry found;
    ZipLayout::Record record;
    if (!readEntry(position, found, record))
        return false;
    ZipEntryReader reader(*m_layout, record, m_password, readerFailures(found.path));
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    // Whole means its declared size exactly, with its CRC.
    for (;;) {
        const Result<qint64> read = reader.read(buffer.data(), buffer.size());
        if (!read)
            return false;
        if (*read == 0)
            return true;
    }
}

Status BackupArchive::judge(const QList<qsizetype>& positions, qsizetype failed) const {
    const QString archive = native(m_path);
    qsizetype refused = 0;
    qsizetype firstBad = failed;
    QList<qsizetype> passing;
    for (const qsizetype position : positions) {
        qint64 size = 0;
        const Check check = checkEntry(position, size);
        if (check == Check::Unencrypted)
            continue;
        if (check == Check::Passes) {
            // An empty entry proves nothing: its CRC matches whatever it decrypts to.
            if (size > 0)
                passing.append(position);
            continue;
        }
        refused += check == Check::Refused;
        if (firstBad < 0)
            firstBad = position;
    }
    if (firstBad < 0)
        return {};
    // Another entry read whole with its CRC proves the password right, and
    // the failed entry damaged. Under a wrong password nearly every entry
    // fails its check byte, and those that pass fail their CRC.
    for (qsizetype i = 0; i < std::min<qsizetype>(passing.size(), 4); ++i) {
        if (readsWhole(passing.at(i)))
            return failure(BackupTexts::Damaged, {archive, pathOf(firstBad)});
    }
    if (refused > 0 || !passing.isEmpty())
        return failure(BackupTexts::WrongPassword, {archive});
    // A lone entry that passes its check byte but not its CRC: a wrong
    // password and damage look the same, so the message names both.
    if (failed >= 0)
        return failure(BackupTexts::PasswordOrDamaged, {archive, pathOf(failed)});
    return failure(BackupTexts::Damaged, {archive, pathOf(firstBad)});
}

Status BackupArchive::checkPassword() const {
    QList<qsizetype> files;
    for (qsizetype i = 0; i < count(); ++i) {
        if (!isFolder(i))
            files.append(i);
    }
    const qsizetype step = std::max<qsizetype>(1, files.size() / kPasswordSample);
    QList<qsizetype> sample;
    for (qsizetype i = 0; i < files.size(); i += step)
        sample.append(files.at(i));
    return judge(sample, -1);
}

Failure BackupArchive::failedEntry(qsizetype position, bool anyVerified) const {
    Entry found;
    ZipLayout::Record record;
    // Without encryption no password can be wrong.
    if (anyVerified || !readEntry(position, found, record) || !found.encrypted)
        return failure(BackupTexts::Damaged, {native(m_path), pathOf(position)});
    QList<qsizetype> others;
    for (qsizetype i = 0; i < count(); ++i) {
        if (i != position && !isFolder(i))
            others.append(i);
    }
    const Status judged = judge(others, position);
    if (!judged)
        return judged.failure();
    // Every other entry passes, but none could be read to prove the password.
    return failure(BackupTexts::PasswordOrDamaged, {native(m_path), found.path});
}

Result<QList<QString>> BackupArchive::entryNames() const {
    QList<QString> names;
    for (qsizetype i = 0; i < count(); ++i) {
        const Result<Entry> found = entry(i);
        if (!found)
            return found.failure();
        names.append(found->path);
    }
    return names;
}

Status BackupArchive::extractTo(const QString& folder, const Progress& progress) {
    return BackupRestore::restore({{this, folder}}, progress);
}
