/*
 * Performs file work in which every step is checked: writes that continue past short and
 * interrupted writes and then sync, folder listings read by their raw bytes, and the deletion of
 * whole trees through descriptors. Paths reach the system through FileNameCodec::encode, and names
 * come back through decode, so a name that is not UTF-8 survives the round trip. Tree removal
 * opens each folder relative to its parent with O_NOFOLLOW and empties it before removing it, and
 * it keeps the first failure in a Left. Two process-wide seams, g_removeFault and g_writeFault,
 * let tests fail a removal or a write with a chosen errno.
 */
#include "common/FileSystem.h"
#include "common/ErrorTexts.h"
#include "common/FileMessages.h"
#include "common/FileNameCodec.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set by setRemoveFault and asked by unlinkEntry before each unlink, with the entry's decoded
// path.
std::function<int(const QString&)> g_removeFault;

QByteArray local(const QString& path) {
    return FileNameCodec::encode(path);
}

// The first thing a removal could not remove, whether it is a folder, and
// the system error met.
struct Left {
    // Empty while nothing has been noted; removeTreeAt reads an empty path as complete success.
    QByteArray path;
    bool folder = false;
    int error = 0;

    // Only the first call counts. removeInside recurses into a folder before it unlinks that
    // folder, so the first note is the deepest thing left, a stuck file rather than the folders
    // above it that then fail with ENOTEMPTY.
    void note(const QByteArray& at, bool isFolder, int why) {
        if (path.isEmpty()) {
            path = at;
            folder = isFolder;
            error = why;
        }
    }
};

Failure notRemoved(const QString& path, bool folder, int error) {
    return folder ? FileMessages::folderNotDeleted(path, error) : FileMessages::notDeleted(path, error);
}

// unlinkat through the test seam; false, errno set, when it failed.
bool unlinkEntry(int dirFd, const char* name, const QByteArray& path, int flags) {
    // The seam is asked before the real call, so a fault leaves the entry in place, as a refused
    // unlinkat would.
    if (g_removeFault) {
        if (const int error = g_removeFault(FileNameCodec::decode(path))) {
            errno = error;
            return false;
        }
    }
    return ::unlinkat(dirFd, name, flags) == 0;
}

std::function<int(const QString&)> g_writeFault;

// Deletes everything inside the open folder dirFd (at path), then closes
// it; what stays is noted in left.
void removeInside(int dirFd, const QByteArray& path, Left& left) {
    // On success the DIR owns dirFd, and closedir below closes it; on failure the descriptor is
    // closed by hand.
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        left.note(path, true, errno);
        ::close(dirFd);
        return;
    }
    // POSIX leaves open whether a listing returns every entry once others
    // are removed under it: a pass that removed something without failing
    // is followed by another, which normally finds the folder empty.
    for (bool again = true; again;) {
        bool removed = false;
        bool failed = false;
        const auto stays = [&](const QByteArray& at, bool isFolder) {
            left.note(at, isFolder, errno);
            failed = true;
        };
        for (;;) {
            // errno is cleared before each readdir, so a null return with errno still 0 is the end
            // of the listing and anything else is a read error.
            errno = 0;
            const dirent* item = ::readdir(dir);
            if (!item) {
                if (errno != 0)
                    stays(path, true);
                break;
            }
            const char* name = item->d_name;
            if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
                continue;
            const QByteArray child = path + '/' + name;
            bool isDir = item->d_type == DT_DIR;
            // Some file systems give DT_UNKNOWN; fstatat without following links then decides, and
            // a failed fstatat counts the entry as no folder.
            if (item->d_type == DT_UNKNOWN) {
                struct stat st;
                isDir = ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
            }
            if (isDir) {
                // O_NOFOLLOW: a link swapped in meanwhile is not entered.
                const int inner = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                // A folder that cannot be opened is left whole: its contents cannot be reached, so
                // its own unlink is not tried.
                if (inner < 0) {
                    stays(child, true);
                    continue;
                }
                // The recursion closes inner itself. A failure inside is noted before this
                // folder's own unlink, which then fails as well.
                removeInside(inner, child, left);
            }
            if (unlinkEntry(dirFd, name, child, isDir ? AT_REMOVEDIR : 0))
                removed = true;
            else
                stays(child, isDir);
        }
        // A pass that met any failure is not repeated, because the same entries would fail again.
        // A pass that removed nothing ends the loop too.
        again = removed && !failed;
        if (again)
            ::rewinddir(dir);
    }
    ::closedir(dir);
}

} // namespace

// The checks run on the cleaned path, so a spelling such as "/a/.." that cleans to "/" is refused
// with EINVAL like the root itself.
Status DeleteFolderTree(const QString& path) {
    if (path.isEmpty() || QDir::isRelativePath(path))
        return FileMessages::notDeleted(path, EINVAL);
    const QString target = QDir::cleanPath(path);
    if (target == QLatin1String("/"))
        return FileMessages::notDeleted(path, EINVAL);
    struct stat st;
    // lstat counts a link at the path as present. Where nothing is there, its error (typically
    // ENOENT) is returned, instead of the success removeTree gives a missing path.
    if (::lstat(local(target).constData(), &st) != 0)
        return FileMessages::notDeleted(path, errno);
    return FileSystem::removeTree(target);
}

