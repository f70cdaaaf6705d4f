/*
 * Tests IniFile against files written byte for byte under the test root. Read cases write a text,
 * open it and look up one key. Write cases call the static writeString and compare the whole file
 * afterwards. Further tests cover unreadable paths, quoting, UTF-16 and code-page files, and the
 * heap the parsed file keeps. Most tests reuse one fixed path per suite, so write tests remove the
 * file before each case to start from a known state.
 */
#include "common/IniFile.h"
#include "common/FileMessages.h"
#include "common/TextFile.h"
#include "support/core/CoreEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <functional>
#include <malloc.h>

namespace {

// One parameter of IniReadTest: the raw file bytes, the section and key to look up, and the text
// readString must return.
struct ReadCase {
    const char* name;
    QByteArray text;
    const char* section;
    const char* key;
    QString expected; // "<default>" when the default must come back
};

class IniReadTest : public CoreTest, public ::testing::WithParamInterface<ReadCase> {};

// Each case writes its own text to the shared read.ini before building the IniFile, so the lookup
// sees only that case's bytes.
TEST_P(IniReadTest, ReadsLikeTheProfileFunctions) {
    const ReadCase& c = GetParam();
    const QString path = TestEnv::root() + QStringLiteral("/read.ini");
    writeFileBytes(path, c.text);
    const IniFile ini(path);
    EXPECT_EQ(
        ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<default>")),
        c.expected);
}

// Beyond the plain lookups, these cases cover other parsing rules. A key before any section header
// is not found. A bare CR also ends a line. Malformed lines such as "=x", "[A" or "noequals" are
// skipped without ending the parse of later lines.
const ReadCase kReadCases[] = {
    {"plain", "[A]\r\nk=v\r\n", "A", "k", "v"},
    {"caseInsensitive", "[Sec]\r\nKey=v\r\n", "sEC", "kEY", "v"},
    {"trimmed", "  [ A ]  \r\n  k  =  v w  \r\n", "A", "k", "v w"},
    {"emptyValue", "[A]\r\nk=\r\n", "A", "k", ""},
    {"missingKey", "[A]\r\nk=v\r\n", "A", "x", "<default>"},
    {"missingSection", "[A]\r\nk=v\r\n", "B", "k", "<default>"},
    {"firstDuplicateKeyWins", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "1"},
    {"firstDuplicateSectionWins", "[A]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k", "1"},
    {"keyInSecondInstance", "[A]\r\nx=1\r\n[B]\r\n[A]\r\nk=2\r\n", "A", "k", "2"},
    {"noFinalLineBreak", "[A]\r\nk=v", "A", "k", "v"},
    {"lfOnly", "[A]\nk=v\n", "A", "k", "v"},
    {"loneCrSeparators", "[A]\r\r\nk=v\r\r\n\r[B]\rm=w\r\n", "B", "m", "w"},
    {"valueWithEquals", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
    {"valueWithCommasAndSlashes", "[A]\r\nk=1, 2/3\\4\r\n", "A", "k", "1, 2/3\\4"},
    {"garbageLines", "garbage\r\n=x\r\n[A\r\nk=v\r\nnoequals\r\n", "A", "k", "v"},
    {"keyBeforeAnySection", "k=v\r\n[A]\r\n", "A", "k", "<default>"},
    {"byteOrderMark", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", "v"},
    {"utf8Value", "[A]\r\nk=P\xC5\x99\xC3\xADli\xC5\xA1\r\n", "A", "k", QStringLiteral("Příliš")},
    {"cp1250Value", "[A]\r\nk=P\xF8\xEDli\x9A\r\n", "A", "k", QStringLiteral("Příliš")},
    {"empty", "", "A", "k", "<default>"},
    // One matching pair of quotes goes, as the Windows reader takes it.
    {"doubleQuoted", "[Backup]\r\nPassword=\"heslo\"\r\n", "Backup", "Password", "heslo"},
    {"singleQuoted", "[A]\r\nk='v'\r\n", "A", "k", "v"},
    {"quotedKeepsInnerBlanks", "[A]\r\nk = \" v w \" \r\n", "A", "k", " v w "},
    {"onlyOnePair", "[A]\r\nk=\"\"v\"\"\r\n", "A", "k", "\"v\""},
    {"emptyQuotes", "[A]\r\nk=\"\"\r\n", "A", "k", ""},
    {"quotesInside", "[A]\r\nk=say \"hi\"\r\n", "A", "k", "say \"hi\""},
    {"unmatchedQuotes", "[A]\r\nk=\"v'\r\n", "A", "k", "\"v'"},
    {"loneQuote", "[A]\r\nk=\"\r\n", "A", "k", "\""},
    {"longLine", "[A]\r\nk=" + QByteArray(100000, 'x') + "\r\n", "A", "k", QString(100000, QLatin1Char('x'))},
};

// The lambda turns each case's name into the test's suffix, for example
// Cases/IniReadTest.ReadsLikeTheProfileFunctions/plain, so names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IniReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

class IniTest : public CoreTest {};

// With no file, the string, integer and bool readers all hand back their defaults unchanged.
TEST_F(IniTest, MissingFileGivesDefaults) {
    const IniFile ini(TestEnv::root() + QStringLiteral("/none.ini"));
    EXPECT_FALSE(ini.fileExists());
    EXPECT_EQ(ini.readString("A", "k", "d"), "d");
    EXPECT_EQ(ini.readInteger("A", "k", 7), 7);
    EXPECT_TRUE(ini.readBool("A", "k", true));
}

// A file that is there but cannot be read gives the defaults as a missing
// one does, but it is told apart, and no write replaces what it holds.
struct UnreadableCase {
    const char* name;
    void (*make)(const QString& path);
};

// Lets gtest print a case by its name rather than dumping the struct's bytes with its function
// pointer.
void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

const UnreadableCase kUnreadableCases[] = {
    // Reading fails at once, even for root.
    {"readError", [](const QString& path) { ASSERT_TRUE(QFile::link("/proc/self/mem", path)); }},
    {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
};

class IniUnreadableTest : public CoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

// The QFileInfo taken before opening records whether a link or a folder stood at the path, for
// comparison once the write attempts have ended.
TEST_P(IniUnreadableTest, ReadsDefaultsAndIsNeverWrittenOver) {
    QDir().mkpath(TestEnv::dataFolder());
    const QString path = TestEnv::dataFolder() + QStringLiteral("held.ini");
    GetParam().make(path);
    const QFileInfo before(path);
    IniFile ini(path);
    EXPECT_TRUE(ini.unreadable());
    EXPECT_FALSE(ini.fileExists());
    EXPECT_EQ(ini.readString("A", "k", "d"), "d");

    // A pending value is set first so save has something to write. Each of the three routes must
    // still be refused with the same notReadNotWritten message.
    ini.setString("A", "k", "v");
    for (const auto& write : std::initializer_list<std::function<Status()>>{
             [&] { return ini.save(); }, [&] { return ini.requireReadable(); },
             [&] { return IniFile::writeString(path, "A", "k", "v"); }}) {
        const Status written = write();
        ASSERT_FALSE(written);
        EXPECT_EQ(written.failure().message(), FileMessages::notReadNotWritten(path).message());
    }
    const QFileInfo after(path);
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(after.isDir(), before.isDir());
}

INSTANTIATE_TEST_SUITE_P(Cases, IniUnreadableTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A dangling link and an absent file both count as missing, not unreadable. After the link is
// removed, a save creates the file with CRLF endings.
TEST_F(IniTest, MissingFileIsNotUnreadable) {
    QDir().mkpath(TestEnv::dataFolder());
    const QString path = TestEnv::dataFolder() + QStringLiteral("new.ini");
    // Nor is a dangling link: nothing is behind it to lose.
    ASSERT_TRUE(QFile::link(TestEnv::dataFolder() + QStringLiteral("nowhere.ini"), path));
    EXPECT_FALSE(IniFile(path).unreadable());
    QFile::remove(path);
    IniFile ini(path);
    EXPECT_FALSE(ini.unreadable());
    ini.setString("A", "k", "v");
    EXPECT_TRUE(ini.save());
    EXPECT_EQ(readFileBytes(path), "[A]\r\nk=v\r\n");
}

// A value that is not a whole number, such as "x1", gives the integer default. Any non-zero
// integer, such as 5, reads as true.
TEST_F(IniTest, IntegersAndBooleans) {
    const IniFile ini = IniFile::fromText("[A]\r\nn=42\r\nz=0\r\nt=5\r\nbad=x1\r\nneg=-3\r\n");
    EXPECT_EQ(ini.readInteger("A", "n", 0), 42);
    EXPECT_EQ(ini.readInteger("A", "bad", 9), 9);
    EXPECT_EQ(ini.readInteger("A", "neg", 0), -3);
    EXPECT_FALSE(ini.readBool("A", "z", true));
    EXPECT_TRUE(ini.readBool("A", "t", false));
    EXPECT_FALSE(ini.readBool("A", "bad", false));
}

// A null before means no file is written first. An empty literal "" is not null and would create
// an empty file.
struct WriteCase {
    const char* name;
    QByteArray before;
    const char* section;
    const char* key;
    const char* value;
    QByteArray after;
};

class IniWriteTest : public CoreTest, public ::testing::WithParamInterface<WriteCase> {};

// The file is removed first because every case shares write.ini.
TEST_P(IniWriteTest, RewritesOnlyThatLine) {
    const WriteCase& c = GetParam();
    const QString path = TestEnv::root() + QStringLiteral("/write.ini");
    QFile::remove(path);
    if (!c.before.isNull())
        writeFileBytes(path, c.before);
    EXPECT_TRUE(IniFile::writeString(path, c.section, c.key, c.value));
    EXPECT_EQ(readFileBytes(path), c.after);
}

// Section and key are matched case-insensitively. In replaceInPlace the old line, spaces included,
// becomes "K=new" in the caller's casing, while its LF ending, the comment and the missing final
// break elsewhere stay as they were. A new key goes after a section's last key, ahead of a blank
// line. A missing final break gets a CRLF before anything is appended.
const WriteCase kWriteCases[] = {
    {"newFile", QByteArray(), "Czech", "Checked", "1", "[Czech]\r\nChecked=1\r\n"},
    {"appendSection", "[Czech]\r\nChecked=1\r\n", "Dutch", "Checked", "0",
     "[Czech]\r\nChecked=1\r\n[Dutch]\r\nChecked=0\r\n"},
    {"replaceInPlace", "; c\r\n[A]\nk = old \n[B]\r\nx=1", "a", "K", "new", "; c\r\n[A]\nK=new\n[B]\r\nx=1"},
    {"appendKeyToSection", "[A]\r\nk=1\r\n\r\n[B]\r\nx=1\r\n", "A", "m", "2",
     "[A]\r\nk=1\r\nm=2\r\n\r\n[B]\r\nx=1\r\n"},
    {"noFinalLineBreak", "[A]\r\nk=1", "B", "m", "2", "[A]\r\nk=1\r\n[B]\r\nm=2\r\n"},
    {"emptySection", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Listing is case-insensitive and keeps the first spelling: "M" adds nothing after "m", and the
// second spelling of the repeated section is not listed. Erasing removes every instance of that
// section, in any case.
TEST_F(IniTest, EraseSectionAndListKeys) {
    IniFile ini = IniFile::fromText("[A]\r\nk=1\r\n[WeekNumbersCPU]\r\nx=1\r\n[B]\r\nm=2\r\nM=3\r\nn=4\r\n"
                                    "[weeknumberscpu]\r\ny=2\r\n");
    EXPECT_EQ(ini.sectionKeys("b"), (QStringList{"m", "n"}));
    EXPECT_EQ(ini.sectionNames(), (QStringList{"A", "WeekNumbersCPU", "B"}));
    ini.eraseSection("WEEKNUMBERSCPU");
    EXPECT_EQ(ini.text(), "[A]\r\nk=1\r\n[B]\r\nm=2\r\nM=3\r\nn=4\r\n");
    EXPECT_FALSE(ini.hasSection("WeekNumbersCPU"));
    EXPECT_TRUE(ini.hasKey("B", "N"));
}

// writeString creates no folders, so a missing parent folder makes the write fail and leaves no
// file behind.
TEST_F(IniTest, WriteIntoFolderThatIsMissingFails) {
    const QString path = TestEnv::root() + QStringLiteral("/missing/x.ini");
    EXPECT_FALSE(IniFile::writeString(path, "A", "k", "v"));
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A value that is itself quoted is written so that it reads back whole.
TEST_F(IniTest, QuotedValuesReadBackAsWritten) {
    const QString path = TestEnv::root() + QStringLiteral("/quoted.ini");
    QFile::remove(path);
    // A value whose ends are a matching quote pair gets one more pair of double quotes, so "ASUS"
    // is stored as ""ASUS"" and 'x' as "'x'". A lone quote and inner quotes are stored bare, since
    // the reader keeps them as they are.
    const QStringList values{"\"ASUS\"", "'x'", "\"", "a \"b\" c", "\"\""};
    for (int i = 0; i < values.size(); ++i)
        EXPECT_TRUE(IniFile::writeString(path, "A", QString::number(i), values.at(i)));
    EXPECT_EQ(readFileBytes(path),
              "[A]\r\n0=\"\"ASUS\"\"\r\n1=\"'x'\"\r\n2=\"\r\n3=a \"b\" c\r\n4=\"\"\"\"\r\n");
    const IniFile ini(path);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(ini.readString("A", QString::number(i), "<default>"), values.at(i));
}

// UTF-16 with a byte-order mark, as Notepad ("Unicode", "Unicode big
// endian") and PowerShell's ">" write it: read, and written again whole in
// the same form, never with a second encoding appended.
struct Utf16Case {
    const char* name;
    const char* codec;
    QByteArray mark;
};

class IniUtf16Test : public CoreTest, public ::testing::WithParamInterface<Utf16Case> {};

// The lookup uses other letter cases of non-ASCII names. The whole-file comparison proves that
// both the mark and the encoding survive both writes.
TEST_P(IniUtf16Test, ReadsAndRewritesInTheSameForm) {
    const Utf16Case& c = GetParam();
    // Prepends the case's byte-order mark to the text encoded without one.
    const auto encode = [&c](const QString& text) {
        QStringEncoder encoder(c.codec);
        return c.mark + QByteArray(encoder.encode(text));
    };
    const QString path = TestEnv::root() + QStringLiteral("/unicode.ini");
    const QString before =
        QStringLiteral("; Poznámka\r\n[Majitel]\r\nJméno=\"Jiří Dvořák\"\r\n[B]\r\nx=1\r\n");
    writeFileBytes(path, encode(before));
    EXPECT_EQ(IniFile(path).readString("majitel", "jméno", "<default>"), "Jiří Dvořák");

    EXPECT_TRUE(IniFile::writeString(path, "B", "y", QStringLiteral("Žluť")));
    EXPECT_TRUE(IniFile::writeString(path, "Nová", "z", "2"));
    const QString after = QStringLiteral("; Poznámka\r\n[Majitel]\r\nJméno=\"Jiří Dvořák\"\r\n[B]\r\nx=1\r\n"
                                         "y=Žluť\r\n[Nová]\r\nz=2\r\n");
    EXPECT_EQ(readFileBytes(path), encode(after));
}

const Utf16Case kUtf16Cases[] = {
    {"littleEndian", "UTF-16LE", QByteArray("\xFF\xFE")},
    {"bigEndian", "UTF-16BE", QByteArray("\xFE\xFF")},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniUtf16Test, ::testing::ValuesIn(kUtf16Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The file's existing value is re-encoded together with the new one, so the file ends up in a
// single encoding. No byte-order mark is added: the expected bytes begin with "[A]".
TEST_F(IniTest, CodePageTextIsRewrittenAsUtf8) {
    const QString path = TestEnv::root() + QStringLiteral("/cp.ini");
    writeFileBytes(path, "[A]\r\nk=\x9A\r\n");
    EXPECT_TRUE(IniFile::writeString(path, "A", "m", QStringLiteral("ž")));
    EXPECT_EQ(readFileBytes(path), QByteArray("[A]\r\nk=\xC5\xA1\r\nm=\xC5\xBE\r\n"));
}

} // namespace

// Heap bytes in use, as the allocator counts them.
size_t heapInUse() {
    // glibc's mallinfo2; uordblks is the total of bytes in allocated blocks.
    return mallinfo2().uordblks;
}

// Files of many small sections or keys: what the reader holds once it has
// read and indexed the file stays a small multiple of the file's own size
// (the text is held once, in UTF-16, and each section and key adds a small
// record), measured as the heap bytes it keeps.
TEST_F(IniTest, HeldMemoryStaysNearTheFileSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no count";
#endif
    // Each generated file grows by whole pieces until it reaches at least this size, so it can run
    // slightly past 1 MiB.
    const qsizetype size = 1024 * 1024;
    const struct {
        const char* name;
        std::function<QByteArray(int)> piece;
    } files[] = {
        {"sectionsWithAKey", [](int i) { return "[s" + QByteArray::number(i) + "]\r\nk=v\r\n"; }},
        {"emptySections", [](int i) { return "[" + QByteArray::number(i) + "]\r\n"; }},
        {"keysOfOneSection",
         [](int i) { return (i == 0 ? "[a]\r\n" : "") + QByteArray::number(i) + "=\r\n"; }},
        {"oneSectionRepeated", [](int) { return QByteArray("[a]\r\nk=v\r\n"); }},
        {"emptyLines", [](int) { return QByteArray("\r\n"); }},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        QByteArray bytes;
        // For example, emptyLines takes 524288 pieces of two bytes each to reach 1048576.
        for (int i = 0; bytes.size() < size; ++i)
            bytes += file.piece(i);
        // Sampled after the bytes are built, so the source buffer is not counted as held.
        const size_t before = heapInUse();
        {
            // The inner scope frees the IniFile before the next layout is measured.
            const IniFile ini = IniFile::fromBytes(bytes);
            // Each layout satisfies one alternative: "a" for keysOfOneSection and
            // oneSectionRepeated, "s1" for sectionsWithAKey, "1" for emptySections, and no
            // sections at all for emptyLines.
            EXPECT_TRUE(ini.hasSection(QStringLiteral("a")) || ini.hasSection(QStringLiteral("s1")) ||
                        ini.hasSection(QStringLiteral("1")) || ini.sectionNames().isEmpty());
            const size_t held = heapInUse() - before;
            // About 100 bytes per section and per key besides the text:
            // some 10 times a file of nothing else (the reader used to keep
            // nearly 3 KB per section, over 200 times).
            EXPECT_LT(held, size_t(16 * bytes.size())) << held << " bytes for " << bytes.size();
        }
    }
}
