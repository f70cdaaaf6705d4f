#include "widgets/ReadableText.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <cmath>

namespace {

double channel(double value) {
    value /= 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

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

} // namespace

namespace ReadableText {

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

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

void makeDisabledTextReadable(QWidget* widget, const QColor& preferred) {
    QPalette palette = widget->palette();
    const QColor background = palette.color(QPalette::Disabled, backgroundRole(widget));
    QColor text = preferred;
    if (contrastRatio(text, background) < MinimumContrast)
        text = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
                   ? QColor(Qt::black)
                   : QColor(Qt::white);
    // Every text role, so a style that draws with another one reads as well.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, text);
    widget->setPalette(palette);
}

} // namespace ReadableText
