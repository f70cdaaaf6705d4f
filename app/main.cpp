#include "app/LastingWindows.h"
#include "app/TFormStart.h"
#include "common/AppExit.h"
#include "core/BackupRestore.h"

#include <QApplication>

int main(int argc, char** argv) {
    BackupRestore::nameTimeZoneFile();
    // The menus belong in their windows, whose sizes count them in; asking
    // the session bus for a global menu bar would also cost every start.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tessaro"));
    LastingWindows windows = LastingWindows::create();
    // Showing the start window asks for the start password; a refused
    // prompt ends the program before the event loop runs.
    windows.start->show();
    const int code = AppExit::terminated() ? AppExit::exitCode() : QApplication::exec();
    windows.destroy();
    return code;
}
