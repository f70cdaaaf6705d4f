/*
 * Packs a folder into a password-protected ZIP archive through libzip and unpacks such an archive
 * back into a folder. write() lists the folder's files and registers a callback source for each;
 * libzip reads a file only during zip_close, when it writes that entry. Reading happens in two
 * steps. The constructor opens the archive and checkEntries() validates every entry's name, type
 * and password, filling m_entries. Only after that does extractTo() create folders and write each
 * file through extractEntry(). Progress from both directions goes through report(), which clamps
 * the value and skips callbacks that are not set.
 */
#include "app/BackupArchive.h"

#include "common/AnsiCodec.h"
#include "common/AppError.h"
#include "common/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <zip.h>

namespace {

// Zip external attributes carry the DOS attribute byte in their low bits and, for Unix archives,
// the st_mode in their high 16 bits. These octal values are the standard st_mode type and
// permission bits.
constexpr zip_uint32_t kDosReadOnly = 0x01;
constexpr zip_uint32_t kUnixTypeMask = 0170000;
constexpr zip_uint32_t kUnixRegular = 0100000;
constexpr zip_uint32_t kUnixFolder = 0040000;
constexpr zip_uint32_t kUnixOwnerWrite = 0200;
// Size of the chunk that extractEntry reads per zip_fread call (64 KiB).
constexpr qint64 kBufferSize = 64 * 1024;

QString cannotRead(const QString& path) {
    return QStringLiteral("Cannot read file \"%1\".").arg(QDir::toNativeSeparators(path));
}
QString cannotWrite(const QString& path) {
    return QStringLiteral("Cannot write file \"%1\".").arg(QDir::toNativeSeparators(path));
}

// zip_open takes a char path, so the name is converted to the local file system's 8-bit encoding.
QByteArray localName(const QString& path) {
    return QFile::encodeName(path);
}

// Clamping keeps a rounding overshoot, such as a fraction slightly above 1, from ever reporting
// more than 100.
void report(const std::function<void(double)>& to, double percent) {
    if (to)
        to(std::clamp(percent, 0.0, 100.0));
}

// Unix mode bits of a file as the archive stores them.
zip_uint32_t unixMode(QFileDevice::Permissions p) {
    // Example: a file with permissions rw-r--r-- gives 0100000 | 0400 | 0200 | 0040 | 0004 =
    // 0100644.
    const QPair<QFileDevice::Permission, zip_uint32_t> bits[] = {
        {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200}, {QFileDevice::ExeOwner, 0100},
        {QFileDevice::ReadGroup, 0040}, {QFileDevice::WriteGroup, 0020}, {QFileDevice::ExeGroup, 0010},
        {QFileDevice::ReadOther, 0004}, {QFileDevice::WriteOther, 0002}, {QFileDevice::ExeOther, 0001}};
    zip_uint32_t mode = kUnixRegular;
    for (const auto& [permission, bit] : bits) {
        if (p.testFlag(permission))
            mode |= bit;
    }
    return mode;
}

// Qt keeps separate owner and user write flags, so both are cleared when a restored file is made
// read-only.
constexpr QFileDevice::Permissions kWriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// Files to store: every regular file below folder, relative, sorted.
// Symbolic links are left out, so nothing outside the folder is read.
QStringList filesBelow(const QString& folder, const QString& archivePath) {
    QStringList files;
    // A missing folder or a file path gives an empty list, which write() turns into an empty
    // archive.
    if (!QFileInfo(folder).isDir())
        return files;
    // When the archive is written inside the folder it packs, it is left out by comparing
    // canonical paths. canonicalFilePath() is empty for a file that does not exist yet, hence the
    // isEmpty() check.
    const QString archive = QFileInfo(archivePath).canonicalFilePath();
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!archive.isEmpty() && QFileInfo(path).canonicalFilePath() == archive)
            continue;
        files.append(base.relativeFilePath(path));
    }
    // Sorting makes the entry order independent of the order in which the directory iterator
    // returns files.
    std::sort(files.begin(), files.end());
    return files;
}

// What a write needs while libzip runs the sources.
struct WriteState {
    // Points at the caller's Progress, which outlives zip_close. failedFile is set by a source
    // that cannot open or read its file, so write() can name that file in its error.
    const BackupArchive::Progress* progress;
    QString failedFile;
};

