// The engine that puts new files or folders in place, ended at every step of
// its put and of the recovery that finishes it: each target ends with its
// former content or its new one, all alike, and nothing else is left.
#include "core/store/Placement.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/KilledChild.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <functional>

namespace {

using Step = Placement::Step;

enum class Moves { Exchange, TwoRenames };
// Back: the second item's first move fails, so the put turns back.
enum class Way { Forward, Back };

struct Case {
    Placement::Kind kind;
    bool namesLeftovers; // and names the new contents before they are made
    Moves moves;
    Way way;
};

std::string describe(const Case& c) {
    return std::string(c.kind == Placement::Kind::File ? "files" : "folders") +
           (c.namesLeftovers ? " naming leftovers" : "") +
           (c.moves == Moves::Exchange ? ", exchanges" : ", two renames") +
           (c.way == Way::Forward ? ", forward" : ", back");
}

const Case kCases[] = {
    {Placement::Kind::File, false, Moves::Exchange, Way::Forward},
    {Placement::Kind::File, false, Moves::TwoRenames, Way::Forward},
    {Placement::Kind::File, false, Moves::Exchange, Way::Back},
    {Placement::Kind::File, false, Moves::TwoRenames, Way::Back},
    {Placement::Kind::Folder, true, Moves::Exchange, Way::Forward},
    {Placement::Kind::Folder, true, Moves::TwoRenames, Way::Forward},
    {Placement::Kind::Folder, true, Moves::Exchange, Way::Back},
    {Placement::Kind::Folder, true, Moves::TwoRenames, Way::Back},
    {Placement::Kind::File, true, Moves::TwoRenames, Way::Forward},
    {Placement::Kind::File, true, Moves::Exchange, Way::Back},
};

// Moves of the first item before the second one's first: one exchange, or
// a refused exchange and two renames.
int firstItemMoves(Moves moves) {
    return moves == Moves::Exchange ? 1 : 3;
}

class PlacementTest : public CoreTest {
protected:
    void TearDown() override {
        Placement::setStepHook({});
        CoreTest::TearDown();
    }

    QString folder() const { return TestEnv::root() + QStringLiteral("/place"); }
    QString path(const QString& name) const { return folder() + QLatin1Char('/') + name; }
    QString journal() const { return path(QStringLiteral(".journal")); }

    Placement::Format format(const Case& c) const {
        return {c.kind,
                QStringLiteral("items"),
                QStringLiteral("target"),
                QStringLiteral("new"),
                QStringLiteral("newId"),
                c.namesLeftovers};
    }

    // Files: "a" replaced, "b" made where there was none, "c" deleted.
    // Folders: "a" and "b" replaced. Each content says which it is.
    QStringList targets(const Case& c) const {
        return c.kind == Placement::Kind::File ? QStringList{"a", "b", "c"} : QStringList{"a", "b"};
    }
    QList<Placement::Item> items(const Case& c) const {
        QList<Placement::Item> items;
        for (const QString& name : targets(c)) {
            const bool deletion = name == QStringLiteral("c");
            items.append({deletion ? QString() : path(QLatin1Char('.') + name + QStringLiteral(".new")),
                          path(name), path(QLatin1Char('.') + name + QStringLiteral(".old"))});
        }
        return items;
    }

    void writeContent(const Case& c, const QString& at, const QByteArray& label) const {
        if (c.kind == Placement::Kind::File) {
            writeFileBytes(at, label);
            return;
        }
        QDir().mkpath(at);
        writeFileBytes(at + QStringLiteral("/x"), label);
    }
    // "" when nothing stands there.
    QByteArray content(const Case& c, const QString& at) const {
        const QString file = c.kind == Placement::Kind::File ? at : at + QStringLiteral("/x");
        return QFileInfo::exists(file) ? readFileBytes(file) : QByteArray();
    }

    void prepareFormer(const Case& c) const {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        writeContent(c, path("a"), "old a");
        if (c.kind == Placement::Kind::Folder)
            writeContent(c, path("b"), "old b");
        else
            writeContent(c, path("c"), "old c");
    }

    // What the user does: names the new contents first where it wants
    // them named, makes them, puts them in place and deletes the leftovers.
    void putAll(const Case& c) const {
        const Placement::Format f = format(c);
        if (c.namesLeftovers && !Placement::prepare(journal(), f, items(c)))
            return;
        for (const Placement::Item& item : items(c)) {
            if (!item.fresh.isEmpty())
                writeContent(c, item.fresh, "new " + QFileInfo(item.target).fileName().toUtf8());
        }
        const Result<Placement::Leftovers> put = Placement::put(journal(), f, items(c));
        if (put)
            Placement::removeLeftovers(*put);
    }

    void recoverAll(const Case& c) const {
        const Result<Placement::Recovery> recovered = Placement::recover(journal(), format(c));
        if (recovered && recovered->found)
            Placement::removeLeftovers(recovered->leftovers);
    }

