/*
 * Writes folders into password-protected archives with BackupArchive, reads them back, and
 * inspects the raw archive through helpers and libzip. Each test starts from an emptied work
 * folder under the test root, which holds a source folder, a target folder and the archive file.
 * Failures come back as AppError, which failure() turns into its message so that tests can compare
 * exact texts. Archives built by hand with craftArchive cover names, links and damage that write()
 * itself never produces.
 */
#include "BackupFiles.h"
#include "support/TestEnvironment.h"

#include "app/BackupArchive.h"
#include "app/BackupPassword.h"
#include "common/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace {

// Converting to std::string lets gtest print both sides readably when a comparison fails.
std::string text(const QString& s) {
    return s.toStdString();
}

// A folder of its own per test, beside the program's folders.
class BackupArchiveTest : public TessaroTest {
protected:
    void SetUp() override {
        TessaroTest::SetUp();
        // Removing and recreating the work folder means each test starts with no source, target or
        // archive left from an earlier test.
        QDir(work()).removeRecursively();
        QDir().mkpath(work());
    }
    static QString work() { return TestEnv::root() + QStringLiteral("/work/"); }
    static QString source() { return work() + QStringLiteral("source/"); }
    static QString target() { return work() + QStringLiteral("target/"); }
    static QString archive() { return work() + QStringLiteral("zaloha.tsa"); }
    static QString password() { return BackupPassword::value(); }

    // The AppError text of body, or "" when it ran through.
    template <typename F> static QString failure(F&& body) {
        // Only AppError is caught, so any other exception passes through and fails the test.
        try {
            body();
        } catch (const AppError& error) {
            return error.message();
        }
        return {};
    }
};

TEST_F(BackupArchiveTest, RestoringABackupGivesTheSameFiles) {
    fillFolder(source());
    BackupArchive::write(archive(), source(), password());

    BackupArchive restored(archive(), password());
    // The names must equal the keys of the source snapshot, in the same order, before any file is
    // written.
    EXPECT_EQ(restored.entryNames(), snapshotTree(source()).keys());
    restored.extractTo(target());
    EXPECT_EQ(snapshotTree(target()), snapshotTree(source()));
}

TEST_F(BackupArchiveTest, EveryEntryIsDeflatedAndEncrypted) {
    fillFolder(source());
    BackupArchive::write(archive(), source(), password());
    const QList<CentralEntry> entries = centralDirectory(archive());
    ASSERT_EQ(entries.size(), snapshotTree(source()).size());
    const QByteArray secret = password().toUtf8();
    for (const CentralEntry& entry : entries) {
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_TRUE(entry.flags & 0x0001) << "encrypted";
        EXPECT_EQ(entry.method, 8) << "deflate";
        // Without a password libzip refuses the encrypted entry with ZIP_ER_NOPASSWD. With the
        // password, the bytes must match the source file.
        EXPECT_EQ(readEntry(archive(), entry.name, nullptr).error, ZIP_ER_NOPASSWD);
        const EntryRead read = readEntry(archive(), entry.name, secret.constData());
        EXPECT_EQ(read.error, 0);
        EXPECT_EQ(read.content, readFileBytes(source() + QString::fromUtf8(entry.name)));
    }
    // A wrong password opens no entry (its check byte, or the CRC at the end).
    const EntryRead wrong = readEntry(archive(), "Podsložka/hluboko/data.bin", "tamblorqueshX");
    EXPECT_NE(wrong.error, 0);
}

TEST_F(BackupArchiveTest, NamesAreStoredAsFlaggedUtf8WithoutTheFolder) {
    fillFolder(source());
    BackupArchive::write(archive(), source(), password());
    // For each entry, the UTF-8 flag is set exactly when the name has a byte of 0x80 or more. So
    // "Settings.ini" is unflagged and a name with "Č" is flagged, and every name must resolve
    // inside the source folder.
    for (const CentralEntry& entry : centralDirectory(archive())) {
        SCOPED_TRACE(entry.name.toStdString());
        const bool ascii =
            std::all_of(entry.name.begin(), entry.name.end(), [](char c) { return uchar(c) < 0x80; });
        EXPECT_EQ(bool(entry.flags & 0x0800), !ascii) << "UTF-8 flag";
        EXPECT_TRUE(QFileInfo::exists(source() + QString::fromUtf8(entry.name))) << "relative UTF-8 path";
        EXPECT_EQ(entry.system, 3);
    }
}

