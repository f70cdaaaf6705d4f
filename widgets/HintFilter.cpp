/*
 * The filter exists only while hints are off; its presence alone is the state that enabled()
 * reports.
 */
#include "widgets/HintFilter.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>

namespace {

class HintFilter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

HintFilter* g_filter = nullptr;

} // namespace

namespace Hints {

void setEnabled(bool enabled) {
    // Repeating the current setting does nothing, so the filter is never installed twice or
    // deleted twice.
    if (enabled && g_filter) {
        qApp->removeEventFilter(g_filter);
        delete g_filter;
        g_filter = nullptr;
    } else if (!enabled && !g_filter) {
        g_filter = new HintFilter;
        qApp->installEventFilter(g_filter);
        // Hides a tip that is already showing, since the filter only stops new ones.
        QToolTip::hideText();
    }
}

bool enabled() {
    return g_filter == nullptr;
}

} // namespace Hints
