// Every removal of a folder tree, over the names a folder may hold: all of
// it goes, whatever bytes a name is, and nothing outside it, not even
// through a link; what cannot go is named readably.
#include "common/FileMessages.h"
#include "common/FileNameCodec.h"
#include "common/FileSystem.h"
#include "common/WriterLock.h"
#include "core/record/OwnerStore.h"
#include "core/store/Placement.h"
#include "core/store/StagedFiles.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/RawFiles.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Entries = QMap<QByteArray, QByteArray>;

QByteArray bytes(const QString& path) {
    return FileNameCodec::encode(path);
}

QString text(const QByteArray& path) {
    return FileNameCodec::decode(path);
}

QByteArray withoutSlash(QByteArray path) {
    while (path.endsWith('/'))
        path.chop(1);
    return path;
}

bool present(const QByteArray& path) {
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

void makeFolder(const QByteArray& path) {
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0700);
    ::mkdir(path.constData(), 0700);
    ASSERT_TRUE(present(path)) << path.constData();
}

void makeLink(const QByteArray& target, const QByteArray& link) {
    makeFolder(link.left(link.lastIndexOf('/')));
    ASSERT_EQ(::symlink(target.constData(), link.constData()), 0) << link.constData();
}

void writeReadOnly(const QByteArray& path) {
    writeRawFile(path, "jen pro čtení");
    ASSERT_EQ(::chmod(path.constData(), 0400), 0);
}

// Outside every tree: what the links in a tree point to, names that are not
// UTF-8 included.
QByteArray outside() {
    return bytes(TestEnv::root()) + "/venku";
}

// What a tree holds, by the kind of name; each fills the folder at tree.
struct Names {
    const char* name;
    void (*fill)(const QByteArray& tree);
};

const Names kNames[] = {
    {"latin1File", [](const QByteArray& tree) { writeRawFile(tree + "/caf\xe9.txt", "Latin-1"); }},
    {"nonUtf8FolderWithFiles",
     [](const QByteArray& tree) {
         writeRawFile(tree + "/slo\x9eka/caf\xe9.txt", "a");
         writeRawFile(tree + "/slo\x9eka/plain.txt", "b");
         writeRawFile(tree + "/slo\x9eka/.skryty", "c");
     }},
    {"nested",
     [](const QByteArray& tree) {
         writeRawFile(tree + "/a/\xff\xfe/b/c/d\xe9.ext", "deep");
         writeRawFile(tree + "/a/plain.txt", "shallow");
         makeFolder(tree + "/a/\xff\xfe/empty\xe9");
     }},
    {"linksToOutside",
     [](const QByteArray& tree) {
         makeLink(outside(), tree + "/odkaz\xe9");
         makeLink(outside() + "/keep.txt", tree + "/soubor");
         makeLink(outside() + "/slo\x9eka", tree + "/slo\x9eka/uvnitr");
         makeLink(tree + "/nikde", tree + "/visici");
     }},
    {"readOnlyFiles",
     [](const QByteArray& tree) {
         writeReadOnly(tree + "/jen \xe8ten\xed.txt");
         writeReadOnly(tree + "/slo\x9eka/ro.txt");
     }},
    {"newlineAndBackslash",
     [](const QByteArray& tree) {
         writeRawFile(tree + "/line\nbreak.txt", "n");
         writeRawFile(tree + "/back\\slash.txt", "b");
         writeRawFile(tree + "/C:\\dir\n\xe9/x.ext", "both");
     }},
    {"namedPipes",
     [](const QByteArray& tree) {
         makeFolder(tree + "/slo\x9eka");
         for (const QByteArray& pipe : {tree + "/roura\xe9", tree + "/slo\x9eka/roura\xe9"})
             ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0) << pipe.constData();
     }},
};