    // The hook of a run: counts the steps, refuses exchanges where the
    // file system is to have none (no step: nothing changes), fails the
    // second item's first move when the put is to turn back, and ends the
    // process at step killAt.
    std::function<int(Step)> hook(const Case& c, int killAt, bool failing, int* count) const {
        return [=, moves = 0](Step step) mutable {
            const bool refused = c.moves == Moves::TwoRenames && step == Step::Exchange;
            if (!refused && (*count)++ == killAt)
                KilledChild::endAsKilled();
            if (step != Step::Exchange && step != Step::Rename)
                return 0;
            if (failing && c.way == Way::Back && moves++ == firstItemMoves(c.moves))
                return EIO;
            return refused ? EINVAL : 0;
        };
    }

    // Runs body with the hook in a child ended at step killAt; whether it was.
    bool runKilled(const Case& c, int killAt, bool failing, const std::function<void()>& body) const {
        return KilledChild::run(
            [&] {
                static int count;
                count = 0;
                Placement::setStepHook(hook(c, killAt, failing, &count));
            },
            body);
    }

    // The number of steps body takes, run here without a kill.
    int stepsOf(const Case& c, bool failing, const std::function<void()>& body) const {
        int count = 0;
        Placement::setStepHook(hook(c, -1, failing, &count));
        body();
        Placement::setStepHook({});
        return count;
    }

    // Every target old, or every one new, and nothing else left beside them.
    // A user whose journal does not name its leftovers clears them itself
    // (the export's record of its temporary files): after a kill among their
    // deletions, only the journal counts as left.
    QString state(const Case& c, bool afterKill = false) const {
        QStringList olds;
        QStringList news;
        for (const QString& name : targets(c)) {
            olds << QString::fromUtf8(name == QStringLiteral("b") && c.kind == Placement::Kind::File
                                          ? QByteArray()
                                          : "old " + name.toUtf8());
            news << QString::fromUtf8(name == QStringLiteral("c") ? QByteArray() : "new " + name.toUtf8());
        }
        QStringList now;
        QStringList present;
        for (const QString& name : targets(c)) {
            now << QString::fromUtf8(content(c, path(name)));
            if (QFileInfo::exists(path(name)))
                present << name;
        }
        QStringList left =
            QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (afterKill && !c.namesLeftovers)
            left.removeIf([](const QString& name) {
                return name.startsWith(QLatin1Char('.')) && name != QStringLiteral(".journal");
            });
        if (left != present)
            return QStringLiteral("left: ") + left.join(QLatin1Char(' '));
        if (now == olds)
            return QStringLiteral("old");
        if (now == news)
            return QStringLiteral("new");
        return QStringLiteral("mixed: ") + now.join(QLatin1Char('|'));
    }
};

TEST_F(PlacementTest, AnUninterruptedPutEndsForwardOrBackWithNothingLeft) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(describe(c));
        prepareFormer(c);
        int count = 0;
        Placement::setStepHook(hook(c, -1, true, &count));
        putAll(c);
        Placement::setStepHook({});
        EXPECT_EQ(state(c), c.way == Way::Forward ? QStringLiteral("new") : QStringLiteral("old"));
    }
}

// One table of kill points: every step of the put, and after each of those
// every step of the recovery that follows, is a place a process may end.
// The recovery is ended after each of its steps in turn, each run finding
// what the one before left.
TEST_F(PlacementTest, AKillAtAnyStepOfAPutOrOfItsRecoveryIsFinishedWhole) {
    for (const Case& c : kCases) {
        prepareFormer(c);
        const int putSteps = stepsOf(c, true, [&] { putAll(c); });
        ASSERT_GT(putSteps, 2) << describe(c);
        // Before the put's journal nothing was promised; after it, going
        // forward, all was.
        const int journalStep = c.namesLeftovers ? 1 : 0;
        int recoveryKills = 0;
        for (int killAt = 0; killAt < putSteps; ++killAt) {
            SCOPED_TRACE(describe(c) + ", killed at put step " + std::to_string(killAt));
            prepareFormer(c);
            ASSERT_TRUE(runKilled(c, killAt, true, [&] { putAll(c); }));
            int runs = 0;
            while (runKilled(c, 1, false, [&] { recoverAll(c); }))
                ASSERT_LT(++runs, 30);
            recoveryKills += runs;
            const QString finished = state(c, true);
            if (c.way == Way::Forward)
                EXPECT_EQ(finished, killAt <= journalStep ? QStringLiteral("old") : QStringLiteral("new"));
            else
                EXPECT_TRUE(finished == QStringLiteral("old") || finished == QStringLiteral("new"))
                    << finished.toStdString();
            EXPECT_FALSE(QFileInfo::exists(journal()));
        }
        EXPECT_GT(recoveryKills, putSteps) << describe(c) << ": the recoveries' steps were reached";
    }
}

