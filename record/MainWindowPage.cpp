/*
 * Builds the main window's font at eleven pixels and gives it to each page at construction.
 */
#include "record/MainWindowPage.h"

QFont mainWindowFont() {
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    return tahoma;
}

MainWindowPage::MainWindowPage(QWidget* parent) : QWidget(parent) {
    setFont(mainWindowFont());
}
