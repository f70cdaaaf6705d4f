#pragma once

#include <QFont>
#include <QString>

class QWidget;

// Small helpers every window uses.

// Moves the focus to the control after the focused one in the window's tab
// order: the next enabled, shown control that takes focus by Tab.
void focusNextControl(QWidget* window);

// Sets or clears the bold weight of a widget's font; a null widget is left.
void setBold(QWidget* widget, bool bold);

// The 11-pixel Tahoma of the smaller windows (the platform falls back to its
// default family where Tahoma is missing).
QFont tahomaFont(bool bold = false);

// Gives a new widget its objectName and returns it.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}
