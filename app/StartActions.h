#pragma once

class QWidget;

// What the start window starts that is built with other windows: each is
// one small function here, called at the one place the start window needs it.
namespace StartActions {

// Selecting a stored owner (the open-owner dialog and loading the record).
void openStoredOwner(QWidget* start);

// The update check at program start: creates the update window owned by the
// start window, shows it modally and destroys it.
void runUpdateCheck(QWidget* start);

// Restoring a backup: creates the backup window owned by the start window,
// shows it without making it modal, clicks its import button (the whole
// restore runs in that click) and destroys it.
void runBackupImport(QWidget* start);

} // namespace StartActions
