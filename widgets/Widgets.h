#pragma once

class QWidget;

// Small helpers every window uses.

// Moves the focus to the control after the focused one in the window's tab
// order: the next enabled, shown control that takes focus by Tab.
void focusNextControl(QWidget* window);

// Sets or clears the bold weight of a widget's font; a null widget is left.
void setBold(QWidget* widget, bool bold);
