// Something other than a regular file where the program reads one (a named
// pipe, a folder, a link to a device): every reader returns at once and
// treats it as unreadable, and nothing is written over it. A watchdog
// turns a reader that blocks into a failure instead of a hung test.
#include "common/ErrorTexts.h"
#include "common/FileDigest.h"
#include "common/FileMessages.h"
#include "common/IniFile.h"
#include "common/LanguageFile.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "core/StoreFixtures.h"
#include "core/details/BoardDetailsFile.h"
#include "core/details/ContactFiles.h"
#include "core/details/DetailFile.h"
#include "core/details/OwnerNotes.h"
#include "core/details/UserAccounts.h"
#include "core/details/WarrantyFiles.h"
#include "core/record/HardwareList.h"
#include "core/record/OwnerRecord.h"
#include "core/record/RecordReader.h"
#include "core/start/StartPassword.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/StepFailure.h"
#include "support/core/Watchdog.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace {

template <typename F> void expectNotWrittenOver(const QString& path, F&& write) {
    // The write must fail with exactly the message that says path was neither read nor written; a
    // write that succeeds, or one that fails with any other message, fails the expectation.
    EXPECT_EQ(stepFailure(write), FileMessages::notReadNotWritten(path).message());
}

// A file the program reads, and what reading it in such a state gives.
struct Reader {
    const char* name;
    // Gives the place where the intruder is put; it is called after the data folder has been made.
    QString (*path)();
    // Runs with the intruder already at path and under a watchdog; it checks what the reader gave
    // and that every write refuses the path.
    void (*readAndCheck)(const QString& path);
};

QString ownerFile() {
    return OwnerRecord::dataPath(QStringLiteral("Jan Novák"), QStringLiteral("_OS.ext")).value();
}

const QString kJan = QStringLiteral("Jan");

QString janFile(const QString& suffix) {
    return OwnerRecord::dataPath(kJan, suffix).value();
}

const ComponentSlot& cpu() {
    // Dereferenced without a check, so the CPU slot must exist in the slot table.
    return *findComponentSlot(QStringLiteral("CPU"));
}

// Each detail window's files: read as unreadable, and neither written over
// nor deleted by the window's OK.
void checkWarranty(const QString& path) {
    expectNotWrittenOver(path, [] {
        // The slot, dates and flags are arbitrary; only the refusal is checked.
        return WarrantyFiles::saveWarranty(kJan, cpu(), 2, true, {2024, 1, 1}, {2026, 1, 1});
    });
    expectNotWrittenOver(path, [] { return WarrantyFiles::removeWarranty(kJan, cpu()); });
}

