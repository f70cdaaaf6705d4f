#pragma once

#include <QFont>
#include <QWidget>

// The main window's font, in pixels, which a form cannot give.
QFont mainWindowFont();

// A page of the main window's tab widget. Its form makes each page without
// a parent and fills it before the tab widget takes it: made in the
// window's font, the page's controls are made in it too, and taking the
// page changes no control's font (a font change makes each of the drop-down
// lists build its popup at once).
class MainWindowPage : public QWidget {
    Q_OBJECT
public:
    explicit MainWindowPage(QWidget* parent = nullptr);
};
