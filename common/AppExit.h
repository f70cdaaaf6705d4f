#pragma once

// Ends the program: leaves the event loop when it runs, and makes it end at
// once when it has not started yet. No close question runs on this path.
namespace AppExit {
void terminate(int code = 0);
bool terminated();
int exitCode();
void reset(); // tests: also cancels an exit still queued
} // namespace AppExit
