#include "record/ColumnHeading.h"

#include <QFontMetrics>
#include <QLabel>

void alignColumnsToHeading(const QLabel* heading, const QList<QWidget*>& columns, int gap) {
    if (columns.isEmpty())
        return;
    const QString text = heading->text();
    const QFontMetrics metrics(heading->font());
    const int left = heading->x() + heading->contentsRect().left();
    QList<int> starts{left};
    for (int i = 0; i < text.size() && starts.size() < columns.size(); ++i)
        if (text.at(i) == QLatin1Char('|'))
            starts.append(left + metrics.horizontalAdvance(text.left(i)));
    // Headings with fewer bars than columns place the rest one after another.
    while (starts.size() < columns.size())
        starts.append(starts.last() + columns.at(starts.size() - 1)->width() + gap);
    for (int i = 0; i < columns.size(); ++i) {
        QWidget* column = columns.at(i);
        const int width =
            i + 1 < columns.size() ? qMax(24, starts.at(i + 1) - starts.at(i) - gap) : column->width();
        column->setGeometry(starts.at(i), column->y(), width, column->height());
    }
}
