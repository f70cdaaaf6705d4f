/*
 * Paints one small warranty-status disc into a pixmap filled with the given background colour: a
 * disc filled according to the status, then a thin outline a shade darker than the background.
 */
#include "record/StatusImages.h"

#include <QPainter>

namespace {
const QColor kGreen(0, 176, 0);
const QColor kRed(220, 0, 0);
} // namespace

QPixmap warrantyStatusPixmap(WarrantyStatus status, const QColor& background) {
    QPixmap pixmap(15, 15);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A 12-pixel disc starting at 1.5 leaves 1.5 pixels on each side of the 15-pixel image, room
    // for the one-pixel outline.
    const QRectF disc(1.5, 1.5, 12, 12);
    switch (status) {
    case WarrantyStatus::Valid:
        painter.setBrush(kGreen);
        painter.drawEllipse(disc);
        break;
    case WarrantyStatus::Expired:
        painter.setBrush(kRed);
        painter.drawEllipse(disc);
        break;
    case WarrantyStatus::LastDay:
        // Angles in 1/16 degree, counter-clockwise from three o'clock.
        for (int quarter = 0; quarter < 4; ++quarter) {
            // Quarters 0 (top right) and 2 (bottom left) green, 1 and 3 red.
            painter.setBrush(quarter % 2 == 0 ? kGreen : kRed);
            painter.drawPie(disc, quarter * 90 * 16, 90 * 16);
        }
        break;
    }
    painter.setPen(QPen(background.darker(160), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc);
    return pixmap;
}
