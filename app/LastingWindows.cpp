#include "app/LastingWindows.h"

#include "app/TFormOsobniUdaje.h"
#include "app/TFormStart.h"
#include "common/AppWindows.h"

LastingWindows LastingWindows::create() {
    LastingWindows windows;
    windows.start = new TFormStart;
    AppWindows::setStart(windows.start);
    windows.personal = new TFormOsobniUdaje;
    AppWindows::setPersonal(windows.personal);
    return windows;
}

void LastingWindows::destroy() {
    delete main.data();
    delete personal.data();
    delete start.data();
}
