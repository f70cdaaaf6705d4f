#include "core/store/Placement.h"

#include "common/BoundedFile.h"
#include "common/ErrorTexts.h"
#include "common/FileMessages.h"
#include "common/FileNameCodec.h"
#include "common/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Placement {

namespace {

std::function<int(Step)>& stepHook() {
    static std::function<int(Step)> hook;
    return hook;
}

bool allowed(Step step) {
    return passHook(stepHook(), step);
}

// Names that are not UTF-8 reach the file system as their own bytes.
QByteArray local(const QString& path) {
    return FileNameCodec::encode(path);
}

bool present(const QString& path) {
    struct stat st;
    return ::lstat(local(path).constData(), &st) == 0;
}

// The inode of what stands at path if it is of the kind (a link is never a
// folder); 0 otherwise.
quint64 idOf(Kind kind, const QString& path) {
    struct stat st;
    if (path.isEmpty() || ::lstat(local(path).constData(), &st) != 0 ||
        S_ISDIR(st.st_mode) != (kind == Kind::Folder))
        return 0;
    return quint64(st.st_ino);
}

bool isEmptyFolder(const QString& path) {
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

struct Entry {
    Item item;
    quint64 former = 0; // 0: nothing of the kind at the target
    quint64 fresh = 0;  // 0: a deletion, or not made yet
};

// Preparing: the new contents are being made, nothing has moved. Forward,
// Back: the moves are being finished one way. Removing: settled (the new
// contents in place when put, else the former ones); the contents no longer
// needed are being deleted.
enum class State { Preparing, Forward, Back, Removing };

struct Journal {
    QString path;
    const Format* format = nullptr;
    State state = State::Forward;
    bool put = true; // Removing: the former contents go, else the new ones
    QList<Entry> entries;
};

const char* stateName(State state, bool put) {
    switch (state) {
    case State::Preparing:
        return "staging";
    case State::Forward:
        return "forward";
    case State::Back:
        return "back";
    case State::Removing:
        break;
    }
    return put ? "remove-former" : "remove-restored";
}

QString temporaryPath(const QString& journal) {
    return journal + QStringLiteral(".new");
}

QByteArray encode(const Journal& journal) {
    const Format& format = *journal.format;
    QJsonArray items;
    for (const Entry& entry : journal.entries) {
        items.append(QJsonObject{{format.target, entry.item.target},
                                 {format.fresh, entry.item.fresh},
                                 {QStringLiteral("old"), entry.item.spare},
                                 {QStringLiteral("former"), QString::number(entry.former)},
                                 {format.freshId, QString::number(entry.fresh)}});
    }
    const QJsonObject root{
        {QStringLiteral("direction"), QString::fromLatin1(stateName(journal.state, journal.put))},
        {format.list, items}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool decode(const QByteArray& bytes, Journal& journal) {
    const Format& format = *journal.format;
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    const QString direction = root.value(QStringLiteral("direction")).toString();
    bool known = false;
    for (const State state : {State::Preparing, State::Forward, State::Back, State::Removing}) {
        for (const bool put : {true, false}) {
            if (direction == QLatin1String(stateName(state, put))) {
                journal.state = state;
                journal.put = put;
                known = true;
            }
        }
    }
    if (!known)
        return false;
    for (const QJsonValue& value : root.value(format.list).toArray()) {
        const QJsonObject object = value.toObject();
        Entry entry;
        entry.item.target = object.value(format.target).toString();
        entry.item.fresh = object.value(format.fresh).toString();
        entry.item.spare = object.value(QStringLiteral("old")).toString();
        bool formerOk = false;
        bool freshOk = false;
        entry.former = object.value(QStringLiteral("former")).toString().toULongLong(&formerOk);
        entry.fresh = object.value(format.freshId).toString().toULongLong(&freshOk);
        // A deletion has no new content; otherwise it has an inode once made.
        const bool deletion = entry.item.fresh.isEmpty();
        if (!formerOk || !freshOk || entry.item.target.isEmpty() || entry.item.spare.isEmpty() ||
            (deletion ? entry.fresh != 0 : entry.fresh == 0 && journal.state != State::Preparing) ||
            (entry.fresh != 0 && entry.former == entry.fresh))
            return false;
        journal.entries.append(entry);
    }
    return !journal.entries.isEmpty();
}

// A step on disk that failed: what it was done to, the errno met.
Failure failedStep(const QString& path, int error) {
    return FileMessages::notWritten(path, error);
}

// How a put or a recovery failed, told by its key (see Placement.h).
Failure turnedBackAt(const QString& target, int error) {
    return FileMessages::notWritten(target, error);
}
Failure stuckAt(const QString& target, int error) {
    return Failure(FileMessages::texts(), FileMessages::NotReadNotWritten, {target}, error);
}

// Writes the whole journal under a temporary name and renames it into
// place, so the journal there is always complete; synced with its folder.
Status write(const Journal& journal) {
    const QString temporary = temporaryPath(journal.path);
    const Status written = FileSystem::writeWholeFile(temporary, encode(journal));
    if (!written || !allowed(Step::PutJournal) ||
        ::rename(local(temporary).constData(), local(journal.path).constData()) != 0) {
        const int error = written ? errno : written.failure().systemError();
        ::unlink(local(temporary).constData());
        return failedStep(journal.path, error);
    }
    if (const Status synced = FileSystem::syncFolder(QFileInfo(journal.path).path()); !synced)
        return failedStep(journal.path, synced.failure().systemError());
    return {};
}

Status removeJournal(const QString& path) {
    if (!allowed(Step::RemoveJournal) || (::unlink(local(path).constData()) != 0 && errno != ENOENT))
        return failedStep(path, errno);
    // The journal is gone either way; a failed sync only leaves its removal
    // to be made again after a crash, which finds nothing to do.
    static_cast<void>(FileSystem::syncFolder(QFileInfo(path).path()));
    return {};
}

// Where a content stands: the target, new or spare name; "" when nowhere
// (or id 0).
QString whereIs(Kind kind, const Entry& entry, quint64 id) {
    if (id == 0)
        return {};
    for (const QString& path : {entry.item.target, entry.item.fresh, entry.item.spare}) {
        if (idOf(kind, path) == id)
            return path;
    }
    return {};
}

Status move(const QString& from, const QString& to) {
    if (!allowed(Step::Rename))
        return failedStep(to, errno);
    // Never onto something: rename() would replace it.
    if (present(to))
        return failedStep(to, EEXIST);
    if (::rename(local(from).constData(), local(to).constData()) != 0)
        return failedStep(to, errno);
    return {};
}

// Clears a spare name of anything that is neither content of the entry.
Status clearSpare(Kind kind, const Entry& entry, const QString& path) {
    if (!present(path))
        return {};
    const quint64 id = idOf(kind, path);
    if ((kind == Kind::File && id == 0) || (id != 0 && (id == entry.former || id == entry.fresh)))
        return failedStep(path, EEXIST);
    if (const Status removed = FileSystem::removeTree(path); !removed)
        return failedStep(path, removed.failure().systemError());
    return {};
}

// Puts the content want at the target (nothing when want is 0), the content
// other (if it stands there) going to a spare name. Each step leaves a state
// that the inodes tell, so this can run again after an interruption.
Status bring(Kind kind, const Entry& entry, quint64 want, quint64 other) {
    const QString& target = entry.item.target;
    if (want == 0) {
        if (!present(target))
            return {};
        if (other == 0 || idOf(kind, target) != other)
            return failedStep(target, EEXIST);
        // The content goes back where it came from: the new one to its own
        // name, the former one to the spare name.
        const QString home = other == entry.fresh ? entry.item.fresh : entry.item.spare;
        if (const Status cleared = clearSpare(kind, entry, home); !cleared)
            return cleared.failure();
        return move(target, home);
    }
    const QString from = whereIs(kind, entry, want);
    if (from == target)
        return {};
    if (from.isEmpty())
        return failedStep(target, ENOENT);
    if (present(target)) {
        if (other == 0 || idOf(kind, target) != other) {
            // A folder made anew meanwhile, empty, makes way; anything else
            // put there is not ours to move.
            if (kind == Kind::File || idOf(kind, target) == 0 || !isEmptyFolder(target) ||
                ::rmdir(local(target).constData()) != 0)
                return failedStep(target, EEXIST);
        } else {
            // One atomic exchange where the file system has it: the target
            // is never missing, not even for a moment.
            if (allowed(Step::Exchange) && ::renameat2(AT_FDCWD, local(from).constData(), AT_FDCWD,
                                                       local(target).constData(), RENAME_EXCHANGE) == 0)
                return {};
            if (errno != EINVAL && errno != ENOSYS)
                return failedStep(target, errno);
            // Two renames: the content at the target steps aside to the
            // other spare name, which holds neither content.
            const QString aside = from == entry.item.fresh ? entry.item.spare : entry.item.fresh;
            if (aside.isEmpty())
                return failedStep(target, errno);
            if (const Status cleared = clearSpare(kind, entry, aside); !cleared)
                return cleared.failure();
            if (const Status moved = move(target, aside); !moved)
                return moved.failure();
        }
    }
    return move(from, target);
}

// How the moves settled: every new content in place, or every former one
// back (turnedBack then tells why), and what is no longer needed.
struct Settled {
    std::optional<Failure> turnedBack;
    Leftovers leftovers;
    int journalKept = 0; // the system error that kept a journal from turning or going
};

// Brings every item to one side, forward if it can, else back; stuck when
// neither can be reached.
Result<Settled> settle(Journal& journal) {
    const Kind kind = journal.format->kind;
    Settled settled;
    if (journal.state == State::Forward) {
        for (const Entry& entry : std::as_const(journal.entries)) {
            if (entry.fresh != 0 && whereIs(kind, entry, entry.fresh).isEmpty())
                settled.turnedBack = turnedBackAt(entry.item.target, ENOENT);
        }
        for (const Entry& entry : std::as_const(journal.entries)) {
            if (settled.turnedBack)
                break;
            if (const Status brought = bring(kind, entry, entry.fresh, entry.former); !brought)
                settled.turnedBack = turnedBackAt(entry.item.target, brought.failure().systemError());
        }
        if (!settled.turnedBack)
            return settled;
        // The journal turns back before anything moves back: an interrupted
        // roll-back is then finished as one.
        journal.state = State::Back;
        if (const Status written = write(journal); !written)
            return stuckAt(settled.turnedBack->path(), written.failure().systemError());
    }
    for (qsizetype i = journal.entries.size(); i-- > 0;) {
        const Entry& entry = journal.entries.at(i);
        if (entry.former != 0 && whereIs(kind, entry, entry.former).isEmpty())
            return stuckAt(entry.item.target, ENOENT);
        if (const Status brought = bring(kind, entry, entry.former, entry.fresh); !brought)
            return stuckAt(entry.item.target, brought.failure().systemError());
    }
    if (!settled.turnedBack)
        settled.turnedBack = turnedBackAt(journal.entries.first().item.target, 0);
    return settled;
}

// What a settled journal no longer needs: the contents that did not end at
// the targets, where they stand now.
QStringList unneeded(const Journal& journal, bool put) {
    QStringList paths;
    for (const Entry& entry : journal.entries) {
        const QString path = whereIs(journal.format->kind, entry, put ? entry.former : entry.fresh);
        if (!path.isEmpty() && path != entry.item.target)
            paths.append(path);
    }
    return paths;
}

// Settles and syncs the moves. Then the journal either turns to naming what
// is no longer needed, and stays until that is deleted, or goes at once. A
// journal that cannot do either stays as it is, to be finished later, and
// what it names is kept until then: a journal that goes at once says so as
// stuck, one that names its leftovers by leaving leftovers empty.
Result<Settled> finish(Journal& journal) {
    Result<Settled> settled = settle(journal);
    if (!settled)
        return settled;
    const bool put = !settled->turnedBack;
    const bool named = journal.format->namesLeftovers;
    QSet<QString> parents;
    for (const Entry& entry : std::as_const(journal.entries))
        parents.insert(QFileInfo(entry.item.target).path());
    Status done;
    for (const QString& parent : std::as_const(parents)) {
        if (const Status synced = FileSystem::syncFolder(parent); !synced && done)
            done = failedStep(parent, synced.failure().systemError());
    }
    const QStringList paths = unneeded(journal, put);
    Leftovers& leftovers = settled->leftovers;
    if (done && named && !paths.isEmpty()) {
        journal.state = State::Removing;
        journal.put = put;
        done = write(journal);
        leftovers.journal = journal.path;
    } else if (done) {
        done = removeJournal(journal.path);
    }
    if (!done) {
        const int error = done.failure().systemError();
        if (!named) {
            const Failure why =
                put ? turnedBackAt(journal.entries.first().item.target, error) : *settled->turnedBack;
            // A roll-back finished from its journal met no error of its own.
            return stuckAt(why.path(), why.systemError() != 0 ? why.systemError() : error);
        }
        leftovers.journal.clear();
        settled->journalKept = error;
        return settled;
    }
    leftovers.paths = paths;
    return settled;
}

} // namespace

bool stuck(const Failure& failure) {
    return failure.is(FileMessages::NotReadNotWritten);
}

bool damaged(const Failure& failure) {
    return failure.is(ErrorTexts::FileNotRead);
}

Status prepare(const QString& path, const Format& format, const QList<Item>& items) {
    Journal journal{path, &format, State::Preparing, true, {}};
    for (const Item& item : items) {
        const Entry entry{item, idOf(format.kind, item.target), 0};
        if (entry.former == 0 && present(item.target))
            return failedStep(item.target, format.kind == Kind::Folder ? ENOTDIR : EISDIR);
        journal.entries.append(entry);
    }
    return write(journal);
}

Result<Leftovers> put(const QString& path, const Format& format, const QList<Item>& items) {
    Journal journal{path, &format, State::Forward, true, {}};
    std::optional<Failure> refused;
    for (const Item& item : items) {
        const Entry entry{item, idOf(format.kind, item.target), idOf(format.kind, item.fresh)};
        if ((entry.fresh == 0 && !item.fresh.isEmpty()) || (present(item.target) && entry.former == 0)) {
            refused = turnedBackAt(item.target, entry.fresh == 0 && !item.fresh.isEmpty() ? ENOENT
                                                : format.kind == Kind::Folder             ? ENOTDIR
                                                                                          : EISDIR);
            break;
        }
        journal.entries.append(entry);
    }
    if (!refused) {
        if (const Status written = write(journal); !written)
            refused = turnedBackAt(items.first().target, written.failure().systemError());
    }
    if (refused) {
        // Nothing has moved: the new contents are not needed, and a journal
        // that named them before they were made names them until they go.
        Leftovers leftovers;
        for (const Item& item : items) {
            if (!item.fresh.isEmpty())
                leftovers.paths.append(item.fresh);
        }
        leftovers.journal = format.namesLeftovers ? path : QString();
        removeLeftovers(leftovers);
        return *refused;
    }
    Result<Settled> settled = finish(journal);
    if (!settled)
        return settled.failure();
    if (settled->turnedBack) {
        removeLeftovers(settled->leftovers);
        return *settled->turnedBack;
    }
    return settled->leftovers;
}

Result<Recovery> recover(const QString& path, const Format& format) {
    // A journal not yet put in place: nothing had moved.
    ::unlink(local(temporaryPath(path)).constData());
    struct stat st;
    if (::lstat(local(path).constData(), &st) != 0)
        return Recovery{};
    Journal journal{path, &format, State::Forward, true, {}};
    // Read whole, however many items it names; never through a link.
    const Result<QByteArray> bytes = BoundedFile::readOwn(path, BoundedFile::kMaxJournalSize);
    if (!bytes)
        return ErrorTexts::failure(ErrorTexts::FileNotRead, {path}, bytes.failure().systemError());
    if (!decode(*bytes, journal))
        return ErrorTexts::failure(ErrorTexts::FileNotRead, {path});
    Recovery recovery{true, {}};
    Leftovers& leftovers = recovery.leftovers;
    switch (journal.state) {
    case State::Preparing:
        // Ended while making the new contents: no target was touched, and
        // what was made (of the kind, never a link) is half done.
        leftovers.journal = path;
        for (const Entry& entry : std::as_const(journal.entries)) {
            const quint64 id = idOf(format.kind, entry.item.fresh);
            if (id != 0 && id != entry.former)
                leftovers.paths.append(entry.item.fresh);
        }
        return recovery;
    case State::Removing:
        leftovers.journal = path;
        leftovers.paths = unneeded(journal, journal.put);
        return recovery;
    case State::Forward:
    case State::Back:
        break;
    }
    const Result<Settled> settled = finish(journal);
    if (!settled)
        return settled.failure();
    // Settled, but a journal that could not be turned or removed still names
    // the contents as they were: nothing may clear them before it goes.
    if (settled->leftovers.journal.isEmpty() && present(path)) {
        const QString target =
            settled->turnedBack ? settled->turnedBack->path() : journal.entries.first().item.target;
        const int error = settled->turnedBack ? settled->turnedBack->systemError() : 0;
        return stuckAt(target, error != 0 ? error : settled->journalKept);
    }
    leftovers = settled->leftovers;
    return recovery;
}

void removeLeftovers(const Leftovers& leftovers) {
    bool removed = true;
    QSet<QString> parents;
    for (const QString& path : leftovers.paths) {
        parents.insert(QFileInfo(path).path());
        if (!allowed(Step::RemoveLeftover) || !FileSystem::removeTree(path))
            removed = false;
    }
    // What is left stays named by the journal for the next start.
    if (!removed || leftovers.journal.isEmpty())
        return;
    for (const QString& parent : std::as_const(parents))
        if (!FileSystem::syncFolder(parent))
            return;
    (void)removeJournal(leftovers.journal);
}

void setStepHook(std::function<int(Step)> hook) {
    stepHook() = std::move(hook);
}

} // namespace Placement
