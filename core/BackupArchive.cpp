#include "core/BackupArchive.h"

#include "common/AnsiCodec.h"
#include "common/AppError.h"
#include "common/TextTableRegistry.h"
#include "core/BackupRestore.h"
#include "core/DeflatePool.h"
#include "core/ZipLayout.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <zip.h>

namespace {

constexpr zip_uint32_t kDosReadOnly = 0x01;
constexpr zip_uint32_t kUnixTypeMask = 0170000;
constexpr zip_uint32_t kUnixRegular = 0100000;
constexpr zip_uint32_t kUnixFolder = 0040000;
constexpr zip_uint32_t kUnixOwnerWrite = 0200;
// No file is that large; a larger declared size is damage, and the space a
// restore needs is summed without overflowing.
constexpr zip_uint64_t kLargestEntry = zip_uint64_t(1) << 40;
constexpr quint16 kUtf8Name = 0x0800;

// Whether the "version made by" system is one of Windows tools: MS-DOS
// (FAT), OS/2 HPFS, NTFS (10 in the ZIP specification, 11 as Info-ZIP
// writes it) or VFAT.
bool writtenOnWindows(quint8 system) {
    return system == 0 || system == 6 || system == 10 || system == 11 || system == 14;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QByteArray localName(const QString& path) {
    return QFile::encodeName(path);
}

void report(const std::function<void(double)>& to, double percent) {
    if (to)
        to(std::clamp(percent, 0.0, 100.0));
}

// Files to store: every regular file below folder, relative, sorted.
// Symbolic links are left out, so nothing outside the folder is read. The
// count found so far goes to the reporter.
QStringList filesBelow(const QString& folder, const QStringList& archivePaths,
                       BackupRestore::Reporter& found) {
    QStringList files;
    if (!QFileInfo(folder).isDir())
        return files;
    QSet<QString> archives;
    QSet<QString> names;
    for (const QString& path : archivePaths) {
        names.insert(QFileInfo(path).fileName());
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty())
            archives.insert(canonical);
    }
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Only a file of an archive's name can be one (resolving every path would be slow).
        if (names.contains(it.fileName()) && archives.contains(QFileInfo(path).canonicalFilePath()))
            continue;
        files.append(base.relativeFilePath(path));
        found.report(files.size(), 0);
    }
    // Hundreds of thousands of names take a while to sort: the window is
    // repainted meanwhile.
    qint64 comparisons = 0;
    std::sort(files.begin(), files.end(), [&](const QString& a, const QString& b) {
        if (++comparisons % 4096 == 0)
            found.report(files.size(), 0);
        return a < b;
    });
    return files;
}

// What a write needs while libzip runs the sources.
struct WriteState {
    const BackupArchive::Progress* progress;
    QString failedFile;
    BackupRestore::Reporter* files;
    qint64 done;
    qint64 total;
    const QStringList* paths = nullptr;
    DeflatePool* pool = nullptr;
};

// A file of the folder, deflated ahead by the pool; libzip only encrypts
// and writes it. Holds no more than its position until libzip asks.
struct FileSource {
    WriteState* state;
    qsizetype position;
    time_t modified;
    const DeflatePool::Item* item = nullptr;
    qint64 done = 0;
    // Kept from the first request: libzip asks again after the data is gone.
    bool known = false;
    quint32 crc = 0;
    qint64 size = 0;
    qint64 packed = 0;
    zip_error_t error;
};

// Waits for the file's deflated data; false (error set) when it could not be read.
bool fetch(FileSource* source) {
    if (!source->item)
        source->item = &source->state->pool->wait(source->position);
    if (source->item->error) {
        source->state->failedFile = source->state->paths->at(source->position);
        zip_error_set(&source->error, ZIP_ER_READ, source->item->error);
        return false;
    }
    if (!source->known) {
        source->known = true;
        source->crc = source->item->crc;
        source->size = source->item->size;
        source->packed = source->item->data.size();
    }
    return true;
}

