/*
 * The base of the small tool dialogs. The constructor sets fixed-size title-bar flags, Close
 * rejects the dialog, and each showing by the program runs FormShow and then centres the window.
 * Once watchControls is called, Enter moves the focus instead of pressing a button.
 */
#include "app/ToolWindow.h"

#include "widgets/Widgets.h"
#include "widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QShowEvent>

ToolWindow::ToolWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {}

void ToolWindow::BtnZavritClick() {
    reject();
}

void ToolWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is
    // restored, and these skip the per-showing work and the centring.
    if (event->spontaneous())
        return;
    FormShow();
    WindowPlacement::centreOver(this, startWindow());
}

void ToolWindow::watchControls() {
    m_watching = true;
    installEventFilter(this);
    // Only the controls that exist at this moment are watched; any made later are not filtered.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool ToolWindow::isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool ToolWindow::FormKeyDown(QObject*, QKeyEvent* event) {
    if (!isEnter(event))
        return false;
    focusNextControl(this);
    return true;
}

bool ToolWindow::eventFilter(QObject* watched, QEvent* event) {
    // Until watchControls sets m_watching, every event passes straight to QDialog.
    if (m_watching && event->type() == QEvent::KeyPress &&
        FormKeyDown(watched, static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
