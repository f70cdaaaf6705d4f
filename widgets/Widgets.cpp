/*
 * Two window helpers: focusNextControl walks the focus chain to the next tab-reachable control of
 * the same window, and setBold toggles a widget's font weight.
 */
#include "widgets/Widgets.h"

#include <QWidget>

void focusNextControl(QWidget* window) {
    // The window's own focus widget, also while another window is active.
    QWidget* current = window->focusWidget();
    if (!current)
        current = window;
    // The loop stops when it comes back to the starting widget, so with no eligible control the
    // focus stays where it was.
    for (QWidget* next = current->nextInFocusChain(); next && next != current;
         next = next->nextInFocusChain()) {
        if (next != window && next->window() == window && (next->focusPolicy() & Qt::TabFocus) &&
            next->isEnabled() && next->isVisibleTo(window) && !next->focusProxy()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void setBold(QWidget* widget, bool bold) {
    if (!widget)
        return;
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}
