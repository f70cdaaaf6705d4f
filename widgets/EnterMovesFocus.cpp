/*
 * An event filter turns Return or Enter into a move to the next control. The filter is a child of
 * the window, so it is deleted with the window. It watches the window and each widget that already
 * exists at install time.
 */
#include "widgets/EnterMovesFocus.h"

#include "widgets/Widgets.h"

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
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    focusNextControl(m_window);
    // Returning true consumes the key, so neither the control nor the default button gets it.
    return true;
}
