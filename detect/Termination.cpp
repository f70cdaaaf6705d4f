#include "detect/Termination.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace detect::Termination {

namespace {
bool g_requested = false;
std::function<void()> g_action;
} // namespace

void request() {
    g_requested = true;
    if (g_action) {
        g_action();
        return;
    }
    // Queued, so it also ends a loop that starts later.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool requested() {
    return g_requested;
}

void reset(std::function<void()> action) {
    g_requested = false;
    g_action = std::move(action);
}

} // namespace detect::Termination
