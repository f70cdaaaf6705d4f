#include "core/BackupArchive.h"

#include "common/AnsiCodec.h"
#include "common/AppError.h"
#include "common/FileSystem.h"
#include "common/MessageText.h"
#include "common/TextTableRegistry.h"
#include "common/WriterLock.h"
#include "core/ArchiveWriter.h"
#include "core/BackupRestore.h"
#include "core/DeflatePool.h"
#include "core/ExportJournal.h"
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
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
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
// (FAT), OS/2 HPFS, NTFS (10 in PKWARE's numbering, 11 as Info-ZIP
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

// Files to store: every regular file below folder, relative, in UTF-8,
// sorted. Symbolic links are left out, so nothing outside the folder is
// read. The names lie one after the other in one block, each ended by a
// NUL: a few bytes per file where a list of strings costs about a hundred.
struct FileNames {
    QByteArray bytes;
    std::vector<quint32> starts; // in the order of the names

    qsizetype size() const { return qsizetype(starts.size()); }
    QByteArray name(qsizetype i) const {
        const char* at = bytes.constData() + starts[size_t(i)];
        return QByteArray::fromRawData(at, qsizetype(strlen(at)));
    }
};

// The count found so far goes to the reporter.
FileNames filesBelow(const QString& folder, const QStringList& archivePaths, BackupRestore::Reporter& found) {
    FileNames files;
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
        const QByteArray name = base.relativeFilePath(path).toUtf8();
        if (files.bytes.size() + name.size() + 1 > qsizetype(std::numeric_limits<quint32>::max()))
            throw BackupError("ErrorCannotRead", {native(folder)});
        files.starts.push_back(quint32(files.bytes.size()));
        files.bytes.append(name).append('\0');
        found.report(files.size(), 0);
    }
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

// Writes the archive of folder into file; failures name shownAs. Files are
// read and deflated ahead on several threads and each entry is written as
// soon as it is ready: what stays until the end is the central directory.
void writeArchive(const QString& file, const QString& shownAs, const QString& folder, const QString& password,
                  const BackupArchive::Progress& progress, const QStringList& excluded) {
    const QString archivePath = file;
    BackupRestore::Reporter scanning(progress, BackupArchive::Phase::Scanning, false);
    scanning.report(0, 0, true);
    const FileNames files = filesBelow(folder, excluded, scanning);
    const qsizetype count = files.size();
    if (count == 0) {
        report(progress.overall, 0);
        if (!FileSystem::writeWholeFile(archivePath, kEmptyArchive))
            throw BackupError("ErrorCannotCreate", {native(shownAs)});
        report(progress.overall, 100);
        return;
    }

    const BackupError cannotCreate("ErrorCannotCreate", {native(shownAs)});
    BackupRestore::Reporter preparing(progress, BackupArchive::Phase::Preparing, false);
    preparing.report(0, count);
    ArchiveWriter writer(archivePath, password.toUtf8());
    if (!writer.isOpen())
        throw cannotCreate;
    writer.reserve(count);
    preparing.report(count, count);
    try {
        const QByteArray base = QFile::encodeName(QDir(folder).absolutePath()) + '/';
        // Deflating is the work: spread it over the cores, the entries are
        // encrypted and written in order.
        DeflatePool pool(
            count, [&](qsizetype i) { return base + files.name(i); },
            count < 32 ? 1 : std::clamp(QThread::idealThreadCount(), 1, 8));
        BackupRestore::Reporter counter(progress, BackupArchive::Phase::Writing, false);
        report(progress.overall, 0);
        qint64 shownPermille = 0;
        for (qsizetype i = 0; i < count; ++i) {
            const DeflatePool::Item& item = pool.wait(i);
            if (item.error)
                throw BackupError("ErrorCannotRead", {native(QFile::decodeName(base + files.name(i)))});
            report(progress.file, 0);
            const ArchiveWriter::Entry entry{files.name(i), &item.data,    item.crc,
                                             item.size,     item.modified, kUnixRegular | (item.mode & 0777)};
            if (!writer.add(entry, [&](double written) { report(progress.file, 100.0 * written); }))
                throw cannotCreate;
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
            throw cannotCreate;
    } catch (...) {
        ::unlink(localName(archivePath).constData()); // leaves no archive behind
        throw;
    }
}

} // namespace

