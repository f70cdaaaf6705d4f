#include "app/StartActions.h"

// The windows behind these actions come with their own work; until then
// the actions do nothing.
namespace StartActions {

void openStoredOwner(QWidget*) {}

void runUpdateCheck(QWidget*) {}

void runBackupImport(QWidget*) {}

} // namespace StartActions
