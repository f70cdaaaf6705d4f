#include "support/backup/BackupFixture.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/OtherCopy.h"

#include "common/ErrorCause.h"
#include "common/ErrorTexts.h"
#include "common/FileNameCodec.h"
#include "common/WriterLock.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupPassword.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/RestoreJournal.h"
#include "core/zip/DeflatePool.h"
#include "core/zip/ZipLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QSet>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

namespace {

// Bytes that deflate cannot shrink.
QByteArray randomBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(size);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

std::string text(const QString& s) {
    return s.toStdString();
}

// Files read in pieces of a size that small test files reach, until the
// end of the scope.
struct SmallPieces {
    explicit SmallPieces(qsizetype size) { DeflatePool::setDefaultLimits({size, qint64(256) << 10}); }
    ~SmallPieces() { DeflatePool::setDefaultLimits({}); }
    SmallPieces(const SmallPieces&) = delete;
    SmallPieces& operator=(const SmallPieces&) = delete;
};

// A folder of its own per test, beside the program's folders.
class BackupArchiveTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        QDir(work()).removeRecursively();
        QDir().mkpath(work());
    }
    static QString work() { return TestEnv::root() + QStringLiteral("/work/"); }
    static QString source() { return work() + QStringLiteral("source/"); }
    static QString target() { return work() + QStringLiteral("target/"); }
    static QString archive() { return work() + QStringLiteral("zaloha.tsa"); }
    static QString password() { return BackupPassword::value(); }

    // A failure as "key: arg1 | arg2", names that are not UTF-8 shown readably.
    static QString described(const Failure& failure) {
        QStringList shown;
        for (const QString& arg : failure.args())
            shown.append(FileNameCodec::shown(arg));
        return QString::fromLatin1(failure.key()) + QStringLiteral(": ") + shown.join(QStringLiteral(" | "));
    }
    // The failure of what body returns (a Status or a Result), "" when it
    // succeeded.
    template <typename F> static QString failure(F&& body) {
        const auto result = body();
        return result ? QString() : described(result.failure());
    }
    // "" when the step succeeded, for ASSERT_EQ.
    template <typename R> static std::string told(const R& result) {
        return result ? std::string() : text(described(result.failure()));
    }
    // Every entry's path; a test fails when they cannot be read.
    static QList<QString> namesIn(const BackupArchive& archive) {
        const Result<QList<QString>> names = archive.entryNames();
        if (!names) {
            ADD_FAILURE() << told(names);
            return {};
        }
        return *names;
    }
    static QList<QString> namesIn(const QString& path, const QString& password) {
        const Result<BackupArchive> opened = BackupArchive::open(path, password);
        if (!opened) {
            ADD_FAILURE() << told(opened);
            return {};
        }
        return namesIn(*opened);
    }
    // Opens an archive and restores it alone over folder.
    static Status restoreArchive(const QString& path, const QString& password, const QString& folder,
                                 const BackupArchive::Progress& progress = {}) {
        Result<BackupArchive> opened = BackupArchive::open(path, password);
        if (!opened)
            return opened.failure();
        return opened->extractTo(folder, progress);
    }
    static QString expected(const char* key, const QStringList& args) {
        return QString::fromLatin1(key) + QStringLiteral(": ") + args.join(QStringLiteral(" | "));
    }
};

TEST_F(BackupArchiveTest, RestoringABackupGivesTheSameFiles) {
    fillFolder(source());
    ASSERT_EQ(told(BackupArchive::write(archive(), source(), password())), "");

    Result<BackupArchive> restored = BackupArchive::open(archive(), password());
    ASSERT_TRUE(restored) << told(restored);
    EXPECT_EQ(namesIn(*restored), snapshotTree(source()).keys());
    ASSERT_EQ(told(restored->extractTo(target())), "");
    EXPECT_EQ(snapshotTree(target()), snapshotTree(source()));
}

// From 256 entries on, several threads extract, each reading the archive
// on its own; large entries are read in several pieces, each thread's
// between the others'.
TEST_F(BackupArchiveTest, RestoringOnSeveralThreadsGivesTheSameFiles) {
    fillFolder(source());
    QRandomGenerator random(3);
    for (int i = 0; i < 600; ++i) {
        QByteArray bytes(i % 50 == 0 ? 600 * 1024 : 1 + i % 700, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(i % 2 ? 256 : 16));
        writeFileBytes(source() + QStringLiteral("Majitel %1_Pole.ext").arg(i), bytes);
    }
    ASSERT_EQ(told(BackupArchive::write(archive(), source(), password())), "");

    Result<BackupArchive> restored = BackupArchive::open(archive(), password());
    ASSERT_TRUE(restored) << told(restored);
    ASSERT_EQ(told(restored->extractTo(target())), "");
    EXPECT_EQ(snapshotTree(target()), snapshotTree(source()));
}

// Every entry is encrypted; deflated unless that would not make it smaller
// (an empty file, a few bytes), then stored as it is.
TEST_F(BackupArchiveTest, EveryEntryIsEncryptedAndDeflatedWhereThatShrinksIt) {
    fillFolder(source());
    writeFileBytes(source() + QStringLiteral("prázdný.ext"), "");
    writeFileBytes(source() + QStringLiteral("krátký.ext"), "Ano");
    writeFileBytes(source() + QStringLiteral("náhodný.ext"), randomBytes(5000));
    ASSERT_EQ(told(BackupArchive::write(archive(), source(), password())), "");
    const QList<CentralEntry> entries = centralDirectory(archive());
    ASSERT_EQ(entries.size(), snapshotTree(source()).size());
    const QByteArray secret = password().toUtf8();
    const QSet<QByteArray> stored{"prázdný.ext", "krátký.ext", "náhodný.ext"};
    for (const CentralEntry& entry : entries) {
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_TRUE(entry.flags & 0x0001) << "encrypted";
        const QByteArray content = readFileBytes(source() + QString::fromUtf8(entry.name));
        if (rawDeflate(content).size() >= content.size()) {
            EXPECT_EQ(entry.method, 0) << "stored";
            EXPECT_EQ(entry.flags & 0x0006, 0) << "no compression level";
            EXPECT_EQ(entry.compressedSize, entry.size + 12);
        } else {
            EXPECT_FALSE(stored.contains(entry.name));
            EXPECT_EQ(entry.method, 8) << "deflate";
            EXPECT_EQ(entry.flags & 0x0006, 0x0002) << "maximum compression";
            EXPECT_LT(entry.compressedSize, entry.size + 12);
        }
        EXPECT_EQ(readEntry(archive(), entry.name, nullptr).error, ZIP_ER_NOPASSWD);
        const EntryRead read = readEntry(archive(), entry.name, secret.constData());
        EXPECT_EQ(read.error, 0);
        EXPECT_EQ(read.content, readFileBytes(source() + QString::fromUtf8(entry.name)));
    }
    // A wrong password opens no entry (its check byte, or the CRC at the end).
    const EntryRead wrong = readEntry(archive(), "Podsložka/hluboko/data.bin", "tamblorqueshX");
    EXPECT_NE(wrong.error, 0);
}

// The entries as libzip writes them when it deflates them itself (how the
// first backups were written): deflating ahead on several threads changes
// none of their fields and hardly their size. Only the data descriptor
// goes: a small file's CRC and sizes stand in its local header; and a file
// that deflating does not make smaller is stored as it is.
TEST_F(BackupArchiveTest, EntriesAreStoredAsLibzipDeflatesThemItself) {
    fillFolder(source());
    for (int i = 0; i < 300; ++i)
        writeFileBytes(source() + QStringLiteral("Majitel %1_Pole.ext").arg(i),
                       QStringLiteral("Hodnota %1 řádek\r\n").arg(i).repeated(1 + i % 9).toUtf8());
    QFile::setPermissions(source() + QStringLiteral("Settings.ini"), QFileDevice::ReadOwner);
    ASSERT_EQ(told(BackupArchive::write(archive(), source(), password())), "");

    const QString reference = work() + QStringLiteral("reference.zip");
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(reference).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(zip);
    const QByteArray secret = password().toUtf8();
    for (const QString& name : snapshotTree(source()).keys()) {
        const QString path = source() + name;
        zip_source_t* file = zip_source_file(zip, QFile::encodeName(path).constData(), 0, -1);
        const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(), file, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        const bool readOnly = !(QFile::permissions(path) & QFileDevice::WriteOwner);
        const zip_uint32_t mode = readOnly ? 0100400 : 0100644;
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, secret.constData());
        zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         (mode << 16) | (readOnly ? 1 : 0));
    }
    ASSERT_EQ(zip_close(zip), 0);

    const QList<CentralEntry> ours = centralDirectory(archive());
    const QList<CentralEntry> theirs = centralDirectory(reference);
    ASSERT_EQ(ours.size(), theirs.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(ours.at(i).name.toStdString());
        EXPECT_EQ(ours.at(i).name, theirs.at(i).name);
        if (theirs.at(i).compressedSize >= theirs.at(i).size + 12) {
            EXPECT_EQ(ours.at(i).method, 0);
            EXPECT_EQ(ours.at(i).flags, theirs.at(i).flags & ~(0x0008 | 0x0006));
            EXPECT_EQ(ours.at(i).compressedSize, ours.at(i).size + 12);
        } else {
            EXPECT_EQ(ours.at(i).flags, theirs.at(i).flags & ~0x0008);
            EXPECT_EQ(ours.at(i).method, theirs.at(i).method);
        }
        EXPECT_EQ(ours.at(i).system, theirs.at(i).system);
        EXPECT_EQ(ours.at(i).attributes, theirs.at(i).attributes);
        EXPECT_EQ(readEntry(archive(), ours.at(i).name, secret.constData()).content,
                  readFileBytes(source() + QString::fromUtf8(ours.at(i).name)));
    }
    const double ratio = double(QFileInfo(archive()).size()) / double(QFileInfo(reference).size());
    EXPECT_NEAR(ratio, 1.0, 0.02);
}

TEST_F(BackupArchiveTest, NamesAreStoredAsFlaggedUtf8WithoutTheFolder) {
    fillFolder(source());
    ASSERT_EQ(told(BackupArchive::write(archive(), source(), password())), "");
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
    Result<BackupArchive> windows = BackupArchive::open(fixture, password());
    ASSERT_TRUE(windows) << told(windows);
    EXPECT_EQ(namesIn(*windows),
              (QList<QString>{QStringLiteral("Černý_Telefon.ext"), QStringLiteral("Kůň/Žluťoučký.ext"),
                              QStringLiteral("Settings.ini")}));
    ASSERT_EQ(told(windows->extractTo(target())), "");
    EXPECT_EQ(readFileBytes(target() + QStringLiteral("Černý_Telefon.ext")), "777 123 456");
    const QString readOnly = target() + QStringLiteral("Kůň/Žluťoučký.ext");
    EXPECT_EQ(readFileBytes(readOnly), "read-only\r\n");
    EXPECT_FALSE(QFile::permissions(readOnly) & QFileDevice::WriteOwner);

    // Restoring again replaces the read-only file.
    writeFileBytes(target() + QStringLiteral("Černý_Telefon.ext"), "changed");
    ASSERT_EQ(told(restoreArchive(fixture, password(), target())), "");
    EXPECT_EQ(readFileBytes(target() + QStringLiteral("Černý_Telefon.ext")), "777 123 456");
    EXPECT_EQ(readFileBytes(readOnly), "read-only\r\n");
}

