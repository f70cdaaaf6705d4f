#pragma once

#include <QPointer>

class QWidget;

// The one instance reference of a window class, shared by every place that
// creates a window of that class. It is empty while no instance exists, so
// at most one window of the class exists at a time. Window needs a
// constructor taking its owner and exec() (a QDialog).
template <class Window> class WindowInstance {
public:
    // The instance, or nullptr.
    static Window* get() { return reference(); }

    // Creates the window owned by owner and stores it, only while the
    // reference is empty; returns the instance either way.
    static Window* create(QWidget* owner) {
        if (!reference())
            reference() = new Window(owner);
        return reference();
    }

    // Frees the instance, if any, and clears the reference.
    static void release() {
        delete reference().data();
        reference().clear();
    }

    // Creates the window (only while none exists), shows it modally and
    // frees it when it closes.
    static void showModal(QWidget* owner) {
        struct Release {
            ~Release() { WindowInstance::release(); }
        } release;
        create(owner)->exec();
    }

private:
    static QPointer<Window>& reference() {
        static QPointer<Window> instance;
        return instance;
    }
};
