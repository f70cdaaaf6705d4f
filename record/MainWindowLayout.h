#pragma once

#include <QList>
#include <QRect>

class FormControls;
class PageTabRows;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

// What the main window's Designer form cannot hold: text colours read
// against the desktop's palette, the fonts given in pixels, the heights
// that follow the application's line height (and the printer's row, which
// lies under the monitor's two lines), and the places the texts of a
// language decide. The form holds every control where it stands in Czech,
// and the least width of each control a language widens.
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
        QTabWidget* PageControl;
        QDateEdit* DatePickerSestaveno;
        QPushButton* BtnNastaveniSestaveni;
        QPushButton* BtnNastaveniSestaveniStorno;
        QPushButton* BtnNovyMajitel;
        QPushButton* BtnUvodniPanel;
    };
    const NamedControls m_form;
    PageTabRows* m_tabRows = nullptr;
    // Where the form puts the tab rows and the pages under them together.
    QRect m_pagesArea;
    // The room between the build date's picker and its cancel button, and
    // the right edge of the two command buttons, as the form has them.
    int m_buildDateGap = 0;
    int m_commandsRight = 0;
    // A row of controls under a heading of bar-separated column titles.
    struct HeadingRow {
        QLabel* heading;
        QList<QWidget*> columns;
        QWidget* images; // the place of the status images that end the row
    };
    QList<HeadingRow> m_headingRows;
};
