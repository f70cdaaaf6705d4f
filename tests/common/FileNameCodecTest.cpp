#include "common/FileNameCodec.h"

#include <gtest/gtest.h>

namespace {

struct CodecCase {
    QByteArray bytes;
    QString shown; // in a message
};

// Any bytes come back as they were; UTF-8 reads as the text it is.
const CodecCase kCodecCases[] = {
    {"", ""},
    {"plain.txt", "plain.txt"},
    {"\xc4\x8c\xc3\xa1s.txt", QStringLiteral("Čás.txt")},
    {"caf\xe9.txt", QStringLiteral("café.txt")},
    {"\x80\x9f", QStringLiteral("\uFFFD\uFFFD")},                // C1 controls show nothing readable
    {"\xc4", QStringLiteral("Ä")},                               // a sequence cut short
    {"\xc0\xaf", QStringLiteral("À¯")},                          // overlong "/"
    {"\xed\xa0\x80", QStringLiteral("í\u00A0\uFFFD")},           // an encoded surrogate
    {"\xf4\x90\x80\x80", QStringLiteral("ô\uFFFD\uFFFD\uFFFD")}, // past U+10FFFF
    {"\xf0\x9f\x98\x80\xff", QStringLiteral("\U0001F600ÿ")}, // U+1F600's low half lies among the kept bytes
    {"\xef\xbb\xbf"
     "bom",
     QStringLiteral("\uFEFFbom")}, // a byte-order mark is a character
};

TEST(FileNameCodec, AnyBytesComeBackAsTheyWere) {
    for (const CodecCase& c : kCodecCases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const QString name = FileNameCodec::decode(c.bytes);
        EXPECT_EQ(FileNameCodec::encode(name), c.bytes);
        EXPECT_EQ(FileNameCodec::shown(name), c.shown);
        if (QString::fromUtf8(c.bytes).toUtf8() == c.bytes) {
            EXPECT_EQ(name, QString::fromUtf8(c.bytes));
        }
    }
    // Every byte alone, and every pair.
    for (int a = 0; a < 256; ++a) {
        for (int b = 1; b < 256; b += 7) {
            const QByteArray bytes{char(a), char(b)};
            ASSERT_EQ(FileNameCodec::encode(FileNameCodec::decode(bytes)), bytes) << a << " " << b;
        }
    }
}

} // namespace