TEST_F(BackupArchiveTest, AWrongPasswordChangesNothing) {
    fillFolder(source());
    ASSERT_EQ(told(BackupArchive::write(archive(), source(), QStringLiteral("jiné heslo"))), "");
    writeFileBytes(target() + QStringLiteral("Settings.ini"), "mine");
    const QString message = failure([&] { return restoreArchive(archive(), password(), target()); });
    EXPECT_EQ(text(message), text(expected("ErrorWrongPassword", {archive()})));
    EXPECT_FALSE(message.contains(password()));
    EXPECT_EQ(snapshotTree(target()).keys(), QStringList{QStringLiteral("Settings.ini")});
    EXPECT_EQ(readFileBytes(target() + QStringLiteral("Settings.ini")), "mine");
}

struct PathCase {
    const char* entry;
    bool windows;     // written by a Windows tool: a backslash separates folders
    const char* path; // "" when refused
};

const PathCase kPathCases[] = {
    {"Jan_Telefon.ext", false, "Jan_Telefon.ext"},
    {"sub/deeper/file.ext", false, "sub/deeper/file.ext"},
    {"sub\\windows.ext", true, "sub/windows.ext"},
    {"./a//b.ext", false, "a/b.ext"},
    {"folder/", false, "folder/"},
    {"...", false, "..."},
    {"a..b.ext", false, "a..b.ext"},
    // Whatever a file name here may hold.
    {"back\\slash.txt", false, "back\\slash.txt"},
    {"..\\inside.ext", false, "..\\inside.ext"},
    {"Faktura 12:30.txt", false, "Faktura 12:30.txt"},
    {"Faktura 12:30.txt", true, "Faktura 12:30.txt"},
    {"sub/C:inside.ext", false, "sub/C:inside.ext"},
    {"C:inside.ext", false, "C:inside.ext"},
    {"d:/f.ext", false, "d:/f.ext"},
    {"tab\there.txt", false, "tab\there.txt"},
    {"line\nbreak.ext", false, "line\nbreak.ext"},
    {" spaces around ", false, " spaces around "},
    {"\x7f\x1b", false, "\x7f\x1b"},
    // What leaves the folder, or cannot be a file.
    {"", false, ""},
    {"../outside.ext", false, ""},
    {"..\\outside.ext", true, ""},
    {"sub/../../outside.ext", false, ""},
    {"sub\\..\\..\\outside.ext", true, ""},
    {"sub/..", false, ""},
    {"/etc/passwd", false, ""},
    {"\\etc\\passwd", true, ""},
    {"\\\\server\\share\\x.ext", true, ""},
    {"C:/outside.ext", true, ""},
    {"C:\\outside.ext", true, ""},
    {"c:outside.ext", true, ""},
    {".\\C:\\outside.ext", true, ""},
    {"./", false, ""},
};

TEST_F(BackupArchiveTest, EntryNamesBecomeRelativePathsOrAreRefused) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(std::string(c.entry) + (c.windows ? " (Windows)" : ""));
        EXPECT_EQ(text(BackupArchive::safeRelativePath(QString::fromUtf8(c.entry), c.windows)), c.path);
    }
    // NUL ends a name in every file system call.
    EXPECT_EQ(text(BackupArchive::safeRelativePath(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))),
              "");
}

TEST_F(BackupArchiveTest, AnArchiveThatWouldWriteOutsideIsRefusedWhole) {
    const CraftedEntry unsafe[] = {{"../outside.ext", "evil"},        {"sub/../../outside.ext", "evil"},
                                   {"..\\outside.ext", "evil", 0, 0}, {"/tmp/tessaro-outside.ext", "evil"},
                                   {"C:/outside.ext", "evil", 0, 0},  {"C:\\outside.ext", "evil", 0, 0}};
    for (const CraftedEntry& entry : unsafe) {
        SCOPED_TRACE(entry.name.toStdString());
        craftArchive(archive(), {{"good.ext", "good"}, entry, {"last.ext", "last"}}, password());
        const auto before = snapshotTree(work());
        const QString message = failure([&] { return restoreArchive(archive(), password(), target()); });
        EXPECT_EQ(text(message),
                  text(expected("ErrorUnsafeEntry", {archive(), QString::fromUtf8(entry.name)})));
        EXPECT_EQ(snapshotTree(work()), before);
        EXPECT_FALSE(QFileInfo::exists(target()));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/tessaro-outside.ext")));
    }
}

// A backslash separates folders in what Windows tools wrote; in an archive
// of this program or of a tool here it belongs to the file's name.
TEST_F(BackupArchiveTest, BackslashesSeparateFoldersOnlyInWindowsArchives) {
    craftArchive(archive(),
                 {{"Kun\\Zlutoucky.ext", "windows", 0, 0},
                  {"sub\\deeper\\file.ext", "windows deeper", 0, 0},
                  {"back\\slash.txt", "unix", 0100644, 3}},
                 password());
    ASSERT_EQ(told(restoreArchive(archive(), password(), target())), "");
    EXPECT_EQ(snapshotTree(target()),
              (QMap<QString, QByteArray>{{QStringLiteral("Kun/Zlutoucky.ext"), "windows"},
                                         {QStringLiteral("back\\slash.txt"), "unix"},
                                         {QStringLiteral("sub/deeper/file.ext"), "windows deeper"}}));
}

// Names flagged as UTF-8 whose bytes are not: damage, not a file under a
// name with replacement characters.
TEST_F(BackupArchiveTest, NamesFlaggedAsUtf8ThatAreNotAreDamage) {
    const QByteArray invalid[] = {"lone\x80"
                                  "continuation.ext",
                                  "cut\xc3", "overlong\xc0\xaf.ext", "surrogate\xed\xa0\x80.ext",
                                  "byte\xff.ext"};
    QDir().mkpath(target());
    writeFileBytes(target() + QStringLiteral("Settings.ini"), "mine");
    const auto before = snapshotTree(target());
    for (const QByteArray& name : invalid) {
        SCOPED_TRACE(name.toStdString());
        // libzip writes no such name: an ASCII one of its length, then its bytes.
        const QByteArray placeholder(name.size(), 'x');
        craftArchive(archive(), {{"good.ext", "good"}, {placeholder, "content"}}, password());
        setUtf8Name(archive(), placeholder, name);
        const QString message = failure([&] { return restoreArchive(archive(), password(), target()); });
        EXPECT_EQ(text(message), text(expected("ErrorDamaged", {archive(), QString::fromUtf8(name)})));
        EXPECT_EQ(snapshotTree(target()), before);
    }
}

TEST_F(BackupArchiveTest, LinksAreNeitherRestoredNorFollowed) {
    const QString outside = work() + QStringLiteral("outside/");
    writeFileBytes(outside + QStringLiteral("secret.ext"), "outside");

    // A link stored in the archive.
    craftArchive(archive(), {{"link.ext", outside.toUtf8() + "secret.ext", 0120777}}, password());
    EXPECT_FALSE(failure([&] { return BackupArchive::open(archive(), password()); }).isEmpty());

    // Links in the target folder, to a folder and to a file outside it.
    QDir().mkpath(target());
    ASSERT_TRUE(QFile::link(outside, target() + QStringLiteral("dir")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("secret.ext"), target() + QStringLiteral("file.ext")));
    for (const QByteArray& name : {QByteArray("dir/new.ext"), QByteArray("file.ext")}) {
        SCOPED_TRACE(name.toStdString());
        craftArchive(archive(), {{name, "from the archive"}}, password());
        Result<BackupArchive> links = BackupArchive::open(archive(), password());
        ASSERT_TRUE(links) << told(links);
        const QString message = failure([&] { return links->extractTo(target()); });
        // The message names the link.
        EXPECT_EQ(text(message), text(expected("ErrorSymbolicLink",
                                               {archive(), QString::fromUtf8(name.split('/').first())})));
        EXPECT_EQ(snapshotTree(outside).keys(), QStringList{QStringLiteral("secret.ext")});
        EXPECT_EQ(readFileBytes(outside + QStringLiteral("secret.ext")), "outside");
    }
}

TEST_F(BackupArchiveTest, TheBackupLeavesOutLinksAndTheArchiveItself) {
    writeFileBytes(source() + QStringLiteral("own.ext"), "own");
    writeFileBytes(work() + QStringLiteral("secret.ext"), "outside");
    ASSERT_TRUE(QFile::link(work() + QStringLiteral("secret.ext"), source() + QStringLiteral("link.ext")));
    ASSERT_TRUE(QFile::link(work(), source() + QStringLiteral("loop")));
    // An older archive of the same name inside the folder is replaced, not stored.
    const QString inside = source() + QStringLiteral("zaloha.tsa");
    writeFileBytes(inside, "older archive");
    ASSERT_EQ(told(BackupArchive::write(inside, source(), password())), "");
    EXPECT_EQ(namesIn(inside, password()), QList<QString>{QStringLiteral("own.ext")});
}

TEST_F(BackupArchiveTest, RestoringKeepsOtherFilesAndReplacesReadOnlyOnes) {
    writeFileBytes(source() + QStringLiteral("Jan_Telefon.ext"), "new");
    ASSERT_EQ(told(BackupArchive::write(archive(), source(), password())), "");
    writeFileBytes(target() + QStringLiteral("Jan_Telefon.ext"), "old");
    QFile::setPermissions(target() + QStringLiteral("Jan_Telefon.ext"), QFileDevice::ReadOwner);
    writeFileBytes(target() + QStringLiteral("Petr_Telefon.ext"), "other owner");
    ASSERT_EQ(told(restoreArchive(archive(), password(), target())), "");
    EXPECT_EQ(readFileBytes(target() + QStringLiteral("Jan_Telefon.ext")), "new");
    EXPECT_EQ(readFileBytes(target() + QStringLiteral("Petr_Telefon.ext")), "other owner");
}

TEST_F(BackupArchiveTest, AnEmptyOrMissingFolderGivesAnEmptyArchive) {
    for (const bool exists : {false, true}) {
        if (exists)
            QDir().mkpath(source());
        ASSERT_EQ(told(BackupArchive::write(archive(), source(), password())), "");
        Result<BackupArchive> empty = BackupArchive::open(archive(), password());
        ASSERT_TRUE(empty) << told(empty);
        EXPECT_TRUE(namesIn(*empty).isEmpty());
        ASSERT_EQ(told(empty->extractTo(target())), "");
        EXPECT_TRUE(snapshotTree(target()).isEmpty());
    }
}

