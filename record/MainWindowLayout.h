#pragma once

#include <QList>

namespace Ui {
class TFormHlavni;
}
class PageTabRows;
class QLabel;
class QWidget;

// What the main window's Designer form cannot hold: text colours read
// against the desktop's palette, the fonts given in pixels, the heights
// that follow the application's line height, the tab rows over the pages,
// and the places the texts of a language decide.
class MainWindowLayout {
public:
    // Right after setupUi, on the form of the window.
    MainWindowLayout(QWidget& window, Ui::TFormHlavni& form);
    MainWindowLayout(const MainWindowLayout&) = delete;
    MainWindowLayout& operator=(const MainWindowLayout&) = delete;

    // After every change of the texts: the controls a language moves or
    // resizes, each by its caption's width (the one place that does so):
    // the tab rows and the pages under them, the columns of every heading
    // row and the status images at its end, the build date's buttons, and
    // the two command buttons at the right margin.
    void fitTexts();

private:
    void alignHeadingRows();
    void layoutBuildDate();
    void layoutCommandButtons();

    QWidget& m_window;
    Ui::TFormHlavni& m_form;
    PageTabRows* m_tabRows = nullptr;
    // A row of controls under a heading of bar-separated column titles.
    struct HeadingRow {
        QLabel* heading;
        QList<QWidget*> columns;
        QWidget* images; // the place of the status images that end the row
    };
    QList<HeadingRow> m_headingRows;
};
