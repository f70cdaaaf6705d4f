/*
 * Removes whole folders under a journal. run() writes a synced JSON journal that lists the cleaned
 * full paths under one key, gives each folder one removeEach pass, then tries to delete the
 * journal even when something stayed. recover() finds a journal an ended process left, reads it
 * through BoundedFile::readOwn and removes only the names it shares with the caller's folders.
 * Every step that changes the disk first asks the step hook through Placement::passHook, so a test
 * can fail it with an errno. Both entry points expect the caller to hold the writer lock.
 */
#include "core/store/FolderRemoval.h"

#include "common/BoundedFile.h"
#include "common/FileMessages.h"
#include "common/FileNameCodec.h"
#include "common/FileSystem.h"
#include "common/TextTableRegistry.h"
#include "core/store/Placement.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderRemoval {

namespace {

// The journal's only key; readJournal rejects a journal whose value here is not an array.
const QString kFolders = QStringLiteral("remove-folders");

constexpr FailureKind kRecordUnusable{"DeleteAllRecordUnusable"};
constexpr FailureKind kNotStarted{"DeleteAllNotStarted"};

// Each message takes the journal path as its first argument. The keys come from the two
// FailureKinds, so notStarted() and recordUnusable() can tell the failures apart.
const TextEntry kTexts[] = {
    {"Dialogs", kNotStarted.key(),
     "Mazání všech majitelů nelze zahájit, protože záznam programu o něm \"%1\" nelze uložit: %2. Nic "
     "nebylo smazáno.",
     "", TextProperty::Held},
    {"Dialogs", kRecordUnusable.key(),
     "Záznam programu o přerušeném mazání všech majitelů \"%1\" nelze použít: %2. Program ho nechává na "
     "místě, nic podle něj nesmaže a dokud tam bude, žádnou změnu neuloží. Přesuňte záznam jinam; pokud "
     "mají být všichni majitelé smazáni, smažte je znovu.",
     "", TextProperty::Held},
};

TextTable texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("FolderRemoval", &texts);

// A function-local static, so the hook exists whenever the first step asks for it, whatever the
// order of static initialisation.
std::function<int(Step)>& stepHook() {
    static std::function<int(Step)> hook;
    return hook;
}

bool allowed(Step step) {
    return Placement::passHook(stepHook(), step);
}

QByteArray local(const QString& path) {
    return FileNameCodec::encode(path);
}

// cleanPath drops trailing and doubled slashes, so folders compare by one spelling: "/data/a/" and
// "/data//a" both become "/data/a".
QString withoutSlash(const QString& folder) {
    return QDir::cleanPath(folder);
}

// A path a removal may be asked for: full, and not the root.
bool removable(const QString& path) {
    // "/" and "//" both clean to "/" and are refused, as are "" and "data/a"; "/data/a" passes.
    return !path.isEmpty() && !QDir::isRelativePath(path) && QDir::cleanPath(path) != QLatin1String("/");
}

// Writes the journal whole under a temporary name, never through a link
// standing at either name, and renames it into place; synced with its folder.
Status writeJournal(const QString& journal, const QStringList& folders) {
    QJsonArray names;
    for (const QString& folder : folders)
        names.append(folder);
    const QByteArray bytes = QJsonDocument(QJsonObject{{kFolders, names}}).toJson(QJsonDocument::Compact);
    const QString temporary = journal + QStringLiteral(".new");
    const QByteArray temporaryName = local(temporary);
    // A leftover of an ended write, or a link someone put there, goes as itself.
    if (::unlink(temporaryName.constData()) != 0 && errno != ENOENT)
        return FileMessages::notWritten(journal, errno);
    // A non-zero result from FileSystem::writeFault is reported as the errno, before anything is
    // created.
    if (const int fault = FileSystem::writeFault(journal))
        return FileMessages::notWritten(journal, fault);
    // O_EXCL together with O_NOFOLLOW makes the open fail rather than write through anything that
    // appeared at the temporary name after the unlink.
    const int fd =
        ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return FileMessages::notWritten(journal, errno);
    Status written = FileSystem::writeAll(fd, bytes.constData(), bytes.size(), journal);
    if (written)
        written = FileSystem::syncData(fd, journal);
    // A close error is reported only when the write and the sync succeeded, so the first error met
    // is the one told.
    if (::close(fd) != 0 && written)
        written = FileMessages::notWritten(journal, errno);
    // rename() replaces a link at the journal's name, never its target.
    if (written && (!allowed(Step::WriteJournal) ||
                    ::rename(temporaryName.constData(), local(journal).constData()) != 0))
        written = FileMessages::notWritten(journal, errno);
    if (!written) {
        ::unlink(temporaryName.constData());
        return written;
    }
    // Syncing the parent folder makes the rename durable before any folder is removed.
    return FileSystem::syncFolder(QFileInfo(journal).path());
}

Status removeJournal(const QString& journal) {
    // A journal that is already missing counts as removed.
    if (!allowed(Step::RemoveJournal) || (::unlink(local(journal).constData()) != 0 && errno != ENOENT))
        return FileMessages::notDeleted(journal, errno);
    return FileSystem::syncFolder(QFileInfo(journal).path());
}

// One pass over each folder; what stayed, per folder.
std::vector<Failure> removeEach(const QStringList& folders) {
    std::vector<Failure> kept;
    for (const QString& folder : folders) {
        // A refused step is reported with the errno the hook left.
        if (!allowed(Step::RemoveFolder)) {
            kept.push_back(FileMessages::folderNotDeleted(folder, errno));
            continue;
        }
        // One failing folder does not stop the pass; each folder that stays gets its own failure
        // in kept.
        if (const Status removed = FileSystem::removeTree(folder); !removed)
            kept.push_back(removed.failure());
    }
    // The removals reach the disk before the journal that stands for them goes.
    for (const QString& folder : folders)
        static_cast<void>(FileSystem::syncFolder(QFileInfo(folder).path()));
    return kept;
}

Failure unreadable(const QString& journal, int error = 0) {
    return FileMessages::recordUnusable(kTexts, kRecordUnusable, {journal}, error);
}

// The folders a journal names; fails when it is not a whole journal.
Result<QStringList> readJournal(const QString& journal) {
    // readOwn bounds the size at kMaxJournalSize, and its system error is passed on to the
    // message.
    const Result<QByteArray> bytes = BoundedFile::readOwn(journal, BoundedFile::kMaxJournalSize);
    if (!bytes)
        return unreadable(journal, bytes.failure().systemError());
    // Bytes that are not JSON give an empty object, so the missing key fails the isArray test
    // below.
    const QJsonValue names = QJsonDocument::fromJson(*bytes).object().value(kFolders);
    if (!names.isArray())
        return unreadable(journal);
    QStringList folders;
    for (const QJsonValue& name : names.toArray()) {
        // One bad name spoils the whole journal, and nothing it names is removed.
        if (!name.isString() || !removable(name.toString()))
            return unreadable(journal);
        folders.append(withoutSlash(name.toString()));
    }
    return folders;
}

} // namespace

