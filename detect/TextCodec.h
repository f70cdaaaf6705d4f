#pragma once

#include <QByteArray>
#include <QString>

namespace detect::TextCodec {

// Files are written as UTF-8 without a byte-order mark.
QByteArray encode(const QString& text);
// Valid UTF-8 (a leading byte-order mark skipped) is UTF-8; anything else
// came from a Windows machine and is read as Windows-1252.
QString decode(const QByteArray& bytes);
bool isValidUtf8(const QByteArray& bytes);

} // namespace detect::TextCodec
