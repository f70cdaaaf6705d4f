/*
 * Walks folders with POSIX calls on raw byte paths, so names that are not UTF-8 keep their exact
 * bytes as map keys. rawTree and rawEntries start the recursion with the folder ending in '/' and
 * an empty relative path. Each level appends the name and '/', so keys come out relative to the
 * folder, such as sub/file. writeRawFile goes the other way, creating folders and a file from raw
 * bytes.
 */
#include "support/core/RawFiles.h"

#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void addRawTree(const QByteArray& folder, const QByteArray& relative, QMap<QByteArray, RawFile>& files) {
    DIR* dir = ::opendir((folder + relative).constData());
    // ASSERT in a void function only returns from it, so a folder that cannot be opened ends this
    // level without entries.
    ASSERT_NE(dir, nullptr) << (folder + relative).constData();
    while (const dirent* item = ::readdir(dir)) {
        const QByteArray name(item->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = relative + name;
        struct stat st;
        ASSERT_EQ(::lstat((folder + path).constData(), &st), 0);
        // Folders get no entry of their own here; anything else, a link included, is opened and
        // read, and the content stays empty when open fails.
        if (S_ISDIR(st.st_mode)) {
            addRawTree(folder, path + '/', files);
            continue;
        }
        RawFile file;
        QFile read;
        const int fd = ::open((folder + path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && read.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            file.content = read.readAll();
        // Seconds and nanoseconds are kept apart, so RawFile's defaulted == compares the full
        // timestamp.
        file.modified = qint64(st.st_mtim.tv_sec);
        file.modifiedNs = st.st_mtim.tv_nsec;
        files.insert(path, file);
    }
    ::closedir(dir);
}

void addRawEntries(const QByteArray& folder, const QByteArray& relative,
                   QMap<QByteArray, QByteArray>& entries) {
    DIR* dir = ::opendir((folder + relative).constData());
    ASSERT_NE(dir, nullptr) << (folder + relative).constData();
    while (const dirent* item = ::readdir(dir)) {
        const QByteArray name(item->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = relative + name;
        const QByteArray full = folder + path;
        struct stat st;
        ASSERT_EQ(::lstat(full.constData(), &st), 0);
        if (S_ISDIR(st.st_mode)) {
            entries.insert(path, "<folder>");
            addRawEntries(folder, path + '/', entries);
        } else if (S_ISLNK(st.st_mode)) {
            // readlink writes no terminating null, so length decides what is kept; a failure (-1)
            // keeps nothing, and targets beyond 4096 bytes are cut.
            QByteArray target(4096, '\0');
            const ssize_t length = ::readlink(full.constData(), target.data(), size_t(target.size()));
            entries.insert(path, "<link> " + target.left(qMax<ssize_t>(length, 0)));
        } else if (S_ISREG(st.st_mode)) {
            QFile read;
            const int fd = ::open(full.constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0 && read.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
                entries.insert(path, read.readAll());
            else
                entries.insert(path, "<unreadable>");
        } else {
            entries.insert(path, "<other>");
        }
    }
    ::closedir(dir);
}

} // namespace

QMap<QByteArray, QByteArray> rawEntries(const QByteArray& folder) {
    QMap<QByteArray, QByteArray> entries;
    addRawEntries(folder.endsWith('/') ? folder : folder + '/', QByteArray(), entries);
    return entries;
}

QMap<QByteArray, RawFile> rawTree(const QByteArray& folder) {
    QMap<QByteArray, RawFile> files;
    addRawTree(folder.endsWith('/') ? folder : folder + '/', QByteArray(), files);
    return files;
}

void writeRawFile(const QByteArray& path, const QByteArray& content, std::optional<qint64> modified) {
    // Starts at 1 so a leading '/' makes no empty mkdir; for /t/a/b.txt it makes /t, then /t/a.
    // Errors such as an existing folder are ignored.
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0700);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
    if (modified) {
        // Access and modification times are both set to the given second, with nanoseconds zero.
        const struct timespec times[2] = {{time_t(*modified), 0}, {time_t(*modified), 0}};
        EXPECT_EQ(::futimens(fd, times), 0);
    }
    ::close(fd);
}
