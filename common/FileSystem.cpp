#include "common/FileSystem.h"
#include "common/FileNameCodec.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray local(const QString& path) {
    return QFile::encodeName(path);
}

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

// Deletes everything inside the open folder dirFd, then closes it.
bool removeInside(int dirFd) {
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return false;
    }
    bool ok = true;
    while (dirent* item = ::readdir(dir)) {
        const char* name = item->d_name;
        if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
            continue;
        bool isDir = item->d_type == DT_DIR;
        if (item->d_type == DT_UNKNOWN) {
            struct stat st;
            isDir = ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        if (isDir) {
            // O_NOFOLLOW: a link swapped in meanwhile is not entered.
            const int child = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0 || !removeInside(child) || ::unlinkat(dirFd, name, AT_REMOVEDIR) != 0)
                ok = false;
        } else if (::unlinkat(dirFd, name, 0) != 0) {
            ok = false;
        }
    }
    ::closedir(dir);
    return ok;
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

namespace FileSystem {

bool writeAll(int fd, const char* data, qint64 length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, size_t(length));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        length -= written;
    }
    return true;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    const QByteArray name = local(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Private whatever the umask, or the mode of a file written over.
    bool ok =
        ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes.constData(), bytes.size()) && ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool syncFolder(const QString& folder) {
    const int fd = ::open(local(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool syncFile(const QString& path) {
    const int fd = ::open(local(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok && syncFolder(QFileInfo(path).path());
}

bool removeTree(const QString& path) {
    const QByteArray name = FileNameCodec::encode(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlink(name.constData()) == 0;
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool emptied = removeInside(fd);
    return ::rmdir(name.constData()) == 0 && emptied;
}

} // namespace FileSystem
