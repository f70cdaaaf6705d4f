// Something other than a regular file where the program reads one (a named
// pipe, a folder, a link to a device): every reader returns at once and
// treats it as unreadable, and nothing is written over it. A watchdog
// turns a reader that blocks into a failure instead of a hung test.
#include "common/AppError.h"
#include "common/ErrorTexts.h"
#include "common/FileDigest.h"
#include "common/FileMessages.h"
#include "common/IniFile.h"
#include "common/LanguageFile.h"
#include "common/OwnerRecord.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "core/HardwareList.h"
#include "core/RecordReader.h"
#include "core/StartPassword.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/Watchdog.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <sys/stat.h>

namespace {

// What stands in the file's place.
struct Intruder {
    const char* name;
    void (*make)(const QString& path);
};

const Intruder kIntruders[] = {
    {"namedPipe",
     [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); }},
    {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
    // Reads without end.
    {"linkToDevice",
     [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }},
};

void expectNotWrittenOver(const QString& path, const std::function<void()>& write) {
    try {
        write();
        ADD_FAILURE() << "written over " << path.toStdString();
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), FileMessages::notReadNotWritten(path));
    }
}

// A file the program reads, and what reading it in such a state gives.
struct Reader {
    const char* name;
    QString (*path)();
    void (*readAndCheck)(const QString& path);
};

QString ownerFile() {
    return OwnerRecord::dataPath(QStringLiteral("Jan Novák"), QStringLiteral("_OS.ext"));
}

const Reader kReaders[] = {
    {"settings", [] { return Settings::path(); },
     [](const QString& path) {
         EXPECT_FALSE(Settings::exists());
         EXPECT_TRUE(Settings::read(SettingsOption::ShowHint)); // the default
         expectNotWrittenOver(path, [] { Settings::write(SettingsOption::ShowHint, false); });
     }},
    {"languageFile", [] { return LanguageFile::path(Language::English); },
     [](const QString&) {
         const LanguageFile file(Language::English);
         EXPECT_FALSE(file.fileExists());
         EXPECT_EQ(
             file.text(QStringLiteral("FormStart"), QStringLiteral("TextToDo"), QStringLiteral("Czech")),
             QStringLiteral("Czech"));
     }},
    {"iniFile", [] { return TestEnv::dataFolder() + QStringLiteral("Jan_Poznamky.ini"); },
     [](const QString& path) {
         IniFile ini(path);
         EXPECT_TRUE(ini.unreadable());
         EXPECT_EQ(ini.readString(QStringLiteral("Doleva"), QStringLiteral("Checked"), QStringLiteral("d")),
                   "d");
         ini.setString(QStringLiteral("Doleva"), QStringLiteral("Checked"), QStringLiteral("1"));
         expectNotWrittenOver(path, [&ini] { ini.save(); });
     }},
    {"hardwareList", [] { return TestEnv::home() + QStringLiteral("/HWList_Jan.det"); },
     [](const QString& path) { EXPECT_FALSE(HardwareList::readFile(path).accepted); }},
    {"textFile", [] { return TestEnv::dataFolder() + QStringLiteral("OsobniJmeno.ext"); },
     [](const QString& path) { EXPECT_FALSE(TextFile::readText(path).has_value()); }},
    // Not an absent field: opening the owner says the file cannot be read.
    {"recordFile", ownerFile,
     [](const QString& path) {
         try {
             RecordReader::read(QStringLiteral("Jan Novák"));
             ADD_FAILURE() << "read as an absent field";
         } catch (const AppError& error) {
             EXPECT_EQ(error.message(), ErrorTexts::text("ErrorFileNotRead").arg(path));
         }
         const FileDigest::FileRead read = FileDigest::read(path);
         EXPECT_FALSE(read.bytes.has_value());
         EXPECT_TRUE(read.unreadFile);
     }},
    {"startPassword", [] { return StartPassword::path(); },
     [](const QString&) { EXPECT_FALSE(StartPassword::check(QStringLiteral("heslo"))); }},
};

struct Case {
    Reader reader;
    Intruder intruder;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.reader.name << "/" << c.intruder.name;
}

class NonRegularFilesTest : public CoreTest, public ::testing::WithParamInterface<Case> {};

TEST_P(NonRegularFilesTest, ReadReturnsAtOnceAndLeavesItAlone) {
    const Case& c = GetParam();
    QDir().mkpath(TestEnv::dataFolder());
    const QString path = c.reader.path();
    QFile::remove(path);
    c.intruder.make(path);
    struct stat before {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
    {
        Watchdog watchdog(path);
        c.reader.readAndCheck(path);
        EXPECT_FALSE(watchdog.fired()) << "blocked reading " << path.toStdString();
    }
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Reader& reader : kReaders)
        for (const Intruder& intruder : kIntruders)
            cases.push_back({reader, intruder});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, NonRegularFilesTest, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return std::string(info.param.reader.name) + "_" + info.param.intruder.name;
});

} // namespace
