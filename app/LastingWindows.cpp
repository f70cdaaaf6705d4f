#include "app/LastingWindows.h"

#include "app/TFormOsobniUdaje.h"
#include "app/TFormStart.h"
#include "app/WindowWiring.h"
#include "record/TFormHlavni.h"
#include "widgets/AppWindows.h"

LastingWindows LastingWindows::create() {
    LastingWindows windows;
    windows.start = new TFormStart;
    AppWindows::setStart(windows.start);
    // The start window has fixed the language the main window's creation
    // speaks in.
    windows.main = new TFormHlavni;
    windows.personal = new TFormOsobniUdaje;
    AppWindows::setPersonal(windows.personal);
    WindowWiring::connectStartAndMain(*windows.start, *windows.main);
    WindowWiring::connectMainWindow(*windows.main);
    return windows;
}

void LastingWindows::destroy() {
    delete main.data();
    delete personal.data();
    delete start.data();
}
