// Restoring a backup archive from arbitrary bytes through the public calls
// only: the archive is refused with a failure or read, and whatever is read
// stays below the target folder under the names it announced, each file of
// its declared size. The seeds include archives of other ZIP tools and ones
// that lie about their entries (sizes, shared data, names).
#include "common/FileNameCodec.h"
#include "common/FileSystem.h"
#include "common/Folders.h"
#include "common/Result.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// Everything below folder, relative, by the bytes of the names (a name
// that is not UTF-8 as the restore keeps it); true for each link.
void listBelow(const QByteArray& folder, const QString& relative, QList<std::pair<QString, bool>>& found) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* item = ::readdir(dir)) {
        const QByteArray name(item->d_name);
        if (name == "." || name == "..")
            continue;
        const QString path =
            (relative.isEmpty() ? QString() : relative + QLatin1Char('/')) + FileNameCodec::decode(name);
        struct stat st;
        const bool link = ::lstat((folder + '/' + name).constData(), &st) == 0 && S_ISLNK(st.st_mode);
        found.append({path, link});
        if (!link && S_ISDIR(st.st_mode))
            listBelow(folder + '/' + name, path, found);
    }
    ::closedir(dir);
}

qint64 sizeOf(const QString& path) {
    struct stat st;
    return ::stat(FileNameCodec::encode(path).constData(), &st) == 0 ? qint64(st.st_size) : -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir work;
    // The writer lock lies beside the data folder: not the user's.
    static const bool folders = [] {
        Folders::setDataBaseOverride(work.path() + QStringLiteral("/data"));
        return true;
    }();
    (void)folders;
    const QString archive = work.path() + QStringLiteral("/input.tsa");
    const QString target = work.path() + QStringLiteral("/target/restored");
    // By bytes: QDir cannot delete a restored name that is not UTF-8.
    static_cast<void>(FileSystem::removeTree(work.path() + QStringLiteral("/target")));
    QDir().mkpath(target);
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QSet<QString> names;
    // Refused archives and failed entries are reported, not crashed on.
    if (Result<BackupArchive> reader = BackupArchive::open(archive, QStringLiteral("tamblorquesh"))) {
        const Result<QList<QString>> entryNames = reader->entryNames();
        for (const QString& name : entryNames ? *entryNames : QList<QString>()) {
            // Every name the reader accepted is safe as it stands.
            if (BackupArchive::safeRelativePath(name) != name)
                __builtin_trap();
            names.insert(name);
        }
        if (entryNames && reader->extractTo(target + QLatin1Char('/'))) {
            // A restored file holds what its entry declared, no byte more.
            for (qsizetype i = 0; i < reader->count(); ++i) {
                const Result<BackupArchive::Entry> entry = reader->entry(i);
                if (entry && !entry->isFolder() &&
                    sizeOf(target + QLatin1Char('/') + entry->path) != entry->size)
                    __builtin_trap();
            }
        }
    }
    // The folder a restore replaced is deleted on a thread of its own.
    BackupRestore::finishRemovals();
    // Nothing was written beside the target folder.
    if (QDir(work.path() + QStringLiteral("/target"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) !=
        QStringList{QStringLiteral("restored")})
        __builtin_trap();
    // Only announced entries were written inside it.
    QList<std::pair<QString, bool>> found;
    listBelow(FileNameCodec::encode(target), QString(), found);
    for (const auto& [relative, link] : found) {
        if (link)
            __builtin_trap();
        if (!names.contains(relative) && !names.contains(relative + QLatin1Char('/'))) {
            // A folder may come from a file's path alone.
            bool parent = false;
            for (const QString& name : names)
                parent = parent || name.startsWith(relative + QLatin1Char('/'));
            if (!parent)
                __builtin_trap();
        }
    }
    return 0;
}
