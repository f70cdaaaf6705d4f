#include "common/AppExit.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {
bool g_terminated = false;
int g_code = 0;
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
            app, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
    }
}

bool terminated() {
    return g_terminated;
}
int exitCode() {
    return g_code;
}
void reset() {
    g_terminated = false;
    g_code = 0;
}

} // namespace AppExit
