#include "common/FileDigest.h"

#include "common/TextFile.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace FileDigest {

FileRead read(const QString& path) {
    FileRead file{path, {}};
    if (Result<QByteArray> bytes = TextFile::readBytes(path)) {
        file.bytes = std::move(bytes).value();
    } else {
        // Anything in the file's place that gives no bytes (a named pipe, a
        // device, a folder, a file that fails to read) is there but
        // unreadable; only nothing, or a dangling link, is no file.
        const QFileInfo info(path);
        file.unreadFile = info.exists();
        file.folder = info.isDir();
    }
    return file;
}

QByteArray of(const QStringList& paths) {
    QList<FileRead> files;
    files.reserve(paths.size());
    for (const QString& path : paths)
        files.append(read(path));
    return of(files);
}

QByteArray of(const QList<FileRead>& files) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const FileRead& file : files) {
        digest.addData(file.path.toUtf8());
        digest.addData(QByteArray(1, '\0'));
        // The length goes first, so no two file sets run together into
        // the same bytes.
        if (file.bytes)
            digest.addData(QByteArray::number(file.bytes->size()) + ':' + *file.bytes);
        else
            // A folder in the file's place holds no content another writer
            // could lose; writing there fails on its own.
            digest.addData(file.unreadFile && !file.folder ? QByteArray("?") : QByteArray("-"));
        digest.addData(QByteArray(1, '\0'));
    }
    return digest.result();
}

} // namespace FileDigest