zip_int64_t fileSourceCallback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<FileSource*>(userdata);
    try {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            if (!fetch(source))
                return -1;
            source->done = 0;
            report(source->state->progress->file, 0);
            return 0;
        case ZIP_SOURCE_READ: {
            const QByteArray& bytes = source->item->data;
            const qint64 read = std::min<qint64>(qint64(length), bytes.size() - source->done);
            memcpy(data, bytes.constData() + source->done, size_t(read));
            source->done += read;
            if (source->done < bytes.size())
                report(source->state->progress->file, 100.0 * double(source->done) / double(bytes.size()));
            return read;
        }
        case ZIP_SOURCE_CLOSE:
            source->state->pool->release(source->position);
            source->item = nullptr;
            report(source->state->progress->file, 100);
            source->state->files->report(++source->state->done, source->state->total);
            return 0;
        case ZIP_SOURCE_STAT: {
            if (!source->known && !fetch(source))
                return -1;
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            // Already deflated: libzip takes the data as it is.
            stat->valid =
                ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME;
            stat->size = zip_uint64_t(source->size);
            stat->comp_size = zip_uint64_t(source->packed);
            stat->comp_method = ZIP_CM_DEFLATE;
            stat->crc = source->crc;
            stat->mtime = source->modified;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
            // What libzip's own deflate at level 9 states: version 2.0, "maximum compression".
            auto* attributes = static_cast<zip_file_attributes_t*>(data);
            attributes->valid |=
                ZIP_FILE_ATTRIBUTES_VERSION_NEEDED | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
            attributes->version_needed = 20;
            attributes->general_purpose_bit_flags = 0x0002;
            attributes->general_purpose_bit_mask = 0x0006;
            return sizeof(zip_file_attributes_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source->error, data, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&source->error);
            delete source;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                  ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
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

namespace {

// Writes the archive of folder into file; failures name shownAs.
void writeArchive(const QString& file, const QString& shownAs, const QString& folder, const QString& password,
                  const BackupArchive::Progress& progress, const QStringList& excluded) {
    const QString archivePath = file;
    BackupRestore::Reporter scanning(progress, BackupArchive::Phase::Scanning, false);
    scanning.report(0, 0, true);
    const QStringList files = filesBelow(folder, excluded, scanning);
    if (files.isEmpty()) {
        report(progress.overall, 0);
        if (!BackupRestore::writeWholeFile(archivePath, kEmptyArchive))
            throw BackupError("ErrorCannotCreate", {native(shownAs)});
        report(progress.overall, 100);
        return;
    }

    const BackupError cannotCreate("ErrorCannotCreate", {native(shownAs)});
    int openError = 0;
    zip_t* zip = zip_open(localName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!zip)
        throw cannotCreate;
    // Entries are added with their settings before libzip writes any and
    // reports its progress: a large share of the whole work.
    BackupRestore::Reporter preparing(progress, BackupArchive::Phase::Preparing, false);
    BackupRestore::Reporter counter(progress, BackupArchive::Phase::Writing, false);
    const QDir base(folder);
    QStringList paths;
    paths.reserve(files.size());
    WriteState state{&progress, {}, &counter, 0, qint64(files.size()), &paths, nullptr};
    const QByteArray secret = password.toUtf8();
    std::unique_ptr<DeflatePool> pool;
    try {
        for (qsizetype i = 0; i < files.size(); ++i) {
            preparing.report(i, files.size());
            // Not QDir::filePath: it takes a name starting with ":" for a resource.
            paths.append(base.path() + QLatin1Char('/') + files.at(i));
            struct stat st;
            if (::stat(localName(paths.at(i)).constData(), &st) != 0)
                throw BackupError("ErrorCannotRead", {native(paths.at(i))});
            auto* source = new FileSource{&state, i, st.st_mtime, nullptr, 0, false, 0, 0, 0, {}};
            zip_error_init(&source->error);
            zip_source_t* data = zip_source_function(zip, fileSourceCallback, source);
            if (!data) {
                zip_error_fini(&source->error);
                delete source;
                throw cannotCreate;
            }
            const zip_int64_t index =
                zip_file_add(zip, files.at(i).toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                zip_source_free(data);
                throw cannotCreate;
            }
            const zip_uint32_t mode = kUnixRegular | (st.st_mode & 0777);
            const zip_uint32_t attributes = (mode << 16) | ((mode & kUnixOwnerWrite) ? 0 : kDosReadOnly);
            if (zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) < 0 ||
                zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, secret.constData()) <
                    0 ||
                zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, attributes) < 0)
                throw cannotCreate;
        }
        preparing.report(files.size(), files.size());
        // Deflating is the work: spread it over the cores, libzip encrypts
        // and writes in order.
        pool = std::make_unique<DeflatePool>(
            paths, files.size() < 32 ? 1 : std::clamp(QThread::idealThreadCount(), 1, 8));
        state.pool = pool.get();
        zip_register_progress_callback_with_state(zip, 0.001, overallProgress, nullptr, &state);
        if (zip_close(zip) < 0) {
            if (!state.failedFile.isEmpty())
                throw BackupError("ErrorCannotRead", {native(state.failedFile)});
            throw cannotCreate;
        }
    } catch (...) {
        zip_discard(zip); // leaves no archive behind
        throw;
    }
}

} // namespace

