#include "app/StartActions.h"

#include "app/OpenOwner.h"
#include "app/TFormExportImport.h"
#include "app/TFormStart.h"
#include "common/WindowInstance.h"
#include "record/TFormHlavni.h"

#include <QPushButton>

// The windows behind the other actions come with their own work; until
// then those actions do nothing.
namespace StartActions {

void openStoredOwner(QWidget* start) {
    auto* form = qobject_cast<TFormStart*>(start);
    if (TFormHlavni* main = formHlavni(); form && main)
        OpenOwner::run(*form, *main);
}

void runUpdateCheck(QWidget*) {}

void runBackupImport(QWidget* start) {
    using Instance = WindowInstance<TFormExportImport>;
    if (Instance::get())
        return; // a restore runs already
    struct Release {
        ~Release() { Instance::release(); }
    } release;
    TFormExportImport* window = Instance::create(start);
    window->show();
    window->BtnImportovat->click();
}

} // namespace StartActions
