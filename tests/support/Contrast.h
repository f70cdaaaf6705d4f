#pragma once

#include <QColor>
#include <QPair>
#include <QPalette>
#include <QString>
#include <ostream>
#include <string>

class QWidget;
class QImage;
class QRect;

// Looks of the desktop the readability tests run their windows under: a
// style, with its own light palette or a dark one.
struct Look {
    const char* style;
    bool dark;
};

// Qt's two built-in styles, each light and dark.
inline constexpr Look kLooks[] = {{"Fusion", false}, {"Fusion", true}, {"Windows", false}, {"Windows", true}};

inline std::string lookName(const Look& look) {
    return std::string(look.style) + (look.dark ? "Dark" : "Light");
}

inline void PrintTo(const Look& look, std::ostream* out) {
    *out << lookName(look);
}

// A dark desktop palette: light text on dark grey, grey disabled text.
QPalette darkPalette();

// Gives the application the look's style and palette while it lives; the
// ones before come back after.
class AppliedLook {
public:
    explicit AppliedLook(const Look& look);
    ~AppliedLook();
    AppliedLook(const AppliedLook&) = delete;
    AppliedLook& operator=(const AppliedLook&) = delete;

private:
    QString m_style;
    QPalette m_palette;
};

// The colours a widget draws its text and the background behind it with:
// an edit field's or a list's text on its base, a button's or a drop-down
// list's caption on the button face, a label's on the window.
QPair<QColor, QColor> drawnColours(const QWidget* widget, QPalette::ColorGroup group);

// The strongest contrast of any pixel of the image within the area against
// the background: that of the text drawn there, where nothing else is.
double strongestContrast(const QImage& image, const QRect& area, const QColor& background);
