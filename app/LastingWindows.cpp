#include "app/LastingWindows.h"

#include "app/TFormOsobniUdaje.h"
#include "app/TFormStart.h"
#include "app/WindowWiring.h"
#include "record/TFormHlavni.h"
#include "widgets/KeyRepeatFilter.h"

LastingWindows LastingWindows::create() {
    // The start window's buttons open the main window on a key press: a
    // held Enter must not go on there.
    KeyRepeatFilter::install();
    LastingWindows windows;
    windows.start = new TFormStart;
    // The start window has fixed the language the main window's creation
    // speaks in.
    windows.main = new TFormHlavni;
    windows.personal = new TFormOsobniUdaje;
    windows.personal->setStartWindow(windows.start);
    WindowWiring::connectStartAndMain(*windows.start, *windows.main);
    WindowWiring::connectMainWindow(*windows.main, windows.start);
    WindowWiring::connectPersonalData(*windows.main, *windows.personal);
    return windows;
}

void LastingWindows::destroy() {
    delete main.data();
    delete personal.data();
    delete start.data();
}
