#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

class QTabWidget;

// Tabs of a tab widget in several rows, each tab as wide as its text (rows
// are not stretched); the tab under the mouse is highlighted. The tab
// widget's own bar is hidden; its tab texts, hidden tabs and current page
// stay the one source, so refresh() after changing a text or hiding a tab.
class PageTabRows : public QWidget {
    Q_OBJECT
public:
    // A form makes the rows first and hands them their tab widget after.
    explicit PageTabRows(QWidget* parent = nullptr);
    PageTabRows(QTabWidget* pages, QWidget* parent);
    // The tab widget whose tabs the rows show; once.
    void setPages(QTabWidget* pages);
    void refresh();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The tab rectangles, in page order; empty for a hidden tab (exposed
    // for tests).

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowHeight() const;
    int tabAt(const QPoint& point) const;
    void layoutTabs();
    // The tabs laid out in rows of the given width; returns the rows used.
    int arrange(int width, QList<QRect>* rects) const;

    QTabWidget* m_pages = nullptr;
    QList<QRect> m_rects;
    int m_rows = 1;
    int m_hover = -1;
};