TEST_F(BackupArchiveTest, DamagedArchivesAndUnwritableTargetsFail) {
    // Not an archive at all.
    writeFileBytes(archive(), "this is no archive");
    EXPECT_EQ(text(failure([&] { return BackupArchive::open(archive(), password()); })),
              text(expected("ErrorNotArchive", {archive()})));
    EXPECT_EQ(text(failure(
                  [&] { return BackupArchive::open(work() + QStringLiteral("missing.tsa"), password()); })),
              text(expected("ErrorCannotRead", {work() + QStringLiteral("missing.tsa")})));

    // A damaged byte in the compressed data: the entry is not written at all.
    QByteArray content(4000, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char((i * 7919) % 251);
    writeFileBytes(source() + QStringLiteral("data.bin"), content);
    ASSERT_EQ(told(BackupArchive::write(archive(), source(), password())), "");
    QByteArray bytes = readFileBytes(archive());
    // Past the local header, its name and extra field, and the check header.
    const qsizetype data =
        30 + uchar(bytes[26]) + 256 * uchar(bytes[27]) + uchar(bytes[28]) + 256 * uchar(bytes[29]) + 12;
    bytes[data + 40] = char(bytes[data + 40] ^ 0x5a);
    writeFileBytes(archive(), bytes);
    const QString message = failure([&] { return restoreArchive(archive(), password(), target()); });
    // A single entry: its CRC failing under a password that passed its
    // check byte might be a wrong password as well.
    EXPECT_EQ(text(message),
              text(expected("ErrorPasswordOrDamaged", {archive(), QStringLiteral("data.bin")})));
    EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("data.bin")));
    EXPECT_TRUE(QDir(target()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // A folder where the archive or a restored file must be written.
    QDir().mkpath(work() + QStringLiteral("taken.tsa"));
    EXPECT_FALSE(failure([&] {
                     return BackupArchive::write(work() + QStringLiteral("taken.tsa"), source(), password());
                 }).isEmpty());
    writeFileBytes(source() + QStringLiteral("data.bin"), "good");
    ASSERT_EQ(told(BackupArchive::write(archive(), source(), password())), "");
    QDir().mkpath(target() + QStringLiteral("data.bin"));
    EXPECT_EQ(text(failure([&] { return restoreArchive(archive(), password(), target()); })),
              text(expected("ErrorNameClash", {archive(), QStringLiteral("data.bin")})));
}

TEST_F(BackupArchiveTest, ProgressRunsToAHundredPercent) {
    fillFolder(source());
    const int files = int(snapshotTree(source()).size());
    QList<double> overall, file;
    QList<std::tuple<BackupArchive::Phase, qint64, qint64>> counts;
    const BackupArchive::Progress progress{[&](double p) { overall << p; }, [&](double p) { file << p; },
                                           [&](BackupArchive::Phase phase, qint64 done, qint64 total) {
                                               counts.append({phase, done, total});
                                           }};
    auto check = [&](const char* what, BackupArchive::Phase last) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(overall.isEmpty());
        EXPECT_TRUE(std::is_sorted(overall.begin(), overall.end()));
        EXPECT_GE(overall.first(), 0.0);
        EXPECT_EQ(overall.last(), 100.0);
        EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](double p) { return p >= 0 && p <= 100; }));
        ASSERT_FALSE(counts.isEmpty());
        EXPECT_EQ(counts.last(), std::make_tuple(last, qint64(files), qint64(files)));
        overall.clear();
        file.clear();
        counts.clear();
    };
    {
        // The large file (300 KiB) in several pieces.
        const SmallPieces smallPieces(64 * 1024);
        ASSERT_EQ(told(BackupArchive::write(archive(), source(), password(), progress)), "");
    }
    // The large file reports its parts on the way.
    EXPECT_TRUE(std::any_of(file.begin(), file.end(), [](double p) { return p > 0 && p < 100; }));
    check("backup", BackupArchive::Phase::Writing);
    ASSERT_EQ(told(restoreArchive(archive(), password(), target(), progress)), "");
    check("restore", BackupArchive::Phase::Finishing);
}

TEST_F(BackupArchiveTest, ThePasswordIsASetting) {
    fillFolder(source());
    ASSERT_EQ(told(BackupArchive::write(archive(), source(), password())), "");
    const QString builtIn = password();
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Settings.ini"),
                   "[Czech]\r\nChecked=1\r\n[Backup]\r\nPassword=vlastní heslo\r\n");
    EXPECT_EQ(text(password()), "vlastní heslo");
    EXPECT_FALSE(failure([&] { return BackupArchive::open(archive(), password()); }).isEmpty());
    EXPECT_TRUE(failure([&] { return BackupArchive::open(archive(), builtIn); }).isEmpty());
    // An empty value would mean no protection: the built-in value stands.
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Settings.ini"), "[Backup]\r\nPassword=\r\n");
    EXPECT_EQ(password(), builtIn);
}

// In the traditional encryption an empty password is a key like any other:
// an archive another tool encrypted under it opens with it, as unzip -P ''
// and 7z open it, and not with another password.
TEST_F(BackupArchiveTest, AnArchiveEncryptedUnderAnEmptyPasswordOpensWithIt) {
    const QList<CraftedEntry> entries{{"Jan_Telefon.ext", "777 123 456"},
                                      {"Jan_Email.ext", "jan@example.invalid"},
                                      {"sub/Jan_Poznamky.ext", "poznámka"},
                                      {"Jan_Firma.ext", "Firma s.r.o."}};
    craftArchive(archive(), entries, QString());
    for (const CentralEntry& entry : centralDirectory(archive()))
        ASSERT_TRUE(entry.flags & 1) << "not encrypted: " << entry.name.constData();
    // libzip, reading on its own, takes the empty password too.
    ASSERT_EQ(readEntry(archive(), "Jan_Telefon.ext", "").content, "777 123 456");

    ASSERT_EQ(told(restoreArchive(archive(), QString(), target())), "");
    EXPECT_EQ(readFileBytes(target() + QStringLiteral("Jan_Telefon.ext")), "777 123 456");
    EXPECT_EQ(readFileBytes(target() + QStringLiteral("sub/Jan_Poznamky.ext")), "poznámka");
    EXPECT_EQ(text(failure([&] { return BackupArchive::open(archive(), password()); })),
              text(expected("ErrorWrongPassword", {archive()})));
    // And the other way round: an archive under a password is not opened
    // without one.
    craftArchive(archive(), entries, QStringLiteral("heslo"));
    EXPECT_EQ(text(failure([&] { return BackupArchive::open(archive(), QString()); })),
              text(expected("ErrorWrongPassword", {archive()})));
}

// Every count reported, as "phase done/total", in order.
struct RecordedProgress {
    QStringList counts;
    qsizetype firstOverall = -1; // counts before the first percentage of the archiver
    double firstPercent = -1;
    qsizetype firstRising = -1; // counts before the first percentage above 0
    BackupArchive::Progress sink() {
        return {[this](double percent) {
                    if (firstOverall < 0) {
                        firstOverall = counts.size();
                        firstPercent = percent;
                    }
                    if (firstRising < 0 && percent > 0)
                        firstRising = counts.size();
                },
                {},
                [this](BackupArchive::Phase phase, qint64 done, qint64 total) {
                    counts << QStringLiteral("%1 %2/%3").arg(phaseName(phase)).arg(done).arg(total);
                }};
    }
    // The phases in the order they came, each once.
    QStringList phases() const {
        QStringList order;
        for (const QString& count : counts) {
            const QString phase = count.section(QLatin1Char(' '), 0, 0);
            if (order.isEmpty() || order.last() != phase)
                order << phase;
        }
        return order;
    }
    static QString phaseName(BackupArchive::Phase phase) {
        switch (phase) {
        case BackupArchive::Phase::Checking:
            return QStringLiteral("Checking");
        case BackupArchive::Phase::Restoring:
            return QStringLiteral("Restoring");
        case BackupArchive::Phase::Finishing:
            return QStringLiteral("Finishing");
        case BackupArchive::Phase::Writing:
            return QStringLiteral("Writing");
        case BackupArchive::Phase::Scanning:
            return QStringLiteral("Scanning");
        case BackupArchive::Phase::Preparing:
            return QStringLiteral("Preparing");
        }
        return {};
    }
};

// The folders are read and the entries prepared with counts of their own,
// from the first file, the bar standing at 0 until the files are written.
TEST_F(BackupArchiveTest, TheBackupReportsFromTheFirstFileOn) {
    fillFolder(source());
    const QString documents = work() + QStringLiteral("docs/");
    writeFileBytes(documents + QStringLiteral("Jan Novák_Majitel.maj"), "Jan Novák");
    RecordedProgress recorded;
    ASSERT_EQ(told(BackupArchive::writePair(work() + QStringLiteral("zaloha"), source(), documents,
                                            password(), recorded.sink())),
              "");
    // Both folders read first, so that the bar's share of each archive is known.
    const QStringList archive{QStringLiteral("Preparing"), QStringLiteral("Writing"),
                              QStringLiteral("Finishing")};
    EXPECT_EQ(recorded.phases(), QStringList{QStringLiteral("Scanning")} + archive + archive);
    const QString files = QString::number(snapshotTree(source()).size());
    ASSERT_FALSE(recorded.counts.isEmpty());
    EXPECT_EQ(recorded.counts.first(), "Scanning 0/0");
    const qsizetype prepared = recorded.counts.indexOf(QStringLiteral("Preparing %1/%1").arg(files));
    EXPECT_EQ(recorded.counts.indexOf(QStringLiteral("Preparing 0/") + files), prepared - 1);
    EXPECT_EQ(recorded.firstOverall, 0);
    EXPECT_EQ(recorded.firstPercent, 0.0);
    EXPECT_GT(recorded.firstRising, prepared) << recorded.counts.join(QStringLiteral(", ")).toStdString();
}

// Archives that ZIP tools write from a copy of the folders: Info-ZIP's
// zip -r -P (UTF-8 names without the flag; entries deflated, compressed
// with bzip2 or stored) and libarchive's bsdtar (a "./" entry for the top
// folder, every name under "./").
TEST_F(BackupArchiveTest, ArchivesOfOtherZipToolsAreRestored) {
    const QList<QString> names{QStringLiteral("Jiří Dvořák_Poznamky.ext"),
                               QStringLiteral("Jiří Dvořák_Telefon.ext"),
                               QStringLiteral("Podsložka/"),
                               QStringLiteral("Podsložka/Žluťoučký kůň.ext"),
                               QStringLiteral("Settings.ini"),
                               QStringLiteral("Šárka Nováková_Adresa.ext")};
    for (const char* fixture :
         {"backup/zip-czech.tsa", "backup/zip-bzip2.tsa", "backup/zip-stored.tsa", "backup/bsdtar.tsa"}) {
        SCOPED_TRACE(fixture);
        QDir(target()).removeRecursively();
        Result<BackupArchive> other =
            BackupArchive::open(TestEnv::fixture(QString::fromLatin1(fixture)), password());
        ASSERT_TRUE(other) << told(other);
        QList<QString> read = namesIn(*other);
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read, names);
        ASSERT_EQ(told(other->extractTo(target())), "");
        const auto restored = snapshotTree(target());
        EXPECT_EQ(restored.size(), 5);
        EXPECT_EQ(restored.value(QStringLiteral("Jiří Dvořák_Telefon.ext")), "777 123 456");
        EXPECT_EQ(restored.value(QStringLiteral("Podsložka/Žluťoučký kůň.ext")), "poznámka");
        EXPECT_EQ(restored.value(QStringLiteral("Jiří Dvořák_Poznamky.ext")).size(), 13893);
    }
}

// Restoring a pair over two live folders, all or nothing.
class BackupRestoreTest : public BackupArchiveTest {
protected:
    static QString data() { return work() + QStringLiteral("live/Tessaro/"); }
    static QString documents() { return work() + QStringLiteral("docs/Tessaro/"); }
    static QString tsa() { return work() + QStringLiteral("zaloha.tsa"); }
    static QString tsd() { return work() + QStringLiteral("zaloha.tsd"); }

