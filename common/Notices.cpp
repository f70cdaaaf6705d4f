#include "common/Notices.h"

#include <QtGlobal>

namespace {
// Constant-initialised, so a sink installed during static initialisation
// is never overwritten.
Notices::Sink g_sink = nullptr;
} // namespace

namespace Notices {

Sink setSink(Sink sink) {
    const Sink previous = g_sink;
    g_sink = sink;
    return previous;
}

void warn(const QString& title, const QString& text) {
    if (g_sink)
        g_sink(title, text);
    else
        qWarning("%s: %s", qUtf8Printable(title), qUtf8Printable(text));
}

} // namespace Notices
