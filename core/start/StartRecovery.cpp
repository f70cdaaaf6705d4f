#include "core/start/StartRecovery.h"

#include "common/ErrorTexts.h"
#include "common/Folders.h"
#include "common/WriterLock.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/RestoreJournal.h"
#include "core/store/StagedFiles.h"

namespace StartRecovery {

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
                RestoreJournal::pending(folders.at(0)) || RestoreJournal::pending(folders.at(1)) ||
                ExportJournal::pending(Folders::dataFolder()) || StagedFiles::pending(folders);
        return report;
    }
    report.ran = true;
    // The restore first: the saves' hidden folders lie inside the folders it swaps.
    if (const Status restored = RestoreJournal::recoverAll(folders); !restored)
        report.unrestored = restored.failure();
    if (const Status exported = ExportJournal::recover(Folders::dataFolder()); !exported)
        report.unexported = exported.failure();
    if (const Status saved = StagedFiles::recoverAll(folders); !saved)
        report.unsaved = saved.failure();
    return report;
}

Failure Report::lockFailure() const {
    return lockProblem.failure(unfinished ? ErrorTexts::LockUnusableAtStart
                                          : ErrorTexts::LockUnusableNothingInterrupted);
}

} // namespace StartRecovery
