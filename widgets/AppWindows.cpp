/*
 * QPointer globals make start() and personal() return null once the window they point to is
 * deleted.
 */
#include "widgets/AppWindows.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget> g_start, g_personal;
}

namespace AppWindows {
QWidget* start() {
    return g_start;
}
QWidget* personal() {
    return g_personal;
}
void setStart(QWidget* window) {
    g_start = window;
}
void setPersonal(QWidget* window) {
    g_personal = window;
}
} // namespace AppWindows
