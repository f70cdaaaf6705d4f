#pragma once

// Hands the main window the openers of the detail and tool windows; done
// once at start-up, before the main window is created (and by the tests
// that make a main window of their own).
void installWindowOpeners();
