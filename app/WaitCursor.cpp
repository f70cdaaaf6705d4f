#include "app/WaitCursor.h"

#include "common/WriterLock.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace WaitCursor {

void install() {
    WriterLock::setWaitObserver([](bool waiting) {
        // The observer is told on the waiting thread; only the GUI thread
        // may set the cursor.
        if (!qApp || QThread::currentThread() != qApp->thread())
            return;
        if (waiting)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

} // namespace WaitCursor
