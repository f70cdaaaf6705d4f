#include "common/Folders.h"
#include "common/ErrorTexts.h"
#include "common/FileMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>

namespace {
QString g_dataBase, g_documentsBase, g_programFolder, g_desktop;

QString withSlash(QString path) {
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString standard(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location);
}
} // namespace

namespace Folders {

Result<QString> checkedFolder(const QString& base, const QString& leaf) {
    if (base.isEmpty() || QDir::isRelativePath(base))
        return ErrorTexts::failure(ErrorTexts::FolderNotAbsolute, {base});
    return withSlash(base) + leaf;
}

QString dataBase() {
    return g_dataBase.isEmpty() ? standard(QStandardPaths::GenericDataLocation) : g_dataBase;
}

QString documentsBase() {
    return g_documentsBase.isEmpty() ? standard(QStandardPaths::DocumentsLocation) : g_documentsBase;
}

QString programBase() {
    return g_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : g_programFolder;
}

Status check() {
    for (const QString& base : {dataBase(), documentsBase(), programBase()}) {
        if (const Result<QString> folder = checkedFolder(base, QString()); !folder)
            return folder.failure();
    }
    return {};
}

QString dataFolder() {
    return withSlash(dataBase()) + QStringLiteral("Tessaro/");
}

QString documentsFolder() {
    return withSlash(documentsBase()) + QStringLiteral("Tessaro/");
}

QString programFolder() {
    return withSlash(programBase());
}

Result<QString> desktopFolder() {
    return checkedFolder(g_desktop.isEmpty() ? standard(QStandardPaths::DesktopLocation) : g_desktop,
                         QString());
}

void setDataBaseOverride(const QString& base) {
    g_dataBase = base;
}
void setDocumentsBaseOverride(const QString& base) {
    g_documentsBase = base;
}
void setProgramFolderOverride(const QString& folder) {
    g_programFolder = folder;
}
void setDesktopOverride(const QString& folder) {
    g_desktop = folder;
}

namespace {

// A folder made by another process meanwhile is had; otherwise errno keeps
// mkdir's error.
bool madeMeanwhile(const QString& path) {
    const int error = errno;
    if (QFileInfo(path).isDir())
        return true;
    errno = error;
    return false;
}

// Something that is no folder stands at the path.
bool notAFolder() {
    errno = ENOTDIR;
    return false;
}

} // namespace

bool makePrivatePath(const QString& folder) {
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QFileInfo info(path);
    if (info.isDir())
        return true;
    if (info.exists() || info.isSymLink())
        return notAFolder();
    const QString parent = info.path();
    if (parent == path)
        return notAFolder();
    if (!makePrivatePath(parent))
        return false;
    // mkdir's mode with the umask can only take bits away from 0700: never
    // a folder others may write, and an existing one keeps its mode.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
        return true;
    return madeMeanwhile(path);
}

Status ensureFolder(const QString& folder) {
    // Without its closing "/", so that a file of the folder's name is found
    // standing there.
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QFileInfo info(path);
    if (info.isDir())
        return {};
    const auto notMade = [&path](int error) {
        return FileMessages::folderNotMade(QDir::toNativeSeparators(path), error);
    };
    if (info.exists() || info.isSymLink())
        return notMade(ENOTDIR);
    // The platform's base folders always exist on the original system; here
    // a fresh account may lack them, so the whole path is made, every level
    // private. The last level is the program's own: 0700 whatever the umask.
    if (!makePrivatePath(info.path()))
        return notMade(errno);
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0)
        return madeMeanwhile(path) ? Status() : Status(notMade(errno));
    if (::chmod(name.constData(), 0700) != 0)
        return notMade(errno);
    return {};
}

} // namespace Folders