void BackupArchive::write(const QString& archivePath, const QString& folder, const QString& password,
                          const Progress& progress) {
    // Written beside and put in place whole: a failure keeps an archive of that name.
    const QString temporary = archivePath + QStringLiteral(".partial");
    try {
        writeArchive(temporary, archivePath, folder, password, progress, {archivePath, temporary});
    } catch (...) {
        BackupRestore::removeTree(temporary);
        throw;
    }
    if (::rename(localName(temporary).constData(), localName(archivePath).constData()) != 0) {
        BackupRestore::removeTree(temporary);
        throw BackupError("ErrorCannotCreate", {native(archivePath)});
    }
}

void BackupArchive::writePair(const QString& base, const QString& dataFolder, const QString& documentsFolder,
                              const QString& password, const Progress& progress) {
    {
        // An export ended between its puts is finished first: until then its
        // temporary files may hold the only copy of a half.
        WriterLock lock;
        lock.require();
        ExportJournal::recover(dataFolder);
    }
    QList<ExportJournal::Half> halves;
    QStringList excluded;
    for (const QString& target : {base + QStringLiteral(".tsa"), base + QStringLiteral(".tsd")}) {
        const QFileInfo info(target);
        // Refused before anything is written: a folder cannot be replaced by a file.
        if (info.isDir() && !info.isSymLink())
            throw BackupError("ErrorCannotCreate", {native(target)});
        const QString temporary =
            info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".partial");
        halves.append({temporary, target});
        excluded << target << temporary;
    }
    // Leftovers of an earlier export, settled above.
    for (const ExportJournal::Half& half : halves) {
        BackupRestore::removeTree(half.temporary);
        BackupRestore::removeTree(half.temporary + QStringLiteral(".old"));
    }
    try {
        const QString folders[] = {dataFolder, documentsFolder};
        for (qsizetype i = 0; i < halves.size(); ++i) {
            const ExportJournal::Half& half = halves.at(i);
            writeArchive(half.temporary, half.target, folders[i], password, progress, excluded);
            // On disk before it replaces a backup that is.
            BackupRestore::Reporter(progress, Phase::Finishing, false).report(0, 0, true);
            if (!FileSystem::syncFile(half.temporary))
                throw BackupError("ErrorCannotCreate", {native(half.target)});
        }
    } catch (...) {
        for (const ExportJournal::Half& half : halves)
            BackupRestore::removeTree(half.temporary);
        throw;
    }
    WriterLock lock;
    if (!lock.held()) {
        for (const ExportJournal::Half& half : halves)
            BackupRestore::removeTree(half.temporary);
        lock.require();
    }
    // Another copy's export may have been ended meanwhile: its journal is
    // finished before this one takes its place.
    ExportJournal::recover(dataFolder);
    QString failed;
    switch (ExportJournal::putAll(dataFolder, halves, &failed)) {
    case ExportJournal::Outcome::Put:
        return;
    case ExportJournal::Outcome::RolledBack:
        throw BackupError("ErrorCannotCreate", {native(failed)});
    case ExportJournal::Outcome::Stuck:
        // Nothing is deleted: the journal finishes the puts later.
        throw BackupError("ErrorExportInterrupted",
                          {native(failed.isEmpty() ? halves.first().target : failed),
                           native(ExportJournal::journalPath(dataFolder))});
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
    {"FormExportImport", "ErrorExportInterrupted",
     "Přerušený export zálohy nelze dokončit: soubor \"%1\" nelze nahradit. Nic nebylo smazáno; záznam "
     "\"%2\" "
     "zůstává a program export dokončí při příštím spuštění nebo před dalším exportem.",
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

QString fill(const QString& text, const QStringList& args) {
    return MessageText::fill(text, args);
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
