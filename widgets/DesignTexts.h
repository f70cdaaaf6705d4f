#pragma once

#include "widgets/TextTableApply.h"

// Puts a window's built-in Czech texts on its controls, as they stand
// before any language file is read.
inline void applyDesignTexts(QWidget* root, TextTable table) {
    for (const TextEntry& entry : table) {
        if (entry.property != TextProperty::Held)
            applyText(root, QString::fromUtf8(entry.control), entry.property, QString::fromUtf8(entry.czech));
    }
}
