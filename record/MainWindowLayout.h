#pragma once

#include <QList>

class FormControls;
class PageTabRows;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

// What the main window's Designer form cannot hold: text colours read
// against the desktop's palette, the fonts given in pixels, the heights
// that follow the application's line height, the tab rows over the pages,
// and the places the texts of a language decide.
class MainWindowLayout {
public:
    // Right after setupUi, on the controls of the window's form.
    MainWindowLayout(QWidget& window, const FormControls& form);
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
    // The controls a language moves.
    struct NamedControls {
        QWidget* ClientArea;
        QTabWidget* PageControl;
        QDateEdit* DatePickerSestaveno;
        QPushButton* BtnNastaveniSestaveni;
        QPushButton* BtnNastaveniSestaveniStorno;
        QPushButton* BtnNovyMajitel;
        QPushButton* BtnUvodniPanel;
    };
    const NamedControls m_form;
    PageTabRows* m_tabRows = nullptr;
    // A row of controls under a heading of bar-separated column titles.
    struct HeadingRow {
        QLabel* heading;
        QList<QWidget*> columns;
        QWidget* images; // the place of the status images that end the row
    };
    QList<HeadingRow> m_headingRows;
};
