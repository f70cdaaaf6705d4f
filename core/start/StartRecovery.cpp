#include "core/start/StartRecovery.h"

#include "common/AppError.h"
#include "common/Folders.h"
#include "common/WriterLock.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/RestoreJournal.h"
#include "core/store/StagedFiles.h"

namespace StartRecovery {

Outcome run() {
    Outcome outcome;
    std::optional<WriterLock> lock;
    try {
        lock.emplace(0); // one try: a copy that is writing is not waited for
    } catch (const AppError&) {
        return outcome; // a refused folder: the start window says so
    }
    if (!lock->held()) {
        // Another copy writing is no fault; a lock that cannot be used is,
        // and nothing could be finished.
        outcome.lockProblem = lock->problem();
        return outcome;
    }
    outcome.ran = true;
    // The restore first: the saves' hidden folders lie inside the folders it swaps.
    try {
        RestoreJournal::recoverAll({Folders::dataFolder(), Folders::documentsFolder()});
    } catch (const BackupError& error) {
        outcome.unrestored = error;
    } catch (const AppError&) {
    }
    try {
        ExportJournal::recover(Folders::dataFolder());
    } catch (const BackupError& error) {
        outcome.unexported = error;
    } catch (const AppError&) {
    }
    try {
        if (const Status saves = StagedFiles::recoverAll({Folders::dataFolder(), Folders::documentsFolder()});
            !saves)
            outcome.unsaved = saves.failure().path();
    } catch (const AppError&) {
    }
    return outcome;
}

} // namespace StartRecovery
