#include "common/AppExit.h"
#include "common/QtTranslations.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tessaro"));
    installQtTranslations(currentLanguage());
    QLabel window(QStringLiteral("Tessaro"));
    window.show();
    if (AppExit::terminated())
        return AppExit::exitCode();
    return app.exec();
}
