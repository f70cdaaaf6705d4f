/*
 * Tests owner-name checking, the paths built from accepted names, and the Folders helpers for the
 * data, documents, program and desktop folders. Each NameCase pairs a name with the NameProblem
 * checkName must report. Accepted names must give data folder, name and suffix joined. Refused
 * names must make both dataPath and ownerListPath fail with OwnerNameNotUsable, carrying the name.
 * The folder tests check trailing separators, defaults once overrides are cleared, refusal of
 * relative bases, and how a folder that cannot be created is reported.
 */
#include "core/record/OwnerRecord.h"
#include "common/ErrorCause.h"
#include "common/ErrorTexts.h"
#include "common/FileMessages.h"
#include "common/Folders.h"
#include "support/core/CoreEnvironment.h"
#include <QFile>
#include <QFileInfo>

namespace {

// problem is what checkName must return; None also means dataPath must succeed.
struct NameCase {
    const char* name;
    QString owner;
    OwnerRecord::NameProblem problem;
};

class OwnerNameTest : public CoreTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(OwnerNameTest, ChecksTheName) {
    const NameCase& c = GetParam();
    EXPECT_EQ(OwnerRecord::checkName(c.owner), c.problem);
    if (c.problem == OwnerRecord::NameProblem::None) {
        const Result<QString> path = OwnerRecord::dataPath(c.owner, QStringLiteral("_IP.ext"));
        ASSERT_TRUE(path);
        // The path is plain concatenation, since TestEnv::dataFolder already ends in a separator.
        EXPECT_EQ(*path, TestEnv::dataFolder() + c.owner + QStringLiteral("_IP.ext"));
    } else {
        for (const Result<QString>& refused : {OwnerRecord::dataPath(c.owner, QStringLiteral("_IP.ext")),
                                               OwnerRecord::ownerListPath(c.owner)}) {
            ASSERT_FALSE(refused);
            EXPECT_TRUE(refused.failure().is(ErrorTexts::OwnerNameNotUsable));
            // The failure carries the name unchanged as its only argument, for the message.
            EXPECT_EQ(refused.failure().args(), QStringList{c.owner});
        }
    }
}

using P = OwnerRecord::NameProblem;
// "../x" reports Separator, while ".." alone reports ParentStep and "a..b" passes. So a separator
// wins over the parent step, and dots inside a name are allowed. 229 ASCII characters pass and 300
// do not. 120 copies of U+0159 are only 120 characters but 240 UTF-8 bytes, so length is counted
// in bytes.
const NameCase kNames[] = {
    {"plain", QStringLiteral("Jan Novák"), P::None},
    {"withDots", QStringLiteral("Office 12.5"), P::None},
    {"dotsInside", QStringLiteral("a..b"), P::None},
    {"maxLength", QString(229, QLatin1Char('x')), P::None},
    {"empty", QString(), P::Empty},
    {"slash", QStringLiteral("a/b"), P::Separator},
    {"backslash", QStringLiteral("a\\b"), P::Separator},
    {"colon", QStringLiteral("x:y"), P::Colon},
    {"parentStep", QStringLiteral("../x"), P::Separator},
    {"dotDot", QStringLiteral(".."), P::ParentStep},
    {"crlf", QStringLiteral("a\r\nb"), P::Control},
    {"nul", QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), P::Control},
    {"tab", QStringLiteral("a\tb"), P::Control},
    {"tooLong", QString(300, QLatin1Char('x')), P::TooLong},
    {"tooLongInBytes", QString(120, QChar(0x0159)), P::TooLong}, // 240 bytes + suffix
};