QString journalPath(const QString& dataFolder) {
    const QFileInfo info(withoutSlash(dataFolder));
    // For example, "/home/u/data/" gives "/home/u/.data.delete-journal".
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".delete-journal");
}

Result<std::vector<Failure>> run(const QString& journal, const QStringList& folders) {
    QStringList paths;
    for (const QString& folder : folders) {
        // The paths are checked before the journal is written, so a bad path fails with EINVAL
        // having touched nothing.
        if (!removable(folder))
            return FileMessages::notDeleted(folder, EINVAL);
        paths.append(withoutSlash(folder));
    }
    if (const Status written = writeJournal(journal, paths); !written)
        return Failure(kTexts, kNotStarted, {QDir::cleanPath(journal)}, written.failure().systemError());
    std::vector<Failure> kept = removeEach(paths);
    // What stayed is told now; a later start must not remove what is made
    // after this.
    if (const Status removed = removeJournal(journal); !removed)
        kept.push_back(removed.failure());
    return kept;
}

Result<Recovery> recover(const QString& journal, const QStringList& folders) {
    // A journal not yet put in place: nothing was removed.
    ::unlink(local(journal + QStringLiteral(".new")).constData());
    struct stat st;
    // lstat also finds a link or a folder at the journal's name, which then fails in readJournal
    // instead of being skipped.
    if (::lstat(local(journal).constData(), &st) != 0)
        return Recovery{};
    const Result<QStringList> named = readJournal(journal);
    if (!named)
        return named.failure();
    QStringList ours;
    // Names the journal holds but folders lacks are ignored, so a journal can never widen the
    // removal beyond the caller's own folders.
    for (const QString& folder : folders)
        if (named->contains(withoutSlash(folder)))
            ours.append(withoutSlash(folder));
    // As in run(), the journal goes even when folders kept something.
    Recovery recovery{true, removeEach(ours)};
    if (const Status removed = removeJournal(journal); !removed)
        recovery.kept.push_back(removed.failure());
    return recovery;
}

bool notStarted(const Failure& failure) {
    return failure.is(kNotStarted);
}

bool recordUnusable(const Failure& failure) {
    return failure.is(kRecordUnusable);
}

// Because of lstat, a dangling link at the journal's name also counts as pending.
bool pending(const QString& journal) {
    struct stat st;
    return ::lstat(local(journal).constData(), &st) == 0;
}

// Replaces any hook set before.
void setStepHook(std::function<int(Step)> hook) {
    stepHook() = std::move(hook);
}

} // namespace FolderRemoval
