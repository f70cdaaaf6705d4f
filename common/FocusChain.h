#pragma once

#include <QString>

class QWidget;

// Moves the focus to the control after the focused one in the window's tab
// order: the next enabled, shown control that takes focus by Tab.
void focusNextControl(QWidget* window);

// Gives a new widget its objectName and returns it.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}