void BackupArchive::write(const QString& archivePath, const QString& folder, const QString& password,
                          const Progress& progress) {
    writeArchive(archivePath, archivePath, folder, password, progress, {archivePath});
}

void BackupArchive::writePair(const QString& base, const QString& dataFolder, const QString& documentsFolder,
                              const QString& password, const Progress& progress) {
    QList<BackupRestore::Swap> swaps;
    QStringList excluded;
    for (const QString& target : {base + QStringLiteral(".tsa"), base + QStringLiteral(".tsd")}) {
        const QFileInfo info(target);
        // Refused before anything is written: a folder cannot be replaced by a file.
        if (info.isDir() && !info.isSymLink())
            throw BackupError("ErrorCannotCreate", {native(target)});
        const QString temporary =
            info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".partial");
        swaps.append({temporary, target, temporary + QStringLiteral(".old")});
        excluded << target << temporary;
    }
    try {
        const QString folders[] = {dataFolder, documentsFolder};
        for (qsizetype i = 0; i < swaps.size(); ++i) {
            const BackupRestore::Swap& swap = swaps.at(i);
            BackupRestore::removeTree(swap.temporary);
            writeArchive(swap.temporary, swap.target, folders[i], password, progress, excluded);
            // On disk before it replaces a backup that is.
            BackupRestore::Reporter(progress, Phase::Finishing, false).report(0, 0, true);
            if (!BackupRestore::syncFile(swap.temporary))
                throw BackupError("ErrorCannotCreate", {native(swap.target)});
        }
        QString failed;
        if (!BackupRestore::swapAll(swaps, &failed))
            throw BackupError("ErrorCannotCreate", {native(failed)});
    } catch (...) {
        for (const BackupRestore::Swap& swap : swaps)
            BackupRestore::removeTree(swap.temporary);
        throw;
    }
    // The former pair, if any.
    for (const BackupRestore::Swap& swap : swaps) {
        BackupRestore::removeTree(swap.temporary);
        if (swap.viaOld)
            BackupRestore::removeTree(swap.old);
    }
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

// The first name flagged as UTF-8 whose bytes are not UTF-8; libzip refuses
// a whole archive holding one as inconsistent.
std::optional<QByteArray> misflaggedName(const QString& path) {
    ZipLayout layout(path);
    if (!layout.open())
        return std::nullopt;
    ZipLayout::Record record;
    for (quint64 i = 0; i < layout.count() && layout.next(record); ++i) {
        if ((record.flags & kUtf8Name) && !AnsiCodec::isValidUtf8(record.name))
            return record.name;
    }
    return std::nullopt;
}

