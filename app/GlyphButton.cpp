/*
 * Paints a push button whose icon sits centred above a word-wrapped caption. The style draws only
 * the bare frame; the icon, spacing and caption are then measured as one block and centred
 * vertically in the contents area, shifted while pressed.
 */
#include "app/GlyphButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int kSpacing = 4;
}

GlyphButton::GlyphButton(QWidget* parent) : QPushButton(parent) {
    setIconSize(QSize(32, 32));
}

void GlyphButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the frame and the focus; glyph and caption are ours.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    // Keep the caption clear of the frame; a long one wraps instead.
    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(4, 0, -4, 0);
    if (isDown())
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
    const QRect textBounds =
        fontMetrics().boundingRect(QRect(0, 0, area.width(), area.height()), flags, text());
    // Without an icon, no glyph space or spacing is reserved.
    const QSize glyphSize = icon().isNull() ? QSize(0, 0) : iconSize();
    // Example: a 32-pixel glyph, 4 spacing and a caption 30 high total 66; in an area 80 high the
    // block starts 7 below its top.
    const int total = glyphSize.height() + (glyphSize.isEmpty() ? 0 : kSpacing) + textBounds.height();
    // A block taller than the area starts at its top and overflows downwards.
    const int top = area.top() + qMax(0, (area.height() - total) / 2);
    if (!glyphSize.isEmpty()) {
        const QPixmap pixmap =
            icon().pixmap(glyphSize, devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
        painter.drawPixmap(area.center().x() - glyphSize.width() / 2 + 1, top, pixmap);
    }
    const QRect textRect(area.left(), top + glyphSize.height() + (glyphSize.isEmpty() ? 0 : kSpacing),
                         area.width(), textBounds.height());
    style()->drawItemText(&painter, textRect, flags, palette(), isEnabled(), text(), QPalette::ButtonText);
}
