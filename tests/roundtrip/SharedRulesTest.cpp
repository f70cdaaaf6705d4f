// TessaroDetect keeps its own copies of the rules both programs must agree
// on (it shares no code with Tessaro); these tests tie the copies together.

#include "common/AnsiCodec.h"
#include "core/record/HardwareList.h"
#include "detect/HardwareList.h"
#include "detect/ReadableColour.h"
#include "detect/TextCodec.h"
#include "widgets/ReadableText.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(SharedRules, HardwareListFormatTagIsTheSameInBothPrograms) {
    EXPECT_STREQ(detect::HardwareList::kTag, HardwareList::formatTag);
}

namespace {

struct Utf8Case {
    const char* name;
    QByteArray bytes;
    bool valid;
};

const Utf8Case kUtf8Cases[] = {
    {"empty", "", true},
    {"ascii", "Jan Novak\r\n", true},
    {"czech",
     "Ji\xC5\x99\xC3\xAD \xC5\xA0t\xC4\x9B"
     "p\xC3\xA1n",
     true},
    {"fourBytes", "\xF0\x9F\x98\x80", true},
    {"byteOrderMark",
     "\xEF\xBB\xBF"
     "abc",
     true},
    {"windows1250", "Ji\xF8\xED \x8Atefan", false},
    {"windows1252", "Fran\xE7ois", false},
    {"loneContinuation", "a\x80z", false},
    {"overlong", "\xC0\xAF", false},
    {"surrogate", "\xED\xA0\x80", false},
    {"beyondUnicode", "\xF4\x90\x80\x80", false},
    {"cutSequence", "abc\xE2\x82", false},
};

class SharedUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

} // namespace

// Both programs take the same bytes for UTF-8 and read the rest alike in a
// Windows-1252 language.
TEST_P(SharedUtf8Test, BothCodecsTellUtf8Alike) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(AnsiCodec::isValidUtf8(c.bytes), c.valid);
    EXPECT_EQ(detect::TextCodec::isValidUtf8(c.bytes), c.valid);
    EXPECT_EQ(AnsiCodec::decode(c.bytes, QLocale(QLocale::English, QLocale::UnitedStates)),
              detect::TextCodec::decode(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedUtf8Test, ::testing::ValuesIn(kUtf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both programs shade their own text colours alike where the background
// would swallow them.
TEST(SharedRules, ReadableColoursAreTheSameInBothPrograms) {
    EXPECT_EQ(detect::ReadableColour::MinimumContrast, ReadableText::MinimumContrast);
    const QColor backgrounds[] = {Qt::white,
                                  QColor(0xef, 0xef, 0xef),
                                  QColor(0xa6, 0xca, 0xf0),
                                  QColor(0x80, 0x80, 0x80),
                                  QColor(0x35, 0x35, 0x35),
                                  Qt::black};
    const QColor texts[] = {Qt::black, Qt::white, Qt::red, Qt::blue, QColor(128, 0, 0), QColor(0, 128, 0)};
    for (const QColor& background : backgrounds) {
        for (const QColor& text : texts) {
            SCOPED_TRACE(text.name().toStdString() + " on " + background.name().toStdString());
            EXPECT_EQ(detect::ReadableColour::contrastRatio(text, background),
                      ReadableText::contrastRatio(text, background));
            EXPECT_EQ(detect::ReadableColour::readableOn(text, background),
                      ReadableText::readableOn(text, background));
        }
    }
}
