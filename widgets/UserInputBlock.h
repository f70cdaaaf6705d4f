#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// While it lives, the user's keys, mouse, wheel, touch and shortcuts reach
// none of the windows that were open when it began, and closing one of them
// is refused: as while a long step ran on the windows' thread, except that
// the event loop runs on, so the windows stay painted and timers and queued
// calls run. A window opened meanwhile (a message box) takes input as usual.
class UserInputBlock : public QObject {
public:
    UserInputBlock();
    ~UserInputBlock() override;
    UserInputBlock(const UserInputBlock&) = delete;
    UserInputBlock& operator=(const UserInputBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool blocks(const QObject* receiver) const;

    QList<QPointer<QWidget>> m_windows;
};
