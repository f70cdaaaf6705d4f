#include "common/FileSystem.h"
#include "common/FileMessages.h"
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

std::function<int(const QString&)> g_writeFault;

// Deletes everything inside the open folder dirFd, then closes it; error
// keeps the first system error met.
bool removeInside(int dirFd, int& error) {
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        error = errno;
        ::close(dirFd);
        return false;
    }
    bool ok = true;
    const auto failed = [&] {
        if (ok)
            error = errno;
        ok = false;
    };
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
            if (child < 0) {
                failed();
            } else {
                int inner = 0;
                if (!removeInside(child, inner)) {
                    errno = inner;
                    failed();
                } else if (::unlinkat(dirFd, name, AT_REMOVEDIR) != 0) {
                    failed();
                }
            }
        } else if (::unlinkat(dirFd, name, 0) != 0) {
            failed();
        }
    }
    ::closedir(dir);
    return ok;
}
} // namespace

Status DeleteFolderTree(const QString& path) {
    if (path.isEmpty() || QDir::isRelativePath(path))
        return FileMessages::notDeleted(path, EINVAL);
    QString target = QDir::cleanPath(path);
    if (target == QLatin1String("/"))
        return FileMessages::notDeleted(path, EINVAL);
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink())
        return FileMessages::notDeleted(path, ENOENT);
    // What stays is named by the folder given, with the first error met.
    if (const Status removed = FileSystem::removeTree(target); !removed)
        return FileMessages::notDeleted(path, removed.failure().systemError());
    return {};
}

namespace FileSystem {

Status writeAll(int fd, const char* data, qint64 length, const QString& path) {
    if (const int fault = writeFault(path))
        return FileMessages::notWritten(path, fault);
    while (length > 0) {
        const ssize_t written = ::write(fd, data, size_t(length));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return FileMessages::notWritten(path, errno);
        }
        data += written;
        length -= written;
    }
    return {};
}

Status writeWholeFile(const QString& path, const QByteArray& bytes) {
    if (const int fault = writeFault(path))
        return FileMessages::notWritten(path, fault);
    const QByteArray name = local(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return FileMessages::notWritten(path, errno);
    // Private whatever the umask, or the mode of a file written over.
    Status written = ::fchmod(fd, 0600) == 0 ? writeAll(fd, bytes.constData(), bytes.size(), path)
                                             : Status(FileMessages::notWritten(path, errno));
    if (written && ::fdatasync(fd) != 0)
        written = FileMessages::notWritten(path, errno);
    if (::close(fd) != 0 && written)
        written = FileMessages::notWritten(path, errno);
    return written;
}

Status syncFolder(const QString& folder) {
    const int fd = ::open(local(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FileMessages::notWritten(folder, errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0)
        return FileMessages::notWritten(folder, error);
    return {};
}

Status syncFile(const QString& path) {
    const int fd = ::open(local(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FileMessages::notWritten(path, errno);
    Status synced = ::fdatasync(fd) == 0 ? Status() : Status(FileMessages::notWritten(path, errno));
    if (::close(fd) != 0 && synced)
        synced = FileMessages::notWritten(path, errno);
    if (!synced)
        return synced;
    return syncFolder(QFileInfo(path).path());
}

Status removeTree(const QString& path) {
    const QByteArray name = FileNameCodec::encode(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0) {
        if (errno == ENOENT)
            return {};
        return FileMessages::notDeleted(path, errno);
    }
    if (!S_ISDIR(st.st_mode)) {
        if (::unlink(name.constData()) != 0)
            return FileMessages::notDeleted(path, errno);
        return {};
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return FileMessages::notDeleted(path, errno);
    int error = 0;
    const bool emptied = removeInside(fd, error);
    if (::rmdir(name.constData()) != 0)
        return FileMessages::notDeleted(path, emptied ? errno : error);
    return {};
}

void setWriteFault(std::function<int(const QString& path)> fault) {
    g_writeFault = std::move(fault);
}

int writeFault(const QString& path) {
    return g_writeFault ? g_writeFault(path) : 0;
}

} // namespace FileSystem
