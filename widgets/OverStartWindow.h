#pragma once

#include <QPointer>
#include <QWidget>

// A window centred over the start window when the program shows it. The
// application hands the start window over when it creates the window;
// without one the window is centred on the screen.
class OverStartWindow {
public:
    void setStartWindow(const QWidget* start) { m_startWindow = start; }

protected:
    const QWidget* startWindow() const { return m_startWindow; }

private:
    QPointer<const QWidget> m_startWindow;
};
