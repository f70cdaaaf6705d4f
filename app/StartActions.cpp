#include "app/StartActions.h"

#include "app/TFormAktualizace.h"
#include "app/TFormExportImport.h"
#include "widgets/WindowInstance.h"

// What the start window starts that lives in other windows.
namespace StartActions {

void runUpdateCheck(QWidget* start) {
    WindowInstance<TFormAktualizace>::showModalWith(
        [start](TFormAktualizace& window) { window.setStartWindow(start); }, start);
}

void runBackupImport(QWidget* start) {
    using Instance = WindowInstance<TFormExportImport>;
    if (Instance::get())
        return; // a restore runs already
    TFormExportImport* window = Instance::create(start);
    // The restore runs off this thread while the window answers events:
    // nothing else of the program may be used meanwhile.
    window->setWindowModality(Qt::ApplicationModal);
    // Freed once the flow has ended, after the window's signal has returned.
    QObject::connect(
        window, &TFormExportImport::importEnded, window, [] { Instance::release(); }, Qt::QueuedConnection);
    window->show();
    window->startRestore();
}

} // namespace StartActions
