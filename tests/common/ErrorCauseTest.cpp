// The cause a user can act on, mapped once from the system error, reaching
// the message of each kind of failed file operation, in every language.
#include "common/ErrorCause.h"
#include "common/ErrorTexts.h"
#include "common/FileMessages.h"
#include "common/FileSystem.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "common/Language.h"
#include "common/LanguageFile.h"
#include "common/MessageText.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/WriterLock.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/ToldCauses.h"
#include "support/core/WriteFault.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>

namespace {

using Cause = ErrorCause::Cause;

TEST(ErrorCause, EachSystemErrorMapsToWhatTheUserCanDo) {
    const struct {
        int error;
        Cause cause;
    } cases[] = {
        {0, Cause::None},
        {ENOSPC, Cause::NoSpace},
        {EDQUOT, Cause::QuotaUsed},
        {EACCES, Cause::NoPermission},
        {EPERM, Cause::NoPermission},
        {EROFS, Cause::ReadOnlyDisk},
        {EISDIR, Cause::FolderInPlace},
        {ENOTDIR, Cause::FileInPlace},
        {ENOENT, Cause::Missing},
        {EEXIST, Cause::NameTaken},
        {ENOTEMPTY, Cause::FolderNotEmpty},
        {ELOOP, Cause::SymbolicLink},
        {ENXIO, Cause::NotAFile},
        {ENAMETOOLONG, Cause::NameTooLong},
        {EFBIG, Cause::TooLarge},
        {EBUSY, Cause::InUse},
        {ETXTBSY, Cause::InUse},
        {EIO, Cause::DiskFault},
        // No cause of its own: told in the system's words.
        {EXDEV, Cause::Other},
        {EINVAL, Cause::Other},
        {EMFILE, Cause::Other},
    };
    QSet<QString> texts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(ErrorCause::of(c.error), c.cause);
        const QString text = ErrorCause::text(c.error);
        switch (c.cause) {
        case Cause::None:
            EXPECT_EQ(text, QString());
            EXPECT_EQ(ErrorCause::sentence(c.error), QString());
            break;
        case Cause::Other:
            EXPECT_EQ(text, qt_error_string(c.error));
            break;
        default:
            EXPECT_FALSE(text.isEmpty());
            texts.insert(text);
            break;
        }
    }
    // Every cause says something of its own.
    EXPECT_EQ(texts.size(), int(Cause::Other) - int(Cause::NoSpace));
    EXPECT_EQ(ErrorCause::sentence(EROFS), QStringLiteral("Důvod: disk je jen pro čtení."));
}

// The shipped file's text of a key, as a translator wrote it.
QString shipped(Language language, const char* key) {
    const IniFile file(LanguageFile::path(language));
    return file.readString(QStringLiteral("Dialogs"), QString::fromLatin1(key), QString());
}

class ErrorCauseTest : public CoreTest {
protected:
    void TearDown() override {
        setCurrentLanguage(Language::Czech);
        CoreTest::TearDown();
    }
};

// A message gains its cause in the language shown: after a text that has no
// place for it as a sentence of its own, or in the place a text keeps for it.
TEST_F(ErrorCauseTest, TheCauseIsToldInEveryLanguage) {
    const QString file = QStringLiteral("/data/Jan_Telefon.ext");
    for (const Language language : allLanguages) {
        SCOPED_TRACE(languageName(language).toStdString());
        setCurrentLanguage(language);
        const QString noSpace = shipped(language, "CauseNoSpace");
        const QString folder = shipped(language, "CauseFolderInPlace");
        ASSERT_FALSE(noSpace.isEmpty());
        ASSERT_FALSE(folder.isEmpty());
        if (language != Language::Czech) {
            EXPECT_NE(noSpace, shipped(Language::Czech, "CauseNoSpace")) << "not translated";
            EXPECT_NE(folder, shipped(Language::Czech, "CauseFolderInPlace")) << "not translated";
        }
        EXPECT_EQ(FileMessages::notWritten(file, ENOSPC).message(),
                  MessageText::fill(shipped(language, "FileNotWritten"), {file, noSpace}));
        EXPECT_EQ(FileMessages::notWritten(file, EISDIR).message(),
                  MessageText::fill(shipped(language, "FileNotWritten"), {file, folder}));
        EXPECT_EQ(FileMessages::folderNotDeleted(file, EISDIR).message(),
                  MessageText::fill(shipped(language, "FolderNotDeleted"), {file}) + QLatin1Char(' ') +
                      MessageText::fill(shipped(language, "CauseSentence"), {folder}));
    }
}

