// Restoring a backup archive from arbitrary bytes through the public calls
// only: the archive is refused with AppError or read, and whatever is read
// stays below the target folder under the names it announced, each file of
// its declared size. The seeds include archives of other ZIP tools and ones
// that lie about their entries (sizes, shared data, names).
#include "common/AppError.h"
#include "common/Folders.h"
#include "core/BackupArchive.h"
#include "core/BackupRestore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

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
    QDir(work.path() + QStringLiteral("/target")).removeRecursively();
    QDir().mkpath(target);
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QSet<QString> names;
    try {
        BackupArchive reader(archive, QStringLiteral("tamblorquesh"));
        for (const QString& name : reader.entryNames()) {
            // Every name the reader accepted is safe as it stands.
            if (BackupArchive::safeRelativePath(name) != name)
                __builtin_trap();
            names.insert(name);
        }
        reader.extractTo(target + QLatin1Char('/'));
        // A restored file holds what its entry declared, no byte more.
        for (qsizetype i = 0; i < reader.count(); ++i) {
            const BackupArchive::Entry entry = reader.entry(i);
            if (!entry.isFolder() && QFileInfo(target + QLatin1Char('/') + entry.path).size() != entry.size)
                __builtin_trap();
        }
    } catch (const AppError&) {
        // Refused archives and failed entries are reported, not crashed on.
    }
    // The folder a restore replaced is deleted on a thread of its own.
    BackupRestore::finishRemovals();
    // Nothing was written beside the target folder.
    if (QDir(work.path() + QStringLiteral("/target"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) !=
        QStringList{QStringLiteral("restored")})
        __builtin_trap();
    // Only announced entries were written inside it.
    QDirIterator it(target, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = QDir(target).relativeFilePath(it.filePath());
        if (it.fileInfo().isSymLink())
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
