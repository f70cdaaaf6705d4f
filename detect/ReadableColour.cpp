#include "detect/ReadableColour.h"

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

} // namespace

namespace detect::ReadableColour {

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor readableOn(const QColor& preferred, const QColor& background) {
    if (contrastRatio(preferred, background) >= MinimumContrast)
        return preferred;
    // Lighter text stands out more from a background darker than mid grey.
    const bool lighten = contrastRatio(Qt::white, background) > contrastRatio(Qt::black, background);
    const QColor hsl = preferred.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    for (int step = 1; step <= 50; ++step) {
        const float lightness = lighten ? hsl.lightnessF() + (1.0f - hsl.lightnessF()) * float(step) / 50.0f
                                        : hsl.lightnessF() * (1.0f - float(step) / 50.0f);
        const QColor shade = QColor::fromHslF(hue, saturation, lightness).toRgb();
        if (contrastRatio(shade, background) >= MinimumContrast)
            return shade;
    }
    return lighten ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace detect::ReadableColour
