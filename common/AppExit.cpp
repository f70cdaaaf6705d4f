#include "common/AppExit.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace {
bool g_terminated = false;
int g_code = 0;
// A queued exit from before the last reset() must not end a later loop.
unsigned g_generation = 0;
} // namespace

namespace AppExit {

void terminate(int code) {
    g_terminated = true;
    g_code = code;
    if (auto* app = QCoreApplication::instance()) {
        QCoreApplication::exit(code);
        // exit() does nothing before exec(); the queued call ends the loop
        // as soon as it starts.
        QMetaObject::invokeMethod(
            app,
            [code, generation = g_generation] {
                if (generation == g_generation)
                    QCoreApplication::exit(code);
            },
            Qt::QueuedConnection);
    }
}

bool terminated() {
    return g_terminated;
}
int exitCode() {
    return g_code;
}
void reset() {
    const bool wasTerminated = g_terminated;
    g_terminated = false;
    g_code = 0;
    ++g_generation;
    // exit() outside any loop marks the thread as quitting, so every later
    // loop (a modal window's too) would return at once; one pass through
    // exec() clears that mark.
    auto* app = QCoreApplication::instance();
    if (wasTerminated && app && QThread::currentThread()->loopLevel() == 0) {
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        QCoreApplication::exec();
    }
}

} // namespace AppExit
