#include "core/start/StartRecovery.h"

#include "common/AppError.h"
#include "common/Folders.h"
#include "common/WriterLock.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/RestoreJournal.h"
#include "core/store/StagedFiles.h"

namespace StartRecovery {

Report run() {
    Report report;
    std::optional<WriterLock> lock;
    try {
        lock.emplace(0); // one try: a copy that is writing is not waited for
    } catch (const AppError&) {
        return report; // a refused folder: the start window says so
    }
    if (!lock->held()) {
        // Another copy writing is no fault; a lock that cannot be used is,
        // and nothing could be finished.
        report.lockProblem = lock->problem();
        return report;
    }
    report.ran = true;
    // The restore first: the saves' hidden folders lie inside the folders it swaps.
    // A refused folder met by the file layer, which still throws, ends only
    // its own part.
    try {
        const Status restored =
            RestoreJournal::recoverAll({Folders::dataFolder(), Folders::documentsFolder()});
        if (!restored)
            report.unrestored = restored.failure();
    } catch (const AppError&) {
    }
    try {
        const Status exported = ExportJournal::recover(Folders::dataFolder());
        if (!exported)
            report.unexported = exported.failure();
    } catch (const AppError&) {
    }
    try {
        report.unsaved = StagedFiles::recoverAll({Folders::dataFolder(), Folders::documentsFolder()});
    } catch (const AppError&) {
    }
    return report;
}

} // namespace StartRecovery
