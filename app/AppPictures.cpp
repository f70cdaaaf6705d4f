/*
 * Draws the start-up windows' small pictures into transparent pixmaps with QPainter. There are
 * four 32-pixel button glyphs built from paths, lines and ellipses, a language flag built from XPM
 * image data, and a round coloured dot. Every picture starts from blank(), so only the drawn
 * shapes are opaque. glyph() picks one drawing helper through a switch and wraps the pixmap in an
 * icon. The helpers work in pixel coordinates of a 32 by 32 canvas.
 */
#include "app/AppPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <iterator>

namespace {

// Every drawing helper below places its shapes within 0 to 32 on both axes, so changing this size
// means scaling their coordinates too.
constexpr int kGlyphSize = 32;

QPixmap blank(int width, int height) {
    QPixmap pixmap(width, height);
    // A new QPixmap holds undefined content, so it is filled with transparency before anything is
    // drawn on it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawFolder(QPainter& p) {
    // Back of the folder with its tab, a sheet, then the open front.
    p.setPen(QPen(QColor(150, 105, 20), 1));
    p.setBrush(QColor(230, 180, 60));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(14, 11);
    back.lineTo(27, 11);
    back.lineTo(27, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawRect(QRectF(8, 5, 15, 15));
    p.setPen(QPen(QColor(90, 120, 180), 1));
    // The loop runs for y = 9, 12 and 15, which rules three lines across the white sheet.
    for (int y = 9; y <= 16; y += 3)
        p.drawLine(QPointF(11, y), QPointF(20, y));
    p.setPen(QPen(QColor(150, 105, 20), 1));
    p.setBrush(QColor(250, 205, 90));
    QPainterPath front;
    front.moveTo(1, 15);
    front.lineTo(25, 15);
    front.lineTo(30, 15);
    front.lineTo(27, 27);
    front.lineTo(3, 27);
    front.closeSubpath();
    p.drawPath(front);
}

// Draws a head and shoulders, then a green badge with a white plus sign at the lower right.
void drawPerson(QPainter& p) {
    p.setPen(QPen(QColor(30, 70, 140), 1));
    p.setBrush(QColor(70, 130, 210));
    p.drawEllipse(QRectF(9, 3, 11, 11));
    QPainterPath body;
    body.moveTo(3, 29);
    // Both control points sit at height 17, so the curve from (3,29) to (26,29) bulges upward into
    // rounded shoulders, and closeSubpath flattens the bottom.
    body.cubicTo(3, 17, 26, 17, 26, 29);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(QPen(QColor(20, 110, 30), 1));
    p.setBrush(QColor(50, 170, 60));
    p.drawEllipse(QRectF(18, 17, 13, 13));
    // Flat caps make the two 8-unit bars end exactly at their endpoints. The bars cross at (24.5,
    // 23.5), which is the badge's centre (18 + 6.5, 17 + 6.5).
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(24.5, 19.5), QPointF(24.5, 27.5));
    p.drawLine(QPointF(20.5, 23.5), QPointF(28.5, 23.5));
}

// Draws a tray with a notch in its rim and a downward arrow above it. The arrow's tip at (16,21)
// reaches into the notch, which spans y 19 to 23.
void drawImport(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(200, 200, 200));
    QPainterPath tray;
    tray.moveTo(2, 19);
    tray.lineTo(9, 19);
    tray.lineTo(11, 23);
    tray.lineTo(21, 23);
    tray.lineTo(23, 19);
    tray.lineTo(30, 19);
    tray.lineTo(30, 29);
    tray.lineTo(2, 29);
    tray.closeSubpath();
    p.drawPath(tray);
    p.setPen(QPen(QColor(20, 70, 150), 1));
    p.setBrush(QColor(50, 120, 220));
    QPainterPath arrow;
    arrow.moveTo(12, 2);
    arrow.lineTo(20, 2);
    arrow.lineTo(20, 11);
    arrow.lineTo(25, 11);
    arrow.lineTo(16, 21);
    arrow.lineTo(7, 11);
    arrow.lineTo(12, 11);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void drawExit(QPainter& p) {
    p.setPen(QPen(QColor(140, 20, 20), 1));
    p.setBrush(QColor(210, 45, 40));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Power symbol: an open ring with a bar through its gap.
    p.drawArc(QRectF(8.5, 9, 15, 15), 120 * 16, -240 * 16);
    p.drawLine(QPointF(16, 6.5), QPointF(16, 15));
}

} // namespace

namespace AppPictures {

QIcon glyph(Glyph which) {
    QPixmap pixmap = blank(kGlyphSize, kGlyphSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // There is no default branch, so a Glyph value not listed here yields a fully transparent
    // icon.
    switch (which) {
    case Glyph::SelectOwner:
        drawFolder(p);
        break;
    case Glyph::AddOwner:
        drawPerson(p);
        break;
    case Glyph::Import:
        drawImport(p);
        break;
    case Glyph::Exit:
        drawExit(p);
        break;
    }
    return QIcon(pixmap);
}

QIcon flag(Language language) {
    // flagImage gives XPM lines. An empty span means the language has no flag, and a null icon is
    // returned.
    const std::span<const char* const> image = flagImage(language);
    if (image.empty())
        return QIcon();
    return QIcon(QPixmap(image.data()));
}

QPixmap dot(const QColor& colour, int size) {
    QPixmap pixmap = blank(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // darker(160) divides the brightness by 1.6, which gives the dot a slightly darker rim of the
    // same hue.
    p.setPen(colour.darker(160));
    p.setBrush(colour);
    // The half-pixel inset keeps the 1-pixel antialiased outline inside the pixmap. For size 12,
    // the ellipse runs from 0.5 to 11.5.
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    return pixmap;
}

} // namespace AppPictures
