#pragma once

#include <QColor>

// Text colours that stay readable on whatever palette the desktop gives:
// TessaroDetect's own copy of the rule Tessaro draws its texts by.
namespace detect::ReadableColour {

// The WCAG contrast ratio of two colours, from 1 (none) to 21.
double contrastRatio(const QColor& a, const QColor& b);

// The least contrast of normal-sized text (WCAG AA).
inline constexpr double MinimumContrast = 4.5;

// The preferred colour when it reads well on the background; otherwise the
// nearest shade of it (same hue, lighter on a dark background, darker on a
// light one) that does.
QColor readableOn(const QColor& preferred, const QColor& background);

} // namespace detect::ReadableColour