// Texts of every failure and progress report (section "FormExportImport").
const TextEntry kTexts[] = {
    {"FormExportImport", "ErrorCannotRead", "Soubor \"%1\" nelze přečíst.", "", TextProperty::Held},
    {"FormExportImport", "ErrorCannotCreate", "Archiv \"%1\" nelze vytvořit.", "", TextProperty::Held},
    {"FormExportImport", "ErrorNotArchive",
     "Archiv \"%1\" nelze otevřít: je poškozený, nebo to není archiv zálohy.", "", TextProperty::Held},
    {"FormExportImport", "ErrorWrongPassword", "Archiv \"%1\" nelze otevřít heslem záloh.", "",
     TextProperty::Held},
    {"FormExportImport", "ErrorUnsafeEntry",
     "Archiv \"%1\" nebyl obnoven: jeho položka \"%2\" není obyčejný soubor ani složka uvnitř cílové složky.",
     "", TextProperty::Held},
    {"FormExportImport", "ErrorNameClash",
     "Archiv \"%1\" nebyl obnoven: položka \"%2\" má stejné jméno jako jiný soubor nebo složka.", "",
     TextProperty::Held},
    {"FormExportImport", "ErrorSymbolicLink",
     "Archiv \"%1\" nebyl obnoven: v cestě položky \"%2\" stojí symbolický odkaz.", "", TextProperty::Held},
    {"FormExportImport", "ErrorDamaged", "Archiv \"%1\" nebyl obnoven: jeho položka \"%2\" je poškozená.", "",
     TextProperty::Held},
    {"FormExportImport", "ErrorPasswordOrDamaged",
     "Archiv \"%1\" nebyl obnoven: buď byl vytvořen s jiným heslem, nebo je jeho položka \"%2\" poškozená.",
     "", TextProperty::Held},
    {"FormExportImport", "ErrorEncryptionNotSupported",
     "Archiv \"%1\" nebyl obnoven: jeho položka \"%2\" je zašifrována metodou, kterou program nepodporuje. "
     "Zálohy se šifrují tradičním šifrováním ZIP.",
     "", TextProperty::Held},
    {"FormExportImport", "ErrorNoSpace",
     "Záloha nebyla obnovena: na disku se složkou \"%1\" je volných %3 MB, obnova potřebuje %2 MB. Složky "
     "zůstaly beze změny.",
     "", TextProperty::Held},
    {"FormExportImport", "ErrorRestoreWrite",
     "Záloha nebyla obnovena: soubor \"%1\" nelze zapsat. Složky zůstaly beze změny.", "",
     TextProperty::Held},
    {"FormExportImport", "ErrorRestoreFolder",
     "Záloha nebyla obnovena: složku \"%1\" nelze nahradit. Složky zůstaly beze změny.", "",
     TextProperty::Held},
    {"FormExportImport", "ErrorRestoreInterrupted",
     "Přerušenou obnovu zálohy nelze dokončit: složku \"%1\" nelze nahradit. Nic nebylo smazáno; záznam "
     "\"%2\" zůstává a program obnovu dokončí při příštím spuštění.",
     "", TextProperty::Held},
    {"FormExportImport", "ProgressChecking", "Kontrola archivu: %1 z %2 položek", "", TextProperty::Held},
    {"FormExportImport", "ProgressRestoring", "Obnova: %1 z %2 souborů", "", TextProperty::Held},
    {"FormExportImport", "ProgressFinishing", "Ukládání na disk...", "", TextProperty::Held},
    {"FormExportImport", "ProgressWriting", "Záloha: %1 z %2 souborů", "", TextProperty::Held},
    {"FormExportImport", "ProgressScanning", "Procházení složek: %1 souborů", "", TextProperty::Held},
    {"FormExportImport", "ProgressPreparing", "Příprava zálohy: %1 z %2 souborů", "", TextProperty::Held},
};

QString czechText(const char* key) {
    for (const TextEntry& entry : kTexts) {
        if (qstrcmp(entry.key, key) == 0)
            return QString::fromUtf8(entry.czech);
    }
    return QString::fromLatin1(key);
}

QString fill(QString text, const QStringList& args) {
    // One pass per argument; a value holding "%2" is not filled again.
    for (qsizetype i = args.size(); i > 0; --i)
        text.replace(QStringLiteral("%") + QString::number(i), args.at(i - 1));
    return text;
}

// How many entries the opening check tries the password on: enough that a
// wrong password passing all their check bytes (1 in 256 each) is
// practically impossible, few enough to open a large archive at once.
constexpr qsizetype kPasswordSample = 16;

} // namespace

