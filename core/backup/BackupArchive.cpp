#include "core/backup/BackupArchive.h"

#include "common/AnsiCodec.h"
#include "common/FileNameCodec.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/BackupTexts.h"
#include "core/backup/BackupWriter.h"
#include "core/backup/OverallProgress.h"
#include "core/backup/ProgressReporter.h"
#include "core/zip/ZipEntryReader.h"
#include "core/zip/ZipLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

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

} // namespace

Status BackupArchive::write(const QString& archivePath, const QString& folder, const QString& password,
                            const Progress& progress) {
    return BackupWriter::write(archivePath, folder, password, progress);
}

Status BackupArchive::writePair(const QString& base, const QString& dataFolder,
                                const QString& documentsFolder, const QString& password,
                                const Progress& progress) {
    return BackupWriter::writePair(base, dataFolder, documentsFolder, password, progress);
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

// The DOS time in local time, 2 s steps, as ZIP tools (libzip too) read it.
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

// The archive's layout tells its failures as the backup's texts: the
// archive, and an entry by the name it is restored under.
ZipLayout::Failures layoutFailures(const QString& archivePath) {
    const QString archive = native(archivePath);
    return {[archive](int systemError) {
                return BackupTexts::failure(BackupTexts::CannotRead, {archive}, systemError);
            },
            BackupTexts::failure(BackupTexts::ArchiveShortened, {archive}),
            BackupTexts::failure(BackupTexts::NotArchive, {archive}),
            [archive](const ZipLayout::Record& record) {
                return BackupTexts::failure(BackupTexts::Damaged,
                                            {archive, record.named ? decodedName(record) : QString()});
            }};
}

} // namespace

BackupArchive::BackupArchive(const QString& archivePath, const QString& password)
    : m_path(archivePath), m_password(password.toUtf8()),
      m_layout(std::make_unique<ZipLayout>(archivePath, layoutFailures(archivePath))) {}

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
    if (const Status opened = archive.m_layout->open(); !opened)
        return opened.failure();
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

Status BackupArchive::readEntries(const Progress& progress) {
    const QString archive = native(m_path);
    ZipLayout& layout = *m_layout;
    const qint64 count = qint64(layout.count());
    m_slots.reserve(size_t(count));
    ProgressReporter reporter(progress, Phase::Checking);
    for (qint64 index = 0; index < count; ++index) {
        reporter.report(index, count);
        ZipLayout::Record record;
        // A damaged central record, or a local header that disagrees with it.
        if (const Status next = layout.next(record); !next)
            return next;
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
        if (!folder) {
            m_diskBytes = std::min(m_diskBytes + (entry->size + 4095) / 4096 * 4096, kBeyondAnyDisk);
            m_bytes = std::min(m_bytes + entry->size, kBeyondAnyDisk);
        }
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
    if (const Status follows = layout.directoryFollowsEntries(); !follows)
        return follows;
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
    if (const Status apart = layout.checkOverlaps(); !apart)
        return apart;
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

Status BackupArchive::readEntry(qsizetype position, Entry& entry, ZipLayout::Record& record) const {
    if (const Status read = m_layout->recordAt(m_slots[size_t(position)].central, record); !read)
        return read;
    const Result<std::optional<Entry>> described = describe(record);
    if (!described || !*described)
        return failure(BackupTexts::Damaged, {native(m_path), decodedName(record)});
    entry = **described;
    return {};
}

Result<BackupArchive::Entry> BackupArchive::entry(qsizetype position) const {
    Entry found;
    ZipLayout::Record record;
    if (const Status read = readEntry(position, found, record); !read)
        return read.failure();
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

BackupArchive::Check BackupArchive::checkEntry(qsizetype position, qint64& size,
                                               std::optional<Failure>& unreadable) const {
    Entry found;
    ZipLayout::Record record;
    if (const Status read = readEntry(position, found, record); !read) {
        if (readFailed(read.failure()))
            unreadable = read.failure();
        return Check::Damaged;
    }
    size = found.size;
    // An entry stored without encryption reads under any password.
    if (!found.encrypted)
        return Check::Unencrypted;
    // Opening an encrypted entry checks the password against its header.
    const ZipEntryReader reader(*m_layout, record, m_password, readerFailures(found.path));
    const Status& opened = reader.status();
    if (opened)
        return Check::Passes;
    if (readFailed(opened.failure()))
        unreadable = opened.failure();
    return opened.failure().is(BackupTexts::WrongPassword) ? Check::Refused : Check::Damaged;
}

Result<bool> BackupArchive::readsWhole(qsizetype position) const {
    Entry found;
    ZipLayout::Record record;
    if (const Status read = readEntry(position, found, record); !read)
        return readFailed(read.failure()) ? Result<bool>(read.failure()) : Result<bool>(false);
    ZipEntryReader reader(*m_layout, record, m_password, readerFailures(found.path));
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    // Whole means its declared size exactly, with its CRC.
    for (;;) {
        const Result<qint64> read = reader.read(buffer.data(), buffer.size());
        if (!read)
            return readFailed(read.failure()) ? Result<bool>(read.failure()) : Result<bool>(false);
        if (*read == 0)
            return true;
    }
}

bool BackupArchive::readFailed(const Failure& failure) const {
    return m_layout->readFailed(failure);
}

Status BackupArchive::judge(const QList<qsizetype>& positions, qsizetype failed) const {
    const QString archive = native(m_path);
    qsizetype refused = 0;
    qsizetype firstBad = failed;
    QList<qsizetype> passing;
    for (const qsizetype position : positions) {
        qint64 size = 0;
        // A read that fails tells nothing of the password or the entry.
        std::optional<Failure> unreadable;
        const Check check = checkEntry(position, size, unreadable);
        if (unreadable)
            return *unreadable;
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
        const Result<bool> whole = readsWhole(passing.at(i));
        if (!whole)
            return whole.failure();
        if (*whole)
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