// Each entry gives the path where the intruder goes and the checks that reading falls back to a
// default or fails, and that writing refuses.
const Reader kReaders[] = {
    {"settings", [] { return Settings::path(); },
     [](const QString& path) {
         EXPECT_FALSE(Settings::exists());
         EXPECT_TRUE(Settings::read(SettingsOption::ShowHint)); // the default
         expectNotWrittenOver(path, [] { return Settings::write(SettingsOption::ShowHint, false); });
     }},
    {"languageFile", [] { return LanguageFile::path(Language::English); },
     [](const QString&) {
         // With no readable language file, text() returns the fallback it was given, here the last
         // argument.
         const LanguageFile file(Language::English);
         EXPECT_FALSE(file.fileExists());
         EXPECT_EQ(
             file.text(QStringLiteral("FormStart"), QStringLiteral("TextToDo"), QStringLiteral("Czech")),
             QStringLiteral("Czech"));
     }},
    {"iniFile", [] { return TestEnv::dataFolder() + QStringLiteral("Jan_Poznamky.ini"); },
     [](const QString& path) {
         IniFile ini(path);
         // unreadable() tells the intruder apart from an absent file; a read still gives the
         // default, and a later save must refuse.
         EXPECT_TRUE(ini.unreadable());
         EXPECT_EQ(ini.readString(QStringLiteral("Doleva"), QStringLiteral("Checked"), QStringLiteral("d")),
                   "d");
         // A pending change gives save() something to write when it is refused.
         ini.setString(QStringLiteral("Doleva"), QStringLiteral("Checked"), QStringLiteral("1"));
         expectNotWrittenOver(path, [&ini] { return ini.save(); });
     }},
    {"hardwareList", [] { return TestEnv::home() + QStringLiteral("/HWList_Jan.det"); },
     [](const QString& path) {
         const Result<HardwareList::Import> imported = HardwareList::readFile(path);
         ASSERT_FALSE(imported);
         // Told as a folder, or as a device, pipe or socket.
         const int error = QFileInfo(path).isDir() ? EISDIR : ENXIO;
         EXPECT_EQ(imported.failure().message(),
                   ErrorTexts::failure(ErrorTexts::FileNotRead, {path}, error).message());
     }},
    {"textFile", [] { return TestEnv::dataFolder() + QStringLiteral("OsobniJmeno.ext"); },
     [](const QString& path) { EXPECT_FALSE(TextFile::readText(path)); }},
    // Not an absent field: opening the owner says the file cannot be read.
    {"recordFile", ownerFile,
     [](const QString& path) {
         const Result<OwnerRecordValue> read = RecordReader::read(QStringLiteral("Jan Novák"));
         ASSERT_FALSE(read) << "read as an absent field";
         // The failure names the path; an absent field would have given a value instead of a
         // failure.
         EXPECT_EQ(read.failure().message(), ErrorTexts::text("ErrorFileNotRead").arg(path));
         // FileDigest itself reports no bytes and marks the file as unread.
         const FileDigest::FileRead file = FileDigest::read(path);
         EXPECT_FALSE(file.bytes.has_value());
         EXPECT_TRUE(file.unreadFile);
     }},
    {"startPassword", [] { return StartPassword::path(); },
     [](const QString&) { EXPECT_FALSE(StartPassword::check(QStringLiteral("heslo"))); }},
    {"warrantyDates", [] { return janFile(cpu().warrantyFile()); }, checkWarranty},
    {"warrantySettings", [] { return janFile(cpu().settingsFile()); }, checkWarranty},
    {"warrantySerial", [] { return janFile(cpu().serialFile()); },
     [](const QString& path) {
         // Both an empty serial and a real one must be refused.
         EXPECT_TRUE(WarrantyFiles::readSerial(kJan, cpu()).unreadable);
         for (const QString& text : {QString(), QStringLiteral("SN")})
             expectNotWrittenOver(path, [&] { return WarrantyFiles::saveSerial(kJan, cpu(), text); });
     }},
    // A slot's note and the serial-number list.
    {"memoFile", [] { return janFile(QStringLiteral("_SeriovaCisla.ext")); },
     [](const QString& path) {
         // Loading a memo from the intruder fails with the view-only message rather than returning
         // empty text.
         EXPECT_EQ(stepFailure([&] { return DetailFile::loadMemo(path); }),
                   FileMessages::notReadViewOnly(path).message());
         for (const QString& text : {QString(), QStringLiteral("A 1")})
             expectNotWrittenOver(path, [&] { return DetailFile::storeMemo(path, text); });
     }},
    {"ownerNote", [] { return janFile(OwnerNotes::noteSuffix()); },
     [](const QString& path) {
         // unreadable lists exactly the paths that could not be read; here only the note file.
         EXPECT_EQ(OwnerNotes::read(kJan).unreadable, QStringList{path});
         for (const QString& text : {QString(), QStringLiteral("note")})
             expectNotWrittenOver(path, [&] { return OwnerNotes::write(kJan, {text}); });
     }},
    {"ownerNoteAlignment", [] { return janFile(OwnerNotes::alignmentSuffix()); },
     [](const QString& path) {
         EXPECT_EQ(OwnerNotes::read(kJan).unreadable, QStringList{path});
         // A readable note file sits beside the unreadable alignment file; the refused writes must
         // leave its bytes as they were.
         writeFileBytes(janFile(OwnerNotes::noteSuffix()), "note");
         for (const QString& text : {QString(), QStringLiteral("note")})
             expectNotWrittenOver(path, [&] { return OwnerNotes::write(kJan, {text}); });
         EXPECT_EQ(readFileBytes(janFile(OwnerNotes::noteSuffix())), "note");
     }},
    {"accountList", [] { return janFile(UserAccounts::listSuffix()); },
     [](const QString& path) {
         EXPECT_EQ(UserAccounts::read(kJan).unreadable, QStringList{path});
         for (const QStringList& lines : {QStringList(), QStringList{QStringLiteral("line")}})
             expectNotWrittenOver(path, [&] { return UserAccounts::writeList(kJan, lines); });
     }},
    {"adminPassword", [] { return janFile(UserAccounts::adminSuffix()); },
     [](const QString& path) {
         EXPECT_EQ(UserAccounts::read(kJan).unreadable, QStringList{path});
         // Writing no password and writing a set one must both refuse.
         for (const std::optional<QString>& password : {std::optional<QString>(), std::optional(kJan)})
             expectNotWrittenOver(path, [&] { return UserAccounts::writePassword(kJan, password); });
     }},
    {"boardDetails", [] { return janFile(BoardDetailsFile::suffix()); },
     [](const QString& path) {
         const BoardDetailsFile::Values values = BoardDetailsFile::read(kJan);
         EXPECT_TRUE(values.unreadable);
         // The values read from the unreadable file are written back as they are, and that write
         // must refuse as well.
         expectNotWrittenOver(path, [&] { return BoardDetailsFile::write(kJan, values); });
     }},
    {"contact", [] { return ContactFiles::path(1); },
     [](const QString& path) {
         EXPECT_TRUE(ContactFiles::read(1).unreadable);
         // Both an empty and a set second field must refuse, and the first field is left unset.
         for (const QString& text : {QString(), QStringLiteral("123")})
             expectNotWrittenOver(path, [&] { return ContactFiles::save({std::nullopt, text}); });
     }},
};

