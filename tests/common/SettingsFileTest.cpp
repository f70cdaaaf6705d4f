// Settings.ini kept parsed between uses: every change to the file is still
// seen, a write happens only when a value changes, and an oversized file is
// refused and left alone.
#include "common/BoundedFile.h"
#include "common/Folders.h"
#include "common/Settings.h"
#include "support/core/CoreEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

QString settingsFile() {
    return Settings::path();
}

class SettingsFileTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        QDir().mkpath(TestEnv::dataFolder());
    }
};

// Another writer changes the file between two reads, in each way it can;
// the second read sees the change at once.
struct ChangeCase {
    const char* name;
    std::function<void()> change;
    bool showHint; // ShowHint after the change (it was 0 before)
};

void replaceByRename(const QByteArray& bytes) {
    const QString temp = settingsFile() + QStringLiteral(".new");
    writeFileBytes(temp, bytes);
    QFile::remove(settingsFile());
    QFile::rename(temp, settingsFile());
}

const ChangeCase kChanges[] = {
    // Same size, same inode, within the same clock tick.
    {"inPlaceSameSize", [] { writeFileBytes(settingsFile(), "[ShowHint]\r\nChecked=1\r\n"); }, true},
    {"inPlaceLonger", [] { writeFileBytes(settingsFile(), "[ShowHint]\r\nChecked=1\r\n[A]\r\nb=c\r\n"); },
     true},
    {"renamedOver", [] { replaceByRename("[ShowHint]\r\nChecked=1\r\n"); }, true},
    {"removed", [] { QFile::remove(settingsFile()); }, true},
    {"folderInstead",
     [] {
         QFile::remove(settingsFile());
         QDir().mkpath(settingsFile());
     },
     true},
    {"dataFolderGone", [] { QDir(TestEnv::dataFolder()).removeRecursively(); }, true},
    {"unchanged", [] {}, false},
};

class SettingsChangeTest : public SettingsFileTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SettingsChangeTest, ReadSeesTheFileAsItIsNow) {
    writeFileBytes(settingsFile(), "[ShowHint]\r\nChecked=0\r\n");
    ASSERT_FALSE(Settings::read(SettingsOption::ShowHint));
    GetParam().change();
    EXPECT_EQ(Settings::read(SettingsOption::ShowHint), GetParam().showHint);
}

INSTANTIATE_TEST_SUITE_P(Changes, SettingsChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, WriteKeepsAChangeMadeByAnotherWriter) {
    EXPECT_TRUE(Settings::write(SettingsOption::ShowHint, false));
    // Another writer adds a section between two writes of the program.
    writeFileBytes(settingsFile(), "[ShowHint]\r\nChecked=0\r\n[Backup]\r\nPassword=mine\r\n");
    EXPECT_TRUE(Settings::write(SettingsOption::CheckUpdates, true));
    EXPECT_EQ(readFileBytes(settingsFile()),
              "[ShowHint]\r\nChecked=0\r\n[Backup]\r\nPassword=mine\r\n[CheckUpdates]\r\nChecked=1\r\n");
}

TEST_F(SettingsFileTest, UnchangedValuesAreNotWritten) {
    const QByteArray stored = "[Czech]\r\nChecked=1\r\n[ShowHint]\r\nChecked=0\r\n";
    writeFileBytes(settingsFile(), stored);
    const BoundedFile::Stamp before = BoundedFile::stamp(settingsFile());
    EXPECT_TRUE(Settings::write({{Language::Czech, true}, {SettingsOption::ShowHint, false}}));
    // Every write replaces the file, so the same stamp means no write.
    EXPECT_EQ(BoundedFile::stamp(settingsFile()), before);
    // A missing key is written even when it holds the default.
    EXPECT_TRUE(Settings::write({{Language::Czech, true}, {Language::Dutch, false}}));
    EXPECT_EQ(readFileBytes(settingsFile()), stored + "[Dutch]\r\nChecked=0\r\n");
    // A value stored in another form is written in the program's form.
    writeFileBytes(settingsFile(), "[ShowHint]\r\nChecked=7\r\n");
    EXPECT_TRUE(Settings::write(SettingsOption::ShowHint, true));
    EXPECT_EQ(readFileBytes(settingsFile()), "[ShowHint]\r\nChecked=1\r\n");
}

TEST_F(SettingsFileTest, FailedWriteKeepsTheFileAndWhatIsRead) {
    QDir().mkpath(settingsFile());
    EXPECT_FALSE(Settings::write(SettingsOption::ShowHint, false));
    EXPECT_TRUE(Settings::read(SettingsOption::ShowHint));
    EXPECT_TRUE(QFileInfo(settingsFile()).isDir());
}

