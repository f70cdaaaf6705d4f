#pragma once

class QWidget;

// Two of the windows that live for the whole run, the start window and the
// personal-data window, as the program created them. Windows
// are connected to each other only by the application's wiring
// (app/WindowWiring); these serve placing a window over the start window
// and showing the personal-data window.
namespace AppWindows {
QWidget* start();
QWidget* personal();
void setStart(QWidget* window);
void setPersonal(QWidget* window);
} // namespace AppWindows
