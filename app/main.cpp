#include "app/LastingWindows.h"
#include "app/StartWarmUp.h"
#include "app/TFormExportImport.h"
#include "app/TFormStart.h"
#include "common/AppExit.h"
#include "common/FileMessages.h"
#include "common/Folders.h"
#include "core/BackupRestore.h"
#include "core/ExportJournal.h"
#include "core/RestoreJournal.h"
#include "core/StagedFiles.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <optional>

int main(int argc, char** argv) {
    BackupRestore::nameTimeZoneFile();
    StartWarmUp warmUp(StartWarmUp::networkPluginFolder());
    // The menus belong in their windows, whose sizes count them in; asking
    // the session bus for a global menu bar would also cost every start.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    warmUp.applicationReady();
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tessaro"));
    // A restore interrupted between its folder swaps is finished before
    // anything reads the folders; what cannot be finished is said once the
    // language is known.
    std::optional<BackupError> unfinished;
    try {
        RestoreJournal::recoverAll({Folders::dataFolder(), Folders::documentsFolder()});
    } catch (const BackupError& error) {
        unfinished = error;
    } catch (const AppError&) {
        // A refused folder: the start window says so.
    }
    // So is an export ended between putting its two archives in place, so
    // that its pair is both old or both new.
    std::optional<BackupError> unexported;
    try {
        ExportJournal::recover(Folders::dataFolder());
    } catch (const BackupError& error) {
        unexported = error;
    } catch (const AppError&) {
    }
    // So is a save ended while putting its files in place, inside the
    // folders the restore left.
    QString unsaved;
    try {
        unsaved = StagedFiles::recoverAll({Folders::dataFolder(), Folders::documentsFolder()});
    } catch (const AppError&) {
    }
    LastingWindows windows = LastingWindows::create();
    if (unfinished)
        showError(nullptr, unfinished->formatted(tableText(TFormExportImport::texts(), unfinished->key())));
    if (unexported)
        showError(nullptr, unexported->formatted(tableText(TFormExportImport::texts(), unexported->key())));
    if (!unsaved.isEmpty())
        showError(nullptr, FileMessages::notWritten(unsaved));
    // Showing the start window asks for the start password; a refused
    // prompt ends the program before the event loop runs.
    windows.start->show();
    const int code = AppExit::terminated() ? AppExit::exitCode() : QApplication::exec();
    windows.destroy();
    // A restore's former folders may still be being deleted: the restarted
    // program is already up, this one ends once they are gone.
    BackupRestore::finishRemovals();
    return code;
}
