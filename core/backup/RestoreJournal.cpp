#include "core/backup/RestoreJournal.h"

#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"

#include <QDir>
#include <QFileInfo>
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
    return Placement::prepare(journalPath(folders.first().live), format(), items(folders));
}

Outcome swapIn(const QList<Folder>& folders, QString* failed, Leftovers* leftovers) {
    switch (Placement::put(journalPath(folders.first().live), format(), items(folders), failed, leftovers)) {
    case Placement::Outcome::Put:
        return Outcome::Swapped;
    case Placement::Outcome::RolledBack:
        return Outcome::RolledBack;
    case Placement::Outcome::Stuck:
        break;
    }
    return Outcome::Stuck;
}

Leftovers recover(const QString& liveFolder) {
    const QString live = resolvedLive(liveFolder);
    const QString path = journalPath(live);
    Leftovers leftovers;
    QString failed;
    switch (Placement::recover(path, format(), &leftovers, &failed)) {
    case Placement::Recovery::Damaged:
        throw interrupted(live, path);
    case Placement::Recovery::Stuck:
        throw interrupted(failed, path);
    case Placement::Recovery::Nothing:
    case Placement::Recovery::Finished:
        break;
    }
    return leftovers;
}

bool removeLeftovers(const Leftovers& leftovers) {
    return Placement::removeLeftovers(leftovers);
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
    return Placement::passHook(stepHook(), step);
}

void setStepHook(std::function<int(Step)> hook) {
    Placement::setStepHook(hook ? std::function<int(Placement::Step)>(
                                      [hook](Placement::Step step) { return hook(Step(int(step))); })
                                : nullptr);
    stepHook() = std::move(hook);
}

} // namespace RestoreJournal