    // Both folders' files, the backup's and others written since.
    void fillLive() {
        fillFolder(data());
        writeFileBytes(documents() + QStringLiteral("Jan Novák_Majitel.maj"), "Jan Novák");
        writeFileBytes(documents() + QStringLiteral("oeminfo.ini"), "[General]\r\n");
    }
    // Both live folders into the pair.
    void backUpLive() {
        ASSERT_EQ(told(BackupArchive::write(tsa(), data(), password())), "");
        ASSERT_EQ(told(BackupArchive::write(tsd(), documents(), password())), "");
    }
    // The former files are deleted on a thread of their own; the process
    // waits for it at its end, as the test does here.
    Status restorePair(const QString& passwordUsed = BackupPassword::value()) {
        const Status restored = restoreOnly(passwordUsed);
        if (restored)
            BackupRestore::finishRemovals();
        return restored;
    }
    Status restoreOnly(const QString& passwordUsed = BackupPassword::value()) {
        return restoreInto(data(), documents(), passwordUsed);
    }
    static Status restoreInto(const QString& dataFolder, const QString& documentsFolder,
                              const QString& passwordUsed = BackupPassword::value()) {
        const Result<BackupArchive> first = BackupArchive::open(tsa(), passwordUsed);
        if (!first)
            return first.failure();
        const Result<BackupArchive> second = BackupArchive::open(tsd(), passwordUsed);
        if (!second)
            return second.failure();
        return BackupRestore::restore({{&*first, dataFolder}, {&*second, documentsFolder}});
    }
    // Everything below work() apart from the archives: both live folders and
    // anything a restore might leave beside them.
    static QMap<QString, QByteArray> liveState() {
        auto state = snapshotTree(work() + QStringLiteral("live"));
        for (const auto& [name, bytes] : snapshotTree(work() + QStringLiteral("docs")).asKeyValueRange())
            state.insert(QStringLiteral("docs/") + name, bytes);
        return state;
    }
    // The pair restored into two other folders, as on another account; the
    // failure, or "" when it ran through.
    QString restorePairInto(const QString& dataFolder, const QString& documentsFolder) {
        const QString failed = failure([&] { return restoreInto(dataFolder, documentsFolder); });
        BackupRestore::finishRemovals();
        return failed;
    }
    static QStringList leftovers() {
        QStringList found;
        for (const QString& parent : {work() + QStringLiteral("live"), work() + QStringLiteral("docs")})
            found += QDir(parent).entryList({QStringLiteral(".*restore*")},
                                            QDir::AllEntries | QDir::Hidden | QDir::System);
        return found;
    }
};

// Flips one byte of the first entry's compressed data.
void damageFirstEntry(const QString& path, int offset) {
    QByteArray bytes = readFileBytes(path);
    const qsizetype data =
        30 + uchar(bytes[26]) + 256 * uchar(bytes[27]) + uchar(bytes[28]) + 256 * uchar(bytes[29]) + 12;
    bytes[data + offset] = char(bytes[data + offset] ^ 0x5a);
    writeFileBytes(path, bytes);
}

TEST_F(BackupRestoreTest, ADamagedSecondArchiveLeavesBothFoldersAsTheyWere) {
    fillLive();
    // The documents archive holds a large file first, damaged in its data:
    // only reading it to its end finds that.
    writeFileBytes(documents() + QStringLiteral("A_velky.maj"), randomBytes(200 * 1024));
    backUpLive();
    damageFirstEntry(tsd(), 20000);
    writeFileBytes(data() + QStringLiteral("Settings.ini"), "changed since");
    QFile::remove(documents() + QStringLiteral("oeminfo.ini"));
    const auto before = liveState();

    EXPECT_EQ(text(failure([&] { return restorePair(); })),
              text(expected("ErrorDamaged", {tsd(), QStringLiteral("A_velky.maj")})));
    EXPECT_EQ(liveState(), before);
    EXPECT_EQ(leftovers(), QStringList());
}

// A read of an archive that fails while it is restored, after it was
// read once without one (the disk, a medium taken away, the file cut
// short by another program), is told as that read's failure with its
// cause, never as damage or a wrong password; both folders stay as they
// were.
struct ReadFaultCase {
    const char* what;
    int error;   // through the read seam; 0: the file cut short
    bool inData; // in the large entry's data, else everywhere
};
const ReadFaultCase kReadFaultCases[] = {
    {"a disk error in an entry's data", EIO, true},
    {"a disk error in the directory", EIO, false},
    {"a medium taken away", ENODEV, true},
    {"a network share gone", ESTALE, true},
    {"the file cut short", 0, true},
};

TEST_F(BackupRestoreTest, AReadErrorWhileRestoringIsToldWithItsCause) {
    struct ClearFault {
        ~ClearFault() { ZipLayout::setReadFault({}); }
    } clear;
    fillLive();
    backUpLive();
    writeFileBytes(data() + QStringLiteral("Settings.ini"), "changed since");
    const QByteArray archiveBytes = readFileBytes(tsa());
    // Where the large file's data lies (more than one piece of the reader).
    qint64 largeData = -1;
    for (const CentralEntry& entry : centralDirectory(tsa())) {
        if (entry.name.endsWith("data.bin"))
            largeData = entry.localOffset + 30 + entry.name.size() + 64 * 1024;
    }
    ASSERT_GT(largeData, 0);
    const auto before = liveState();
    for (const ReadFaultCase& c : kReadFaultCases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(tsa(), archiveBytes);
        Result<BackupArchive> first = BackupArchive::open(tsa(), password());
        ASSERT_TRUE(first) << told(first);
        Result<BackupArchive> second = BackupArchive::open(tsd(), password());
        ASSERT_TRUE(second) << told(second);
        if (c.error != 0) {
            // In the data: one piece of it, as a bad sector fails; else every read.
            const quint64 from = c.inData ? quint64(largeData) : 0;
            const quint64 to = c.inData ? from + 64 * 1024 : quint64(archiveBytes.size());
            ZipLayout::setReadFault([=, path = tsa()](const QString& file, quint64 offset) {
                return file == path && offset >= from && offset < to ? c.error : 0;
            });
        } else {
            ASSERT_EQ(::truncate(QFile::encodeName(tsa()).constData(), off_t(largeData)), 0);
        }
        const Status restored = BackupRestore::restore({{&*first, data()}, {&*second, documents()}});
        ZipLayout::setReadFault({});
        ASSERT_FALSE(restored);
        const Failure& failure = restored.failure();
        EXPECT_EQ(text(described(failure)),
                  text(expected(c.error != 0 ? "ErrorRestoreRead" : "ErrorArchiveShortened", {tsa()})));
        EXPECT_EQ(failure.systemError(), c.error);
        if (c.error != 0) {
            EXPECT_TRUE(failure.message().contains(ErrorCause::text(c.error))) << text(failure.message());
        }
        EXPECT_EQ(liveState(), before);
        EXPECT_EQ(leftovers(), QStringList());
    }
}