TEST_F(BackupArchiveTest, WindowsBackupWithOemNamesIsRestored) {
    // Written by the earlier Windows version: names in code page 852 without
    // the UTF-8 flag, the built-in password, a read-only file.
    const QString fixture = TestEnv::fixture(QStringLiteral("backup/windows-oem.tsa"));
    for (const CentralEntry& entry : centralDirectory(fixture))
        EXPECT_FALSE(entry.flags & 0x0800);
    // Opening the archive decodes the unflagged names to Unicode, as entryNames shows.
    BackupArchive windows(fixture, password());
    EXPECT_EQ(windows.entryNames(),
              (QList<QString>{QStringLiteral("Černý_Telefon.ext"), QStringLiteral("Kůň/Žluťoučký.ext"),
                              QStringLiteral("Settings.ini")}));
    windows.extractTo(target());
    EXPECT_EQ(readFileBytes(target() + QStringLiteral("Černý_Telefon.ext")), "777 123 456");
    const QString readOnly = target() + QStringLiteral("Kůň/Žluťoučký.ext");
    EXPECT_EQ(readFileBytes(readOnly), "read-only\r\n");
    EXPECT_FALSE(QFile::permissions(readOnly) & QFileDevice::WriteOwner);

    // Restoring again replaces the read-only file.
    writeFileBytes(target() + QStringLiteral("Černý_Telefon.ext"), "changed");
    BackupArchive(fixture, password()).extractTo(target());
    EXPECT_EQ(readFileBytes(target() + QStringLiteral("Černý_Telefon.ext")), "777 123 456");
    EXPECT_EQ(readFileBytes(readOnly), "read-only\r\n");
}

TEST_F(BackupArchiveTest, AWrongPasswordChangesNothing) {
    fillFolder(source());
    // The archive is written with a different password, so opening it with the default one must
    // fail before anything reaches the target.
    BackupArchive::write(archive(), source(), QStringLiteral("jiné heslo"));
    writeFileBytes(target() + QStringLiteral("Settings.ini"), "mine");
    const QString message = failure([&] { BackupArchive(archive(), password()).extractTo(target()); });
    EXPECT_EQ(
        text(message),
        text(QStringLiteral("The archive \"%1\" cannot be opened with the backup password.").arg(archive())));
    // The message names the archive but must not reveal the password that was tried.
    EXPECT_FALSE(message.contains(password()));
    EXPECT_EQ(snapshotTree(target()).keys(), QStringList{QStringLiteral("Settings.ini")});
    EXPECT_EQ(readFileBytes(target() + QStringLiteral("Settings.ini")), "mine");
}

// Pairs an entry name with the relative path that safeRelativePath must return for it.
struct PathCase {
    const char* entry;
    const char* path; // "" when refused
};

// Accepted names are normalised: backslashes become slashes, "." and empty segments drop out and a
// trailing slash stays, so "./a//b.ext" gives "a/b.ext". Every case here with a ".." segment is
// refused, even "sub/..", which stays inside. So are absolute, drive and share paths, a line
// break, and names that normalise to nothing, such as "./" or "". "..." and "a..b.ext" are
// ordinary names.
const PathCase kPathCases[] = {
    {"Jan_Telefon.ext", "Jan_Telefon.ext"},
    {"sub/deeper/file.ext", "sub/deeper/file.ext"},
    {"sub\\windows.ext", "sub/windows.ext"},
    {"./a//b.ext", "a/b.ext"},
    {"folder/", "folder/"},
    {"...", "..."},
    {"a..b.ext", "a..b.ext"},
    {"", ""},
    {"../outside.ext", ""},
    {"..\\outside.ext", ""},
    {"sub/../../outside.ext", ""},
    {"sub/..", ""},
    {"/etc/passwd", ""},
    {"\\\\server\\share\\x.ext", ""},
    {"C:/outside.ext", ""},
    {"C:outside.ext", ""},
    {"line\nbreak.ext", ""},
    {"./", ""},
};

TEST_F(BackupArchiveTest, EntryNamesBecomeRelativePathsOrAreRefused) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(text(BackupArchive::safeRelativePath(QString::fromUtf8(c.entry))), c.path);
    }
}

TEST_F(BackupArchiveTest, AnArchiveThatWouldWriteOutsideIsRefusedWhole) {
    const QByteArray unsafe[] = {"../outside.ext", "sub/../../outside.ext", "..\\outside.ext",
                                 "/tmp/tessaro-outside.ext", "C:/outside.ext"};
    for (const QByteArray& name : unsafe) {
        SCOPED_TRACE(name.toStdString());
        // The unsafe name sits between two good entries, so a refusal that came only on reaching
        // it would already have written good.ext.
        craftArchive(archive(), {{"good.ext", "good"}, {name, "evil"}, {"last.ext", "last"}}, password());
        const auto before = snapshotTree(work());
        const QString message = failure([&] { BackupArchive(archive(), password()).extractTo(target()); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(name))) << text(message);
        // The work tree must be exactly as before and the target never created, so nothing may be
        // written before the whole archive has been judged.
        EXPECT_EQ(snapshotTree(work()), before);
        EXPECT_FALSE(QFileInfo::exists(target()));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/tessaro-outside.ext")));
    }
}