// A file of the folder, read only when libzip writes its entry.
struct FileSource {
    // Owned by libzip once zip_source_function succeeds, and deleted on ZIP_SOURCE_FREE.
    WriteState* state;
    QString path;
    // Taken from the listing, so it is the size at listing time; it serves both STAT and the
    // per-file percentage.
    qint64 size;
    time_t modified;
    QFile file;
    // Bytes read so far in the current open; it is reset on each OPEN.
    qint64 done = 0;
    // The source's last error; libzip fetches it with ZIP_SOURCE_ERROR after a callback returns
    // -1.
    zip_error_t error;
};

// libzip drives each source by commands: SUPPORTS and STAT come before writing, then OPEN, READ
// until it returns 0, CLOSE, and finally FREE.
zip_int64_t fileSourceCallback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<FileSource*>(userdata);
    try {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            source->file.setFileName(source->path);
            if (!source->file.open(QIODevice::ReadOnly)) {
                source->state->failedFile = source->path;
                zip_error_set(&source->error, ZIP_ER_OPEN, errno);
                return -1;
            }
            source->done = 0;
            report(source->state->progress->file, 0);
            return 0;
        case ZIP_SOURCE_READ: {
            // A read of 0 at the end of the file tells libzip the entry's data is complete.
            const qint64 read = source->file.read(static_cast<char*>(data), qint64(length));
            if (read < 0) {
                source->state->failedFile = source->path;
                zip_error_set(&source->error, ZIP_ER_READ, errno);
                return -1;
            }
            source->done += read;
            // Only values below 100 are reported here; the single 100 comes from CLOSE.
            if (source->done < source->size)
                report(source->state->progress->file, 100.0 * double(source->done) / double(source->size));
            return read;
        }
        case ZIP_SOURCE_CLOSE:
            source->file.close();
            report(source->state->progress->file, 100);
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            stat->size = zip_uint64_t(source->size);
            stat->mtime = source->modified;
            // Filling in size and mtime lets libzip record the file's modification time in the
            // entry.
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            // Copies the stored error into libzip's buffer, up to length bytes.
            return zip_error_to_data(&source->error, data, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&source->error);
            // FREE is the last command libzip sends, so the source pointer is never used after
            // this.
            delete source;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // The -1 ends the command list passed to the bitmap builder.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    } catch (...) {
        // Nothing may pass through libzip's C frames.
        zip_error_set(&source->error, ZIP_ER_INTERNAL, 0);
        return -1;
    }
}

// libzip passes a fraction from 0 to 1. Exceptions are swallowed here for the same reason as in
// the source callback.
void overallProgress(zip_t*, double fraction, void* userdata) {
    auto* state = static_cast<WriteState*>(userdata);
    try {
        report(state->progress->overall, 100.0 * fraction);
    } catch (...) {
    }
}

// An archive without entries: libzip writes no file for one.
const QByteArray kEmptyArchive("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

} // namespace

