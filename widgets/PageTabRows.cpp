/*
 * Draws a tab widget's tabs in rows that wrap at the widget's width and turns clicks into page
 * changes. arrange lays the tabs out left to right and starts a new row when a tab would pass the
 * width. heightForWidth uses it only to count rows, while layoutTabs keeps the rectangles in
 * m_rects and the count in m_rows. Painting, hit testing and hover all read m_rects, so the layout
 * is redone on each resize and on refresh().
 */
#include "widgets/PageTabRows.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>

namespace {
// Room on each side of a tab's text: a text 50 pixels wide gives a tab 68 wide.
constexpr int kPadding = 9;
}

PageTabRows::PageTabRows(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

PageTabRows::PageTabRows(QTabWidget* pages, QWidget* parent) : PageTabRows(parent) {
    setPages(pages);
}

void PageTabRows::setPages(QTabWidget* pages) {
    m_pages = pages;
    // The rows replace the tab widget's bar, so the bar is hidden.
    m_pages->tabBar()->hide();
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { update(); });
    refresh();
}

int PageTabRows::rowHeight() const {
    return fontMetrics().height() + 8;
}

void PageTabRows::refresh() {
    layoutTabs();
    updateGeometry();
    update();
}

QSize PageTabRows::sizeHint() const {
    return QSize(width() > 0 ? width() : 400, m_rows * rowHeight() + 2);
}

int PageTabRows::arrange(int width, QList<QRect>* rects) const {
    if (!m_pages)
        return 1;
    // Widths under 100 are taken as 100, so a widget not yet laid out still gets a usable row
    // count.
    const int available = qMax(width, 100);
    const QFontMetrics metrics(font());
    int x = 0;
    int row = 0;
    for (int i = 0; i < m_pages->count(); ++i) {
        // A hidden tab still gets an empty rectangle, so each rectangle's index stays the page's
        // index for tabAt and setCurrentIndex.
        if (!m_pages->isTabVisible(i)) {
            if (rects)
                rects->append(QRect());
            continue;
        }
        const int w = metrics.horizontalAdvance(m_pages->tabText(i)) + 2 * kPadding;
        // With a width of 200 and three tabs of 80, the third would end at 240 and starts row 1.
        // The x > 0 test puts a tab wider than the row alone on its own row instead of opening an
        // empty one.
        if (x > 0 && x + w > available) {
            x = 0;
            ++row;
        }
        if (rects)
            rects->append(QRect(x, 2 + row * rowHeight(), w, rowHeight()));
        x += w;
    }
    return row + 1;
}

int PageTabRows::heightForWidth(int width) const {
    return arrange(width, nullptr) * rowHeight() + 2;
}

void PageTabRows::layoutTabs() {
    m_rects.clear();
    m_rows = arrange(width(), &m_rects);
}

int PageTabRows::tabAt(const QPoint& point) const {
    for (int i = 0; i < m_rects.size(); ++i)
        if (!m_rects.at(i).isEmpty() && m_rects.at(i).contains(point))
            return i;
    return -1;
}

void PageTabRows::paintEvent(QPaintEvent*) {
    if (!m_pages)
        return;
    QStylePainter painter(this);
    const int current = m_pages->currentIndex();
    for (int i = 0; i < m_rects.size(); ++i) {
        if (m_rects.at(i).isEmpty())
            continue;
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        option.rect = m_rects.at(i);
        option.text = m_pages->tabText(i);
        // initFrom takes hover and focus from the whole widget; they are cleared so only the tab
        // under the mouse is drawn hovered.
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        option.state |= QStyle::State_Enabled;
        if (i == current)
            option.state |= QStyle::State_Selected;
        if (i == m_hover)
            option.state |= QStyle::State_MouseOver;
        option.position = QStyleOptionTab::Middle;
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(m_rects.at(i), Qt::AlignCenter | Qt::TextSingleLine, option.text);
    }
}

void PageTabRows::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (index >= 0 && event->button() == Qt::LeftButton)
        m_pages->setCurrentIndex(index);
}

void PageTabRows::mouseMoveEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (index != m_hover) {
        m_hover = index;
        update();
    }
}

void PageTabRows::leaveEvent(QEvent*) {
    m_hover = -1;
    update();
}

void PageTabRows::resizeEvent(QResizeEvent*) {
    const int rows = m_rows;
    layoutTabs();
    // The geometry is recomputed only when the row count changes, because only then does the
    // height change.
    if (rows != m_rows)
        updateGeometry();
}
