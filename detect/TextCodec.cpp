#include "detect/TextCodec.h"

#include <QStringDecoder>

namespace detect::TextCodec {

QByteArray encode(const QString& text) {
    return text.toUtf8();
}

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes); // the decoder is lazy until converted
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

QString decode(const QByteArray& bytes) {
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    if (isValidUtf8(body))
        return QString::fromUtf8(body);
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(body);
    return decoder.decode(body);
}

} // namespace detect::TextCodec
