/*
 * Paints a small desktop computer onto a transparent pixmap of the given size: a tower case, a
 * monitor on a stand and a keyboard. Every position and size is a fraction of the width or height,
 * so the picture scales to any size.
 */
#include "detect/ComputerPicture.h"

#include <QLinearGradient>
#include <QPainter>

namespace detect {

QPixmap computerPicture(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    // Tower case on the right.
    const QRectF tower(w * 0.64, h * 0.22, w * 0.30, h * 0.66);
    QLinearGradient towerShade(tower.topLeft(), tower.topRight());
    towerShade.setColorAt(0, QColor(220, 222, 228));
    towerShade.setColorAt(1, QColor(160, 164, 176));
    p.setPen(QPen(QColor(90, 94, 104), 1.5));
    p.setBrush(towerShade);
    p.drawRoundedRect(tower, 4, 4);
    p.setBrush(QColor(60, 64, 72));
    // Two bays whose tops sit at 8% and 18% of the tower height; each is 6% high, leaving a 4% gap
    // between them.
    for (int i = 0; i < 2; ++i) // optical drive bays
        p.drawRect(QRectF(tower.left() + tower.width() * 0.12,
                          tower.top() + tower.height() * (0.08 + 0.1 * i), tower.width() * 0.76,
                          tower.height() * 0.06));
    p.setBrush(QColor(60, 170, 80));
    p.drawEllipse(QPointF(tower.center().x(), tower.top() + tower.height() * 0.4), w * 0.025, w * 0.025);

    // Monitor with a blue screen and a stand.
    const QRectF monitor(w * 0.04, h * 0.22, w * 0.56, h * 0.46);
    p.setPen(QPen(QColor(70, 74, 84), 1.5));
    p.setBrush(QColor(200, 203, 210));
    p.drawRoundedRect(monitor, 5, 5);
    // The inset uses the width on all four sides, so on a 200 by 100 pixmap the screen is 7 pixels
    // in from each edge.
    const QRectF screen = monitor.adjusted(w * 0.035, w * 0.035, -w * 0.035, -w * 0.035);
    QLinearGradient glass(screen.topLeft(), screen.bottomRight());
    glass.setColorAt(0, QColor(120, 170, 230));
    glass.setColorAt(1, QColor(30, 70, 150));
    p.setBrush(glass);
    p.drawRect(screen);
    p.setBrush(QColor(150, 154, 164));
    // The neck hangs below the monitor's bottom edge for 8% of the height, and the base sits
    // directly below it.
    p.drawRect(QRectF(monitor.center().x() - w * 0.05, monitor.bottom(), w * 0.10, h * 0.08));
    p.drawRoundedRect(
        QRectF(monitor.center().x() - w * 0.16, monitor.bottom() + h * 0.08, w * 0.32, h * 0.04), 3, 3);

    // Keyboard in front.
    p.setBrush(QColor(215, 217, 222));
    p.drawRoundedRect(QRectF(w * 0.06, h * 0.80, w * 0.52, h * 0.08), 3, 3);
    return pixmap;
}

} // namespace detect
