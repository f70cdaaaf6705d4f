/*
 * Blocks user input to the windows open at construction by installing itself as an
 * application-wide event filter, which sees events before their receivers. The constructor
 * snapshots the top-level windows as QPointers, so a window destroyed meanwhile compares as null.
 * eventFilter swallows an event only when isUserInput and blocks both agree.
 */
#include "widgets/UserInputBlock.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ToolTip:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

UserInputBlock::UserInputBlock() {
    for (QWidget* window : QApplication::topLevelWidgets())
        m_windows.append(window);
    qApp->installEventFilter(this);
}

UserInputBlock::~UserInputBlock() {
    // qApp may already be gone when the block outlives the application object.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool UserInputBlock::blocks(const QObject* receiver) const {
    // A menu's action is triggered by its shortcut, not through a widget.
    if (qobject_cast<const QAction*>(receiver))
        return true;
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget)
        return false;
    const QWidget* window = widget->window();
    for (const QPointer<QWidget>& blocked : m_windows)
        if (blocked == window)
            return true;
    return false;
}

bool UserInputBlock::eventFilter(QObject* watched, QEvent* event) {
    if (!isUserInput(event->type()) || !blocks(watched))
        return QObject::eventFilter(watched, event);
    // A close event arrives accepted, so filtering it without ignoring it would still let the
    // window close.
    if (event->type() == QEvent::Close)
        event->ignore();
    return true;
}
