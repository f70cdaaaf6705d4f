#include "core/backup/RestoreJournal.h"

#include "common/FileMessages.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace RestoreJournal {

namespace {

std::function<int(Step)>& stepHook() {
    static std::function<int(Step)> hook;
    return hook;
}

// The journal's names on disk, as earlier versions wrote them.
const Placement::Format& format() {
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

} // namespace

QString journalPath(const QString& liveFolder) {
    const QFileInfo info(QDir::cleanPath(liveFolder));
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".restore-journal");
}

Status beginStaging(const QList<Folder>& folders) {
    const Status prepared = Placement::prepare(journalPath(folders.first().live), format(), items(folders));
    if (prepared)
        return {};
    // A live folder that failed is named; the journal is the program's own,
    // for which the user is told of the first folder.
    const Failure& failure = prepared.failure();
    const bool live = std::any_of(folders.begin(), folders.end(),
                                  [&](const Folder& folder) { return folder.live == failure.path(); });
    return notReplaced(live ? failure.path() : folders.first().live, failure.systemError());
}

Result<Leftovers> swapIn(const QList<Folder>& folders) {
    const QString path = journalPath(folders.first().live);
    Result<Leftovers> swapped = Placement::put(path, format(), items(folders));
    if (!swapped) {
        const Failure& failure = swapped.failure();
        return Placement::stuck(failure) ? interrupted(failure.path(), path, failure.systemError())
                                         : notReplaced(failure.path(), failure.systemError());
    }
    return swapped;
}

Result<Leftovers> recover(const QString& liveFolder) {
    const QString live = resolvedLive(liveFolder);
    const QString path = journalPath(live);
    const Result<Placement::Recovery> recovered = Placement::recover(path, format());
    if (!recovered) {
        const Failure& failure = recovered.failure();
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
    return journal.exists() || journal.isSymLink();
}

void removeLeftovers(const Leftovers& leftovers) {
    Placement::removeLeftovers(leftovers);
}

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
    Placement::setStepHook(hook ? std::function<int(Placement::Step)>(
                                      [hook](Placement::Step step) { return hook(Step(int(step))); })
                                : nullptr);
    stepHook() = std::move(hook);
}

} // namespace RestoreJournal
