#pragma once

class QWidget;

// The three windows that live for the whole run: the start window, the main
// window and the personal-data window, as the program created them. Windows
// are connected to each other only by the application's wiring
// (app/WindowWiring); these serve placing a window over the start window,
// telling the program's start from a return to the start window, showing
// the personal-data window and ending the program.
namespace AppWindows {
QWidget* start();
QWidget* main();
QWidget* personal();
void setStart(QWidget* window);
void setMain(QWidget* window);
void setPersonal(QWidget* window);
} // namespace AppWindows
