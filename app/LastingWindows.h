#pragma once

#include <QPointer>

class TFormStart;
class TFormOsobniUdaje;
class QWidget;

// The three windows that live for the whole run, created at program start
// in this order: the start window (which fixes the data folder and the
// current language), the main window, the personal-data window.
struct LastingWindows {
    QPointer<TFormStart> start;
    QPointer<QWidget> main;
    QPointer<TFormOsobniUdaje> personal;

    static LastingWindows create();
    // Deletes what is left of them, the main window first.
    void destroy();
};
