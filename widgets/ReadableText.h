#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Text that stays readable where the platform style would grey it out.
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

// Gives the widget's disabled text the preferred colour, or black or white
// where that colour would not stand out enough from the disabled
// background. The enabled colours are left as they are.
void makeDisabledTextReadable(QWidget* widget, const QColor& preferred);

} // namespace ReadableText
