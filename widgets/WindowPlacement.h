#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Where the program's windows appear when they are shown.
namespace WindowPlacement {

// Centres a window on the screen it is on.
inline void centreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// Centres a window over another one (the start window, the application's
// main form), whether that one is visible or not.
inline void centreOver(QWidget* window, const QWidget* over) {
    if (!over) {
        centreOnScreen(window);
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(over->frameGeometry().center());
    window->move(frame.topLeft());
}

} // namespace WindowPlacement
