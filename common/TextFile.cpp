#include "common/TextFile.h"

#include "common/AnsiCodec.h"
#include "common/BoundedFile.h"
#include "common/FileMessages.h"
#include "common/FileNameCodec.h"
#include "common/FileSystem.h"

#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace TextFile {

namespace {

// Why QSaveFile could not open path: it refuses a folder in the file's
// place and a file that may not be written without asking the system, so
// those are looked at; otherwise the error its open met.
int openError(const QString& path, int met) {
    const QByteArray name = FileNameCodec::encode(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return met;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (::access(name.constData(), W_OK) != 0)
        return errno;
    return met;
}

} // namespace

Status writeBytes(const QString& path, const QByteArray& bytes) {
    if (const int fault = FileSystem::writeFault(path))
        return FileMessages::notWritten(path, fault);
    QSaveFile file(path);
    // Direct write fallback would defeat the point; keep the atomic rename.
    file.setDirectWriteFallback(false);
    // Unbuffered, so a failing write (a full disk) shows in write() itself:
    // a buffered one fails only in commit()'s flush, which this Qt ignores,
    // and the short or empty file would replace the real one. A short
    // write sets no error either; leaving without commit() drops the
    // temporary file and the old one stays. Each step's errno is the
    // system's word on why it failed (0 when it has none).
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileMessages::notWritten(path, openError(path, errno));
    // The program's files hold customers' data and passwords: private,
    // whatever the umask or the mode of the file replaced, before any byte
    // is written.
    if (::fchmod(file.handle(), 0600) != 0)
        return FileMessages::notWritten(path, errno);
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError ||
        !file.commit())
        return FileMessages::notWritten(path, errno);
    return {};
}

Status writeText(const QString& path, const QString& text) {
    return writeBytes(path, AnsiCodec::encode(text));
}

Result<QByteArray> readBytes(const QString& path, qint64 limit) {
    // A read that fails part way is no content.
    return BoundedFile::read(path, limit);
}

Result<QString> readText(const QString& path, qint64 limit) {
    const Result<QByteArray> bytes = readBytes(path, limit);
    if (!bytes)
        return bytes.failure();
    return AnsiCodec::decode(*bytes);
}

bool exists(const QString& path) {
    struct stat st;
    return ::stat(FileNameCodec::encode(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool remove(const QString& path) {
    const QByteArray name = FileNameCodec::encode(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

Status removeFile(const QString& path) {
    if (remove(path))
        return {};
    return FileMessages::notDeleted(path, errno);
}

QString toCrLf(const QString& widgetText) {
    QString text = widgetText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QString fromCrLf(const QString& fileText) {
    QString text = fileText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString linesWithCrLf(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}

QStringList splitLines(const QString& fileText) {
    QString text = fromCrLf(fileText);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty() && fileText.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

} // namespace TextFile
