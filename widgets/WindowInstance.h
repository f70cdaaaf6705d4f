#pragma once

#include <QPointer>

class QWidget;

// The one instance reference of a window class, shared by every place that
// creates a window of that class. It is empty while no instance exists, so
// at most one window of the class exists at a time. Window needs a
// constructor taking its owner (then any further arguments) and exec() (a
// QDialog).
template <class Window> class WindowInstance {
public:
    // The instance, or nullptr.
    static Window* get() { return reference(); }

    // Creates the window owned by owner and stores it, only while the
    // reference is empty; returns the instance either way.
    template <typename... Args> static Window* create(QWidget* owner, const Args&... args) {
        if (!reference())
            reference() = new Window(owner, args...);
        return reference();
    }

    // Frees the instance, if any, and clears the reference.
    static void release() {
        delete reference().data();
        reference().clear();
    }

    // Creates the window (only while none exists), shows it modally and
    // frees it when it closes.
    template <typename... Args> static void showModal(QWidget* owner, const Args&... args) {
        showModalWith([](Window&) {}, owner, args...);
    }

    // As showModal, with prepare(window) run between creating and showing
    // (where the application connects the window's signals).
    template <typename Prepare, typename... Args>
    static void showModalWith(const Prepare& prepare, QWidget* owner, const Args&... args) {
        struct Release {
            ~Release() { WindowInstance::release(); }
        } release;
        Window* window = create(owner, args...);
        prepare(*window);
        window->exec();
    }

private:
    static QPointer<Window>& reference() {
        static QPointer<Window> instance;
        return instance;
    }
};