TEST_F(BackupRestoreTest, AFullDiskLeavesBothFoldersAsTheyWere) {
    fillLive();
    backUpLive();
    writeFileBytes(data() + QStringLiteral("Settings.ini"), "changed since");
    const auto before = liveState();

    // No file may grow past 100 KB: the 300 KB file of the backup cannot be written.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit low = saved;
    low.rlim_cur = 100 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    const QString message = failure([&] { return restorePair(); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(text(message),
              text(expected("ErrorRestoreWrite", {data() + QStringLiteral("Podsložka/hluboko/data.bin")})));
    EXPECT_EQ(liveState(), before);
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(BackupRestoreTest, RestoringKeepsOtherFilesLinksAndReplacesReadOnlyOnes) {
    fillLive();
    backUpLive();
    const auto backup = liveState();
    // Since the backup: an owner's file edited and made read-only, other
    // owners' files added (one read-only, one in a subfolder), a link.
    const QString phone = data() + QStringLiteral("Jan Novák_Telefon.ext");
    writeFileBytes(phone, "changed");
    QFile::setPermissions(phone, QFileDevice::ReadOwner);
    const QString other = data() + QStringLiteral("Petr_Telefon.ext");
    writeFileBytes(other, "other owner");
    QFile::setPermissions(other, QFileDevice::ReadOwner);
    writeFileBytes(data() + QStringLiteral("Podsložka/Petr.ext"), "other owner below");
    writeFileBytes(documents() + QStringLiteral("Petr_Majitel.maj"), "Petr");
    ASSERT_TRUE(QFile::link(QStringLiteral("Petr_Telefon.ext"), data() + QStringLiteral("odkaz.ext")));

    ASSERT_EQ(told(restorePair()), "");
    auto expectedState = backup;
    expectedState.insert(QStringLiteral("Tessaro/Petr_Telefon.ext"), "other owner");
    expectedState.insert(QStringLiteral("Tessaro/Podsložka/Petr.ext"), "other owner below");
    expectedState.insert(QStringLiteral("Tessaro/odkaz.ext"), "other owner");
    expectedState.insert(QStringLiteral("docs/Tessaro/Petr_Majitel.maj"), "Petr");
    EXPECT_EQ(liveState(), expectedState);
    EXPECT_TRUE(QFile::permissions(phone) & QFileDevice::WriteOwner);
    EXPECT_FALSE(QFile::permissions(other) & QFileDevice::WriteOwner);
    EXPECT_EQ(QFileInfo(data() + QStringLiteral("odkaz.ext")).symLinkTarget(), QFileInfo(other).filePath());
    EXPECT_EQ(leftovers(), QStringList());
}

// The restored folders are in place when the restore returns, while the
// former ones may still be being deleted; a restore right after another
// waits for that and neither loses nor leaves anything.
TEST_F(BackupRestoreTest, RestoreAgainWhileTheFormerFilesAreDeleted) {
    fillLive();
    backUpLive();
    const auto backup = liveState();
    writeFileBytes(data() + QStringLiteral("Jan Novák_Telefon.ext"), "changed");
    ASSERT_EQ(told(restoreOnly()), "");
    EXPECT_EQ(readFileBytes(data() + QStringLiteral("Jan Novák_Telefon.ext")),
              backup.value(QStringLiteral("Tessaro/Jan Novák_Telefon.ext")));
    writeFileBytes(data() + QStringLiteral("Jan Novák_Telefon.ext"), "changed again");
    ASSERT_EQ(told(restoreOnly()), "");
    BackupRestore::finishRemovals();
    EXPECT_EQ(liveState(), backup);
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(BackupRestoreTest, ALinkedLiveFolderIsRestoredAtItsTarget) {
    fillLive();
    backUpLive();
    const auto backup = snapshotTree(documents());
    // The documents folder is a link to a folder elsewhere.
    const QString elsewhere = work() + QStringLiteral("elsewhere/Dokumenty");
    QDir().mkpath(work() + QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().rename(documents(), elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, work() + QStringLiteral("docs/Tessaro")));
    writeFileBytes(elsewhere + QStringLiteral("/oeminfo.ini"), "changed");

    ASSERT_EQ(told(restorePair()), "");
    EXPECT_TRUE(QFileInfo(work() + QStringLiteral("docs/Tessaro")).isSymLink());
    EXPECT_EQ(snapshotTree(elsewhere), backup);
    EXPECT_EQ(QDir(work() + QStringLiteral("elsewhere"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Dokumenty")});
}

struct ClashCase {
    const char* what;
    QList<QByteArray> entries; // "/" at the end: a folder entry
    QList<QByteArray> liveFiles;
    const char* key; // "" when the restore goes through
    const char* entry;
};

const ClashCase kClashCases[] = {
    {"file and folder in the archive", {"a", "a/b.ext"}, {}, "ErrorNameClash", "a/b.ext"},
    {"folder entry and file in the archive", {"a/", "a"}, {}, "ErrorNameClash", "a"},
    {"names differing in letter case only", {"Jan.ext", "JAN.ext", "jan/x.ext"}, {}, "", ""},
    {"archive file where a live folder is", {"a"}, {"a/mine.ext"}, "ErrorNameClash", "a"},
    {"archive folder where a live file is", {"a/b.ext"}, {"a"}, "ErrorNameClash", "a"},
};

TEST_F(BackupRestoreTest, NamesThatClashAreRefusedBeforeAnythingChanges) {
    for (const ClashCase& c : kClashCases) {
        SCOPED_TRACE(c.what);
        QDir(work() + QStringLiteral("live")).removeRecursively();
        QDir(work() + QStringLiteral("docs")).removeRecursively();
        QList<CraftedEntry> entries;
        for (const QByteArray& name : c.entries)
            entries.append({name, name.endsWith('/') ? QByteArray() : "from the archive " + name,
                            name.endsWith('/') ? 040755u : 0100644u});
        craftArchive(tsa(), entries, password());
        craftArchive(tsd(), {{"oeminfo.ini", "[General]"}}, password());
        writeFileBytes(data() + QStringLiteral("Settings.ini"), "mine");
        for (const QByteArray& name : c.liveFiles)
            writeFileBytes(data() + QString::fromUtf8(name), "live");
        const auto before = liveState();

        const QString message = failure([&] { return restorePair(); });
        if (*c.key) {
            EXPECT_EQ(text(message), text(expected(c.key, {tsa(), QString::fromUtf8(c.entry)})));
            EXPECT_EQ(liveState(), before);
        } else {
            EXPECT_EQ(text(message), "");
            for (const QByteArray& name : c.entries)
                EXPECT_EQ(readFileBytes(data() + QString::fromUtf8(name)), "from the archive " + name);
        }
        EXPECT_EQ(leftovers(), QStringList());
    }
}

TEST_F(BackupRestoreTest, AWrongPasswordPassingACheckByteIsReportedAsSuch) {
    fillLive();
    backUpLive();
    const auto before = liveState();

    // Several entries: the others' check bytes show the password is wrong.
    const QString passesFirst = passwordPassingCheckOf(tsa(), ".skryty.ext");
    EXPECT_EQ(text(failure([&] { return restorePair(passesFirst); })),
              text(expected("ErrorWrongPassword", {tsa()})));

    // One entry only: its data failing is a wrong password or damage, and
    // the message says so rather than blaming the data alone.
    craftArchive(tsd(), {{"oeminfo.ini", QByteArray(5000, 'x')}}, password());
    const QString passesOnly = passwordPassingCheckOf(tsd(), "oeminfo.ini");
    Result<BackupArchive> second = BackupArchive::open(tsd(), passesOnly);
    ASSERT_TRUE(second) << told(second);
    Result<BackupArchive> first = BackupArchive::open(tsa(), password());
    ASSERT_TRUE(first) << told(first);
    EXPECT_EQ(text(failure([&] {
                  return BackupRestore::restore({{&*first, data()}, {&*second, documents()}});
              })),
              text(expected("ErrorPasswordOrDamaged", {tsd(), QStringLiteral("oeminfo.ini")})));
    EXPECT_EQ(liveState(), before);

    // The right password with one entry's check bytes damaged is damage.
    ASSERT_EQ(told(BackupArchive::write(tsd(), documents(), password())), "");
    damageFirstEntry(tsd(), -6);
    EXPECT_EQ(text(failure([&] { return restorePair(); })),
              text(expected("ErrorDamaged", {tsd(), QStringLiteral("Jan Novák_Majitel.maj")})));
    EXPECT_EQ(liveState(), before);
}

// Archives of other tools may store some entries without encryption: those
// read under any password and prove nothing about it.
struct MixedEncryptionCase {
    const char* what;
    QList<CraftedEntry> entries;
    // Which entry the wrong password passes the check byte of ("": none
    // chosen, any wrong password).
    QByteArray passesCheckOf;
    const char* key;   // the failure under a wrong password
    const char* named; // the entry the message names, if any
};

TEST_F(BackupRestoreTest, OnlyEncryptedEntriesJudgeThePassword) {
    const QByteArray content(5000, 'x');
    const MixedEncryptionCase cases[] = {
        {"an unencrypted entry first",
         {{"a-plain.txt", content, 0100644, 3, false}, {"b-secret.txt", content}, {"c-secret.txt", content}},
         "",
         "ErrorWrongPassword",
         ""},
        {"an unencrypted entry last",
         {{"a-secret.txt", content}, {"b-secret.txt", content}, {"z-plain.txt", content, 0100644, 3, false}},
         "",
         "ErrorWrongPassword",
         ""},
        {"the wrong password passes the check byte of the first encrypted entry",
         {{"a-plain.txt", content, 0100644, 3, false}, {"b-secret.txt", content}, {"c-secret.txt", content}},
         "b-secret.txt",
         "ErrorWrongPassword",
         ""},
        {"the one encrypted entry passes its check byte, but not its CRC",
         {{"a-plain.txt", content, 0100644, 3, false},
          {"b-secret.txt", content},
          {"c-plain.txt", content, 0100644, 3, false}},
         "b-secret.txt",
         "ErrorPasswordOrDamaged",
         "b-secret.txt"},
        {"nothing encrypted: every password opens it",
         {{"a-plain.txt", content, 0100644, 3, false}, {"b-plain.txt", content, 0100644, 3, false}},
         "",
         "",
         ""},
    };
    for (const MixedEncryptionCase& c : cases) {
        SCOPED_TRACE(c.what);
        fillLive();
        ASSERT_EQ(told(BackupArchive::write(tsd(), documents(), password())), "");
        craftArchive(tsa(), c.entries, password());
        const auto before = liveState();
        const QString wrong = c.passesCheckOf.isEmpty() ? QStringLiteral("jiné heslo")
                                                        : passwordPassingCheckOf(tsa(), c.passesCheckOf);
        const QString message = failure([&]() -> Status {
            const Result<BackupArchive> first = BackupArchive::open(tsa(), wrong);
            if (!first)
                return first.failure();
            const Result<BackupArchive> second = BackupArchive::open(tsd(), password());
            if (!second)
                return second.failure();
            const Status restored = BackupRestore::restore({{&*first, data()}, {&*second, documents()}});
            BackupRestore::finishRemovals();
            return restored;
        });
        if (!*c.key) {
            EXPECT_EQ(text(message), "");
            continue;
        }
        const QStringList args =
            *c.named ? QStringList{tsa(), QString::fromLatin1(c.named)} : QStringList{tsa()};
        EXPECT_EQ(text(message), text(expected(c.key, args)));
        EXPECT_EQ(liveState(), before);
        EXPECT_EQ(leftovers(), QStringList());
        // The right password restores every entry, encrypted or not.
        EXPECT_EQ(text(failure([&] { return restorePair(); })), "");
        for (const CraftedEntry& entry : c.entries)
            EXPECT_EQ(readFileBytes(data() + QString::fromLatin1(entry.name)), content);
    }
}

struct LeftoverCase {
    const char* what;
    bool liveEmpty; // the live folder went missing and was made anew, empty
};
const LeftoverCase kLeftoverCases[] = {{"interrupted after the swap", false},
                                       {"interrupted between the renames", true}};

TEST_F(BackupRestoreTest, LeftoversOfAnInterruptedRestoreAreNotTakenForData) {
    for (const LeftoverCase& c : kLeftoverCases) {
        SCOPED_TRACE(c.what);
        QDir(work() + QStringLiteral("live")).removeRecursively();
        QDir(work() + QStringLiteral("docs")).removeRecursively();
        craftArchive(tsa(), {{"Jan_Telefon.ext", "from the archive"}}, password());
        craftArchive(tsd(), {{"oeminfo.ini", "[General]"}}, password());
        const QString staging = BackupRestore::stagingFolder(data());
        const QString old = BackupRestore::oldFolder(data());
        writeFileBytes(staging + QStringLiteral("/half.ext"), "half written");
        writeFileBytes(old + QStringLiteral("/Petr_Telefon.ext"), "the user's data");
        if (c.liveEmpty)
            QDir().mkpath(data());
        else
            writeFileBytes(data() + QStringLiteral("Settings.ini"), "mine");

        ASSERT_EQ(told(restorePair()), "");
        QMap<QString, QByteArray> expectedData{{QStringLiteral("Jan_Telefon.ext"), "from the archive"}};
        if (c.liveEmpty)
            expectedData.insert(QStringLiteral("Petr_Telefon.ext"), "the user's data");
        else
            expectedData.insert(QStringLiteral("Settings.ini"), "mine");
        EXPECT_EQ(snapshotTree(data()), expectedData);
        EXPECT_EQ(leftovers(), QStringList());
    }
}

TEST_F(BackupRestoreTest, AFailedExportOfTheSecondArchiveKeepsTheOldPair) {
    fillLive();
    ASSERT_EQ(
        told(BackupArchive::writePair(work() + QStringLiteral("zaloha"), data(), documents(), password())),
        "");
    const QByteArray oldTsa = readFileBytes(tsa());
    const QByteArray oldTsd = readFileBytes(tsd());

    // Since: a large documents file that a full disk keeps out of the .tsd.
    writeFileBytes(data() + QStringLiteral("Novy_Telefon.ext"), "new owner");
    writeFileBytes(documents() + QStringLiteral("velky.maj"), randomBytes(400 * 1024));
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit low = saved;
    low.rlim_cur = 350 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    const QString message = failure([&] {
        return BackupArchive::writePair(work() + QStringLiteral("zaloha"), data(), documents(), password());
    });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(text(message), text(expected("ErrorCannotCreate", {tsd()})));
    EXPECT_EQ(readFileBytes(tsa()), oldTsa);
    EXPECT_EQ(readFileBytes(tsd()), oldTsd);
    EXPECT_EQ(QDir(work()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("zaloha.tsa"), QStringLiteral("zaloha.tsd")}));
}

TEST_F(BackupRestoreTest, APairWrittenByZipRestoresWithItsCzechNames) {
    QFile::copy(TestEnv::fixture(QStringLiteral("backup/zip-czech.tsa")), tsa());
    QFile::copy(TestEnv::fixture(QStringLiteral("backup/zip-czech.tsd")), tsd());
    writeFileBytes(documents() + QStringLiteral("Petr_Majitel.maj"), "Petr");
    ASSERT_EQ(told(restorePair()), "");
    EXPECT_EQ(snapshotTree(documents()),
              (QMap<QString, QByteArray>{
                  {QStringLiteral("Jiří Dvořák_Majitel.maj"), "[Majitel]\r\nJmeno=Jiří Dvořák\r\n"},
                  {QStringLiteral("Petr_Majitel.maj"), "Petr"},
                  {QStringLiteral("Šárka Nováková_Majitel.maj"), "[Majitel]\r\nJmeno=Šárka Nováková\r\n"}}));
    EXPECT_EQ(readFileBytes(data() + QStringLiteral("Šárka Nováková_Adresa.ext")), "Dlouhá 12\r\nPraha");
    EXPECT_EQ(leftovers(), QStringList());
}

struct RefusedCase {
    const char* what;
    std::function<void(const QString& archive, const QString& folder)> make;
    const char* key;
    const char* entry;
};

const RefusedCase kRefusedCases[] = {
    {"data inflating far beyond its declared size",
     [](const QString& archive, const QString&) {
         craftArchive(archive, {{"Jan_Telefon.ext", "777"}, {"velky.ext", QByteArray(8 << 20, '\0')}},
                      BackupPassword::value());
         setDeclaredSize(archive, "velky.ext", 10);
     },
     "ErrorDamaged", "velky.ext"},
    {"data ending before its declared size",
     [](const QString& archive, const QString&) {
         craftArchive(archive, {{"Jan_Telefon.ext", "777"}, {"kratky.ext", QByteArray(5000, 'x')}},
                      BackupPassword::value());
         setDeclaredSize(archive, "kratky.ext", 6000);
     },
     "ErrorDamaged", "kratky.ext"},
    {"entries sharing one compressed run of zeros (a zip bomb)",
     [](const QString& archive, const QString&) { writeFileBytes(archive, overlappingArchive(16, 4 << 20)); },
     "ErrorDamaged", "bomb01.ext"},
    {"two zeroed bytes in a name of the central directory",
     [](const QString& archive, const QString& folder) {
         ASSERT_TRUE(BackupArchive::write(archive, folder, BackupPassword::value()));
         changeCentralName(archive, "Jan Novák_Telefon.ext", 12, QByteArray(2, '\0'));
     },
     "ErrorDamaged", "Jan Novák_T  efon.ext"}, // a NUL in a name shows as a space
    {"a changed letter in a name of the central directory",
     [](const QString& archive, const QString& folder) {
         ASSERT_TRUE(BackupArchive::write(archive, folder, BackupPassword::value()));
         changeCentralName(archive, "Settings.ini", 0, "X");
     },
     "ErrorDamaged", "Xettings.ini"},
    {"AES-encrypted entries, as 7-Zip writes them",
     [](const QString& archive, const QString&) {
         QFile::copy(TestEnv::fixture(QStringLiteral("backup/aes-7z.tsa")), archive);
     },
     "ErrorEncryptionNotSupported", "Jiří Dvořák_Poznamky.ext"},
};

// Refused before anything is written, with the folders as they were, and no
// file written past 1 MB on the way.
TEST_F(BackupRestoreTest, ArchivesThatLieAboutTheirEntriesAreRefused) {
    for (const RefusedCase& c : kRefusedCases) {
        SCOPED_TRACE(c.what);
        QDir(work() + QStringLiteral("live")).removeRecursively();
        QDir(work() + QStringLiteral("docs")).removeRecursively();
        QFile::remove(tsa());
        fillLive();
        c.make(tsa(), data());
        ASSERT_EQ(told(BackupArchive::write(tsd(), documents(), password())), "");
        writeFileBytes(data() + QStringLiteral("Settings.ini"), "changed since");
        const auto before = liveState();

        QString message;
        {
            const FileSizeLimit limit(1 << 20);
            message = failure([&] { return restorePair(); });
        }
        EXPECT_EQ(text(message), text(expected(c.key, {tsa(), QString::fromUtf8(c.entry)})));
        EXPECT_EQ(liveState(), before);
        EXPECT_EQ(leftovers(), QStringList());
    }
}

// The staged files are synced before the folders are swapped, which takes
// a while on a slow disk: a phase of its own, reported before it starts.
// Before it, from the first moment, the restore counts its own files.
TEST_F(BackupRestoreTest, TheSyncToDiskIsAPhaseOfItsOwn) {
    fillLive();
    backUpLive();
    writeFileBytes(data() + QStringLiteral("Settings.ini"), "changed since");
    // The live folders alone: the staging folders stand beside them.
    const auto folders = [] { return std::make_pair(snapshotTree(data()), snapshotTree(documents())); };
    const auto before = folders();
    RecordedProgress recorded;
    bool unchangedWhenSyncing = false;
    BackupArchive::Progress progress = recorded.sink();
    const auto count = progress.count;
    progress.count = [&](BackupArchive::Phase phase, qint64 done, qint64 total) {
        if (phase == BackupArchive::Phase::Finishing &&
            !recorded.phases().contains(QLatin1String("Finishing")))
            unchangedWhenSyncing = folders() == before;
        count(phase, done, total);
    };
    Result<BackupArchive> first = BackupArchive::open(tsa(), password());
    ASSERT_TRUE(first) << told(first);
    Result<BackupArchive> second = BackupArchive::open(tsd(), password());
    ASSERT_TRUE(second) << told(second);
    ASSERT_EQ(told(BackupRestore::restore({{&*first, data()}, {&*second, documents()}}, progress)), "");
    BackupRestore::finishRemovals();
    // The restore's own count from the start, its bar at 0: never the
    // backup's folder scan.
    EXPECT_EQ(recorded.phases(), (QStringList{QStringLiteral("Restoring"), QStringLiteral("Finishing")}));
    ASSERT_FALSE(recorded.counts.isEmpty());
    EXPECT_EQ(recorded.counts.first(),
              QStringLiteral("Restoring 0/%1").arg(first->fileCount() + second->fileCount()));
    EXPECT_EQ(recorded.firstOverall, 0) << "the bars before the first count";
    EXPECT_EQ(recorded.firstPercent, 0.0);
    EXPECT_TRUE(unchangedWhenSyncing);
    EXPECT_NE(folders(), before);
}

} // namespace
// One operation's reports as they came: each overall percentage, each new
// phase, and each step that changes the disk with the bar it was taken at.
struct OperationLog {
    QStringList events;
    QList<double> overall;
    QList<std::pair<QString, double>> counts; // each count with the bar beside it
    std::optional<BackupArchive::Phase> phase;
    BackupArchive::Progress sink() {
        return {[this](double percent) {
                    overall << percent;
                    events << QStringLiteral("overall %1").arg(percent);
                },
                {},
                [this](BackupArchive::Phase reported, qint64 done, qint64 total) {
                    if (phase != reported)
                        events << RecordedProgress::phaseName(reported);
                    phase = reported;
                    counts.append({QStringLiteral("%1 %2/%3")
                                       .arg(RecordedProgress::phaseName(reported))
                                       .arg(done)
                                       .arg(total),
                                   overall.isEmpty() ? -1.0 : overall.last()});
                }};
    }
    void step(const QString& name) {
        events << QStringLiteral("%1 at %2").arg(name).arg(overall.isEmpty() ? -1.0 : overall.last());
    }
    // The percentages never go back, and 100 comes once, as the last report.
    void expectFullOnlyAtTheEnd() const {
        SCOPED_TRACE(events.join(QStringLiteral(", ")).toStdString());
        EXPECT_TRUE(std::is_sorted(overall.begin(), overall.end()));
        EXPECT_EQ(overall.count(100.0), 1);
        EXPECT_EQ(events.last(), QStringLiteral("overall 100"));
        for (const QString& event : events) {
            if (event.contains(QLatin1String(" at "))) {
                EXPECT_LT(event.section(QLatin1Char(' '), -1).toDouble(), 100.0) << event.toStdString();
            }
        }
    }
    // The events of these names (a phase, or a step), each once, in order.
    QStringList named(const QStringList& names) const {
        QStringList found;
        for (const QString& event : events) {
            const QString name = event.section(QLatin1Char(' '), 0, 0);
            if (names.contains(name) && (found.isEmpty() || found.last() != name))
                found << name;
        }
        return found;
    }
};

// The overall bar of an export and of a restore counts every step to the
// last (the directory and the sync of each archive, the puts; the linking of
// the live files, the sync, the swap): it never goes back and shows 100 %
// only once the work is done.
TEST_F(BackupRestoreTest, TheOverallBarIsFullOnlyWhenTheWorkIsDone) {
    fillLive();
    for (int i = 0; i < 20; ++i)
        writeFileBytes(data() + QStringLiteral("Majitel %1_Poznamky.ext").arg(i), "poznámka");
    struct Hooks {
        ~Hooks() {
            ExportJournal::setStepHook({});
            RestoreJournal::setStepHook({});
        }
    } hooks;
    OperationLog exported;
    ExportJournal::setStepHook([&](ExportJournal::Step step) {
        if (step == ExportJournal::Step::PutJournal)
            exported.step(QStringLiteral("PutJournal"));
        if (step == ExportJournal::Step::Exchange || step == ExportJournal::Step::Rename)
            exported.step(QStringLiteral("Put"));
        return 0;
    });
    ASSERT_EQ(told(BackupArchive::writePair(work() + QStringLiteral("zaloha"), data(), documents(),
                                            password(), exported.sink())),
              "");
    exported.expectFullOnlyAtTheEnd();
    EXPECT_EQ(exported.named({"Scanning", "Preparing", "Writing", "Finishing", "PutJournal", "Put"}),
              (QStringList{"Scanning", "Preparing", "Writing", "Finishing", "Preparing", "Writing",
                           "Finishing", "PutJournal", "Put"}));

    // Restored over live folders holding files the archives do not.
    writeFileBytes(data() + QStringLiteral("Petr_Telefon.ext"), "kept");
    for (const QString& archive : {tsa(), tsd()}) {
        OperationLog opened;
        ASSERT_TRUE(BackupArchive::open(archive, password(), opened.sink()));
        opened.expectFullOnlyAtTheEnd();
    }
    Result<BackupArchive> first = BackupArchive::open(tsa(), password());
    ASSERT_TRUE(first) << told(first);
    Result<BackupArchive> second = BackupArchive::open(tsd(), password());
    ASSERT_TRUE(second) << told(second);
    OperationLog restored;
    RestoreJournal::setStepHook([&](RestoreJournal::Step step) {
        if (step == RestoreJournal::Step::SyncStaging)
            restored.step(QStringLiteral("Sync"));
        if (step == RestoreJournal::Step::Exchange || step == RestoreJournal::Step::Rename)
            restored.step(QStringLiteral("Swap"));
        return 0;
    });
    ASSERT_EQ(told(BackupRestore::restore({{&*first, data()}, {&*second, documents()}}, restored.sink())),
              "");
    BackupRestore::finishRemovals();
    restored.expectFullOnlyAtTheEnd();
    EXPECT_EQ(restored.named({"Restoring", "Finishing", "Sync", "Swap"}),
              (QStringList{"Restoring", "Finishing", "Sync", "Swap"}));
    // The staging of the live files has its share: none of the files
    // restored yet, first at 0, then, the live files staged, above it.
    const QString none = QStringLiteral("Restoring 0/%1").arg(first->fileCount() + second->fileCount());
    ASSERT_GE(restored.counts.size(), 2);
    EXPECT_EQ(restored.counts.first(), std::make_pair(none, 0.0));
    const auto staged = std::find_if(restored.counts.begin() + 1, restored.counts.end(),
                                     [&](const auto& count) { return count.first == none; });
    ASSERT_NE(staged, restored.counts.end());
    EXPECT_GT(staged->second, 0.0);
    EXPECT_EQ(readFileBytes(data() + QStringLiteral("Petr_Telefon.ext")), "kept");
}

// Every name a file here may have that the backup can store (UTF-8, no
// "/" or NUL): each character at the start, inside and at the end of a
// file's name and inside a folder's name.
QStringList namesOfEveryCharacter() {
    QString characters;
    // Of the control characters libzip stores tab, line feed and carriage
    // return; a backup of a name holding another one fails as a whole.
    for (char16_t c = 1; c < 0x80; ++c) {
        if (c != u'/' && (c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r'))
            characters += QChar(c);
    }
    characters += QStringLiteral("\u00a0Žß\u202e\ufeff\u2028") + QString::fromUcs4(U"\U0001F600");
    QStringList names;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // A character outside the basic plane is two UTF-16 units.
        const qsizetype length = characters.at(i).isHighSurrogate() ? 2 : 1;
        const QString c = characters.mid(i, length);
        i += length - 1;
        names << QStringLiteral("0") + c + QStringLiteral("0.ext") << c + QStringLiteral("lead.ext")
              << QStringLiteral("trail.ext") + c << QStringLiteral("d") + c + QStringLiteral("/f.ext");
    }
    return names;
}

// The names whose files differ between two folders, percent-encoded.
std::string differences(const QMap<QString, QByteArray>& restored,
                        const QMap<QString, QByteArray>& original) {
    QStringList names = restored.keys() + original.keys();
    names.removeDuplicates();
    std::string found;
    for (const QString& name : std::as_const(names)) {
        if (restored.value(name, "missing") != original.value(name, "missing"))
            found += name.toUtf8().toPercentEncoding().toStdString() + " ";
    }
    return found;
}

// What a restore writes is what the backup read: every pair the backup
// writes restores, on another account, to the same names and bytes.
TEST_F(BackupRestoreTest, EveryNameTheBackupStoresRestoresAsItWas) {
    for (const QString& name : namesOfEveryCharacter())
        writeFileBytes(data() + name, name.toUtf8());
    for (const char* name : {"Faktura 12:30.txt", "tab\tin name.txt", "back\\slash.txt", " leading space.txt",
                             "trailing space.txt ", "line\nbreak.txt", "sub\\folder/Faktura 1:2.txt"})
        writeFileBytes(documents() + QString::fromUtf8(name), name);
    ASSERT_EQ(
        told(BackupArchive::writePair(work() + QStringLiteral("zaloha"), data(), documents(), password())),
        "");

    const QString otherData = work() + QStringLiteral("jiny/data/Tessaro/");
    const QString otherDocuments = work() + QStringLiteral("jiny/docs/Tessaro/");
    EXPECT_EQ(text(restorePairInto(otherData, otherDocuments)), "");
    EXPECT_EQ(differences(snapshotTree(otherData), snapshotTree(data())), "");
    EXPECT_EQ(differences(snapshotTree(otherDocuments), snapshotTree(documents())), "");
}

struct NameCase {
    const char* name; // bytes as the file system holds them
    bool utf8;        // stored flagged as UTF-8
};

// Names are bytes: one that is not UTF-8 (Latin-1 from an old disk or a
// Windows share) is stored as it is, unflagged, and restored as the same
// bytes.
const NameCase kNameCases[] = {
    {"ascii.txt", false},
    {"\xc4\x8c"
     "as.txt",
     true},                 // "Čas" in UTF-8
    {"caf\xe9.txt", false}, // Latin-1
    {"caf\xe9/\xc4\x8c"
     "as.txt",
     false},                                    // UTF-8 below a folder that is not
    {"\xff\xfe\x80.bin", false},                // no text at all
    {"\xed\xb2\x80 surrogate.txt", false},      // a surrogate encoded: not UTF-8
    {"\xf0\x9f\x98\x80 emoji \xe9.txt", false}, // four-byte UTF-8 beside a Latin-1 byte
};

struct TimeOfFile {
    const char* name;
    qint64 modified;
};

// Every time a file may have comes back to the second: the DOS time has
// steps of 2 s and ends in 1980 and 2107.
const TimeOfFile kFileTimes[] = {
    {"lichá sekunda.txt", 1710239401}, // 2024-03-12 10:30:01
    {"1975.txt", 170000001},           // 1975-05-22
    {"1960.txt", -315619199},          // before 1970
    {"1970.txt", 0},
    {"2150.txt", 5680281601}, // past 2107 and past 2038
    {"2038.txt", 2147483647},
    {"teď.txt", 1765800001},
};

// A pair holding names that are not UTF-8 and files of odd times, restored
// on another account's folders: the same names, bytes and times.
TEST_F(BackupRestoreTest, NamesAndTimesComeBackAsTheyWere) {
    const QByteArray dataBytes = QFile::encodeName(data());
    const QByteArray documentsBytes = QFile::encodeName(documents());
    for (const NameCase& c : kNameCases)
        writeRawFile(documentsBytes + c.name, QByteArray("obsah ") + c.name, 1710239401);
    for (const TimeOfFile& c : kFileTimes)
        writeRawFile(dataBytes + QByteArray(c.name), c.name, c.modified);
    ASSERT_EQ(
        told(BackupArchive::writePair(work() + QStringLiteral("zaloha"), data(), documents(), password())),
        "");

    QMap<QByteArray, quint16> flags;
    for (const CentralEntry& entry : centralDirectory(tsd())) {
        flags.insert(entry.name, entry.flags);
        EXPECT_EQ(entry.system, 3) << entry.name.constData();
    }
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(flags.contains(c.name));
        EXPECT_EQ(bool(flags.value(c.name) & 0x0800), c.utf8);
        // libzip, another reader: the same bytes, their CRC checked.
        const EntryRead read = readEntry(tsd(), c.name, password().toUtf8().constData());
        EXPECT_EQ(read.error, 0);
        EXPECT_EQ(read.content, QByteArray("obsah ") + c.name);
    }

    const QString otherData = work() + QStringLiteral("jiny/data/Tessaro/");
    const QString otherDocuments = work() + QStringLiteral("jiny/docs/Tessaro/");
    EXPECT_EQ(text(restorePairInto(otherData, otherDocuments)), "");
    EXPECT_EQ(rawTree(QFile::encodeName(otherDocuments)), rawTree(documentsBytes));
    const QMap<QByteArray, RawFile> restored = rawTree(QFile::encodeName(otherData));
    EXPECT_EQ(restored, rawTree(dataBytes));
    for (const TimeOfFile& c : kFileTimes)
        EXPECT_EQ(restored.value(c.name).modified, c.modified) << c.name;
}

// The restore keeps the live files the archive does not hold, whatever
// bytes their names are.
TEST_F(BackupRestoreTest, ALiveFileWhoseNameIsNotUtf8StaysThroughARestore) {
    fillLive();
    backUpLive();
    const QByteArray live = QFile::encodeName(documents());
    for (const NameCase& c : kNameCases)
        writeRawFile(live + "pozdější/" + c.name, c.name, 1710239401);
    writeRawFile(live + "caf\xe9 " + kNameCases[2].name, "top");
    // Names and contents: the restored files' times are the archive's.
    const auto contents = [&] {
        QMap<QByteArray, QByteArray> files;
        for (const auto& [name, file] : rawTree(live).asKeyValueRange())
            files.insert(name, file.content);
        return files;
    };
    const QMap<QByteArray, QByteArray> before = contents();
    ASSERT_EQ(told(restorePair()), "");
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(leftovers(), QStringList());
}

// A message names a file whose name is not UTF-8 readably: its bytes as
// Latin-1 characters, and the refused restore changes nothing.
TEST_F(BackupRestoreTest, AMessageShowsANameThatIsNotUtf8Readably) {
    const QByteArray live = QFile::encodeName(documents());
    writeRawFile(live + "caf\xe9.txt", "file");
    backUpLive();
    ::unlink((live + "caf\xe9.txt").constData());
    writeRawFile(live + "caf\xe9.txt/mine.ext", "a folder now");
    const QMap<QByteArray, RawFile> before = rawTree(live);
    EXPECT_EQ(
        text(failure([&] { return restorePair(); })),
        text(expected("ErrorNameClash", {QDir::toNativeSeparators(tsd()), QStringLiteral("café.txt")})));
    EXPECT_EQ(rawTree(live), before);
}

// Info-ZIP's unzip reads the program's archives: the name's bytes of an
// entry made on Unix as they are, and the time to the second.
TEST_F(BackupArchiveTest, UnzipExtractsNamesThatAreNotUtf8AndExactTimes) {
    if (::access("/usr/bin/unzip", X_OK) != 0)
        GTEST_SKIP() << "unzip is not installed";
    const QByteArray folder = QFile::encodeName(source());
    writeRawFile(folder + "caf\xe9.txt", "latin", 1710239401);
    writeRawFile(folder + "\xc4\x8c"
                          "as 1975.txt",
                 "1975", 170000001);
    ASSERT_EQ(told(BackupArchive::write(archive(), source(), password())), "");
    const QByteArray into = QFile::encodeName(target());
    ::mkdir(into.constData(), 0700);
    const QByteArray command = "cd '" + into + "' && /usr/bin/unzip -q -P '" + password().toUtf8() + "' '" +
                               QFile::encodeName(archive()) + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.constData()), 0);
    EXPECT_EQ(rawTree(into), rawTree(folder));
}

// Files cut into pieces come back whole whatever their size, read by
// libzip and by the restore.
TEST_F(BackupArchiveTest, FilesOfEverySizeAroundThePiecesComeBackWhole) {
    const qsizetype piece = 40 * 1024;
    // Small pieces for small files, back to the usual ones however the test ends.
    const SmallPieces smallPieces(piece);
    const QByteArray lines = QByteArray("Záruční list, sériové číslo 4471-XQ\r\n").repeated(20000);
    QMap<QString, QByteArray> files;
    for (const qsizetype size : {qsizetype(0), qsizetype(1), piece - 1, piece, piece + 1, 5 * piece + 17}) {
        files.insert(QStringLiteral("text %1.txt").arg(size), lines.left(size));
        files.insert(QStringLiteral("random %1.bin").arg(size), randomBytes(int(size)));
    }
    for (const auto& [name, bytes] : files.asKeyValueRange())
        writeFileBytes(source() + name, bytes);
    ASSERT_EQ(told(BackupArchive::write(archive(), source(), password())), "");
    for (const auto& [name, bytes] : files.asKeyValueRange()) {
        const EntryRead read = readEntry(archive(), name.toUtf8(), password().toUtf8().constData());
        EXPECT_EQ(read.error, 0) << text(name);
        EXPECT_EQ(read.content, bytes) << text(name);
    }
    ASSERT_EQ(told(restoreArchive(archive(), password(), target())), "");
    EXPECT_EQ(snapshotTree(target()), files);
}

// Small files go whole: their CRC and sizes in the local header, the CRC's
// high byte as the check byte. A file in pieces is encrypted before its CRC
// is known: its sizes follow in a data descriptor, and its check byte is
// the time's. Every reader of the pairs reads both: libzip, the restore,
// and the tools installed (scripts/deps.sh installs them).
TEST_F(BackupArchiveTest, EveryReaderReadsWholeEntriesAndEntriesInPieces) {
    const qsizetype piece = 40 * 1024;
    const SmallPieces smallPieces(piece);
    // A folder of its own: an earlier test may leave a name QDir cannot remove.
    const QString folder = work() + QStringLiteral("readers/");
    // More files than a thread takes at once, a file in pieces among them.
    QMap<QString, QByteArray> files;
    for (int i = 0; i < 300; ++i) {
        const QString name = QStringLiteral("Majitel %1_Pole%2.ext").arg(i / 40).arg(i % 40);
        files.insert(name, i % 97 == 5 ? randomBytes(int(3 * piece + i))
                                       : QStringLiteral("Hodnota %1; ").arg(i).repeated(i % 13).toUtf8());
    }
    files.insert(QStringLiteral("Podsložka/přesně kus.bin"), randomBytes(int(piece)));
    for (const auto& [name, bytes] : files.asKeyValueRange())
        writeRawFile(QFile::encodeName(folder + name), bytes, 1700000000);
    const QString secret = QStringLiteral("tajneHeslo7");
    ASSERT_EQ(told(BackupArchive::write(archive(), folder, secret)), "");

    const QList<CentralEntry> entries = centralDirectory(archive());
    ASSERT_EQ(entries.size(), files.size());
    for (const CentralEntry& entry : entries) {
        const QString name = QString::fromUtf8(entry.name);
        SCOPED_TRACE(text(name));
        const LocalEntry local = localEntry(archive(), entry, secret.toUtf8());
        EXPECT_EQ(local.flags, entry.flags);
        EXPECT_EQ(entry.size, quint32(files.value(name).size()));
        if (files.value(name).size() <= piece) {
            EXPECT_FALSE(entry.flags & 0x0008);
            EXPECT_EQ(local.crc, entry.crc);
            EXPECT_EQ(local.compressedSize, entry.compressedSize);
            EXPECT_EQ(local.size, entry.size);
            EXPECT_EQ(local.checkByte, quint8(entry.crc >> 24));
            EXPECT_FALSE(local.descriptor);
        } else {
            EXPECT_TRUE(entry.flags & 0x0008);
            EXPECT_EQ(local.crc, 0u);
            EXPECT_EQ(local.size, 0u);
            EXPECT_EQ(local.checkByte, quint8(entry.dosTime >> 8));
            ASSERT_TRUE(local.descriptor);
            EXPECT_EQ(local.descriptorCrc, entry.crc);
            EXPECT_EQ(local.descriptorCompressedSize, entry.compressedSize);
            EXPECT_EQ(local.descriptorSize, entry.size);
        }
        EXPECT_EQ(readEntry(archive(), entry.name, secret.toUtf8().constData()).content, files.value(name));
    }
    ASSERT_EQ(told(restoreArchive(archive(), secret, target())), "");
    EXPECT_EQ(snapshotTree(target()), files);

    const QByteArray path = QFile::encodeName(archive());
    const QByteArray extracted = QFile::encodeName(work() + QStringLiteral("bsdtar"));
    struct Reader {
        const char* tool;
        QByteArray command;
    };
    const Reader readers[] = {
        {"/usr/bin/unzip", "/usr/bin/unzip -tqq -P " + secret.toUtf8() + " '" + path + "'"},
        {"/usr/bin/7zz", "/usr/bin/7zz t -p" + secret.toUtf8() + " '" + path + "'"},
        {"/usr/bin/bsdtar", "mkdir -p '" + extracted + "' && /usr/bin/bsdtar -x --passphrase " +
                                secret.toUtf8() + " -f '" + path + "' -C '" + extracted + "'"},
        {"/usr/bin/python3", "/usr/bin/python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                             "z.setpassword(sys.argv[2].encode()); sys.exit(z.testzip() is not None)' '" +
                                 path + "' " + secret.toUtf8()},
    };
    QStringList missing;
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.tool);
        if (::access(reader.tool, X_OK) != 0)
            missing.append(QString::fromLatin1(reader.tool));
        else
            EXPECT_EQ(std::system((reader.command + " >/dev/null 2>&1").constData()), 0);
    }
    if (!missing.contains(QStringLiteral("/usr/bin/bsdtar"))) {
        EXPECT_EQ(rawTree(extracted + '/'), rawTree(QFile::encodeName(folder)));
    }
    if (!missing.isEmpty())
        GTEST_SKIP() << "not installed (scripts/deps.sh): " << text(missing.join(QStringLiteral(", ")));
}

struct TimeCase {
    const char* fixture;
    qint64 seconds;
    long nanoseconds;
};

// ZIP tools keep the exact time in an extra field beside the entry's DOS
// time, which has steps of 2 s in local time.
const TimeCase kTimeCases[] = {
    {"backup/time-zip.tsa", 1710239401, 0},        // Info-ZIP: extended timestamp
    {"backup/time-bsdtar.tsa", 1710239401, 0},     // bsdtar: extended timestamp
    {"backup/time-7z.tsa", 1710239401, 123456700}, // 7-Zip: NTFS times, 100 ns
};

TEST_F(BackupArchiveTest, RestoredFilesKeepTheExactTimeTheArchiveHolds) {
    for (const TimeCase& c : kTimeCases) {
        SCOPED_TRACE(c.fixture);
        QDir(target()).removeRecursively();
        ASSERT_EQ(
            told(restoreArchive(TestEnv::fixture(QString::fromLatin1(c.fixture)), password(), target())), "");
        const QString file = target() + QStringLiteral("Čas.ext");
        EXPECT_EQ(readFileBytes(file), "cas");
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(qint64(st.st_mtim.tv_sec), c.seconds);
        EXPECT_EQ(st.st_mtim.tv_nsec, c.nanoseconds);
    }
}

// The figures of the no-space message differ whenever the amounts do, and
// each is close to its amount.
TEST(RestoreSpaceFigures, DifferWheneverTheAmountsDo) {
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    const qint64 mb = 1 << 20;
    const qint64 amounts[] = {0,
                              1,
                              1023,
                              mb - 1,
                              mb,
                              mb + 1,
                              3 * mb / 2,
                              10 * mb - 7,
                              10 * mb,
                              4096 * mb + 5,
                              qint64(1) << 40,
                              qint64(1) << 60};
    const qint64 gaps[] = {1, 2, 100, 4096, mb / 10, mb / 2, mb, 3 * mb};
    for (const qint64 free : amounts) {
        for (const qint64 gap : gaps) {
            const qint64 need = free + gap;
            SCOPED_TRACE(std::to_string(need) + " needed, " + std::to_string(free) + " free");
            const auto [needed, available] = BackupRestore::spaceFigures(need, free);
            EXPECT_NE(needed, available);
            // Within a MB of the amount, and the need shown above the free
            // space (compared whole part, then decimals).
            EXPECT_NEAR(needed.toDouble(), double(need) / mb, 1.0);
            EXPECT_NEAR(available.toDouble(), double(free) / mb, 1.0);
            const auto parts = [](const QString& figure) {
                return std::make_pair(figure.section(QLatin1Char('.'), 0, 0).toULongLong(),
                                      figure.section(QLatin1Char('.'), 1).leftJustified(6, QLatin1Char('0')));
            };
            EXPECT_GT(parts(needed), parts(available));
        }
    }
    EXPECT_EQ(BackupRestore::spaceFigures(3 * mb, 3 * mb), std::make_pair(QString("3"), QString("3")));
    EXPECT_EQ(BackupRestore::spaceFigures(5 * mb, mb), std::make_pair(QString("5"), QString("1")));
    EXPECT_EQ(BackupRestore::spaceFigures(mb + 3 * mb / 4, mb + mb / 2),
              std::make_pair(QString("1.8"), QString("1.5")));
    QLocale::setDefault(saved);
}

TEST_F(BackupRestoreTest, TheNoSpaceMessageShowsTheDifference) {
    fillLive();
    backUpLive();
    // Restoring the backup over what it was made of changes nothing.
    const auto before = liveState();
    qint64 free = 0;
    BackupRestore::setFreeSpaceQuery([&](const QString&) { return free; });
    const auto refusal = [&](qint64 bytes) {
        free = bytes;
        const Status restored = restorePair();
        if (restored)
            return QStringList();
        EXPECT_STREQ(restored.failure().key(), "ErrorNoSpace");
        return restored.failure().args();
    };
    // The least free space the restore takes.
    qint64 refused = 0;
    qint64 enough = qint64(1) << 40;
    while (enough - refused > 1) {
        const qint64 middle = (refused + enough) / 2;
        (refusal(middle).isEmpty() ? enough : refused) = middle;
    }
    // More than the archives' files and folders: their directory entries,
    // the staging folders and the journal take room too.
    qint64 archived = 0;
    for (const QString& path : {tsa(), tsd()}) {
        const Result<BackupArchive> archive = BackupArchive::open(path, BackupPassword::value());
        ASSERT_TRUE(archive);
        archived += archive->diskBytes();
    }
    EXPECT_GT(enough, archived);
    for (const qint64 shortBy : {qint64(1), qint64(4096), enough / 2}) {
        SCOPED_TRACE(shortBy);
        const QStringList args = refusal(enough - shortBy);
        ASSERT_EQ(args.size(), 3);
        EXPECT_NE(args.at(1), args.at(2));
    }
    BackupRestore::setFreeSpaceQuery({});
    EXPECT_EQ(liveState(), before);
    EXPECT_EQ(leftovers(), QStringList());
}

// Another running copy of the program, as a child process doing what a
// writer does: it takes the writer lock (waiting up to waitMs for it),
// writes its file into the folder and lets go.
class OtherCopySaving {
public:
    // holdMs: how long it keeps the lock before it writes and lets go;
    // returns once the child holds the lock (or gave up on it).
    OtherCopySaving(const QString& file, int waitMs, int holdMs) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only system calls here: the parent's threads and locks are not ours.
            const int fd = ::open(QFile::encodeName(WriterLock::path()).constData(), O_RDWR | O_CREAT, 0600);
            bool held = false;
            for (int waited = 0; fd >= 0 && !(held = ::flock(fd, LOCK_EX | LOCK_NB) == 0) && waited < waitMs;
                 waited += 10)
                ::usleep(10000);
            (void)!::write(ready[1], held ? "1" : "0", 1);
            if (!held)
                ::_exit(1);
            ::usleep(useconds_t(holdMs) * 1000);
            const QByteArray name = QFile::encodeName(file);
            const int out = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const bool written = out >= 0 && ::write(out, "saved", 5) == 5 && ::close(out) == 0;
            ::_exit(written ? 0 : 2);
        }
        ::close(ready[1]);
        char held = 0;
        EXPECT_EQ(::read(ready[0], &held, 1), 1);
        ::close(ready[0]);
        m_held = held == '1';
    }
    ~OtherCopySaving() { saved(); }
    bool held() const { return m_held; }
    // Waits for the child: whether its file was written under the lock.
    bool saved() {
        if (m_pid > 0) {
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            m_saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            m_pid = -1;
        }
        return m_saved;
    }

