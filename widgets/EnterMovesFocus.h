#pragma once

#include <QObject>

class QWidget;

// Keyboard preview of a window: Enter or Return anywhere in it moves the
// focus to the next control in tab order instead of reaching the control
// or the window's default button.
class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    // Installs on the window and every widget in it at this moment.
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterMovesFocus(QWidget* window);
    QWidget* m_window;
};
