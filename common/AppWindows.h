#pragma once

class QWidget;

// The three windows that live for the whole run, as the other windows reach
// them: the start window, the main window and the personal-data window.
// Windows meet through these instances and their named controls.
namespace AppWindows {
QWidget* start();
QWidget* main();
QWidget* personal();
void setStart(QWidget* window);
void setMain(QWidget* window);
void setPersonal(QWidget* window);
} // namespace AppWindows
