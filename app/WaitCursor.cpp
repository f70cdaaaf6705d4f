#include "app/WaitCursor.h"

#include "common/WriterLock.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace WaitCursor {

void install() {
    WriterLock::setWaitObserver([](bool waiting) {
        if (!qApp)
            return;
        const auto show = [waiting] {
            if (waiting)
                QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            else
                QGuiApplication::restoreOverrideCursor();
        };
        // The observer is told on the waiting thread (a backup job waits on
        // its own); only the GUI thread may set the cursor, in the order told.
        if (QThread::currentThread() == qApp->thread())
            show();
        else
            QMetaObject::invokeMethod(qApp, show, Qt::QueuedConnection);
    });
}

} // namespace WaitCursor
