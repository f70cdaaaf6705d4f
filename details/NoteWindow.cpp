/*
 * Whenever the program shows a note window, it refreshes the window's texts, centres it over
 * placedOver() and gives the focus to its first control.
 */
#include "details/NoteWindow.h"

#include "widgets/WindowPlacement.h"

#include <QShowEvent>

NoteWindow::NoteWindow(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void NoteWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    WindowPlacement::centreOver(this, placedOver());
    firstControl()->setFocus();
}