TEST_F(BackupArchiveTest, LinksAreNeitherRestoredNorFollowed) {
    const QString outside = work() + QStringLiteral("outside/");
    writeFileBytes(outside + QStringLiteral("secret.ext"), "outside");

    // A link stored in the archive.
    craftArchive(archive(), {{"link.ext", outside.toUtf8() + "secret.ext", 0120777}}, password());
    // The stored link points at a path outside, and merely opening such an archive must already
    // fail.
    EXPECT_FALSE(failure([&] { BackupArchive(archive(), password()); }).isEmpty());

    // Links in the target folder, to a folder and to a file outside it.
    QDir().mkpath(target());
    ASSERT_TRUE(QFile::link(outside, target() + QStringLiteral("dir")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("secret.ext"), target() + QStringLiteral("file.ext")));
    // One name goes through a linked folder and one replaces a linked file. Each must fail with a
    // message about the link and leave the outside file as it was.
    for (const QByteArray& name : {QByteArray("dir/new.ext"), QByteArray("file.ext")}) {
        SCOPED_TRACE(name.toStdString());
        craftArchive(archive(), {{name, "from the archive"}}, password());
        BackupArchive links(archive(), password());
        const QString message = failure([&] { links.extractTo(target()); });
        EXPECT_TRUE(message.contains(QStringLiteral("symbolic link"))) << text(message);
        EXPECT_EQ(snapshotTree(outside).keys(), QStringList{QStringLiteral("secret.ext")});
        EXPECT_EQ(readFileBytes(outside + QStringLiteral("secret.ext")), "outside");
    }
}

TEST_F(BackupArchiveTest, TheBackupLeavesOutLinksAndTheArchiveItself) {
    writeFileBytes(source() + QStringLiteral("own.ext"), "own");
    writeFileBytes(work() + QStringLiteral("secret.ext"), "outside");
    ASSERT_TRUE(QFile::link(work() + QStringLiteral("secret.ext"), source() + QStringLiteral("link.ext")));
    // The link points at work(), which contains source(), so following links would loop back into
    // the folder being saved.
    ASSERT_TRUE(QFile::link(work(), source() + QStringLiteral("loop")));
    // An older archive of the same name inside the folder is replaced, not stored.
    const QString inside = source() + QStringLiteral("zaloha.tsa");
    writeFileBytes(inside, "older archive");
    // The archive is written into the folder being backed up, and only own.ext may be stored:
    // neither link nor the archive file itself.
    BackupArchive::write(inside, source(), password());
    EXPECT_EQ(BackupArchive(inside, password()).entryNames(), QList<QString>{QStringLiteral("own.ext")});
}

TEST_F(BackupArchiveTest, RestoringKeepsOtherFilesAndReplacesReadOnlyOnes) {
    writeFileBytes(source() + QStringLiteral("Jan_Telefon.ext"), "new");
    BackupArchive::write(archive(), source(), password());
    writeFileBytes(target() + QStringLiteral("Jan_Telefon.ext"), "old");
    // The existing copy is read-only for its owner, yet restoring must overwrite it, while the
    // other file, absent from the archive, stays.
    QFile::setPermissions(target() + QStringLiteral("Jan_Telefon.ext"), QFileDevice::ReadOwner);
    writeFileBytes(target() + QStringLiteral("Petr_Telefon.ext"), "other owner");
    BackupArchive(archive(), password()).extractTo(target());
    EXPECT_EQ(readFileBytes(target() + QStringLiteral("Jan_Telefon.ext")), "new");
    EXPECT_EQ(readFileBytes(target() + QStringLiteral("Petr_Telefon.ext")), "other owner");
}

TEST_F(BackupArchiveTest, AnEmptyOrMissingFolderGivesAnEmptyArchive) {
    // In the first round the source folder does not exist, and in the second it exists but is
    // empty. Both must give an archive with no entries whose restore writes nothing.
    for (const bool exists : {false, true}) {
        if (exists)
            QDir().mkpath(source());
        BackupArchive::write(archive(), source(), password());
        BackupArchive empty(archive(), password());
        EXPECT_TRUE(empty.entryNames().isEmpty());
        empty.extractTo(target());
        EXPECT_TRUE(snapshotTree(target()).isEmpty());
    }
}