void BackupArchive::write(const QString& archivePath, const QString& folder, const QString& password,
                          const Progress& progress) {
    const QStringList files = filesBelow(folder, archivePath);
    // With nothing to store, fixed archive bytes are written directly, and the overall bar still
    // moves from 0 to 100.
    if (files.isEmpty()) {
        report(progress.overall, 0);
        TextFile::writeBytes(archivePath, kEmptyArchive);
        report(progress.overall, 100);
        return;
    }

    const QString cannotCreate =
        QStringLiteral("Cannot create the archive \"%1\".").arg(QDir::toNativeSeparators(archivePath));
    int openError = 0;
    // ZIP_TRUNCATE discards an existing archive's entries. libzip writes the file only at
    // zip_close.
    zip_t* zip = zip_open(localName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!zip)
        throw AppError(cannotCreate);
    // The sources keep a pointer to state, so it must stay alive until zip_close or zip_discard
    // has run.
    WriteState state{&progress, {}};
    const QByteArray secret = password.toUtf8();
    try {
        const QDir base(folder);
        for (const QString& name : files) {
            const QFileInfo info(base.filePath(name));
            // Before zip_source_function takes ownership, a failure must free the source here, as
            // the next lines do.
            auto* source = new FileSource{
                &state, info.filePath(), info.size(), info.lastModified().toSecsSinceEpoch(), {}, 0, {}};
            zip_error_init(&source->error);
            zip_source_t* data = zip_source_function(zip, fileSourceCallback, source);
            if (!data) {
                zip_error_fini(&source->error);
                delete source;
                throw AppError(cannotCreate);
            }
            // When zip_file_add fails, the source still belongs to the caller, hence
            // zip_source_free.
            const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                zip_source_free(data);
                throw AppError(cannotCreate);
            }
            const zip_uint32_t mode = unixMode(info.permissions());
            // Example: mode 0100444 has no owner write bit, so attributes become (0100444 << 16) |
            // 0x01.
            const zip_uint32_t attributes = (mode << 16) | ((mode & kUnixOwnerWrite) ? 0 : kDosReadOnly);
            // Each entry is deflated at level 9 and encrypted with traditional PKWARE encryption
            // under the same password, with Unix-style attributes.
            if (zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) < 0 ||
                zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, secret.constData()) <
                    0 ||
                zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, attributes) < 0)
                throw AppError(cannotCreate);
        }
        // The 0.001 precision means libzip reports each change of at least 0.1 percent.
        zip_register_progress_callback_with_state(zip, 0.001, overallProgress, nullptr, &state);
        // All file reading happens inside zip_close. If a source recorded its path, the error
        // names that unreadable file instead of the archive.
        if (zip_close(zip) < 0) {
            throw AppError(state.failedFile.isEmpty() ? cannotCreate : cannotRead(state.failedFile));
        }
    } catch (...) {
        zip_discard(zip); // leaves no archive behind
        throw;
    }
}

// Example: "docs\\.\\a.txt" becomes "docs/a.txt", while "../x", "C:/x" and "/x" all give "".
QString BackupArchive::safeRelativePath(const QString& entryName) {
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return {};
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return {};
    }
    QStringList steps;
    // Skipping empty parts collapses doubled slashes, so "a//b" is treated as "a/b".
    for (const QString& step : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String(".."))
            return {};
        // A drive ("C:") or a stream name; no stored file name holds one.
        if (step.contains(QLatin1Char(':')))
            return {};
        // Single-dot steps are dropped, so "./a/./b" becomes "a/b".
        if (step != QLatin1String("."))
            steps.append(step);
    }
    // A name made only of dots and slashes, such as "./", has no step left and is refused.
    if (steps.isEmpty())
        return {};
    // The trailing slash is kept because it is what marks a folder entry elsewhere in this class.
    return steps.join(QLatin1Char('/')) + (name.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString());
}

BackupArchive::BackupArchive(const QString& archivePath, const QString& password) : m_path(archivePath) {
    int openError = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency while opening it.
    m_zip = zip_open(localName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &openError);
    if (!m_zip) {
        // These codes mean the file itself could not be reached. Any other code is reported as a
        // damaged or foreign archive.
        if (openError == ZIP_ER_NOENT || openError == ZIP_ER_OPEN || openError == ZIP_ER_READ)
            throw AppError(cannotRead(archivePath));
        throw AppError(
            QStringLiteral("Cannot open the archive \"%1\": it is damaged or not a backup archive.")
                .arg(QDir::toNativeSeparators(archivePath)));
    }
    try {
        // The default password applies to every entry opened later, both in checkEntries and in
        // extractEntry.
        if (zip_set_default_password(m_zip, password.toUtf8().constData()) < 0)
            fail(cannotRead(archivePath));
        checkEntries();
    } catch (...) {
        zip_discard(m_zip);
        m_zip = nullptr;
        throw;
    }
}

BackupArchive::~BackupArchive() {
    if (m_zip)
        zip_discard(m_zip);
}

void BackupArchive::fail(const QString& message) const {
    throw AppError(message);
}