struct Case {
    Reader reader;
    // Supplies a name and make(), which puts something that is not a regular file at a path.
    Intruder intruder;
};

// Lets gtest print a case as reader/intruder.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.reader.name << "/" << c.intruder.name;
}

class NonRegularFilesTest : public CoreTest, public ::testing::WithParamInterface<Case> {};

TEST_P(NonRegularFilesTest, ReadReturnsAtOnceAndLeavesItAlone) {
    const Case& c = GetParam();
    // The data folder must exist for intruders under it; the path is removed first so that make()
    // starts from nothing.
    QDir().mkpath(TestEnv::dataFolder());
    const QString path = c.reader.path();
    QFile::remove(path);
    c.intruder.make(path);
    struct stat before {};
    // lstat, not stat, so a link is compared as itself and not as the device it points to.
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
    {
        // The watchdog lives only for this block, and fired() tells whether the read blocked past
        // it.
        Watchdog watchdog(path);
        c.reader.readAndCheck(path);
        EXPECT_FALSE(watchdog.fired()) << "blocked reading " << path.toStdString();
    }
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    // The same inode and mode after the reads show that the intruder was neither replaced nor
    // turned into a regular file.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

// Every reader against every intruder, so a new reader runs against all of them.
std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Reader& reader : kReaders)
        for (const Intruder& intruder : kIntruders)
            cases.push_back({reader, intruder});
    return cases;
}

// Test names join reader and intruder with an underscore, e.g. settings_ followed by the
// intruder's name.
INSTANTIATE_TEST_SUITE_P(Cases, NonRegularFilesTest, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return std::string(info.param.reader.name) + "_" + info.param.intruder.name;
});

} // namespace
