#include "widgets/AppWindows.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget> g_start, g_main, g_personal;
}

namespace AppWindows {
QWidget* start() {
    return g_start;
}
QWidget* main() {
    return g_main;
}
QWidget* personal() {
    return g_personal;
}
void setStart(QWidget* window) {
    g_start = window;
}
void setMain(QWidget* window) {
    g_main = window;
}
void setPersonal(QWidget* window) {
    g_personal = window;
}
} // namespace AppWindows
