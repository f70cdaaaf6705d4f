#pragma once

class QWidget;

// What the start window starts that is built with other windows: each is
// one small function here, called where the start window or the wiring
// needs it.
namespace StartActions {

// The update check at program start: creates the update window owned by the
// start window, shows it modally and destroys it.
void runUpdateCheck(QWidget* start);

// Restoring a backup: creates the backup window owned by the start window,
// shows it (not through exec(); it blocks the other windows while it
// exists) and starts its restore, then returns; the window is destroyed
// once it tells that the import has ended.
void runBackupImport(QWidget* start);

} // namespace StartActions
