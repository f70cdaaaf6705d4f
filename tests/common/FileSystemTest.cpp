/*
 * Tests the file layer's deletion, failure reporting and umask handling on files under
 * TestEnv::root(). DeleteFolderTree must delete a tree without following links out of it, refuse
 * empty, relative, root and missing targets, and delete a plain file. Each failing step returns a
 * Status whose failure holds the path and errno, with the same message FileMessages builds for a
 * deletion or a write.
 */
#include "common/FileSystem.h"
#include "common/FileMessages.h"
#include "support/core/CoreEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileSystemTest : public CoreTest {};

TEST_F(FileSystemTest, DeleteFolderTreeRemovesEverythingButFollowsNoLink) {
    const QString outside = TestEnv::root() + QStringLiteral("/outside");
    writeFileBytes(outside + QStringLiteral("/keep.txt"), "keep");
    const QString tree = TestEnv::root() + QStringLiteral("/tree");
    writeFileBytes(tree + QStringLiteral("/a.ext"), "a");
    writeFileBytes(tree + QStringLiteral("/sub/.hidden"), "h");
    // Both links lead outside the tree, one to a folder and one to a file; following either while
    // deleting would remove keep.txt, which the last check reads back.
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/link")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep.txt"), tree + QStringLiteral("/sub/filelink")));

    EXPECT_TRUE(DeleteFolderTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_EQ(readFileBytes(outside + QStringLiteral("/keep.txt")), "keep");
}

TEST_F(FileSystemTest, DeleteFolderTreeRefusals) {
    EXPECT_FALSE(DeleteFolderTree(QString()));
    EXPECT_FALSE(DeleteFolderTree(QStringLiteral("relative")));
    // An empty, relative or root path is refused, and so is a path that does not exist.
    EXPECT_FALSE(DeleteFolderTree(QStringLiteral("/")));
    EXPECT_FALSE(DeleteFolderTree(TestEnv::root() + QStringLiteral("/missing")));
    const QString file = TestEnv::root() + QStringLiteral("/single.txt");
    writeFileBytes(file, "x");
    // A plain file, not only a folder, is deleted.
    EXPECT_TRUE(DeleteFolderTree(file));
    EXPECT_FALSE(QFileInfo::exists(file));
}

// A step that fails tells which file and which system error, in the
// message the user would read.
TEST_F(FileSystemTest, AFailureNamesThePathAndTheSystemError) {
    const QString missing = TestEnv::root() + QStringLiteral("/missing");
    const QString file = TestEnv::root() + QStringLiteral("/file.txt");
    writeFileBytes(file, "x");
    struct Case {
        const char* name;
        QString path;
        int error;
        bool deletion;
        std::function<Status()> step;
    };
    // Descriptor -1 makes writeAll meet EBADF, a path below a plain file makes removeTree meet
    // ENOTDIR, and a relative path to DeleteFolderTree is reported as EINVAL.
    const Case cases[] = {
        {"writeWholeFile", missing + QStringLiteral("/a.txt"), ENOENT, false,
         [&] { return FileSystem::writeWholeFile(missing + QStringLiteral("/a.txt"), "x"); }},
        {"syncFolder", missing, ENOENT, false, [&] { return FileSystem::syncFolder(missing); }},
        {"syncFile", missing, ENOENT, false, [&] { return FileSystem::syncFile(missing); }},
        {"writeAll", file, EBADF, false, [&] { return FileSystem::writeAll(-1, "x", 1, file); }},
        {"removeTree", file + QStringLiteral("/child"), ENOTDIR, true,
         [&] { return FileSystem::removeTree(file + QStringLiteral("/child")); }},
        {"DeleteFolderTree", QStringLiteral("relative"), EINVAL, true,
         [] { return DeleteFolderTree(QStringLiteral("relative")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Status status = c.step();
        ASSERT_FALSE(status);
        EXPECT_EQ(status.failure().path(), c.path);
        EXPECT_EQ(status.failure().systemError(), c.error);
        // A removal that fails says the file cannot be deleted, never that
        // the disk may be full.
        EXPECT_EQ(status.failure().message(), c.deletion
                                                  ? FileMessages::notDeleted(c.path, c.error).message()
                                                  : FileMessages::notWritten(c.path, c.error).message());
    }
    // Unlike DeleteFolderTree, removeTree on a missing path succeeds.
    EXPECT_TRUE(FileSystem::removeTree(missing)) << "nothing there is nothing left";
}

// The umask loses the group's and others' write bits, whatever it was; a
// stricter one stays as it is.
TEST_F(FileSystemTest, RestrictUmaskNeverLetsOthersWriteNorLoosensIt) {
    // umask returns the mask it replaces, so the original is kept here, and each later call both
    // restores it and reads back what restrictUmask set.
    const mode_t former = ::umask(022);
    // Each pair is a starting mask and the mask restrictUmask must leave: 0002 gains 020 to become
    // 0022, 0007 becomes 0027, and 0277 already blocks writes by group and others, so it stays.
    const std::pair<mode_t, mode_t> cases[] = {
        {0000, 0022}, {0002, 0022}, {0020, 0022}, {0022, 0022},
        {0007, 0027}, {0027, 0027}, {0077, 0077}, {0277, 0277},
    };
    for (const auto& [start, expected] : cases) {
        ::umask(start);
        FileSystem::restrictUmask();
        EXPECT_EQ(::umask(former), expected) << std::oct << "from " << start;
    }
}

} // namespace
