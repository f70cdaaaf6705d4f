// Files that Windows tools save as UTF-16 with a byte-order mark (Notepad's
// "Unicode" and "Unicode big endian", PowerShell's ">" redirection): the
// settings, the language files and the hardware lists read as their text.
#include "common/BoundedFile.h"
#include "common/LanguageFile.h"
#include "common/Settings.h"
#include "core/backup/BackupPassword.h"
#include "core/record/HardwareList.h"
#include "core/start/LanguageSelection.h"
#include "support/core/CoreEnvironment.h"
#include "support/import/ImportFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringEncoder>

namespace {

// How a tool writes a text.
struct Writer {
    const char* name;
    const char* codec;
    QByteArray mark;
    bool resplitLines; // PowerShell writes every line again, each followed by CR LF
};

const Writer kWriters[] = {
    {"notepadUnicode", "UTF-16LE", QByteArray("\xFF\xFE"), false},
    {"notepadUnicodeBigEndian", "UTF-16BE", QByteArray("\xFE\xFF"), false},
    {"powerShellRedirection", "UTF-16LE", QByteArray("\xFF\xFE"), true},
};

QByteArray written(const Writer& writer, QString text) {
    if (writer.resplitLines) {
        QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
    QStringEncoder encoder(writer.codec);
    return writer.mark + QByteArray(encoder.encode(text));
}

class UnicodeFilesTest : public CoreTest, public ::testing::WithParamInterface<Writer> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        QDir().mkpath(TestEnv::dataFolder());
    }
};

// The language and the backup password are honoured; a setting written
// later keeps the whole file in its form, every other line as it was.
TEST_P(UnicodeFilesTest, SettingsAreHonouredAndRewrittenInTheirForm) {
    const Writer& writer = GetParam();
    const QString stored = QStringLiteral("[Czech]\r\nChecked=0\r\n[English]\r\nChecked=1\r\n"
                                          "[Backup]\r\nPassword=\"heslo žluť\"\r\n; poznámka\r\n");
    writeFileBytes(Settings::path(), written(writer, stored));
    EXPECT_EQ(LanguageSelection::storedChecks(), (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(BackupPassword::value(), QStringLiteral("heslo žluť"));

    EXPECT_TRUE(Settings::write(SettingsOption::CheckUpdates, true));
    EXPECT_TRUE(LanguageSelection::store(Language::French));
    const QString after = QStringLiteral("[Czech]\r\nChecked=0\r\n[English]\r\nChecked=0\r\n"
                                         "[Backup]\r\nPassword=\"heslo žluť\"\r\n; poznámka\r\n"
                                         "[CheckUpdates]\r\nChecked=1\r\n[Dutch]\r\nChecked=0\r\n"
                                         "[French]\r\nChecked=1\r\n");
    Writer rewritten = writer;
    rewritten.resplitLines = false;
    EXPECT_EQ(readFileBytes(Settings::path()), written(rewritten, after));
    EXPECT_EQ(BackupPassword::value(), QStringLiteral("heslo žluť"));
    EXPECT_TRUE(Settings::read(Language::French));
}

// Every text of the shipped English file reads the same from its UTF-16 copy.
TEST_P(UnicodeFilesTest, LanguageFileReadsEveryText) {
    const QString path = LanguageFile::path(Language::English);
    const QByteArray utf8 = readFileBytes(path);
    const IniFile shipped = IniFile::fromBytes(utf8);
    writeFileBytes(path, written(GetParam(), QString::fromUtf8(utf8)));
    const LanguageFile file(Language::English);
    ASSERT_TRUE(file.fileExists());
    int texts = 0;
    for (const QString& section : shipped.sectionNames()) {
        for (const QString& key : shipped.sectionKeys(section)) {
            EXPECT_EQ(file.text(section, key, QStringLiteral("<default>")),
                      shipped.readString(section, key, {}))
                << section.toStdString() << "/" << key.toStdString();
            ++texts;
        }
    }
    EXPECT_GT(texts, 100);
    EXPECT_EQ(file.text(QStringLiteral("FormStart"), QStringLiteral("TextToDo"), {}),
              "What do you want to do?");
}

INSTANTIATE_TEST_SUITE_P(Writers, UnicodeFilesTest, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

// The detection utility's list as the tools save it again: the same import
// as from the list itself.
TEST(UnicodeHardwareListTest, SavedAsUnicodeImportsAsTheList) {
    const HardwareList::Import original =
        HardwareList::readFile(TestEnv::fixture(QStringLiteral("hwlist/HWList_Jan Novak.det"))).value();
    ASSERT_TRUE(original.accepted);
    for (const char* name :
         {"HWList_Jan Novak (Notepad Unicode).det", "HWList_Jan Novak (Notepad Unicode big endian).det",
          "HWList_Jan Novak (PowerShell).det"}) {
        const HardwareList::Import imported =
            HardwareList::readFile(TestEnv::fixture(QStringLiteral("hwlist/") + QString::fromUtf8(name)))
                .value();
        EXPECT_TRUE(imported.accepted) << name;
        EXPECT_EQ(imported, original) << name;
    }
}

// What is no hardware list stays refused in UTF-16 too (the message that
// the programs' versions differ).
TEST(UnicodeHardwareListTest, OtherUnicodeTextIsStillRefused) {
    const QByteArray otherTag = ImportFixture::detFile(ImportFixture::complete(), "35429928");
    for (const Writer& writer : kWriters) {
        for (const QString& text : {QStringLiteral("This is not a hardware list.\r\nTemp=35429929\r\n"),
                                    QString::fromUtf8(otherTag)}) {
            const HardwareList::Import imported = HardwareList::readBytes(written(writer, text));
            EXPECT_FALSE(imported.accepted) << writer.name;
            EXPECT_TRUE(imported.fields().empty()) << writer.name;
        }
    }
}

} // namespace
