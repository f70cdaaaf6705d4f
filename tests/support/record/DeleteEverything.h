#pragma once

#include "record/DeleteAllJob.h"
#include "support/Controls.h"

#include <QAction>
#include <QSignalSpy>

// Waits until the main window's deletion of everything has ended and the
// window has gone on (its questions answered from the script); returns at
// once when the command ended before deleting.
inline void waitForDeleteAll(QObject& main) {
    DeleteAllJob* job = main.findChild<DeleteAllJob*>();
    if (!job)
        return;
    // The window lets the job go once it has gone on.
    QSignalSpy gone(job, &QObject::destroyed);
    ASSERT_TRUE(gone.wait(120000)) << "the deletion did not end";
}

// "Smazat vše" from the main window's menu, to its end.
inline void deleteEverything(QObject& main) {
    control<QAction>(main, "Smazatve1")->trigger();
    waitForDeleteAll(main);
}
