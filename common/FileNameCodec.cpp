/*
 * Turns file-name bytes into a QString and back without losing bytes that are not valid UTF-8.
 * decode() keeps each such byte as a lone low surrogate, U+DC80 plus (byte - 0x80). encode() turns
 * those units back into their bytes and encodes the text between them as UTF-8, so encoding a
 * decoded name gives back the same bytes. shown() swaps the kept units for readable characters in
 * messages.
 */
#include "common/FileNameCodec.h"

namespace FileNameCodec {

namespace {

// Only bytes 0x80..0xff are ever kept, since every byte below 0x80 decodes as itself. The byte
// 0xC3, for one, is kept as U+DC80 + 0x43 = U+DCC3.
constexpr char16_t kKeptFirst = 0xdc80; // U+DC80 + byte, for bytes 0x80..0xff
constexpr char16_t kKeptLast = 0xdcff;

// The length of the valid UTF-8 sequence at at (none: 0) and its code point.
int sequence(const uchar* at, qsizetype left, char32_t& point) {
    const uchar first = at[0];
    int length = 0;
    char32_t least = 0;
    if (first < 0x80) {
        point = first;
        return 1;
    }
    // Lead bytes 0xC0, 0xC1 and 0xF5..0xFF, and any continuation byte 0x80..0xBF found first, fall
    // to the else branch and give 0.
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2;
        point = first & 0x1f;
        least = 0x80;
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3;
        point = first & 0x0f;
        least = 0x800;
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4;
        point = first & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is invalid; decode then keeps only its first byte.
    if (left < length)
        return 0;
    // Each continuation byte adds six bits. E2 82 AC gives 2 << 12 | 2 << 6 | 0x2C = U+20AC, which
    // is at least 0x800 and so is accepted.
    for (int i = 1; i < length; ++i) {
        if ((at[i] & 0xc0) != 0x80)
            return 0;
        point = (point << 6) | (at[i] & 0x3f);
    }
    // Overlong forms, surrogates and points past U+10FFFF are not UTF-8.
    if (point < least || (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff)
        return 0;
    return length;
}

} // namespace

QString decode(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    const auto* at = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        char32_t point = 0;
        const int length = sequence(at + i, size - i, point);
        // Only the first byte of a bad sequence is kept. The next byte is tried again and may
        // start a valid sequence of its own.
        if (length == 0) {
            name.append(QChar(char16_t(kKeptFirst + (at[i] - 0x80))));
            ++i;
            continue;
        }
        // Code points past U+FFFF take a surrogate pair in UTF-16, and their low half is never
        // taken for a kept byte.
        if (point >= 0x10000) {
            name.append(QChar(QChar::highSurrogate(point)));
            name.append(QChar(QChar::lowSurrogate(point)));
        } else {
            name.append(QChar(char16_t(point)));
        }
        i += length;
    }
    return name;
}

QByteArray encode(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype start = 0; // of the text not yet encoded
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = name.at(i).unicode();
        // Other units stay in the run that is encoded in one piece later.
        if (unit < kKeptFirst || unit > kKeptLast)
            continue;
        // A low surrogate after a high one is half of a character.
        if (i > 0 && name.at(i - 1).isHighSurrogate())
            continue;
        // The run before the kept unit goes through toUtf8 whole, so any surrogate pairs in it
        // stay together.
        bytes.append(QStringView(name).mid(start, i - start).toUtf8());
        bytes.append(char(0x80 + (unit - kKeptFirst)));
        start = i + 1;
    }
    // The text after the last kept byte; when nothing was kept, this is the whole name.
    bytes.append(QStringView(name).mid(start).toUtf8());
    return bytes;
}

QString shown(const QString& name) {
    QString text = name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // The same kept-byte test as encode(), so the low half of a real pair is left alone.
        if (unit >= kKeptFirst && unit <= kKeptLast && !(i > 0 && text.at(i - 1).isHighSurrogate())) {
            // Bytes 0x80..0x9f are C1 controls and become U+FFFD. Bytes 0xa0..0xff show as the
            // Latin-1 character of the same value, so a kept 0xE9 shows as é.
            const char16_t byte = char16_t(0x80 + (unit - kKeptFirst));
            // C1 controls show nothing readable.
            text[i] = byte < 0xa0 ? QChar(QChar::ReplacementCharacter) : QChar(byte);
        }
    }
    return text;
}

} // namespace FileNameCodec