void BackupArchive::checkEntries() {
    const QString archive = QDir::toNativeSeparators(m_path);
    // Entries are checked in index order, and the first bad one throws. m_entries is then partial,
    // but the object is never completed.
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* rawName = zip_get_name(m_zip, zip_uint64_t(index), ZIP_FL_ENC_RAW);
        if (!rawName)
            fail(QStringLiteral("Cannot open the archive \"%1\": it is damaged or not a backup archive.")
                     .arg(archive));
        const QByteArray raw(rawName);
        // The strict reading converts an unflagged name from CP437, so it
        // differs from the raw bytes only for a name that is not flagged as
        // UTF-8 and holds more than ASCII.
        const char* strictName = zip_get_name(m_zip, zip_uint64_t(index), ZIP_FL_ENC_STRICT);
        // When the raw and strict readings match, the name is taken as UTF-8; otherwise the raw
        // bytes are decoded in the OEM code page.
        const QString name =
            strictName && raw == QByteArray(strictName) ? QString::fromUtf8(raw) : AnsiCodec::decodeOem(raw);

        const QString path = safeRelativePath(name);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // The return value is not checked; system and attributes stay 0 on failure, which counts
        // as an unknown type below.
        zip_file_get_external_attributes(m_zip, zip_uint64_t(index), 0, &system, &attributes);
        // Only Unix-made entries carry a mode. For any other system the type stays 0 and is
        // accepted as plain.
        const zip_uint32_t mode = system == ZIP_OPSYS_UNIX ? attributes >> 16 : 0;
        const zip_uint32_t type = mode & kUnixTypeMask;
        const bool folder = path.endsWith(QLatin1Char('/'));
        // An unknown type (0) is accepted. A known type must match the name, folder type for a
        // name ending in "/" and regular type otherwise, so a link type such as 0120000 is
        // refused.
        const bool plain = type == 0 || type == (folder ? kUnixFolder : kUnixRegular);
        if (path.isEmpty() || !plain)
            fail(QStringLiteral(
                     "The archive \"%1\" has not been restored: its entry \"%2\" is not a plain file "
                     "or folder inside the target folder.")
                     .arg(archive, name));

        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) < 0)
            fail(QStringLiteral("The entry \"%2\" of the archive \"%1\" is damaged.").arg(archive, name));
        // An entry is read-only when the DOS bit is set, or when a Unix type is known and the
        // owner write bit is clear.
        const bool readOnly = (attributes & kDosReadOnly) || (type && !(mode & kUnixOwnerWrite));
        // A size or time that libzip marks as unknown is stored as 0; a modified value of 0 later
        // skips setting the file time.
        m_entries.append({index, path, (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0,
                          (stat.valid & ZIP_STAT_MTIME) ? qint64(stat.mtime) : 0, readOnly});
        if (folder)
            continue;

        // Opening an encrypted entry checks the password against its header.
        zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (!file) {
            // A missing or wrong password is reported separately from other open failures, which
            // count as damage.
            const int code = zip_error_code_zip(zip_get_error(m_zip));
            if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD)
                fail(QStringLiteral("The archive \"%1\" cannot be opened with the backup password.")
                         .arg(archive));
            fail(QStringLiteral("The entry \"%2\" of the archive \"%1\" is damaged.").arg(archive, name));
        }
        zip_fclose(file);
    }
}

// Paths come in archive index order, the same order extractTo writes them.
QList<QString> BackupArchive::entryNames() const {
    QList<QString> names;
    for (const Entry& entry : m_entries)
        names.append(entry.path);
    return names;
}

namespace {

// Creates the folders of a relative path below base, one step at a time,
// refusing a step that is a symbolic link or a file.
void makeFolders(const QString& base, const QStringList& steps, const QString& target) {
    // base must end with "/", as extractTo ensures. For steps ["a","b"], current becomes base+"a",
    // then base+"a/b".
    QString current = base;
    for (const QString& step : steps) {
        current += step;
        const QFileInfo info(current);
        // This check comes before isDir() because QFileInfo follows links, so a link to a folder
        // would otherwise pass as a folder.
        if (info.isSymLink())
            throw AppError(QStringLiteral("Cannot write file \"%1\": a symbolic link stands in its path.")
                               .arg(QDir::toNativeSeparators(target)));
        // mkdir fails when a file already holds this name, which is reported as a failure to write
        // the target.
        if (!info.isDir() && !QDir().mkdir(current))
            throw AppError(cannotWrite(target));
        current += QLatin1Char('/');
    }
}

} // namespace