BackupError::BackupError(const char* key, const QStringList& args)
    : AppError(fill(czechText(key), args)), m_key(key), m_args(args) {}

QString BackupError::formatted(const QString& text) const {
    return fill(text, m_args);
}

WrongPasswordError::WrongPasswordError(const QString& archive)
    : BackupError("ErrorWrongPassword", {QDir::toNativeSeparators(archive)}), m_archive(archive) {}

TextTable BackupArchive::texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("BackupArchive", &BackupArchive::texts);

BackupArchive::BackupArchive(const QString& archivePath, const QString& password, const Progress& progress)
    : m_path(archivePath), m_password(password.toUtf8()) {
    int openError = 0;
    // No consistency check here: it reads every local header, which for a
    // large archive takes long before any progress can show; every entry's
    // data and CRC are checked while it is restored.
    m_zip = zip_open(localName(archivePath).constData(), ZIP_RDONLY, &openError);
    if (!m_zip) {
        if (openError == ZIP_ER_NOENT || openError == ZIP_ER_OPEN || openError == ZIP_ER_READ)
            throw BackupError("ErrorCannotRead", {native(archivePath)});
        if (const std::optional<QByteArray> name = misflaggedName(archivePath))
            throw BackupError("ErrorDamaged", {native(archivePath), utf8Name(*name)});
        throw BackupError("ErrorNotArchive", {native(archivePath)});
    }
    try {
        if (zip_set_default_password(m_zip, m_password.constData()) < 0)
            throw BackupError("ErrorCannotRead", {native(archivePath)});
        readEntries(progress);
        checkPassword(progress);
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

QString BackupArchive::entryName(qint64 index) const {
    const char* rawName = zip_get_name(m_zip, zip_uint64_t(index), ZIP_FL_ENC_RAW);
    if (!rawName)
        throw BackupError("ErrorNotArchive", {native(m_path)});
    const QByteArray raw(rawName);
    // The strict reading converts an unflagged name from CP437, so it
    // differs from the raw bytes only for a name that is not flagged as
    // UTF-8 and holds more than ASCII. ZIP tools on Linux and macOS write
    // UTF-8 that way; names in the OEM code page (Windows) are seldom
    // valid UTF-8.
    const char* strictName = zip_get_name(m_zip, zip_uint64_t(index), ZIP_FL_ENC_STRICT);
    if ((strictName && raw == QByteArray(strictName)) || AnsiCodec::isValidUtf8(raw))
        return utf8Name(raw);
    return AnsiCodec::decodeOem(raw);
}

void BackupArchive::readEntries(const Progress& progress) {
    const QString archive = native(m_path);
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    // The file read apart from libzip, for what libzip does not check.
    ZipLayout layout(m_path);
    if (!layout.open() || layout.count() != quint64(count))
        throw BackupError("ErrorNotArchive", {archive});
    m_entries.reserve(count);
    BackupRestore::Reporter reporter(progress, Phase::Checking);
    QSet<QString> folders; // without the trailing "/"
    for (zip_int64_t index = 0; index < count; ++index) {
        reporter.report(index, count);
        const QString name = entryName(index);
        zip_stat_t stat;
        zip_stat_init(&stat);
        ZipLayout::Record record;
        const bool recordRead = layout.next(record);
        // A name flagged as UTF-8 that is not: its bytes are damaged, and
        // the file would come back under another name.
        if (recordRead && (record.flags & kUtf8Name) && !AnsiCodec::isValidUtf8(record.name))
            throw BackupError("ErrorDamaged", {archive, name});
        // A damaged central record, a local header that disagrees with it,
        // or a declared size no file can have.
        if (!recordRead || zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) < 0 ||
            !(stat.valid & ZIP_STAT_SIZE) || stat.size > kLargestEntry ||
            !(stat.valid & ZIP_STAT_COMP_SIZE) || stat.comp_size != record.compressedSize)
            throw BackupError("ErrorDamaged", {archive, name});
        // Only the encryption the backups are written with; libzip misreads
        // some others as damage.
        const zip_uint16_t encryption =
            (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) ? stat.encryption_method : ZIP_EM_UNKNOWN;
        if (encryption != ZIP_EM_NONE && encryption != ZIP_EM_TRAD_PKWARE)
            throw BackupError("ErrorEncryptionNotSupported", {archive, name});

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(m_zip, zip_uint64_t(index), 0, &system, &attributes);
        const zip_uint32_t mode = system == ZIP_OPSYS_UNIX ? attributes >> 16 : 0;
        const zip_uint32_t type = mode & kUnixTypeMask;
        // A backslash separates folders only in names a Windows tool wrote;
        // elsewhere it is a character of the file's name.
        const bool windows = writtenOnWindows(record.system);
        // The top folder itself ("./"), as libarchive's tools store it.
        if (isTopFolder(name, type == kUnixFolder, windows) && stat.size == 0)
            continue;
        const QString path = safeRelativePath(name, windows);
        const bool folder = path.endsWith(QLatin1Char('/'));
        const bool plain = type == 0 || type == (folder ? kUnixFolder : kUnixRegular);
        if (path.isEmpty() || !plain)
            throw BackupError("ErrorUnsafeEntry", {archive, name});

        const bool readOnly = (attributes & kDosReadOnly) || (type && !(mode & kUnixOwnerWrite));
        // The exact time of an extra field where there is one; libzip gives
        // the DOS time, in steps of 2 s.
        qint64 modified = (stat.valid & ZIP_STAT_MTIME) ? qint64(stat.mtime) : 0;
        qint32 modifiedNs = 0;
        if (record.exactTime) {
            modified = record.modified;
            modifiedNs = record.modifiedNs;
        }
        m_entries.append(
            {index, path, qint64(stat.size), modified, modifiedNs, readOnly, encryption != ZIP_EM_NONE});

        // The folders the entries need; files are checked against them
        // once all are read.
        QString folderPath = folder ? path.chopped(1) : parentFolder(path);
        while (!folderPath.isEmpty() && !folders.contains(folderPath)) {
            folders.insert(folderPath);
            folderPath = parentFolder(folderPath);
        }
    }
    // A file and a folder of one name, or one file twice, cannot both be
    // restored. Names that differ only in letter case are different files
    // here.
    m_filesByPath.reserve(size_t(m_entries.size()));
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!m_entries.at(i).path.endsWith(QLatin1Char('/')))
            m_filesByPath.push_back(qint32(i));
    }
    std::sort(m_filesByPath.begin(), m_filesByPath.end(),
              [this](qint32 a, qint32 b) { return m_entries.at(a).path < m_entries.at(b).path; });
    for (size_t i = 0; i < m_filesByPath.size(); ++i) {
        const QString& path = m_entries.at(m_filesByPath[i]).path;
        if (folders.contains(path) || (i > 0 && m_entries.at(m_filesByPath[i - 1]).path == path))
            throwNameClash();
    }
    // Entries that share their data, as a zip bomb's do, would write far
    // more than the archive holds.
    qint64 overlapping = -1;
    if (!layout.checkOverlaps(overlapping))
        throw BackupError("ErrorDamaged", {archive, entryName(overlapping)});
    reporter.report(count, count);
}

