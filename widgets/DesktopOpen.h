#pragma once

#include "common/TextTable.h"

#include <QString>
#include <QUrl>

class QWidget;

// Pages, mail links, help and text files handed to the desktop shell. When
// the desktop cannot open one (no launcher, no browser or viewer, no such
// file), the user is told what is missing instead of nothing happening.
namespace DesktopOpen {

// The message texts (section Dialogs), "%1" the page or file.
TextTable texts();

// Opens a web page or mail link. False, after a warning, when the desktop
// could not open it.
bool openUrl(QWidget* parent, const QUrl& url);
// Opens a help file in the desktop's viewer for it. False, after a warning,
// when the file is missing or no viewer opened it.
bool openHelp(QWidget* parent, const QString& path);
// Opens a file in the desktop's program for it (a text file in the editor).
// False, after a warning, when it could not be opened.
bool openFile(QWidget* parent, const QString& path);

} // namespace DesktopOpen
