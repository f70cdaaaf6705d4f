#include "app/StartActions.h"

#include "app/OpenOwner.h"
#include "app/TFormAktualizace.h"
#include "app/TFormStart.h"
#include "common/WindowInstance.h"
#include "record/TFormHlavni.h"

// The windows behind the other actions come with their own work; until
// then those actions do nothing.
namespace StartActions {

void openStoredOwner(QWidget* start) {
    auto* form = qobject_cast<TFormStart*>(start);
    if (TFormHlavni* main = formHlavni(); form && main)
        OpenOwner::run(*form, *main);
}

void runUpdateCheck(QWidget* start) {
    WindowInstance<TFormAktualizace>::showModal(start);
}

void runBackupImport(QWidget*) {}

} // namespace StartActions