void BackupArchive::throwNameClash() const {
    // In the order of the archive, as the entries would be written: the
    // entry that clashes with one before it is named.
    QSet<QString> files;
    QSet<QString> folders;
    for (const Entry& entry : m_entries) {
        const QString& path = entry.path;
        QString folderPath;
        if (path.endsWith(QLatin1Char('/'))) {
            folderPath = path.chopped(1);
        } else {
            if (files.contains(path) || folders.contains(path))
                throw BackupError("ErrorNameClash", {native(m_path), path});
            files.insert(path);
            folderPath = parentFolder(path);
        }
        while (!folderPath.isEmpty() && !folders.contains(folderPath)) {
            if (files.contains(folderPath))
                throw BackupError("ErrorNameClash", {native(m_path), path});
            folders.insert(folderPath);
            folderPath = parentFolder(folderPath);
        }
    }
    throw BackupError("ErrorNameClash", {native(m_path), QString()});
}

bool BackupArchive::holdsFile(const QString& path) const {
    const auto found =
        std::lower_bound(m_filesByPath.begin(), m_filesByPath.end(), path,
                         [this](qint32 a, const QString& b) { return m_entries.at(a).path < b; });
    return found != m_filesByPath.end() && m_entries.at(*found).path == path;
}

BackupArchive::Check BackupArchive::checkEntry(const Entry& entry) const {
    // Opening an encrypted entry checks the password against its header.
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(entry.index), 0);
    if (file) {
        zip_fclose(file);
        return Check::Passes;
    }
    const int code = zip_error_code_zip(zip_get_error(m_zip));
    zip_error_clear(m_zip);
    return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD ? Check::Refused : Check::Damaged;
}

