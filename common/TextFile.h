#pragma once

#include "common/FileLimits.h"
#include "common/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whole-file reads and writes of the stored text files. Writes go through
// QSaveFile, so a failed write never leaves half a file behind.
namespace TextFile {

// Fails naming the file unless every byte reached it; the file then keeps
// what it held.
Status writeBytes(const QString& path, const QByteArray& bytes);
Status writeText(const QString& path, const QString& text);

// The whole file when a regular file is there and reads whole within limit
// (a larger file is not read at all); a named pipe or a device in its place
// is never waited on. A failure tells which (BoundedFile::read). The limit
// is that of the owner's files unless given.
Result<QByteArray> readBytes(const QString& path, qint64 limit = BoundedFile::kMaxOwnerFileSize);
Result<QString> readText(const QString& path, qint64 limit = BoundedFile::kMaxOwnerFileSize);

// A file is a regular file (or a link to one); folders do not count. Names
// travel as FileNameCodec keeps them.
bool exists(const QString& path);
// Removes one file (a link as a link); true when no file is there
// afterwards, else errno tells why (EISDIR for a folder in its place).
bool remove(const QString& path);
// The same, failing naming the file and the system error met.
Status removeFile(const QString& path);

// Widget text ("\n" between lines) to file text (CR LF between lines, none
// after the last) and back. A lone CR in a file also breaks a line.
QString toCrLf(const QString& widgetText);
QString fromCrLf(const QString& fileText);
// Each line followed by CR LF, as list files are stored.
QString linesWithCrLf(const QStringList& lines);
// The lines of a file text, CR LF, LF or lone CR between them; a final
// line break does not add an empty line.
QStringList splitLines(const QString& fileText);

} // namespace TextFile