// A new content lost after the first item went in: forward cannot be
// finished, so the recovery brings every former content back.
TEST_F(PlacementTest, ANewContentLostTurnsTheRecoveryBack) {
    for (const Case& c : kCases) {
        if (c.way != Way::Forward)
            continue;
        SCOPED_TRACE(describe(c));
        prepareFormer(c);
        // Killed once "a" holds its new content.
        ASSERT_TRUE(KilledChild::run(
            [&] {
                static int count;
                count = 0;
                Placement::setStepHook([&, inner = hook(c, -1, false, &count)](Step step) {
                    if (content(c, path("a")) == "new a")
                        KilledChild::endAsKilled();
                    return inner(step);
                });
            },
            [&] { putAll(c); }));
        const QString lost = path(".b.new");
        ASSERT_TRUE(c.kind == Placement::Kind::Folder ? QDir(lost).removeRecursively() : QFile::remove(lost));
        recoverAll(c);
        EXPECT_EQ(state(c), QStringLiteral("old"));
    }
}

TEST_F(PlacementTest, ARecoveryThatCannotFinishDeletesNothingAndKeepsTheJournal) {
    const Case c{Placement::Kind::File, false, Moves::Exchange, Way::Forward};
    prepareFormer(c);
    // Killed after the journal, then the former "a" and the new one are both lost.
    ASSERT_TRUE(runKilled(c, 1, false, [&] { putAll(c); }));
    QFile::remove(path("a"));
    QFile::remove(path(".a.new"));
    const Result<Placement::Recovery> recovered = Placement::recover(journal(), format(c));
    ASSERT_FALSE(recovered);
    EXPECT_TRUE(Placement::stuck(recovered.failure()));
    EXPECT_EQ(recovered.failure().path(), path("a"));
    EXPECT_TRUE(QFileInfo::exists(journal()));
    EXPECT_EQ(content(c, path("c")), "old c");
    EXPECT_EQ(content(c, path(".b.new")), "new b");
}

TEST_F(PlacementTest, ADamagedJournalIsKept) {
    const Case c{Placement::Kind::Folder, true, Moves::Exchange, Way::Forward};
    prepareFormer(c);
    writeFileBytes(journal(), "{\"direction\":\"forward\",\"items\":[");
    const Result<Placement::Recovery> recovered = Placement::recover(journal(), format(c));
    ASSERT_FALSE(recovered);
    EXPECT_TRUE(Placement::damaged(recovered.failure()));
    EXPECT_EQ(recovered.failure().path(), journal());
    EXPECT_TRUE(QFileInfo::exists(journal()));
    EXPECT_EQ(state(c), QStringLiteral("left: .journal a b"));
}

// A put that fails says how it ended, naming the target that could not be
// put and the system error met: turned back (nothing of it left), or stuck
// (the journal stays), even when only the journal's removal failed.
TEST_F(PlacementTest, AFailedPutNamesItsTargetAndSystemError) {
    const Case c{Placement::Kind::File, false, Moves::Exchange, Way::Forward};
    struct Failing {
        const char* name;
        std::function<int(Step, int)> hook; // the step and how many moves came before
        const char* target;
        bool stuck;
        const char* state;
    };
    const auto moving = [](Step step) { return step == Step::Exchange || step == Step::Rename; };
    const Failing failings[] = {
        {"the second item's move", [&](Step step, int moves) { return moving(step) && moves == 1 ? EIO : 0; },
         "b", false, "old"},
        {"every move after the first",
         [&](Step step, int moves) { return moving(step) && moves >= 1 ? EIO : 0; }, "a", true,
         "left: .a.new .b.new .journal a c"},
        {"the journal's removal", [](Step step, int) { return step == Step::RemoveJournal ? EIO : 0; }, "a",
         true, "left: .a.new .c.old .journal a b"},
    };
    for (const Failing& failing : failings) {
        SCOPED_TRACE(failing.name);
        prepareFormer(c);
        for (const Placement::Item& item : items(c)) {
            if (!item.fresh.isEmpty())
                writeContent(c, item.fresh, "new " + QFileInfo(item.target).fileName().toUtf8());
        }
        int moves = 0;
        Placement::setStepHook([&](Step step) {
            const int error = failing.hook(step, moves);
            moves += moving(step) ? 1 : 0;
            return error;
        });
        const Result<Placement::Leftovers> put = Placement::put(journal(), format(c), items(c));
        Placement::setStepHook({});
        ASSERT_FALSE(put);
        EXPECT_EQ(put.failure().path(), path(QString::fromLatin1(failing.target)));
        EXPECT_EQ(put.failure().systemError(), EIO);
        EXPECT_EQ(Placement::stuck(put.failure()), failing.stuck);
        EXPECT_EQ(state(c), QString::fromLatin1(failing.state));
    }
}

// Something the program did not make, found where a content should be, is
// never moved or deleted: a link at the target is not the former file.
TEST_F(PlacementTest, WhatStandsAtATargetSinceIsLeftAlone) {
    const Case c{Placement::Kind::File, false, Moves::Exchange, Way::Forward};
    prepareFormer(c);
    ASSERT_TRUE(runKilled(c, 1, false, [&] { putAll(c); }));
    // Moved away, not deleted: its inode number is not taken again by the link.
    ASSERT_TRUE(QFile::rename(path("a"), TestEnv::root() + QStringLiteral("/moved")));
    ASSERT_TRUE(QFile::link(path("elsewhere"), path("a")));
    recoverAll(c);
    EXPECT_TRUE(QFileInfo(path("a")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(journal()));
}

} // namespace