// Each kind of write, deletion and lock in common/ hands the error it met on
// to its message: what a full, read-only or refused disk gives (through the
// file layer's seam, as root is not stopped by permissions), and what the
// system itself says of a folder or file in the way.
TEST_F(ErrorCauseTest, EachFileOperationTellsTheCauseItMet) {
    QDir().mkpath(TestEnv::dataFolder());
    const QString record = TestEnv::dataFolder() + QStringLiteral("Jan_Telefon.ext");
    const QString blocked = TestEnv::root() + QStringLiteral("/soubor");
    writeFileBytes(blocked, "soubor, ne složka");
    struct Case {
        const char* name;
        QString path; // what the message names
        int error;    // the system error it tells
        bool deletion;
        std::function<Status()> step;
    };
    const Case cases[] = {
        {"a file on a full disk", record, ENOSPC, false,
         [&] {
             const WriteFault full(ENOSPC);
             return TextFile::writeText(record, QStringLiteral("777"));
         }},
        {"a file on a read-only disk", record, EROFS, false,
         [&] {
             const WriteFault readOnly(EROFS);
             return TextFile::writeText(record, QStringLiteral("777"));
         }},
        {"a file where a folder stands", TestEnv::dataFolder() + QStringLiteral("Slozka"), EISDIR, false,
         [&] {
             QDir().mkpath(TestEnv::dataFolder() + QStringLiteral("Slozka"));
             return TextFile::writeText(TestEnv::dataFolder() + QStringLiteral("Slozka"),
                                        QStringLiteral("x"));
         }},
        {"a file in a folder that is a file", blocked + QStringLiteral("/a.ext"), ENOTDIR, false,
         [&] { return TextFile::writeText(blocked + QStringLiteral("/a.ext"), QStringLiteral("x")); }},
        {"a file in a missing folder", TestEnv::root() + QStringLiteral("/chybi/a.ext"), ENOENT, false,
         [&] {
             return TextFile::writeText(TestEnv::root() + QStringLiteral("/chybi/a.ext"),
                                        QStringLiteral("x"));
         }},
        {"Settings.ini in a folder that may not be written", Settings::path(), EACCES, false,
         [&] {
             const WriteFault refused(EACCES, [](const QString& path) { return path == Settings::path(); });
             return Settings::write(SettingsOption::ShowHint, false);
         }},
        {"a deletion below a file", blocked + QStringLiteral("/a.ext"), ENOTDIR, true,
         [&] { return FileSystem::removeTree(blocked + QStringLiteral("/a.ext")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Status status = c.step();
        ASSERT_FALSE(status);
        EXPECT_EQ(status.failure().systemError(), c.error);
        const QString message = status.failure().message();
        EXPECT_EQ(message, c.deletion ? FileMessages::notDeleted(c.path, c.error).message()
                                      : FileMessages::notWritten(c.path, c.error).message());
        EXPECT_TRUE(message.contains(ErrorCause::text(c.error))) << message.toStdString();
    }
    // Refused, the record kept what it held: nothing.
    EXPECT_FALSE(QFileInfo::exists(record));
}

// A message's own text guesses no cause: a write tells the cause in the
// place its text keeps for it, whatever the error; a deletion adds, on a
// full disk, that deleting needs a little room.
TEST_F(ErrorCauseTest, AMessageSaysOnlyWhatTheErrorMeans) {
    const QString path = QStringLiteral("/data/Jan_Telefon.ext");
    const struct {
        int error;
        FailureKind deleted;
    } cases[] = {
        {ENOSPC, FileMessages::NotDeletedNoSpace}, {EDQUOT, FileMessages::NotDeletedNoSpace},
        {EACCES, FileMessages::NotDeleted},        {EPERM, FileMessages::NotDeleted},
        {EROFS, FileMessages::NotDeleted},         {EISDIR, FileMessages::NotDeleted},
        {EFBIG, FileMessages::NotDeleted},         {EIO, FileMessages::NotDeleted},
        {EBUSY, FileMessages::NotDeleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const Failure written = FileMessages::notWritten(path, c.error);
        const Failure deleted = FileMessages::notDeleted(path, c.error);
        EXPECT_TRUE(written.is(FileMessages::NotWritten)) << written.key();
        EXPECT_TRUE(deleted.is(c.deleted)) << deleted.key();
        EXPECT_TRUE(written.message().contains(ErrorCause::text(c.error)));
        EXPECT_TRUE(deleted.message().contains(ErrorCause::text(c.error)));
    }
    // No error known: the write says the system gave no reason, a deletion
    // makes none up.
    EXPECT_EQ(FileMessages::notWritten(path, 0).message(), FileMessages::notWritten(path).message());
    EXPECT_EQ(FileMessages::notWritten(path).message(),
              QStringLiteral("Soubor \"/data/Jan_Telefon.ext\" nelze uložit: systém neuvedl důvod, disk je "
                             "možná plný. Soubor zůstal tak, jak byl."));
    EXPECT_EQ(FileMessages::notDeleted(path, 0).message(), FileMessages::notDeleted(path).message());
    EXPECT_EQ(FileMessages::notDeleted(path).message(),
              QStringLiteral("Soubor \"/data/Jan_Telefon.ext\" nelze smazat."));
}

// Every message of a failed file operation tells one cause, once: the cause
// of the system error met, and no guess beside it (no full disk, missing
// permission or read-only disk in its own words); without an error, only a
// write says (once) that the system gave none. In every language, and no
// placeholder is left unfilled.
TEST_F(ErrorCauseTest, EachMessageTellsOneCauseOnce) {
    const QString path = QStringLiteral("/data/Jan_Telefon.ext");
    const struct {
        const char* name;
        std::function<std::optional<Failure>(int error)> make;
        bool toldWithoutError; // the write's words where the system gave none
    } operations[] = {
        {"write", [&](int error) { return FileMessages::notWritten(path, error); }, true},
        {"deletion of a file", [&](int error) { return FileMessages::notDeleted(path, error); }, false},
        {"deletion of a folder", [&](int error) { return FileMessages::folderNotDeleted(path, error); },
         false},
        {"folder made", [&](int error) { return FileMessages::folderNotMade(path, error); }, false},
        {"read", [&](int error) { return ErrorTexts::failure(ErrorTexts::FileNotRead, {path}, error); },
         false},
        // A record that cannot be used is damaged when no error was met.
        {"record of a save", [&](int error) { return FileMessages::saveRecordUnusable(path, error); }, false},
        {"lock",
         [&](int error) -> std::optional<Failure> {
             // A lock's problem is a kind of its own or a system error.
             if (error == 0)
                 return std::nullopt;
             WriterLock::Problem problem;
             problem.kind = WriterLock::Problem::Kind::System;
             problem.error = error;
             problem.path = path;
             return problem.failure();
         },
         false},
    };
    const int errors[] = {0, ENOSPC, EDQUOT, EACCES, EPERM, EROFS, EISDIR, ELOOP, EIO};
    const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (const Language language : allLanguages) {
        setCurrentLanguage(language);
        const QStringList phrases = ToldCauses::phrases();
        // Counted apart, no cause's words hold another's.
        for (const QString& phrase : phrases)
            for (const QString& other : phrases)
                ASSERT_TRUE(phrase == other || !phrase.contains(other)) << phrase.toStdString();
        const QString noCause = phrases.last();
        const QRegularExpression guesses = ToldCauses::guessWords();
        for (const auto& operation : operations) {
            for (const int error : errors) {
                SCOPED_TRACE(languageName(language).toStdString() + ", " + operation.name + ", errno " +
                             std::to_string(error));
                const std::optional<Failure> failure = operation.make(error);
                if (!failure)
                    continue;
                const QString message = failure->message();
                EXPECT_FALSE(message.contains(placeholder)) << message.toStdString();
                // Nothing but the cause told speaks of a cause.
                QString rest = message;
                rest.remove(error != 0 ? ErrorCause::text(error) : noCause);
                EXPECT_FALSE(rest.contains(guesses)) << message.toStdString();
                if (error != 0) {
                    EXPECT_EQ(message.count(ErrorCause::text(error)), 1) << message.toStdString();
                    EXPECT_EQ(ToldCauses::count(message), 1) << message.toStdString();
                } else {
                    EXPECT_EQ(ToldCauses::count(message), operation.toldWithoutError ? 1 : 0)
                        << message.toStdString();
                    EXPECT_EQ(message.count(noCause), operation.toldWithoutError ? 1 : 0);
                }
            }
        }
    }
}

// A lock that cannot be used says what is wrong with it: a system error by
// its cause in the text's own place, a folder that cannot be made with the
// cause of that after the text.
TEST_F(ErrorCauseTest, AnUnusableLockTellsTheCause) {
    WriterLock::Problem system;
    system.kind = WriterLock::Problem::Kind::System;
    system.error = EROFS;
    system.path = QStringLiteral("/data/.Tessaro.lock");
    EXPECT_EQ(system.text(),
              QStringLiteral("Zámek zápisu \"/data/.Tessaro.lock\" nelze použít: disk je jen pro "
                             "čtení. Nic nebylo zapsáno."));

    // A file stands where the lock's folder must be made.
    writeFileBytes(TestEnv::root() + QStringLiteral("/blokovano"), "soubor");
    Folders::setDataBaseOverride(TestEnv::root() + QStringLiteral("/blokovano/data"));
    const WriterLock lock(0);
    Folders::setDataBaseOverride(TestEnv::dataBase());
    ASSERT_FALSE(lock.held());
    EXPECT_EQ(lock.problem().error, ENOTDIR);
    EXPECT_TRUE(lock.problem().text().endsWith(QStringLiteral("Nic nebylo zapsáno. Důvod: na místě složky je "
                                                              "soubor.")))
        << lock.problem().text().toStdString();
}

} // namespace
