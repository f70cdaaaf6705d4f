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
// shows it without making it modal, starts its restore (the whole restore
// runs in that call) and destroys it.
void runBackupImport(QWidget* start);

} // namespace StartActions