private:
    pid_t m_pid = -1;
    bool m_held = false;
    bool m_saved = false;
};

class RestoreWriterLockTest : public BackupRestoreTest {
protected:
    void TearDown() override {
        WriterLock::setWaitMs(0);
        RestoreJournal::setStepHook({});
        BackupRestoreTest::TearDown();
    }
};

// A copy that keeps writing for longer than a writer waits (it holds the
// lock until the test lets go, however slow the machine): the restore says
// so and changes nothing.
TEST_F(RestoreWriterLockTest, ARestoreWhileAnotherCopyWritesIsRefused) {
    fillLive();
    backUpLive();
    writeFileBytes(data() + QStringLiteral("Settings.ini"), "changed since");
    const auto before = liveState();
    WriterLock::setWaitMs(100);
    OtherCopy other;
    EXPECT_EQ(text(failure([&] { return restorePair(); })),
              text(described(ErrorTexts::failure(ErrorTexts::AnotherCopyWriting))));
    EXPECT_EQ(liveState(), before);
    EXPECT_EQ(leftovers(), QStringList());
}

// A save of another copy that holds the lock when the restore starts lands
// before the live files are linked into the staging folder, and stays.
TEST_F(RestoreWriterLockTest, ASaveTheRestoreWaitedForIsKept) {
    fillLive();
    backUpLive();
    WriterLock::setWaitMs(20000);
    OtherCopySaving other(data() + QStringLiteral("Petr_Telefon.ext"), 0, 300);
    ASSERT_TRUE(other.held());
    // The swap waits for the save, wherever it lands.
    RestoreJournal::setStepHook([&](RestoreJournal::Step step) {
        if (step == RestoreJournal::Step::PutJournal)
            other.saved();
        return 0;
    });
    ASSERT_EQ(told(restorePair()), "");
    EXPECT_TRUE(other.saved());
    EXPECT_EQ(readFileBytes(data() + QStringLiteral("Petr_Telefon.ext")), "saved");
}

// Between the linking of the live files and the swap no other copy can
// save: its save would be swapped away with the former folder.
TEST_F(RestoreWriterLockTest, NoSaveOfAnotherCopyFallsBetweenStagingAndSwap) {
    fillLive();
    backUpLive();
    bool tried = false;
    bool heldDuringRestore = true;
    RestoreJournal::setStepHook([&](RestoreJournal::Step step) {
        if (step == RestoreJournal::Step::PutJournal && !tried) {
            tried = true;
            OtherCopySaving other(data() + QStringLiteral("Petr_Telefon.ext"), 200, 0);
            heldDuringRestore = other.held() || other.saved();
        }
        return 0;
    });
    ASSERT_EQ(told(restorePair()), "");
    EXPECT_TRUE(tried);
    EXPECT_FALSE(heldDuringRestore) << "another copy saved while the staging folders stood ready";
    // Once the restore is done, the other copy saves as usual.
    OtherCopySaving after(data() + QStringLiteral("Petr_Telefon.ext"), 200, 0);
    EXPECT_TRUE(after.saved());
    EXPECT_EQ(readFileBytes(data() + QStringLiteral("Petr_Telefon.ext")), "saved");
}
