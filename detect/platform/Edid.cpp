/*
 * Reads a monitor's name from a raw EDID block, falling back to the packed maker code and product
 * number.
 */
#include "detect/platform/Edid.h"

namespace detect::Edid {

QString monitorName(const QByteArray& edid) {
    static const QByteArray header("\x00\xFF\xFF\xFF\xFF\xFF\xFF\x00", 8);
    if (edid.size() < 128 || !edid.startsWith(header))
        return QString();
    const auto byte = [&](int i) { return quint8(edid.at(i)); };
    // Checks the four 18-byte descriptors at offsets 54, 72, 90 and 108. One that starts with
    // three zero bytes and has tag 0xFC holds up to 13 name bytes from d+5, cut at a newline.
    for (int d = 54; d <= 108; d += 18) {
        if (byte(d) == 0 && byte(d + 1) == 0 && byte(d + 2) == 0 && byte(d + 3) == 0xFC) {
            QByteArray text = edid.mid(d + 5, 13);
            const qsizetype end = text.indexOf('\n');
            if (end >= 0)
                text.truncate(end);
            const QString name = QString::fromLatin1(text).trimmed();
            if (!name.isEmpty())
                return name;
        }
    }
    // Bytes 8 and 9, high byte first, pack three 5-bit letters where 1 is "A" and 26 is "Z"; any
    // other letter value gives empty.
    const quint16 maker = quint16(byte(8) << 8 | byte(9));
    QString code;
    for (int shift : {10, 5, 0}) {
        const int letter = (maker >> shift) & 0x1F;
        if (letter < 1 || letter > 26)
            return QString();
        code += QChar(u'A' + letter - 1);
    }
    // The product number is stored low byte first: bytes 0x23, 0x01 give "0123".
    const quint16 product = quint16(byte(11) << 8 | byte(10));
    return code + QStringLiteral("%1").arg(product, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace detect::Edid