INSTANTIATE_TEST_SUITE_P(Cases, OwnerNameTest, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

// The longest accepted name with the longest suffix must still open for writing. This shows the
// limit checkName applies leaves room for every suffix on the file system.
TEST_F(OwnerNameTest, LongestAllowedNameMakesAWritableFile) {
    const QString owner(229, QLatin1Char('x'));
    // The data folder may not exist yet in a fresh test environment.
    ASSERT_TRUE(Folders::ensureFolder(Folders::dataFolder()));
    const Result<QString> path = OwnerRecord::dataPath(owner, OwnerRecord::longestSuffix());
    ASSERT_TRUE(path);
    QFile file(*path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << "file name too long for the file system";
}

class FoldersTest : public CoreTest {};

TEST_F(FoldersTest, FoldersEndInSeparator) {
    EXPECT_EQ(Folders::dataFolder(), TestEnv::dataFolder());
    EXPECT_EQ(Folders::documentsFolder(), TestEnv::documentsFolder());
    // The program and desktop bases from TestEnv lack the separator the Folders results end with.
    EXPECT_EQ(Folders::programFolder(), TestEnv::programFolder() + QLatin1Char('/'));
    EXPECT_EQ(*Folders::desktopFolder(), TestEnv::desktop() + QLatin1Char('/'));
}

TEST_F(FoldersTest, DefaultsFollowTheUserFolders) {
    // Clearing the overrides makes both folders fall back to their defaults.
    Folders::setDataBaseOverride(QString());
    Folders::setDocumentsBaseOverride(QString());
    // The test process runs with HOME and XDG_DATA_HOME in its own folder.
    EXPECT_EQ(Folders::dataFolder(), TestEnv::dataFolder());
    EXPECT_EQ(Folders::documentsFolder(), TestEnv::documentsFolder());
}

TEST_F(FoldersTest, EmptyOrRelativeBaseIsRefused) {
    // Passing first shows that each later failure comes from the one bad base just set.
    ASSERT_TRUE(Folders::check());
    const std::function<void(const QString&)> overrides[] = {
        Folders::setDataBaseOverride, Folders::setDocumentsBaseOverride, Folders::setProgramFolderOverride};
    for (const auto& setBase : overrides) {
        for (const QString& base :
             {QStringLiteral("relative/dir"), QStringLiteral("./x"), QStringLiteral("~")}) {
            setBase(base);
            const Status checked = Folders::check();
            ASSERT_FALSE(checked) << base.toStdString();
            EXPECT_EQ(checked.failure().message(), ErrorTexts::text("ErrorFolderNotAbsolute").arg(base));
        }
        // Restores an absolute base before the next override, so only one base is bad at a time.
        setBase(TestEnv::root());
    }
    // A relative desktop override, and an empty base given to checkedFolder, fail as well.
    Folders::setDesktopOverride(QStringLiteral("Desktop"));
    EXPECT_FALSE(Folders::desktopFolder());
    EXPECT_FALSE(Folders::checkedFolder(QString(), QStringLiteral("Tessaro/")));
}

// A folder that cannot be had names itself (without the closing "/") and
// the cause: a file standing in its place or on its way.
TEST_F(FoldersTest, FolderThatCannotBeCreated) {
    // A regular file stands where the folder should be, or on the way to it.
    const QString base = TestEnv::root() + QStringLiteral("/fileHere");
    writeFileBytes(base, "x");
    // Both the folder itself and a folder beneath the file fail with ENOTDIR.
    for (const QString& folder : {base + QStringLiteral("/"), base + QStringLiteral("/Tessaro/")}) {
        SCOPED_TRACE(folder.toStdString());
        const Status made = Folders::ensureFolder(folder);
        ASSERT_FALSE(made);
        EXPECT_TRUE(made.failure().is(FileMessages::FolderNotMade)) << made.failure().key();
        EXPECT_EQ(made.failure().systemError(), ENOTDIR);
        EXPECT_EQ(made.failure().message(),
                  FileMessages::folderNotMade(folder.chopped(1), ENOTDIR).message());
        EXPECT_TRUE(made.failure().message().contains(ErrorCause::text(ENOTDIR)));
    }
    // The failed attempts leave the file in the way untouched.
    EXPECT_EQ(readFileBytes(base), "x");
    // Missing parent folders are made in the same call.
    EXPECT_TRUE(Folders::ensureFolder(TestEnv::root() + QStringLiteral("/new/deeper/")));
    EXPECT_TRUE(QFileInfo(TestEnv::root() + QStringLiteral("/new/deeper")).isDir());
}

} // namespace
