#pragma once

#include "widgets/OverStartWindow.h"

#include <QDialog>

class QKeyEvent;

// The small tool windows the main window opens (oeminfo.ini, about, fee
// calculator): a fixed-size dialog with a title bar and no window buttons,
// centred over the start window each time the program shows it, closed by
// its BtnZavrit.
class ToolWindow : public QDialog, public OverStartWindow {
    Q_OBJECT
protected slots:
    void BtnZavritClick();

protected:
    explicit ToolWindow(QWidget* parent);

    // The window's own work on each showing by the program; the centring
    // follows, so it sees the size the window's texts gave it.
    virtual void FormShow() {}
    // Passes the events of the window and of every control it holds now
    // through eventFilter, its key presses to FormKeyDown before the
    // controls see them.
    void watchControls();
    // Enter or Return, with or without Shift or Ctrl, moves the focus to
    // the next control and never reaches a button. True swallows the key.
    virtual bool FormKeyDown(QObject* watched, QKeyEvent* event);
    static bool isEnter(const QKeyEvent* event);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_watching = false;
};
