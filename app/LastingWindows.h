#pragma once

#include <QPointer>

class TFormHlavni;
class TFormOsobniUdaje;
class TFormStart;

// The three windows that live for the whole run, created at program start
// in this order: the start window (which fixes the data folder and the
// current language), the main window, the personal-data window.
struct LastingWindows {
    QPointer<TFormStart> start;
    QPointer<TFormHlavni> main;
    QPointer<TFormOsobniUdaje> personal;

    static LastingWindows create();
    // Deletes what is left of them, the main window first.
    void destroy();
};
