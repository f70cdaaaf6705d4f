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
#include "support/core/WriteFault.h"

#include <QDir>
#include <QSet>
#include <cerrno>
#include <functional>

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
                  MessageText::fill(shipped(language, "FileNotWritten"), {file}) + QLatin1Char(' ') +
                      MessageText::fill(shipped(language, "CauseSentence"), {noSpace}));
        EXPECT_EQ(FileMessages::notWritten(file, EISDIR).message(),
                  MessageText::fill(shipped(language, "FileNotWrittenBecause"), {file, folder}));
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

// Each message keeps its own text where that text is true, and gains the
// cause: "disk may be full" only for a full disk, the refused folder's text
// only for a refusal, and a deletion's need for a little room only when
// there is none.
TEST_F(ErrorCauseTest, AMessageSaysOnlyWhatTheErrorMeans) {
    const QString path = QStringLiteral("/data/Jan_Telefon.ext");
    const struct {
        int error;
        FailureKind written;
        FailureKind deleted;
    } cases[] = {
        {ENOSPC, FileMessages::NotWritten, FileMessages::NotDeletedNoSpace},
        {EDQUOT, FileMessages::NotWritten, FileMessages::NotDeletedNoSpace},
        {EACCES, FileMessages::NotWritable, FileMessages::NotDeleted},
        {EPERM, FileMessages::NotWritable, FileMessages::NotDeleted},
        {EROFS, FileMessages::NotWritable, FileMessages::NotDeleted},
        {EISDIR, FileMessages::NotWrittenBecause, FileMessages::NotDeleted},
        {EFBIG, FileMessages::NotWrittenBecause, FileMessages::NotDeleted},
        {EIO, FileMessages::NotWrittenBecause, FileMessages::NotDeleted},
        {EBUSY, FileMessages::NotWrittenBecause, FileMessages::NotDeleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const Failure written = FileMessages::notWritten(path, c.error);
        const Failure deleted = FileMessages::notDeleted(path, c.error);
        EXPECT_TRUE(written.is(c.written)) << written.key();
        EXPECT_TRUE(deleted.is(c.deleted)) << deleted.key();
        EXPECT_TRUE(written.message().contains(ErrorCause::text(c.error)));
        EXPECT_TRUE(deleted.message().contains(ErrorCause::text(c.error)));
    }
    // No error known: the full disk stays the guess, and no cause is made up.
    EXPECT_EQ(FileMessages::notWritten(path, 0).message(), FileMessages::notWritten(path).message());
    EXPECT_TRUE(FileMessages::notWritten(path).is(FileMessages::NotWritten));
    EXPECT_EQ(FileMessages::notDeleted(path, 0).message(), FileMessages::notDeleted(path).message());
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
