#pragma once

#include <QDialog>

class MemoText;
class QLabel;

// What the owner's note window and the slot note windows share: two bold
// heading lines over a memo of blue text wrapping at its width, and on each
// showing by the program the window's texts, its place and the focus on its
// first control.
class NoteWindow : public QDialog {
    Q_OBJECT
protected:
    NoteWindow(QWidget* parent, Qt::WindowFlags flags);

    // The shared controls; tests find them by object name.
    QLabel* Label1;
    QLabel* Label2;
    MemoText* MemoPoznamky;

    // Creates the headings and the memo at their places; the memo as high
    // as given, named memoName.
    void createNoteControls(const QString& memoName, int memoHeight);

    // The window's texts, read on each showing.
    virtual void FormShow() = 0;
    // The window the note window is centred over when shown.
    virtual const QWidget* placedOver() const = 0;
    // The control that takes the focus when the window is shown.
    virtual QWidget* firstControl() const = 0;

    void showEvent(QShowEvent* event) override;
};