bool BackupArchive::readsWhole(const Entry& entry) const {
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(entry.index), 0);
    if (!file)
        return false;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    // Whole means its declared size exactly, with its CRC.
    qint64 total = 0;
    zip_int64_t read = -1;
    while (total <= entry.size && (read = zip_fread(file, buffer.data(), zip_uint64_t(buffer.size()))) > 0)
        total += read;
    const bool closed = zip_fclose(file) == 0;
    zip_error_clear(m_zip);
    return total == entry.size && read == 0 && closed;
}

void BackupArchive::judge(const QList<qsizetype>& positions, qsizetype failed) const {
    const QString archive = native(m_path);
    qsizetype passes = 0;
    qsizetype refused = 0;
    qsizetype firstBad = failed;
    QList<qsizetype> passing;
    for (const qsizetype position : positions) {
        const Entry& entry = m_entries.at(position);
        const Check check = checkEntry(entry);
        if (check == Check::Passes) {
            ++passes;
            // An empty entry proves nothing: its CRC matches whatever it decrypts to.
            if (entry.size > 0)
                passing.append(position);
            continue;
        }
        refused += check == Check::Refused;
        if (firstBad < 0)
            firstBad = position;
    }
    if (firstBad < 0)
        return;
    // Another entry read whole with its CRC proves the password right, and
    // the failed entry damaged. Under a wrong password nearly every entry
    // fails its check byte, and those that pass fail their CRC.
    for (qsizetype i = 0; i < std::min<qsizetype>(passing.size(), 4); ++i) {
        if (readsWhole(m_entries.at(passing.at(i))))
            throw BackupError("ErrorDamaged", {archive, m_entries.at(firstBad).path});
    }
    if (refused > 0 || !passing.isEmpty())
        throw WrongPasswordError(m_path);
    // A lone entry that passes its check byte but not its CRC: a wrong
    // password and damage look the same, so the message names both.
    if (failed >= 0)
        throw BackupError("ErrorPasswordOrDamaged", {archive, m_entries.at(failed).path});
    throw BackupError("ErrorDamaged", {archive, m_entries.at(firstBad).path});
}

void BackupArchive::checkPassword(const Progress&) {
    QList<qsizetype> files;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!m_entries.at(i).path.endsWith(QLatin1Char('/')))
            files.append(i);
    }
    const qsizetype step = std::max<qsizetype>(1, files.size() / kPasswordSample);
    QList<qsizetype> sample;
    for (qsizetype i = 0; i < files.size(); i += step)
        sample.append(files.at(i));
    judge(sample, -1);
}

void BackupArchive::failedEntry(qsizetype position, bool anyVerified) const {
    // Without encryption no password can be wrong.
    if (anyVerified || !m_entries.at(position).encrypted)
        throw BackupError("ErrorDamaged", {native(m_path), m_entries.at(position).path});
    QList<qsizetype> others;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (i != position && !m_entries.at(i).path.endsWith(QLatin1Char('/')))
            others.append(i);
    }
    judge(others, position);
    // Every other entry passes, but none could be read to prove the password.
    throw BackupError("ErrorPasswordOrDamaged", {native(m_path), m_entries.at(position).path});
}

QList<QString> BackupArchive::entryNames() const {
    QList<QString> names;
    for (const Entry& entry : m_entries)
        names.append(entry.path);
    return names;
}

void BackupArchive::extractTo(const QString& folder, const Progress& progress) {
    BackupRestore::restore({{this, folder}}, progress);
}
