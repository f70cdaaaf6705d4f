/*
 * Checks how AnsiCodec turns bytes into text and text into bytes, and how TextFile writes, reads
 * and splits lines. The decoding cases run as parameterized instances over bytes and a locale:
 * UTF-8 and UTF-16 with a byte-order mark are recognised whatever the language, and other bytes
 * fall to the code page of the locale's language. ChosenLanguageCodec pins the system locale to US
 * English, so the language chosen in the program decides the legacy and OEM code pages. The
 * TextFile tests work in TestEnv's root folder through CoreTest.
 */
#include "common/AnsiCodec.h"
#include "common/FileMessages.h"
#include "common/Language.h"
#include "common/TextFile.h"
#include "support/core/CoreEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <optional>

namespace {

// name becomes the instance's name, bytes are decoded with a locale of language, and expected is
// the text that must come back.
struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QLocale::Language language;
    QString expected;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, DecodesByTheLanguageRule) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(AnsiCodec::decode(c.bytes, QLocale(c.language)), c.expected);
}

// Valid UTF-8 is expected in English as well as in Czech, while code-page bytes depend on the
// language given.
const DecodeCase kDecodeCases[] = {
    {"utf8", "\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD", QLocale::English, QStringLiteral("Žluťoučký")},
    {"utf8WithBom", "\xEF\xBB\xBF\xC5\xBD", QLocale::Czech, QStringLiteral("Ž")},
    {"cp1250ForCzech", "\x8Elu\x9Dou\xE8k\xFD", QLocale::Czech, QStringLiteral("Žluťoučký")},
    {"cp1250ForPolish",
     "\xA3\xF3"
     "d\x9F",
     QLocale::Polish, QStringLiteral("Łódź")},
    {"cp1252ForFrench", "caf\xE9 \x80", QLocale::French, QStringLiteral("café €")},
    {"cp1252ForDutch", "\xEB", QLocale::Dutch, QStringLiteral("ë")},
    {"cp1251ForRussian", "\xCF\xF0\xE8", QLocale::Russian, QStringLiteral("При")},
    {"ascii", "plain", QLocale::Czech, QStringLiteral("plain")},
    {"empty", "", QLocale::Czech, QString()},
    // Notepad's "Unicode" and PowerShell's redirection, and Notepad's
    // big-endian form; the mark is not part of the text.
    {"utf16LittleEndian", QByteArray("\xFF\xFE\x7D\x01l\0\r\0\n\0", 10), QLocale::English,
     QStringLiteral("Žl\r\n")},
    {"utf16BigEndian", QByteArray("\xFE\xFF\x01\x7D\0l", 6), QLocale::English, QStringLiteral("Žl")},
    {"utf16OnlyTheMark", "\xFF\xFE", QLocale::English, QString()},
    {"utf16SecondMarkIsText",
     QByteArray("\xFF\xFE\xFF\xFE"
                "a\0",
                6),
     QLocale::English, QStringLiteral("\uFEFFa")},
    // No whole UTF-16 text behind the mark: code-page bytes after all.
    {"utf16OddLength",
     "\xFF\xFE"
     "a",
     QLocale::Czech, QStringLiteral("˙ţa")},
};

INSTANTIATE_TEST_SUITE_P(Cases, DecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The locale's language picks the OEM code page used for names inside zip archives; the trailing
// numbers name the pages.
TEST(AnsiCodec, OemCodePagesForZipNames) {
    EXPECT_EQ(AnsiCodec::decodeOem("\x85", QLocale(QLocale::Czech)), QStringLiteral("ů"));   // 852
    EXPECT_EQ(AnsiCodec::decodeOem("\x82", QLocale(QLocale::French)), QStringLiteral("é"));  // 850
    EXPECT_EQ(AnsiCodec::decodeOem("\x80", QLocale(QLocale::Russian)), QStringLiteral("А")); // 866
}

TEST(AnsiCodec, WritesUtf8WithoutBom) {
    // No byte-order mark precedes the UTF-8 bytes.
    EXPECT_EQ(AnsiCodec::encode(QStringLiteral("Řež")), QByteArray("\xC5\x98\x65\xC5\xBE"));
}

// A file keeps the form it was read in when it is written again.
TEST(AnsiCodec, RewritesInTheFormTheBytesHad) {
    using AnsiCodec::Encoding;
    // CRLF line ends, accented letters and a character outside the basic plane make the round trip
    // cover surrogate pairs in UTF-16.
    const QString text = QStringLiteral("[A]\r\nk=Řež😀\r\n");
    // Each encoding must decode back to the same text and report the same encoding, so a file can
    // be rewritten in its original form.
    for (Encoding encoding : {Encoding::Utf8, Encoding::Utf16LE, Encoding::Utf16BE}) {
        const QByteArray bytes = AnsiCodec::encode(text, encoding);
        const AnsiCodec::Decoded back = AnsiCodec::decodeWithEncoding(bytes, QLocale(QLocale::Czech));
        EXPECT_EQ(back.text, text);
        EXPECT_EQ(back.encoding, encoding);
    }
    // UTF-16 output starts with a byte-order mark in the byte order of the chosen form.
    EXPECT_EQ(AnsiCodec::encode(QStringLiteral("Ř"), Encoding::Utf16LE), QByteArray("\xFF\xFE\x58\x01", 4));
    EXPECT_EQ(AnsiCodec::encode(QStringLiteral("Ř"), Encoding::Utf16BE), QByteArray("\xFE\xFF\x01\x58", 4));
    // Code-page text is written again as UTF-8.
    EXPECT_EQ(AnsiCodec::decodeWithEncoding("\x8E", QLocale(QLocale::Czech)).encoding, Encoding::Utf8);
}

// Bytes from Windows are read in the code page of the language chosen in
// the program; the system locale decides only before any choice. Here the
// system locale is English, as on a Czech technician's English desktop.
class ChosenLanguageCodec : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        AnsiCodec::setLocaleOverride(&english);
    }
};

