#pragma once

class QPushButton;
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
// A named button of the start window, or nullptr while there is none.
QPushButton* startButton(const char* name);
} // namespace AppWindows
