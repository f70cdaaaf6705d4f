/*
 * A label showing a one-line caption split by bars into parts, which can shift every part after
 * the first bar to the right, and a function that places a row of widgets under such a heading.
 * partStarts measures each part's start from the caption's font. paintEvent and
 * alignColumnsToHeading both use it, so drawn text and placed columns agree. The layout calls
 * setWidening(0), aligns, measures spare room, sets the widening and aligns again.
 */
#include "record/ColumnHeading.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

ColumnHeadingLabel::ColumnHeadingLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

// Negative widths clamp to 0; an unchanged value returns early, saving a relayout and repaint.
void ColumnHeadingLabel::setWidening(int pixels) {
    pixels = qMax(0, pixels);
    if (pixels == m_widening)
        return;
    m_widening = pixels;
    // Both size hints grow by the widening, so the layout must be told they changed.
    updateGeometry();
    update();
}

QList<int> ColumnHeadingLabel::partStarts() const {
    const QString caption = text();
    const QFontMetrics metrics(font());
    const int left = contentsRect().left();
    QList<int> starts{left};
    // Example: contents left 2, "Size:" 30 pixels wide, widening 10, caption "Size:|Speed:" gives
    // starts {2, 42}.
    for (int i = 0; i < caption.size(); ++i)
        if (caption.at(i) == QLatin1Char('|'))
            starts.append(left + metrics.horizontalAdvance(caption.left(i)) + m_widening);
    return starts;
}

QSize ColumnHeadingLabel::sizeHint() const {
    return QLabel::sizeHint() + QSize(m_widening, 0);
}

QSize ColumnHeadingLabel::minimumSizeHint() const {
    return QLabel::minimumSizeHint() + QSize(m_widening, 0);
}

void ColumnHeadingLabel::paintEvent(QPaintEvent* event) {
    const QString caption = text();
    const int bar = caption.indexOf(QLatin1Char('|'));
    // Without widening or a bar the plain label drawing already matches partStarts.
    if (m_widening == 0 || bar < 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    const QStyle* s = style();
    s->drawItemText(&painter, area, flags, palette(), isEnabled(), caption.left(bar), foregroundRole());
    const QRect rest = area.adjusted(partStarts().at(1) - area.left(), 0, 0, 0);
    // caption.mid(bar) keeps the bar, so it is drawn at the second part's start.
    s->drawItemText(&painter, rest, flags, palette(), isEnabled(), caption.mid(bar), foregroundRole());
}

void alignColumnsToHeading(const QLabel* heading, const QList<QWidget*>& columns, int gap) {
    if (columns.isEmpty())
        return;
    QList<int> starts;
    // Starts become parent coordinates by adding the heading's x, matching the columns' geometry.
    if (const auto* parts = qobject_cast<const ColumnHeadingLabel*>(heading)) {
        for (int x : parts->partStarts())
            starts.append(heading->x() + x);
    } else {
        const QString text = heading->text();
        const QFontMetrics metrics(heading->font());
        const int left = heading->x() + heading->contentsRect().left();
        starts.append(left);
        for (int i = 0; i < text.size(); ++i)
            if (text.at(i) == QLatin1Char('|'))
                starts.append(left + metrics.horizontalAdvance(text.left(i)));
    }
    while (starts.size() > columns.size())
        starts.removeLast();
    // Headings with fewer bars than columns place the rest one after another.
    while (starts.size() < columns.size())
        starts.append(starts.last() + columns.at(starts.size() - 1)->width() + gap);
    for (int i = 0; i < columns.size(); ++i) {
        QWidget* column = columns.at(i);
        // Example: starts {10, 80}, gap 3 gives the first column 67 pixels; a narrower result is
        // raised to 24.
        const int width =
            i + 1 < columns.size() ? qMax(24, starts.at(i + 1) - starts.at(i) - gap) : column->width();
        column->setGeometry(starts.at(i), column->y(), width, column->height());
    }
}