TEST_F(ChosenLanguageCodec, LegacyBytesFollowTheProgramsLanguage) {
    const QByteArray czechName = "Ji\xF8\xED Dvo\xF8\xE1k"; // cp1250
    const QByteArray zipName = "\x85";                      // 852: ů, 850: à
    struct Case {
        std::optional<Language> chosen;
        QString name;
        QString zip;
    };
    // French and no choice expect the same strings; with no choice the English system locale
    // decides.
    const QList<Case> cases{
        {Language::Czech, QStringLiteral("Jiří Dvořák"), QStringLiteral("ů")},
        {Language::French, QStringLiteral("Jiøí Dvoøák"), QStringLiteral("à")},
        {std::nullopt, QStringLiteral("Jiøí Dvoøák"), QStringLiteral("à")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen ? languageName(*c.chosen).toStdString() : std::string("none chosen"));
        // forgetChosenLanguage leaves no program choice, so decoding falls back to the system
        // locale.
        if (c.chosen)
            setCurrentLanguage(*c.chosen);
        else
            forgetChosenLanguage();
        EXPECT_EQ(AnsiCodec::decode(czechName), c.name);
        EXPECT_EQ(AnsiCodec::decodeOem(zipName), c.zip);
        // Valid UTF-8 stays UTF-8 whatever the language.
        EXPECT_EQ(AnsiCodec::decode(QStringLiteral("Jiří").toUtf8()), QStringLiteral("Jiří"));
    }
}

TEST(AnsiCodec, WritesForWindowsInTheAnsiCodePageWithBestFit) {
    struct Case {
        QLocale::Language language;
        QString text;
        QByteArray bytes;
    };
    // In French a letter missing from the page is written as its unaccented base letter. In
    // English every character the page lacks, including one outside the basic plane, becomes a
    // single "?".
    const QList<Case> cases{
        {QLocale::Czech, QStringLiteral("Výrobce Řež"),
         "V\xFDrobce \xD8"
         "e\x9E"},
        {QLocale::French, QStringLiteral("Société Řež €"), "Soci\xE9t\xE9 Re\x9E \x80"},
        {QLocale::English, QStringLiteral("Ωmega ✓ 😀"), "?mega ? ?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnsiCodec::encodeAnsi(c.text, QLocale(c.language)), c.bytes) << c.text.toStdString();
}

class TextFileTest : public CoreTest {};

TEST_F(TextFileTest, WritesExactBytesAndReadsThemBack) {
    const QString path = TestEnv::root() + QStringLiteral("/t.ext");
    // toCrLf turns each "\n" into "\r\n" before writing, and the bytes on disk are UTF-8 without a
    // mark.
    EXPECT_TRUE(TextFile::writeText(path, TextFile::toCrLf(QStringLiteral("řádek 1\nřádek 2"))));
    EXPECT_EQ(readFileBytes(path), QByteArray("\xC5\x99\xC3\xA1\x64\x65k 1\r\n\xC5\x99\xC3\xA1\x64\x65k 2"));
    // readText returns an optional-like result, and fromCrLf turns the line ends back into "\n".
    EXPECT_EQ(TextFile::fromCrLf(*TextFile::readText(path)), QStringLiteral("řádek 1\nřádek 2"));
}

TEST_F(TextFileTest, FailedWriteFailsAndKeepsOldContent) {
    const QString folder = TestEnv::root() + QStringLiteral("/blocked.ext");
    QDir().mkpath(folder); // a folder stands where the file must go
    // Writing onto a folder fails with the same message notWritten gives for EISDIR.
    const Status written = TextFile::writeText(folder, QStringLiteral("x"));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().message(), FileMessages::notWritten(folder, EISDIR).message());
    // The failed write leaves the folder in place.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Reading a folder path gives no text.
    EXPECT_FALSE(TextFile::readText(folder));
}

TEST(TextFileLines, SplitsEveryLineEnd) {
    // CRLF, LF and CR each end a line. A final line end adds no empty line, a lone CRLF gives one
    // empty line and empty text gives none.
    EXPECT_EQ(TextFile::splitLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(TextFile::splitLines("a\r\n"), (QStringList{"a"}));
    EXPECT_EQ(TextFile::splitLines("\r\n"), (QStringList{""}));
    EXPECT_TRUE(TextFile::splitLines("").isEmpty());
    // linesWithCrLf ends every line, the last included, with CRLF.
    EXPECT_EQ(TextFile::linesWithCrLf({"x", "y"}), "x\r\ny\r\n");
}

} // namespace