// The removal of a tree by its name in its open parent folder.
Status removeInParent(const QByteArray& tree) {
    const qsizetype slash = tree.lastIndexOf('/');
    const int parent = ::open(tree.left(slash).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_GE(parent, 0);
    const Status removed = FileSystem::removeTreeAt(parent, text(tree.mid(slash + 1)), text(tree));
    ::close(parent);
    return removed;
}

// A removal of trees as the program runs it.
struct EntryPoint {
    const char* name;
    QList<QByteArray> (*trees)(); // absolute, without a trailing slash
    std::function<void(const QList<QByteArray>& trees)> remove;
};

QList<QByteArray> looseTree() {
    return {bytes(TestEnv::root()) + "/strom"};
}

// The documents folder and the data folder, whole.
QList<QByteArray> bothFolders() {
    return {withoutSlash(bytes(TestEnv::documentsFolder())), withoutSlash(bytes(TestEnv::dataFolder()))};
}

const EntryPoint kEntryPoints[] = {
    {"DeleteFolderTree", looseTree,
     [](const QList<QByteArray>& trees) {
         const Status removed = DeleteFolderTree(text(trees.first()));
         EXPECT_TRUE(removed) << (removed ? "" : removed.failure().message().toStdString());
     }},
    {"removeTree", looseTree,
     [](const QList<QByteArray>& trees) {
         const Status removed = FileSystem::removeTree(text(trees.first()));
         EXPECT_TRUE(removed) << (removed ? "" : removed.failure().message().toStdString());
     }},
    {"removeTreeAt", looseTree,
     [](const QList<QByteArray>& trees) {
         const Status removed = removeInParent(trees.first());
         EXPECT_TRUE(removed) << (removed ? "" : removed.failure().message().toStdString());
     }},
    // A replaced folder of a restore, an exchanged file of a save.
    {"placementLeftovers", looseTree,
     [](const QList<QByteArray>& trees) {
         Placement::removeLeftovers({{text(trees.first())}, QString()});
     }},
    // A save's hidden folder that an ended process left, and one of the
    // earlier version straight in the data folder.
    {"savesLeftBehind",
     [] {
         const QByteArray data = withoutSlash(bytes(TestEnv::dataFolder()));
         return QList<QByteArray>{data + "/.tessaro-save-stage/Ab12Cd", data + "/.tessaro-save-Ef34Gh"};
     },
     [](const QList<QByteArray>&) {
         EXPECT_TRUE(StagedFiles::recoverAll({TestEnv::dataFolder(), TestEnv::documentsFolder()}));
     }},
    {"deleteEverything", bothFolders,
     [](const QList<QByteArray>&) {
         const Result<std::vector<Failure>> kept = OwnerStore::removeAll();
         ASSERT_TRUE(kept) << kept.failure().message().toStdString();
         for (const Failure& failure : *kept)
             ADD_FAILURE() << failure.message().toStdString();
     }},
};

class TreeRemoval : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WriterLock::setWaitMs(100);
        static_cast<void>(FileSystem::removeTree(text(outside())));
        writeRawFile(outside() + "/keep.txt", "keep");
        writeRawFile(outside() + "/slo\x9eka/keep\xe9.txt", "keep too");
    }
    void TearDown() override {
        FileSystem::setRemoveFault({});
        WriterLock::setWaitMs(0);
        CoreTest::TearDown();
    }

    // Each tree filled, with a file beside it whose name begins with the
    // tree's; what lies around the trees, by parent folder.
    QMap<QByteArray, Entries> fill(const QList<QByteArray>& trees, std::initializer_list<Names> kinds) {
        QMap<QByteArray, Entries> around;
        for (const QByteArray& tree : trees) {
            static_cast<void>(FileSystem::removeTree(text(tree)));
            makeFolder(tree);
            for (const Names& names : kinds)
                names.fill(tree);
            writeRawFile(tree + "\xe9", "beside");
        }
        for (const QByteArray& tree : trees)
            around.insert(tree.left(tree.lastIndexOf('/')), Entries());
        for (auto it = around.begin(); it != around.end(); ++it)
            it.value() = rawEntries(it.key());
        around.insert(outside(), rawEntries(outside()));
        return around;
    }

    // Every tree gone; everything else that was there is as it was.
    static void expectOnlyTreesGone(const QList<QByteArray>& trees, const QMap<QByteArray, Entries>& around) {
        for (const QByteArray& tree : trees)
            EXPECT_FALSE(present(tree)) << "left: " << tree.constData();
        for (auto it = around.begin(); it != around.end(); ++it) {
            const Entries now = present(it.key()) ? rawEntries(it.key()) : Entries();
            for (auto entry = it.value().begin(); entry != it.value().end(); ++entry) {
                const QByteArray path = it.key() + '/' + entry.key();
                const bool inTree = std::any_of(trees.begin(), trees.end(), [&](const QByteArray& tree) {
                    return path == tree || path.startsWith(tree + '/');
                });
                if (!inTree) {
                    EXPECT_EQ(now.value(entry.key(), "<gone>"), entry.value()) << path.constData();
                }
            }
        }
    }
};

class TreeRemovalTest : public TreeRemoval, public ::testing::WithParamInterface<EntryPoint> {};