// Sizes around the limit: at the limit the file is read, beyond it refused.
TEST_F(SettingsFileTest, FileBeyondTheLimitIsRefusedOnceAndNeverWritten) {
    const QByteArray head = "[ShowHint]\r\nChecked=0\r\n[Pad]\r\nx=";
    const QByteArray atLimit = head + QByteArray(BoundedFile::kMaxIniSize - head.size(), 'x');
    writeFileBytes(settingsFile(), atLimit);
    EXPECT_FALSE(Settings::read(SettingsOption::ShowHint));
    EXPECT_FALSE(Settings::refused());
    EXPECT_TRUE(notices().isEmpty());

    const QByteArray beyond = atLimit + "x";
    writeFileBytes(settingsFile(), beyond);
    // The defaults apply: hints on.
    EXPECT_TRUE(Settings::read(SettingsOption::ShowHint));
    EXPECT_TRUE(Settings::exists());
    EXPECT_TRUE(Settings::refused());
    ASSERT_EQ(notices().size(), 1);
    const Notice& box = notices().first();
    EXPECT_EQ(box.title, "Příliš velký soubor");
    EXPECT_TRUE(box.text.contains(settingsFile())) << box.text.toStdString();
    // Told once: later reads and writes say nothing and write nothing.
    EXPECT_TRUE(Settings::read(Language::Czech));
    EXPECT_TRUE(Settings::write(SettingsOption::ShowHint, false));
    EXPECT_TRUE(Settings::write(Language::English, true));
    EXPECT_EQ(notices().size(), 1);
    EXPECT_EQ(readFileBytes(settingsFile()), beyond);
    // A file of sane size replacing it is read again.
    writeFileBytes(settingsFile(), "[ShowHint]\r\nChecked=0\r\n");
    EXPECT_FALSE(Settings::read(SettingsOption::ShowHint));
    EXPECT_FALSE(Settings::refused());
}

// Each language keeps its check mark in a section of its own, named after
// it: missing, only the default language reads as checked; written, the mark
// reads back, stands in the file in the start window's form and leaves the
// other languages' marks alone.
TEST_F(SettingsFileTest, EveryLanguageHasItsOwnCheckMark) {
    for (Language language : allLanguages) {
        const QByteArray name = languageName(language).toLatin1();
        SCOPED_TRACE(name.constData());
        QFile::remove(settingsFile());
        EXPECT_EQ(Settings::read(language), language == defaultLanguage);
        for (bool value : {language != defaultLanguage, language == defaultLanguage}) {
            EXPECT_TRUE(Settings::write(language, value));
            EXPECT_EQ(Settings::read(language), value);
            EXPECT_EQ(readFileBytes(settingsFile()),
                      "[" + name + "]\r\nChecked=" + (value ? "1" : "0") + "\r\n");
            for (Language other : allLanguages) {
                if (other != language) {
                    EXPECT_EQ(Settings::read(other), other == defaultLanguage)
                        << languageName(other).toStdString();
                }
            }
        }
    }
}

// Without the data folder set up by SettingsFileTest.
class SettingsTest : public CoreTest {};

TEST_F(SettingsTest, DefaultsAndWrites) {
    struct Expect {
        SettingsEntry option;
        bool value;
    };
    const Expect defaults[] = {{Language::Czech, true},
                               {Language::English, false},
                               {SettingsOption::ShowWeekNumbers, true},
                               {SettingsOption::ShowCircleEnabled, true},
                               {SettingsOption::Report, true},
                               {SettingsOption::Tile, false},
                               {SettingsOption::CheckUpdates, false},
                               {SettingsOption::ShowHint, true},
                               {SettingsOption::IncludeNotes, false}};
    for (const Expect& e : defaults)
        EXPECT_EQ(Settings::read(e.option), e.value) << e.option.section.toStdString();

    // Writing needs the data folder; it is not created here.
    EXPECT_FALSE(Settings::write(Language::Czech, true));
    ASSERT_TRUE(Folders::ensureFolder(Folders::dataFolder()));
    EXPECT_TRUE(Settings::write(Language::Czech, false));
    EXPECT_TRUE(Settings::write(SettingsOption::ShowCircleEnabled, false));
    EXPECT_TRUE(Settings::write(Language::Czech, true));
    EXPECT_EQ(readFileBytes(Settings::path()),
              "[Czech]\r\nChecked=1\r\n[ShowCircleEnabled]\r\nEnabled=0\r\n");
    EXPECT_FALSE(Settings::read(SettingsOption::ShowCircleEnabled));
    writeFileBytes(Settings::path(), "[ShowHint]\r\nChecked=abc\r\n[Tile]\r\nChecked=7\r\n");
    EXPECT_TRUE(Settings::read(SettingsOption::ShowHint)); // not a number: default
    EXPECT_TRUE(Settings::read(SettingsOption::Tile));     // any integer but 0 is on
}

} // namespace
