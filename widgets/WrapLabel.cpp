/*
 * Draws its plain text itself so that it can add Qt::TextWrapAnywhere whenever a single word is
 * wider than the text area. flagsFor decides that, and both paintEvent and heightForWidth use it,
 * so the measured height matches what is drawn.
 */
#include "widgets/WrapLabel.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

WrapLabel::WrapLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

int WrapLabel::flagsFor(int textWidth) const {
    int flags = int(alignment()) | Qt::TextWordWrap;
    const QFontMetrics metrics(font());
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& word : text().split(blanks, Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > textWidth)
            return flags | Qt::TextWrapAnywhere;
    return flags;
}

int WrapLabel::textFlags() const {
    return flagsFor(contentsRect().width());
}

int WrapLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    // At least 1 pixel, so margins wider than the label still give a positive width; the 100000
    // height only leaves room for any amount of text.
    const int textWidth = qMax(1, width - margins.left() - margins.right());
    const QRect needed =
        QFontMetrics(font()).boundingRect(QRect(0, 0, textWidth, 100000), flagsFor(textWidth), text());
    return needed.height() + margins.top() + margins.bottom();
}

void WrapLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), textFlags(), palette(), isEnabled(), text(),
                          foregroundRole());
}
