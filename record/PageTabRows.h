#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

class QTabWidget;

// Tabs of a tab widget in several rows, each tab as wide as its text (rows
// are not stretched); the tab under the mouse is highlighted. The tab
// widget's own bar is hidden; its tab texts and current page stay the one
// source, so refresh() after changing a text.
class PageTabRows : public QWidget {
    Q_OBJECT
public:
    PageTabRows(QTabWidget* pages, QWidget* parent);
    void refresh();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The tab rectangles, in page order (exposed for tests).
    const QList<QRect>& tabRects() const { return m_rects; }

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

    QTabWidget* m_pages;
    QList<QRect> m_rects;
    int m_rows = 1;
    int m_hover = -1;
};
