#include "core/backup/RestoreJournal.h"

#include "common/FileSystem.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"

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

namespace RestoreJournal {

namespace {

std::function<int(Step)>& stepHook() {
    static std::function<int(Step)> hook;
    return hook;
}

// False (errno set) when the test seam fails the step.
bool allowed(Step step) {
    if (const auto& hook = stepHook()) {
        if (const int error = hook(step)) {
            errno = error;
            return false;
        }
    }
    return true;
}

QByteArray local(const QString& path) {
    return QFile::encodeName(path);
}

bool present(const QString& path) {
    struct stat st;
    return ::lstat(local(path).constData(), &st) == 0;
}

// The inode of the real folder at path; 0 when there is none.
quint64 folderId(const QString& path) {
    struct stat st;
    if (::lstat(local(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    return quint64(st.st_ino);
}

bool isEmptyFolder(const QString& path) {
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

struct Entry {
    Folder folder;
    quint64 former = 0;
    quint64 restored = 0;
};

// Staging: the staging folders are being filled, nothing has moved.
// Forward, Back: the swaps are being finished one way. Removing: settled
// (the restored contents in place when swapped, else the former ones); the
// contents no longer needed are being deleted.
enum class State { Staging, Forward, Back, Removing };

struct Journal {
    QString path;
    State state = State::Forward;
    bool swapped = true; // Removing: the former contents go, else the restored ones
    QList<Entry> entries;
};

const char* stateName(const Journal& journal) {
    switch (journal.state) {
    case State::Staging:
        return "staging";
    case State::Forward:
        return "forward";
    case State::Back:
        return "back";
    case State::Removing:
        break;
    }
    return journal.swapped ? "remove-former" : "remove-restored";
}

QString temporaryPath(const QString& journal) {
    return journal + QStringLiteral(".new");
}

QByteArray encode(const Journal& journal) {
    QJsonArray folders;
    for (const Entry& entry : journal.entries) {
        folders.append(QJsonObject{{QStringLiteral("live"), entry.folder.live},
                                   {QStringLiteral("staging"), entry.folder.staging},
                                   {QStringLiteral("old"), entry.folder.old},
                                   {QStringLiteral("former"), QString::number(entry.former)},
                                   {QStringLiteral("restored"), QString::number(entry.restored)}});
    }
    const QJsonObject root{{QStringLiteral("direction"), QString::fromLatin1(stateName(journal))},
                           {QStringLiteral("folders"), folders}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool decode(const QByteArray& bytes, Journal& journal) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonObject root = document.object();
    const QString direction = root.value(QStringLiteral("direction")).toString();
    bool known = false;
    for (const State state : {State::Staging, State::Forward, State::Back, State::Removing}) {
        for (const bool swapped : {true, false}) {
            const Journal candidate{{}, state, swapped, {}};
            if (direction == QLatin1String(stateName(candidate))) {
                journal.state = state;
                journal.swapped = swapped;
                known = true;
            }
        }
    }
    if (!known)
        return false;
    const QJsonArray folders = root.value(QStringLiteral("folders")).toArray();
    for (const QJsonValue& value : folders) {
        const QJsonObject object = value.toObject();
        Entry entry;
        entry.folder.live = object.value(QStringLiteral("live")).toString();
        entry.folder.staging = object.value(QStringLiteral("staging")).toString();
        entry.folder.old = object.value(QStringLiteral("old")).toString();
        bool formerOk = false;
        bool restoredOk = false;
        entry.former = object.value(QStringLiteral("former")).toString().toULongLong(&formerOk);
        entry.restored = object.value(QStringLiteral("restored")).toString().toULongLong(&restoredOk);
        const Folder& f = entry.folder;
        // While staging, the restored content has no inode yet.
        if (!formerOk || !restoredOk || entry.former == 0 ||
            (entry.restored == 0 && journal.state != State::Staging) || f.live.isEmpty() ||
            f.staging.isEmpty() || f.old.isEmpty())
            return false;
        journal.entries.append(entry);
    }
    return !journal.entries.isEmpty();
}

// Writes the whole journal under a temporary name and renames it into
// place, so the journal there is always complete; synced with its folder.
bool put(const Journal& journal) {
    const QString temporary = temporaryPath(journal.path);
    const QString folder = QFileInfo(journal.path).path();
    if (!FileSystem::writeWholeFile(temporary, encode(journal)) || !allowed(Step::PutJournal) ||
        ::rename(local(temporary).constData(), local(journal.path).constData()) != 0) {
        const int error = errno;
        ::unlink(local(temporary).constData());
        errno = error;
        return false;
    }
    return FileSystem::syncFolder(folder);
}

// Where content stands: the live, staging or old name; "" when nowhere.
QString whereIs(const Entry& entry, quint64 id) {
    for (const QString& path : {entry.folder.live, entry.folder.staging, entry.folder.old}) {
        if (folderId(path) == id)
            return path;
    }
    return {};
}

bool move(const QString& from, const QString& to) {
    if (!allowed(Step::Rename))
        return false;
    // Never onto something: rename() would replace an empty folder.
    if (present(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(local(from).constData(), local(to).constData()) == 0;
}

// Puts the content want at the live name, the content other (if it stands
// there) going to the name want leaves. Each step leaves a state that the
// inodes tell, so this can be run again after an interruption.
bool bring(const Entry& entry, quint64 want, quint64 other) {
    const QString& live = entry.folder.live;
    const QString from = whereIs(entry, want);
    if (from == live)
        return true;
    if (from.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    if (present(live)) {
        if (folderId(live) != other) {
            // Made anew meanwhile: an empty folder makes way, anything else
            // is not ours to move.
            if (folderId(live) == 0 || !isEmptyFolder(live) || ::rmdir(local(live).constData()) != 0) {
                errno = EEXIST;
                return false;
            }
        } else {
            // One atomic exchange where the file system has it: the live
            // name is never missing, not even for a moment.
            if (allowed(Step::Exchange) && ::renameat2(AT_FDCWD, local(from).constData(), AT_FDCWD,
                                                       local(live).constData(), RENAME_EXCHANGE) == 0)
                return true;
            if (errno != EINVAL && errno != ENOSYS)
                return false;
            // Two renames: the content at the live name steps aside to the
            // other spare name, which holds neither content.
            const QString aside = from == entry.folder.staging ? entry.folder.old : entry.folder.staging;
            if (!BackupRestore::removeTree(aside) || !move(live, aside))
                return false;
        }
    }
    return move(from, live);
}

// Brings every folder to one side, forward if it can, else back.
Outcome settle(Journal& journal, QString* failed) {
    if (journal.state == State::Forward) {
        bool ok = true;
        for (const Entry& entry : std::as_const(journal.entries)) {
            if (whereIs(entry, entry.restored).isEmpty()) {
                ok = false;
                *failed = entry.folder.live;
                errno = ENOENT;
            }
        }
        for (const Entry& entry : std::as_const(journal.entries)) {
            if (ok && !bring(entry, entry.restored, entry.former)) {
                ok = false;
                *failed = entry.folder.live;
            }
        }
        if (ok)
            return Outcome::Swapped;
        // The journal turns back before anything moves back: an interrupted
        // roll-back is then finished as one.
        const int error = errno;
        journal.state = State::Back;
        if (!put(journal))
            return Outcome::Stuck;
        errno = error;
    }
    for (qsizetype i = journal.entries.size(); i-- > 0;) {
        const Entry& entry = journal.entries.at(i);
        if (!bring(entry, entry.former, entry.restored)) {
            *failed = entry.folder.live;
            return Outcome::Stuck;
        }
    }
    return Outcome::RolledBack;
}

// What a settled journal no longer needs: the contents that did not end
// at the live names, where they stand now.
QStringList unneeded(const Journal& journal) {
    QStringList paths;
    for (const Entry& entry : journal.entries) {
        const QString path = whereIs(entry, journal.swapped ? entry.former : entry.restored);
        if (!path.isEmpty() && path != entry.folder.live)
            paths.append(path);
    }
    return paths;
}

// Settles and syncs the renames. Then the journal turns to naming what is
// no longer needed, which stays until that is deleted; with nothing to
// delete it is removed at once.
Outcome finish(Journal& journal, QString* failed, Leftovers* leftovers) {
    const Outcome outcome = settle(journal, failed);
    if (outcome == Outcome::Stuck)
        return outcome;
    const int error = errno;
    QSet<QString> parents;
    for (const Entry& entry : std::as_const(journal.entries))
        parents.insert(QFileInfo(entry.folder.live).path());
    bool synced = true;
    for (const QString& parent : std::as_const(parents))
        synced = FileSystem::syncFolder(parent) && synced;
    // A journal that stays is finished at the next start; what it names
    // is kept until then.
    if (!synced) {
        errno = error;
        return outcome;
    }
    journal.state = State::Removing;
    journal.swapped = outcome == Outcome::Swapped;
    const QStringList paths = unneeded(journal);
    if (paths.isEmpty()) {
        if (allowed(Step::RemoveJournal) && ::unlink(local(journal.path).constData()) == 0)
            FileSystem::syncFolder(QFileInfo(journal.path).path());
    } else if (put(journal)) {
        leftovers->paths = paths;
        leftovers->journal = journal.path;
    }
    errno = error;
    return outcome;
}

// The live folder a restore works on: a symbolic link's target, even when
// the target went missing between two renames.
QString resolvedLive(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? QDir::cleanPath(info.symLinkTarget()) : target;
}

BackupError interrupted(const QString& folder, const QString& journal) {
    return BackupError("ErrorRestoreInterrupted",
                       {QDir::toNativeSeparators(folder), QDir::toNativeSeparators(journal)});
}

} // namespace

QString journalPath(const QString& liveFolder) {
    const QFileInfo info(QDir::cleanPath(liveFolder));
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".restore-journal");
}

bool beginStaging(const QList<Folder>& folders) {
    Journal journal;
    journal.path = journalPath(folders.first().live);
    journal.state = State::Staging;
    for (const Folder& folder : folders) {
        const Entry entry{folder, folderId(folder.live), 0};
        if (entry.former == 0) {
            errno = ENOTDIR;
            return false;
        }
        journal.entries.append(entry);
    }
    return put(journal);
}

Outcome swapIn(const QList<Folder>& folders, QString* failed, Leftovers* leftovers) {
    Journal journal;
    journal.path = journalPath(folders.first().live);
    for (const Folder& folder : folders) {
        const Entry entry{folder, folderId(folder.live), folderId(folder.staging)};
        if (entry.former == 0 || entry.restored == 0) {
            *failed = folder.live;
            errno = ENOTDIR;
            journal.entries.clear();
            break;
        }
        journal.entries.append(entry);
    }
    if (journal.entries.isEmpty() || !put(journal)) {
        // Nothing has moved: the staging folders are not needed, and the
        // staging journal names them until they are gone.
        if (failed->isEmpty())
            *failed = folders.first().live;
        for (const Folder& folder : folders)
            leftovers->paths.append(folder.staging);
        leftovers->journal = journal.path;
        return Outcome::RolledBack;
    }
    return finish(journal, failed, leftovers);
}

Leftovers recover(const QString& liveFolder) {
    const QString live = resolvedLive(liveFolder);
    const QString path = journalPath(live);
    // A journal not yet put in place: nothing had moved.
    ::unlink(local(temporaryPath(path)).constData());
    struct stat st;
    if (::lstat(local(path).constData(), &st) != 0)
        return {};
    Journal journal;
    journal.path = path;
    QFile file(path);
    if (!S_ISREG(st.st_mode) || !file.open(QIODevice::ReadOnly) || !decode(file.read(1 << 20), journal))
        throw interrupted(live, path);
    file.close();
    Leftovers leftovers;
    leftovers.journal = path;
    switch (journal.state) {
    case State::Staging:
        // Ended while staging: the live folders were never touched, and the
        // staging folders (never a link: folderId) are half filled.
        for (const Entry& entry : std::as_const(journal.entries)) {
            if (folderId(entry.folder.staging) != 0 && folderId(entry.folder.staging) != entry.former)
                leftovers.paths.append(entry.folder.staging);
        }
        return leftovers;
    case State::Removing:
        leftovers.paths = unneeded(journal);
        return leftovers;
    case State::Forward:
    case State::Back:
        break;
    }
    QString failed;
    leftovers = {};
    if (finish(journal, &failed, &leftovers) == Outcome::Stuck)
        throw interrupted(failed, path);
    // Settled, but a journal that could not be turned or removed still names
    // the folders as they were: nothing may clear them before it goes.
    if (leftovers.journal.isEmpty() && present(path))
        throw interrupted(live, path);
    return leftovers;
}

bool removeLeftovers(const Leftovers& leftovers) {
    bool removed = true;
    QSet<QString> parents;
    for (const QString& path : leftovers.paths) {
        parents.insert(QFileInfo(path).path());
        if (!allowed(Step::RemoveLeftover) || !BackupRestore::removeTree(path))
            removed = false;
    }
    // What is left stays named by the journal for the next start.
    if (!removed || leftovers.journal.isEmpty())
        return removed;
    for (const QString& parent : std::as_const(parents))
        if (!FileSystem::syncFolder(parent))
            return false;
    if (!allowed(Step::RemoveJournal) ||
        (::unlink(local(leftovers.journal).constData()) != 0 && errno != ENOENT))
        return false;
    FileSystem::syncFolder(QFileInfo(leftovers.journal).path());
    return true;
}

void recoverAll(const QStringList& liveFolders) {
    std::optional<BackupError> first;
    for (const QString& folder : liveFolders) {
        try {
            BackupRestore::removeAfterwards(recover(folder));
        } catch (const BackupError& error) {
            if (!first)
                first = error;
        }
    }
    if (first)
        throw *first;
}

bool passStep(Step step) {
    return allowed(step);
}

void setStepHook(std::function<int(Step)> hook) {
    stepHook() = std::move(hook);
}

} // namespace RestoreJournal