void BackupArchive::extractTo(const QString& folder, const Progress& progress) {
    QString base = folder;
    // A trailing "/" lets base + entry.path form a path and matches what makeFolders expects.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    if (!QFileInfo(base).isDir() && !QDir().mkpath(base))
        fail(cannotWrite(base));
    // Every entry counts one unit besides its bytes, so empty files move the bar too.
    qint64 total = 0;
    for (const Entry& entry : m_entries)
        total += entry.size + 1;
    qint64 done = 0;
    report(progress.overall, 0);
    for (const Entry& entry : m_entries) {
        // A folder entry only creates its folders; it has no data to write.
        if (entry.path.endsWith(QLatin1Char('/'))) {
            makeFolders(base, entry.path.split(QLatin1Char('/'), Qt::SkipEmptyParts), base + entry.path);
        } else {
            extractEntry(entry, base, progress, done, total);
        }
        // done moves past the whole entry here, whatever extractEntry reported in between.
        done += entry.size + 1;
        report(progress.overall, 100.0 * double(done) / double(total));
    }
    report(progress.overall, 100);
}

void BackupArchive::extractEntry(const Entry& entry, const QString& base, const Progress& progress,
                                 qint64 doneBefore, qint64 total) {
    const QString target = base + entry.path;
    // Confirms that the joined path still lies below base. For base "/t/" and path "a/b", "/t/a/b"
    // starts with "/t/".
    if (!QDir::cleanPath(target).startsWith(QDir::cleanPath(base) + QLatin1Char('/')))
        fail(cannotWrite(target));
    QStringList steps = entry.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The last step is the file name; checkEntries refused empty paths, so there is always at
    // least one step.
    steps.removeLast();
    makeFolders(base, steps, target);

    const QFileInfo existing(target);
    if (existing.isSymLink())
        fail(QStringLiteral("Cannot write file \"%1\": a symbolic link stands in its path.")
                 .arg(QDir::toNativeSeparators(target)));
    if (existing.isDir())
        fail(cannotWrite(target));
    // A read-only file of the same name is replaced as well.
    if (existing.exists() && !existing.isWritable())
        QFile::setPermissions(target,
                              existing.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);

    const QString damaged = QStringLiteral("The entry \"%2\" of the archive \"%1\" is damaged.")
                                .arg(QDir::toNativeSeparators(m_path), entry.path);
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(entry.index), 0);
    if (!file)
        fail(damaged);
    QSaveFile out(target);
    // Without the fallback, QSaveFile never writes into the target directly, so a failed entry
    // cannot leave a partial file.
    out.setDirectWriteFallback(false);
    // fail() throws, so the zip file handle is closed first on every failure path in this method.
    if (!out.open(QIODevice::WriteOnly)) {
        zip_fclose(file);
        fail(cannotWrite(target));
    }
    report(progress.file, 0);
    QByteArray buffer(kBufferSize, Qt::Uninitialized);
    qint64 written = 0;
    for (;;) {
        // libzip checks the CRC when the entry's end is read.
        const zip_int64_t read = zip_fread(file, buffer.data(), zip_uint64_t(buffer.size()));
        if (read < 0) {
            out.cancelWriting();
            zip_fclose(file);
            fail(damaged);
        }
        if (read == 0)
            break;
        if (out.write(buffer.constData(), read) != read) {
            out.cancelWriting();
            zip_fclose(file);
            fail(cannotWrite(target));
        }
        written += read;
        // Values below 100 only; the file's 100 is reported after commit.
        if (written < entry.size) {
            report(progress.file, 100.0 * double(written) / double(entry.size));
            report(progress.overall, 100.0 * double(doneBefore + written) / double(total));
        }
    }
    // A nonzero result, such as a CRC mismatch, marks the entry as damaged, and the temporary file
    // is dropped.
    if (zip_fclose(file) != 0) {
        out.cancelWriting();
        fail(damaged);
    }
    // commit() moves the completed temporary file onto the target name.
    if (!out.commit())
        fail(cannotWrite(target));
    report(progress.file, 100);

    if (entry.modified > 0) {
        QFile stamp(target);
        // QFile::setFileTime works only on an open file, so the file is opened read-only just for
        // the timestamp.
        if (stamp.open(QIODevice::ReadOnly))
            stamp.setFileTime(QDateTime::fromSecsSinceEpoch(entry.modified),
                              QFileDevice::FileModificationTime);
    }
    // Write bits are cleared last, after the data and timestamp are in place.
    if (entry.readOnly)
        QFile::setPermissions(target, QFile::permissions(target) & ~kWriteBits);
}
