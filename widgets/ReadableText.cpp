/*
 * Picks text colours that keep a minimum contrast against the background a widget draws them on.
 * The public setters hand their colours to apply. apply asks textRole and backgroundRole which
 * palette roles the widget uses. Where no colour is given, it falls back to the application
 * palette's text. It then passes each state's colour through readableOn, which measures with
 * contrastRatio, built on the luminance helpers.
 */
#include "widgets/ReadableText.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <cmath>

namespace {

// Linearises one 0–255 sRGB channel for relative luminance: 255 gives 1.0, and 10 gives 0.0392 /
// 12.92 ≈ 0.0030.
double channel(double value) {
    value /= 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Relative luminance runs from 0 for black to 1 for white; the three weights sum to 1.
double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

bool isEditField(const QWidget* widget) {
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget);
}

bool isCaptionOnWindow(const QWidget* widget) {
    return qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget) ||
           !qobject_cast<const QAbstractButton*>(widget);
}

// Sets the text roles of one state; every text role, so a style that draws
// with another one reads as well.
void setGroup(QPalette& palette, QPalette::ColorGroup group, const QColor& colour) {
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(group, role, colour);
}

void apply(QWidget* widget, const QColor& enabled, const QColor& disabled, bool disabledToo) {
    // The palette's own text colours as the desktop gives them now; the
    // backgrounds are never set here, so the widget's are the desktop's.
    const QPalette desktop = QApplication::palette(widget);
    const QPalette::ColorRole background = ReadableText::backgroundRole(widget);
    const QPalette::ColorRole text = ReadableText::textRole(widget);
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (group == QPalette::Disabled && !disabledToo)
            continue;
        const QColor wanted = group == QPalette::Disabled ? disabled : enabled;
        // An invalid colour keeps the desktop's text colour for that state, still made readable
        // against the widget's current background.
        const QColor own = wanted.isValid() ? wanted : desktop.color(group, text);
        setGroup(palette, group, ReadableText::readableOn(own, palette.color(group, background)));
    }
    widget->setPalette(palette);
}

} // namespace

namespace ReadableText {

// White on black gives (1 + 0.05) / (0 + 0.05) = 21; two equal colours give 1.
double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// An editable combo box counts as an edit field. A non-editable one, like push-style buttons,
// draws its text on the button face.
QPalette::ColorRole textRole(const QWidget* widget) {
    if (isEditField(widget))
        return QPalette::Text;
    if (qobject_cast<const QComboBox*>(widget) || !isCaptionOnWindow(widget))
        return QPalette::ButtonText;
    return QPalette::WindowText;
}

QPalette::ColorRole backgroundRole(const QWidget* widget) {
    if (isEditField(widget))
        return QPalette::Base;
    if (qobject_cast<const QComboBox*>(widget) || !isCaptionOnWindow(widget))
        return QPalette::Button;
    return QPalette::Window;
}

QColor readableOn(const QColor& preferred, const QColor& background) {
    if (contrastRatio(preferred, background) >= MinimumContrast)
        return preferred;
    // Lighter text stands out more from a background darker than mid grey.
    const bool lighten = contrastRatio(Qt::white, background) > contrastRatio(Qt::black, background);
    const QColor hsl = preferred.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    // Steps the HSL lightness in 50 equal parts towards white or black, keeping hue and
    // saturation, and returns the first shade that passes; lightening from 0.4 tries 0.412, 0.424
    // and so on up to 1.0.
    for (int step = 1; step <= 50; ++step) {
        const float lightness = lighten ? hsl.lightnessF() + (1.0f - hsl.lightnessF()) * float(step) / 50.0f
                                        : hsl.lightnessF() * (1.0f - float(step) / 50.0f);
        const QColor shade = QColor::fromHslF(hue, saturation, lightness).toRgb();
        if (contrastRatio(shade, background) >= MinimumContrast)
            return shade;
    }
    // Reached only when no step passed; it gives the end point of the chosen direction.
    return lighten ? QColor(Qt::white) : QColor(Qt::black);
}

void setTextColours(QWidget* widget, const QColor& enabled, const QColor& disabled) {
    apply(widget, enabled, disabled, true);
}

void setEnabledTextColour(QWidget* widget, const QColor& colour) {
    apply(widget, colour, QColor(), false);
}

} // namespace ReadableText
