// A restore over live folders whose modes keep their owner from writing
// (or reading) them, failed or killed at each of its steps: nothing stays
// beside the folders that the program cannot remove, and the folders keep
// their modes. Root is not stopped by modes: there the file layer's seams
// refuse what a folder's mode would refuse its owner (writing a file into
// it, removing something from it); and the whole table runs again as a
// user that is not root, where the modes themselves act.
#include "support/backup/BackupFixture.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/KilledChild.h"

#include "common/FileNameCodec.h"
#include "common/FileSystem.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupPassword.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/RestoreJournal.h"
#include "core/zip/ZipLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Step = RestoreJournal::Step;
using Files = QMap<QString, QByteArray>;

QString data() {
    return TestEnv::dataFolder();
}
QString documents() {
    return TestEnv::documentsFolder();
}
QString notes() {
    return data() + QStringLiteral("Poznamky");
}
QString stored(const char* name) {
    return TestEnv::root() + QStringLiteral("/zalohy/") + QString::fromUtf8(name);
}

// Where a restore fails, or is ended as a kill ends it.
enum class Point {
    None,
    Damaged,       // an entry's CRC fails while it is written
    WrongPassword, // the password passes the check byte, the data fails
    ReadError,     // a read of the archive fails after it was opened
    FullDisk,      // a restored file cannot be written
    NoRoom,        // the free space is too little
    SyncFails,     // the staging folders are complete, their sync fails
    SwapFails,     // the first swap fails and is turned back
    KilledWriting,
    KilledSyncing,
    KilledBetweenSwaps,
    KilledRemoving, // while the former folders are deleted
};
struct PointCase {
    Point point;
    const char* name;
    const char* told; // the failure's key; nullptr: restored, or killed
};
const PointCase kPoints[] = {
    {Point::None, "none", nullptr},
    {Point::Damaged, "a damaged entry", "ErrorDamaged"},
    {Point::WrongPassword, "a wrong password", "ErrorPasswordOrDamaged"},
    {Point::ReadError, "a read error", "ErrorRestoreRead"},
    {Point::FullDisk, "a full disk", "ErrorRestoreWrite"},
    {Point::NoRoom, "too little room", "ErrorNoSpace"},
    {Point::SyncFails, "the sync fails", "ErrorRestoreWrite"},
    {Point::SwapFails, "the swap fails", "ErrorRestoreFolder"},
    {Point::KilledWriting, "killed writing", nullptr},
    {Point::KilledSyncing, "killed syncing", nullptr},
    {Point::KilledBetweenSwaps, "killed between the swaps", nullptr},
    {Point::KilledRemoving, "killed deleting the former folders", nullptr},
};
bool killed(Point point) {
    return point >= Point::KilledWriting;
}

// The modes given to both live folders and to a subfolder of the data
// folder that the archive writes into.
const mode_t kModes[] = {0700, 0755, 0500, 0555, 0300};

QString octal(mode_t mode) {
    return QStringLiteral("0%1").arg(mode, 0, 8);
}

