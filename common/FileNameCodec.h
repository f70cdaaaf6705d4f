#pragma once

#include <QByteArray>
#include <QString>

// File names as the file system holds them: bytes, UTF-8 in practice, but
// any bytes but "/" and NUL. decode() keeps every byte that is not part of
// valid UTF-8 as a lone surrogate U+DC80..U+DCFF, and encode() turns those
// back into their bytes, so a name read from a folder or an archive opens
// the same file again (QFile::decodeName would make them U+FFFD).
namespace FileNameCodec {

QString decode(const QByteArray& bytes);
QByteArray encode(const QString& name);
// The name for a message: each kept byte as its Latin-1 character, as an
// old disk or a Windows share most likely meant it.
QString shown(const QString& name);

} // namespace FileNameCodec
