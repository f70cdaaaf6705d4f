#include "core/RestoreJournal.h"

#include "common/FileSystem.h"
#include "core/BackupArchive.h"
#include "core/BackupRestore.h"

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

struct Journal {
    QString path;
    bool forward = true;
    QList<Entry> entries;
};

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
    const QJsonObject root{
        {QStringLiteral("direction"), journal.forward ? QStringLiteral("forward") : QStringLiteral("back")},
        {QStringLiteral("folders"), folders}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool decode(const QByteArray& bytes, Journal& journal) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonObject root = document.object();
    const QString direction = root.value(QStringLiteral("direction")).toString();
    if (direction != QStringLiteral("forward") && direction != QStringLiteral("back"))
        return false;
    journal.forward = direction == QStringLiteral("forward");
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
        if (!formerOk || !restoredOk || entry.former == 0 || entry.restored == 0 || f.live.isEmpty() ||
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
    if (journal.forward) {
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
        journal.forward = false;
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

// Settles, syncs the renames, then removes the journal; only then are the
// unneeded contents named for deletion.
Outcome finish(Journal& journal, QString* failed, QStringList* leftovers) {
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
    if (!synced || !allowed(Step::RemoveJournal) || ::unlink(local(journal.path).constData()) != 0) {
        errno = error;
        return outcome;
    }
    FileSystem::syncFolder(QFileInfo(journal.path).path());
    for (const Entry& entry : std::as_const(journal.entries)) {
        const QString unneeded = whereIs(entry, outcome == Outcome::Swapped ? entry.former : entry.restored);
        if (!unneeded.isEmpty() && unneeded != entry.folder.live)
            leftovers->append(unneeded);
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

Outcome swapIn(const QList<Folder>& folders, QString* failed, QStringList* leftovers) {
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
        // Nothing has moved: the staging folders are not needed.
        if (failed->isEmpty())
            *failed = folders.first().live;
        for (const Folder& folder : folders)
            leftovers->append(folder.staging);
        return Outcome::RolledBack;
    }
    return finish(journal, failed, leftovers);
}

QStringList recover(const QString& liveFolder) {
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
    QString failed;
    QStringList leftovers;
    if (finish(journal, &failed, &leftovers) == Outcome::Stuck)
        throw interrupted(failed, path);
    // Settled, but a journal that could not be removed still names the
    // folders: nothing may clear them before it goes.
    if (present(path))
        throw interrupted(live, path);
    return leftovers;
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

void setStepHook(std::function<int(Step)> hook) {
    stepHook() = std::move(hook);
}

} // namespace RestoreJournal