TEST_F(BackupArchiveTest, DamagedArchivesAndUnwritableTargetsFail) {
    // Not an archive at all.
    writeFileBytes(archive(), "this is no archive");
    EXPECT_EQ(text(failure([&] { BackupArchive(archive(), password()); })),
              text(QStringLiteral("Cannot open the archive \"%1\": it is damaged or not a backup archive.")
                       .arg(archive())));
    // A missing file gives the read error, which is distinct from the damaged-archive message
    // above.
    EXPECT_EQ(text(failure([&] { BackupArchive(work() + QStringLiteral("missing.tsa"), password()); })),
              text(QStringLiteral("Cannot read file \"%1\".").arg(work() + QStringLiteral("missing.tsa"))));

    // A damaged byte in the compressed data: the entry is not written at all.
    QByteArray content(4000, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char((i * 7919) % 251);
    writeFileBytes(source() + QStringLiteral("data.bin"), content);
    BackupArchive::write(archive(), source(), password());
    QByteArray bytes = readFileBytes(archive());
    // Past the local header, its name and extra field, and the check header.
    const qsizetype data =
        30 + uchar(bytes[26]) + 256 * uchar(bytes[27]) + uchar(bytes[28]) + 256 * uchar(bytes[29]) + 12;
    // Bytes 26–27 and 28–29 give the name and extra-field lengths, low byte first. With "data.bin"
    // (8 bytes) and no extra field, data is 30 + 8 + 12 = 50, so byte 90 is flipped.
    bytes[data + 40] = char(bytes[data + 40] ^ 0x5a);
    writeFileBytes(archive(), bytes);
    const QString message = failure([&] { BackupArchive(archive(), password()).extractTo(target()); });
    EXPECT_EQ(
        text(message),
        text(QStringLiteral("The entry \"data.bin\" of the archive \"%1\" is damaged.").arg(archive())));
    // The damaged entry leaves no file, and a listing that includes hidden entries rules out
    // partial or temporary files left in the target.
    EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("data.bin")));
    EXPECT_TRUE(QDir(target()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // A folder where the archive or a restored file must be written.
    QDir().mkpath(work() + QStringLiteral("taken.tsa"));
    EXPECT_FALSE(failure([&] {
                     BackupArchive::write(work() + QStringLiteral("taken.tsa"), source(), password());
                 }).isEmpty());
    writeFileBytes(source() + QStringLiteral("data.bin"), "good");
    BackupArchive::write(archive(), source(), password());
    // A folder where data.bin must be restored gives the write error naming that path.
    QDir().mkpath(target() + QStringLiteral("data.bin"));
    EXPECT_EQ(text(failure([&] { BackupArchive(archive(), password()).extractTo(target()); })),
              text(QStringLiteral("Cannot write file \"%1\".").arg(target() + QStringLiteral("data.bin"))));
}

TEST_F(BackupArchiveTest, ProgressRunsToAHundredPercent) {
    fillFolder(source());
    const int files = int(snapshotTree(source()).size());
    QList<double> overall, file;
    // The first callback collects overall percentages and the second collects per-file ones.
    const BackupArchive::Progress progress{[&](double p) { overall << p; }, [&](double p) { file << p; }};
    // Overall values must rise and end at exactly 100, and each file must reach 100 once, so the
    // count of 100s equals the file count. The lists are cleared afterwards so the restore is
    // judged on its own.
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(overall.isEmpty());
        EXPECT_TRUE(std::is_sorted(overall.begin(), overall.end()));
        EXPECT_GE(overall.first(), 0.0);
        EXPECT_EQ(overall.last(), 100.0);
        EXPECT_EQ(std::count(file.begin(), file.end(), 100.0), files);
        EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](double p) { return p >= 0 && p <= 100; }));
        // The large file reports its parts on the way.
        EXPECT_TRUE(std::any_of(file.begin(), file.end(), [](double p) { return p > 0 && p < 100; }));
        overall.clear();
        file.clear();
    };
    BackupArchive::write(archive(), source(), password(), progress);
    check("backup");
    BackupArchive(archive(), password()).extractTo(target(), progress);
    check("restore");
}

TEST_F(BackupArchiveTest, ThePasswordIsASetting) {
    fillFolder(source());
    BackupArchive::write(archive(), source(), password());
    const QString builtIn = password();
    // A Backup section with a Password key replaces the built-in value. The archive then no longer
    // opens with password(), but it still opens with the built-in value saved before.
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Settings.ini"),
                   "[Czech]\r\nChecked=1\r\n[Backup]\r\nPassword=vlastní heslo\r\n");
    EXPECT_EQ(text(password()), "vlastní heslo");
    EXPECT_FALSE(failure([&] { BackupArchive(archive(), password()); }).isEmpty());
    EXPECT_TRUE(failure([&] { BackupArchive(archive(), builtIn); }).isEmpty());
    // An empty value would mean no protection: the built-in value stands.
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Settings.ini"), "[Backup]\r\nPassword=\r\n");
    EXPECT_EQ(password(), builtIn);
}

} // namespace
