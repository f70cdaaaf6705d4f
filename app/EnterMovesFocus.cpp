/*
 * Makes a plain Return or Enter move the focus within one window as Tab would, and consumes the
 * key. install() creates a single filter owned by the window and attaches it to the window and
 * every child existing then; widgets created later go unfiltered.
 */
#include "app/EnterMovesFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

EnterMovesFocus::EnterMovesFocus(QWidget* window) : QObject(window), m_window(window) {}

void EnterMovesFocus::install(QWidget* window) {
    auto* filter = new EnterMovesFocus(window);
    window->installEventFilter(filter);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(filter);
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier, which is ignored; any other modifier lets the key pass.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    QWidget* current = QApplication::focusWidget();
    if (!current || current->window() != m_window)
        current = m_window;
    // The next widget in the focus chain that takes focus by Tab.
    for (QWidget* next = current->nextInFocusChain(); next && next != current;
         next = next->nextInFocusChain()) {
        if (next->window() == m_window && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
            next->isVisibleTo(m_window) && !next->focusProxy()) {
            next->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    // Consumed even when no widget could take the focus.
    return true;
}
