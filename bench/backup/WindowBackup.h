#pragma once

// bench_backup window <base> <dataFolder> <documentsFolder>: the backup
// through the backup window, offscreen, its export button pressed with the
// save dialog answered base + ".tsa". Prints the time from the press to
// the handler's return and how often the gauges were painted meanwhile.
int windowBackup(int argc, char** argv);
