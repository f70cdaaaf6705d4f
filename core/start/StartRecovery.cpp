#include "core/start/StartRecovery.h"

#include "common/ErrorTexts.h"
#include "common/Folders.h"
#include "common/WriterLock.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/RestoreJournal.h"
#include "core/store/FolderRemoval.h"
#include "core/store/StagedFiles.h"

#include "common/TextTableRegistry.h"

namespace StartRecovery {

namespace {

constexpr FailureKind kRemovalKept{"DeleteAllFinishedIncomplete"};

const TextEntry kTexts[] = {
    {"Dialogs", kRemovalKept.key(),
     "Mazání všech majitelů, přerušené při minulém běhu programu, bylo dokončeno, ale některé soubory nebo "
     "složky se nepodařilo smazat:",
     "", TextProperty::Held},
};

TextTable texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("StartRecovery", &texts);

} // namespace

Report run() {
    Report report;
    const WriterLock lock(0); // one try: a copy that is writing is not waited for
    const QStringList folders{Folders::dataFolder(), Folders::documentsFolder()};
    if (!lock.held()) {
        // Another copy writing is no fault; a lock that cannot be used is,
        // and nothing could be finished, if anything waits to be.
        report.lockProblem = lock.problem();
        if (!report.lockProblem.isEmpty())
            report.unfinished =
                FolderRemoval::pending(FolderRemoval::journalPath(Folders::dataFolder())) ||
                RestoreJournal::pending(folders.at(0)) || RestoreJournal::pending(folders.at(1)) ||
                ExportJournal::pending(Folders::dataFolder()) || StagedFiles::pending(folders);
        return report;
    }
    report.ran = true;
    // A deletion of every owner first: nothing it was removing may be
    // finished or read as anything else.
    const Result<FolderRemoval::Recovery> removed =
        FolderRemoval::recover(FolderRemoval::journalPath(Folders::dataFolder()), folders);
    if (!removed)
        report.unremoved = removed.failure();
    else
        report.removalKept = removed->kept;
    // The restore first: the saves' hidden folders lie inside the folders it swaps.
    if (const Status restored = RestoreJournal::recoverAll(folders); !restored)
        report.unrestored = restored.failure();
    if (const Status exported = ExportJournal::recover(Folders::dataFolder()); !exported)
        report.unexported = exported.failure();
    if (const Status saved = StagedFiles::recoverAll(folders); !saved)
        report.unsaved = saved.failure();
    return report;
}

std::vector<Failure> Report::failures() const {
    std::vector<Failure> all;
    for (const std::optional<Failure>& failure : {unremoved, unrestored, unexported, unsaved})
        if (failure)
            all.push_back(*failure);
    if (!lockProblem.isEmpty())
        all.push_back(lockFailure());
    return all;
}

QString removalKeptHeading() {
    return entryText(kTexts[0]);
}

Failure Report::lockFailure() const {
    return lockProblem.failure(unfinished ? ErrorTexts::LockUnusableAtStart
                                          : ErrorTexts::LockUnusableNothingInterrupted);
}

} // namespace StartRecovery
