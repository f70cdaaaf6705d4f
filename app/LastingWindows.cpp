#include "app/LastingWindows.h"

#include "app/TFormOsobniUdaje.h"
#include "app/TFormStart.h"
#include "app/WindowOpeners.h"
#include "record/TFormHlavni.h"
#include "widgets/AppWindows.h"

LastingWindows LastingWindows::create() {
    LastingWindows windows;
    windows.start = new TFormStart;
    AppWindows::setStart(windows.start);
    installWindowOpeners();
    // The start window has fixed the language the main window's creation
    // speaks in, and it reaches the start window's buttons.
    windows.main = new TFormHlavni;
    AppWindows::setMain(windows.main);
    windows.personal = new TFormOsobniUdaje;
    AppWindows::setPersonal(windows.personal);
    return windows;
}

void LastingWindows::destroy() {
    delete main.data();
    delete personal.data();
    delete start.data();
}
