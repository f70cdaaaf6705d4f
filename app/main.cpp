#include "app/LastingWindows.h"
#include "app/StartWarmUp.h"
#include "app/TFormStart.h"
#include "app/WaitCursor.h"
#include "common/AppExit.h"
#include "common/FileSystem.h"
#include "common/Folders.h"
#include "core/backup/BackupRestore.h"
#include "core/start/StartRecovery.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <optional>

int main(int argc, char** argv) {
    // Before any thread or library makes a file: what Qt writes with its own
    // modes (its settings and their folder) is never writable by others.
    FileSystem::restrictUmask();
    BackupRestore::nameTimeZoneFile();
    StartWarmUp warmUp(StartWarmUp::networkPluginFolder());
    // The menus belong in their windows, whose sizes count them in; asking
    // the session bus for a global menu bar would also cost every start.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    warmUp.applicationReady();
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tessaro"));
    WaitCursor::install();
    // Nothing is made or deleted below a folder that is not a full path.
    if (const Status folders = Folders::check(); !folders) {
        showFailure(nullptr, folders.failure());
        return 1;
    }
    // What ended processes left half done is finished before anything reads
    // the folders; what cannot be finished is said once the language is known.
    const StartRecovery::Report recovered = StartRecovery::run();
    LastingWindows windows = LastingWindows::create();
    if (!recovered.removalKept.empty()) {
        QStringList lines{StartRecovery::removalKeptHeading()};
        for (const Failure& kept : recovered.removalKept)
            lines.append(kept.message());
        showError(nullptr, lines.join(QLatin1Char('\r')));
    }
    for (const Failure& failure : recovered.failures())
        showFailure(nullptr, failure);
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
