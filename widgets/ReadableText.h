#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Text colours that stay readable on whatever palette the desktop gives:
// the program's own colours where they stand out from the background, a
// lighter or darker shade of them where they do not.
namespace ReadableText {

// The WCAG contrast ratio of two colours, from 1 (none) to 21.
double contrastRatio(const QColor& a, const QColor& b);

// The least contrast of normal-sized text (WCAG AA).
inline constexpr double MinimumContrast = 4.5;

// The palette role behind a widget's text and its background, as the
// widget draws them: an edit field's text on its base, a list or button
// caption on the button face, a check box caption on the window.
QPalette::ColorRole textRole(const QWidget* widget);
QPalette::ColorRole backgroundRole(const QWidget* widget);

// The preferred colour when it reads well on the background; otherwise the
// nearest shade of it (same hue, lighter on a dark background, darker on a
// light one) that does.
QColor readableOn(const QColor& preferred, const QColor& background);

// Gives the widget's text the preferred colours, each made readable on the
// background it is drawn on: enabled for the active and inactive states,
// disabled for the disabled one (an invalid colour keeps the palette's own,
// made readable), against the palette the widget has now.
void setTextColours(QWidget* widget, const QColor& enabled, const QColor& disabled);

// Only the disabled text, as above; the enabled colours stay the palette's.
inline void makeDisabledTextReadable(QWidget* widget, const QColor& preferred) {
    setTextColours(widget, QColor(), preferred);
}

// Only the enabled text, as above; a disabled control keeps the style's own
// disabled text, so it still looks disabled.
void setEnabledTextColour(QWidget* widget, const QColor& colour);

} // namespace ReadableText