mode_t modeOf(const QString& path) {
    struct stat st;
    return ::lstat(FileNameCodec::encode(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Gives every folder below path its owner's rights, so it can be emptied.
void openUp(const QString& path) {
    struct stat st;
    const QByteArray name = FileNameCodec::encode(path);
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    ::chmod(name.constData(), 0700);
    for (const QString& entry : QDir(path).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        openUp(path + QLatin1Char('/') + entry);
}

// Both folders' files and the three folders' modes.
struct State {
    Files data;
    Files documents;
    QList<mode_t> modes;
    bool operator==(const State&) const = default;
};
State state() {
    // Read with the owner's rights, then the modes put back.
    const QList<mode_t> modes{modeOf(data()), modeOf(notes()), modeOf(documents())};
    for (const QString& folder : {data(), notes(), documents()})
        ::chmod(FileNameCodec::encode(folder).constData(), 0700);
    State now{snapshotTree(data()), snapshotTree(documents()), modes};
    ::chmod(FileNameCodec::encode(notes()).constData(), modes.at(1));
    ::chmod(FileNameCodec::encode(data()).constData(), modes.at(0));
    ::chmod(FileNameCodec::encode(documents()).constData(), modes.at(2));
    return now;
}
QString describe(const State& s) {
    QStringList modes;
    for (const mode_t mode : s.modes)
        modes << octal(mode);
    return QStringLiteral("data %1; documents %2; modes %3")
        .arg(s.data.keys().join(QLatin1Char(',')), s.documents.keys().join(QLatin1Char(',')),
             modes.join(QLatin1Char(' ')));
}

// Whether path lies in a restore's staging or former folder.
bool inStaging(const QString& path) {
    for (const QString& live : {data(), documents()}) {
        for (const QString& hidden : {BackupRestore::stagingFolder(live), BackupRestore::oldFolder(live)}) {
            if (path.startsWith(hidden + QLatin1Char('/')))
                return true;
        }
    }
    return false;
}

// Refuses, as the folder's mode would refuse its owner, every write of a
// file into a staging or former folder and every removal from one whose
// folder its owner may not write; fails the writes a case asks.
class Modes {
public:
    Modes() {
        FileSystem::setWriteFault([this](const QString& path) {
            if (const int refused = refusedIn(path))
                return refused;
            return onWrite ? onWrite(path) : 0;
        });
        FileSystem::setRemoveFault([](const QString& path) { return refusedIn(path); });
    }
    ~Modes() {
        FileSystem::setWriteFault({});
        FileSystem::setRemoveFault({});
    }
    Modes(const Modes&) = delete;
    Modes& operator=(const Modes&) = delete;

    std::function<int(const QString& path)> onWrite;

private:
    static int refusedIn(const QString& path) {
        return inStaging(path) && (modeOf(QFileInfo(path).path()) & 0300) != 0300 ? EACCES : 0;
    }
};

// Pairs of archives: the backup, one whose large entry is damaged, and a
// documents archive of one entry with a password other than the backup's
// that passes its check byte.
struct Archives {
    QString password;
    QString wrongPassword;
};

Archives writeArchives() {
    const QString source = stored("zdroj/");
    writeFileBytes(source + QStringLiteral("Tessaro/Jan Novák_Telefon.ext"), "zálohováno");
    writeFileBytes(source + QStringLiteral("Tessaro/Poznamky/Jan.txt"), "ze zálohy");
    QByteArray large(300 * 1024, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char& c : large)
        c = char(random.bounded(256));
    writeFileBytes(source + QStringLiteral("Tessaro/Velky.bin"), large);
    writeFileBytes(source + QStringLiteral("Dokumenty/Jan Novák_Majitel.maj"), "Jan Novák");
    Archives archives{BackupPassword::value(), {}};
    EXPECT_TRUE(
        BackupArchive::write(stored("zaloha.tsa"), source + QStringLiteral("Tessaro"), archives.password));
    EXPECT_TRUE(
        BackupArchive::write(stored("zaloha.tsd"), source + QStringLiteral("Dokumenty"), archives.password));
    // The large entry's data, one byte in its middle changed.
    QByteArray bytes = readFileBytes(stored("zaloha.tsa"));
    for (const CentralEntry& entry : centralDirectory(stored("zaloha.tsa"))) {
        if (entry.name != "Velky.bin")
            continue;
        const qsizetype header = entry.localOffset;
        const qsizetype start = header + 30 + uchar(bytes[header + 26]) + 256 * uchar(bytes[header + 27]) +
                                uchar(bytes[header + 28]) + 256 * uchar(bytes[header + 29]);
        bytes[start + entry.compressedSize / 2] = char(bytes[start + entry.compressedSize / 2] ^ 0x5a);
    }
    writeFileBytes(stored("poskozena.tsa"), bytes);
    craftArchive(stored("jedina.tsd"), {{"Jan_Majitel.maj", QByteArray(5000, 'x')}}, archives.password);
    archives.wrongPassword = passwordPassingCheckOf(stored("jedina.tsd"), "Jan_Majitel.maj");
    return archives;
}

// The live folders as they are since the backup, the three folders given
// mode.
State prepare(mode_t mode) {
    BackupRestore::finishRemovals();
    for (const QString& base : {TestEnv::dataBase(), TestEnv::documentsBase()}) {
        openUp(base);
        QDir(base).removeRecursively();
        QDir().mkpath(base);
    }
    writeFileBytes(data() + QStringLiteral("Jan Novák_Telefon.ext"), "změněno");
    writeFileBytes(data() + QStringLiteral("Petr_Telefon.ext"), "přidáno");
    writeFileBytes(notes() + QStringLiteral("/Jan.txt"), "změněno");
    writeFileBytes(notes() + QStringLiteral("/Petr.txt"), "jen živá");
    writeFileBytes(documents() + QStringLiteral("Jan Novák_Majitel.maj"), "Jan Novák, změněno");
    writeFileBytes(documents() + QStringLiteral("Petr_Majitel.maj"), "Petr");
    for (const QString& folder : {notes(), data(), documents()})
        ::chmod(FileNameCodec::encode(folder).constData(), mode);
    return state();
}

// What the backup makes of the folders.
State restored(State before) {
    before.data[QStringLiteral("Jan Novák_Telefon.ext")] = "zálohováno";
    before.data[QStringLiteral("Poznamky/Jan.txt")] = "ze zálohy";
    before.data[QStringLiteral("Velky.bin")] = readFileBytes(stored("zdroj/Tessaro/Velky.bin"));
    before.documents[QStringLiteral("Jan Novák_Majitel.maj")] = "Jan Novák";
    return before;
}

Status restoreAt(Point point, const Archives& archives) {
    const QString dataArchive = stored(point == Point::Damaged ? "poskozena.tsa" : "zaloha.tsa");
    const bool wrong = point == Point::WrongPassword;
    Result<BackupArchive> first = BackupArchive::open(dataArchive, archives.password);
    if (!first)
        return first.failure();
    Result<BackupArchive> second = BackupArchive::open(stored(wrong ? "jedina.tsd" : "zaloha.tsd"),
                                                       wrong ? archives.wrongPassword : archives.password);
    if (!second)
        return second.failure();
    if (point == Point::ReadError) {
        // Past the archives' first reading: the large entry's data.
        ZipLayout::setReadFault([path = first->path()](const QString& file, quint64 offset) {
            return file == path && offset > 100 * 1024 && offset < 250 * 1024 ? EIO : 0;
        });
    }
    const Status status = BackupRestore::restore({{&*first, data()}, {&*second, documents()}});
    ZipLayout::setReadFault({});
    return status;
}

// Arms the seams for a point; the kills end the process there.
void arm(Point point, Modes& modes) {
    const auto large = [](const QString& path) { return path.endsWith(QLatin1String("/Velky.bin")); };
    modes.onWrite = [point, large](const QString& path) {
        if (!inStaging(path) || !large(path))
            return 0;
        if (point == Point::KilledWriting)
            KilledChild::endAsKilled();
        return point == Point::FullDisk ? ENOSPC : 0;
    };
    BackupRestore::setFreeSpaceQuery(point == Point::NoRoom ? std::function<qint64(const QString&)>(
                                                                  [](const QString&) { return qint64(0); })
                                                            : nullptr);
    RestoreJournal::setStepHook([point, exchanges = 0](Step step) mutable {
        if (step == Step::SyncStaging && point == Point::SyncFails)
            return EIO;
        if (step == Step::SyncStaging && point == Point::KilledSyncing)
            KilledChild::endAsKilled();
        if (step == Step::Exchange && ++exchanges == 1 && point == Point::SwapFails)
            return EIO;
        if (step == Step::Exchange && exchanges == 2 && point == Point::KilledBetweenSwaps)
            KilledChild::endAsKilled();
        if (step == Step::RemoveLeftover && point == Point::KilledRemoving)
            KilledChild::endAsKilled();
        return 0;
    });
}

void disarm() {
    RestoreJournal::setStepHook({});
    BackupRestore::setFreeSpaceQuery({});
}

// One case: the problems found, none when it went as it should.
QStringList runCase(mode_t mode, const PointCase& c, const Archives& archives) {
    QStringList problems;
    const State before = prepare(mode);
    const State after = restored(before);
    // Without root, a live folder its owner cannot read cannot be staged.
    const bool readable = ::geteuid() == 0 || (mode & 0500) == 0500;
    QString told;
    {
        Modes modes;
        if (killed(c.point)) {
            KilledChild::run([&] { arm(c.point, modes); },
                             [&] {
                                 static_cast<void>(restoreAt(c.point, archives));
                                 BackupRestore::finishRemovals();
                             });
        } else {
            arm(c.point, modes);
            const Status status = restoreAt(c.point, archives);
            BackupRestore::finishRemovals();
            disarm();
            told = status ? QString() : QString::fromLatin1(status.failure().key());
            if (!status && status.failure().is(BackupTexts::RestoreRead) &&
                status.failure().systemError() != EIO)
                problems << QStringLiteral("read error told without its cause");
            // A restore that ended by itself leaves nothing for the next start.
            if (!besideFolders().isEmpty())
                problems << QStringLiteral("left after the restore: %1")
                                .arg(besideFolders().join(QLatin1Char(' ')));
        }
        // The next start finishes or removes what a kill left.
        if (const Status started = RestoreJournal::recoverAll({data(), documents()}); !started)
            problems << QStringLiteral("the next start: %1").arg(started.failure().message());
        BackupRestore::finishRemovals();
    }
    // The room is asked before anything is read of the live folders.
    const QString expected = c.point == Point::NoRoom ? QString::fromLatin1(c.told)
                             : !readable              ? QStringLiteral("ErrorRestoreFolder")
                             : c.told                 ? QString::fromLatin1(c.told)
                                                      : QString();
    if (!killed(c.point) && told != expected)
        problems << QStringLiteral("told %1, not %2").arg(told, expected);
    const State now = state();
    const bool whole =
        killed(c.point) ? now == before || now == after : now == (told.isEmpty() ? after : before);
    if (!whole)
        problems << QStringLiteral("folders: %1").arg(describe(now));
    if (!besideFolders().isEmpty())
        problems << QStringLiteral("left beside the folders: %1").arg(besideFolders().join(QLatin1Char(' ')));
    return problems;
}

// Every case of the table; each problem names its case.
QStringList runTable(const Archives& archives) {
    QStringList problems;
    for (const mode_t mode : kModes) {
        for (const PointCase& c : kPoints) {
            for (const QString& problem : runCase(mode, c, archives))
                problems
                    << QStringLiteral("%1, %2: %3").arg(octal(mode), QString::fromLatin1(c.name), problem);
        }
    }
    prepare(0700);
    return problems;
}

class RestoreFolderModesTest : public CoreTest {
protected:
    void TearDown() override {
        disarm();
        BackupRestore::finishRemovals();
        for (const QString& base : {TestEnv::dataBase(), TestEnv::documentsBase()})
            openUp(base);
        CoreTest::TearDown();
    }
};

TEST_F(RestoreFolderModesTest, NothingIsLeftThatCannotBeRemoved) {
    const Archives archives = writeArchives();
    ASSERT_FALSE(archives.wrongPassword.isEmpty());
    EXPECT_EQ(runTable(archives).join(QLatin1Char('\n')).toStdString(), "");
}

// Changes the owner of everything below path.
void chownTree(const QString& path, uid_t user, gid_t group) {
    const QByteArray name = FileNameCodec::encode(path);
    if (::lchown(name.constData(), user, group) != 0)
        return;
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    for (const QString& entry :
         QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        chownTree(path + QLatin1Char('/') + entry, user, group);
}

constexpr char kUnreachable[] = "unreachable";

// The same table where the modes act: as this user when it is not root,
// else in a child process as the user "nobody", its test folders given to
// it meanwhile.
TEST_F(RestoreFolderModesTest, NothingIsLeftThatCannotBeRemovedWhereModesAct) {
    const Archives archives = writeArchives();
    ASSERT_FALSE(archives.wrongPassword.isEmpty());
    if (::geteuid() != 0) {
        EXPECT_EQ(runTable(archives).join(QLatin1Char('\n')).toStdString(), "");
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "no user to run as";
    const uid_t user = nobody->pw_uid;
    const gid_t group = nobody->pw_gid;
    chownTree(TestEnv::root(), user, group);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        QByteArray report;
        if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
            report = "could not become nobody";
        else if (::access(FileNameCodec::encode(TestEnv::root()).constData(), R_OK | W_OK | X_OK) != 0)
            report = kUnreachable;
        else
            report = runTable(archives).join(QLatin1Char('\n')).toUtf8();
        ssize_t written = 0;
        while (written < report.size()) {
            const ssize_t step =
                ::write(pipe[1], report.constData() + written, size_t(report.size() - written));
            if (step <= 0)
                break;
            written += step;
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t read; (read = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, read);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    chownTree(TestEnv::root(), 0, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (report == kUnreachable)
        GTEST_SKIP() << "the test folders lie where that user cannot reach them";
    EXPECT_EQ(QString::fromUtf8(report).toStdString(), "");
}

} // namespace