namespace FileSystem {

Status writeAll(int fd, const char* data, qint64 length, const QString& path) {
    // The seam is asked once, before any byte goes out. With length 10 and 4 bytes written, the
    // next call gets data+4 and length 6; EINTR repeats the same call.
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

Status syncData(int fd, const QString& path) {
    if (::fdatasync(fd) != 0)
        return FileMessages::notWritten(path, errno);
    return {};
}

Status writeWholeFile(const QString& path, const QByteArray& bytes) {
    if (const int fault = writeFault(path))
        return FileMessages::notWritten(path, fault);
    const QByteArray name = local(path);
    // O_TRUNC empties an existing file in place. The 0600 here applies only to a new file and is
    // narrowed by the umask; the fchmod below sets it for both cases.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return FileMessages::notWritten(path, errno);
    // Private whatever the umask, or the mode of a file written over.
    Status written = ::fchmod(fd, 0600) == 0 ? writeAll(fd, bytes.constData(), bytes.size(), path)
                                             : Status(FileMessages::notWritten(path, errno));
    // The steps run in the order write, sync, close, and each later step runs or reports only
    // while all earlier ones succeeded. The first failure is the one returned, and the descriptor
    // is closed in every case.
    if (written)
        written = syncData(fd, path);
    if (::close(fd) != 0 && written)
        written = FileMessages::notWritten(path, errno);
    return written;
}

Status syncFolder(const QString& folder) {
    const int fd = ::open(local(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FileMessages::notWritten(folder, errno);
    const int synced = ::fsync(fd);
    // Saved before close, which may overwrite errno.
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
    Status synced = syncData(fd, path);
    if (::close(fd) != 0 && synced)
        synced = FileMessages::notWritten(path, errno);
    if (!synced)
        return synced;
    // The file's data first, then the folder that holds it, e.g. /a/b.txt and then /a, so that a
    // new entry lasts as well.
    return syncFolder(QFileInfo(path).path());
}

Result<QStringList> entryNames(const QString& folder) {
    DIR* dir = ::opendir(local(folder).constData());
    if (!dir)
        return ErrorTexts::failure(ErrorTexts::FileNotRead, {folder}, errno);
    QStringList names;
    for (;;) {
        errno = 0;
        const dirent* item = ::readdir(dir);
        if (!item)
            break;
        const char* name = item->d_name;
        if (qstrcmp(name, ".") != 0 && qstrcmp(name, "..") != 0)
            names.append(FileNameCodec::decode(QByteArray(name)));
    }
    // Read before closedir, which may set errno itself; a read error discards the partial listing.
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        return ErrorTexts::failure(ErrorTexts::FileNotRead, {folder}, error);
    return names;
}

Result<std::vector<FolderEntry>> entriesAt(int folderFd, const QString& folder) {
    // A descriptor of its own: closedir closes it, and the listing starts
    // at the first entry whatever an earlier one read.
    const int own = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = own < 0 ? nullptr : ::fdopendir(own);
    if (!dir) {
        const int error = errno;
        if (own >= 0)
            ::close(own);
        return ErrorTexts::failure(ErrorTexts::FileNotRead, {folder}, error);
    }
    std::vector<FolderEntry> entries;
    for (;;) {
        errno = 0;
        const dirent* item = ::readdir(dir);
        if (!item)
            break;
        const char* name = item->d_name;
        if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
            continue;
        // When the file system gives no type, fstatat without following links fills it in. A
        // failed fstatat, or a kind other than a link, folder or regular file, ends as
        // EntryKind::Other.
        unsigned char type = item->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(own, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISLNK(st.st_mode)   ? DT_LNK
                       : S_ISDIR(st.st_mode) ? DT_DIR
                       : S_ISREG(st.st_mode) ? DT_REG
                                             : DT_UNKNOWN;
        }
        const EntryKind kind = type == DT_LNK   ? EntryKind::Link
                               : type == DT_DIR ? EntryKind::Folder
                               : type == DT_REG ? EntryKind::File
                                                : EntryKind::Other;
        entries.push_back({FileNameCodec::decode(QByteArray(name)), kind});
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        return ErrorTexts::failure(ErrorTexts::FileNotRead, {folder}, error);
    return entries;
}

Status removeTreeAt(int folderFd, const QString& name, const QString& path) {
    const QByteArray entry = local(name);
    const QByteArray shown = local(path);
    struct stat st;
    // The entry itself is examined and not its target. A missing entry is success, a link or file
    // is unlinked directly, and a folder is emptied through a descriptor opened relative to
    // folderFd.
    if (::fstatat(folderFd, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return {};
        return FileMessages::notDeleted(path, errno);
    }
    Left left;
    if (S_ISDIR(st.st_mode)) {
        const int fd = ::openat(folderFd, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return FileMessages::folderNotDeleted(path, errno);
        removeInside(fd, shown, left);
    }
    // Runs even when the contents were not all removed; the failure it then meets is noted only if
    // nothing deeper was.
    if (!unlinkEntry(folderFd, entry.constData(), shown, S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0))
        left.note(shown, S_ISDIR(st.st_mode), errno);
    if (left.path.isEmpty())
        return {};
    // The root by the caller's own text; anything below it by its bytes.
    return notRemoved(left.path == shown ? path : FileNameCodec::decode(left.path), left.folder, left.error);
}

Status removeTree(const QString& path) {
    // Resolved from the current directory, with the same path serving as the name and as the text
    // of a failure.
    return removeTreeAt(AT_FDCWD, path, path);
}

void setRemoveFault(std::function<int(const QString& path)> fault) {
    g_removeFault = std::move(fault);
}

// The bits are only added: a former mask of 002 becomes 022, while 022 and 077 stay as they are.
void restrictUmask() {
    // umask() only sets and returns the former mask: read it by setting one.
    const mode_t former = ::umask(S_IWGRP | S_IWOTH);
    ::umask(former | S_IWGRP | S_IWOTH);
}

void setWriteFault(std::function<int(const QString& path)> fault) {
    g_writeFault = std::move(fault);
}

int writeFault(const QString& path) {
    return g_writeFault ? g_writeFault(path) : 0;
}

} // namespace FileSystem
