#include "app/LastingWindows.h"

#include "app/AddModeLink.h"
#include "app/TFormOsobniUdaje.h"
#include "app/TFormStart.h"
#include "common/AppWindows.h"
#include "record/TFormHlavni.h"

LastingWindows LastingWindows::create() {
    LastingWindows windows;
    windows.start = new TFormStart;
    AppWindows::setStart(windows.start);
    auto* main = new TFormHlavni;
    windows.main = main;
    AppWindows::setMain(main);
    AddModeLink::connect(*windows.start, *main);
    windows.personal = new TFormOsobniUdaje;
    AppWindows::setPersonal(windows.personal);
    return windows;
}

void LastingWindows::destroy() {
    delete main.data();
    delete personal.data();
    delete start.data();
}
