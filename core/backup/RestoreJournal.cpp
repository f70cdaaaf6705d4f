/*
 * Adapts the shared Placement engine to the folder swaps of a restore. Each Folder becomes a
 * Placement item under one fixed folder format, and the journal path is derived from the first
 * live folder. Placement failures are turned into restore messages naming a live folder, the
 * journal, or both. A restore calls beginStaging before swapIn, and recover at a later start.
 * removeLeftovers first opens the rights of the trees it deletes. The step hook set here is handed
 * to Placement, with each step mapped by its number.
 */
#include "core/backup/RestoreJournal.h"

#include "common/FileMessages.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"

#include "common/FileNameCodec.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace RestoreJournal {

namespace {

// One hook for the whole process, empty until setStepHook sets it.
std::function<int(Step)>& stepHook() {
    static std::function<int(Step)> hook;
    return hook;
}

// The journal's names on disk, as earlier versions wrote them.
const Placement::Format& format() {
    // Built once on first use, so prepare, put and recover all read and write the same names.
    static const Placement::Format instance{Placement::Kind::Folder,    QStringLiteral("folders"),
                                            QStringLiteral("live"),     QStringLiteral("staging"),
                                            QStringLiteral("restored"), true};
    return instance;
}

QList<Placement::Item> items(const QList<Folder>& folders) {
    QList<Placement::Item> items;
    for (const Folder& folder : folders)
        items.append({folder.staging, folder.live, folder.old});
    return items;
}

// The live folder a restore works on: a symbolic link's target, even when
// the target went missing between two renames.
QString resolvedLive(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    // canonicalFilePath() is empty when the target does not exist, so the link's own target,
    // cleaned, is used instead.
    return target.isEmpty() ? QDir::cleanPath(info.symLinkTarget()) : target;
}

Failure interrupted(const QString& folder, const QString& journal, int error) {
    return Failure(BackupArchive::texts(), BackupTexts::RestoreInterrupted,
                   {QDir::toNativeSeparators(folder), QDir::toNativeSeparators(journal)}, error);
}

Failure notReplaced(const QString& folder, int error) {
    return Failure(BackupArchive::texts(), BackupTexts::RestoreFolder, {QDir::toNativeSeparators(folder)},
                   error);
}

constexpr mode_t kOwnerRights = S_IRWXU;

// Opens the folder name in dirFd for reading, never through a link, first
// giving it its owner's rights where it lacks them; -1 when it is no
// folder or cannot be opened.
int openFolder(int dirFd, const char* name) {
    struct stat st;
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
        return -1;
    // This runs only when one of the owner's read, write or search bits is missing; all other bits
    // are kept, so 0555 becomes 0755. A failing chmod is not checked, and the open below decides
    // the result.
    if ((st.st_mode & kOwnerRights) != kOwnerRights)
        ::fchmodat(dirFd, name, (st.st_mode & 07777) | kOwnerRights, 0);
    // O_NOFOLLOW makes the open fail if the name has become a symbolic link since the check.
    return ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The same for every folder inside the open folder dirFd; closes it.
void openInside(int dirFd) {
    // From here the DIR owns dirFd, and closedir closes it; dirFd is closed by hand only when
    // fdopendir fails.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(dirFd), ::closedir);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        if (qstrcmp(entry->d_name, ".") == 0 || qstrcmp(entry->d_name, "..") == 0)
            continue;
        // DT_UNKNOWN is let through because some file systems report no type; the fstatat in
        // openFolder then decides.
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
            continue;
        // Each folder gets its rights before its own entries are read, so deeper levels become
        // readable in turn; the recursion goes as deep as the tree.
        const int inner = openFolder(::dirfd(dir.get()), entry->d_name);
        if (inner >= 0)
            openInside(inner);
    }
}

} // namespace

QString journalPath(const QString& liveFolder) {
    const QFileInfo info(QDir::cleanPath(liveFolder));
    // For example, "/home/u/Docs/" gives "/home/u/.Docs.restore-journal".
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".restore-journal");
}

