#include "common/BoundedFile.h"

#include "common/ErrorTexts.h"
#include "common/FileNameCodec.h"
#include "common/LanguageFile.h"
#include "common/Notices.h"
#include "common/TextTableRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr FailureKind kTooLarge{"FileTooLarge"};

const TextEntry kTexts[] = {
    {"Dialogs", kTooLarge.key(),
     "Soubor %1 je větší než 1 MB, a proto nebyl načten. Program použije výchozí hodnoty a tento soubor "
     "nezmění.",
     "", TextProperty::Held},
    {"Dialogs", "FileTooLargeTitle", "Příliš velký soubor", "", TextProperty::Held},
};

qint64 nanoseconds(const timespec& t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

namespace BoundedFile {

namespace {

Failure notRead(const QString& path, int error) {
    return ErrorTexts::failure(ErrorTexts::FileNotRead, {QDir::toNativeSeparators(path)}, error);
}

// Opens a regular file for blocking reads; any other kind of file is
// unreadable. size: its size when opened.
Result<int> openRegular(const QString& path, qint64& size, int extraFlags) {
    // Non-blocking, so that opening a named pipe returns at once instead of
    // waiting for a writer; the file type is then checked on what was
    // opened, not on a name that may change in between.
    const QByteArray name = extraFlags & O_NOFOLLOW ? FileNameCodec::encode(path) : QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extraFlags);
    if (fd < 0)
        return notRead(path, errno == ENOTDIR ? ENOENT : errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A folder, a pipe or a device is not read as a file.
        const int error = st.st_mode == 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        ::close(fd);
        return notRead(path, error);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        const int error = errno;
        ::close(fd);
        return notRead(path, error);
    }
    size = qint64(st.st_size);
    return fd;
}

Failure tooLarge(const QString& path) {
    // Larger than the program reads, which no system error tells.
    return Failure(kTexts, kTooLarge, {QDir::toNativeSeparators(path)});
}

} // namespace

bool isMissing(const Failure& failure) {
    return failure.is(ErrorTexts::FileNotRead) && failure.systemError() == ENOENT;
}

bool isTooLarge(const Failure& failure) {
    return failure.is(kTooLarge);
}

namespace {

Result<QByteArray> readBounded(const QString& path, qint64 limit, int extraFlags) {
    qint64 size = 0;
    const Result<int> opened = openRegular(path, size, extraFlags);
    if (!opened)
        return opened.failure();
    const int fd = *opened;
    // The size is checked first, then the read is bounded too: the file may
    // grow in between, and no more than one byte past the limit is read.
    if (size > limit) {
        ::close(fd);
        return tooLarge(path);
    }
    QByteArray bytes(size + 1, Qt::Uninitialized);
    qint64 used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > limit)
                break;
            bytes.resize(std::min<qint64>(bytes.size() * 2 + 4096, limit + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return notRead(path, error);
        }
        if (got == 0)
            break;
        used += got;
    }
    ::close(fd);
    if (used > limit)
        return tooLarge(path);
    bytes.truncate(used);
    return bytes;
}

} // namespace

Result<QByteArray> read(const QString& path, qint64 limit) {
    return readBounded(path, limit, 0);
}

Result<QByteArray> readOwn(const QString& path, qint64 limit) {
    return readBounded(path, limit, O_NOFOLLOW);
}

Stamp stamp(const QString& path) {
    Stamp s;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.mode = quint32(st.st_mode);
    s.size = qint64(st.st_size);
    s.modifiedNs = nanoseconds(st.st_mtim);
    s.changedNs = nanoseconds(st.st_ctim);
    return s;
}

qint64 nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

void reportTooLarge(const QString& path, const Stamp& stamp) {
    static QSet<QString> reported;
    const QString key = path + QLatin1Char('|') + QString::number(stamp.inode) + QLatin1Char('|') +
                        QString::number(stamp.size) + QLatin1Char('|') + QString::number(stamp.modifiedNs);
    if (reported.contains(key))
        return;
    // Marked before the box: reading the texts may meet the same file.
    reported.insert(key);
    const LanguageFile language = LanguageFile::current();
    Notices::warn(entryText(kTexts[1], language),
                  entryText(kTexts[0], language).arg(QDir::toNativeSeparators(path)));
}

TextTable texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("BoundedFile", &BoundedFile::texts);

} // namespace BoundedFile
