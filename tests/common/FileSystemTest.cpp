#include "common/FileSystem.h"
#include "support/core/CoreEnvironment.h"

#include <QFile>
#include <QFileInfo>

namespace {

class FileSystemTest : public CoreTest {};

TEST_F(FileSystemTest, DeleteFolderTreeRemovesEverythingButFollowsNoLink) {
    const QString outside = TestEnv::root() + QStringLiteral("/outside");
    writeFileBytes(outside + QStringLiteral("/keep.txt"), "keep");
    const QString tree = TestEnv::root() + QStringLiteral("/tree");
    writeFileBytes(tree + QStringLiteral("/a.ext"), "a");
    writeFileBytes(tree + QStringLiteral("/sub/.hidden"), "h");
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/link")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep.txt"), tree + QStringLiteral("/sub/filelink")));

    EXPECT_TRUE(DeleteFolderTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_EQ(readFileBytes(outside + QStringLiteral("/keep.txt")), "keep");
}

TEST_F(FileSystemTest, DeleteFolderTreeRefusals) {
    EXPECT_FALSE(DeleteFolderTree(QString()));
    EXPECT_FALSE(DeleteFolderTree(QStringLiteral("relative")));
    EXPECT_FALSE(DeleteFolderTree(QStringLiteral("/")));
    EXPECT_FALSE(DeleteFolderTree(TestEnv::root() + QStringLiteral("/missing")));
    const QString file = TestEnv::root() + QStringLiteral("/single.txt");
    writeFileBytes(file, "x");
    EXPECT_TRUE(DeleteFolderTree(file));
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
