/*
 * Supports contrast tests. darkPalette() gives a fixed dark palette. AppliedLook switches the
 * application's style and palette and restores the earlier ones when destroyed. drawnColours()
 * picks the text and background colours a widget paints with. strongestContrast() scans an image
 * area for the pixel that stands out most from a background.
 */
#include "support/Contrast.h"

#include "widgets/ReadableText.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

QPalette darkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xf0, 0xf0, 0xf0);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    // Alternate rows use the window colour rather than the darker base.
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
    p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Shadow, Qt::black);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x6e, 0x6e, 0x6e));
    // Disabled inputs draw on the window colour, so they look set apart from enabled ones.
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    return p;
}

// The style is kept by name because QApplication::setStyle takes ownership and deletes the style
// it replaces; the destructor recreates it from the name.
AppliedLook::AppliedLook(const Look& look)
    : m_style(QApplication::style()->name()), m_palette(QApplication::palette()) {
    QApplication::setStyle(QStyleFactory::create(QLatin1String(look.style)));
    // The standard palette is read after setStyle, so it belongs to the newly applied style.
    QApplication::setPalette(look.dark ? darkPalette() : QApplication::style()->standardPalette());
}

AppliedLook::~AppliedLook() {
    QApplication::setStyle(QStyleFactory::create(m_style));
    QApplication::setPalette(m_palette);
}

QPair<QColor, QColor> drawnColours(const QWidget* widget, QPalette::ColorGroup group) {
    const QPalette& p = widget->palette();
    // Editors and scroll areas paint Text on Base, combos and buttons paint ButtonText on Button,
    // and every other widget uses WindowText on Window.
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget))
        return {p.color(group, QPalette::Text), p.color(group, QPalette::Base)};
    if (qobject_cast<const QComboBox*>(widget) || qobject_cast<const QPushButton*>(widget))
        return {p.color(group, QPalette::ButtonText), p.color(group, QPalette::Button)};
    return {p.color(group, QPalette::WindowText), p.color(group, QPalette::Window)};
}

double strongestContrast(const QImage& image, const QRect& area, const QColor& background) {
    // 1 is the lowest possible ratio (identical colours), so an area with no pixels returns 1.
    double best = 1;
    // Clipping keeps pixelColor() from being asked about points outside the image.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = qMax(best, ReadableText::contrastRatio(image.pixelColor(x, y), background));
    return best;
}