TEST_P(TreeRemovalTest, TakesEverythingWhateverItsNameAndNothingOutside) {
    const EntryPoint& entry = GetParam();
    for (const Names& names : kNames) {
        SCOPED_TRACE(names.name);
        const QList<QByteArray> trees = entry.trees();
        const QMap<QByteArray, Entries> around = fill(trees, {names});
        entry.remove(trees);
        expectOnlyTreesGone(trees, around);
    }
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, TreeRemovalTest, ::testing::ValuesIn(kEntryPoints),
                         [](const auto& info) { return std::string(info.param.name); });

// The removals that report what stays (the leftovers of saves and restores
// are taken again by a later start instead).
struct Reporting {
    const char* name;
    QList<QByteArray> (*trees)();
    std::function<std::optional<Failure>(const QList<QByteArray>& trees)> remove;
};

std::optional<Failure> failureOf(const Status& status) {
    if (status)
        return std::nullopt;
    return status.failure();
}

const Reporting kReporting[] = {
    {"DeleteFolderTree", looseTree,
     [](const QList<QByteArray>& trees) { return failureOf(DeleteFolderTree(text(trees.first()))); }},
    {"removeTree", looseTree,
     [](const QList<QByteArray>& trees) { return failureOf(FileSystem::removeTree(text(trees.first()))); }},
    {"removeTreeAt", looseTree,
     [](const QList<QByteArray>& trees) { return failureOf(removeInParent(trees.first())); }},
    {"deleteEverything", bothFolders,
     [](const QList<QByteArray>&) -> std::optional<Failure> {
         const Result<std::vector<Failure>> kept = OwnerStore::removeAll();
         if (!kept) {
             ADD_FAILURE() << "did not start: " << kept.failure().message().toStdString();
             return std::nullopt;
         }
         EXPECT_LE(kept->size(), 1u) << "the folder without it went whole";
         if (kept->empty())
             return std::nullopt;
         return kept->front();
     }},
};

// What cannot be deleted stops nothing else: everything but it and the
// folders holding it goes, and the failure names it, readably whatever its
// bytes, as a file or a folder (one a folder is mounted on cannot go:
// EBUSY), with the system error met.
TEST_F(TreeRemoval, WhatCannotGoIsNamedAndTheRestGoes) {
    const struct {
        const char* name;
        QByteArray stuck; // below the last tree; "" for the tree itself
        int error;
        bool folder;
        Entries left; // in the last tree
    } cases[] = {
        {"a file", "/slo\x9eka/caf\xe9.txt", EACCES, false,
         Entries{{"slo\x9eka", "<folder>"}, {"slo\x9eka/caf\xe9.txt", "a"}}},
        {"a folder", "/slo\x9eka", EBUSY, true, Entries{{"slo\x9eka", "<folder>"}}},
        {"the folder itself", "", EBUSY, true, Entries{}},
    };
    for (const Reporting& entry : kReporting) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(entry.name) + ", " + c.name);
            const QList<QByteArray> trees = entry.trees();
            fill(trees, {kNames[0], kNames[1], kNames[2]});
            const QByteArray stuck = trees.last() + c.stuck;
            FileSystem::setRemoveFault(
                [&](const QString& path) { return path == text(stuck) ? c.error : 0; });
            const std::optional<Failure> failure = entry.remove(trees);
            FileSystem::setRemoveFault({});
            ASSERT_TRUE(failure) << "reported as removed";
            EXPECT_EQ(failure->path(), text(stuck));
            EXPECT_EQ(failure->systemError(), c.error);
            const QString message = failure->message();
            EXPECT_EQ(message, c.folder ? FileMessages::folderNotDeleted(text(stuck), c.error).message()
                                        : FileMessages::notDeleted(text(stuck), c.error).message());
            EXPECT_TRUE(message.startsWith(c.folder ? QStringLiteral("Složku") : QStringLiteral("Soubor")))
                << message.toStdString();
            EXPECT_TRUE(message.contains(FileNameCodec::shown(text(stuck)))) << message.toStdString();
            if (!c.folder) {
                EXPECT_TRUE(message.contains(QStringLiteral("ka/café.txt"))) << message.toStdString();
            }
            EXPECT_TRUE(std::none_of(message.begin(), message.end(), [](QChar c) { return c.isSurrogate(); }))
                << "a byte shown as a lone surrogate";
            for (const QByteArray& tree : trees.mid(0, trees.size() - 1))
                EXPECT_FALSE(present(tree)) << tree.constData();
            EXPECT_EQ(rawEntries(trees.last()), c.left);
            static_cast<void>(FileSystem::removeTree(text(trees.last())));
        }
    }
}

} // namespace
