#include "common/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool removeEntry(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    bool ok = true;
    const QFileInfoList children =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& child : children)
        ok = removeEntry(child.absoluteFilePath()) && ok;
    return QDir().rmdir(path) && ok;
}

} // namespace

bool DeleteFolderTree(const QString& path) {
    if (path.isEmpty() || QDir::isRelativePath(path))
        return false;
    QString target = QDir::cleanPath(path);
    if (target == QLatin1String("/"))
        return false;
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink())
        return false;
    removeEntry(target);
    const QFileInfo after(target);
    return !after.exists() && !after.isSymLink();
}