Status beginStaging(const QList<Folder>& folders) {
    // folders must not be empty, since first() is used for the journal's place.
    const Status prepared = Placement::prepare(journalPath(folders.first().live), format(), items(folders));
    if (prepared)
        return {};
    // A live folder that failed is named; the journal is the program's own,
    // for which the user is told of the first folder.
    const Failure& failure = prepared.failure();
    // A failure path equal to one of the live folders is reported as that folder; any other path,
    // such as the journal's, is reported as the first folder.
    const bool live = std::any_of(folders.begin(), folders.end(),
                                  [&](const Folder& folder) { return folder.live == failure.path(); });
    return notReplaced(live ? failure.path() : folders.first().live, failure.systemError());
}

Result<Leftovers> swapIn(const QList<Folder>& folders) {
    const QString path = journalPath(folders.first().live);
    Result<Leftovers> swapped = Placement::put(path, format(), items(folders));
    if (!swapped) {
        const Failure& failure = swapped.failure();
        // Stuck means neither direction could be finished, so nothing is deleted and the journal
        // stays.
        if (Placement::stuck(failure))
            return interrupted(failure.path(), path, failure.systemError());
        // Turned back: the restored folders, which took the live folders'
        // modes, go as leftovers do, and their journal with them.
        if (const Result<Leftovers> left = recover(folders.first().live); left)
            RestoreJournal::removeLeftovers(*left);
        return notReplaced(failure.path(), failure.systemError());
    }
    return swapped;
}

Result<Leftovers> recover(const QString& liveFolder) {
    // The journal follows the resolved folder, so a link finds the journal beside its target.
    const QString live = resolvedLive(liveFolder);
    const QString path = journalPath(live);
    const Result<Placement::Recovery> recovered = Placement::recover(path, format());
    if (!recovered) {
        const Failure& failure = recovered.failure();
        // Damaged means the journal cannot be read or is not a file; any other failure is an
        // interrupted swap.
        if (Placement::damaged(failure))
            return FileMessages::recordUnusable(
                BackupArchive::texts(), BackupTexts::RestoreRecordUnusable,
                {QDir::toNativeSeparators(path), QDir::toNativeSeparators(live)}, failure.systemError());
        return interrupted(failure.path(), path, failure.systemError());
    }
    return recovered->leftovers;
}

bool pending(const QString& liveFolder) {
    const QFileInfo journal(journalPath(resolvedLive(liveFolder)));
    // isSymLink() also catches a dangling link, for which exists() is false, so such a journal
    // still counts as pending.
    return journal.exists() || journal.isSymLink();
}

void removeLeftovers(const Leftovers& leftovers) {
    for (const QString& path : leftovers.paths)
        openForRemoval(path);
    Placement::removeLeftovers(leftovers);
}

void openForRemoval(const QString& path) {
    const QFileInfo info(QDir::cleanPath(path));
    // Links in the parent's path are followed; only the last name is checked not to be a link.
    const int parent =
        ::open(FileNameCodec::encode(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return;
    // The parent descriptor is closed at once, since the opened folder's descriptor does not
    // depend on it.
    const int folder = openFolder(parent, FileNameCodec::encode(info.fileName()).constData());
    ::close(parent);
    if (folder >= 0)
        openInside(folder);
}

// A folder whose recovery succeeds has its leftovers handed on at once, even after an earlier
// folder failed.
Status recoverAll(const QStringList& liveFolders) {
    std::optional<Failure> first;
    for (const QString& folder : liveFolders) {
        const Result<Leftovers> leftovers = recover(folder);
        if (leftovers)
            BackupRestore::removeAfterwards(*leftovers);
        else if (!first)
            first = leftovers.failure();
    }
    if (first)
        return *first;
    return {};
}

bool passStep(Step step) {
    return Placement::passHook(stepHook(), step);
}

void setStepHook(std::function<int(Step)> hook) {
    // Each Placement::Step becomes the Step with the same number, so the shared steps must stay
    // first and in the engine's order. A null hook clears both hooks.
    Placement::setStepHook(hook ? std::function<int(Placement::Step)>(
                                      [hook](Placement::Step step) { return hook(Step(int(step))); })
                                : nullptr);
    stepHook() = std::move(hook);
}

} // namespace RestoreJournal
