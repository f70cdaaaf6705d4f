#include "common/FileDigest.h"

#include "common/TextFile.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace FileDigest {

QByteArray of(const QStringList& paths) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QString& path : paths) {
        digest.addData(path.toUtf8());
        digest.addData(QByteArray(1, '\0'));
        // The length goes first, so no two file sets run together into
        // the same bytes.
        if (const std::optional<QByteArray> bytes = TextFile::readBytes(path))
            digest.addData(QByteArray::number(bytes->size()) + ':' + *bytes);
        else
            // A folder in the file's place holds no content another writer
            // could lose; writing there fails on its own.
            digest.addData(QFileInfo(path).isFile() ? QByteArray("?") : QByteArray("-"));
        digest.addData(QByteArray(1, '\0'));
    }
    return digest.result();
}

} // namespace FileDigest
