#pragma once

#include <QDialog>

// What the owner's note window and the slot note windows share: on each
// showing by the program the window's texts, its place and the focus on its
// first control. Each window's form holds its two bold heading lines over a
// memo of blue text wrapping at its width.
class NoteWindow : public QDialog {
    Q_OBJECT
protected:
    NoteWindow(QWidget* parent, Qt::WindowFlags flags);

    // The window's texts, read on each showing.
    virtual void FormShow() = 0;
    // The window the note window is centred over when shown.
    virtual const QWidget* placedOver() const = 0;
    // The control that takes the focus when the window is shown.
    virtual QWidget* firstControl() const = 0;

    void showEvent(QShowEvent* event) override;
};
